#pragma once
// What the start-up checks before it opens anything, and how a failed start says why.
//
// The game's own message boxes stay as the game shows them; beside each, one line on standard
// error names the folder or file and the reason (the system's or the loader's words), so that a
// user who started the program from a terminal, or a script, learns what to mend.

#include <string_view>

namespace nv7 {

// The game folder exists, can be read and holds at least one of the edition's data files. When
// it does not, a message box says so, a line on standard error names the folder and the reason,
// and the answer is false. Checked before anything else is tried.
bool CheckGameFolder();

// Writes "<program>: <text>" to standard error as one line.
void ReportStartProblem(std::string_view text);

}  // namespace nv7
