#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fleet_test_fixture.h"
#include "world/person/person.h"
#include "world/save/save_data_file.h"

namespace nv7 {
namespace {

class FleetSuppliesTest : public test::FleetTest {
protected:
    static void SetStores(CShip& ship, int stores) {
        for (int p = 0; p < kCabinPositionCount; ++p)
            if (ship.GetCabinKind(p) == kCabinStores) ship.SetCabinKind(p, kNoCabinKind);
        for (int p = 0; p < stores; ++p)
            ship.SetCabinKind(kCabinPositionCount - 1 - p, kCabinStores);
    }
    static void SetSupplies(CShip& ship, int water, int food) {
        ship.SetWater(water);
        ship.SetFood(food);
    }
};

TEST_F(FleetSuppliesTest, SuppliesAreHandedOutShipByShipInTheWaterShare) {
    ASSERT_EQ(GetPersonTable().GetPlayerPerson().GetWaterShare(), 50);
    CFleet& fleet = FleetOf(20, 60);
    CShip& a = ShipIn(fleet, 0, 11);
    CShip& b = ShipIn(fleet, 2, 12);
    struct Case {
        int storesA, storesB;
        int water, food;
        bool addHeld;
        int waterA, foodA, waterB, foodB;
    } cases[] = {
        // 180 water and 20 food fill the one ship; the rest is lost.
        {2, 0, 300, 20, false, 180, 20, 0, 0},
        {1, 1, 300, 300, false, 50, 50, 50, 50},
        // Water short: all of it, and food to fill the stores.
        {1, 1, 70, 200, false, 50, 50, 20, 80},
        // Both short on the first ship: it takes both and the second keeps what it held.
        {1, 1, 30, 20, false, 30, 20, 9, 9},
        // Food short with water left over: all the food, and water to fill the stores.
        {1, 1, 200, 40, false, 60, 40, 100, 0},
        // What the ships hold is handed out again: 100 each for the first ship.
        {1, 1, 91, 91, true, 50, 50, 50, 50},
        {1, 1, 91, 91, false, 50, 50, 41, 41},
    };
    for (const Case& c : cases) {
        SetStores(a, c.storesA);
        SetStores(b, c.storesB);
        SetSupplies(a, 9, 9);
        SetSupplies(b, 9, 9);
        fleet.DistributeSupplies(c.water, c.food, c.addHeld);
        EXPECT_EQ(a.GetWater(), c.waterA) << c.water << " " << c.food;
        EXPECT_EQ(a.GetFood(), c.foodA) << c.water << " " << c.food;
        EXPECT_EQ(b.GetWater(), c.waterB) << c.water << " " << c.food;
        EXPECT_EQ(b.GetFood(), c.foodB) << c.water << " " << c.food;
    }
}

TEST_F(FleetSuppliesTest, OnlyTheHerosForceFillsItsStoresAndTotalsTellWhatIsMissing) {
    CShip& flagship = GetShipTable().GetShip(0);
    SetStores(flagship, 3);
    Fleet().FillSupplies();
    EXPECT_EQ(flagship.GetWater(), 150);
    EXPECT_EQ(flagship.GetFood(), 150);
    int water = 0;
    int food = 0;
    EXPECT_EQ(Fleet().GetSupplyTotals(water, food), 300);
    EXPECT_EQ(Fleet().GetSupplies(water, food), 3);
    SetSupplies(flagship, 5, 0);
    EXPECT_EQ(Fleet().GetSupplies(water, food), 1);
    SetSupplies(flagship, 0, 5);
    EXPECT_EQ(Fleet().GetSupplies(water, food), 0);

    CFleet& other = FleetOf(20, 60);
    CShip& ship = ShipIn(other, 0, 11);
    SetStores(ship, 2);
    other.FillSupplies();
    EXPECT_EQ(ship.GetWater(), 0);
    EXPECT_EQ(other.GetSupplyCapacity(), 200);
}

TEST_F(FleetSuppliesTest, CrewsAreCountedOnTheLiveShipsAndChangedWithinTheirCapacity) {
    CFleet& fleet = FleetOf(20, 60);
    CShip& a = ShipIn(fleet, 0, 11);
    CShip& b = ShipIn(fleet, 1, 12);
    const int capacity = a.GetMaxSailors();
    a.SetSailors(a.GetRequiredSailors());
    b.SetSailors(3);
    EXPECT_FALSE(fleet.IsFullyManned());
    EXPECT_EQ(fleet.GetSailorCapacity(), 2 * capacity);
    EXPECT_EQ(fleet.GetRequiredSailors(), 2 * a.GetRequiredSailors());

    Unit(5).Place(12, {0, 0}, 0, b.GetDurability(), b.GetRequiredSailors());
    fleet.GetFleetShip(1).SetMobileShip(5);  // in the ocean the unit's crew counts
    EXPECT_EQ(fleet.GetSailorCount(), 2 * a.GetRequiredSailors());
    EXPECT_TRUE(fleet.IsFullyManned());
    fleet.GetFleetShip(1).SetMobileShip(kNoBattleUnit);

    fleet.ChangeSailorsPercent(-50);
    EXPECT_EQ(b.GetSailors(), 1);  // never below one
    fleet.ChangeSailorsPercent(200);
    EXPECT_EQ(a.GetSailors(), capacity);
    fleet.ChangeSailorsPercent(-100);
    EXPECT_EQ(fleet.GetSailorCount(), 0);
    EXPECT_EQ(fleet.FindShipWithoutSailors(), 0);
    fleet.SetCommander(kCreatureCommander);
    EXPECT_EQ(fleet.FindShipWithoutSailors(), kNoShipPlace);
}

TEST_F(FleetSuppliesTest, RefittingInPortChargesRepairsAndNewSailors) {
    CFleet& fleet = FleetOf(20, 60);
    CShip& a = ShipIn(fleet, 0, 11);
    CShip& b = ShipIn(fleet, 3, 12);
    const int maximum = a.GetMaxDurability();
    a.SetDurability(maximum - 7);
    b.SetSailors(2);
    const int manned = (b.GetMaxSailors() + b.GetRequiredSailors()) / 2;
    a.SetSailors(a.GetRequiredSailors());
    EXPECT_EQ(fleet.GetDurabilityPercent(), (2 * maximum - 7) * 100 / (2 * maximum));
    EXPECT_EQ(fleet.RefitInPort(), 7 * 10 + (manned - 2) * 20);
    EXPECT_TRUE(fleet.IsFullyRepaired());
    EXPECT_EQ(b.GetSailors(), manned);
    EXPECT_EQ(fleet.RefitInPort(), 0);

    fleet.ChangeDurabilityPercent(-50);
    EXPECT_EQ(a.GetDurability(), maximum - maximum / 2);
    EXPECT_EQ(FleetOf(21, 61).GetDurabilityPercent(), 0);  // no ships
}

TEST_F(FleetSuppliesTest, FatigueStaysWithinBoundsAndDecidesRowing) {
    CFleet& fleet = FleetOf(20, 60);
    fleet.AddFatigue(-5);
    EXPECT_EQ(fleet.GetFatigue(), 0);
    EXPECT_TRUE(fleet.IsRowing());
    fleet.AddFatigue(250);
    EXPECT_EQ(fleet.GetFatigue(), 100);
    EXPECT_FALSE(fleet.IsRowing());
    context_.place = SSceneDesc::ForSea(0);
    context_.place.p1 = 1;  // in battle every fleet rows
    EXPECT_TRUE(fleet.IsRowing());

    CShip& galley = ShipIn(fleet, 0, 11);
    ShipIn(fleet, 2, 12);
    galley.SetCabinKind(30, kCabinRowers);
    int ships = 0;
    EXPECT_EQ(fleet.CountRowingShips(ships), 1);
    EXPECT_EQ(ships, 2);
}

// The share byte of a save is outside input: any value fills the stores within 40-60 percent,
// and the byte is written back as it was read.
TEST_F(FleetSuppliesTest, AShareOutOfBoundsInASaveFillsWithinBoundsAndRoundTrips) {
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    const auto saved = [&player](int share) {
        player.SetWaterShare(share);
        CSaveDataFile file;
        file.OpenWriteMemory();
        EXPECT_TRUE(player.Save(file));
        EXPECT_TRUE(file.CloseWrite());
        return file.Bytes();
    };
    const std::vector<std::uint8_t> low = saved(41);
    const std::vector<std::uint8_t> high = saved(59);
    ASSERT_EQ(low.size(), high.size());
    // The last byte that differs: the first is the header's check sum.
    std::size_t at = low.size();
    while (at > 0 && low[at - 1] == high[at - 1])
        --at;
    ASSERT_GT(at, 0u);
    --at;

    CShip& flagship = GetShipTable().GetShip(0);
    SetStores(flagship, 2);
    for (const auto& [byte, water] : {std::pair{200, 120}, std::pair{0, 80}, std::pair{255, 120}}) {
        std::vector<std::uint8_t> bytes = low;
        bytes[at] = static_cast<std::uint8_t>(byte);
        CSaveDataFile reader;
        ASSERT_TRUE(reader.OpenReadBytes(bytes, false));
        ASSERT_TRUE(player.Load(reader));
        reader.CloseRead();
        Fleet().FillSupplies();
        EXPECT_EQ(flagship.GetWater(), water) << byte;
        EXPECT_EQ(flagship.GetFood(), 200 - water) << byte;

        CSaveDataFile writer;
        writer.OpenWriteMemory();
        ASSERT_TRUE(player.Save(writer));
        ASSERT_TRUE(writer.CloseWrite());
        // The header's check sum follows the body; the share byte itself is written as read.
        ASSERT_EQ(writer.Bytes().size(), bytes.size());
        EXPECT_EQ(writer.Bytes()[at], bytes[at]) << byte;
    }
}

}  // namespace
}  // namespace nv7
