#pragma once
// The formats nv7pack handles; each lives in a file of its own and takes the arguments that
// follow its name (args[0] is the command, such as "create").

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_kind.h"

namespace nv7::pack::cmd {

using Args = std::span<const std::string_view>;

// The status of a command line a command cannot take: a wrong argument, or a name that is not
// what the command reads.
inline constexpr int kMisuse = 2;

// Whether a file the command line names to be read is one: false, after standard error said what
// stands there ("nv7pack: NAME: a named pipe, not a file"), for a named pipe, a device, a socket
// or a folder, which the command refuses with kMisuse before it opens anything (a pipe would hold
// the read until a writer came). A name with nothing there passes: its read says so.
inline bool NamesAFile(std::string_view path) {
    const std::string name(path);
    const std::string kind = platform::NotAFileKind(name);
    if (kind.empty()) return true;
    std::fprintf(stderr, "nv7pack: %s: %s, not a file\n", name.c_str(), kind.c_str());
    return false;
}

struct Format {
    std::string_view name;
    std::string_view usage;  // one or more lines "nv7pack NAME ..."
    int (*run)(Args args);   // exit status: 0 done, 1 failed, 2 misuse
};

std::span<const Format> Formats();

int RunEvent(Args args);
int RunLW2(Args args);
int RunLnk(Args args);
int RunMessage(Args args);
int RunRouteCache(Args args);
int RunSave(Args args);
int RunSysdata(Args args);
int RunWorldMap(Args args);

}  // namespace nv7::pack::cmd
