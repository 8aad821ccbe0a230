// nv7worldgen: makes World.dat, the ocean grid, from coastline polygons.
#include <cstdio>
#include <string>

#include "platform/file.h"
#include "platform/file_kind.h"
#include "tools/nv7pack/lib/world_map_generator.h"
#include "tools/nv7pack/lib/world_map_writer.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr,
                     "usage: nv7worldgen COASTLINE.json[.gz] OUT/World.dat [OBJECT]\n"
                     "  COASTLINE: a TopoJSON topology whose OBJECT (default 'land') holds the\n"
                     "  land polygons in longitude and latitude\n");
        return 2;
    }
    // A coastline that is no file (a named pipe, a folder) is refused as a wrong argument.
    if (const std::string kind = nv7::platform::NotAFileKind(argv[1]); !kind.empty()) {
        std::fprintf(stderr, "nv7worldgen: %s: %s, not a file\n", argv[1], kind.c_str());
        return 2;
    }
    const std::string object = argc == 4 ? argv[3] : "land";
    std::string error;
    const auto cells = nv7::pack::GenerateWorldCells(argv[1], object, error);
    if (cells.empty()) {
        std::fprintf(stderr, "nv7worldgen: %s\n", error.c_str());
        return 1;
    }
    const auto bytes = nv7::pack::WriteWorldMap(cells);
    if (!nv7::platform::WriteWholeFile(argv[2], bytes.data(), bytes.size())) {
        std::fprintf(stderr, "nv7worldgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
