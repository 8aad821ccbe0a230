#pragma once
// What stands at a path a user named as a file, told without opening it: opening a named pipe
// waits for a writer, and a device may wait or act as it opens. File::Open (platform/file.h)
// never waits either: it opens only a regular file.

#include <filesystem>
#include <string>

namespace nv7::platform {

// What stands at `path` when it is not a regular file, in the words a user is told: "a folder",
// "a named pipe", "a device", "a socket"; empty for a regular file (a link to one is one), and
// when nothing is there or it cannot be looked at (opening it then tells why).
std::string NotAFileKind(const std::filesystem::path& path);

// Opens `path` with `flags` (O_RDONLY or O_RDWR, and O_CLOEXEC) only when it is a regular file,
// never waiting on what is not: the descriptor, which then reads and writes as any file's waits;
// or -1 with errno set (EISDIR for a folder, EINVAL for a named pipe, a device or a socket).
int OpenRegularFile(const std::filesystem::path& path, int flags);

}  // namespace nv7::platform
