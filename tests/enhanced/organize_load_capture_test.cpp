// The cargo screen on the demo folder's pictures: its four command buttons are invisible push
// buttons, so their faces and captions come from the pictures under them; each place a button
// answers a click shows a caption. And the spoils screen as a golden frame.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "screens/organize_load_view.h"
#include "screens/panel_fixture.h"
#include "support/golden_frame.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/input_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace {

class OrganizeLoadCaptureTest : public test::PanelFixture {};

TEST_F(OrganizeLoadCaptureTest, EveryCommandButtonShowsACaption) {
    struct Case {
        const char* name;
        SRect rect;
    };
    // The places of the unload-all, unload-ship, confirm and cancel buttons.
    const Case kButtons[] = {{"unload all", {32, 184, 96, 200}},
                             {"unload the ship", {240, 184, 304, 200}},
                             {"confirm", {464, 432, 528, 448}},
                             {"cancel", {544, 432, 608, 448}}};
    for (const int mode : {COrganizeLoadView::kHarbour, COrganizeLoadView::kSpoils}) {
        SCOPED_TRACE(mode);
        GetDisplay().Fill(nullptr, 0);
        COrganizeLoadView view(mode);
        ASSERT_TRUE(view.Create({}));
        view.ActivateView();
        const test::Picture565 shot = Frame();
        for (const Case& c : kButtons)
            EXPECT_GT(Count(shot, c.rect, kWhite), 0) << c.name;
        if (mode == COrganizeLoadView::kSpoils) {
            EXPECT_TRUE(test::MatchesGolden("cargo_spoils_screen", shot));
        }
        view.DeactivateView();
        view.Detach();
    }
}

// A good moved by a click on the cell under the pointer: the tip names what the cell holds now,
// or goes when the cell is empty, though the pointer never left the cell.
TEST_F(OrganizeLoadCaptureTest, TheTipFollowsTheGoodUnderThePointerAfterAMove) {
    using K = platform::ScriptedInputKind;
    CShip& flagship = GetShipTable().GetShip(0);
    for (int p = 0; p < kCabinPositionCount; ++p)
        flagship.SetCabinKind(p, p < 2 ? 10 : 24);
    flagship.SetLoadEntry(0, SShipLoad{7, 3, 10});
    flagship.SetLoadEntry(1, SShipLoad{2, 5, 10});
    platform::UseHeadlessInput();
    platform::ResetHeadlessInput();
    ASSERT_EQ(InputManager().Initialize(false), 1);
    ViewManager().Reset();
    ViewManager().Start();
    CBalloon& tip = ScreenEffect().GetTipBalloon();
    {
        COrganizeLoadView view(COrganizeLoadView::kHarbour);
        ASSERT_TRUE(view.Create({}));
        view.ActivateView();
        const auto pointAt = [&](int id) {
            CView* button = view.FindChild(id);
            ASSERT_NE(button, nullptr);
            const SPoint at = button->GetScreenPosition();
            platform::ScriptInput({platform::TickCount(), K::MouseMove, platform::Key::Space,
                                   at.x + 10, at.y + 10, 0});
            ViewManager().DispatchPointer();
            ASSERT_EQ(ViewManager().GetHover(), button);
        };
        // The label the balloon shows: the part of its surface of the shown size.
        const auto label = [&] {
            const SRect shown = tip.GetScreenRect();
            const SRect part{0, 0, shown.Width(), shown.Height()};
            return test::CaptureSurface(*tip.GetSurface()->GetVideoSurface(), &part).pixels;
        };
        const auto command = [&](int id) {
            view.OnChildCommand(view.FindChild(id), id, STriggerState{});
        };
        constexpr int kShipCell = COrganizeLoadView::kFirstShipCellId;
        constexpr int kPool = COrganizeLoadView::kFirstPoolId;
        // The ship's first cell goes to the pool under the pointer: the empty cell has no tip.
        pointAt(kShipCell + 0);
        EXPECT_TRUE(tip.IsShown());
        command(kShipCell + 0);
        EXPECT_FALSE(tip.IsShown());
        command(kShipCell + 1);
        // The pool, sorted: good 2 first, then good 7. The label of good 7's tip.
        pointAt(kPool + 1);
        ASSERT_TRUE(tip.IsShown());
        const auto good7 = label();
        pointAt(kPool + 0);
        ASSERT_TRUE(tip.IsShown());
        EXPECT_NE(label(), good7);
        // Good 2 goes back aboard; good 7 slides under the pointer and its name shows.
        command(kPool + 0);
        ASSERT_TRUE(tip.IsShown());
        EXPECT_EQ(label(), good7);
        command(kPool + 0);
        EXPECT_FALSE(tip.IsShown());
        view.DeactivateView();
        view.Detach();
    }
    ViewManager().Reset();
    InputManager().Release();
    platform::ResetHeadlessInput();
}

}  // namespace
}  // namespace nv7
