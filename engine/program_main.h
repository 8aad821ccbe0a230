#pragma once
// The program: start-up, the outer loop of display passes, and the end.

namespace nv7 {

// Parses the command line and runs the program; returns the exit status.
int ProgramMain(int argc, const char* const* argv);

// Runs the program once the folders are set: 0 when it ended because its window was closed,
// nonzero when the start-up failed.
int RunProgram();

}  // namespace nv7
