#pragma once
// The game folder a command of nv7world looks at, read as the program reads it: its World.dat
// and, in the enhanced edition, its two world data libraries with the records they answer. The
// tables built into the program (routes, junctions, cultures, ships, goods) come with the tool.
//
// Loading a library runs its code, as the program's own start does.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sea/view/ocean_map_data.h"
#include "world/data/dll_manager.h"
#include "world/geometry.h"
#include "world/town/town.h"

namespace nv7::world_tool {

enum class Edition : std::uint8_t { Enhanced = 1, Base = 2 };

inline constexpr int kLibraryWorlds = 2;

struct WorldUnderTest {
    std::filesystem::path folder;
    Edition edition = Edition::Enhanced;
    COceanMapData map;  // loaded when World.dat is sound
    // Enhanced edition: the folder's World0.DLL and World1.DLL, loaded where they can be. What
    // is wrong with each (not there, not loadable, look-ups that give no record); each loaded
    // one's town records (copied out; none where it gives none) and its start records of
    // fleets, persons and forces, kept as the game keeps them (world/data/fixed_start_records.h).
    std::array<CDllManager, kLibraryWorlds> libraries;
    std::array<std::vector<std::string>, kLibraryWorlds> libraryProblems;
    std::array<std::vector<std::optional<std::array<std::uint8_t, kFixedTownRecordBytes>>>,
               kLibraryWorlds>
        townRecords;

    bool IsBase() const { return edition == Edition::Base; }
    // Whether a world's library loaded and answers all its records: only such a library's
    // records are checked by the rules of what it gives (the others' faults are reported as
    // the library's own).
    bool LibraryServes(int world) const;
    // The fixed town record bytes a serving library of the world gives; none otherwise.
    const std::uint8_t* TownRecord(int world, int town) const;
};

// A town as the folder gives it: world 0 or 1's library's record in the enhanced edition (none
// of a world whose library did not load), the built-in record in the base edition (world 0).
struct FolderTown {
    int world = 0;
    int town = 0;
    STownFixedRecord record;
};
std::vector<FolderTown> FolderTowns(const WorldUnderTest& world);

// Points the program's folders at `folder` and reads it (see above).
void LoadWorldFolder(WorldUnderTest& world, const std::filesystem::path& folder, Edition edition);

// The towns, junctions and routes to draw: the towns as the folder gives them (the enhanced
// edition's from World0.DLL, the base edition's built in), the junctions and routes of the
// edition's built-in tables.
struct WorldPlaces {
    struct Town {
        SWorldPoint position;
        SWorldPoint arrival;
        bool city = false;
    };
    struct Route {
        std::vector<SWorldPoint> points;  // town A's arrival point, the junctions, town B's
    };
    std::vector<Town> towns;
    std::vector<SWorldPoint> junctions;
    std::vector<Route> routes;
};
WorldPlaces PlacesOf(const WorldUnderTest& world);

}  // namespace nv7::world_tool
