#pragma once
// The program: start-up, the outer loop of display passes, and the end.

#include <cstdint>

namespace nv7 {

// What the program entry calls of the layers above the engine; the programs (app/) bind them
// before ProgramMain. An unbound hook is not called.
struct SProgramHooks {
    // Checks the data files of the game folder once the world data libraries passed; false ends
    // the start (it has said why).
    bool (*checkDataFiles)() = nullptr;
    // Reads the revision word of every hero's event file once sound is up.
    void (*cacheEventFileRevisions)() = nullptr;
    // The opening of the first pass.
    void (*playOpening)() = nullptr;
    // One run of the game object: nonzero asks for another pass (the settings changed).
    int (*runGame)() = nullptr;
    // The settings dialog after a failed display start: one of its results
    // (ui/shell/settings_dialog.h); any but cancelled gives new settings to try.
    int (*runSettingsDialog)() = nullptr;
    // Asked before a close of the window in play ends the game; true to close.
    bool (*confirmQuit)() = nullptr;
};
void SetProgramHooks(const SProgramHooks& hooks);
const SProgramHooks& ProgramHooks();

// Parses the command line and runs the program; returns the exit status.
int ProgramMain(int argc, const char* const* argv);

// Runs the program once the folders are set and the session begun (ProgramMain has claimed the
// single instance first, unless the session replays): 0 when it ended because its window was
// closed, nonzero when the start-up failed.
int RunProgram();

// Keeps the program to one running instance of the edition per user. False when this start must
// end with `status` (0 in both cases): another instance runs and was asked to raise its window,
// or the lock is held and nobody answers (the abnormal-end message). Without a place for the lock
// the program runs unguarded, and says so on standard error with the places tried and why each
// could not serve.
bool ClaimProgramInstance(int& status);

// Whether the display services found are recent enough; below the edition's level it says so
// in a message box and answers false.
bool AcceptDisplayServices(std::uint32_t version);

// The enhanced edition cannot start a game without both world data libraries: each is tried in
// a child process (world/data/dll_manager.h); one that is missing, damaged or crashes there is
// named in a message box and the answer is false. The base edition has none and answers true.
bool CheckWorldLibraries();

}  // namespace nv7
