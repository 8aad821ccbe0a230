// The base harbour's supply rules on the fleet: half stores on entering, purchases of ten days
// shared out in rounds, the days the money pays for, the restore of a cancelled supply screen,
// and fleets without store rooms, where nothing is divided.
#include <gtest/gtest.h>

#include <vector>

#include "base/base_hooks.h"
#include "base_edition/town/harbour_supply.h"
#include "base_edition/town/town_bindings.h"
#include "town/harbour.h"
#include "town/port_fixture.h"

namespace nv7 {
namespace {

class BaseHarbourSupplyTest : public test::PortTest {
protected:
    static constexpr int kStores = 9;

    BaseHarbourSupplyTest() { Ship(0).SetSailors(0); }

    // Ships 1.. of type 3 joined to the fleet with one store room each and no sailors.
    static CShip& Joined(int place, int n) {
        CShip& s = Ship(n);
        s.BuildFromType(3, edition::kTownNone);
        for (int p = 3; p < kPostSlotCount; ++p)
            s.SetCabinKind(p, p == 20 ? kStores : 24);
        s.SetSailors(0);
        Fleet().GetFleetShip(place).SetShip(n);
        return s;
    }
    static void Stores(int ship, int water, int food) {
        Ship(ship).SetWater(water);
        Ship(ship).SetFood(food);
    }
};

TEST_F(BaseHarbourSupplyTest, HalfStoresOnEntering) {
    struct SCase {
        int culture;  // 0 free water, 9 water 2 a unit at a port
        int water, food;
        std::vector<int> answers;
        std::vector<int> lines;
        int waterAfter, foodAfter;
        std::int64_t paid;
    };
    const SCase kCases[] = {
        // Exactly full stores: nothing is asked.
        {9, 60, 40, {}, {}, 60, 40, 0},
        // Free water with food above half: 818, then 807; both become half.
        {0, 0, 80, {1, 1}, {818, 807}, 50, 50, 0},
        // Food above half, the player keeps it.
        {0, 0, 80, {1, 0}, {818, 807}, 0, 80, 0},
        // Both below half: food 2 and water 2 a unit.
        {9, 10, 20, {1}, {817}, 50, 50, 2 * 30 + 2 * 40},
        // Declined.
        {9, 10, 20, {0}, {817}, 10, 20, 0},
    };
    for (const SCase& c : kCases) {
        SetCulture(c.culture, false);
        Stores(0, c.water, c.food);
        SetMoney(1000);
        Script({});
        presenter_.answers.assign(c.answers.begin(), c.answers.end());
        base::SupplyToHalf(true);
        EXPECT_EQ(Lines(), c.lines) << c.water << " " << c.food;
        EXPECT_EQ(Ship(0).GetWater(), c.waterAfter);
        EXPECT_EQ(Ship(0).GetFood(), c.foodAfter);
        EXPECT_EQ(Money(), 1000 - c.paid);
    }
}

// The harbour as the base program binds it: half stores offered on entering, then its own cargo
// screen (not made without a display), whose keeper says 820 when nothing is aboard; the
// management screens' cargo screen never opens.
TEST_F(BaseHarbourSupplyTest, TheBoundHarbourOffersHalfStoresAndOpensItsOwnCargoScreen) {
    const test::ScopedBaseHooks hooks;
    base::BindTownFacilities();
    constexpr int kCargo = 3;
    constexpr int kLeave = 4;
    SetCulture(0, false);
    for (const bool withCargo : {false, true}) {
        SCOPED_TRACE(withCargo);
        Stores(0, 0, 80);
        Ship(0).SetLoad(0, withCargo ? 3 : edition::kTradeGoodNone, 1, withCargo ? 10 : 0);
        screens.harbourLoadViews = 0;
        Script({1, 1, kCargo, kLeave});
        CPort port;
        EXPECT_EQ(port.Run(scene), 2);
        EXPECT_EQ(Ship(0).GetWater(), 50);
        EXPECT_EQ(Ship(0).GetFood(), 50);
        const std::vector<int> lines =
            withCargo ? std::vector<int>{818, 807} : std::vector<int>{818, 807, 820};
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(screens.harbourLoadViews, 0);
    }
}

TEST_F(BaseHarbourSupplyTest, ShortMoneySilentWhenOfferedToldWhenAsked) {
    SetCulture(9, false);
    Stores(0, 0, 0);
    SetMoney(10);
    Script({});
    EXPECT_EQ(base::SupplyToHalf(true), 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(base::SupplyToHalf(false), 0);
    EXPECT_EQ(Lines(), std::vector<int>{142});
    EXPECT_EQ(Money(), 10);
}

TEST_F(BaseHarbourSupplyTest, BuyingTenDaysOrTheDaysTheMoneyPays) {
    SetCulture(9, false);  // water 2 a unit at a port
    Ship(0).SetSailors(95);
    Stores(0, 0, 0);
    SetMoney(1000);
    Script({});
    EXPECT_EQ(base::BuyWater(), 1);
    EXPECT_EQ(Ship(0).GetWater(), 95);
    EXPECT_EQ(Money(), 1000 - 2 * 95);
    // Money for three days of 9 units: 147 offers them.
    Stores(0, 0, 0);
    SetMoney(2 * 9 * 3 + 1);
    Script({1});
    EXPECT_EQ(base::BuyWater(), 1);
    EXPECT_EQ(Lines(), std::vector<int>{147});
    EXPECT_EQ(Ship(0).GetWater(), 27);
    EXPECT_EQ(Money(), 1);
    // Below one day: 142.
    Script({});
    EXPECT_EQ(base::BuyFood(), 0);
    EXPECT_EQ(Lines(), std::vector<int>{142});
    EXPECT_EQ(Ship(0).GetFood(), 0);
}

TEST_F(BaseHarbourSupplyTest, ShareRoundsDropWhatIsLeftUnderTheShipCount) {
    Joined(1, 40);
    Joined(2, 41);
    SetCulture(0, false);  // free water
    Ship(0).SetSailors(8);
    for (int s : {0, 40, 41})
        Stores(s, 0, 0);
    Script({});
    EXPECT_EQ(base::BuyWater(), 1);
    // 8 units over 3 ships: one round of 2 each; the 2 left are dropped.
    for (int s : {0, 40, 41})
        EXPECT_EQ(Ship(s).GetWater(), 2) << s;
    // Filling: every ship's water up to its capacity less its food.
    Ship(0).SetSailors(400);
    Stores(40, 0, 70);
    EXPECT_EQ(base::BuyWater(), 1);
    EXPECT_EQ(Ship(0).GetWater(), 100);
    EXPECT_EQ(Ship(40).GetWater(), 30);
    EXPECT_EQ(Ship(41).GetWater(), 100);
}

TEST_F(BaseHarbourSupplyTest, RestoreGivesBackWaterFoodAndMoney) {
    SetCulture(9, false);
    Ship(0).SetSailors(20);
    Stores(0, 5, 7);
    SetMoney(500);
    const base::SSupplyState saved = base::SaveSupplyState();
    base::BuyWater();
    base::BuyFood();
    EXPECT_NE(Money(), 500);
    base::RestoreSupplyState(saved);
    EXPECT_EQ(Ship(0).GetWater(), 5);
    EXPECT_EQ(Ship(0).GetFood(), 7);
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(base::DaysOfSupply(), 5 * 10 / 20);
}

// Days of supply count at least one sailor, and stop at 999.
TEST_F(BaseHarbourSupplyTest, DaysOfSupplyCountAtLeastOneSailor) {
    const struct {
        int sailors, water, food, days;
    } cases[] = {{20, 5, 7, 2}, {1, 5, 7, 50}, {0, 5, 7, 50}, {0, 0, 7, 0}, {0, 70, 90, 700}};
    for (const auto& c : cases) {
        Ship(0).SetSailors(c.sailors);
        Stores(0, c.water, c.food);
        EXPECT_EQ(base::DaysOfSupply(), c.days) << c.sailors << " " << c.water;
    }
}

TEST_F(BaseHarbourSupplyTest, NoStoreRoomsNoQuestionsNoDivision) {
    Ship(0).SetCabinKind(kStoresPosition, 24);
    Ship(0).SetSailors(30);
    Stores(0, 0, 0);
    Script({});
    EXPECT_EQ(base::SumFleetSupplies().Capacity(), 0);
    EXPECT_EQ(base::SupplyToHalf(true), 0);
    EXPECT_EQ(base::BuyWater(), 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(base::FleetHasCargo());
    SShipLoad load;
    load.good = 3;
    load.amount = 10;
    Ship(0).SetLoadEntry(4, load);
    EXPECT_TRUE(base::FleetHasCargo());
}

}  // namespace
}  // namespace nv7
