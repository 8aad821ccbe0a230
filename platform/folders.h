#pragma once
// Where the program finds its data and where it writes its own files.
//
// The game folder holds the data files (--data-dir, else the executable's folder). Names are
// given as the game spells them: relative, in any letter case, with '\' or '/' between parts.
// Files the program writes (save slots, the system data, the route cache) live in the user's
// data folder of the edition, and only those are ever read from there: every other file (packs,
// World.dat, the world data libraries, event files, movies, music) comes from the game folder
// alone. The user's folder holds what other people's saves arrive with; a library or pack found
// there must never stand in for the game's own (a library's code runs when it is loaded).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::platform {

// The folder of the running executable; the programs built beside it lie there too.
std::filesystem::path ExecutableFolder();

// Sets the game folder. Without a call it is the folder of the running executable.
void SetGameFolder(const std::filesystem::path& folder);
const std::filesystem::path& GameFolder();
// Why the game folder cannot serve: empty when it is a folder whose entries can be listed, else
// the reason ("does not exist", "is not a folder", or the system's reason it cannot be read).
std::string GameFolderProblem();

// Names the program for its user folders: $XDG_DATA_HOME/<program>/ and $XDG_CONFIG_HOME/<program>/
// (falling back to ~/.local/share and ~/.config). Tests point these anywhere with the setters.
void SetProgramName(std::string_view program);
void SetUserDataFolder(const std::filesystem::path& folder);
void SetUserConfigFolder(const std::filesystem::path& folder);
const std::filesystem::path& UserDataFolder();
const std::filesystem::path& UserConfigFolder();

// A folder that may hold the lock and the socket that keep the program to one instance.
struct InstanceFolder {
    std::filesystem::path path;
    std::string problem;  // why it cannot hold them; empty when it can
};
// The folders for them, in the order a start tries them: the user's runtime folder
// $XDG_RUNTIME_DIR (when set), a folder of the user's own under the temp folder (made private,
// 0700, when missing) and the user data folder (made when missing). Each is looked at, and
// made, only when asked for, so that a start makes none past the one it settles in. A folder of
// someone else's, or one that others may write into, never serves (under the temp folder: one
// open to others at all, or a link in its place). Nothing past the last. Tests set a list of
// their own, looked at as the runtime folder is (an empty list gives back the user's).
std::optional<InstanceFolder> InstanceFolderAt(std::size_t place);
void SetInstanceFolders(std::vector<std::filesystem::path> folders);

// Finds an existing file below `folder` whose relative name matches `name` without regard to
// letter case; '\' and '/' both separate parts. Nothing when no such file exists or the name
// would leave the folder ("..", an absolute name).
std::optional<std::filesystem::path> FindFileIn(const std::filesystem::path& folder,
                                                std::string_view name);

// Finds a data file of the game: in the game folder only.
std::optional<std::filesystem::path> FindGameFile(std::string_view name);

// Finds a file the program writes and reads back (a save slot, the system data, the route
// cache): the user data folder first, then the game folder (where a game may come with saves).
std::optional<std::filesystem::path> FindWrittenFile(std::string_view name);

// The path a written file of this name gets in the user data folder (folder created on demand);
// an existing file of the same name in another letter case is reused. Nothing when the name
// would leave the folder or the folder cannot be made (then *error, when given, gets the
// system's error number: EINVAL for a name that would leave it).
std::optional<std::filesystem::path> WritablePath(std::string_view name, int* error = nullptr);

// The names of the plain files directly in a folder, sorted; empty when it cannot be listed.
std::vector<std::string> FilesInFolder(const std::filesystem::path& folder);
// Makes the folder exist and hold nothing (what it held is removed; a link in it is removed itself,
// never followed); false when it cannot, with the reason in *why when given. A symbolic link in
// the folder's place is refused, never followed.
bool MakeEmptyFolder(const std::filesystem::path& folder, std::string* why = nullptr);

// A text naming the folder searched for a data file of the game, for messages about a missing
// one: "Title.nv7 (searched /games/nv7zt)".
std::string DescribeSearch(std::string_view name);

}  // namespace nv7::platform
