// The fleet slot chooser and the line changer: the chooser without the flagship answers slots
// 1-4, "決定" stays off until every escort has a place, taking one back closes the gap, and the
// new line moves exactly the ships it names, whatever gaps or ships out of action the fleet has.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "base_edition/fleet_line_views.h"
#include "screens/panel_fixture.h"

namespace nv7 {
namespace {

using Line = base::CArrangePlayerFleetShipView;
using Chooser = base::CSelectPlayerFleetShipView;

class BaseFleetLineTest : public test::PanelFixture {
protected:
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

}  // namespace
}  // namespace nv7
