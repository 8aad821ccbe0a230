// When the game starts its settings program in its own place, what that program says when it
// ends, and starting a program beside the running one.
#include "ui/shell/settings_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/settings.h"
#include "edition/edition.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "ui/effects_fixture.h"
#include "ui/text/font.h"
#include "ui/views/view.h"
#include "world/save/save_game.h"

namespace nv7 {
namespace {

std::string g_started;
bool g_starts = true;

bool RecordStart(std::string_view fileName) {
    g_started = std::string(fileName);
    return g_starts;
}

TEST(SettingsProgram, StartsOnlyWhileTheKeyHoldsNoSavedSettings) {
    struct Case {
        const char* what;
        bool key;
        std::optional<std::uint32_t> environment;
        bool programStarts;
        bool started;  // asked to start the program
        bool gameEnds;
    };
    const Case cases[] = {
        {"a fresh machine: no key", false, std::nullopt, true, false, false},
        {"key without Environment", true, std::nullopt, true, true, true},
        {"Environment 0", true, 0u, true, true, true},
        {"Environment 0, the program cannot start", true, 0u, false, true, false},
        {"settings saved", true, 1u, true, false, false},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        if (c.key) {
            platform::SettingsKey key;
            ASSERT_TRUE(key.Create(edition::kRegistryKey));
            ASSERT_TRUE(key.WriteNumber("FullScreen", 0));
            if (c.environment) {
                ASSERT_TRUE(key.WriteNumber("Environment", *c.environment));
            }
        }
        g_started.clear();
        g_starts = c.programStarts;
        EXPECT_EQ(StartSettingsProgramInstead(RecordStart), c.gameEnds) << c.what;
        EXPECT_EQ(g_started, c.started ? std::string(kSettingsProgramName) : std::string())
            << c.what;
    }
}

// The game ended when it started the settings program: once OK has saved the settings the
// program says to start the game again; a cancelled dialog saved nothing and says nothing. A
// settings file OK cannot write (the player made it read-only) is kept, the box says that
// nothing was saved, standard error names the file, and the program ends with a failure.
TEST(SettingsProgram, SaysWhetherTheSettingsWereSaved) {
    SKIP_WITHOUT_TYPEFACE();
    const std::string text = SettingsSavedText();
    EXPECT_NE(text.find(std::string(edition::kProgramName)), std::string::npos) << text;
    struct Case {
        const char* what;
        platform::Key key;
        bool readOnly;  // the settings file the game left (never saved) made read-only
        int status;
        std::optional<std::string_view> box;
        platform::MessageBoxIcon icon;
        std::uint32_t environment;
    };
    const Case cases[] = {
        {"OK", platform::Key::Enter, false, 0, text, platform::MessageBoxIcon::None, 1},
        {"cancelled", platform::Key::Escape, false, 0, std::nullopt, {}, 0},
        {"OK on a read-only file", platform::Key::Enter, true, kSettingsNotSavedStatus,
         kSaveFailedText, platform::MessageBoxIcon::Exclamation, 0},
    };
    for (const Case& c : cases) {
        const test::HeadlessPlatform headless;
        test::TempFolder folder;
        const auto path = platform::SettingsKey::PathOf(edition::kRegistryKey);
        ASSERT_TRUE(path);
        std::string before;
        if (c.readOnly) {
            platform::SettingsKey key;
            ASSERT_TRUE(key.Create(edition::kRegistryKey));
            ASSERT_TRUE(key.WriteNumber("FullScreen", 0));
            before = test::ReadFileText(*path);
            std::filesystem::permissions(*path, std::filesystem::perms(0444));
        }
        platform::UseFakeClock(1000);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        ViewManager().Reset();
        LoadDefaultSettings();
        ASSERT_TRUE(CreateProgramFont());
        platform::ScriptInput({1500, platform::ScriptedInputKind::KeyDown, c.key});
        platform::ScriptInput({1550, platform::ScriptedInputKind::KeyUp, c.key});
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunSettingsProgram(), c.status) << c.what;
        const std::string standardError = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadEnvironmentFlag(), c.environment) << c.what;
        const auto& boxes = platform::ShownMessageBoxes();
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_EQ(boxes[0].text, *c.box) << c.what;
            EXPECT_EQ(boxes[0].caption, std::string(edition::kWindowTitle)) << c.what;
            EXPECT_EQ(boxes[0].buttons, platform::MessageBoxButtons::Ok) << c.what;
            EXPECT_EQ(boxes[0].icon, c.icon) << c.what;
        } else {
            EXPECT_TRUE(boxes.empty()) << c.what;
        }
        if (c.readOnly) {
            EXPECT_EQ(test::ReadFileText(*path), before) << "the file is kept";
            EXPECT_NE(standardError.find(path->string() + ": Permission denied"), std::string::npos)
                << standardError;
        }
        EXPECT_FALSE(platform::MainWindowExists()) << c.what;
        ProgramFont().Delete();
        ViewManager().Reset();
        platform::ResetHeadlessInput();
    }
}

TEST(StartProgramBeside, RefusesFoldersAndMissingPrograms) {
    for (const char* name :
         {"", ".", "..", "../nv7setup", "/bin/true", "sub/nv7setup", "no-such-program-here"}) {
        EXPECT_FALSE(platform::StartProgramBeside(name)) << name;
    }
}

}  // namespace
}  // namespace nv7
