/*
 * Checks the ship places of a fleet: filling, compacting, emptying and listing them, and choosing
 * the ship that leads. A place names a ship record and, in the ocean, also the battle unit that
 * stands for it, so most tests link the two by hand and then check that they move or go together.
 * The last tests cover what is special to the hero's own fleet, where a change of flagship also
 * changes posts and is announced, and to the event fleet with its single creature.
 */
#include <gtest/gtest.h>

#include <array>

#include "fleet_test_fixture.h"
#include "world/ship/ship_data.h"

namespace nv7 {
namespace {

using FleetShipsTest = test::FleetTest;

TEST_F(FleetShipsTest, CompactingMovesShipsAndTheirBattleUnitsToTheFront) {
    CFleet& fleet = FleetOf(20, 40);
    EXPECT_EQ(fleet.GetLastShipSlot(), kNoShipPlace);
    ShipIn(fleet, 2, 11);
    ShipIn(fleet, 4, 12);
    // Units 7 and 9 fit neither the old places nor the new ones, so finding them again shows that
    // the links moved with their ships and were not numbered afresh.
    fleet.GetFleetShip(2).SetMobileShip(7);
    fleet.GetFleetShip(4).SetMobileShip(9);
    EXPECT_EQ(fleet.GetLastShipSlot(), 4);
    EXPECT_EQ(fleet.FindEmptySlot(), 0);

    EXPECT_EQ(fleet.CompactShips(), 2);
    EXPECT_EQ(fleet.GetShipIndex(0), 11);
    EXPECT_EQ(fleet.GetFleetShip(0).GetMobileShipIndex(), 7);
    EXPECT_EQ(fleet.GetShipIndex(1), 12);
    EXPECT_EQ(fleet.GetFleetShip(1).GetMobileShipIndex(), 9);
    // The places left behind must drop their units too, or two places would name the same one.
    for (int place = 2; place < kFleetShipPlaces; ++place) {
        EXPECT_TRUE(fleet.GetFleetShip(place).IsEmpty());
        EXPECT_EQ(fleet.GetFleetShip(place).GetMobileShipIndex(), kNoBattleUnit);
    }
    EXPECT_EQ(fleet.GetLastShipSlot(), 1);
    EXPECT_EQ(fleet.FindEmptySlot(), 2);
}

TEST_F(FleetShipsTest, AddShipRefusesFullFleetsTakenPlacesAndNumbersOutOfRange) {
    CFleet& fleet = FleetOf(20, 40);
    ShipIn(fleet, 0, 11);
    CShip& docked = Ship(12);
    docked.SetDockTown(5);
    EXPECT_EQ(fleet.AddShip(12, kNoShipPlace), 1);  // the first empty place
    EXPECT_EQ(fleet.GetShipIndex(1), 12);
    EXPECT_EQ(docked.GetDockTown(), kNoTown);

    // In turn: a place already taken, one past the last, a negative one, then a ship number past
    // the table and a negative one, both aimed at the free place 2.
    struct Case {
        int ship, place;
    } refused[] = {{13, 0}, {13, 5}, {13, -1}, {edition::kShipCount, 2}, {-1, 2}};
    for (const Case& c : refused)
        EXPECT_EQ(fleet.AddShip(c.ship, c.place), 0) << c.ship << " " << c.place;

    // Ships 13 to 15 fill places 2 to 4, the last of five. Ship 13 was refused three times above
    // and is still accepted here, so a refusal leaves no trace on it.
    for (int ship = 13; ship < 16; ++ship)
        EXPECT_EQ(fleet.AddShip(ship), 1);
    EXPECT_EQ(fleet.FindEmptySlot(), kNoShipPlace);
    EXPECT_EQ(fleet.AddShip(16), 0);
}

TEST_F(FleetShipsTest, ShipsLeaveForATownOrAreLostWithTheirBattleUnits) {
    CFleet& fleet = FleetOf(20, 40);
    CShip& kept = ShipIn(fleet, 0, 11);
    CShip& lost = ShipIn(fleet, 1, 12);
    fleet.GetFleetShip(2).SetShip(120);  // a fixed ship is never freed
    Unit(6).Place(12, {0, 0}, 0, 10, 10);
    fleet.GetFleetShip(1).SetMobileShip(6);

    EXPECT_EQ(fleet.RemoveShipToTown(0, 7), &kept);
    EXPECT_TRUE(fleet.GetFleetShip(0).IsEmpty());
    EXPECT_EQ(kept.GetDockTown(), 7);
    EXPECT_TRUE(kept.IsShipPresent());

    // Read before the loss, because the call below frees the record.
    const std::uint32_t value = lost.GetShipValue();
    EXPECT_GT(value, 0u);
    EXPECT_EQ(fleet.LoseShipForValue(1), value);
    EXPECT_FALSE(lost.IsShipPresent());
    EXPECT_FALSE(Unit(6).IsShipPresent());
    EXPECT_TRUE(fleet.GetFleetShip(1).IsEmpty());

    fleet.LoseShip(2);
    EXPECT_TRUE(GetShipTable().GetShip(120).IsShipPresent());
    EXPECT_EQ(fleet.LoseShipForValue(3), 0u);  // empty
    // Place 9 does not exist, so no ship comes back, whereas the empty place above simply counts
    // as worth nothing.
    EXPECT_EQ(fleet.RemoveShipToTown(9, 7), nullptr);
}

// In the ocean a ship's hull and crew are its battle unit's (the record keeps those of the last
// port): a ship that leaves there takes the unit's and frees the unit.
TEST_F(FleetShipsTest, AShipThatLeavesInTheOceanTakesItsUnitsCrewAndFreesTheUnit) {
    CFleet& fleet = FleetOf(20, 40);
    CShip& leaving = ShipIn(fleet, 1, 12);
    Unit(6).Place(12, {0, 0}, 0, 30, 20);
    fleet.GetFleetShip(1).SetMobileShip(6);
    // The record's crew has to differ from the unit's 20, or the check after the removal would
    // pass without anything being copied.
    ASSERT_NE(leaving.GetSailors(), 20);

    EXPECT_EQ(fleet.RemoveShipToTown(1, 7), &leaving);
    EXPECT_EQ(leaving.GetSailors(), 20);
    EXPECT_EQ(leaving.GetDurability(), 30);
    EXPECT_EQ(leaving.GetDockTown(), 7);
    EXPECT_FALSE(Unit(6).IsShipPresent());
    EXPECT_TRUE(fleet.GetFleetShip(1).IsEmpty());
}

TEST_F(FleetShipsTest, ListsLeaveOutStruckAndSunkShipsButNotEscapedOnes) {
    CFleet& fleet = FleetOf(20, 40);
    const std::array<std::uint8_t, 4> states{CMobileShip::kStatePlaced, CMobileShip::kStateStruck,
                                             CMobileShip::kStateSunk, CMobileShip::kStateEscaped};
    // Place p + 1 gets ship 11 + p and unit p, so with the struck 12 and the sunk 13 left out,
    // ships 11 and 14 remain.
    for (int place = 0; place < 4; ++place) {
        ShipIn(fleet, place + 1, 11 + place);
        Unit(place).Place(11 + place, {0, 0}, 0, 10, 10);
        Unit(place).state = states[static_cast<std::size_t>(place)];
        fleet.GetFleetShip(place + 1).SetMobileShip(place);
    }
    std::array<int, kFleetShipPlaces> ships{};
    ASSERT_EQ(fleet.ListShipIndices(ships, false, true), 2);
    EXPECT_EQ(ships[0], 11);
    EXPECT_EQ(ships[1], 14);
    EXPECT_EQ(fleet.ListShipIndices(ships, true, false), 4);

    std::array<ShipRef, kFleetShipPlaces> refs{};
    ASSERT_EQ(fleet.ListShipRefs(refs, true), 2);
    // With a battle unit the reference is made from 1 and the unit number; once the unit is
    // unlinked below, it is made from 0 and the ship number.
    EXPECT_EQ(refs[1], MakeShipRef(1, 3));
    fleet.GetFleetShip(1).SetMobileShip(kNoBattleUnit);
    fleet.ListShipRefs(refs, false);
    EXPECT_EQ(refs[0], MakeShipRef(0, 11));

    std::array<CFleetShip, kFleetShipPlaces> slots{};
    // Links every place to its unit again, since the first was unlinked above.
    for (int place = 1; place < kFleetShipPlaces; ++place)
        fleet.GetFleetShip(place).SetMobileShip(place - 1);
    ASSERT_EQ(fleet.CopyShipSlots(slots, true), 2);
    EXPECT_EQ(slots[1].GetShipIndex(), 14);
    EXPECT_EQ(slots[1].GetMobileShipIndex(), 3);
}

TEST_F(FleetShipsTest, TheFirstOfEquallySoundShipsBecomesTheFlagship) {
    CFleet& fleet = FleetOf(20, 40);
    ShipIn(fleet, 0, 11).SetDurability(10);
    ShipIn(fleet, 1, 12).SetDurability(50);
    ShipIn(fleet, 3, 13).SetDurability(50);
    // The result says whether the lead changed and is not a place: in the next test the new
    // flagship comes from place 2 and the result is still 1. Ship 12 trades places with 11, while
    // 13, equal at 50, stays where it is.
    EXPECT_EQ(fleet.ChooseNewFlagship(), 1);
    EXPECT_EQ(fleet.GetShipIndex(0), 12);
    EXPECT_EQ(fleet.GetShipIndex(1), 11);
    EXPECT_EQ(fleet.GetShipIndex(3), 13);
    EXPECT_EQ(fleet.ChooseNewFlagship(), 0);  // the best already leads
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::Talk).empty());

    CFleet& empty = FleetOf(21, 41);
    EXPECT_EQ(empty.ChooseNewFlagship(), 0);
}

TEST_F(FleetShipsTest, TheHeroTakesCommandOfHisNewFlagshipAndTheFirstMateSaysSo) {
    CShip& second = AddShip(2, 8, 0);
    second.SetName("新旗艦");
    // Makes the present flagship the weaker ship, so that the lead has to pass to ship 8.
    GetShipTable().GetShip(0).SetDurability(1);
    second.SetCaptain(edition::kPersonNone);
    Seat(3, Officer(10).GetNumber());

    EXPECT_EQ(Fleet().ChooseNewFlagship(), 1);
    EXPECT_EQ(Fleet().GetShipIndex(0), 8);
    EXPECT_EQ(second.GetCaptain(), 0);  // the player
    // Post 3 was filled by the officer seated above, so its being empty is the work of the change
    // of command.
    EXPECT_EQ(Data().GetPostPerson(3), edition::kPersonNone);
    EXPECT_EQ(Data().GetPostPerson(kPlayerPostSlot), 0);
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_EQ(talks.size(), 1u);
    // The line spoken may be any of a range of eight, so only the range is checked.
    EXPECT_GE(talks[0].id, 2719);
    EXPECT_LE(talks[0].id, 2726);
    ASSERT_EQ(talks[0].args.size(), 1u);
    EXPECT_EQ(talks[0].args[0].text, second.GetShipName());
}

TEST_F(FleetShipsTest, TheEventFleetCarriesOneCreature) {
    CFleet& fleet = Fleets().GetFleet(kEventFleet);
    // A ship left over in a later place, to show that setting the creature clears the whole fleet
    // and not just place 0.
    fleet.GetFleetShip(3).SetShip(11);
    // The result is inverted: false means the creature was set, true that it was not.
    EXPECT_FALSE(fleet.SetEventShip(2));
    EXPECT_TRUE(fleet.IsInUse());
    EXPECT_EQ(fleet.GetShipIndex(0), FirstCreatureShip() + 2);
    EXPECT_EQ(fleet.CountShips(), 1);
    EXPECT_TRUE(fleet.SetEventShip(99));  // no such creature: the fleet is left empty
    EXPECT_EQ(fleet.CountShips(), 0);
}

}  // namespace
}  // namespace nv7
