#pragma once
// Options the programs take on their command line.

#include <string>
#include <string_view>

#include "ui/shell/session.h"

namespace nv7 {

struct CommandLine {
    std::string dataDir;      // --data-dir FOLDER: the game folder
    SSessionOptions session;  // --record, --replay and their company (ui/shell/session.h)
    bool ok = true;           // false when an option was not understood
    std::string error;
};

// Whose options: the games take every option below, the settings program only --data-dir.
enum class CommandLineOf { Game, SettingsProgram };

CommandLine ParseCommandLine(int argc, const char* const* argv,
                             CommandLineOf of = CommandLineOf::Game);

// The usage lines after the program's name.
inline constexpr const char* kCommandLineUsage =
    "[--data-dir FOLDER] [--record FILE] [--random-input SEED] [--frames N]\n"
    "       [--replay FILE [--out FOLDER] [--saves FOLDER] [--watch] [--pictures]]";
inline constexpr const char* kSettingsProgramUsage = "[--data-dir FOLDER]";

// A command line that was not understood: writes "PROGRAM: WHY" and the usage to standard error
// and answers the status the program ends with.
inline constexpr int kCommandLineRefused = 2;
int RefuseCommandLine(const CommandLine& options, std::string_view program, std::string_view usage);

// Sets the game folder and the user folders of this edition from the options.
void ApplyCommandLine(const CommandLine& options);

}  // namespace nv7
