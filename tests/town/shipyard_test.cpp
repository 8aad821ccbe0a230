// The shipyard: the days of a special order, buying into the fleet or the dock, selling with
// the town's condition, the repairs and the carpenter's discount, the remodelling refusal, and
// the books of a sale (figurehead, cargo, supplies and sailors all find a place).
#include <gtest/gtest.h>

#include <functional>

#include "edition/edition.h"
#include "port_fixture.h"
#include "town/fleet_dock_lists.h"
#include "town/shipyard.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7::test {
namespace {

// The name pad confirms the name it is given.
class TestShipyard final : public CShipyard {
protected:
    int EditShipName(std::string&) override { return 1; }
};

class ShipyardTest : public PortTest {
protected:
    ShipyardTest() {
        // A developed town builds every type of its sea area.
        Town().SetDegree(kDevelopment, kDegreeMax);
        Town().SetDegree(kArmament, kDegreeMax);
    }
    static std::vector<int> ForSale() {
        std::array<int, edition::kShipTypeCount> out{};
        // Only the first n entries are filled; the rest of the array stays zero and must not be
        // taken for ship types.
        const int n = Town().ListShipTypesForSale(out, kAnySize);
        return {out.begin(), out.begin() + n};
    }
    // Ships present in the saved records: in fleets, docks or nowhere.
    static int ShipsInUse() {
        int n = 0;
        for (int s = 0; s < kSavedShipCount; ++s)
            n += GetShipTable().GetShip(s).IsShipPresent() ? 1 : 0;
        return n;
    }
    TestShipyard yard;
};

TEST_F(ShipyardTest, ASpecialOrderTakesTheDaysTheCopyDeviatesFromItsType) {
    // Finds the first cabin whose kind lies in the range, both ends included, or -1. The cases
    // below pass the result straight on, so the docked ship must have a cabin of kinds 7 to 11.
    const auto cabinOfKinds = [](const CShip& s, int low, int high) {
        for (int p = 0; p < kCabinPositionCount; ++p)
            if (s.GetCabinKind(p) >= low && s.GetCabinKind(p) <= high) return p;
        return -1;
    };
    const auto firstMast = [](const CShip& s) {
        int m = 0;
        // Stops at the last mast without testing it, so the result is a valid index even if no
        // mast is found.
        while (m < kMastCount - 1 && !s.HasMast(m))
            ++m;
        return m;
    };
    const struct {
        const char* name;
        std::function<void(CShip&)> change;
        int days;
    } cases[] = {
        {"the standard", [](CShip&) {}, 0},
        {"another gun", [](CShip& s) { s.SetGunType((s.GetGunType() + 1) % 7); }, 1},
        {"a ram", [](CShip& s) { s.SetFitting(kFittingRam, true); }, 1},
        {"a rig",
         [&](CShip& s) { s.SetExtraLateenSail(firstMast(s), !s.HasExtraLateenSail(firstMast(s))); },
         2},
        {"a room",
         [&](CShip& s) {
             // Kind 7 becomes 8 and the others become 7, so the new room differs from the old one
             // whatever the ship starts with.
             s.SetCabinKind(cabinOfKinds(s, 7, 11),
                            s.GetCabinKind(cabinOfKinds(s, 7, 11)) == 7 ? 8 : 7);
         },
         2},
        {"a cabin", [&](CShip& s) { s.SetCabinKind(cabinOfKinds(s, 7, 11), 20); }, 2},
        {"all",
         [&](CShip& s) {
             // One day for the gun, one for the ram and two for the rig make the 4 expected; no
             // cabin is changed here.
             s.SetGunType((s.GetGunType() + 1) % 7);
             s.SetFitting(kFittingRam, true);
             s.SetExtraLateenSail(firstMast(s), !s.HasExtraLateenSail(firstMast(s)));
         },
         4},
    };
    for (const auto& c : cases) {
        // Docked anew for each case, since the days are counted against the type and a change left
        // from the case before would add to them.
        CShip& ship = DockShip(30);
        c.change(ship);
        EXPECT_EQ(CountCustomWork(ship), c.days) << c.name;
    }
}

TEST_F(ShipyardTest, AStandardHullIsPaidOnlyWhenDeliveredAndAFullFleetLeavesItInTheDock) {
    const std::vector<int> types = ForSale();
    ASSERT_FALSE(types.empty());
    // Place 0 already holds the flagship, so filling the places from 1 leaves no room and the
    // purchase has to go to the dock.
    for (int place = 1; place < kFleetShipPlaces; ++place)
        AddShip(place, 10 + place, edition::kPersonNone);
    const std::uint32_t value = GetShipTable().GetShip(types[0]).GetShipValue();
    const std::int64_t before = Money();
    screens.shipRows = {0};
    Script({1, 1});  // buy, accept the name
    yard.BuyStandardHull();
    // A new hull costs twice its value. The value is widened first so that the doubling is done in
    // 64 bits.
    EXPECT_EQ(before - Money(), 2 * std::int64_t{value});
    EXPECT_EQ(Lines(), (std::vector<int>{929, 257, 310, 931}));
    const CShip& bought = Ship(kFirstFreeShip);
    EXPECT_TRUE(bought.IsShipPresent());
    EXPECT_EQ(bought.GetDockTown(), kTown);
    // The list holds ship table indexes, and the type number is the index less 100: entry 103 is
    // type 3.
    EXPECT_EQ(bought.GetTypeNumber(), types[0] - 100);

    // With every record taken nothing is sold and nothing charged.
    for (int s = kFirstFreeShip; s < kSavedShipCount; ++s)
        if (!Ship(s).IsShipPresent()) DockShip(s);
    const std::int64_t full = Money();
    Script({});
    yard.BuyStandardHull();
    EXPECT_EQ(Lines(), std::vector<int>{254});
    EXPECT_EQ(Money(), full);
}

TEST_F(ShipyardTest, TooLittleMoneyBuysNothingAndWarDoublesThePrice) {
    const std::vector<int> types = ForSale();
    ASSERT_FALSE(types.empty());
    const std::int64_t price = 2 * std::int64_t{Ship(types[0]).GetShipValue()};
    Town().SetCondition(kConditionWar, 0);
    // Enough for the ordinary price but not for the doubled one. With a value of 1000 the price is
    // 2000, in war 4000, and the purse holds 3000, so only the war can cause the refusal.
    SetMoney(3 * price / 2);
    screens.shipRows = {0};
    Script({});
    yard.BuyStandardHull();
    EXPECT_EQ(Lines(), std::vector<int>{256});
    EXPECT_EQ(Money(), 3 * price / 2);
    EXPECT_FALSE(Ship(8).IsShipPresent());
}

TEST_F(ShipyardTest, SellingOffersShipsThePlayerDoesNotCaptainAndPaysThePlainValueInWar) {
    CShip& second = AddShip(1, 10, edition::kPersonNone);
    const std::int64_t value = second.GetShipValue();
    Town().SetCondition(kConditionWar, 0);
    const std::int64_t before = Money();
    // Row 0 of the list offered, which is ship 10 because the flagship is left out.
    screens.shipRows = {0};
    Script({1});
    yard.SellShip();
    ASSERT_FALSE(screens.shipLists.empty());
    EXPECT_EQ(screens.shipLists[0], std::vector<int>{10});  // the player's flagship is not offered
    EXPECT_EQ(Money() - before, value);
    EXPECT_FALSE(second.IsShipPresent());
    EXPECT_TRUE(Said(259));  // nothing more to sell

    const struct {
        int condition;
        // Multiplied before dividing, so only the final fraction is lost: a value of 1003 pays
        // 1203 in a boom and 802 in a recession.
        std::int64_t paid;
    } cases[] = {{kConditionBoom, value * 12 / 10}, {kConditionRecession, value * 8 / 10}};
    for (const auto& c : cases) {
        // The sale before took the ship out of play, so it is added again for each condition.
        AddShip(1, 10, edition::kPersonNone);
        Town().SetCondition(c.condition, 0);
        const std::int64_t start = Money();
        screens.shipRows = {0};
        Script({1});
        yard.SellShip();
        EXPECT_EQ(Money() - start, c.paid) << c.condition;
    }
}

TEST_F(ShipyardTest, ASoldShipsFigureheadCargoSuppliesAndSailorsAllFindAPlace) {
    CShip& sold = AddShip(1, 10, edition::kPersonNone);
    CShip& docked = DockShip(11);
    const int figurehead = 0;
    const int item = ItemOfFigurehead(figurehead);
    // The item's owner and the ship's figurehead number are kept separately, so both are set to
    // make the ship truly carry it.
    ASSERT_TRUE(GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Ship, 10)));
    sold.SetFigurehead(figurehead);
    sold.SetLoad(0, 3, 1, 40);
    sold.SetWater(60);
    sold.SetFood(20);
    sold.SetSailors(30);
    // With the sold ship's 60 and 20 this makes 70 water and 30 food in all, the sums checked
    // below.
    Ship(0).SetWater(10);
    Ship(0).SetFood(10);
    docked.SetSailors(0);
    const int sailorsBefore = Ship(0).GetSailors() + 30;
    // Taken before the sale, because the flagship's crew grows during it. With room for 12, the
    // other 18 of the 30 men go to the docked ship; with room for 30 or more, none do.
    const int roomAboard = Ship(0).GetMaxSailors() - Ship(0).GetSailors();

    TakeShipOffFleet(10);
    EXPECT_FALSE(sold.IsShipPresent());
    EXPECT_EQ(Fleet().CountShips(), 1);
    EXPECT_EQ(GetItemTable().GetItem(item).GetOwner().kind, SItemOwner::Store);
    ASSERT_EQ(screens.loadViews.size(), 1u);
    EXPECT_EQ(screens.loadViews[0].size(), 1u);
    // The cargo may lie in either hold entry, so the two are added.
    EXPECT_EQ(Ship(0).GetLoad(0).amount + Ship(0).GetLoad(1).amount, 40);
    // The flagship's stores hold 100: 50 water, 50 food by the share; the rest goes to the dock.
    EXPECT_EQ(Ship(0).GetWater() + docked.GetWater(), 70);
    EXPECT_EQ(Ship(0).GetFood() + docked.GetFood(), 30);
    EXPECT_EQ(Ship(0).GetSailors() + docked.GetSailors(), sailorsBefore);
    EXPECT_EQ(docked.GetSailors(), std::max(0, 30 - roomAboard));
}

TEST_F(ShipyardTest, TheFleetRepairChargesTheCarpentersDiscountAfterNamingTheFullSum) {
    // Enough experience to bring the level to at least 25, which the assertion below confirms and
    // which makes the discount at least 5 percent.
    Officer(5).GainExperience(1000000, 1000000, false);
    Seat(16, 5);  // the carpenter's cabin
    const int pct = Person(5).GetLevel() / 5;
    ASSERT_GE(Person(5).GetLevel(), 25);
    CShip& ship = Ship(0);
    ship.SetDurability(ship.GetMaxDurability() - 50);
    // The 50 lost points at 10 each. At level 30 the discount is 6 percent, so 30 is taken off and
    // 470 paid.
    const std::int64_t full = 500;
    const std::int64_t before = Money();
    Script({1});
    yard.RepairFleet();
    EXPECT_EQ(ship.GetDurability(), ship.GetMaxDurability());
    EXPECT_EQ(before - Money(), full - pct * full / 100);
    const std::vector<int> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], edition::kIsBase ? 786 : 947);
    EXPECT_TRUE(Said(943));
    EXPECT_TRUE(Said(edition::kIsBase ? 784 : 946));

    // One ship's repair without a carpenter; too little money names the cost and ends.
    Data().ClearPost(16);
    ship.SetDurability(ship.GetMaxDurability() - 10);
    // Ten points cost 100, so 50 is too little, while the 1000 given later leaves 900 with no
    // discount.
    SetMoney(50);
    screens.shipRows = {0, 0};
    Script({});
    yard.RepairShip();
    EXPECT_EQ(Lines(), std::vector<int>{944});
    SetMoney(1000);
    Script({1});
    yard.RepairShip();
    EXPECT_EQ(Money(), 900);
    EXPECT_EQ(ship.GetDurability(), ship.GetMaxDurability());
    Script({});
    yard.RepairShip();
    EXPECT_EQ(Lines(), std::vector<int>{934});
}

TEST_F(ShipyardTest, AShipWithTheUntouchableFigureheadIsListedButNotRemodelled) {
    if (FigureheadOfItem(121) == edition::kFigureheadNone) GTEST_SKIP() << "no such figurehead";
    AddShip(1, 10, edition::kPersonNone).SetFigurehead(FigureheadOfItem(121));
    // Picks ship 10 first, then the flagship, then leaves with -1.
    screens.shipRows = {1, 0, -1};
    Script({});
    yard.Remodel();
    // Ship 10 is in the list, so the refusal comes after the choice and not by hiding the ship.
    EXPECT_EQ(screens.shipLists[0], (std::vector<int>{0, 10}));
    EXPECT_EQ(screens.remodelled, std::vector<int>{0});
    EXPECT_EQ(Lines(), (std::vector<int>{1489, 1514, 1489, 1489}));
}

}  // namespace
}  // namespace nv7::test
