// World.dat for the demo folder: the real world's ocean grid, made from the committed
// coastline data, and the route maps drawn over it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file.h"
#include "tools/demodata/route_map_pictures.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/world_map_generator.h"
#include "tools/nv7pack/lib/world_map_writer.h"

namespace nv7::demodata {

bool WriteWorldMap(const std::filesystem::path& folder) {
    const std::filesystem::path coastline =
        std::filesystem::path(NV7_WORLDDATA_DIR) / "coastline" / "land-10m.json.gz";
    std::string error;
    const auto cells = pack::GenerateWorldCells(coastline, "land", error);
    if (cells.empty()) {
        std::fprintf(stderr, "World.dat: %s\n", error.c_str());
        return false;
    }
    const auto bytes = pack::WriteWorldMap(cells);
    return platform::WriteWholeFile(folder / "World.dat", bytes.data(), bytes.size()) &&
           WriteRouteMapPictures(folder, cells);
}

}  // namespace nv7::demodata
