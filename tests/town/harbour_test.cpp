// The harbour: the supply offer on entry, the stowing by stores rooms, the departure check and
// the menus that end in a voyage or back in town.
#include <gtest/gtest.h>

#include "edition/edition.h"
#include "port_fixture.h"
#include "town/harbour.h"
#include "world/person/person_element.h"

namespace nv7::test {
namespace {

// Checks how a harbour visit refills, warns and ends: each case sets up the fleet and the town,
// scripts the answers, makes the call, then compares stores, money, spoken line ids or the result.
// The rows of a table share one fixture, so whatever an earlier row may have changed is set again
// before the next call. Stores rooms decide how much can be stowed, and sailors decide how many
// days it lasts. The edition shifts line ids, menu entries and the exact warning limits.
class HarbourTest : public PortTest {
protected:
    // Writes the flagship's stores directly, past the stowing, so a row can start above its
    // target, such as 80 against 50.
    void Supplies(int water, int food) {
        Ship(0).SetWater(water);
        Ship(0).SetFood(food);
    }
};

// The flagship alone has one stores room: capacity 100.
TEST_F(HarbourTest, TheSupplyOfferFillsToTheShareForWhatTheMoneyBuys) {
    // With a share of 50 and a capacity of 100 both targets are 50. At culture 9 water and food
    // cost 2 each, so filling both from empty costs 50 * 2 + 50 * 2 = 200; with only 100 in hand
    // each gets 25. Famine food costs 250 / 50 = 5. Stock above its target is lost without a
    // refund, once the second question is answered with 1.
    const struct {
        const char* name;
        int culture;
        bool famine;
        int share;
        int water, food;
        std::int64_t money;
        std::initializer_list<int> answers;
        // 0 comes back only when the offer is declined and the share is then changed; refusing to
        // give up a surplus still returns 1.
        int result;
        int newWater, newFood;
        std::int64_t paid;
        std::vector<int> lines;
    } cases[] = {
        {"free water, food at target", 0, false, 50, 20, 50, 1000, {1}, 1, 50, 50, 0, {958}},
        {"paid water and food", 9, false, 50, 0, 0, 1000, {1}, 1, 50, 50, 200, {54}},
        {"famine food", 9, true, 50, 50, 0, 1000, {1}, 1, 50, 50, 250, {54}},
        {"food above its target is given up",
         9,
         false,
         50,
         0,
         80,
         1000,
         {1, 1},
         1,
         50,
         50,
         100,
         {54, 951}},
        {"keeping the food refuses", 9, false, 50, 0, 80, 1000, {1, 0}, 1, 0, 80, 0, {54, 951}},
        {"water above its target", 9, false, 50, 80, 0, 1000, {1, 1}, 1, 50, 50, 100, {54, 957}},
        {"half the money buys half", 9, false, 50, 0, 0, 100, {1}, 1, 25, 25, 100, {961}},
        {"declined, share kept", 9, false, 50, 0, 0, 1000, {0, 0}, 1, 0, 0, 0, {54, 962}},
        {"declined, share changed", 9, false, 50, 0, 0, 1000, {0, 1}, 0, 0, 0, 0, {54, 962}},
        {"full", 9, false, 50, 50, 50, 1000, {}, 1, 50, 50, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCulture(c.culture, false);
        Town().SetCondition(c.famine ? kConditionFamine : kConditionNormal, 0);
        // The share is a precondition, not something the row sets: every expected amount is worked
        // out from it.
        ASSERT_EQ(GetPersonTable().GetPlayerPerson().GetWaterShare(), c.share);
        Supplies(c.water, c.food);
        SetMoney(c.money);
        Script(c.answers);
        CPort port;
        EXPECT_EQ(port.OfferSupplies(), c.result);
        EXPECT_EQ(Ship(0).GetWater(), c.newWater);
        EXPECT_EQ(Ship(0).GetFood(), c.newFood);
        EXPECT_EQ(c.money - Money(), c.paid);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(HarbourTest, WithoutStoresRoomsNothingIsOfferedOrDivided) {
    // The flagship's only stores room goes, so there are no rooms to divide by and the 10 water
    // must go nowhere.
    Ship(0).SetCabinKind(kStoresPosition, kNoCabinKind);
    Supplies(0, 0);
    Script({});
    CPort port;
    EXPECT_EQ(port.OfferSupplies(), 1);
    StowSupplies(10, 10);
    EXPECT_EQ(Ship(0).GetWater(), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(HarbourTest, StowingSpreadsByStoresRoomsAndPlacesTheRemaindersWaterFirst) {
    CShip& second = AddShip(1, 10, edition::kPersonNone);
    // Stores rooms the ship already has would change the divisor, so they are cleared before
    // exactly two are added.
    for (int p = 0; p < kPostSlotCount; ++p)
        if (second.GetCabinKind(p) == kCabinStores) second.SetCabinKind(p, kNoCabinKind);
    second.SetCabinKind(28, kCabinStores);
    second.SetCabinKind(29, kCabinStores);
    // Three rooms: 100 / 3 = 33 rest 1 and 200 / 3 = 66 rest 2.
    StowSupplies(100, 200);
    // The flagship's one room holds 33 water plus the rest of 1. The second ship's two rooms hold
    // 2 * 66 = 132 food plus the rest of 2, which makes 134.
    EXPECT_EQ(Ship(0).GetWater(), 34);
    EXPECT_EQ(Ship(0).GetFood(), 66);
    EXPECT_EQ(second.GetWater(), 66);
    EXPECT_EQ(second.GetFood(), 134);
}

TEST_F(HarbourTest, TheDepartureCheckWarnsByDaysWearAndSailors) {
    const std::set<int> strong{39, 40, 41, 42, 43, 44, 45};
    const std::set<int> mild{46, 47, 48, 49, 50, 51, 52, 53};
    const std::set<int> worn{31, 32, 33, 34, 35, 36, 37, 38};
    const int sailors = Ship(0).GetSailors();
    const int max = Ship(0).GetMaxDurability();
    // The rows sit on both sides of each limit. Day 6 and a durability of exactly seven tenths are
    // where the editions differ; the wear rows have 30 days of supplies so that no supply warning
    // mixes in.
    const struct {
        int days;
        int durability;
        bool strongWarning, mildWarning, wornWarning;
    } cases[] = {
        {5, max, true, false, false},
        {6, max, false, !edition::kIsBase, false},
        {7, max, false, true, false},
        {15, max, false, true, false},
        {16, max, false, false, false},
        {30, max * 7 / 10, false, false, !edition::kIsBase},
        {30, max * 7 / 10 - 1, false, false, true},
    };
    for (const auto& c : cases) {
        // Rounded up, since rounding down could lose a day: 7 sailors for 5 days need 4 units, 40
        // / 7 = 5, while 3 would give 30 / 7 = 4.
        SCOPED_TRACE(c.days);
        // min(water, food) * 10 / sailors days.
        const int supply = (c.days * sailors + 9) / 10;
        // Food is kept 5 higher, so water is the smaller amount and sets the days.
        Supplies(supply, supply + 5);
        Ship(0).SetDurability(c.durability);
        Script({0});
        EXPECT_EQ(PrepareDeparture(), 0);
        EXPECT_TRUE(Said(edition::kIsBase ? 141 : 92));
        EXPECT_EQ(SaidAnyOf(strong), c.strongWarning);
        EXPECT_EQ(SaidAnyOf(mild), c.mildWarning);
        EXPECT_EQ(SaidAnyOf(worn), c.wornWarning);
    }
}

TEST_F(HarbourTest, AShipWithoutSailorsOrAFleetWithoutShipsNeverDividesAndStays) {
    // One ship without sailors is enough to refuse, although the flagship still has its crew.
    AddShip(1, 10, edition::kPersonNone).SetSailors(0);
    Script({0});
    EXPECT_EQ(PrepareDeparture(), 2);
    EXPECT_EQ(Lines(), std::vector<int>{edition::kIsBase ? 787 : 29});

    Fleet().GetFleetShip(0).Clear();
    Fleet().GetFleetShip(1).Clear();
    Script({1});
    EXPECT_EQ(PrepareDeparture(), 1);
    EXPECT_FALSE(Said(edition::kIsBase ? 141 : 92));
}

TEST_F(HarbourTest, TheHarbourMenuSetsSailStaysOrOpensTheCargoScreen) {
    const int setSail = 0;
    // The base menu has "補給" second. Its program binds a cargo screen of its own, which the
    // base tests run; unbound, the harbour opens the management screens' in both editions.
    const int cargo = edition::kIsBase ? 3 : 2;
    const int leave = edition::kIsBase ? 4 : 3;
    const int noCargoLine = 960;
    const int cargoViews = 1;
    // Both stores are at their targets, where OfferSupplies asks nothing, so the scripted answers
    // are left for the menu.
    Supplies(50, 50);
    // After setting sail, the second answer chooses the departure: 0 and 1 end the visit, 2
    // returns to the menu. That row and the cargo rows therefore need a closing leave.
    const struct {
        const char* name;
        std::initializer_list<int> answers;
        bool withCargo;
        int result;
        int harbourLoadViews;
        bool noCargoLine;
    } cases[] = {
        {"set sail", {setSail, 0}, false, 0, 0, false},
        {"auto-move", {setSail, 1}, false, 1, 0, false},
        {"cancel the departure, leave", {setSail, 2, leave}, false, 2, 0, false},
        {"no cargo", {cargo, leave}, false, 2, 0, true},
        {"cargo", {cargo, leave}, true, 2, cargoViews, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ship(0).SetLoad(0, c.withCargo ? 3 : edition::kTradeGoodNone, 1, c.withCargo ? 10 : 0);
        // The counter lives in the fixture and would otherwise carry over between rows.
        screens.harbourLoadViews = 0;
        Script(c.answers);
        CPort port;
        EXPECT_EQ(port.Run(scene), c.result);
        EXPECT_EQ(screens.harbourLoadViews, c.harbourLoadViews);
        EXPECT_EQ(Said(noCargoLine), c.noCargoLine);
    }
}

TEST_F(HarbourTest, PricesFollowCultureTownKindAndFamine) {
    // Water is free at cultures 8 and 13, just outside the paying rows 9 and 12. Famine raises
    // food from 2 to 5 but leaves free water free.
    const struct {
        int culture;
        bool city;
        int condition;
        int water, food;
    } cases[] = {
        {0, false, kConditionNormal, 0, 2},  {8, true, kConditionFamine, 0, 5},
        {9, false, kConditionNormal, 2, 2},  {12, true, kConditionNormal, 1, 2},
        {13, false, kConditionNormal, 0, 2},
    };
    for (const auto& c : cases) {
        SetCulture(c.culture, c.city);
        Town().SetCondition(c.condition, 0);
        EXPECT_EQ(PortWaterPrice(), c.water) << c.culture;
        EXPECT_EQ(PortFoodPrice(), c.food) << c.culture;
    }
}

}  // namespace
}  // namespace nv7::test
