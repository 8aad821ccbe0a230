/*
 * Checks how cargo is kept in two different ways. The hero's fleet stows loads in the cargo holds
 * of its ships, filled from the flagship on, and whatever finds no hold is lost. Another fleet
 * keeps one account of a single good with a number of loads, and its ships stay empty. Both kinds
 * are driven through the same fleet calls for changing, loading, removing, clearing and listing
 * cargo.
 */
#include <gtest/gtest.h>

#include <array>

#include "fleet_test_fixture.h"

namespace nv7 {
namespace {

class FleetCargoTest : public test::FleetTest {
protected:
    static constexpr int kNoGood = edition::kTradeGoodNone;

    // The hero's flagship has one cargo hold (its layout); ship 8 in place 1 gets three.
    FleetCargoTest() {
        // With the flagship's one hold this makes four, the limit the tests of the hero's fleet
        // run into.
        CShip& second = AddShip(1, 8, 0);
        SetHolds(second, 3);
    }

    // Gives the ship exactly this many holds, at its highest cabin positions, replacing whatever
    // was there. The old holds must go first: cleared afterwards, the new ones would vanish too.
    // The number must not exceed kCabinPositionCount.
    static void SetHolds(CShip& ship, int holds) {
        for (int p = 0; p < kCabinPositionCount; ++p)
            if (ship.GetCabinKind(p) == kCabinCargoHold) ship.SetCabinKind(p, kNoCabinKind);
        for (int p = 0; p < holds; ++p)
            ship.SetCabinKind(kCabinPositionCount - 1 - p, kCabinCargoHold);
    }

    static CShip& Flagship() { return GetShipTable().GetShip(0); }
    static CShip& Second() { return GetShipTable().GetShip(8); }
    // The casts are needed because braces allow no narrowing from int; an amount above 65535 would
    // wrap.
    static SShipLoad Load(int good, int grade, int amount) {
        return {static_cast<std::uint8_t>(good), static_cast<std::uint8_t>(grade),
                static_cast<std::uint16_t>(amount)};
    }
};

TEST_F(FleetCargoTest, TheHerosLoadsAreRestowedFromTheFlagshipOnAndWhatDoesNotFitIsLost) {
    Flagship().SetLoad(0, 5, 1, 10);
    Second().SetLoad(2, 7, 2, 3);
    EXPECT_EQ(Fleet().CountCargoHolds(), 4);

    // Two loads plus three new ones compete for four holds. Good 7 moves up from hold 2 to hold 0
    // of the second ship, two new loads follow it, and the third is dropped.
    Fleet().ChangeCargo(9, 2, 3);
    EXPECT_EQ(Flagship().GetLoad(0), Load(5, 1, 10));
    EXPECT_EQ(Flagship().CountLoads(), 1);
    EXPECT_EQ(Second().GetLoad(0), Load(7, 2, 3));
    // Loads added this way carry the amount 0; CountCargo counts loads, not amounts.
    EXPECT_EQ(Second().GetLoad(1), Load(9, 2, 0));
    EXPECT_EQ(Second().GetLoad(2), Load(9, 2, 0));
    EXPECT_EQ(Second().CountLoads(), 3);  // the third new load found no hold
    EXPECT_EQ(Fleet().CountCargo(9), 2);

    std::array<SShipLoad, kFleetCargoEntries> cargo{};
    ASSERT_EQ(Fleet().GetCargo(cargo), 4);
    EXPECT_EQ(cargo[1], Load(7, 2, 3));

    Fleet().ChangeCargo(9, 1, -1);  // the good goes whatever its grade
    EXPECT_EQ(Fleet().CountCargo(9), 1);
    // The first matching load is taken out and its hold stays empty; the other load of good 9 does
    // not move up.
    EXPECT_EQ(Second().GetLoad(1), SShipLoad{});
    // Asking for 30 with one left stops at zero and does not touch good 5.
    Fleet().ChangeCargo(9, 2, -30);
    EXPECT_EQ(Fleet().CountCargo(9), 0);
    EXPECT_EQ(Fleet().CountCargo(5), 1);
}

TEST_F(FleetCargoTest, TheHerosLoadingAndUnloadingGoesEntryByEntryWithinTheHolds) {
    // Five entries meet four holds: one goes to the flagship, three to the second ship, and the
    // fifth is lost.
    Fleet().LoadCargo(4, 3, 120, 5);
    EXPECT_EQ(Flagship().GetLoad(0), Load(4, 3, 120));
    EXPECT_EQ(Flagship().GetLoad(1), SShipLoad{});
    EXPECT_EQ(Second().CountLoads(), 3);
    EXPECT_EQ(Fleet().CountCargo(4), 4);

    // Entries are removed from the front: the flagship's load, then the second ship's first, which
    // leaves two.
    Fleet().RemoveCargo(2);
    EXPECT_EQ(Flagship().CountLoads(), 0);
    EXPECT_EQ(Second().GetLoad(0), SShipLoad{});
    EXPECT_EQ(Fleet().CountCargo(4), 2);

    Fleet().ClearCargo();
    EXPECT_EQ(Fleet().CountCargo(4), 0);
    EXPECT_EQ(Fleet().GetCargoGood(), kNoGood);
}

TEST_F(FleetCargoTest, OtherFleetsKeepOneAccountOfASingleGood) {
    CFleet& fleet = FleetOf(20, 60);
    ShipIn(fleet, 0, 11);
    fleet.ChangeCargo(4, 2, 30);  // at most 25 at a time
    EXPECT_EQ(fleet.CountCargo(4), 25);
    EXPECT_EQ(GetShipTable().GetShip(11).CountLoads(), 0);
    fleet.ChangeCargo(5, 2, -3);  // another good: nothing
    EXPECT_EQ(fleet.CountCargo(4), 25);
    fleet.ChangeCargo(4, 2, -5);
    EXPECT_EQ(fleet.CountCargo(4), 20);
    // Taking the last 20 also releases the good, so the fleet no longer counts as carrying good 4.
    fleet.ChangeCargo(4, 2, -20);
    EXPECT_EQ(fleet.GetCargoGood(), kNoGood);
    EXPECT_EQ(fleet.CountCargo(4), 0);

    fleet.LoadCargo(6, 3, 1500, 12);
    std::array<SShipLoad, kFleetCargoEntries> cargo{};
    // The account is written out as twelve equal entries, so the last one shows the same good,
    // grade and amount.
    ASSERT_EQ(fleet.GetCargo(cargo), 12);
    EXPECT_EQ(cargo[11], Load(6, 3, 1500));
    EXPECT_EQ(fleet.GetCargo(std::span(cargo).first(3)), 3);  // never past the caller's list
    // 12 - 5 leaves 7, and removing those 7 closes the account.
    fleet.RemoveCargo(5);
    EXPECT_EQ(fleet.CountCargo(6), 7);
    fleet.RemoveCargo(7);
    EXPECT_EQ(fleet.GetCargo(cargo), 0);
    fleet.LoadCargo(6, 3, 1500, 2);
    fleet.ClearCargo();
    EXPECT_EQ(fleet.GetCargo(cargo), 0);
}

}  // namespace
}  // namespace nv7
