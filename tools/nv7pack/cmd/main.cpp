// nv7pack: writes, lists and unpacks the game's data formats.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/nv7pack/cmd/commands.h"

namespace nv7::pack::cmd {

// Add a format here and in a file of its own.
std::span<const Format> Formats() {
    // One table serves both dispatch and help: main looks names up in it, and Usage prints the
    // usage texts in this order. It is static because the returned span only points at it and must
    // stay valid after the call. "help" has no function; its row is there for the usage text, and
    // main answers that name before it searches the table.
    static const Format formats[] = {
        {"help", "nv7pack help", nullptr},
        {"event",
         "nv7pack event build TEXT EVFILE [SCPACK] [--edition base]\n"
         "nv7pack event list EVFILE [SCPACK] [--edition base]\n"
         "nv7pack event check EVFILE [SCPACK] [--edition base]",
         RunEvent},
        {"lw2",
         "nv7pack lw2 create OUT FILE... [--raw] [--by-frequency]\n"
         "nv7pack lw2 list PACK\n"
         "nv7pack lw2 extract PACK INDEX OUT",
         RunLW2},
        {"lnk",
         "nv7pack lnk create OUT FILE...\n"
         "nv7pack lnk list PACK\n"
         "nv7pack lnk extract PACK INDEX OUT",
         RunLnk},
        {"message",
         "nv7pack message check TREE [--edition base]\n"
         "nv7pack message uses TREE [--edition base]\n"
         "    check: every message the edition's code in source tree TREE names is written in\n"
         "    TREE/worlddata/messages/ (none is still its numbered placeholder) and its %s / %d\n"
         "    conversions take what each call passes; calls that pass different lists are told\n"
         "    in notes, and the text takes what all of them pass. uses: each named id, the kinds\n"
         "    passed (s text, d number, * either, = shown as it is, ? formatted unseen) and the\n"
         "    call. The code is read, not compiled: ids are followed through constants, tables,\n"
         "    lines of ids, locals, fields, returns and wrappers; a text fetched and never\n"
         "    formatted is shown as it is and takes nothing. Limits: an id computed from a\n"
         "    run-time value is unresolved (a problem) unless its range is a known one (the\n"
         "    hero, a personality, ...); an argument list built at run time is not checked;\n"
         "    calls through function pointers are not followed, so a shared body that one\n"
         "    edition replaces through a run-time hook still counts as that edition's.",
         RunMessage},
        {"route",
         "nv7pack route check Route.nv7\n"
         "nv7pack route list Route.nv7",
         RunRouteCache},
        {"save",
         "nv7pack save info SLOTFILE [--base] [--data-dir DIR]\n"
         "    ends with 0 when the game's load takes the slot, 1 when it refuses it or asks\n"
         "    whether to go on, 3 with no verdict: without --data-dir the event file revision\n"
         "    and the event part are not checked, nor the body checksum that covers it; 2 when\n"
         "    SLOTFILE names no file, or DIR is no game folder of the edition (every hero's\n"
         "    event file there, read as that edition's).",
         RunSave},
        {"sysdata", "nv7pack sysdata info FILE [--base]", RunSysdata},
        {"world",
         "nv7pack world create COASTLINE.json[.gz] OUT/World.dat [OBJECT]\n"
         "nv7pack world list World.dat",
         RunWorldMap},
    };
    // The span takes its length from the array, so a new row needs no count to be changed.
    return formats;
}

}  // namespace nv7::pack::cmd

namespace {

// The stream also decides the status: help that was asked for goes to standard output and gives 0,
// while usage shown after a mistake goes to standard error and gives 2.
int Usage(std::FILE* out) {
    std::fprintf(out, "usage:\n");
    for (const auto& format : nv7::pack::cmd::Formats()) {
        // Copied into a string because "%s" needs a terminating null, which a string_view does not
        // promise.
        std::fprintf(out, "%s\n", std::string(format.usage).c_str());
    }
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first because argv[1] is read right after it.
    if (argc < 2) return Usage(stderr);
    std::string_view name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") return Usage(stdout);
    // Leaves out the program and format names, so "nv7pack lw2 list A" passes "list" and "A". With
    // only a format name the list is empty, which is why the Run functions test for that before
    // reading args[0]. The views point into argv, which lasts for the whole run.
    std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const auto& format : nv7::pack::cmd::Formats()) {
        // The name must match exactly, including case. The format's own status becomes the exit
        // status of the program.
        if (format.name == name && format.run != nullptr) return format.run(args);
    }
    std::fprintf(stderr, "nv7pack: unknown format '%s'\n", argv[1]);
    return Usage(stderr);
}
