#pragma once
// The formats nv7pack handles; each lives in a file of its own and takes the arguments that
// follow its name (args[0] is the command, such as "create").

#include <span>
#include <string_view>

namespace nv7::pack::cmd {

using Args = std::span<const std::string_view>;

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
