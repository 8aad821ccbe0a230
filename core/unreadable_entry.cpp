#include "core/unreadable_entry.h"

#include <errno.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "platform/folders.h"

namespace nv7 {
namespace {

// The innermost watch living; each knows the one around it.
CUnreadableFilesWatch*& InnermostWatch() {
    static CUnreadableFilesWatch* innermost = nullptr;
    return innermost;
}

void Tell(std::string_view file, int entry) {
    const auto missing = [&file] { return !platform::FindGameFile(file); };
    if (InnermostWatch() != nullptr) {
        const bool gone = missing();
        for (CUnreadableFilesWatch* watch = InnermostWatch(); watch != nullptr;
             watch = watch->Outer())
            watch->Add(file, gone);
    }
    // Once for each entry of each file of the game folder (a later game folder is another).
    static std::set<std::pair<std::string, int>> told;
    if (!told.emplace((platform::GameFolder() / file).string(), entry).second) return;
    std::string line(file);
    if (entry >= 0) line += " entry " + std::to_string(entry);
    line += " cannot be read";
    if (missing()) line += " (the file is not in the game folder)";
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
}

}  // namespace

CUnreadableFilesWatch::CUnreadableFilesWatch() : outer_(InnermostWatch()) {
    InnermostWatch() = this;
}

CUnreadableFilesWatch::~CUnreadableFilesWatch() {
    // Watches end in the reverse order of their start (they live on the stack).
    if (InnermostWatch() == this) InnermostWatch() = outer_;
}

void CUnreadableFilesWatch::Add(std::string_view file, bool missing) {
    for (const SFile& known : files_)
        if (known.name == file) return;
    files_.push_back({std::string(file), missing});
}

void ReportUnreadableEntry(std::string_view file, int entry) {
    if (entry < 0 || file.empty()) return;
    Tell(file, entry);
}

void ReportUnreadableFile(std::string_view file) {
    if (file.empty()) return;
    Tell(file, -1);
}

}  // namespace nv7
