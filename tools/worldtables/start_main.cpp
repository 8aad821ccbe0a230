// nv7starttables: turns the authored start data of worlddata/ (persons.tsv, forces.tsv,
// fleets.tsv, checked against the towns' start state) into the built-in start tables of the
// program and the world data libraries: the fixed fleet, person and force records of both
// worlds and of the base edition, and the person and force names. Run by the build; it writes
// its output only when it changed, so an unchanged world does not rebuild the program.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/nv7pack/lib/start_tables.h"
#include "tools/nv7pack/lib/tsv_rows.h"
#include "tools/nv7pack/lib/world_tables.h"

int main(int argc, char** argv) {
    using namespace nv7::pack;
    if (argc != 3) {
        std::fprintf(stderr, "usage: nv7starttables WORLDDATA_DIR OUT.h\n");
        return 2;
    }
    WorldTables world;
    StartTables start;
    std::vector<std::string> errors;
    const bool worldOk = LoadWorldTables(argv[1], world, errors);
    if (LoadStartTables(argv[1], start, errors) && worldOk) CheckStartTables(start, world, errors);
    if (!errors.empty()) {
        for (const auto& error : errors)
            std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!WriteGeneratedFile(argv[2], GenerateStartTables(start, world))) {
        std::fprintf(stderr, "nv7starttables: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
