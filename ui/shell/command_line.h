#pragma once
// Options the programs take on their command line.

#include <string>

#include "ui/shell/session.h"

namespace nv7 {

struct CommandLine {
    std::string dataDir;      // --data-dir FOLDER: the game folder
    SSessionOptions session;  // --record, --replay and their company (ui/shell/session.h)
    bool ok = true;           // false when an option was not understood
    std::string error;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage line after the program's name.
inline constexpr const char* kCommandLineUsage =
    "[--data-dir FOLDER] [--record FILE] [--random-input SEED] [--frames N]\n"
    "       [--replay FILE [--out FOLDER] [--saves FOLDER] [--watch] [--pictures]]";

// Sets the game folder and the user folders of this edition from the options.
void ApplyCommandLine(const CommandLine& options);

}  // namespace nv7
