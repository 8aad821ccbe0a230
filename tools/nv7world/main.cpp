// nv7world: looks at a game folder's world: draws its map, checks its rules, tells what lies at
// a place. Arguments are checked before anything is read: a refused one says why and the
// command ends with 2.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folders.h"
#include "tools/nv7world/arguments.h"
#include "tools/nv7world/validate.h"
#include "tools/nv7world/world_picture.h"
#include "world/climate.h"
#include "world/sea_area.h"

namespace {

using nv7::world_tool::Edition;
using nv7::world_tool::WorldUnderTest;
namespace ocean_map = nv7::ocean_map;

// A command must keep to other values for its ordinary results, because main prints the usage text
// whenever it gets this one.
constexpr int kRefused = 2;

int Refuse(const std::string& why) {
    std::fprintf(stderr, "nv7world: %s\n", why.c_str());
    return kRefused;
}

// Why DIR cannot be the game folder a command reads (it does not exist, or it is a file, a named
// pipe, ...); empty when it can. Only looked at: nothing in it is read before it passes.
std::string FolderProblem(std::string_view folder) {
    // The platform check takes no path, so the folder has to be set first. The setting outlasts
    // this call.
    nv7::platform::SetGameFolder(std::string(folder));
    const std::string problem = nv7::platform::GameFolderProblem();
    if (problem.empty()) return problem;
    return "the game folder " + std::string(folder) + " " + problem;
}

// Takes an option out of the arguments; whether it was there.
bool TakeOption(std::vector<std::string_view>& args, std::string_view option) {
    // Just the first copy goes. A repeated option leaves its second copy among the positional
    // arguments, where it adds to their count.
    const auto found = std::find(args.begin(), args.end(), option);
    if (found == args.end()) return false;
    args.erase(found);
    return true;
}

// The climate grid a map option asks for: 0 and 1 the winds of months 0-5 and 6-11, 2 the
// current, -1 none.
int ClimateOption(std::vector<std::string_view>& args) {
    constexpr std::string_view kOptions[] = {"--wind-jan-jun", "--wind-jul-dec", "--current"};
    // Of two climate options the first in the table's order is taken and the other stays in args:
    // DIR OUT.png and one left over make three arguments, which Map refuses.
    for (int grid = 0; grid < 3; ++grid) {
        if (TakeOption(args, kOptions[grid])) return grid;
    }
    return -1;
}

// Reads just the map for Where, which uses no towns or routes. Load takes no folder argument, so
// the game folder is set before it. A failure has been reported on stderr when this returns false.
bool LoadMap(WorldUnderTest& world, std::string_view folder) {
    world.folder = std::string(folder);
    nv7::platform::SetGameFolder(world.folder);
    if (world.map.Load()) return true;
    std::fprintf(stderr, "nv7world: no sound World.dat in %s\n", world.folder.c_str());
    return false;
}

// The cell of a longitude and latitude in range.
int CellX(double longitude) {
    // The map coordinate is cut to whole units, then divided into cells. The clamp keeps a place
    // at the very edge, such as longitude 180, within the columns of the grid.
    return std::clamp(
        static_cast<int>(ocean_map::MapXFromLongitude(longitude)) / ocean_map::kCellSize, 0,
        ocean_map::kWidth - 1);
}
int CellY(double latitude) {
    return std::clamp(
        static_cast<int>(ocean_map::MapYFromLatitude(latitude)) / ocean_map::kCellSize, 0,
        ocean_map::kHeight - 1);
}

// The part of the map a command line asks for, checked: each bound a number in range, west of
// east and north of south, and the picture no larger than kMaxPicturePixels.
std::optional<nv7::world_tool::MapRegion> ParseRegion(std::span<const std::string_view> bounds,
                                                      int scale, std::string& why) {
    // The bounds come in the order WEST NORTH EAST SOUTH and there must be four of them. The first
    // bad one ends the parsing, so why holds its reason.
    const auto west = nv7::world_tool::ParseLongitude(bounds[0], why);
    if (!west) return std::nullopt;
    const auto north = nv7::world_tool::ParseLatitude(bounds[1], why);
    if (!north) return std::nullopt;
    const auto east = nv7::world_tool::ParseLongitude(bounds[2], why);
    if (!east) return std::nullopt;
    const auto south = nv7::world_tool::ParseLatitude(bounds[3], why);
    if (!south) return std::nullopt;
    // Equal bounds are refused, and so is a region across the 180th meridian: west 170 and east
    // -170 fail the first test.
    if (*west >= *east || *south >= *north) {
        why =
            "the region must run from west to east and from north to south (WEST < EAST, "
            "SOUTH < NORTH)";
        return std::nullopt;
    }
    // Both end cells count, hence the + 1: columns 10 to 19 at scale 4 give 10 x 4 = 40 pixels.
    // Rows grow southwards, so the north row is subtracted from the south one.
    const std::int64_t width = (CellX(*east) - CellX(*west) + 1) * std::int64_t{scale};
    const std::int64_t height = (CellY(*south) - CellY(*north) + 1) * std::int64_t{scale};
    if (width * height > nv7::world_tool::kMaxPicturePixels) {
        why = std::string("a picture of ")
                  .append(std::to_string(width))
                  .append(" x ")
                  .append(std::to_string(height))
                  .append(" pixels is larger than ")
                  .append(std::to_string(nv7::world_tool::kMaxPicturePixels))
                  .append("; choose a smaller region or scale");
        return std::nullopt;
    }
    return nv7::world_tool::MapRegion{*west, *north, *east, *south};
}

int Map(const std::vector<std::string_view>& given) {
    std::vector<std::string_view> args = given;
    // Options may stand anywhere on the line, so they are taken out before the rest is counted and
    // read by position.
    const int climate = ClimateOption(args);
    const Edition edition = TakeOption(args, "--base") ? Edition::Base : Edition::Enhanced;
    if (args.size() != 2 && args.size() != 6 && args.size() != 7) {
        return Refuse("map takes a folder, a picture and optionally a region and a scale");
    }
    std::optional<nv7::world_tool::MapRegion> region;
    int scale = 4;
    if (args.size() >= 6) {
        std::string why;
        // The scale is settled before the region because ParseRegion needs it for the picture's
        // size. With six arguments it stays 4; with two it is not used.
        if (args.size() == 7) {
            const auto chosen = nv7::world_tool::ParseWholeNumber(args[6], "scale", 1, 16, why);
            if (!chosen) return Refuse(why);
            scale = *chosen;
        }
        region = ParseRegion(std::span(args).subspan(2, 4), scale, why);
        if (!region) return Refuse(why);
    }
    // The folder is looked at after the other arguments, so a bad number is refused without
    // touching the disk.
    if (const std::string why = FolderProblem(args[0]); !why.empty()) return Refuse(why);

    WorldUnderTest world;
    nv7::world_tool::LoadWorldFolder(world, std::string(args[0]), edition);
    if (!world.map.IsLoaded()) {
        std::fprintf(stderr, "nv7world: no sound World.dat in %s\n", world.folder.c_str());
        return 1;
    }
    auto picture = nv7::world_tool::DrawWorldMap(world.map);
    // Everything is drawn into the same whole-world picture, so the order decides what lies on
    // top: sea areas, then places, then the climate arrows.
    nv7::world_tool::DrawSeaAreas(picture);
    const nv7::world_tool::WorldPlaces places = nv7::world_tool::PlacesOf(world);
    nv7::world_tool::DrawWorldPlaces(picture, places);
    // The -1 for no grid must not reach subspan, where the cast would make it a huge offset. The
    // grids lie one after another, so the current, grid 2, starts at 2 * kClimateCells.
    if (climate >= 0) {
        nv7::world_tool::DrawClimateGrid(
            picture,
            nv7::GetClimateGrid().subspan(static_cast<std::size_t>(climate) * nv7::kClimateCells,
                                          nv7::kClimateCells));
    }
    // Cropping comes last, so the drawing steps above work on the whole world whatever region was
    // asked for.
    if (region) picture = nv7::world_tool::CropRegion(picture, *region, scale);
    if (!nv7::world_tool::WritePng(std::string(args[1]), picture)) {
        std::fprintf(stderr, "nv7world: cannot write %s\n", std::string(args[1]).c_str());
        return 1;
    }
    // A picture without the towns misleads: it is written, and the command fails.
    if (places.towns.empty()) {
        for (const auto& problem : world.libraryProblems[0])
            std::fprintf(stderr, "nv7world: %s\n", problem.c_str());
        std::fprintf(stderr, "nv7world: the map shows no towns or routes\n");
        return 1;
    }
    return 0;
}

int Validate(const std::vector<std::string_view>& given) {
    std::vector<std::string_view> args = given;
    const Edition edition = TakeOption(args, "--base") ? Edition::Base : Edition::Enhanced;
    if (args.size() != 1) return Refuse("validate takes one game folder");
    if (const std::string why = FolderProblem(args[0]); !why.empty()) return Refuse(why);
    WorldUnderTest world;
    nv7::world_tool::LoadWorldFolder(world, std::string(args[0]), edition);
    int problemCount = 0;
    for (const auto& rule : nv7::world_tool::ValidationRules()) {
        if (!rule.AppliesTo(edition)) continue;
        // A fresh list for each rule, so that its size added to the total below counts no problem
        // twice.
        std::vector<std::string> problems;
        rule.check(world, problems);
        for (const auto& problem : problems) {
            std::printf("%.*s: %s\n", static_cast<int>(rule.name.size()), rule.name.data(),
                        problem.c_str());
        }
        problemCount += static_cast<int>(problems.size());
    }
    std::printf("%d problems\n", problemCount);
    // The count itself must not become the status: two problems would equal kRefused and main
    // would print the usage.
    return problemCount == 0 ? 0 : 1;
}

// Takes map units, not cells, and they must lie on the map; Where clamps them before the call. A
// cell that is neither open sea nor coast counts as land.
const char* Kind(const nv7::COceanMapData& map, int x, int y) {
    const std::uint16_t cell = map.GetCell(x / ocean_map::kCellSize, y / ocean_map::kCellSize);
    return nv7::COceanMapData::IsOpenSea(cell) ? "open sea"
           : nv7::COceanMapData::IsCoast(cell) ? "coast"
                                               : "land";
}

// What the grid says about one place, and the nearest water a ship can stand on, searched ring
// by ring of cells around the place's cell.
int Where(const std::vector<std::string_view>& args) {
    if (args.size() != 3) return Refuse("where takes a folder, a longitude and a latitude");
    std::string why;
    const auto longitude = nv7::world_tool::ParseLongitude(args[1], why);
    if (!longitude) return Refuse(why);
    const auto latitude = nv7::world_tool::ParseLatitude(args[2], why);
    if (!latitude) return Refuse(why);
    if (const std::string problem = FolderProblem(args[0]); !problem.empty())
        return Refuse(problem);
    WorldUnderTest world;
    if (!LoadMap(world, args[0])) return 1;

    const int cellX = CellX(*longitude);
    const int cellY = CellY(*latitude);
    // This clamp matches the one in CellX: x / kCellSize gives cellX again, so Kind looks at the
    // same cell that is printed.
    const int x = std::clamp(static_cast<int>(ocean_map::MapXFromLongitude(*longitude)), 0,
                             ocean_map::kWidth * ocean_map::kCellSize - 1);
    const int y = std::clamp(static_cast<int>(ocean_map::MapYFromLatitude(*latitude)), 0,
                             ocean_map::kHeight * ocean_map::kCellSize - 1);
    std::printf("the place: map (%d, %d) in cell (%d, %d): %s, %s, sea area %d\n", x, y, cellX,
                cellY, Kind(world.map, x, y),
                nv7::world_tool::IsAtSea(world.map, x, y) ? "a ship may stand there"
                                                          : "no ship may stand there",
                nv7::FindSeaAreaAt(x, y));
    constexpr int kRings = 64;
    // The first hit ends the search, so smaller rings win. Within a ring the order is from the
    // north row down and from west to east.
    for (int ring = 0; ring <= kRings; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                // The loops walk the full square and this keeps its border, as the inner cells
                // were tried in earlier rings. Ring 0 is the place's own cell, ring 1 the 8 around
                // it, ring 2 the next 16.
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const int cy = cellY + dy;
                // Rows end at the top and bottom of the map, while columns wrap around the world.
                if (cy < 0 || cy >= ocean_map::kHeight) continue;
                // Adding kWidth keeps the remainder from going negative: column 0 with dx -1 gives
                // column kWidth - 1.
                const int cx = (cellX + dx + ocean_map::kWidth) % ocean_map::kWidth;
                const int mx = cx * ocean_map::kCellSize + ocean_map::kCellSize / 2;
                const int my = cy * ocean_map::kCellSize + ocean_map::kCellSize / 2;
                // The cell's centre is tested, not the place asked about, so ring 0 can fail even
                // where a ship may stand at the place itself.
                if (!nv7::world_tool::IsAtSea(world.map, mx, my)) continue;
                std::printf(
                    "the nearest water from the centre of cell (%d, %d): map (%d, %d), "
                    "%d cells away\n",
                    cellX, cellY, mx, my, ring);
                return 0;
            }
        }
    }
    // Finding no water is still an answer, so the status stays 0.
    std::printf("no water within %d cells of the centre of cell (%d, %d)\n", kRings, cellX, cellY);
    return 0;
}

struct Command {
    std::string_view name;
    std::string_view usage;
    // Gets the arguments after the command's name and returns the exit status; kRefused makes main
    // add the usage text.
    int (*run)(const std::vector<std::string_view>& args);
};

// Both the lookup in main and the usage text walk this table, so a command added here is found and
// listed. Names must differ, as the first match runs.
const Command kCommands[] = {
    {"map",
     "nv7world map [--base] DIR OUT.png [WEST NORTH EAST SOUTH [SCALE]]\n"
     "      [--wind-jan-jun|--wind-jul-dec|--current]\n"
     "      draw the world of game folder DIR with its towns and routes, or the part within those\n"
     "      longitudes (-180 to 180) and latitudes (-90 to 90), SCALE (1 to 16, else 4) pixels a\n"
     "      cell and at most 50 million pixels, with the arrows of a climate grid",
     Map},
    {"validate",
     "nv7world validate [--base] DIR   check the world of game folder DIR (--base: of the base\n"
     "      edition); loads the folder's world data libraries",
     Validate},
    {"where",
     "nv7world where DIR LON LAT   what the grid says at a place, and the nearest water from\n"
     "      the centre of its cell",
     Where},
};

int Usage(std::FILE* out) {
    std::fprintf(out, "usage:\n");
    for (const auto& command : kCommands) {
        std::fprintf(out, "  %.*s\n", static_cast<int>(command.usage.size()), command.usage.data());
    }
    // Help that was asked for goes to stdout and succeeds; on stderr the text follows a mistake
    // and the status is 2.
    return out == stdout ? 0 : kRefused;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(stderr);
    const std::string_view name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") return Usage(stdout);
    // The views point into argv, which lasts as long as the program. With a command name alone the
    // list is empty, and the argc test above keeps argv + 2 from passing the end.
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const auto& command : kCommands) {
        if (command.name == name) {
            const int result = command.run(args);
            // The command has printed its reason by now; the usage follows it and returns the same
            // status.
            return result == kRefused ? Usage(stderr) : result;
        }
    }
    std::fprintf(stderr, "nv7world: unknown command '%s'\n", argv[1]);
    return Usage(stderr);
}
