// The fleet slot chooser and the line changer: the chooser without the flagship answers slots
// 1-4, "決定" stays off until every escort has a place, taking one back closes the gap, and the
// new line moves exactly the ships it names, whatever gaps or ships out of action the fleet has.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "base_edition/fleet_line_views.h"
#include "platform/text_face.h"
#include "screens/panel_fixture.h"
#include "support/golden_frame.h"

namespace nv7 {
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

}  // namespace
}  // namespace nv7
