#pragma once
// Where the program finds its data and where it writes its own files.
//
// The game folder holds the data files (--data-dir, else the executable's folder). Names are
// given as the game spells them: relative, in any letter case, with '\' or '/' between parts.
// Files the program writes (saves, system data, route cache) live in the user's data folder of
// the edition; reads of a name look there first and then in the game folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nv7::platform {

// Sets the game folder. Without a call it is the folder of the running executable.
void SetGameFolder(const std::filesystem::path& folder);
const std::filesystem::path& GameFolder();

// Names the program for its user folders: $XDG_DATA_HOME/<program>/ and $XDG_CONFIG_HOME/<program>/
// (falling back to ~/.local/share and ~/.config). Tests point these anywhere with the setters.
void SetProgramName(std::string_view program);
void SetUserDataFolder(const std::filesystem::path& folder);
void SetUserConfigFolder(const std::filesystem::path& folder);
const std::filesystem::path& UserDataFolder();
const std::filesystem::path& UserConfigFolder();

// The user's runtime folder, for the lock and the socket that keep the program to one instance:
// $XDG_RUNTIME_DIR, which the system makes private to the user, else a folder of the user's own
// under the temp folder, made private (0700). Nothing when no private folder of the user can be
// had (a folder of that name that is someone else's, or open to others, is never used). Tests
// point it anywhere with the setter.
std::optional<std::filesystem::path> RuntimeFolder();
void SetRuntimeFolder(const std::filesystem::path& folder);

// Finds an existing file below `folder` whose relative name matches `name` without regard to
// letter case; '\' and '/' both separate parts. Nothing when no such file exists or the name
// would leave the folder ("..", an absolute name).
std::optional<std::filesystem::path> FindFileIn(const std::filesystem::path& folder,
                                                std::string_view name);

// Finds a file the program reads: the user data folder first, then the game folder.
std::optional<std::filesystem::path> FindReadableFile(std::string_view name);

// The path a written file of this name gets in the user data folder (folder created on demand);
// an existing file of the same name in another letter case is reused. Nothing when the name
// would leave the folder or the folder cannot be made.
std::optional<std::filesystem::path> WritablePath(std::string_view name);

// A text naming the folders searched for `name`, for messages about a missing file.
std::string DescribeSearch(std::string_view name);

}  // namespace nv7::platform
