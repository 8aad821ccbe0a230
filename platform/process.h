#pragma once
// Starting another program of this system: one that lies beside the running executable, as a
// process of its own that the caller does not wait for.

#include <string_view>

namespace nv7::platform {

// Starts the program `fileName` (a plain file name, no folder) from the running executable's
// folder with no arguments, this program's environment and current folder, in a process group
// of its own so that the caller's end or its signals do not take it along. True when it started;
// false when the name is not a plain file name or the program is missing or cannot be run.
bool StartProgramBeside(std::string_view fileName);

}  // namespace nv7::platform
