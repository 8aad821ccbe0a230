// When the game starts its settings program in its own place, what that program says when it
// ends, and starting a program beside the running one.
#include "ui/shell/settings_program.h"

#include <gtest/gtest.h>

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
// program says to start the game again; a cancelled dialog saved nothing and says nothing.
TEST(SettingsProgram, SaysToStartTheGameAgainOnceTheSettingsAreSaved) {
    SKIP_WITHOUT_TYPEFACE();
    const std::string text = SettingsSavedText();
    EXPECT_NE(text.find(std::string(edition::kProgramName)), std::string::npos) << text;
    for (const platform::Key key : {platform::Key::Enter, platform::Key::Escape}) {
        const bool ok = key == platform::Key::Enter;
        const test::HeadlessPlatform headless;
        test::TempFolder folder;
        platform::UseFakeClock(1000);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        ViewManager().Reset();
        LoadDefaultSettings();
        ASSERT_TRUE(CreateProgramFont());
        platform::ScriptInput({1500, platform::ScriptedInputKind::KeyDown, key});
        platform::ScriptInput({1550, platform::ScriptedInputKind::KeyUp, key});
        EXPECT_EQ(RunSettingsProgram(), ok ? 1 : 0);
        EXPECT_EQ(ReadEnvironmentFlag(), ok ? 1u : 0u);
        const auto& boxes = platform::ShownMessageBoxes();
        if (ok) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, text);
            EXPECT_EQ(boxes[0].caption, std::string(edition::kWindowTitle));
            EXPECT_EQ(boxes[0].buttons, platform::MessageBoxButtons::Ok);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_FALSE(platform::MainWindowExists());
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
