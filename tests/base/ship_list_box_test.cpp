// The base edition's ship list box and the refit list windows: the cabin counts, the rows of
// each mode (the dock note only in the ship's own town, the fitting marks, no gun name without
// guns, type prices by the town's condition), the choosing functions over a scripted window,
// the sale's marking rules, the repair window's rows, and marks that follow the scrolled rows.
#include "base_edition/screens/ship_list_box.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/refit_test_support.h"
#include "base_edition/refit/refit_lists.h"
#include "core/ring_string.h"
#include "screens/panel_fixture.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"

namespace nv7 {
namespace {

using test::Contains;
using test::RefitRowArea;

// Every test here starts with the fleet's town byte at kHomeTown, which the dock note and the type
// price depend on. A test that needs another place sets the byte again before it draws.
class BaseShipListRowsTest : public test::FleetTest {
protected:
    void SetUp() override { Fleet().SetTownByte(kHomeTown); }
    // The area belongs to the caller, so after the whole row's text is returned a test can still
    // ask what was drawn at a given point. Pass a fresh area for each row, so that the answer
    // holds one drawing only.
    static std::string Row(CObject* record, int mode, RefitRowArea& area) {
        base::DrawShipListRow(record, mode, area);
        return area.All();
    }
};

// Both counters must agree on the flagship, the one reading it as a ship and the other as a type.
// Kind 24 answers 0.
TEST_F(BaseShipListRowsTest, CabinCountsCountTheKindButNeverTheEmptyPosition) {
    const CShip& flagship = GetShipTable().GetShip(0);
    const struct {
        int kind;
        int count;
    } cases[] = {{0, 3}, {6, 2}, {7, 1}, {2, 2}, {24, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(base::CountShipCabins(flagship, c.kind), c.count) << c.kind;
        EXPECT_EQ(base::CountTypeCabins(flagship, c.kind), c.count) << c.kind;
    }
    // The expected number of holds (kind 10) is counted from the type table itself, position by
    // position, so the check follows the table's data instead of a figure written here.
    const CShipType& type = GetShipTypeTable().GetShipType(8);
    int holds = 0;
    for (int p = 0; p < kCabinPositionCount; ++p)
        holds += type.GetCabinKind(p) == 10 ? 1 : 0;
    EXPECT_EQ(base::CountTypeCabins(type, 10), holds);
}

// War doubles the value, a boom adds a fifth, a recession takes a fifth off, and plague leaves it
// alone. The last case needs 33 bits: 0xFFFFFFFF doubled is 0x1FFFFFFFE, which 32-bit arithmetic
// would cut to 0xFFFFFFFE.
TEST_F(BaseShipListRowsTest, ATypePriceFollowsTheTownConditionInWideArithmetic) {
    const struct {
        std::uint32_t value;
        int condition;
        std::int64_t price;
    } cases[] = {{1000, kConditionWar, 2000},      {1000, kConditionBoom, 1200},
                 {1000, kConditionRecession, 800}, {1000, kConditionNormal, 1000},
                 {1000, kConditionPlague, 1000},   {0xFFFFFFFFu, kConditionWar, 0x1FFFFFFFEll}};
    for (const auto& c : cases)
        EXPECT_EQ(base::ShipTypePriceInTown(c.value, c.condition), c.price) << c.condition;
}

TEST_F(BaseShipListRowsTest, TheDockNoteShowsOnlyInTheShipsOwnTown) {
    CShip& ship = Ship(20, 3);
    ship.SetDockTown(kHomeTown);
    for (const int mode : {0, 3, 4, 5, 6}) {
        RefitRowArea here;
        EXPECT_TRUE(Contains(Row(&ship, mode, here), "留在船塢")) << mode;
    }
    // Only the fleet moves; the ship's dock town stays kHomeTown. The note must therefore come
    // from comparing the two towns, not from the ship being docked at all.
    Fleet().SetTownByte(11);
    for (const int mode : {0, 3, 4, 5, 6}) {
        RefitRowArea elsewhere;
        EXPECT_FALSE(Contains(Row(&ship, mode, elsewhere), "留在船塢")) << mode;
    }
    RefitRowArea named;
    EXPECT_TRUE(Contains(Row(&ship, base::kRowsName, named), "號"));
    EXPECT_EQ(named.drawn.front().first, (SPoint{17, 66}));
    RefitRowArea none;
    EXPECT_TRUE(Row(&ship, base::kRowsNone, none).empty());
    // A person's record is neither a ship nor a ship type, so the row stays empty even in a mode
    // that draws text for ships.
    RefitRowArea notAShip;
    EXPECT_TRUE(Row(&Person(0), base::kRowsGeneral, notAShip).empty());
}

TEST_F(BaseShipListRowsTest, FittingRowsMarkArmourStepsAndWhatASmallShipCannotTake) {
    // The type is looked up by size, so the test does not rest on a fixed type number. A negative
    // answer means no such type was found, and the test stops before using it as an index.
    const int small = test::FirstTypeOfSize(0);
    ASSERT_GE(small, 0);
    CShip& ship = Ship(21, small);
    for (int bit = 0; bit <= 8; ++bit)
        ship.SetFitting(bit, false);
    // Each call draws the row anew into its own area, so it sees the fittings set since the last
    // call. LastAt takes the text drawn last at the point, which matters where one sign is written
    // over another.
    const auto at = [&](SPoint p) {
        RefitRowArea area;
        base::DrawShipListRow(&ship, base::kRowsFittings, area);
        return area.LastAt(p);
    };
    // Neither armour step: nothing; the first: "○"; both: "◎" (written over the "○").
    EXPECT_EQ(at({290, 10}), "");
    // Bits 2 and 3 are the two armour steps, and both are shown at the same point of the row.
    ship.SetFitting(2, true);
    EXPECT_EQ(at({290, 10}), "○");
    ship.SetFitting(3, true);
    EXPECT_EQ(at({290, 10}), "◎");
    // Sails and extra cabins are no small ship's.
    for (const SPoint p : {SPoint{210, 34}, SPoint{210, 58}, SPoint{290, 34}, SPoint{290, 58}})
        EXPECT_EQ(at(p), "—") << p.x << "," << p.y;
}

TEST_F(BaseShipListRowsTest, AShipWithoutGunsNamesNoGunButCountsItsBatteries) {
    CShip& ship = Ship(22, 3);
    // Gun type 7 stands for no guns: the gun's name is left out in both modes, yet the guns row
    // still writes something at (289, 42). Type 2 below brings the name back.
    ship.SetGunType(7);
    RefitRowArea general;
    EXPECT_FALSE(Contains(Row(&ship, base::kRowsGeneral, general), "砲"));
    RefitRowArea guns;
    EXPECT_FALSE(Contains(Row(&ship, base::kRowsGuns, guns), "砲"));
    EXPECT_FALSE(guns.From({289, 42}).empty());
    ship.SetGunType(2);
    RefitRowArea armed;
    EXPECT_TRUE(Contains(Row(&ship, base::kRowsGuns, armed), "砲"));
}

TEST_F(BaseShipListRowsTest, ATypeRowPricesOnlyInATownAndDoublesInWar) {
    CShipType& type = GetShipTypeTable().GetShipType(3);
    CTown& town = GetTownTable().GetTown(kHomeTown);
    ASSERT_TRUE(town.SetCondition(kConditionWar, 1));
    RefitRowArea war;
    base::DrawShipListRow(&type, base::kRowsGuns, war);
    const std::string priced = war.From({304, 66});
    ASSERT_FALSE(priced.empty());
    // The value is widened to 64 bits before it is doubled, so the product cannot overflow; only
    // the result is narrowed for FullWidthNumber.
    EXPECT_TRUE(Contains(
        priced, FullWidthNumber(static_cast<std::int32_t>(std::int64_t{type.GetShipValue()} * 2))));
    EXPECT_TRUE(Contains(war.All(), "級"));
    // With the fleet in no town there is no condition to price by, so the same type row leaves the
    // price's place empty.
    Fleet().SetTownByte(kNoTown);
    RefitRowArea atSea;
    base::DrawShipListRow(&type, base::kRowsGuns, atSea);
    EXPECT_TRUE(atSea.From({304, 66}).empty());
}

// Scripted answers are row numbers, used up in order. Fleet 0 holds ship 0 and ship 30 with a gap
// between them, so the window gets two rows and answer 1 means ship 30, not the empty place 1. The
// answer -1 is a cancel and becomes kShipNone.
TEST_F(BaseShipListRowsTest, TheChoosersMapRowsAndAnswerNoneWhenCancelledOrEmpty) {
    test::ScriptedShipListQuestions script;
    AddShip(2, 30, 0);
    // A fleet's ships in their places, the empty places skipped.
    script.answers = {1, -1};
    EXPECT_EQ(base::ChooseShipOfFleet(0), 30);
    ASSERT_EQ(script.asked.back().size(), 2U);
    EXPECT_TRUE(script.lastPlain);
    EXPECT_EQ(base::ChooseShipOfFleet(0), edition::kShipNone);
    EXPECT_EQ(base::ChooseShipOfFleet(edition::kFleetNone), edition::kShipNone);
    EXPECT_TRUE(base::IsHeroFleetShip(30));
    EXPECT_FALSE(base::IsHeroFleetShip(31));
    // No town or no ships: -1 with the marks cleared first.
    std::array<int, base::kMarkedRowsSize> marked{};
    // Filling with 7 first makes the clearing visible: marked[0] can only be -1 afterwards if the
    // chooser wrote it.
    marked.fill(7);
    const int ships[] = {0, 30};
    EXPECT_EQ(base::ChooseShipsAtTown(ships, marked, 2, edition::kTownNone, true), -1);
    EXPECT_EQ(marked[0], -1);
    // A window that ends with 0 ships chosen counts as no choice and becomes -1, while a count
    // such as 2 is passed on unchanged.
    script.answers = {0};
    EXPECT_EQ(base::ChooseShipsAtTown(ships, marked, 2, kHomeTown, false), -1);
    script.answers = {2};
    EXPECT_EQ(base::ChooseShipsAtTown(ships, marked, 2, kHomeTown, false), 2);
}

TEST_F(BaseShipListRowsTest, AProxyFleetIsChosenAmongThoseInTheTownWithTheQuestionOfThePurpose) {
    test::ScriptedShipListQuestions script;
    // No other fleet has been placed in the town yet, so the chooser shows a message and never
    // opens the list.
    EXPECT_EQ(base::ChooseProxyFleet(kHomeTown, 1), edition::kFleetNone);
    ASSERT_EQ(presenter_.CallsOf(PresenterCall::Kind::Message).size(), 1U);
    EXPECT_TRUE(script.asked.empty());
    OtherHeroForceFleet(51, 40).SetTownByte(kHomeTown);
    // Fleet 53 lies in town 11 and must be left out, which is why each list asked below has one
    // row and row 0 is fleet 51.
    OtherHeroForceFleet(53, 41).SetTownByte(11);
    const struct {
        int purpose;
        int answer;
        int message;
        int fleet;
    } cases[] = {{1, 0, 185, 51}, {2, 0, 175, 51}, {0, -1, 167, edition::kFleetNone}};
    // The purpose alone picks the question: 1 gives message 185, 2 gives 175 and 0 gives 167. The
    // question is put even when the choice is then cancelled.
    for (const auto& c : cases) {
        script.answers = {c.answer};
        EXPECT_EQ(base::ChooseProxyFleet(kHomeTown, c.purpose), c.fleet) << c.purpose;
        EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).back().id, c.message);
        EXPECT_EQ(script.asked.back().size(), 1U);
    }
}

// ---- the windows ----

class BaseRefitWindowTest : public test::PanelFixture {
protected:
    // The windows take object references. A row's number is its place in this list, and the marks
    // hold that number, not the ship's.
    std::vector<ObjectRef> Refs(std::initializer_list<int> ships) {
        std::vector<ObjectRef> ids;
        for (const int s : ships)
            ids.push_back(MakeObjectRef(static_cast<int>(ClassCode::Ship), s));
        return ids;
    }
};

TEST_F(BaseRefitWindowTest, ASaleRefusesTheOwnShipAndAsksForCargoAndCrew) {
    CShip& own = GetShipTable().GetShip(0);
    own.SetCaptain(0);
    CShip& loaded = AddShip(1, 31, 40);
    loaded.SetLoad(0, 3, 1, 10);
    // Without sailors this ship raises only the cargo question (136); ship 32 has a crew of 20 and
    // raises the crew question (138).
    loaded.SetSailors(0);
    CShip& manned = AddShip(2, 32, 41);
    manned.SetSailors(20);
    const auto ids = Refs({0, 31, 32});
    std::array<int, base::kMarkedRowsSize> marked{};
    marked.fill(-1);
    base::CSelectShipView view;
    ASSERT_EQ(view.Create(ids, true, true, marked, 2, true, true, 401), 1);
    view.ToggleShipMark(0);
    EXPECT_EQ(view.GetMarkCount(), 0);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Talk).back().id, 785);
    // The first answer declines and the second accepts. Declining leaves nothing behind, so the
    // second toggle of the same row asks again, which gives the two questions counted below.
    presenter_.answers = {0, 1};
    view.ToggleShipMark(1);  // declined: not marked
    view.ToggleShipMark(1);
    EXPECT_EQ(view.GetMarkCount(), 1);
    const auto asked = presenter_.CallsOf(PresenterCall::Kind::AskYesNoId);
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0].id, 136);
    presenter_.answers = {1};
    view.ToggleShipMark(2);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::AskYesNoId).back().id, 138);
    EXPECT_EQ(view.GetMarkCount(), 2);
    // Entries hold row numbers in the order of marking: rows 1 and 2, not ships 31 and 32.
    EXPECT_EQ(marked[0], 1);
    EXPECT_EQ(marked[1], 2);
    // Unmarking frees the entry again.
    view.ToggleShipMark(1);
    EXPECT_EQ(view.GetMarkCount(), 1);
    EXPECT_EQ(marked[0], -1);
    view.Release();
}

TEST_F(BaseRefitWindowTest, MarksStopAtTheMaximumAndDecidingNeedsOne) {
    for (const int s : {40, 41, 42})
        Ship(s, 3);
    const auto ids = Refs({40, 41, 42});
    std::array<int, base::kMarkedRowsSize> marked{};
    marked.fill(-1);
    base::CSelectShipView view;
    ASSERT_EQ(view.Create(ids, true, true, marked, 1, false, false, 401), 1);
    // Deciding with nothing marked is answered with message 161.
    view.OnChildCommand(nullptr, base::CSelectShipView::kDecideId, NoTrigger());
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).back().id, 161);
    EXPECT_TRUE(view.IsRunningModal() == 0);
    view.ToggleShipMark(0);
    // The maximum given to Create is 1, so the second mark is refused with message 156 and its
    // entry stays -1.
    view.ToggleShipMark(1);
    EXPECT_EQ(view.GetMarkCount(), 1);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).back().id, 156);
    EXPECT_EQ(marked[1], -1);
    // Closing a multiple choice gives up every mark.
    view.OnChildCommand(nullptr, base::CSelectShipView::kCloseId, NoTrigger());
    EXPECT_EQ(view.GetMarkCount(), 0);
    EXPECT_EQ(marked[0], -1);
    view.Release();
}

TEST_F(BaseRefitWindowTest, MarksFollowTheirRowsWhenTheListScrolls) {
    std::vector<ObjectRef> ids;
    for (int s = 40; s < 47; ++s) {
        Ship(s, 3);
        ids.push_back(MakeObjectRef(static_cast<int>(ClassCode::Ship), s));
    }
    std::array<int, base::kMarkedRowsSize> marked{};
    marked.fill(-1);
    // A row marked before Create is shown as marked from the start, without a toggle.
    marked[0] = 3;
    base::CSelectShipView view;
    ASSERT_EQ(view.Create(ids, true, true, marked, 5, false, false, 401), 1);
    base::CSelectShipListBox* list = view.GetList();
    ASSERT_NE(list, nullptr);
    list->RedrawRows();
    ASSERT_EQ(list->GetMarkCount(), 1);
    // Rows are 88 high and the mark sits 32 below the row's top, so row 3 has its mark at 88 * 3 +
    // 32 = 296. After a scroll of two rows it belongs at 88 * (3 - 2) + 32 = 120.
    EXPECT_EQ(list->GetMarkPosition(0), (SPoint{40, 88 * 3 + 32}));
    list->SelectRow(6);  // scrolls two rows down
    list->RedrawRows();
    ASSERT_EQ(list->GetMarkCount(), 1);
    EXPECT_EQ(list->GetMarkPosition(0), (SPoint{40, 88 * (3 - list->GetFirstShownRow()) + 32}));
    // Proves that the list did scroll; with the first shown row still 0, the position check above
    // would pass without testing anything.
    EXPECT_GT(list->GetFirstShownRow(), 0);
    view.Release();
}

TEST_F(BaseRefitWindowTest, TheRepairWindowKeepsRowPlacesAndNumbersButtonsByRowsMade) {
    AddShip(1, 31, 40);
    const int ships[] = {0, edition::kShipNone, 31};
    // The nines show that Create itself sets all five marks to 0.
    std::array<int, 5> marks{9, 9, 9, 9, 9};
    base::CFleetShipRepairView view;
    ASSERT_EQ(view.Create(ships, marks, 401), 1);
    EXPECT_EQ(marks, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(view.GetRowEntry(0), 0);
    // The empty second entry makes no row, so row 1 stands for entry 2, and row 2, which was not
    // made, answers -1.
    EXPECT_EQ(view.GetRowEntry(1), 2);
    EXPECT_EQ(view.GetRowEntry(2), -1);
    view.OnChildCommand(nullptr, base::CFleetShipRepairView::kDecideId, NoTrigger());
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).back().id, 137);
    // Command 1 is the button of the second row made. It sets marks[1], so the marks are indexed
    // by row and not by entry: ship 31 is entry 2 but mark 1.
    view.OnChildCommand(nullptr, 1, NoTrigger());
    EXPECT_EQ(marks[1], 1);
    EXPECT_EQ(view.GetMarkCount(), 1);
    // The second row's mark lies over the third entry's place.
    EXPECT_EQ(view.GetMarkPosition(1), (SPoint{72 + 32, 8 + 16 + 128 + 8}));
    // The same command again takes the mark back.
    view.OnChildCommand(nullptr, 1, NoTrigger());
    EXPECT_EQ(view.GetMarkCount(), 0);
    view.Release();
}

}  // namespace
}  // namespace nv7
