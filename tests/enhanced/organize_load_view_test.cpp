// The cargo screen's books: goods move between the holds (min(holds, 5) cells a ship) and the
// pool, the pool stays sorted, confirm writes the ships, and no path loses goods without the
// mode's question. The spoils of a beaten fleet without a force come in runs of one good.
#include "screens/organize_load_view.h"

#include <gtest/gtest.h>

#include <map>

#include "core/random.h"
#include "screens/screen_world_fixture.h"
#include "world/force/force_element.h"
#include "world/town/trading_item_element.h"

namespace nv7 {
namespace {

using View = COrganizeLoadView;

// The fleet has two ships, in ship records 0 and 20, which the screen numbers 0 and 1. Together
// they offer seven cells: two holds on the first, and five cells for the seven holds of the
// second.
class OrganizeLoadViewTest : public test::ScreenWorldTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the cabins below are written into the world
        // it prepares.
        test::ScreenWorldTest::SetUp();
        // The flagship with two cargo holds, a second ship with seven (five cells).
        Holds(GetShipTable().GetShip(0), 2);
        Holds(AddShip(1, 20, 3), 7);
    }
    static void Holds(CShip& ship, int holds) {
        // Every cabin position is written, not just the first ones, so the ship ends with exactly
        // `holds` cargo holds whatever its layout was before.
        for (int p = 0; p < kCabinPositionCount; ++p)
            ship.SetCabinKind(p, p < holds ? 10 : 24);
    }
    // The amount defaults to 10 and takes part in comparisons, so a test that moves another amount
    // must name it. Good and grade are narrowed to 8 bits and the amount to 16.
    static SShipLoad Cell(int good, int grade, int amount = 10) {
        return {static_cast<std::uint8_t>(good), static_cast<std::uint8_t>(grade),
                static_cast<std::uint16_t>(amount)};
    }
    // Every unit of goods by good and grade: the ships' cells and the extra cells given.
    static std::map<std::pair<int, int>, int> Books(std::span<const SShipLoad> extra = {}) {
        std::map<std::pair<int, int>, int> units;
        for (int s : {0, 20})
            for (int c = 0; c < kShipLoadCount; ++c) {
                const SShipLoad& l = GetShipTable().GetShip(s).GetLoad(c);
                // Empty cells are skipped because operator[] would create a key with a count of 0,
                // and maps with different keys compare unequal.
                if (!l.IsEmpty()) units[{l.good, l.grade}] += l.amount;
            }
        for (const SShipLoad& l : extra)
            if (!l.IsEmpty()) units[{l.good, l.grade}] += l.amount;
        return units;
    }
    // Calls the view's handler directly, so a move needs neither pointer input nor a running
    // screen.
    void Command(View& view, int id) { view.OnChildCommand(nullptr, id, STriggerState{}); }
    // Clicks on a button of the screen `dt` ms from now.
    static void Press(int id, std::uint32_t dt) {
        // Any id other than confirm clicks the cancel button. The click is only queued here, so it
        // has to be scheduled before Run is called.
        const SPoint at = id == View::kConfirmId ? SPoint{496, 440} : SPoint{576, 440};
        ClickSoon(at, dt);
    }
};

TEST_F(OrganizeLoadViewTest, AShipShowsOnlyItsHoldsAndThePoolStaysSorted) {
    CShip& flagship = GetShipTable().GetShip(0);
    flagship.SetLoadEntry(0, Cell(7, 3));
    flagship.SetLoadEntry(1, Cell(2, 5));
    // A cell beyond the holds is not the screen's to show.
    View view(View::kHarbour);
    const SShipLoad leaving[] = {Cell(7, 1), Cell(2, 5, 4)};
    ASSERT_EQ(view.Create(leaving), 1);
    view.ActivateView();
    for (int j = 0; j < kShipLoadCount; ++j) {
        CView* button = view.FindChild(View::kFirstShipCellId + j);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsShown() != 0, j < 2) << j;
    }
    Command(view, View::kFirstShipCellId);  // good 7 grade 3 to the pool
    const CargoPool& pool = view.GetPool();
    // The order is by good, then by grade: good 2 grade 5 comes before good 7 grade 1, and that
    // before good 7 grade 3.
    EXPECT_EQ(pool[0], Cell(2, 5, 4));
    EXPECT_EQ(pool[1], Cell(7, 1));
    EXPECT_EQ(pool[2], Cell(7, 3));
    EXPECT_TRUE(pool[3].IsEmpty());
    // The second ship takes pool goods into its five cells, never a sixth.
    Command(view, View::kFirstShipId + 1);
    EXPECT_EQ(view.GetSelectedShip(), 1);
    // Each good taken lets the next one slide into the first pool place. The first three clicks
    // fill cells 0 to 2 of the second ship, and the other three find the pool empty and change
    // nothing.
    for (int i = 0; i < 6; ++i)
        Command(view, View::kFirstPoolId);
    EXPECT_TRUE(view.GetPool()[0].IsEmpty());
    EXPECT_EQ(view.GetWorkingCell(1, 2), Cell(7, 3));
    // Unloading everything fills the pool from both ships, sorted, and nothing is written yet.
    Command(view, View::kUnloadAllId);
    // Lots of the same good and grade are not merged: the first place holds the flagship's 10
    // units, not 14 with the 4 that came from the second ship.
    EXPECT_EQ(view.GetPool()[0], Cell(2, 5));
    EXPECT_EQ(flagship.GetLoad(1), Cell(2, 5)) << "the ships change only on confirm";
    view.DeactivateView();
}

TEST_F(OrganizeLoadViewTest, LeftoverGoodsAreAskedAboutByModeOnConfirmAndOnCancel) {
    GetShipTable().GetShip(0).SetLoadEntry(0, Cell(7, 3));
    const SShipLoad leaving[] = {Cell(9, 2, 30)};
    // Each case queues its clicks, scripts the answers in order and names the question and the
    // result of Run: 1 after confirm, 2 after cancel. In "no then cancel" the confirm asks 260,
    // the answer 0 keeps the screen open, and the cancel asks 260 again and closes it with 2.
    const struct {
        const char* name;
        int mode;
        std::span<const SShipLoad> cells;
        std::vector<int> presses;
        std::vector<int> answers;
        int question;  // -1: none asked
        int result;
    } cases[] = {
        {"harbour, empty pool", View::kHarbour, {}, {View::kConfirmId}, {}, -1, 1},
        {"leaving ship, yes", View::kLeavingShip, leaving, {View::kConfirmId}, {1}, 260, 1},
        {"leaving ship, no then cancel",
         View::kLeavingShip,
         leaving,
         {View::kConfirmId, View::kCancelId},
         {0, 1},
         260,
         2},
        {"leaving ship, cancel asks too",
         View::kLeavingShip,
         leaving,
         {View::kCancelId},
         {1},
         260,
         2},
        {"spoils", View::kSpoils, leaving, {View::kConfirmId}, {1}, 317, 1},
        {"towed spoils", View::kTowedSpoils, leaving, {View::kConfirmId}, {1}, 326, 1},
        {"hand out asks nothing", View::kHandOut, leaving, {View::kConfirmId}, {}, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The presenter is shared by all cases; a question left over from the case before would be
        // taken for this one's.
        presenter_.calls.clear();
        presenter_.answers.assign(c.answers.begin(), c.answers.end());
        View view(c.mode);
        ASSERT_EQ(view.Create(c.cells), 1);
        view.ActivateView();
        // The clicks fall at 200 ms and 600 ms, so a second one comes after the first question has
        // been answered.
        std::uint32_t dt = 200;
        for (const int id : c.presses) {
            Press(id, dt);
            dt += 400;
        }
        EXPECT_EQ(view.Run(), c.result);
        view.DeactivateView();
        int asked = -1;
        // Only the last question is kept, and -1 stands when there was none, as in the table.
        for (const PresenterCall& call : presenter_.calls)
            if (call.kind == PresenterCall::Kind::AskYesNoId) asked = call.id;
        EXPECT_EQ(asked, c.question);
        EXPECT_TRUE(presenter_.answers.empty()) << "every scripted answer was asked for";
    }
}

TEST_F(OrganizeLoadViewTest, TheBooksBalanceAfterEveryMove) {
    CShip& flagship = GetShipTable().GetShip(0);
    flagship.SetLoadEntry(0, Cell(7, 3, 40));
    flagship.SetLoadEntry(1, Cell(2, 5, 15));
    GetShipTable().GetShip(20).SetLoadEntry(0, Cell(4, 1, 8));
    const SShipLoad leaving[] = {Cell(9, 2, 30)};
    // The leaving goods are counted in from the start, since Create puts them into the pool.
    const auto before = Books(leaving);
    View view(View::kLeavingShip);
    ASSERT_EQ(view.Create(leaving), 1);
    // Some clicks land on empty pool places and must change nothing: the first kFirstPoolId + 1
    // comes when only good 9 is left in the pool.
    const int moves[] = {View::kFirstShipCellId, View::kFirstShipId + 1, View::kFirstPoolId,
                         View::kFirstPoolId + 1, View::kUnloadShipId,    View::kFirstPoolId,
                         View::kFirstShipId,     View::kFirstPoolId + 2, View::kUnloadAllId,
                         View::kFirstPoolId,     View::kFirstShipId + 1, View::kFirstPoolId};
    for (const int id : moves) {
        Command(view, id);
        // Before confirm the ship records still hold the old cargo, so the count is taken from the
        // pool and the view's working cells, where ships go by screen number 0 and 1.
        std::vector<SShipLoad> held(view.GetPool().begin(), view.GetPool().end());
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < kShipLoadCount; ++c)
                held.push_back(view.GetWorkingCell(s, c));
        std::map<std::pair<int, int>, int> units;
        for (const SShipLoad& l : held)
            if (!l.IsEmpty()) units[{l.good, l.grade}] += l.amount;
        EXPECT_EQ(units, before) << "after command " << id;
    }
    Command(view, View::kConfirmId);
    // Books now reads the ship records that confirm has written; goods not taken aboard are still
    // in the pool.
    EXPECT_EQ(Books(view.GetPool()), before) << "written: the ships and the pool";
}

TEST_F(OrganizeLoadViewTest, SpoilsOfAFleetWithoutAForceComeInRunsAndStopWithoutGoods) {
    // The fixed state makes the draws repeatable. Two runs of the same good and grade drawn one
    // after the other would be counted as a single run below.
    SetRandomState(12345);
    const std::vector<SShipLoad> spoils = MakeRandomSpoils(12);
    ASSERT_EQ(spoils.size(), 12u);
    int run = 1;
    // The loop goes one step past the last entry to close the final run: at i = 12 the size test
    // makes `same` false before spoils[12] could be read.
    for (std::size_t i = 1; i <= spoils.size(); ++i) {
        const bool same = i < spoils.size() && spoils[i].good == spoils[i - 1].good &&
                          spoils[i].grade == spoils[i - 1].grade;
        if (same) {
            ++run;
            continue;
        }
        EXPECT_LE(run, 5) << "a run is 2-5 entries of one good";
        run = 1;
    }
    for (const SShipLoad& s : spoils) {
        EXPECT_TRUE(GetTradingItemTable().GetTradingItem(s.good).IsTradable());
        EXPECT_EQ(s.amount, 0);
    }
    // With nothing tradable the draws stop short instead of spinning.
    for (int g = 0; g < edition::kTradeGoodCount; ++g)
        GetTradingItemTable().GetTradingItem(g).flags = 0;
    EXPECT_TRUE(MakeRandomSpoils(12).empty());
}

TEST_F(OrganizeLoadViewTest, CapturedGoodsAreTheCargoUpToTheHoldsOrSpoilsWithoutAForce) {
    CFleet& beaten = GetFleetTable().GetFleet(5);
    beaten.SetInUse(true);
    beaten.SetCommander(100);
    ASSERT_EQ(beaten.GetForceIndex(), edition::kForceNone);
    beaten.LoadCargo(12, 3, 40, 4);
    // The fleet has no force but does have cargo, and the cargo decides: random spoils come only
    // after ClearCargo below.
    const std::vector<SShipLoad> taken = CollectCapturedGoods(beaten, 3);
    ASSERT_EQ(taken.size(), 3u) << "no more than the holds counted";
    for (const SShipLoad& cell : taken)
        EXPECT_EQ(cell, Cell(12, 3, 0)) << "the goods, not their amount";
    EXPECT_TRUE(CollectCapturedGoods(beaten, 0).empty());
    beaten.ClearCargo();
    SetRandomState(7);
    EXPECT_EQ(CollectCapturedGoods(beaten, 6).size(), 6u) << "spoils of a fleet of no force";
    GetForceTable().GetForce(3).SetHomeTown(kHomeTown);
    GetForceTable().GetForce(3).SetLeader(100);
    // Nothing is changed on the fleet itself; it counts as a force's fleet because its commander,
    // person 100, has joined force 3.
    ASSERT_TRUE(GetPersonTable().GetPerson(100).SetForce(3));
    EXPECT_TRUE(CollectCapturedGoods(beaten, 6).empty()) << "a force's empty fleet gives none";
}

TEST_F(OrganizeLoadViewTest, TheFleetsShipsTakeAtMostTheirHolds) {
    const SShipLoad goods[] = {Cell(1, 1), Cell(2, 1), Cell(3, 1), Cell(4, 1), Cell(5, 1),
                               Cell(6, 1), Cell(7, 1), Cell(8, 1), Cell(9, 1)};
    // The order of the ships is the order of filling: goods 1 and 2 go to the flagship, 3 to 7 to
    // the second ship, and 8 and 9 are returned.
    CShip* ships[] = {&GetShipTable().GetShip(0), &GetShipTable().GetShip(20)};
    const std::vector<SShipLoad> left = StowIntoShips(goods, ships);
    ASSERT_EQ(left.size(), 2u) << "two holds and five cells take seven";
    EXPECT_EQ(left[0], Cell(8, 1));
    // Index 2 is the first cell beyond the flagship's two holds, and index 4 below is the last of
    // the second ship's five.
    EXPECT_TRUE(GetShipTable().GetShip(0).GetLoad(2).IsEmpty());
    EXPECT_EQ(GetShipTable().GetShip(20).GetLoad(4), Cell(7, 1));
}

}  // namespace
}  // namespace nv7
