#include "platform/process.h"

#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

#include "platform/folders.h"

extern char** environ;

namespace nv7::platform {

bool StartProgramBeside(std::string_view fileName) {
    // Only a name: a folder part could lead anywhere.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find('/') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::string path = (ExecutableFolder() / std::string(fileName)).string();
    if (::access(path.c_str(), X_OK) != 0) return false;

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    // A group of its own (group id 0: the new process's id).
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string argument0 = path;
    char* const arguments[] = {argument0.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    return failed == 0;
}

}  // namespace nv7::platform
