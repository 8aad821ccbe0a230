// A start that cannot go on ends nonzero with the game's message box (or, where the game has none,
// ours) and one line on standard error naming the folder or file and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "edition/edition.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "ui/shell/program_main.h"
#include "ui/shell/start_checks.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;

class StartFailureTest : public ::testing::Test {
protected:
    struct Outcome {
        int status = 0;
        std::string error;  // standard error
        std::vector<platform::ShownMessageBox> boxes;
    };
    // Runs the program on `folder` as its game folder.
    Outcome Start(const fs::path& gameFolder) {
        const std::string folderText = gameFolder.string();
        const char* argv[] = {"nv7", "--data-dir", folderText.c_str()};
        Outcome outcome;
        ::testing::internal::CaptureStderr();
        outcome.status = ProgramMain(3, argv);
        outcome.error = ::testing::internal::GetCapturedStderr();
        outcome.boxes = platform::ShownMessageBoxes();
        // The program named its own user folders; the test's come back.
        platform::SetUserDataFolder(folder_.UserData());
        platform::SetUserConfigFolder(folder_.Path() / "config");
        return outcome;
    }
    void CopyLibrary(const char* name, const fs::path& to) {
        fs::copy_file(fs::path(nv7::test::WorldLibraryDir()) / name, to,
                      fs::copy_options::overwrite_existing);
    }
    test::TempFolder folder_;
    test::HeadlessPlatform headless_;
};

TEST_F(StartFailureTest, AGameFolderThatCannotServeIsNamedBeforeAnythingElse) {
    std::ofstream(folder_.Path() / "a file") << "x";
    fs::create_directories(folder_.Path() / "empty");
    fs::create_directories(folder_.Path() / "other");
    std::ofstream(folder_.Path() / "other" / "readme.txt") << "x";
    struct Case {
        fs::path folder;
        const char* reason;
        const char* box;
    };
    const Case cases[] = {
        {folder_.Path() / "none", "does not exist", "找不到遊戲的資料夾。"},
        {folder_.Path() / "a file", "is not a folder", "找不到遊戲的資料夾。"},
        {folder_.Path() / "empty", "holds none of the game's files",
         "這個資料夾裡沒有遊戲的檔案。"},
        {folder_.Path() / "other", "holds none of the game's files",
         "這個資料夾裡沒有遊戲的檔案。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        platform::ResetHeadlessMessageBoxes();
        const Outcome outcome = Start(c.folder);
        EXPECT_NE(outcome.status, 0);
        EXPECT_NE(outcome.error.find(c.folder.string() + " " + c.reason), std::string::npos)
            << outcome.error;
        EXPECT_EQ(std::count(outcome.error.begin(), outcome.error.end(), '\n'), 1)
            << "one line: " << outcome.error;
        ASSERT_EQ(outcome.boxes.size(), 1u);
        EXPECT_EQ(outcome.boxes[0].text, std::string(c.box) + "\n" + c.folder.string());
        EXPECT_EQ(outcome.boxes[0].caption, edition::kWindowTitle);
        EXPECT_FALSE(platform::MainWindowExists()) << "nothing was opened";
    }
}

// The game shows "沒有World%d.DLL。" whether the library is missing or cannot be loaded; the
// line on standard error tells which, naming the file.
TEST_F(StartFailureTest, AWorldLibraryMissingOrNotLoadableIsNamedWithItsReason) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition has no libraries";
    const fs::path game = folder_.Game();
    std::ofstream(game / "mesfile.nv7") << "x";
    CopyLibrary("World0.DLL", game / "World0.DLL");
    std::ofstream(game / "World1.DLL") << "not a shared object";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* library;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", [&] { fs::remove(game / "World0.DLL"); }, "World0.DLL",
         "World0.DLL: not in the game folder " + game.string()},
        {"not a shared object", [&] { CopyLibrary("World0.DLL", game / "World0.DLL"); },
         "World1.DLL", "World1.DLL: cannot be loaded: " + (game / "World1.DLL").string()},
        {"not the program's architecture's",
         [&] {
             // A shared object of another machine: ELF with a foreign machine field.
             std::string elf(64, '\0');
             elf.replace(0, 4,
                         "\x7F"
                         "ELF");
             elf[4] = 1;    // 32-bit
             elf[5] = 1;    // little-endian
             elf[6] = 1;    // version
             elf[16] = 3;   // shared object
             elf[18] = 40;  // ARM
             std::ofstream(game / "World1.DLL", std::ios::binary) << elf;
         },
         "World1.DLL", "World1.DLL: cannot be loaded: " + (game / "World1.DLL").string()},
        {"unreadable",
         [&] {
             CopyLibrary("World1.DLL", game / "World1.DLL");
             fs::permissions(game / "World1.DLL", fs::perms::none);
         },
         "World1.DLL",
         "World1.DLL: cannot be loaded: " + (game / "World1.DLL").string() +
             ": cannot open shared object file: Permission denied"},
        // Cut where the loader, trusting its headers, once stopped the program with SIGSEGV.
        {"cut short",
         [&] {
             CopyLibrary("World0.DLL", game / "World0.DLL");
             fs::resize_file(game / "World0.DLL", 66984);
         },
         "World0.DLL",
         "World0.DLL: cannot be loaded: " + (game / "World0.DLL").string() + ": damaged: "},
        // Code that crashes as it loads is run only in the trial's child process.
        {"crashing",
         [&] {
             CopyLibrary("World0.DLL", game / "World0.DLL");
             fs::permissions(game / "World1.DLL", fs::perms::owner_all);
             CopyLibrary("CrashingWorld.DLL", game / "World1.DLL");
         },
         "World1.DLL", "World1.DLL: cannot be loaded: it stopped with signal 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Nothing is unreadable to the superuser.
        if (std::ifstream(game / "World1.DLL").is_open() && std::string(c.name) == "unreadable")
            continue;
        platform::ResetHeadlessMessageBoxes();
        const Outcome outcome = Start(game);
        EXPECT_NE(outcome.status, 0);
        EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << outcome.error;
        ASSERT_EQ(outcome.boxes.size(), 1u);
        EXPECT_EQ(outcome.boxes[0].text, std::string("沒有") + c.library + "。");
        EXPECT_FALSE(platform::MainWindowExists());
    }
}

}  // namespace
}  // namespace nv7
