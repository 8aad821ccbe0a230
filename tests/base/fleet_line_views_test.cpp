// The fleet slot chooser and the line changer: the chooser without the flagship answers slots
// 1-4, "決定" stays off until every escort has a place, taking one back closes the gap, and the
// new line moves exactly the ships it names, whatever gaps or ships out of action the fleet has.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "base/modal_screen_driver.h"
#include "base_edition/dock/fleet_line_views.h"
#include "platform/text_face.h"
#include "screens/panel_fixture.h"
#include "support/golden_frame.h"
#include "ui/display/surface.h"

namespace nv7 {
namespace fleet_line_views_test {
namespace {

using Line = base::CArrangePlayerFleetShipView;
using Chooser = base::CSelectPlayerFleetShipView;

class BaseFleetLineTest : public test::PanelFixture {
protected:
    // Named escorts in slots 1, 2 and 4, the first captained by an officer, the others by
    // nobody, so the faces show both the captain line and its absence.
    static void NamedEscorts() {
        AddShip(1, 11, 40);
        Officer(40);
        AddShip(2, 12, edition::kPersonNone);
        AddShip(4, 14, edition::kPersonNone);
        const std::array<std::pair<int, const char*>, 4> names{
            {{0, "海燕"}, {11, "白鷗"}, {12, "信天翁"}, {14, "鸕鶿"}}};
        for (const auto& [ship, name] : names)
            GetShipTable().GetShip(ship).SetName(name);
    }
    template <class View>
    static test::Picture565 Shot(test::Picture565 frame) {
        return test::CropPicture(frame, View::kRect);
    }

    static std::array<int, kFleetShipPlaces> Slots() {
        std::array<int, kFleetShipPlaces> ships{};
        for (int s = 0; s < kFleetShipPlaces; ++s)
            ships[static_cast<std::size_t>(s)] = Fleet().GetShipIndex(s);
        return ships;
    }
};

TEST_F(BaseFleetLineTest, TheChooserWithoutTheFlagshipAnswersSlotsOneToFour) {
    AddShip(1, 11, 0);
    AddShip(3, 13, 0);
    for (const bool leaveOut : {false, true}) {
        Chooser chooser;
        ASSERT_EQ(chooser.Create(400, 1, leaveOut), 1);
        chooser.ActivateView();
        std::set<int> ids = ShownIds(chooser);
        const std::set<int> expected =
            leaveOut ? std::set<int>{1, 3, 5} : std::set<int>{1, 2, 3, 5};
        EXPECT_EQ(ids, expected) << leaveOut;
        chooser.Release();
    }
}

TEST_F(BaseFleetLineTest, DecideWaitsForEveryEscortAndTakingBackClosesTheGap) {
    AddShip(1, 11, 0);
    AddShip(2, 12, 0);
    AddShip(4, 14, 0);
    Line line;
    ASSERT_EQ(line.Create(400), 1);
    line.ActivateView();
    const auto decide = [&] {
        return dynamic_cast<CSurfaceSpriteModelButton*>(line.FindChild(Line::kDecideId))
            ->IsEnabled();
    };
    EXPECT_FALSE(decide());
    const struct {
        int slot;
        std::array<int, 5> order;
        bool decide;
    } steps[] = {
        {4, {0, 4, 6, 6, 6}, false}, {1, {0, 4, 1, 6, 6}, false},
        {4, {0, 1, 6, 6, 6}, false},  // taken back: slot 1 moves up
        {2, {0, 1, 2, 6, 6}, false}, {4, {0, 1, 2, 4, 6}, true},
    };
    for (const auto& s : steps) {
        const STriggerState trigger{};
        line.OnChildCommand(nullptr, Line::kFirstSlotId + s.slot, trigger);
        EXPECT_EQ(line.GetOrder(), s.order) << s.slot;
        EXPECT_EQ(decide() != 0, s.decide) << s.slot;
    }
    // The button of slot 1 stands at place 1 after sliding up.
    auto* moved = dynamic_cast<CRectView*>(line.FindChild(Line::kFirstSlotId + 1));
    EXPECT_EQ(moved->GetPosition().y, Line::PlacedAt(1).y);
    line.Release();
}

TEST_F(BaseFleetLineTest, TheNewLineReadsTheSlotsBeforeEmptyingThem) {
    // Ships in slots 0, 2 and 3, the one in slot 3 out of action.
    AddShip(2, 12, 0);
    AddShip(3, 13, 0);
    Fleet().GetFleetShip(3).SetMobileShip(3);
    Unit(3).shipNumber = 13;
    Unit(3).state = CMobileShip::kStateStruck;
    ASSERT_TRUE(Fleet().GetFleetShip(3).IsOutOfAction());
    Line line;
    ASSERT_EQ(line.Create(400), 1);
    line.ActivateView();
    line.ToggleEscort(3);
    line.ToggleEscort(2);
    ASSERT_TRUE(line.AllPlaced());
    line.ApplyLine();
    line.Release();
    EXPECT_EQ(Slots(), (std::array<int, 5>{0, 13, 12, kNoShip, kNoShip}));
    EXPECT_EQ(GetShipTable().GetShip(13).GetDockTown(), edition::kTownNone);
    EXPECT_EQ(GetShipTable().GetShip(12).GetDockTown(), edition::kTownNone);
}

TEST_F(BaseFleetLineTest, CaptureOfTheSlotChooserWithCaptainsAndWithTypes) {
    if (!platform::TextFaceAvailable()) GTEST_SKIP() << "no typeface";
    NamedEscorts();
    // Mode 1 names the captains (the escorts without one show their name alone); mode 0 the
    // types, the flagship left out.
    const struct {
        int mode;
        bool leaveOut;
        const char* golden;
    } cases[] = {{1, false, "base_fleet_slot_chooser_captains"},
                 {0, true, "base_fleet_slot_chooser_types"}};
    for (const auto& c : cases) {
        Chooser chooser;
        ASSERT_EQ(chooser.Create(400, c.mode, c.leaveOut), 1);
        chooser.ActivateView();
        const test::Picture565 shot = Shot<Chooser>(Frame());
        EXPECT_TRUE(test::MatchesGolden(c.golden, shot));
        // A row's face is as wide as its button: names and captions lie in its right part.
        const SRect secondLine{Chooser::kRect.left + 16 + 80, Chooser::kRect.top + 16 + 42,
                               Chooser::kRect.left + 272, Chooser::kRect.top + 16 + 54};
        const int text = Count(Frame(), secondLine, kWhite);
        EXPECT_GT(text, 10) << c.golden;
        chooser.Release();
    }
}

TEST_F(BaseFleetLineTest, CaptureOfTheLineChangerHalfPlaced) {
    if (!platform::TextFaceAvailable()) GTEST_SKIP() << "no typeface";
    NamedEscorts();
    Line line;
    ASSERT_EQ(line.Create(400), 1);
    line.ActivateView();
    // The escort of slot 4 put first behind the flagship; slots 1 and 2 still wait on the right.
    line.ToggleEscort(4);
    EXPECT_TRUE(test::MatchesGolden("base_change_line", Shot<Line>(Frame())));
    line.Release();
}

// --- The line changer run as the dock runs it -------------------------------------------------

class BaseChangeLineRunTest : public BaseFleetLineTest {
protected:
    void SetUp() override {
        BaseFleetLineTest::SetUp();
        if (IsSkipped()) return;
        test::StartScriptedScreens();
        AddShip(1, 11, 0);
        AddShip(2, 12, 0);
        AddShip(4, 14, 0);
    }
    void TearDown() override {
        if (!IsSkipped()) test::StopScriptedScreens();
        BaseFleetLineTest::TearDown();
    }
    static std::string Kind(CView& view) {
        return dynamic_cast<Line*>(&view) != nullptr ? "line" : "other";
    }
    static std::size_t Views() {
        std::size_t n = 0;
        for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling())
            ++n;
        return n;
    }
    // The line changer with the buttons pressed in turn (escorts by slot, or "決定" / "取消").
    void RunWith(const std::vector<int>& ids) {
        std::vector<test::ModalScreenDriver::Step> steps;
        for (const int id : ids)
            steps.push_back({"", test::ModalScreenDriver::Press(id)});
        test::ModalScreenDriver driver(sink, Kind, steps);
        base::RunChangeLine(400);
        EXPECT_EQ(driver.kinds, std::vector<std::string>(ids.size(), "line"));
    }
    static int SlotId(int slot) { return Line::kFirstSlotId + slot; }
};

TEST_F(BaseChangeLineRunTest, OnlyDecideAndYesChangeTheLineAndEveryWayOutCleansUp) {
    const std::array<int, 5> before = Slots();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = Views();
    const struct {
        std::vector<int> ids;
        std::deque<int> answers;  // to question 151
        std::array<int, 5> after;
        std::size_t questions;
    } cases[] = {
        // Everything placed, then cancelled.
        {{SlotId(4), SlotId(1), SlotId(2), Line::kCancelId}, {}, before, 0},
        // "決定", no to the question: the window stays until cancelled.
        {{SlotId(4), SlotId(1), SlotId(2), Line::kDecideId, Line::kCancelId}, {0}, before, 1},
        // "決定" before every escort has a place does nothing.
        {{SlotId(4), Line::kDecideId, Line::kCancelId}, {}, before, 0},
        {{SlotId(4), SlotId(1), SlotId(2), Line::kDecideId}, {1}, {0, 14, 11, 12, kNoShip}, 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        presenter_.calls.clear();
        presenter_.answers = c.answers;
        RunWith(c.ids);
        EXPECT_EQ(Slots(), c.after) << i;
        EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::AskYesNoId).size(), c.questions) << i;
        EXPECT_EQ(SurfaceList().Count(), surfaces) << i;
        EXPECT_EQ(Views(), views) << i;
    }
}

TEST_F(BaseChangeLineRunTest, AQuitInsideASlideLeavesTheFleetAndTheScreens) {
    const std::array<int, 5> before = Slots();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = Views();
    bool quitInSlide = false;
    test::FrameScript quitter([&] {
        if (ViewManager().IsSuspended() && !IsQuitting()) {
            quitInSlide = true;
            SetGameState(GameState::Quit);
        }
    });
    test::ModalScreenDriver driver(sink, Kind, {{"", test::ModalScreenDriver::Press(SlotId(2))}});
    base::RunChangeLine(400);
    quitter.Stop();
    EXPECT_TRUE(quitInSlide);
    EXPECT_EQ(Slots(), before);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(Views(), views);
}

}  // namespace
}  // namespace fleet_line_views_test
}  // namespace nv7
