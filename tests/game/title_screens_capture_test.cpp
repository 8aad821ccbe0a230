// The title's screens on the demo folder as the player sees them: the title menu, the save menu,
// the game-over picture and the quit picture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/game_state.h"
#include "game/demo_screen_fixture.h"
#include "game/nv7_game.h"
#include "game/title/title_pictures.h"
#include "platform/input.h"
#include "support/golden_frame.h"
#include "support/temp_folder.h"
#include "ui/display_fixture.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

class TitleScreensCaptureTest : public test::DemoScreenTest {
protected:
    void SetUp() override {
        test::DemoScreenTest::SetUp();
        if (IsSkipped()) return;
        GetSystemData().SetDefaults();
        // A screen taken down leaves the black behind it, as the title's pictures do.
        background = std::make_unique<test::ColourSprite>(640, 480, 0);
        background->Show({}, 0);
    }
    void TearDown() override {
        background.reset();
        test::DemoScreenTest::TearDown();
    }
    // Runs `show` and keeps the frame on screen `after` ms later; Escape a moment after that.
    test::Picture565 Look(std::uint32_t after, const std::function<void()>& show) {
        const std::uint32_t look = Now() + after;
        test::Picture565 shot;
        test::FrameScript camera([&] {
            if (Now() >= look && shot.width == 0) shot = test::CaptureFrame(sink);
        });
        Tap(look + 200, platform::Key::Escape);
        show();
        EXPECT_GT(shot.width, 0);
        return shot;
    }
    test::TempFolder folder;
    std::unique_ptr<test::ColourSprite> background;
};

TEST_F(TitleScreensCaptureTest, TheMenusOfTheTitle) {
    EXPECT_TRUE(test::MatchesGolden(test::kEditionPrefix + "title_menu",
                                    Look(500, [] { EXPECT_EQ(TheGame().TitleMenu(), 2); })));
    SetGameState(GameState::Playing);
    EXPECT_TRUE(test::MatchesGolden(test::kEditionPrefix + "save_menu", Look(500, [] {
                                        EXPECT_EQ(TheGame().ChooseSaveSlot(0), CNv7Game::kNoSlot);
                                    })));
}

TEST_F(TitleScreensCaptureTest, TheGameOverAndQuitPictures) {
    // Both fade in over 25 frames and stand for 90 before they fade out.
    EXPECT_TRUE(test::MatchesGolden(test::kEditionPrefix + "game_over", Look(1500, ShowGameOver)));
    EXPECT_TRUE(
        test::MatchesGolden(test::kEditionPrefix + "quit_picture", Look(1500, ShowTitlePicture)));
}

}  // namespace
}  // namespace nv7
