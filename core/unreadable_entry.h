#pragma once
// A picture, text or script of a data file that cannot be read leaves its screen without it (a
// picture stays empty, a message window without its text). So that the player or a script learns
// which file to mend, one line on standard error names the file and the entry, once for each:
// "<program>: <file> entry <n> cannot be read" (and "(the file is not in the game folder)" when
// that is why).

#include <string_view>

namespace nv7 {

// An entry of a pack or archive. A negative entry is a caller's "none" and is not told.
void ReportUnreadableEntry(std::string_view file, int entry);
// A file that is one picture.
void ReportUnreadableFile(std::string_view file);

}  // namespace nv7
