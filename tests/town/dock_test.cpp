// The dock: the menu's entries by the fleet and the town, the captains who refuse, the player
// taking another ship as his flagship, and the proxy fleets' books from forming to dissolving.
#include <gtest/gtest.h>

#include "edition/edition.h"
#include "port_fixture.h"
#include "town/dock.h"
#include "town/fleet_dock_lists.h"
#include "world/game_context.h"
#include "world/person/person_element.h"

namespace nv7::test {
namespace {

// The order menu gives the fleet the order the test names.
class TestDock final : public CMpDock {
public:
    int order = kOrderTrade;
    int menus = 0;

protected:
    // Takes the place of the interactive menu, so that forming a fleet needs no scripted answer
    // for the order.
    void RunFleetOrderMenu(int fleet, bool) override {
        ++menus;
        GetFleetTable().GetFleet(fleet).SetOrder(order, PortTest::kTown);
    }
};

class DockTest : public PortTest {
protected:
    TestDock dock;
};

TEST_F(DockTest, TheMenuShowsOnlyTheEntriesThatApply) {
    Script({-1});
    ChooseDockCommand();
    EXPECT_EQ(Menus().back(), "交換船舶|取消");

    // A second ship in the fleet, an experienced officer and a ship lying in the dock together
    // bring three more entries; cancel stays the last one.
    AddShip(1, 10, edition::kPersonNone);
    Officer(40).GainExperience(1000000, 1000000, false);
    DockShip(11);
    Script({-1});
    ChooseDockCommand();
    EXPECT_EQ(Menus().back(), "交換船舶|任命艦長|變更隊列|組成地方艦隊|取消");
}

TEST_F(DockTest, SomePersonsRefuseACommandSomeOnlyUnderOneHero) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition's persons differ";
    const struct {
        int person;
        int hero;
        int line;  // -1: accepts
    } cases[] = {
        {8, 0, 952}, {13, 3, 956}, {13, 0, -1}, {19, 1, 954},
        {19, 3, -1}, {38, 0, 969}, {40, 0, -1},
    };
    for (const auto& c : cases) {
        context_.hero = c.hero;
        Script({});
        EXPECT_EQ(CheckCaptainCandidate(c.person), c.line < 0 ? 1 : 0) << c.person;
        EXPECT_EQ(Lines(), c.line < 0 ? std::vector<int>{} : std::vector<int>{c.line});
    }
}

TEST_F(DockTest, ThePlayerTakingASecondShipMakesItTheFlagshipAndReseatsTheCrew) {
    CShip& second = AddShip(1, 10, 40);
    Officer(40);
    Officer(41);
    Seat(4, 41);  // the flagship's cabin of kind 2
    screens.chosenPersons = {kPlayer};
    Script({1});
    dock.AppointCaptainOf(std::vector<int>{kPlayer, 41}, 10);
    // The two ships trade places: ship 10 moves to slot 0, the flagship's, and the old flagship,
    // ship 0, takes slot 1.
    EXPECT_EQ(Fleet().GetShipIndex(0), 10);
    EXPECT_EQ(Fleet().GetShipIndex(1), 0);
    EXPECT_EQ(second.GetStoredCaptain(), kPlayer);
    EXPECT_EQ(Data().GetPostPerson(kPlayerPostSlot), kPlayer);
    // Officer 41 sits again in a cabin of his kind when the new flagship has one.
    const int kind = 2;
    // The expected result is worked out from the new flagship's own cabins, so the test does not
    // depend on how that ship is fitted. The player's slot is left out, because he holds it
    // himself and officer 41 cannot sit there.
    bool hasKind = false;
    for (int p = 0; p < kPostSlotCount; ++p)
        hasKind = hasKind || (second.GetCabinKind(p) == kind && p != kPlayerPostSlot);
    EXPECT_EQ(Data().FindPersonSlot(41) != kNoPostSlot, hasKind);
}

TEST_F(DockTest, ChoosingNobodyLeavesOrClearsTheCaptain) {
    CShip& second = AddShip(1, 10, 40);
    Officer(40);
    screens.chosenPersons = {edition::kPersonNone};
    Script({1});
    dock.AppointCaptainOf(std::vector<int>{40}, 10);
    EXPECT_EQ(Lines(), (std::vector<int>{263, 266}));
    EXPECT_EQ(second.GetStoredCaptain(), edition::kPersonNone);
    screens.chosenPersons = {edition::kPersonNone};
    Script({});
    dock.AppointCaptainOf(std::vector<int>{40}, 10);
    EXPECT_EQ(Lines(), (std::vector<int>{263, 262}));
}

TEST_F(DockTest, AProxyFleetCostsItsDepositAndPaysBackItsBalance) {
    Officer(30).GainExperience(1000000, 1000000, false);
    DockShip(11);
    const std::int64_t start = Money();
    screens.chosenPersons = {30};
    screens.proxyShips = {
        {11, edition::kShipNone, edition::kShipNone, edition::kShipNone, edition::kShipNone}};
    Script({1});
    // The order menu repeats until an order is given: the second try gives one.
    struct : public CMpDock {
        int tries = 0;
        void RunFleetOrderMenu(int fleet, bool) override {
            GetFleetTable().GetFleet(fleet).SetOrder(++tries < 2 ? kOrderFormed : kOrderTrade,
                                                     kTown);
        }
    } forming;
    forming.FormProxyFleet();
    // No proxy fleet exists yet, so the new one must take the first proxy record.
    const int fleet = kFirstProxyFleet;
    ASSERT_TRUE(GetFleetTable().GetFleet(fleet).IsInUse());
    EXPECT_EQ(GetFleetTable().GetFleet(fleet).GetShipIndex(0), 11);
    EXPECT_EQ(forming.tries, 2);
    EXPECT_TRUE(Said(275));
    // Forming takes the deposit of 100000 from the player.
    EXPECT_EQ(start - Money(), 100000);

    const struct {
        std::int64_t income, investment, expenses;
    } cases[] = {{50000, 10000, 5000}, {0, 150000, 20000}};
    // The balance is paid out together with the deposit: 50000 - 10000 - 5000 + 100000 = 135000 in
    // the first case. In the second it is 0 - 150000 - 20000 + 100000 = -70000, so the player has
    // to pay.
    for (const auto& c : cases) {
        CFleet& proxy = GetFleetTable().GetFleet(fleet);
        // The first round dissolves the fleet, so the second forms it again directly in the table.
        // That way costs no deposit, and the money is noted only afterwards, so the sum below
        // holds for both rounds.
        if (!proxy.IsInUse()) {
            proxy.Form(30, kTown);
            proxy.AddShip(11, 0);
        }
        CProxyFleetReport& report = *proxy.GetProxyFleetReport();
        // Cleared first, so that the balance consists of the three amounts added here and nothing
        // else.
        report.Clear();
        report.Add(CProxyFleetReport::kIncome, c.income);
        report.Add(CProxyFleetReport::kInvestment, c.investment);
        report.Add(CProxyFleetReport::kExpenses, c.expenses);
        const std::int64_t before = Money();
        screens.fleetRows = {0};
        Script({1});
        dock.DissolveProxyFleet();
        EXPECT_FALSE(proxy.IsInUse());
        EXPECT_EQ(Ship(11).GetDockTown(), kTown);
        EXPECT_EQ(Money() - before, c.income - c.investment - c.expenses + 100000);
    }
}

TEST_F(DockTest, FormingNeedsTheDepositAndAFreeRecord) {
    Officer(30).GainExperience(1000000, 1000000, false);
    // One short of the deposit of 100000.
    SetMoney(99999);
    Script({});
    dock.FormProxyFleet();
    EXPECT_EQ(Lines(), std::vector<int>{268});
    // There must be money enough now, or the missing deposit would be refused again before the
    // full table could be noticed.
    SetMoney(1000000);
    // Puts every proxy record in use, so that no free one is left for another fleet.
    for (int f = kFirstProxyFleet; f < edition::kFleetCount; ++f)
        GetFleetTable().GetFleet(f).Form(30, kTown);
    Script({});
    dock.FormProxyFleet();
    EXPECT_EQ(Lines(), std::vector<int>{269});
}

}  // namespace
}  // namespace nv7::test
