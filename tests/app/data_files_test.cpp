// The data files of the game folder are checked at start: each missing or damaged one is named on
// standard error and, all together, in one message box; the start ends when the game cannot be
// played without one of them and goes on when only music, sound or the title's pictures are lost.
#include "app/data_file_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "edition/edition.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/text_face.h"
#include "platform/window.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "ui/shell/program_main.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;

fs::path DemoFolder() {
    return edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();
}

std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// A game folder of links to the demo folder's files; a test replaces the ones it damages.
class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(DemoFolder() / "mesfile.nv7")) GTEST_SKIP() << "needs the demo folder";
        Relink();
    }
    // The game folder as the demo folder is.
    void Relink() {
        fs::remove_all(folder_.Game());
        fs::create_directories(folder_.Game());
        for (const auto& entry : fs::directory_iterator(DemoFolder()))
            fs::create_symlink(entry.path(), folder_.Game() / entry.path().filename());
    }
    fs::path Game(const std::string& name) const { return folder_.Game() / name; }
    void Replace(const std::string& name, const std::vector<char>& bytes) {
        fs::remove(Game(name));
        std::ofstream(Game(name), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void Cut(const std::string& name, std::size_t size) {
        std::vector<char> bytes = ReadBytes(DemoFolder() / name);
        ASSERT_LT(size, bytes.size()) << name;
        bytes.resize(size);
        Replace(name, bytes);
    }
    // Overwrites the stored data of the pack's first compressed entry, so that it no longer
    // decodes while its directory still reads.
    void SpoilAnEntry(const std::string& name) {
        std::vector<char> bytes = ReadBytes(DemoFolder() / name);
        auto be32 = [&](std::size_t at) {
            std::uint32_t v = 0;
            for (int i = 0; i < 4; ++i)
                v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
            return v;
        };
        const std::uint32_t count = (be32(272 + 8) - 272) / 12;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t row = 272 + 12 * i;
            const std::uint32_t stored = be32(row);
            if (stored == be32(row + 4)) continue;
            std::fill_n(bytes.begin() + be32(row + 8), stored, '\xff');
            Replace(name, bytes);
            return;
        }
        FAIL() << name << " has no compressed entry";
    }
    struct Outcome {
        bool goesOn = false;
        std::string error;
        std::vector<platform::ShownMessageBox> boxes;
    };
    Outcome Check() {
        platform::ResetHeadlessMessageBoxes();
        Outcome outcome;
        ::testing::internal::CaptureStderr();
        outcome.goesOn = CheckDataFiles(EditionDataFiles());
        outcome.error = ::testing::internal::GetCapturedStderr();
        outcome.boxes = platform::ShownMessageBoxes();
        return outcome;
    }
    test::TempFolder folder_;
    test::HeadlessPlatform headless_;
};

// Every file the demo-data builder writes for the edition is one the check knows, and each file
// the check knows is one the builder writes: no file the game reads goes unchecked.
TEST_F(DataFilesTest, EveryFileOfTheEditionsFolderIsChecked) {
    std::set<std::string> folder;
    for (const auto& entry : fs::directory_iterator(DemoFolder())) {
        const std::string name = entry.path().filename().string();
        // The movies' folder is asked about as movie playing starts; the libraries are tried
        // before these files.
        if (entry.is_directory() || name == "World0.DLL" || name == "World1.DLL") continue;
        folder.insert(name);
    }
    std::set<std::string> checked;
    for (const SDataFile& file : EditionDataFiles())
        EXPECT_TRUE(checked.insert(file.name).second) << file.name << " is listed twice";
    EXPECT_EQ(checked, folder);
}

TEST_F(DataFilesTest, TheDemoFolderPassesWithoutAWord) {
    const Outcome outcome = Check();
    EXPECT_TRUE(outcome.goesOn);
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(outcome.boxes.empty());
}

TEST_F(DataFilesTest, AMissingOrDamagedFileIsNamedAndTheStartEndsWithoutIt) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string line;  // on standard error
        std::string box;   // the box's first line
        bool goesOn;
    };
    const std::string folder = folder_.Game().string();
    const Case cases[] = {
        {"no message file", [&] { fs::remove(Game("mesfile.nv7")); },
         "mesfile.nv7 is not in the game folder " + folder +
             "; the game cannot be played without it",
         "沒有mesfile.nv7。", false},
        {"a message block that does not read", [&] { SpoilAnEntry("mesfile.nv7"); },
         "mesfile.nv7 in " + folder + " has an entry (", "mesfile.nv7已損壞。", false},
        {"town pictures cut in their directory", [&] { Cut("TownGrp.NV7", 300); },
         "TownGrp.NV7 in " + folder + " is not a pack, or its directory is cut short",
         "TownGrp.NV7已損壞。", false},
        {"deck pictures cut in their data",
         [&] { Cut("DeckShip.nv7", ReadBytes(DemoFolder() / "DeckShip.nv7").size() - 100); },
         "DeckShip.nv7 in " + folder + " names an entry (", "DeckShip.nv7已損壞。", false},
        {"the portraits missing", [&] { fs::remove(Game("Portrait.nv7")); },
         "Portrait.nv7 is not in the game folder", "沒有Portrait.nv7。", false},
        {"the message boxes missing", [&] { fs::remove(Game("mainbox.nv7")); },
         "mainbox.nv7 is not in the game folder", "沒有mainbox.nv7。", false},
        {"the ocean panel with an entry that does not read", [&] { SpoilAnEntry("OcFrm.nv7"); },
         "OcFrm.nv7 in " + folder + " has an entry (", "OcFrm.nv7已損壞。", false},
        {"the ships' pictures cut", [&] { Cut("ship.nv7", 5000); }, "ship.nv7 in " + folder,
         "ship.nv7已損壞。", false},
        {"the ocean map cut", [&] { Cut("World.dat", 6249000); },
         "World.dat in " + folder + " is not an ocean map of 6250000 bytes", "World.dat已損壞。",
         false},
        {"the route maps cut in their table", [&] { Cut("RouteMap.nv7", 10); },
         "RouteMap.nv7 in " + folder + " is not a link archive", "RouteMap.nv7已損壞。", false},
        {"an event file damaged", [&] { Replace("ev0.nv7", std::vector<char>(64, '\x7f')); },
         "ev0.nv7 in " + folder + " is damaged: ", "ev0.nv7已損壞。", false},
        {"a script pack missing", [&] { fs::remove(Game("sc1.nv7")); },
         "sc1.nv7 is not in the game folder", "沒有sc1.nv7。", false},
        {"the sound effects missing", [&] { fs::remove(Game("SE.nv7")); },
         "SE.nv7 is not in the game folder " + folder + "; the game plays without sound effects",
         "沒有SE.nv7。", true},
        {"the music cut", [&] { Cut("BGM.nv7", 100); },
         "BGM.nv7 in " + folder +
             " is not a pack, or its directory is cut short; the game "
             "plays without music",
         "BGM.nv7已損壞。", true},
        {"the title's pictures missing", [&] { fs::remove(Game("Title.nv7")); },
         "Title.nv7 is not in the game folder " + folder + "; the title stays empty",
         "沒有Title.nv7。", true},
        {"the title's pictures damaged",
         [&] {
             Replace("Title.nv7", std::vector<char>{'L', 'W', '2'});
         },
         "Title.nv7 in " + folder +
             " has no readable picture in its entry 0; the title stays "
             "empty",
         "Title.nv7已損壞。", true},
        {"the start picture missing", [&] { fs::remove(Game("startup.nv7")); },
         "startup.nv7 is not in the game folder " + folder + "; the title stays empty",
         "沒有startup.nv7。", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relink();
        c.damage();
        const Outcome outcome = Check();
        EXPECT_EQ(outcome.goesOn, c.goesOn);
        EXPECT_NE(outcome.error.find(std::string(edition::kProgramName) + ": " + c.line),
                  std::string::npos)
            << outcome.error;
        EXPECT_EQ(std::count(outcome.error.begin(), outcome.error.end(), '\n'), 1)
            << "one line: " << outcome.error;
        ASSERT_EQ(outcome.boxes.size(), 1u);
        EXPECT_EQ(outcome.boxes[0].text,
                  c.box + "\n" + (c.goesOn ? "遊戲繼續執行。" : "沒有這些資料，遊戲無法進行。"));
        EXPECT_EQ(outcome.boxes[0].caption, edition::kWindowTitle);
    }
}

// Music played from the game disc's folder needs no music pack.
TEST_F(DataFilesTest, NoMusicPackIsWantedWhenTheDiscServesTheMusic) {
    fs::remove(Game("BGM.nv7"));
    fs::create_directory(Game(std::string(edition::kCdLabel)));
    const Outcome outcome = Check();
    EXPECT_TRUE(outcome.goesOn);
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(outcome.boxes.empty());
}

// The box names the first files and counts the rest; standard error names each.
TEST_F(DataFilesTest, ManyMissingFilesAreCountedInTheBox) {
    const std::vector<SDataFile> files = EditionDataFiles();
    for (std::size_t i = 0; i < 11; ++i)
        fs::remove(Game(files[i].name));
    const Outcome outcome = Check();
    EXPECT_FALSE(outcome.goesOn);
    EXPECT_EQ(std::count(outcome.error.begin(), outcome.error.end(), '\n'), 11);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    const std::string& text = outcome.boxes[0].text;
    EXPECT_NE(text.find("沒有" + files[7].name + "。\n另外還有3個。\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(files[8].name), std::string::npos);
}

// Through the program's start: a file the game cannot be played without ends it before anything
// is opened; one it can do without is told, and the start goes on.
TEST_F(DataFilesTest, TheProgramsStartEndsOrGoesOnAfterTheCheck) {
    if (!platform::TextFaceAvailable()) GTEST_SKIP() << "the program needs its typeface";
    for (const char* library : {"World0.DLL", "World1.DLL"}) {
        fs::remove(Game(library));
        fs::copy_file(fs::path(nv7::test::WorldLibraryDir()) / library, Game(library));
    }
    SProgramHooks hooks;
    SetProgramHooks(hooks);
    BindDataFileCheck();
    struct Case {
        const char* file;
        bool goesOn;
    };
    for (const Case c : {Case{"mesfile.nv7", false}, Case{"SE.nv7", true}}) {
        SCOPED_TRACE(c.file);
        fs::remove(Game(c.file));
        platform::ResetHeadlessMessageBoxes();
        const std::string game = folder_.Game().string();
        const char* argv[] = {"nv7", "--data-dir", game.c_str()};
        ::testing::internal::CaptureStderr();
        const int status = ProgramMain(3, argv);
        const std::string error = ::testing::internal::GetCapturedStderr();
        platform::SetUserDataFolder(folder_.UserData());
        platform::SetUserConfigFolder(folder_.Path() / "config");
        EXPECT_EQ(status == 0, c.goesOn) << error;
        EXPECT_NE(error.find(std::string(c.file) + " is not in the game folder"), std::string::npos)
            << error;
        ASSERT_FALSE(platform::ShownMessageBoxes().empty());
        EXPECT_EQ(platform::ShownMessageBoxes()[0].text.rfind("沒有" + std::string(c.file), 0), 0u);
        EXPECT_EQ(platform::MainWindowExists(), false);
        fs::create_symlink(DemoFolder() / c.file, Game(c.file));
    }
    SetProgramHooks({});
    // The runs end with every loop told to quit: the tests after them step frames.
    SetGameState(GameState::Title);
}

}  // namespace
}  // namespace nv7
