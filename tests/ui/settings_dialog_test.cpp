// The settings dialog against the settings record and the store, and the about box; both run as
// the player meets them and are captured.
#include "ui/shell/settings_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game_state.h"
#include "edition/edition.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"
#include "support/golden_frame.h"
#include "support/headless_platform.h"
#include "ui/display/nv7_mouse.h"
#include "ui/effects_fixture.h"

namespace nv7 {
namespace {

struct ControlRow {
    int id;
    std::uint32_t SSettings::*member;
    bool checkedWhenSet;  // the control is checked while the member is 1
};

// Each control and the setting it shows; the second radio of a pair shows the setting off.
constexpr ControlRow kControls[] = {
    {kSettingsTypeV, &SSettings::surfaceOnVideo, true},
    {kSettingsTypeS, &SSettings::surfaceOnVideo, false},
    {kSettings3d, &SSettings::rendering3d, true},
    {kSettingsPseudo3d, &SSettings::rendering3d, false},
    {kSettingsEmulation, &SSettings::onlyEmulation3d, true},
    {kSettingsEightBit, &SSettings::expect8BitTexture, true},
    {kSettingsFullScreen, &SSettings::fullScreen, true},
    {kSettingsAllUpdate, &SSettings::forceAllUpdate, true},
    {kSettingsWheel, &SSettings::useWheel, true},
};

// The controls a press changes, and the member that follows on OK.
constexpr ControlRow kToggles[] = {
    {kSettingsTypeV, &SSettings::surfaceOnVideo, true},
    {kSettingsPseudo3d, &SSettings::rendering3d, false},
    {kSettingsEmulation, &SSettings::onlyEmulation3d, true},
    {kSettingsEightBit, &SSettings::expect8BitTexture, false},
    {kSettingsAllUpdate, &SSettings::forceAllUpdate, true},
};

class SettingsDialogTest : public test::EffectsTest {
protected:
    static std::uint32_t Stored(std::string_view name) {
        platform::SettingsKey key;
        if (!key.Open(edition::kRegistryKey)) return 99;
        return key.ReadNumber(name).value_or(98);
    }
    // Presses every control of kToggles as the player would (the hidden ones cannot be).
    static void ToggleAll(CSettingsDialog& dialog) {
        for (const ControlRow& row : kToggles)
            dialog.Control(row.id)->Press(nullptr);
    }
};

TEST_F(SettingsDialogTest, ControlsShowTheRecord) {
    for (const ControlRow& row : kControls) {
        for (const std::uint32_t value : {0u, 1u}) {
            LoadDefaultSettings();
            Settings().*row.member = value;
            CSettingsDialog dialog;
            ASSERT_TRUE(dialog.Open());
            EXPECT_EQ(dialog.IsChecked(row.id), (value != 0) == row.checkedWhenSet)
                << "control " << row.id << " with the setting " << value;
        }
    }
}

TEST_F(SettingsDialogTest, OkReadsEveryControlAndSaves) {
    Settings().fullScreen = 0;
    Settings().useWheel = 1;
    const SSettings before = Settings();
    CSettingsDialog dialog;
    ASSERT_TRUE(dialog.Open());
    ToggleAll(dialog);
    EXPECT_FALSE(dialog.IsChecked(kSettingsTypeS)) << "a radio clears its partner";
    EXPECT_TRUE(dialog.IsChecked(kSettings3d) == false);
    dialog.Control(kSettingsOk)->Press(nullptr);
    EXPECT_EQ(dialog.GetModalResult(), 1);
    SSettings expected = before;
    for (const ControlRow& row : kToggles)
        expected.*row.member = row.checkedWhenSet ? 1 : 0;
    EXPECT_EQ(Settings(), expected) << "the hidden controls keep what the record had";
    EXPECT_EQ(Stored("Environment"), 1u);
    EXPECT_EQ(Stored("SurfaceOnVideo"), 1u);
    EXPECT_EQ(Stored("FullScreen"), 0u);
    EXPECT_EQ(Stored("UseWheel"), 1u);
}

// A settings file OK cannot write (read-only) is kept and the dialog ends telling so; the record
// holds the values for this run. Nothing is shown in the game: standard error names the file.
TEST_F(SettingsDialogTest, OkThatCannotWriteKeepsTheFileAndTellsOnlyStandardError) {
    ASSERT_EQ(WriteSettings(), 1);
    const auto path = platform::SettingsKey::PathOf(edition::kRegistryKey);
    ASSERT_TRUE(path);
    const std::string before = test::ReadFileText(*path);
    std::filesystem::permissions(*path, std::filesystem::perms(0444));
    CSettingsDialog dialog;
    ASSERT_TRUE(dialog.Open());
    dialog.Control(kSettingsEmulation)->Press(nullptr);
    testing::internal::CaptureStderr();
    dialog.Control(kSettingsOk)->Press(nullptr);
    const std::string standardError = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dialog.GetModalResult(), kSettingsDialogNotSaved);
    EXPECT_EQ(Settings().onlyEmulation3d, 1u);
    EXPECT_EQ(test::ReadFileText(*path), before);
    EXPECT_TRUE(platform::ShownMessageBoxes().empty());
    EXPECT_NE(standardError.find(path->string() + ": Permission denied"), std::string::npos)
        << standardError;
}

TEST_F(SettingsDialogTest, CancelAndBackToTheStartChangeNothing) {
    {
        CSettingsDialog dialog;
        ASSERT_TRUE(dialog.Open());
        ToggleAll(dialog);
        dialog.Control(kSettingsCancel)->Press(nullptr);
        EXPECT_EQ(dialog.GetModalResult(), 0);
        EXPECT_EQ(Settings(), SSettings{});
        EXPECT_EQ(SettingsKeyExists(), 0) << "nothing is written";
    }
    CSettingsDialog dialog;
    ASSERT_TRUE(dialog.Open());
    ToggleAll(dialog);
    dialog.Control(kSettingsRevert)->Press(nullptr);
    for (const ControlRow& row : kControls)
        EXPECT_EQ(dialog.IsChecked(row.id), (SSettings{}.*row.member != 0) == row.checkedWhenSet)
            << "control " << row.id;
    EXPECT_EQ(Settings(), SSettings{});
}

TEST_F(SettingsDialogTest, TheHiddenClearButtonFollowsTheSavedFlag) {
    {
        CSettingsDialog dialog;
        ASSERT_TRUE(dialog.Open());
        EXPECT_FALSE(dialog.Control(kSettingsClear)->enabled) << "never saved";
        EXPECT_FALSE(dialog.Control(kSettingsClear)->IsSelectable()) << "hidden";
    }
    Settings().forceAllUpdate = 1;
    ASSERT_EQ(WriteSettings(), 1);
    Settings().forceAllUpdate = 0;
    CSettingsDialog dialog;
    ASSERT_TRUE(dialog.Open());
    EXPECT_TRUE(dialog.Control(kSettingsClear)->enabled);
    dialog.Control(kSettingsEmulation)->Press(nullptr);
    dialog.SendCommand(kSettingsClear);
    EXPECT_EQ(ReadEnvironmentFlag(), 0u);
    EXPECT_EQ(Stored("ForceAllUpdate"), 98u) << "the values are gone from the store";
    EXPECT_FALSE(dialog.IsChecked(kSettingsEmulation)) << "the controls show the opening values";
    EXPECT_FALSE(dialog.Control(kSettingsClear)->enabled);
}

TEST_F(SettingsDialogTest, RunByThePlayerAndCaptured) {
    SKIP_WITHOUT_TYPEFACE();
    // The dialog is 300 x 192, centred: its top-left at (170, 144).
    const SPoint origin{170, 144};
    test::Picture565 shown;
    Click(Now() + 100, origin.x + 20, origin.y + 96);  // "３Ｄ模擬模式"
    const test::FrameScript capture([&] {
        if (Now() > 700 && shown.width == 0) {
            const SRect part{origin.x, origin.y, origin.x + 300, origin.y + 192};
            shown = test::CaptureFrame(sink, &part);
        }
    });
    Click(Now() + 900, origin.x + 40, origin.y + 170);  // OK
    // The capture shows the dialog alone, whatever cursor an earlier run left loaded.
    if (CNv7Mouse* mouse = GetDisplay().GetMouse(); mouse != nullptr) mouse->visible = 0;
    EXPECT_EQ(RunSettingsDialog(), 1);
    EXPECT_EQ(Settings().onlyEmulation3d, 1u);
    EXPECT_EQ(ReadEnvironmentFlag(), 1u);
    ASSERT_GT(shown.width, 0);
    EXPECT_TRUE(
        test::MatchesGolden(edition::kIsBase ? "settings_dialog_base" : "settings_dialog", shown));
}

TEST_F(SettingsDialogTest, AboutBoxShowsTheVersionAndTheTitlePicture) {
    SKIP_WITHOUT_TYPEFACE();
    const std::string version = AboutVersionText();
    ASSERT_GT(version.size(), 8u);
    EXPECT_EQ(version.substr(0, 8), "Version ");
    EXPECT_NE(version.find_first_of("0123456789", 8), std::string::npos);

    pack::IndexedImage title;
    title.width = 64;
    title.height = 48;
    title.palette = {{0, 128, 255}};
    title.pixels.assign(64 * 48, 0);
    const std::vector<pack::Bytes> entries = {pack::WriteBmp8(title)};
    ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "Title.nv7", entries));
    test::Picture565 shown;
    const test::FrameScript capture([&] {
        if (Now() > 300 && shown.width == 0) {
            const SRect part{160, 156, 480, 324};
            shown = test::CaptureFrame(sink, &part);
        }
    });
    Tap(Now() + 500, platform::Key::Enter);
    ShowAboutBox();
    ASSERT_GT(shown.width, 0);
    EXPECT_EQ(shown.At(90, 88), test::To565({0, 128, 255})) << "the title picture, stretched";
    EXPECT_TRUE(test::MatchesGolden(edition::kIsBase ? "about_box_base" : "about_box", shown));
}

TEST_F(SettingsDialogTest, TheAboutBoxOpenedInsideAWaitTakesTheInput) {
    // Alt+A during the logos: the window's command runs inside a wait that takes no input. The
    // box must still close on the confirm key, and the wait keeps its suspension.
    SKIP_WITHOUT_TYPEFACE();
    const SuspendDispatch wait;
    Tap(Now() + 500, platform::Key::Enter);
    const std::uint32_t start = Now();
    const GameState before = GetGameState();
    bool stuck = false;
    const test::FrameScript guard([&] {
        if (Now() - start > 20000 && !stuck) {
            stuck = true;
            Tap(Now() + 1, platform::Key::Escape);
            SetGameState(GameState::Quit);
        }
    });
    ShowAboutBox();
    EXPECT_FALSE(stuck) << "the box did not close on the key";
    SetGameState(before);
    EXPECT_EQ(ViewManager().IsSuspended(), 1);
}

TEST_F(SettingsDialogTest, OutsideADisplayPassNothingIsShownOrWaitedFor) {
    // Frames do not step outside a pass (the start-up's movie): a dialog would wait for ever.
    AppActivation().SetTracking(false);
    EXPECT_EQ(RunSettingsDialog(), 0);
    ShowAboutBox();
    AppActivation().SetTracking(true);
    GetDisplay().Release();
    EXPECT_EQ(RunSettingsDialog(), 0);
    EXPECT_EQ(SettingsKeyExists(), 0);
}

// After the game's display could not start, and in the settings program: the dialog makes its
// own windowed display, takes the confirm key on its default button, and leaves no window.
TEST(SettingsDialogOnItsOwnDisplay, RunsAndLetsGoOfWhatItMade) {
    SKIP_WITHOUT_TYPEFACE();
    const test::HeadlessPlatform headless;
    test::TempFolder folder;
    platform::UseFakeClock(1000);
    platform::UseHeadlessInput();
    platform::ResetHeadlessInput();
    ViewManager().Reset();
    LoadDefaultSettings();
    ASSERT_TRUE(CreateProgramFont());
    platform::ScriptInput({1500, platform::ScriptedInputKind::KeyDown, platform::Key::Enter});
    platform::ScriptInput({1550, platform::ScriptedInputKind::KeyUp, platform::Key::Enter});
    EXPECT_EQ(RunSettingsDialogOnOwnDisplay(), 1);
    EXPECT_EQ(ReadEnvironmentFlag(), 1u) << "OK saved the settings";
    EXPECT_FALSE(platform::MainWindowExists());
    const platform::CapturedFrame& frame = platform::LastPresentedFrame();
    ASSERT_EQ(frame.width, 640);
    EXPECT_EQ(frame.pixels[240 * 640 + 200], test::To565({192, 192, 192})) << "the dialog's face";
    EXPECT_EQ(frame.pixels[10 * 640 + 10], 0) << "black around it";
    ProgramFont().Delete();
    ViewManager().Reset();
    platform::ResetHeadlessInput();
}

}  // namespace
}  // namespace nv7
