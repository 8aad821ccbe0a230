// nv7world: looks at a game folder's world: draws its map, checks its rules.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folders.h"
#include "sea/sea_area.h"
#include "tools/nv7world/validate.h"
#include "tools/nv7world/world_picture.h"
#include "world/climate.h"

namespace {

using nv7::world_tool::WorldUnderTest;

void LoadWorld(WorldUnderTest& world, const char* folder) {
    world.folder = folder;
    nv7::platform::SetGameFolder(world.folder);
    // Only the game folder counts here, never the user's own files.
    nv7::platform::SetUserDataFolder(world.folder / ".no-user-data");
    world.map.Load();
}

// The authored tables of the world: $NV7_WORLDDATA, else the source tree's worlddata/.
bool LoadTables(WorldUnderTest& world) {
    const char* folder = std::getenv("NV7_WORLDDATA");
    const std::filesystem::path path = folder != nullptr ? folder : NV7_WORLDDATA_DIR;
    std::vector<std::string> errors;
    world.tablesLoaded = nv7::pack::LoadWorldTables(path, world.tables, errors);
    for (const auto& error : errors)
        std::fprintf(stderr, "nv7world: %s\n", error.c_str());
    return world.tablesLoaded;
}

// The climate grid a map option asks for: 0 and 1 the winds of months 0-5 and 6-11, 2 the
// current, -1 none.
int ClimateOption(std::vector<std::string_view>& args) {
    constexpr std::string_view kOptions[] = {"--wind-jan-jun", "--wind-jul-dec", "--current"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        for (int grid = 0; grid < 3; ++grid) {
            if (args[i] != kOptions[grid]) continue;
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            return grid;
        }
    }
    return -1;
}

int Map(const std::vector<std::string_view>& given) {
    std::vector<std::string_view> args = given;
    const int climate = ClimateOption(args);
    if (args.size() != 2 && args.size() != 6 && args.size() != 7) return 2;
    WorldUnderTest world;
    LoadWorld(world, std::string(args[0]).c_str());
    if (!world.map.IsLoaded()) {
        std::fprintf(stderr, "nv7world: no sound World.dat in %s\n", std::string(args[0]).c_str());
        return 1;
    }
    auto picture = nv7::world_tool::DrawWorldMap(world.map);
    nv7::world_tool::DrawSeaAreas(picture);
    if (LoadTables(world)) nv7::world_tool::DrawWorldPlaces(picture, world.tables);
    if (climate >= 0) {
        nv7::world_tool::DrawClimateGrid(
            picture,
            nv7::GetClimateGrid().subspan(static_cast<std::size_t>(climate) * nv7::kClimateCells,
                                          nv7::kClimateCells));
    }
    if (args.size() >= 6) {
        nv7::world_tool::MapRegion region;
        region.west = std::atof(std::string(args[2]).c_str());
        region.north = std::atof(std::string(args[3]).c_str());
        region.east = std::atof(std::string(args[4]).c_str());
        region.south = std::atof(std::string(args[5]).c_str());
        const int scale = args.size() == 7 ? std::atoi(std::string(args[6]).c_str()) : 4;
        picture = nv7::world_tool::CropRegion(picture, region, scale);
    }
    if (!nv7::world_tool::WritePng(std::string(args[1]), picture)) {
        std::fprintf(stderr, "nv7world: cannot write %s\n", std::string(args[1]).c_str());
        return 1;
    }
    return 0;
}

int Validate(const std::vector<std::string_view>& args) {
    if (args.size() != 1) return 2;
    WorldUnderTest world;
    LoadWorld(world, std::string(args[0]).c_str());
    int problemCount = 0;
    for (const auto& rule : nv7::world_tool::ValidationRules()) {
        std::vector<std::string> problems;
        rule.check(world, problems);
        for (const auto& problem : problems) {
            std::printf("%.*s: %s\n", static_cast<int>(rule.name.size()), rule.name.data(),
                        problem.c_str());
        }
        problemCount += static_cast<int>(problems.size());
    }
    std::printf("%d problems\n", problemCount);
    return problemCount == 0 ? 0 : 1;
}

// What the grid says about one place, and the nearest water a ship can stand on.
int Where(const std::vector<std::string_view>& args) {
    if (args.size() != 3) return 2;
    WorldUnderTest world;
    LoadWorld(world, std::string(args[0]).c_str());
    if (!world.map.IsLoaded()) {
        std::fprintf(stderr, "nv7world: no sound World.dat in %s\n", std::string(args[0]).c_str());
        return 1;
    }
    const double longitude = std::atof(std::string(args[1]).c_str());
    const double latitude = std::atof(std::string(args[2]).c_str());
    const int x = static_cast<int>(nv7::ocean_map::MapXFromLongitude(longitude));
    const int y = static_cast<int>(nv7::ocean_map::MapYFromLatitude(latitude));
    const std::uint16_t cell = world.map.GetCell(x / 16, y / 16);
    const char* kind = nv7::COceanMapData::IsOpenSea(cell) ? "open sea"
                       : nv7::COceanMapData::IsCoast(cell) ? "coast"
                                                           : "land";
    std::printf("map (%d, %d) cell (%d, %d): %s, %s, sea area %d\n", x, y, x / 16, y / 16, kind,
                nv7::world_tool::IsAtSea(world.map, x, y) ? "at sea" : "blocked",
                nv7::FindSeaAreaAt(x, y));
    // The nearest cell centre where a ship may stand, ring by ring.
    for (int ring = 0; ring <= 64; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const int cx = (x / 16 + dx) * 16 + 8;
                const int cy = (y / 16 + dy) * 16 + 8;
                if (cy < 0 || !nv7::world_tool::IsAtSea(world.map, cx, cy)) continue;
                std::printf("nearest water: map (%d, %d), %d cells away\n", cx, cy, ring);
                return 0;
            }
        }
    }
    std::printf("no water within 64 cells\n");
    return 0;
}

struct Command {
    std::string_view name;
    std::string_view usage;
    int (*run)(const std::vector<std::string_view>& args);
};

const Command kCommands[] = {
    {"map",
     "nv7world map DIR OUT.png [WEST NORTH EAST SOUTH [SCALE]] [--wind-jan-jun|--wind-jul-dec|\n"
     "      --current]   draw the world of game folder DIR, or the part within those longitudes\n"
     "      and latitudes, SCALE pixels a cell, with the arrows of a climate grid",
     Map},
    {"validate", "nv7world validate DIR   check the world of game folder DIR", Validate},
    {"where", "nv7world where DIR LON LAT   what the grid says at a place, the nearest water",
     Where},
};

int Usage(std::FILE* out) {
    std::fprintf(out, "usage:\n");
    for (const auto& command : kCommands) {
        std::fprintf(out, "  %.*s\n", static_cast<int>(command.usage.size()), command.usage.data());
    }
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(stderr);
    const std::string_view name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") return Usage(stdout);
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const auto& command : kCommands) {
        if (command.name == name) {
            const int result = command.run(args);
            return result == 2 ? Usage(stderr) : result;
        }
    }
    std::fprintf(stderr, "nv7world: unknown command '%s'\n", argv[1]);
    return Usage(stderr);
}
