/*
 * Reads a game folder into a WorldUnderTest and turns it into the towns, junctions and routes that
 * the checks and drawing work on. LoadWorldFolder comes first: it sets the game folder, loads the
 * map and, for the enhanced edition, fills the libraries, their town records and their problem
 * lists. LibraryServes then decides whether a library's data may be used, and TownRecord,
 * FolderTowns and PlacesOf all get enhanced towns through it. Base towns come from the built-in
 * records instead.
 */
#include "tools/nv7world/world_folder.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "edition/edition.h"
#include "platform/folders.h"
#include "world/data/authored_world.h"
#include "world/data/fixed_start_records.h"
#include "worlddata/world_tables.h"

namespace nv7::world_tool {

namespace {

constexpr int kBaseTownCount = edition::base::kTownCount;

// Each of the five look-ups must answer every index of its table: a library that answers none
// is some other library (or a foreign one), one that answers some is damaged.
void CheckLookUps(CDllManager& library, const std::string& name,
                  std::vector<std::string>& problems) {
    for (const SWorldLookUp& lookUp : WorldLookUps()) {
        int missing = 0;
        for (int n = 0; n < lookUp.count; ++n)
            missing += (library.*lookUp.get)(n) == nullptr ? 1 : 0;
        // A look-up that answers nothing ends the check, since further messages about the same
        // library would add nothing; one that answers in part is noted and the next is tried.
        if (missing == lookUp.count) {
            problems.push_back(name + ": not a world data library: " + library.GetProblem());
            return;
        }
        if (missing > 0) {
            problems.push_back(name + ": " + lookUp.name + " gives no record for " +
                               std::to_string(missing) + " of its " + std::to_string(lookUp.count) +
                               " indices");
        }
    }
}

void ReadLibrary(WorldUnderTest& world, int w) {
    const auto index = static_cast<std::size_t>(w);
    CDllManager& library = world.libraries[index];
    auto& towns = world.townRecords[index];
    // Every slot starts empty before anything can fail, so the early returns below leave a
    // full-length list without records.
    towns.assign(edition::kTownCount, std::nullopt);
    // Tried first in a child process: a damaged library must not take the tool down.
    if (const std::string problem = TryWorldLibrary(w); !problem.empty()) {
        world.libraryProblems[index].push_back(problem);
        return;
    }
    if (!library.Load(w)) {
        world.libraryProblems[index].push_back(library.GetProblem());
        return;
    }
    CheckLookUps(library, WorldLibraryName(w), world.libraryProblems[index]);
    // The bytes are copied, so the records do not depend on the library's memory. This happens
    // even after CheckLookUps found gaps; LibraryServes keeps such records from being used.
    for (int t = 0; t < edition::kTownCount; ++t) {
        if (const std::uint8_t* bytes = library.GetFixTown(t)) {
            auto& record = towns[static_cast<std::size_t>(t)].emplace();
            std::memcpy(record.data(), bytes, record.size());
        }
    }
    ReadWorldStartRecords(w, &library);
}

}  // namespace

// One recorded problem is enough to withhold a whole library: a single index without a record
// makes this false although the library is loaded.
bool WorldUnderTest::LibraryServes(int world) const {
    if (IsBase() || world < 0 || world >= kLibraryWorlds) return false;
    const auto w = static_cast<std::size_t>(world);
    return libraries[w].IsLoaded() && libraryProblems[w].empty();
}

// Null stands for a library that does not serve, a town out of range or an empty slot. Otherwise
// the pointer leads into townRecords and holds only until that world is read again.
const std::uint8_t* WorldUnderTest::TownRecord(int world, int town) const {
    if (!LibraryServes(world) || town < 0) return nullptr;
    const auto& towns = townRecords[static_cast<std::size_t>(world)];
    if (static_cast<std::size_t>(town) >= towns.size()) return nullptr;
    const auto& record = towns[static_cast<std::size_t>(town)];
    return record ? record->data() : nullptr;
}

void LoadWorldFolder(WorldUnderTest& world, const std::filesystem::path& folder, Edition edition) {
    world.folder = folder;
    world.edition = edition;
    // The map and library loads below are given no path, so the folder must be set before them.
    platform::SetGameFolder(folder);
    world.map.Load();
    if (edition == Edition::Base) return;
    for (int w = 0; w < kLibraryWorlds; ++w)
        ReadLibrary(world, w);
}

// Towns without a record are skipped, so a position in the result is not a town number: if only
// towns 0 and 2 answer, the second element has town 2. Callers must use the town field.
std::vector<FolderTown> FolderTowns(const WorldUnderTest& world) {
    std::vector<FolderTown> towns;
    const int worlds = world.IsBase() ? 1 : kLibraryWorlds;
    const int townCount = world.IsBase() ? kBaseTownCount : edition::kTownCount;
    for (int w = 0; w < worlds; ++w) {
        for (int t = 0; t < townCount; ++t) {
            const std::uint8_t* bytes =
                world.IsBase() ? GetBuiltInTownRecord(0, t) : world.TownRecord(w, t);
            if (bytes == nullptr) continue;
            towns.push_back(
                {w, t,
                 ParseFixedTownRecord(std::span<const std::uint8_t, kFixedTownRecordBytes>(
                     bytes, kFixedTownRecordBytes))});
        }
    }
    return towns;
}

// Only world 0 supplies towns, so if its library does not serve, the result has junctions but
// neither towns nor routes, even when world 1 is sound.
WorldPlaces PlacesOf(const WorldUnderTest& world) {
    WorldPlaces places;
    const bool base = world.IsBase();
    const int townCount = base ? kBaseTownCount : edition::kTownCount;
    places.towns.resize(static_cast<std::size_t>(townCount));
    std::vector<bool> known(static_cast<std::size_t>(townCount), false);
    for (const FolderTown& town : FolderTowns(world)) {
        if (town.world != 0) continue;  // the places are the same in both worlds
        const auto t = static_cast<std::size_t>(town.town);
        places.towns[t] = {town.record.position, town.record.arrivalPoint, town.record.city};
        known[t] = true;
    }
    if (base) {
        for (const auto& junction : generated::kBaseJunctions)
            places.junctions.push_back({junction.x, junction.y});
    } else {
        for (const auto& point : GetAuthoredJunctionPoints())
            places.junctions.push_back({point[0], point[1]});
    }
    auto routeRecords = [&]() -> std::span<const std::uint8_t[kPackedRouteRecordSize]> {
        if (base) return generated::kBasePackedRoutes;
        return GetPackedRouteRecords();
    }();
    for (const auto& record : routeRecords) {
        const int a = record[0];
        const int b = record[1];
        // A route of a town the folder does not give is left out.
        if (a >= townCount || b >= townCount || !known[static_cast<std::size_t>(a)] ||
            !known[static_cast<std::size_t>(b)]) {
            continue;
        }
        WorldPlaces::Route route;
        route.points.push_back(places.towns[static_cast<std::size_t>(a)].arrival);
        for (int i = 2; i < kPackedRouteRecordSize; ++i) {
            // An unused slot holds a number past the last junction, such as 155 against the base
            // edition's 154 junctions, and this bound drops it. A record with no junction becomes
            // a straight leg between two arrival points.
            if (record[i] < places.junctions.size())
                route.points.push_back(places.junctions[record[i]]);
        }
        route.points.push_back(places.towns[static_cast<std::size_t>(b)].arrival);
        places.routes.push_back(std::move(route));
    }
    // Towns the folder does not give are not drawn.
    for (int t = townCount - 1; t >= 0; --t) {
        // This must follow the routes, which index places.towns by town number; they hold copies
        // of the points, so erasing does not disturb them. Going from the back keeps the lower
        // indices in step with known: with 1 and 3 missing, erasing 1 first would move 3 to 2.
        if (!known[static_cast<std::size_t>(t)]) places.towns.erase(places.towns.begin() + t);
    }
    return places;
}

}  // namespace nv7::world_tool
