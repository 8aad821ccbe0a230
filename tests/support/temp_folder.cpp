/*
 * Points the platform's folders into a directory made by mkdtemp, and puts the game and user
 * folders back on destruction. Nested objects must end in reverse order, since each restores what
 * it found.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/folders.h"

namespace fs = std::filesystem;

namespace nv7::test {

TempFolder::TempFolder()
    : previousGame_(platform::GameFolder()),
      previousUserData_(platform::UserDataFolder()),
      previousUserConfig_(platform::UserConfigFolder()) {
    std::string pattern = (fs::temp_directory_path() / "nv7test.XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real name only afterwards; a throw
    // here leaves the platform's folders as they were.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    fs::create_directories(Game());
    fs::create_directories(UserData());
    platform::SetGameFolder(Game());
    platform::SetUserDataFolder(UserData());
    platform::SetUserConfigFolder(path_ / "config");
    // The program's lock and socket stay in the test's own folder, away from a game that runs.
    fs::create_directories(path_ / "run");
    platform::SetInstanceFolders({path_ / "run"});
}

TempFolder::~TempFolder() {
    platform::SetGameFolder(previousGame_);
    platform::SetUserDataFolder(previousUserData_);
    platform::SetUserConfigFolder(previousUserConfig_);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path TempFolder::WriteGameFile(std::string_view name, std::string_view contents) const {
    fs::path file = Game() / fs::path(std::string(name));
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, before the path is returned.
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

// A file that cannot be opened gives an empty text.
std::string ReadFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace nv7::test
