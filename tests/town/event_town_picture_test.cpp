// The event screen's town backgrounds through the program's own bindings: the background becomes
// the town's picture on the demo folder's pictures, not the black it was cleared to.
#include <gtest/gtest.h>

#include "game/events/event.h"
#include "game/events/event_still.h"
#include "screens/management_screens.h"
#include "town/town_info.h"
#include "town/town_screen_fixture.h"
#include "ui/display/surface.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

class EventTownPictureTest : public test::TownScreenFixture {
protected:
    void TearDown() override {
        EventPictureCalls() = {};
        test::TownScreenFixture::TearDown();
    }
};

TEST_F(EventTownPictureTest, ATownBackgroundShowsTheTownsPicture) {
    BindProgramManagementScreens();
    CEvent event;
    event.GetScreen().Show();
    CSurfaceSprite* background = event.GetScreen().GetPicture();
    ASSERT_NE(background, nullptr);
    const CTown& town = GetTownTable().GetTown(kHomeTown);
    for (const int kind :
         {0, static_cast<int>(kFacilityHarbour), static_cast<int>(kFacilityPalace)}) {
        SCOPED_TRACE(kind);
        event.ShowBackgroundColor(0, {}, false);
        event.ShowTownBackground(kHomeTown, kind, {});
        const test::Picture565 shown = test::CaptureSurface(*background->GetVideoSurface());
        // The same picture drawn straight onto a surface of the background's size.
        CSurface expected;
        ASSERT_TRUE(expected.Create({background->GetWidth(), background->GetHeight()}));
        ASSERT_TRUE(DrawTownPicture(expected, town, kind));
        EXPECT_EQ(shown.pixels, test::CaptureSurface(*expected.GetVideoSurface()).pixels);
        int black = 0;
        for (std::uint16_t p : shown.pixels)
            black += p == 0 ? 1 : 0;
        EXPECT_LT(black, static_cast<int>(shown.pixels.size()) / 2);
    }
    // A town number from a script past the table leaves the background as it was.
    event.ShowBackgroundColor(0, {}, false);
    event.ShowTownBackground(edition::kTownCount, 0, {});
    const test::Picture565 after = test::CaptureSurface(*background->GetVideoSurface());
    for (std::uint16_t p : after.pixels)
        ASSERT_EQ(p, 0);
    event.GetScreen().Hide();
}

}  // namespace
}  // namespace nv7
