// Saving through the system menu as the player does it, with the keys alone: Return on the
// system menu's first entry opens the save menu, Return there chooses the first slot. Over a
// slot that holds a game the question comes first, and only its answer writes the slot.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "edition/edition.h"
#include "game/nv7_game.h"
#include "game/play_menus.h"
#include "platform/folders.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "ui/effects_fixture.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/save/save_game.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

using Kind = PresenterCall::Kind;

class SaveQuestionTest : public test::ViewTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_TYPEFACE();
        ViewTest::SetUp();
        platform::SetGameFolder(edition::kIsBase ? test::BaseDemoDataDir() : test::DemoDataDir());
        ProgramFont().Create(kProgramFontCell);
        bound_.emplace(WorldServices{&presenter_, nullptr, &TheGame().Context(), nullptr});
        TheGame().StartFromSeed(SGameSeed(0));
        SetGameState(GameState::Playing);
    }
    void TearDown() override {
        if (!platform::TextFaceAvailable()) return;
        bound_.reset();
        ViewTest::TearDown();
    }
    std::string SlotText(int slot) const {
        return test::ReadFileText(platform::UserDataFolder() / SaveSlotFileName(slot));
    }
    // Return on "儲存進度" and on the first slot, the answer to the question; then Esc out of
    // the save menu shown again after a no, and out of the system menu.
    void SaveWithReturn(int answer) {
        presenter_.calls.clear();
        presenter_.answers = {answer};
        const std::uint32_t t = Now();
        Tap(t + 300, platform::Key::Enter);
        Tap(t + 900, platform::Key::Enter);
        Tap(t + 1500, platform::Key::Escape);
        if (answer == 0) Tap(t + 2100, platform::Key::Escape);
        RunSystemMenu(1);
    }

    test::TempFolder folder_;
    HeadlessPresenter presenter_;
    std::optional<ScopedWorldServices> bound_;
};

TEST_F(SaveQuestionTest, ReturnOverAnExistingSlotAsksBeforeAnyWrite) {
    ASSERT_TRUE(SaveGameToSlot(0, TheGame().WriteSave(), false).saved);
    const std::string before = SlotText(0);
    ASSERT_FALSE(before.empty());

    // No: the slot stays as it was.
    SaveWithReturn(0);
    const auto asked = presenter_.CallsOf(Kind::AskYesNo);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_FALSE(asked[0].args.empty());
    EXPECT_NE(std::string(asked[0].args[0].text).find("儲存"), std::string::npos);
    EXPECT_TRUE(presenter_.CallsOf(Kind::MessageId).empty()) << "nothing was saved";
    EXPECT_EQ(SlotText(0), before);

    // Yes: the question first, then the save and its message.
    SaveWithReturn(1);
    ASSERT_GE(presenter_.calls.size(), 2u);
    EXPECT_EQ(presenter_.calls[0].kind, Kind::AskYesNo);
    EXPECT_EQ(presenter_.CallsOf(Kind::MessageId).size(), 1u);
    EXPECT_NE(SlotText(0), before);
}

// A slot the player made read-only: yes to the question, then the player reads why nothing was
// saved; the slot keeps its bytes and its mode.
TEST_F(SaveQuestionTest, ASaveOverAReadOnlySlotSaysSoAndKeepsIt) {
    ASSERT_TRUE(SaveGameToSlot(0, TheGame().WriteSave(), false).saved);
    const auto path = platform::UserDataFolder() / SaveSlotFileName(0);
    const std::string before = SlotText(0);
    std::filesystem::permissions(path, std::filesystem::perms(0444));

    SaveWithReturn(1);
    ASSERT_EQ(presenter_.CallsOf(Kind::AskYesNo).size(), 1u);
    const auto shown = presenter_.CallsOf(Kind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kSaveFailedText);
    EXPECT_TRUE(presenter_.CallsOf(Kind::MessageId).empty()) << "never that it saved";
    EXPECT_EQ(SlotText(0), before);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0444));
}

}  // namespace
}  // namespace nv7
