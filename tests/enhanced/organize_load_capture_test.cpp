// The cargo screen on the demo folder's pictures: its four command buttons are invisible push
// buttons, so their faces and captions come from the pictures under them; each place a button
// answers a click shows a caption. And the spoils screen as a golden frame.
#include <gtest/gtest.h>

#include "screens/organize_load_view.h"
#include "screens/panel_fixture.h"
#include "support/golden_frame.h"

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

}  // namespace
}  // namespace nv7
