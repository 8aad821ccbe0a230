// The title's screens on the demo folder as the player sees them: the title menu, the save menu
// (with a damaged slot, played with clicks and keys), the game-over picture and the quit picture.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "core/game_state.h"
#include "game/demo_screen_fixture.h"
#include "game/nv7_game.h"
#include "game/save_menu.h"
#include "game/title/title_pictures.h"
#include "platform/input.h"
#include "support/golden_frame.h"
#include "support/temp_folder.h"
#include "ui/display_fixture.h"
#include "ui/shell/program_upcalls.h"
#include "ui/text/window_presenter.h"
#include "ui/views/menu.h"
#include "world/save/save_game.h"
#include "world/save/system_data.h"
#include "world/world_services.h"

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

// A slot file whose header the game refuses stands in the save menu as damaged, not as an empty
// slot: a save over it asks first, and it cannot be loaded.
TEST_F(TitleScreensCaptureTest, ADamagedSlotIsShownAsSuchAndASaveOverItAsksFirst) {
    CWindowPresenter presenter;
    const ScopedWorldServices bound({&presenter, &ProgramUpCalls()});
    std::ofstream(folder.UserData() / SaveSlotFileName(2)) << "not a save";
    SetGameState(GameState::Playing);
    // The middle of slot 2's entry: slots 0-7 and the cancel entry stand in one column.
    const SPoint top =
        MenuItemPosition(2, CSaveDataMenu::kShownSlots + 1, {0, kMenuItemHeight}, {0, 0});
    const SPoint slot{320, top.y + kMenuItemHeight / 2};
    test::Picture565 menu;
    test::Picture565 question;
    test::FrameScript camera([&] {
        if (Now() >= 400 && menu.width == 0) menu = test::CaptureFrame(sink);
        if (Now() >= 1000 && question.width == 0) question = test::CaptureFrame(sink);
    });
    Click(500, slot.x, slot.y);        // the damaged slot: the question
    Tap(1300, platform::Key::Escape);  // "否": the menu again
    Click(1800, slot.x, slot.y);
    Tap(2600, platform::Key::Enter);  // "是", where the focus starts
    EXPECT_EQ(TheGame().ChooseSaveSlot(0), 2);
    EXPECT_GE(Now(), 2600u) << "chosen without the question";
    ASSERT_GT(question.width, 0);
    EXPECT_TRUE(test::MatchesGolden(test::kEditionPrefix + "save_menu_damaged_slot", menu));
    EXPECT_TRUE(test::MatchesGolden(test::kEditionPrefix + "save_menu_damaged_question", question));

    // Loading: the damaged entry does not answer a click; the cancel key leaves.
    const std::uint32_t now = Now();
    Click(now + 400, slot.x, slot.y);
    Tap(now + 1000, platform::Key::Escape);
    EXPECT_EQ(TheGame().ChooseSaveSlot(1), CNv7Game::kNoSlot);
    EXPECT_GE(Now(), now + 1000);
}

}  // namespace
}  // namespace nv7
