#pragma once
// Options the programs take on their command line.

#include <string>

namespace nv7 {

struct CommandLine {
    std::string dataDir;  // --data-dir FOLDER: the game folder
    bool ok = true;       // false when an option was not understood
    std::string error;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// Sets the game folder and the user folders of this edition from the options.
void ApplyCommandLine(const CommandLine& options);

}  // namespace nv7
