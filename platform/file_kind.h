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

}  // namespace nv7::platform
