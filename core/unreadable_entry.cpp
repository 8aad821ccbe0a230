#include "core/unreadable_entry.h"

#include <errno.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "platform/folders.h"

namespace nv7 {
namespace {

void Tell(std::string_view file, int entry) {
    // Once for each entry of each file of the game folder (a later game folder is another).
    static std::set<std::pair<std::string, int>> told;
    if (!told.emplace((platform::GameFolder() / file).string(), entry).second) return;
    std::string line(file);
    if (entry >= 0) line += " entry " + std::to_string(entry);
    line += " cannot be read";
    if (!platform::FindGameFile(file)) line += " (the file is not in the game folder)";
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
}

}  // namespace

void ReportUnreadableEntry(std::string_view file, int entry) {
    if (entry < 0 || file.empty()) return;
    Tell(file, entry);
}

void ReportUnreadableFile(std::string_view file) {
    if (file.empty()) return;
    Tell(file, -1);
}

}  // namespace nv7
