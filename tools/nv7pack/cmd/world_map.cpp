// nv7pack world: makes World.dat, the ocean grid, from coastline polygons, and lists one.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file.h"
#include "sea/view/ocean_map_data.h"
#include "tools/nv7pack/cmd/commands.h"
#include "tools/nv7pack/lib/world_map_generator.h"
#include "tools/nv7pack/lib/world_map_writer.h"

namespace nv7::pack::cmd {

namespace {

// The argument counts include the command word, since RunWorldMap passes its arguments on whole:
// three without OBJECT, four with it.
int Create(Args args) {
    // create COASTLINE OUT [OBJECT]
    if (args.size() != 3 && args.size() != 4) return 2;
    if (!NamesAFile(args[1])) return kMisuse;
    const std::string object = args.size() == 4 ? std::string(args[3]) : "land";
    std::string error;
    const auto cells = GenerateWorldCells(std::string(args[1]), object, error);
    // An empty grid is the sign of failure, with the reason in error. Returning here keeps OUT
    // from being touched when generation fails.
    if (cells.empty()) {
        std::fprintf(stderr, "nv7pack: %s\n", error.c_str());
        return 1;
    }
    const auto bytes = WriteWorldMap(cells);
    return platform::WriteWholeFile(std::string(args[2]), bytes.data(), bytes.size()) ? 0 : 1;
}

int List(Args args) {
    // list WORLD.DAT
    if (args.size() != 2) return 2;
    if (!NamesAFile(args[1])) return kMisuse;
    std::string text;
    if (!platform::ReadWholeFile(std::string(args[1]), text)) {
        std::fprintf(stderr, "nv7pack: cannot read %s\n", std::string(args[1]).c_str());
        return 1;
    }
    COceanMapData map;
    // The span points into text without copying, so text has to stay alive and unchanged during
    // the call. A failed load is reported as a wrong size, with the expected grid beside the
    // actual byte count.
    if (!map.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
        std::fprintf(stderr, "nv7pack: %zu bytes, not a %d x %d grid of %zu bytes\n", text.size(),
                     ocean_map::kWidth, ocean_map::kHeight, ocean_map::kFileSize);
        return 1;
    }
    long counts[3] = {0, 0, 0};
    for (int y = 0; y < ocean_map::kHeight; ++y) {
        for (int x = 0; x < ocean_map::kWidth; ++x) {
            // The class value is used directly as the index, so the enum must keep open sea at 0,
            // coast at 1 and land at 2 to match the order printed below; a further class would
            // need a larger array.
            ++counts[static_cast<int>(ocean_map::ClassOf(map.GetCell(x, y)))];
        }
    }
    std::printf("%d x %d cells: %ld open sea, %ld coast, %ld land\n", ocean_map::kWidth,
                ocean_map::kHeight, counts[0], counts[1], counts[2]);
    return 0;
}

}  // namespace

int RunWorldMap(Args args) {
    // Guards the reads of args[0] below. An unknown word also ends with 2.
    if (args.empty()) return 2;
    if (args[0] == "create") return Create(args);
    if (args[0] == "list") return List(args);
    return 2;
}

}  // namespace nv7::pack::cmd
