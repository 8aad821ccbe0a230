/*
 * Keeps one process-wide record of folders and resolves the game's relative names against it. A
 * folder not set is worked out on first use and then remembered. Lookups split a name into parts,
 * refuse one that climbs out, and match part by part against the real directory entries; a path to
 * write goes the same way but makes the folders it lacks. The instance folders are each judged by
 * owner and permission bits before they are offered.
 */
#include "platform/folders.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace nv7::platform {
namespace {

// An empty userData or userConfig means not yet worked out; game needs its own flag. An empty
// instanceFolders selects the user's usual places.
struct Folders {
    fs::path game;
    bool gameSet = false;
    std::string program = "nv7";
    fs::path userData;
    fs::path userConfig;
    std::vector<fs::path> instanceFolders;
};

// Built on the first call and kept until the program ends, so the references that GameFolder and
// the user folder getters return stay valid, though a later setter changes the path behind them.
Folders& State() {
    static Folders folders;
    return folders;
}

}  // namespace

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

namespace {

// A relative value of the variable is passed over as if unset. With HOME=/home/u and no
// XDG_DATA_HOME, the fallback ".local/share" gives /home/u/.local/share; without HOME it goes
// under the temp folder.
fs::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        return fs::path(value);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return fs::path(home) / fallback;
    }
    return fs::temp_directory_path() / fallback;
}

// Splits a game name into its parts; empty when a part would climb out of the folder.
std::optional<std::vector<std::string>> SplitName(std::string_view name) {
    std::vector<std::string> parts;
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    std::string part;
    // Ends the current part. Empty parts and "." vanish, so "Data\.\\a.dat" gives "Data" and
    // "a.dat", while ".." refuses the whole name, even "a/../b", which would stay inside.
    auto flush = [&]() -> bool {
        if (part.empty() || part == ".") {
            part.clear();
            return true;
        }
        if (part == "..") return false;
        parts.push_back(std::move(part));
        part.clear();
        return true;
    };
    for (char c : name) {
        if (c == '\0') return std::nullopt;
        if (c == '/' || c == '\\') {
            if (!flush()) return std::nullopt;
        } else {
            part.push_back(c);
        }
    }
    // The loop flushes only at a separator, so the last part is still pending here. A name such as
    // "./" leaves no parts and is refused.
    if (!flush() || parts.empty()) return std::nullopt;
    return parts;
}

// The entry of `folder` named `part` in any letter case; an exact match wins.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& part) {
    std::error_code ec;
    fs::path exact = folder / part;
    // Tried before the listing, so that of two entries differing only in case the one spelt as
    // asked is taken, whatever order the directory lists them in.
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (strcasecmp(entry.c_str(), part.c_str()) == 0) return it->path();
    }
    return std::nullopt;
}

// Why `folder` cannot hold the single instance's lock: empty when it is a folder of this user's
// in which none of the permission bits `closed` is set. A link in its place is followed only
// when `followLink`.
std::string InstanceFolderProblem(const fs::path& folder, mode_t closed, bool followLink) {
    struct stat info {};
    if ((followLink ? stat(folder.c_str(), &info) : lstat(folder.c_str(), &info)) != 0)
        return std::generic_category().message(errno);
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
    if (!S_ISDIR(info.st_mode)) return "it is not a folder";
    if (info.st_uid != geteuid()) return "it is another user's";
    // Write bits are tested first to give the graver reason. With closed 077, mode 0775 stops here
    // (020 remains), while 0755 passes on to "open to others" (055 remains); with closed 022, 0755
    // is accepted.
    if ((info.st_mode & closed & 022) != 0) return "others may write into it";
    if ((info.st_mode & closed) != 0) return "it is open to others";
    return {};
}

// A folder under the temp folder that only this user reaches. Never through a link planted
// under its name.
InstanceFolder PrivateTempFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("nv7-runtime-" + std::to_string(geteuid()));
    // An existing entry is no failure yet: mkdir leaves it as it was, so the check below must
    // still prove it is a real folder, this user's, with no bits for others.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {folder, std::generic_category().message(errno)};
    return {folder, InstanceFolderProblem(folder, 077, false)};
}

InstanceFolder UserDataInstanceFolder() {
    const fs::path& folder = UserDataFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return {folder, ec.message()};
    return {folder, InstanceFolderProblem(folder, 022, true)};
}

// Nothing is created here: a missing folder comes back with the system's reason as its problem.
InstanceFolder RuntimeInstanceFolder(const fs::path& folder) {
    return {folder, InstanceFolderProblem(folder, 022, true)};
}

}  // namespace

void SetGameFolder(const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    // Made absolute at once, so a later change of the working directory does not move the game
    // folder.
    State().game = ec ? folder : absolute;
    State().gameSet = true;
}

const fs::path& GameFolder() {
    Folders& s = State();
    if (!s.gameSet) {
        s.game = ExecutableFolder();
        s.gameSet = true;
    }
    return s.game;
}

std::string GameFolderProblem() {
    const fs::path& folder = GameFolder();
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    // Asked before ec, which may be set for a missing path too, so that this case keeps its fixed
    // wording.
    if (status.type() == fs::file_type::not_found) return "does not exist";
    if (ec) return ec.message();
    if (!fs::is_directory(status)) return "is not a folder";
    fs::directory_iterator entries(folder, ec);
    if (ec) return std::string("cannot be read (").append(ec.message()).append(")");
    return {};
}

// Drops both user folders so that they are worked out again with the new name. Folders given
// through the setters are dropped as well, so those setters must be called after this one.
void SetProgramName(std::string_view program) {
    State().program = std::string(program);
    State().userData.clear();
    State().userConfig.clear();
}

void SetUserDataFolder(const fs::path& folder) {
    State().userData = folder;
}
void SetUserConfigFolder(const fs::path& folder) {
    State().userConfig = folder;
}

const fs::path& UserDataFolder() {
    Folders& s = State();
    if (s.userData.empty()) s.userData = XdgFolder("XDG_DATA_HOME", ".local/share") / s.program;
    return s.userData;
}

const fs::path& UserConfigFolder() {
    Folders& s = State();
    if (s.userConfig.empty()) s.userConfig = XdgFolder("XDG_CONFIG_HOME", ".config") / s.program;
    return s.userConfig;
}

// An unusable folder is still returned, with its problem filled in; nothing comes back only past
// the last place, so a caller can step on until then.
std::optional<InstanceFolder> InstanceFolderAt(std::size_t place) {
    const std::vector<fs::path>& set = State().instanceFolders;
    if (!set.empty()) {
        if (place >= set.size()) return std::nullopt;
        return RuntimeInstanceFolder(set[place]);
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        if (place == 0) return RuntimeInstanceFolder(runtime);
        // Shifts the remaining places down by one. With a runtime folder, places 0, 1 and 2 are
        // runtime, temp and user data; without it, 0 and 1 are temp and user data.
        --place;
    }
    switch (place) {
        case 0:
            return PrivateTempFolder();
        case 1:
            return UserDataInstanceFolder();
        default:
            return std::nullopt;
    }
}

void SetInstanceFolders(std::vector<fs::path> folders) {
    State().instanceFolders = std::move(folders);
}

std::optional<fs::path> FindFileIn(const fs::path& folder, std::string_view name) {
    auto parts = SplitName(name);
    if (!parts) return std::nullopt;
    fs::path current = folder;
    for (const std::string& part : *parts) {
        auto next = FindEntry(current, part);
        if (!next) return std::nullopt;
        current = *next;
    }
    std::error_code ec;
    if (!fs::is_regular_file(current, ec)) return std::nullopt;
    return current;
}

std::optional<fs::path> FindGameFile(std::string_view name) {
    return FindFileIn(GameFolder(), name);
}

std::optional<fs::path> FindWrittenFile(std::string_view name) {
    if (auto user = FindFileIn(UserDataFolder(), name)) return user;
    return FindFileIn(GameFolder(), name);
}

std::optional<fs::path> WritablePath(std::string_view name, int* error) {
    auto fail = [error](int code) -> std::optional<fs::path> {
        if (error != nullptr) *error = code;
        return std::nullopt;
    };
    auto parts = SplitName(name);
    if (!parts) return fail(EINVAL);
    fs::path current = UserDataFolder();
    std::error_code ec;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const std::string& part = (*parts)[i];
        // Existing spellings are kept at each level: with a folder "SAVE" present, "save/a.dat"
        // leads to SAVE/a.dat instead of a second folder beside it.
        if (auto existing = FindEntry(current, part)) {
            current = *existing;
        } else {
            current /= part;
        }
        // Every part but the last is a folder and must exist before the next part is looked up in
        // it. The file itself is not created.
        if (i + 1 < parts->size()) {
            fs::create_directories(current, ec);
            if (ec) return fail(ec.value());
        }
    }
    // Needed for a name of one part, for which the loop makes no folder: the user data folder
    // itself may still be missing.
    fs::create_directories(current.parent_path(), ec);
    if (ec) return fail(ec.value());
    return current;
}

std::vector<std::string> FilesInFolder(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting gives callers a stable, bytewise order.
    std::sort(names.begin(), names.end());
    return names;
}

bool MakeEmptyFolder(const fs::path& folder, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why != nullptr) *why = std::move(reason);
        return false;
    };
    std::error_code ec;
    // A link standing for the folder is never followed: the folder it points to is not the
    // program's to empty.
    if (fs::is_symlink(fs::symlink_status(folder, ec))) return fail("it is a symbolic link");
    fs::create_directories(folder, ec);
    if (ec) return fail(ec.message());
    // Looked at again without following links, since create_directories can succeed on a link to a
    // folder.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return fail("it is not a folder");
    // The entries are gathered first because removing them during the listing could make the
    // iterator skip some. A failure later on leaves those already removed gone.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) return fail(ec.message());
    // remove_all takes a link inside away itself, never what it points to.
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, ec);
        if (ec) return fail(entry.string() + " cannot be removed: " + ec.message());
    }
    return true;
}

std::string DescribeSearch(std::string_view name) {
    std::string text(name);
    text += " (searched ";
    text += GameFolder().string();
    text += ")";
    return text;
}

}  // namespace nv7::platform
