// The base edition's dock: the menu's entries by the fleet and the town, captains appointed (the
// player may not leave without a ship, and taking one makes it his flagship and seats his crew
// again), local fleets formed for exactly the deposit, given an order before the command ends,
// given a new flagship and dissolved for their books, and a game saved after all of it read back
// byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "base/refit_test_support.h"
#include "base_edition/dock/dock_visit.h"
#include "base_edition/dock/fleet_line_views.h"
#include "base_edition/refit/shipyard_rules.h"
#include "game/held_items.h"
#include "town/port_fixture.h"
#include "world/game_context.h"
#include "world/person/person_element.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"

namespace nv7 {
namespace dock_visit_test {

using test::PortTest;

// Answers the dock's own windows from queues. An exhausted slot queue quits the game, so a test
// that scripted too little ends instead of looping.
class ScriptedDockQuestions final : public base::DockQuestions {
public:
    ScriptedDockQuestions() { base::BindDockQuestions(this); }
    ~ScriptedDockQuestions() override { base::BindDockQuestions(nullptr); }

    int ChoosePersonRow(std::span<int> persons) override {
        personLists.emplace_back(persons.begin(), persons.end());
        if (!people.empty()) {
            const int wanted = people.front();
            people.pop_front();
            const auto it = std::find(persons.begin(), persons.end(), wanted);
            return it == persons.end() ? -1 : static_cast<int>(it - persons.begin());
        }
        if (rows.empty()) return -1;
        const int row = rows.front();
        rows.pop_front();
        return row;
    }
    int ChooseCaptainSlot() override {
        if (slots.empty()) {
            GetGameContext().SetGameState(GameState::Quit);
            return base::kNoFleetSlot;
        }
        const int slot = slots.front();
        slots.pop_front();
        return slot;
    }
    void RunFleetOrderMenu(int fleet, bool showCancel) override {
        orderMenus.push_back(showCancel);
        const int order = orders.empty() ? kOrderTrade : orders.front();
        if (!orders.empty()) orders.pop_front();
        GetFleetTable().GetFleet(fleet).SetOrder(order, PortTest::kTown);
    }
    void RunShipArrangement() override { ++arrangements; }
    void RunChangeLine() override { ++lineChanges; }
    void RunOrganizeWindow(int fleet) override {
        organized.push_back(fleet);
        if (organize) organize(fleet);
    }
    void ShowLocalFleetPanel(int fleet) override { panels.push_back(fleet); }

    // Rows to answer, or (taking precedence) the persons whose rows to answer.
    std::deque<int> rows, people, slots, orders;
    std::vector<std::vector<int>> personLists;
    std::vector<bool> orderMenus;
    std::vector<int> organized, panels;
    std::function<void(int)> organize;
    int arrangements = 0, lineChanges = 0;
};

class BaseDockVisitTest : public PortTest {
protected:
    static constexpr int kLocal = kFirstProxyFleet;

    // A strong member of the hero's force, able to command a local fleet.
    static CPerson& Commander(int n) {
        CPerson& p = Officer(n);
        p.GainExperience(1000000, 1000000, false);
        return p;
    }
    // The local fleet under the commander lying in the test's town with the ships, in order.
    static CFleet& LocalFleet(int commander, std::initializer_list<int> ships) {
        Commander(commander);
        CFleet& fleet = GetFleetTable().GetFleet(kLocal);
        EXPECT_EQ(fleet.Form(commander, kTown), 1);
        fleet.SetOrder(kOrderTrade, kTown);
        int place = 0;
        for (const int ship : ships) {
            DockShip(ship);
            EXPECT_EQ(fleet.AddShip(ship, place++), 1);
        }
        return fleet;
    }
    static std::array<int, kFleetShipPlaces> Slots(const CFleet& fleet) {
        std::array<int, kFleetShipPlaces> ships{};
        for (int s = 0; s < kFleetShipPlaces; ++s)
            ships[static_cast<std::size_t>(s)] = fleet.GetShipIndex(s);
        return ships;
    }
    int Count(int id) const {
        const std::vector<int> ids = Lines();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }

    ScriptedDockQuestions questions;
    test::ScriptedShipListQuestions shipLists;
    base::CMpDock dock;
};

constexpr int kNone = edition::kShipNone;

TEST_F(BaseDockVisitTest, TheMenuOffersItsEntriesByFleetCommandersAndLocalFleets) {
    const auto offered = [] {
        std::vector<int> entries;
        const auto flags = base::CMpDock::OfferedEntries();
        for (int e = 0; e < base::CMpDock::kDockEntries; ++e)
            if (flags[static_cast<std::size_t>(e)]) entries.push_back(e);
        return entries;
    };
    EXPECT_EQ(offered(), (std::vector<int>{0, 7}));
    AddShip(1, 10, edition::kPersonNone);
    EXPECT_EQ(offered(), (std::vector<int>{0, 1, 7})) << "two ships: captains, not the line";
    AddShip(2, 12, edition::kPersonNone);
    EXPECT_EQ(offered(), (std::vector<int>{0, 1, 2, 7}));
    Commander(40);
    EXPECT_EQ(offered(), (std::vector<int>{0, 1, 2, 3, 7}));
    LocalFleet(41, {30});
    EXPECT_EQ(offered(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    GetFleetTable().GetFleet(kLocal).SetTownByte(kTown + 1);
    EXPECT_EQ(offered(), (std::vector<int>{0, 1, 2, 3, 7})) << "a local fleet of another town";

    // The run shows the offered texts; the exchange and the line reach their windows.
    Script({0, 2, 4});
    dock.Run(scene);
    ASSERT_FALSE(Menus().empty());
    EXPECT_EQ(Menus().front(), "交換船舶|任命艦長|變更隊列|組成地方艦隊|取消");
    EXPECT_EQ(questions.arrangements, 1);
    EXPECT_EQ(questions.lineChanges, 1);

    // With a local fleet here the local fleet's entries reach the window, the flagship change
    // and the panel; each question refused.
    GetFleetTable().GetFleet(kLocal).SetTownByte(kTown);
    shipLists.answers = {0, 0, 0, 0};
    Script({4, 0, 5, 6, 0, 7});
    dock.Run(scene);
    EXPECT_EQ(Menus().front(),
              "交換船舶|任命艦長|變更隊列|組成地方艦隊|編組地方艦隊|變更地方艦隊旗艦|解散地方艦隊|"
              "取消");
    EXPECT_EQ(questions.organized, std::vector<int>{kLocal});
    EXPECT_EQ(Count(186), 1);
    EXPECT_EQ(questions.panels, std::vector<int>{kLocal});
    EXPECT_TRUE(GetFleetTable().GetFleet(kLocal).IsInUse());
    EXPECT_EQ(Menus().size(), 4U);
}

TEST_F(BaseDockVisitTest, FormingNeedsTheWholeDepositAndLeavesNothingOfIt) {
    Commander(40);
    DockShip(30);
    SetMoney(99999);
    Script({});
    dock.FormProxyFleet();
    EXPECT_EQ(Lines(), std::vector<int>{157});
    EXPECT_FALSE(GetFleetTable().GetFleet(kLocal).IsInUse());

    SetMoney(100000);
    questions.rows = {0};
    questions.orders = {kOrderFormed, kOrderFormed, kOrderTrade};
    shipLists.answers = {1, 0};  // the first listed ship marked; then the flagship's row
    Script({1, 1, 1});           // the commander, the ships, the flagship
    dock.FormProxyFleet();
    const CFleet& local = GetFleetTable().GetFleet(kLocal);
    ASSERT_TRUE(local.IsInUse());
    EXPECT_EQ(local.GetCommanderIndex(), 40);
    EXPECT_EQ(local.GetShipIndex(0), 30);
    EXPECT_EQ(local.GetOrder(), kOrderTrade);
    EXPECT_EQ(Money(), 0);
    // The order menu ran until an order was given, and message 176 stood before each repeat.
    EXPECT_EQ(questions.orderMenus.size(), 3U);
    EXPECT_EQ(Count(176), 2);
    // The hero's flagship was never offered.
    ASSERT_FALSE(shipLists.asked.empty());
    for (const ObjectRef ref : shipLists.asked.front())
        EXPECT_NE(RefIndex(ref), 0);
}

TEST_F(BaseDockVisitTest, FormingRefusesWithoutCommanderOrFreeRecord) {
    Script({});
    dock.FormProxyFleet();
    EXPECT_EQ(Lines(), std::vector<int>{158});
    Commander(40);
    for (int f = kFirstProxyFleet; f < edition::kFleetCount; ++f)
        GetFleetTable().GetFleet(f).Form(41, kTown);
    Script({});
    dock.FormProxyFleet();
    EXPECT_EQ(Lines(), std::vector<int>{159});
}

TEST_F(BaseDockVisitTest, FormingTakesCaptainedShipsFromTheHeroAndNamesTheirCaptains) {
    Commander(40);
    Officer(42);
    AddShip(1, 10, 42);
    AddShip(2, 12, edition::kPersonNone);
    questions.rows = {0};
    // Rows of the list: ship 10, ship 12; both marked, then ship 12 chosen as the flagship.
    shipLists.answers = {2, 1};
    Script({1, 1, 1});
    const std::int64_t before = Money();
    dock.FormProxyFleet();
    const CFleet& local = GetFleetTable().GetFleet(kLocal);
    EXPECT_EQ(Slots(local), (std::array<int, 5>{12, 10, kNone, kNone, kNone}));
    EXPECT_EQ(Slots(Fleet()), (std::array<int, 5>{0, kNone, kNone, kNone, kNone}));
    EXPECT_EQ(Ship(10).GetStoredCaptain(), edition::kPersonNone);
    EXPECT_EQ(Count(187), 1) << "only the captained ship's captain speaks";
    EXPECT_EQ(before - Money(), 100000);
}

TEST_F(BaseDockVisitTest, PersonChoicesReadTheListAsThePlayerSortedIt) {
    Commander(40);
    Commander(41);
    DockShip(30);
    // The list came back sorted the other way round: row 0 is now person 41.
    struct Reversing final : public base::DockQuestions {
        int ChoosePersonRow(std::span<int> persons) override {
            // A row past the end is nobody and asks again.
            if (calls++ == 0) return 7;
            std::reverse(persons.begin(), persons.end());
            return 0;
        }
        int ChooseCaptainSlot() override { return base::kNoFleetSlot; }
        void RunFleetOrderMenu(int fleet, bool) override {
            GetFleetTable().GetFleet(fleet).SetOrder(kOrderTrade, kTown);
        }
        void RunShipArrangement() override {}
        void RunChangeLine() override {}
        void RunOrganizeWindow(int) override {}
        void ShowLocalFleetPanel(int) override {}
        int calls = 0;
    } reversing;
    base::BindDockQuestions(&reversing);
    shipLists.answers = {1, 0};
    Script({1, 1, 1});
    dock.FormProxyFleet();
    base::BindDockQuestions(&questions);
    EXPECT_EQ(reversing.calls, 2);
    EXPECT_EQ(Count(164), 2);
    EXPECT_EQ(GetFleetTable().GetFleet(kLocal).GetCommanderIndex(), 41);
}

TEST_F(BaseDockVisitTest, TheOneShipFleetAppointsNoCaptain) {
    Script({});
    dock.AppointCaptain();
    EXPECT_EQ(Lines(), std::vector<int>{146});
}

TEST_F(BaseDockVisitTest, ThePlayerMustCaptainAShipAndTakingOneMakesItTheFlagship) {
    Officer(40);
    Officer(41);
    CShip& second = AddShip(1, 10, 41);
    Seat(4, 41);  // the flagship's cabin of kind 2
    // Slot 0 given up to person 40 (row 0); a cancel is refused while the player has no ship;
    // slot 1 then taken by the player himself (the last row); a cancel now ends.
    questions.slots = {0, 6, 1, 6};
    questions.people = {40, kPlayer};
    Script({1, 1});  // gives up his ship; agrees again when choosing himself
    dock.AppointCaptain();
    EXPECT_EQ(Count(806), 1);
    for (const PresenterCall& call : presenter_.calls)
        if (call.id == 806) {
            EXPECT_EQ(call.kind, PresenterCall::Kind::Talk);
        }
    EXPECT_EQ(Slots(Fleet()), (std::array<int, 5>{10, 0, kNone, kNone, kNone}));
    EXPECT_EQ(second.GetStoredCaptain(), kPlayer);
    EXPECT_EQ(Ship(0).GetStoredCaptain(), 40);
    EXPECT_EQ(Data().GetPostPerson(kPlayerPostSlot), kPlayer);
    // Officer 41 sits again in a cabin of his kind on the new flagship when it has one.
    bool hasKind = false;
    for (int p = 0; p < kPostSlotCount; ++p)
        hasKind = hasKind || (p != kPlayerPostSlot && second.GetCabinKind(p) == 2);
    EXPECT_EQ(Data().FindPersonSlot(41) != kNoPostSlot, hasKind);
}

TEST_F(BaseDockVisitTest, CancellingTheCaptainLeavesTheShipWithout) {
    Officer(40);
    CShip& second = AddShip(1, 10, 40);
    questions.slots = {1, 6};
    questions.rows = {};  // the person list cancelled
    Script({});
    dock.AppointCaptain();
    EXPECT_EQ(Count(144), 1);
    EXPECT_EQ(second.GetStoredCaptain(), edition::kPersonNone);
    EXPECT_EQ(Count(806), 0) << "the player still captains the flagship";
}

TEST_F(BaseDockVisitTest, AFixedCompanionRefusesANewPost) {
    const struct {
        int hero, person, line;  // line -1: accepted
    } cases[] = {{0, 5, 811}, {1, 16, 813}, {1, 24, 814}, {2, 9, 812}, {3, 10, 815}, {0, 10, -1}};
    for (const auto& c : cases) {
        context_.hero = c.hero;
        Script({});
        EXPECT_EQ(base::CanReassignPerson(c.person, false, false), c.line < 0 ? 1 : 0) << c.person;
        EXPECT_EQ(Lines(), c.line < 0 ? std::vector<int>{} : std::vector<int>{c.line});
    }
    context_.hero = 0;
    Script({0});
    EXPECT_EQ(base::CanReassignPerson(kPlayer, true, true), 0);
    EXPECT_EQ(Lines(), (std::vector<int>{148, 149}));
    EXPECT_EQ(base::CanReassignPerson(kPlayer, false, false), 0);
}

TEST_F(BaseDockVisitTest, ANewLocalFlagshipTakesSlotZeroAndTheOthersFollow) {
    CFleet& local = LocalFleet(41, {30, 31, 32});
    shipLists.answers = {0, 2};  // the fleet, then its third ship
    Script({});
    dock.ChangeProxyFlagship();
    EXPECT_EQ(Slots(local), (std::array<int, 5>{32, 30, 31, kNone, kNone}));
    EXPECT_EQ(Count(186), 1);
    for (const int ship : {30, 31, 32})
        EXPECT_EQ(Ship(ship).GetDockTown(), edition::kTownNone) << ship;
}

TEST_F(BaseDockVisitTest, OrganizingAsksForANewOrderAfterTheWindow) {
    LocalFleet(41, {30});
    shipLists.answers = {0};
    Script({1});
    dock.OrganizeProxyFleet();
    EXPECT_EQ(questions.organized, std::vector<int>{kLocal});
    EXPECT_EQ(questions.orderMenus, std::vector<bool>{true});
    EXPECT_EQ(Lines().back(), 177);
}

TEST_F(BaseDockVisitTest, DissolvingPaysTheBooksAndTheDepositOrChargesALoss) {
    const struct {
        std::int64_t money, income, expenses, investment, after;
    } cases[] = {
        {1000, 50000, 5000, 10000, 1000 + 135000},
        {500000, 0, 20000, 150000, 500000 - 70000},
        // A loss beyond the force's money takes it all and never wraps round.
        {1000, 0, 4000000000LL, 0, 0},
    };
    for (const auto& c : cases) {
        CFleet& local = LocalFleet(41, {30, 31});
        CProxyFleetReport& report = *local.GetProxyFleetReport();
        report.Clear();
        report.Add(CProxyFleetReport::kIncome, c.income);
        report.Add(CProxyFleetReport::kExpenses, c.expenses);
        report.Add(CProxyFleetReport::kInvestment, c.investment);
        EXPECT_EQ(base::LocalFleetSettlement(local), c.income - c.expenses - c.investment + 100000);
        SetMoney(c.money);
        shipLists.answers = {0};
        Script({1});
        dock.DissolveProxyFleet();
        EXPECT_EQ(Money(), c.after) << c.income;
        EXPECT_FALSE(local.IsInUse());
        EXPECT_EQ(questions.panels.back(), kLocal);
        EXPECT_EQ(Ship(30).GetDockTown(), kTown);
        EXPECT_EQ(Ship(31).GetDockTown(), kTown);
    }
    // Refused at the question: nothing changes.
    CFleet& local = LocalFleet(41, {30});
    const std::int64_t before = Money();
    shipLists.answers = {0};
    Script({0});
    dock.DissolveProxyFleet();
    EXPECT_TRUE(local.IsInUse());
    EXPECT_EQ(Money(), before);
}

// Appointing, forming, organising and dissolving local fleets leave records a save writes and
// reads back byte for byte.
TEST_F(BaseDockVisitTest, AGameSavedAfterTheDockLoadsAndSavesByteIdentically) {
    for (const int commander : {41, 42}) {
        Commander(commander);
        DockShip(commander - 11);  // ships 30 and 31
        questions.people = {commander};
        shipLists.answers = {1, 0};
        Script({1, 1, 1});
        dock.FormProxyFleet();
    }
    ASSERT_TRUE(GetFleetTable().GetFleet(kLocal).IsInUse());
    ASSERT_TRUE(GetFleetTable().GetFleet(kLocal + 1).IsInUse());

    Officer(40);
    AddShip(1, 10, edition::kPersonNone);
    AddShip(2, 12, edition::kPersonNone);
    questions.slots = {1, 6};
    questions.people = {40};
    Script({});
    dock.AppointCaptain();
    ASSERT_EQ(Ship(10).GetStoredCaptain(), 40);

    // Organising moves the hero's ship 12 into the first local fleet.
    questions.organize = [](int fleet) {
        Fleet().RemoveShipToTown(2, kTown);
        Fleet().CompactShips();
        GetFleetTable().GetFleet(fleet).AddShip(12, kNoShipPlace);
    };
    shipLists.answers = {0};
    Script({1});
    dock.OrganizeProxyFleet();
    ASSERT_EQ(GetFleetTable().GetFleet(kLocal).GetShipIndex(1), 12);
    GetFleetTable()
        .GetFleet(kLocal + 1)
        .GetProxyFleetReport()
        ->Add(CProxyFleetReport::kIncome, 7000);
    shipLists.answers = {1};
    Script({1});
    dock.DissolveProxyFleet();
    ASSERT_FALSE(GetFleetTable().GetFleet(kLocal + 1).IsInUse());

    const SSaveSummary summary;
    const std::vector<std::uint8_t> saved = SaveWorldToBytes(summary, false);
    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(saved, false));
    ASSERT_TRUE(LoadWorldBody(file, false));
    file.CloseRead();
    EXPECT_EQ(SaveWorldToBytes(summary, false), saved);
    EXPECT_EQ(Slots(GetFleetTable().GetFleet(kLocal)),
              (std::array<int, 5>{30, 12, kNone, kNone, kNone}));
    EXPECT_EQ(Ship(10).GetStoredCaptain(), 40);
    EXPECT_EQ(Ship(31).GetDockTown(), kTown);
}

}  // namespace dock_visit_test
}  // namespace nv7
