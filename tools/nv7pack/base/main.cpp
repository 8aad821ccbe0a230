// nv7pack-base: nv7pack's report of the base edition's save slots, built on the base edition's
// own world so that the slot is judged by that edition's load. nv7pack runs it for
// `nv7pack save info --base`; it reads every slot it is given as one of the base edition.
#include <cstdio>
#include <string_view>
#include <vector>

#include "tools/nv7pack/cmd/commands.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "save") {
        std::fprintf(stderr, "usage: nv7pack-base save info SLOTFILE [--data-dir DIR]\n");
        return 2;
    }
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    return nv7::pack::cmd::RunSave(args);
}
