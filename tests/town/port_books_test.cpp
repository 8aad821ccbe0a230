// The books of a visit to the harbour, the shipyard and the dock: a scripted sequence of
// purchases, a sale with cargo and figurehead, repairs, supplies and a proxy fleet formed and
// dissolved. Money moves by exactly the sums named, and every ship, item, cargo unit and sailor
// is in the fleet, a dock, a proxy fleet or the store after each step.
#include <gtest/gtest.h>

#include "port_fixture.h"
#include "town/dock.h"
#include "town/harbour.h"
#include "town/shipyard.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"

namespace nv7::test {
namespace {

class BooksShipyard final : public CShipyard {
protected:
    int EditShipName(std::string&) override { return 1; }
};
class BooksDock final : public CMpDock {
protected:
    void RunFleetOrderMenu(int fleet, bool) override {
        GetFleetTable().GetFleet(fleet).SetOrder(kOrderTrade, PortTest::kTown);
    }
};

class PortBooksTest : public PortTest {
protected:
    // Every saved ship in use lies in exactly one place: a fleet or a dock.
    static void ExpectEveryShipPlaced() {
        for (int s = 0; s < kSavedShipCount; ++s) {
            const CShip& ship = GetShipTable().GetShip(s);
            if (!ship.IsShipPresent()) continue;
            int places = ship.GetDockTown() != edition::kTownNone ? 1 : 0;
            for (int f = 0; f < edition::kFleetCount; ++f) {
                const CFleet& fleet = GetFleetTable().GetFleet(f);
                if (!fleet.IsInUse()) continue;
                for (int p = 0; p < kFleetShipPlaces; ++p)
                    places += fleet.GetShipIndex(p) == s ? 1 : 0;
            }
            EXPECT_EQ(places, 1) << "ship " << s;
        }
    }
    static int Sailors() {
        int n = 0;
        for (int s = 0; s < kSavedShipCount; ++s)
            if (GetShipTable().GetShip(s).IsShipPresent())
                n += GetShipTable().GetShip(s).GetSailors();
        return n;
    }
    static int Cargo(int good) {
        int n = 0;
        for (int s = 0; s < kSavedShipCount; ++s)
            for (int slot = 0; slot < kShipLoadCount; ++slot)
                if (GetShipTable().GetShip(s).IsShipPresent() &&
                    GetShipTable().GetShip(s).GetLoad(slot).good == good)
                    n += GetShipTable().GetShip(s).GetLoad(slot).amount;
        return n;
    }
};

TEST_F(PortBooksTest, AVisitMovesMoneyByTheNamedSumsAndLosesNothing) {
    SetCulture(9, false);  // water is sold here
    Town().SetDegree(kDevelopment, kDegreeMax);
    Town().SetDegree(kArmament, kDegreeMax);
    std::array<int, edition::kShipTypeCount> types{};
    ASSERT_GT(Town().ListShipTypesForSale(types, kAnySize), 0);
    BooksShipyard yard;
    BooksDock dock;
    std::int64_t expected = Money();

    // A standard hull joins the fleet.
    const std::int64_t price = 2 * std::int64_t{Ship(types[0]).GetShipValue()};
    screens.shipRows = {0};
    Script({1, 1});
    yard.BuyStandardHull();
    expected -= price;
    EXPECT_EQ(Money(), expected);
    ASSERT_EQ(Fleet().GetShipIndex(1), kFirstFreeShip);
    ExpectEveryShipPlaced();

    // It is sold again with cargo, a figurehead, supplies and sailors.
    CShip& bought = Ship(kFirstFreeShip);
    const int item = ItemOfFigurehead(0);
    ASSERT_TRUE(
        GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Ship, kFirstFreeShip)));
    bought.SetLoad(0, 3, 1, 25);
    bought.SetSailors(20);
    Ship(0).SetSailors(Ship(0).GetMaxSailors() - 5);
    DockShip(30).SetSailors(0);
    const int sailors = Sailors();
    const std::int64_t value = bought.GetShipValue();
    screens.shipRows = {0};
    Script({1});
    yard.SellShip();
    expected += value;
    EXPECT_EQ(Money(), expected);
    EXPECT_EQ(GetItemTable().GetItem(item).GetOwner().kind, SItemOwner::Store);
    EXPECT_EQ(Cargo(3), 25);
    EXPECT_EQ(Sailors(), sailors);
    ExpectEveryShipPlaced();

    // The repair of 30 points; the supplies topped up at 2 a unit.
    Ship(0).SetDurability(Ship(0).GetMaxDurability() - 30);
    Script({1});
    yard.RepairFleet();
    expected -= 300;
    EXPECT_EQ(Money(), expected);
    Ship(0).SetWater(0);
    Ship(0).SetFood(0);
    Script({1});
    CPort port;
    port.OfferSupplies();
    expected -= 50 * 2 + 50 * 2;
    EXPECT_EQ(Money(), expected);

    // A proxy fleet of the docked ship, formed and dissolved on a month's balance.
    Officer(30).GainExperience(1000000, 1000000, false);
    screens.chosenPersons = {30};
    screens.proxyShips = {
        {30, edition::kShipNone, edition::kShipNone, edition::kShipNone, edition::kShipNone}};
    Script({1});
    dock.FormProxyFleet();
    expected -= 100000;
    EXPECT_EQ(Money(), expected);
    ExpectEveryShipPlaced();
    CProxyFleetReport& report = *GetFleetTable().GetFleet(kFirstProxyFleet).GetProxyFleetReport();
    report.Add(CProxyFleetReport::kIncome, 7000);
    report.Add(CProxyFleetReport::kExpenses, 2000);
    screens.fleetRows = {0};
    Script({1});
    dock.DissolveProxyFleet();
    expected += 7000 - 2000 + 100000;
    EXPECT_EQ(Money(), expected);
    EXPECT_EQ(Ship(30).GetDockTown(), kTown);
    EXPECT_EQ(Sailors(), sailors);
    ExpectEveryShipPlaced();
}

TEST_F(PortBooksTest, MoneyStopsOnlyAtItsCap) {
    SetMoney(99999999 - 10);
    DockShip(30);
    screens.shipRows = {0};
    Script({1});
    BooksShipyard yard;
    yard.SellShip();
    // The sale paid more than the cap leaves room for: the rest is the one place money vanishes.
    EXPECT_EQ(Money(), 99999999);
}

// What a visit leaves behind (a bought ship in the fleet, a ship docked, a proxy fleet at work
// and a treasure lent to the palace) is written by a save and read back unchanged.
TEST_F(PortBooksTest, AGameSavedAfterAVisitLoadsAndSavesByteIdentically) {
    Town().SetDegree(kDevelopment, kDegreeMax);
    Town().SetDegree(kArmament, kDegreeMax);
    std::array<int, edition::kShipTypeCount> types{};
    ASSERT_GT(Town().ListShipTypesForSale(types, kAnySize), 0);
    BooksShipyard yard;
    BooksDock dock;
    screens.shipRows = {0};
    Script({1, 1});
    yard.BuyStandardHull();
    ASSERT_EQ(Fleet().GetShipIndex(1), kFirstFreeShip);

    DockShip(30);
    Officer(30).GainExperience(1000000, 1000000, false);
    screens.chosenPersons = {30};
    screens.proxyShips = {
        {30, edition::kShipNone, edition::kShipNone, edition::kShipNone, edition::kShipNone}};
    Script({1});
    dock.FormProxyFleet();
    ASSERT_TRUE(GetFleetTable().GetFleet(kFirstProxyFleet).IsInUse());
    GetFleetTable()
        .GetFleet(kFirstProxyFleet)
        .GetProxyFleetReport()
        ->Add(CProxyFleetReport::kIncome, 7000);

    CItem& treasure = GetItemTable().GetItem(30);
    ASSERT_TRUE(treasure.MoveToOwner(SItemOwner(SItemOwner::Lent, 0)));

    const SSaveSummary summary;
    const std::vector<std::uint8_t> saved = SaveWorldToBytes(summary, false);
    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(saved, false));
    ASSERT_TRUE(LoadWorldBody(file, false));
    file.CloseRead();
    EXPECT_EQ(SaveWorldToBytes(summary, false), saved);
    EXPECT_EQ(GetItemTable().GetItem(30).GetOwner().kind, SItemOwner::Lent);
    EXPECT_EQ(GetFleetTable().GetFleet(kFirstProxyFleet).GetShipIndex(0), 30);
    EXPECT_EQ(Fleet().GetShipIndex(1), kFirstFreeShip);
}

}  // namespace
}  // namespace nv7::test
