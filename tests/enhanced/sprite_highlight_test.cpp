// The enhanced edition's highlighted button face and the selection frame.
#include <gtest/gtest.h>

#include <set>

#include "support/temp_folder.h"
#include "ui/box_packs_fixture.h"
#include "ui/display_fixture.h"
#include "ui/sprites/screen_effect.h"
#include "ui/sprites/select_surface_sprite.h"
#include "ui/views/sprite_button.h"

namespace nv7 {
namespace {

using HighlightTest = test::DisplayTest;

// Heights 16 and 17 sit on either side of the switch in the highlighted face: the lower button
// must show style 2, the one a pixel taller style 1. One pixel of the top row is enough to tell
// them apart.
TEST_F(HighlightTest, HighlightedButtonOf16PixelsShowsStyleTwoAndTallerOnesStyleOne) {
    test::TempFolder folder;
    test::WriteInfoBox(folder.Game());
    ScreenEffect().Setup();
    for (const int height : {16, 17}) {
        CSurfaceSpritePushButton button;
        ASSERT_TRUE(button.Create(10, {0, 0, 48, height}, 1, nullptr, true));
        button.SetHighlight(true);
        const int style = height == 16 ? 2 : 1;
        EXPECT_EQ(button.MatchColor({20, 0}, -1), button.ColorToPixel(test::PieceColour(style, 1)))
            << height;
        button.Release();
    }
    ScreenEffect().Teardown();
}

TEST_F(HighlightTest, SelectionFrameCyclesThroughTheHuesAndNeverTurnsTransparent) {
    CSelectSurfaceSprite frame;
    // The rectangle is 20 by 30, so (10, 15), read further down in the sprite's own coordinates,
    // is its middle.
    ASSERT_EQ(frame.Create({10, 10, 30, 40}, 5), 1);
    EXPECT_EQ(frame.GetFrameColor(), 0x0000FFu);  // red
    std::uint32_t key = 0;
    ASSERT_TRUE(frame.GetColorKey(&key));
    std::set<ColorRef> phaseEnds;
    // The 66 updates are six phases of 11. The remainder test samples updates 10, 21, 32, 43, 54
    // and 65, one in each phase. The samples go into a set, so the colours are checked but not
    // their order.
    for (int i = 1; i <= 66; ++i) {
        frame.Update();
        EXPECT_NE(frame.GetFrameColor(), 0xFF00FFu) << i;
        EXPECT_EQ(frame.MatchColor({0, 0}, -1), frame.ColorToPixel(frame.GetFrameColor()));
        EXPECT_EQ(frame.MatchColor({10, 15}, -1), key);  // the inside stays transparent
        if (i % 11 == 10) phaseEnds.insert(frame.GetFrameColor());
    }
    // Magenta (blue held off full), blue, cyan, green, yellow and red again.
    EXPECT_EQ(phaseEnds,
              (std::set<ColorRef>{0xF700FF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF}));
}

}  // namespace
}  // namespace nv7
