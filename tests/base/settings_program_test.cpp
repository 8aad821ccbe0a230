// When the game starts its settings program in its own place, what that program says when it
// ends (and why the settings could not be saved), and starting a program beside the running one.
#include "ui/shell/settings_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/settings.h"
#include "edition/edition.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "platform/text_codec.h"
#include "support/headless_platform.h"
#include "support/own_mount.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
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

// Where the settings file lies when OK is pressed: a writable folder (no file yet), a file the
// player made read-only, a full disk, a read-only file system (the last two on a file system of
// the test's own).
enum class SettingsFilePlace { Writable, ReadOnlyFile, FullDisk, ReadOnlyDisk };

// Fills the file system of `folder` to its last byte.
bool FillFileSystemOf(const std::filesystem::path& folder) {
    std::FILE* file = std::fopen((folder / "filler").c_str(), "wb");
    if (file == nullptr) return false;
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
    }
    std::fclose(file);
    return true;
}

// Runs the settings program, the settings file placed so, and OK or Cancel pressed as `key`
// says; what it came to, in one line: its status, the "Environment" value stored, the message
// box it showed, and whether the file it found is kept.
std::string RunSettingsProgramWith(SettingsFilePlace place, platform::Key key,
                                   const std::filesystem::path& config) {
    const auto path = platform::SettingsKey::PathOf(edition::kRegistryKey);
    if (!path) return "no settings path";
    std::string before;
    if (place != SettingsFilePlace::Writable) {
        // The file the game left, its settings never saved.
        platform::SettingsKey left;
        if (!left.Create(edition::kRegistryKey) || !left.WriteNumber("FullScreen", 0))
            return "no settings file";
        before = test::ReadFileText(*path);
    }
    if (place == SettingsFilePlace::ReadOnlyFile)
        std::filesystem::permissions(*path, std::filesystem::perms(0444));
    if (place == SettingsFilePlace::FullDisk && !FillFileSystemOf(config)) return "not filled";
    if (place == SettingsFilePlace::ReadOnlyDisk && !test::MakeOwnMountReadOnly(config))
        return "no remount";
    platform::UseFakeClock(1000);
    platform::UseHeadlessInput();
    platform::ResetHeadlessInput();
    ViewManager().Reset();
    LoadDefaultSettings();
    if (!CreateProgramFont()) return "no font";
    platform::ScriptInput({1500, platform::ScriptedInputKind::KeyDown, key});
    platform::ScriptInput({1550, platform::ScriptedInputKind::KeyUp, key});
    std::string said = "status " + std::to_string(RunSettingsProgram());
    said += ", Environment " + std::to_string(ReadEnvironmentFlag());
    for (const platform::ShownMessageBox& box : platform::ShownMessageBoxes()) {
        said += ", box: " + box.text;
        if (box.icon == platform::MessageBoxIcon::Exclamation) said += " (!)";
        if (box.caption != edition::kWindowTitle || box.buttons != platform::MessageBoxButtons::Ok)
            said += " (another caption or other buttons)";
    }
    if (!before.empty())
        said += test::ReadFileText(*path) == before ? ", file kept" : ", file changed";
    if (platform::MainWindowExists()) said += ", a window left";
    ProgramFont().Delete();
    ViewManager().Reset();
    platform::ResetHeadlessInput();
    return said;
}

// The game ended when it started the settings program: once OK has saved the settings the
// program says to start the game again; a cancelled dialog saved nothing and says nothing. When
// OK cannot write the settings file, the file is kept, the box says that nothing was saved in the
// game's words for the cause (a full disk, else a read-only file), standard error names the file
// and the reason, and the program ends with a failure.
TEST(SettingsProgram, SaysWhetherTheSettingsWereSavedAndWhyNot) {
    SKIP_WITHOUT_TYPEFACE();
    const std::string text = SettingsSavedText();
    EXPECT_NE(text.find(std::string(edition::kProgramName)), std::string::npos) << text;
    const std::string readOnly = ", box: " + std::string(kSaveFailedText) + " (!), file kept";
    const std::string full = ", box: " + std::string(kNoRoomToSaveText) + " (!), file kept";
    using Place = SettingsFilePlace;
    const struct Case {
        const char* what;
        platform::Key key;
        Place place;
        std::string said;
        const char* reason;  // on standard error after the file's path; null: nothing
    } cases[] = {
        {"OK", platform::Key::Enter, Place::Writable, "status 0, Environment 1, box: " + text,
         nullptr},
        {"cancelled", platform::Key::Escape, Place::Writable, "status 0, Environment 0", nullptr},
        {"OK on a read-only file", platform::Key::Enter, Place::ReadOnlyFile,
         "status 1, Environment 0" + readOnly, "Permission denied"},
        {"OK on a full disk", platform::Key::Enter, Place::FullDisk,
         "status 1, Environment 0" + full, "No space left on device"},
        {"OK on a read-only file system", platform::Key::Enter, Place::ReadOnlyDisk,
         "status 1, Environment 0" + readOnly, "Read-only file system"},
    };
    for (const Case& c : cases) {
        const test::HeadlessPlatform headless;
        test::TempFolder folder;
        const std::filesystem::path config = folder.Path() / "config";
        std::filesystem::create_directories(config);
        std::string said;
        std::string standardError;
        if (c.place == Place::FullDisk || c.place == Place::ReadOnlyDisk) {
            const auto run = test::RunOnOwnMount(
                config, 16384, [&] { return RunSettingsProgramWith(c.place, c.key, config); });
            if (!run) {
                std::printf("(%s: no mount namespace of the test's own)\n", c.what);
                continue;
            }
            said = run->answer;
            standardError = run->standardError;
        } else {
            testing::internal::CaptureStderr();
            said = RunSettingsProgramWith(c.place, c.key, config);
            standardError = testing::internal::GetCapturedStderr();
        }
        EXPECT_EQ(said, c.said) << c.what;
        if (c.reason != nullptr) {
            const auto path = platform::SettingsKey::PathOf(edition::kRegistryKey);
            ASSERT_TRUE(path);
            EXPECT_NE(standardError.find(path->string() + ": " + c.reason), std::string::npos)
                << c.what << ": " << standardError;
        }
    }
}

// The settings program reads no message file: its words for a full disk are those of the line
// the game shows for one.
TEST(SettingsProgram, SaysAFullDiskInTheWordsOfTheGamesLine) {
    std::ifstream in(std::string(test::WorldDataDir()) + "/messages/base.txt");
    const std::string number = std::to_string(kNoRoomToSaveMessage) + "\t";
    std::optional<std::string> line;
    for (std::string read; std::getline(in, read);) {
        if (read.starts_with(number)) line = read.substr(number.size());
    }
    ASSERT_TRUE(line) << "no line " << kNoRoomToSaveMessage;
    EXPECT_EQ(platform::Big5ToUtf8(kNoRoomToSaveText), *line);
}

TEST(StartProgramBeside, RefusesFoldersAndMissingPrograms) {
    for (const char* name :
         {"", ".", "..", "../nv7setup", "/bin/true", "sub/nv7setup", "no-such-program-here"}) {
        EXPECT_FALSE(platform::StartProgramBeside(name)) << name;
    }
}

}  // namespace
}  // namespace nv7
