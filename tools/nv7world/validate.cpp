/*
 * Checks the world grid of a game folder and gives other rules their tests for water and legs.
 * ValidationRules joins the map rules defined here with the groups of the other subjects into one
 * list. CheckMapFile reports a grid that is not loaded, and the other map rules then return at
 * once, so a bad file gives one problem from them instead of many. Reachability starts in
 * CellsReachedFromOcean, whose marks the caller hands to IsOceanWater or OceanWaterWithin.
 */
#include "tools/nv7world/validate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

#include "tools/nv7pack/lib/world_map_generator.h"

namespace nv7::world_tool {

namespace {

using ocean_map::kHeight;
using ocean_map::kWidth;

int CellX(double longitude) {
    return static_cast<int>(ocean_map::MapXFromLongitude(longitude)) / ocean_map::kCellSize;
}
int CellY(double latitude) {
    return static_cast<int>(ocean_map::MapYFromLatitude(latitude)) / ocean_map::kCellSize;
}

// Where the sea is open water by any account: the sea every other must be joined to.
const SeaProbe& OpenAtlantic() {
    // CheckSeaWays and CellsReachedFromOcean both take the point from here, so the cell tested for
    // land is the cell the search starts from.
    static const SeaProbe atlantic{"mid-Atlantic", -30.0, 30.0};
    return atlantic;
}

// Text beyond 255 characters is cut off, not overrun. The arguments go to snprintf unchanged, so
// each must match its format: a string_view is passed as a length and a pointer for %.*s.
std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

void CheckMapFile(const WorldUnderTest& world, std::vector<std::string>& problems) {
    std::error_code ec;
    const auto path = world.folder / "World.dat";
    const auto size = std::filesystem::file_size(path, ec);
    // The error_code overload reports failure here instead of throwing. Any failure to get the
    // size counts as missing, not just an absent file.
    if (ec) {
        problems.push_back("World.dat: missing");
    } else if (size != ocean_map::kFileSize) {
        problems.push_back(Format("World.dat: %llu bytes, expected %llu",
                                  static_cast<unsigned long long>(size),
                                  static_cast<unsigned long long>(ocean_map::kFileSize)));
    } else if (!world.map.IsLoaded()) {
        problems.push_back("World.dat: cannot be read");
    }
}

// Open sea never touches land: a coast cell lies between them on every side, so the coast
// strip is where ships meet the shore.
void CheckMapClasses(const WorldUnderTest& world, std::vector<std::string>& problems) {
    if (!world.map.IsLoaded()) return;
    int reported = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!COceanMapData::IsOpenSea(world.map.GetCell(x, y))) continue;
            // Looks at the block of 3 by 3 cells around the open sea cell, corners included; rows
            // beyond the top and bottom of the map are skipped.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (y + dy < 0 || y + dy >= kHeight) continue;
                    // The count rises only when a land neighbour is found, and goes on past 10
                    // without adding lines. With 25 finds there are ten lines, and the closing
                    // line gives the other 15.
                    if (world.map.IsLandCell(x + dx, y + dy) && reported++ < 10) {
                        problems.push_back(
                            Format("World.dat: open sea at cell (%d, %d) touches land", x, y));
                    }
                }
            }
        }
    }
    if (reported > 10) problems.push_back(Format("World.dat: %d more such cells", reported - 10));
}

void CheckSeaWays(const WorldUnderTest& world, std::vector<std::string>& problems) {
    if (!world.map.IsLoaded()) return;
    const SeaProbe& atlantic = OpenAtlantic();
    // From a land cell the search would reach nothing and every probe would fail, so this one
    // cause is reported alone.
    if (world.map.IsLandCell(CellX(atlantic.longitude), CellY(atlantic.latitude))) {
        problems.push_back("World.dat: the mid-Atlantic is land");
        return;
    }
    // One search serves all the probes; each then costs a single lookup by row * kWidth + column.
    const std::vector<std::uint8_t> reached = CellsReachedFromOcean(world.map);
    for (const SeaProbe& probe : SeaProbes()) {
        const int x = CellX(probe.longitude);
        const int y = CellY(probe.latitude);
        if (!reached[static_cast<std::size_t>(y) * kWidth + x]) {
            problems.push_back(Format("World.dat: %.*s (%.2f, %.2f) cannot be reached by sea",
                                      static_cast<int>(probe.name.size()), probe.name.data(),
                                      probe.longitude, probe.latitude));
        }
    }
}

// A grid without its continents (all sea, or cut short) is no world: inland places are land.
void CheckContinents(const WorldUnderTest& world, std::vector<std::string>& problems) {
    if (!world.map.IsLoaded()) return;
    for (const SeaProbe& probe : LandProbes()) {
        const int x = static_cast<int>(ocean_map::MapXFromLongitude(probe.longitude));
        const int y = static_cast<int>(ocean_map::MapYFromLatitude(probe.latitude));
        if (!world.map.IsLandCell(x / ocean_map::kCellSize, y / ocean_map::kCellSize)) {
            problems.push_back(Format("World.dat: %.*s (%.2f, %.2f) is not land",
                                      static_cast<int>(probe.name.size()), probe.name.data(),
                                      probe.longitude, probe.latitude));
        }
    }
}

// The straits the generator keeps open are open in this folder's grid too.
void CheckStraits(const WorldUnderTest& world, std::vector<std::string>& problems) {
    if (!world.map.IsLoaded()) return;
    for (const auto& channel : pack::WorldChannels()) {
        // Each point of the channel's line is tested by itself, so a strait closed at two points
        // gives two problems.
        for (std::size_t i = 0; i < channel.line.size(); ++i) {
            const auto& p = channel.line[i];
            const int x = static_cast<int>(ocean_map::MapXFromLongitude(p.longitude));
            const int y = static_cast<int>(ocean_map::MapYFromLatitude(p.latitude));
            if (world.map.IsLandCell(x / ocean_map::kCellSize, y / ocean_map::kCellSize)) {
                problems.push_back(Format("World.dat: the %.*s is closed at (%.2f, %.2f)",
                                          static_cast<int>(channel.name.size()),
                                          channel.name.data(), p.longitude, p.latitude));
            }
        }
    }
}

// The small islands the generator keeps are land in this folder's grid too: towns stand on them.
void CheckIslands(const WorldUnderTest& world, std::vector<std::string>& problems) {
    if (!world.map.IsLoaded()) return;
    for (const auto& island : pack::WorldIslands()) {
        const auto& p = island.middle;
        // Only the cell under the island's middle has to be land; its extent is not checked.
        if (!world.map.IsLandCell(CellX(p.longitude), CellY(p.latitude))) {
            problems.push_back(Format("World.dat: the island %.*s (%.2f, %.2f) is not land",
                                      static_cast<int>(island.name.size()), island.name.data(),
                                      p.longitude, p.latitude));
        }
    }
}

}  // namespace

// Takes map units, unlike IsLandCell, which takes cell numbers.
bool IsAtSea(const COceanMapData& map, int x, int y) {
    return map.IsBlocked(x, y) == 0;
}

// A breadth-first search with a queue of cells. The marks double as the visited set and the
// result.
std::vector<std::uint8_t> CellsReachedFromOcean(const COceanMapData& map) {
    std::vector<std::uint8_t> reached(ocean_map::kCellCount, 0);
    // Both early returns still give an array of full size, all zero, so callers can index it
    // without a special case.
    if (!map.IsLoaded()) return reached;
    const int x0 = CellX(OpenAtlantic().longitude);
    const int y0 = CellY(OpenAtlantic().latitude);
    if (map.IsLandCell(x0, y0)) return reached;
    std::deque<std::pair<int, int>> open;
    // A cell is marked when it is queued, not when it is taken out, so no cell enters the queue
    // twice.
    reached[static_cast<std::size_t>(y0) * kWidth + x0] = 1;
    open.emplace_back(x0, y0);
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            // The map joins at its east and west edges: adding kWidth first keeps the remainder
            // from going negative, so a step west from column 0 lands on kWidth - 1. Rows do not
            // join, hence the range test on ny.
            const int nx = (x + step[0] + kWidth) % kWidth;
            const int ny = y + step[1];
            if (ny < 0 || ny >= kHeight) continue;
            auto& mark = reached[static_cast<std::size_t>(ny) * kWidth + nx];
            if (mark || map.IsLandCell(nx, ny)) continue;
            mark = 1;
            open.emplace_back(nx, ny);
        }
    }
    return reached;
}

bool IsOceanWater(const COceanMapData& map, std::span<const std::uint8_t> reached, int x, int y) {
    if (y < 0 || y >= kHeight * ocean_map::kCellSize) return false;
    // The remainder of a negative number is negative in C++, so it is shifted and reduced again:
    // -1 becomes 39999 and 40005 becomes 5. Without this the cell index below could be wrong.
    x = (x % 40000 + 40000) % 40000;
    const auto cell = static_cast<std::size_t>(y / ocean_map::kCellSize) * kWidth +
                      static_cast<std::size_t>(x / ocean_map::kCellSize);
    // The size test makes an empty or short array answer false. The mark speaks for the whole
    // cell, while IsBlocked tests the exact position, so both are needed.
    return cell < reached.size() && reached[cell] != 0 && !map.IsBlocked(x, y);
}

bool OceanWaterWithin(const COceanMapData& map, std::span<const std::uint8_t> reached,
                      SWorldPoint centre, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // Cuts the square down to a disc, rim included: for radius 5 the offset (3, 4) counts,
            // as 25 is not above 25, but (4, 4) with 32 does not. Radius 0 tests the centre alone.
            if (dx * dx + dy * dy > radius * radius) continue;
            if (IsOceanWater(map, reached, centre.x + dx, centre.y + dy)) return true;
        }
    }
    return false;
}

bool LegCrossesLand(const COceanMapData& map, SWorldPoint a, SWorldPoint b, SWorldPoint& hit) {
    const SWorldPoint d = MapDelta(a, b);
    // Half the longer side keeps samples about 2 units apart: a delta of (100, 30) gives 50 steps
    // and 51 points. The minimum of 1 avoids a division by zero when a and b are the same point.
    const int steps = std::max(1, std::max(std::abs(d.x), std::abs(d.y)) / 2);
    for (int i = 0; i <= steps; ++i) {
        // Multiplying before dividing keeps the samples on the line, and the last one, i equal to
        // steps, falls exactly on the end of the delta.
        const std::int64_t x = a.x + static_cast<std::int64_t>(d.x) * i / steps;
        const std::int64_t y = a.y + static_cast<std::int64_t>(d.y) * i / steps;
        // The leg may run over the map's edge: from x 39990 with a delta of 20, the middle sample
        // is 40000 and wraps to 0.
        const int wx = static_cast<int>((x % 40000 + 40000) % 40000);
        if (map.IsBlocked(wx, static_cast<int>(y))) {
            // Samples run from a towards b, so this is the blocked one nearest a. On a clear leg
            // hit keeps what the caller put in it.
            hit = {wx, static_cast<std::int32_t>(y)};
            return true;
        }
    }
    return false;
}

std::span<const SeaProbe> SeaProbes() {
    // Static because the returned span only points at the array, which must outlive the call.
    static const SeaProbe probes[] = {
        {"North Sea", 3.0, 56.0},
        {"Baltic Sea", 19.0, 57.0},
        {"western Mediterranean", 5.0, 39.0},
        {"eastern Mediterranean", 30.0, 34.0},
        {"Sea of Marmara", 28.0, 40.75},
        {"Black Sea", 34.0, 43.0},
        {"Red Sea", 38.0, 20.0},
        {"Persian Gulf", 51.0, 27.0},
        {"Bay of Bengal", 88.0, 15.0},
        {"South China Sea", 114.0, 15.0},
        {"Java Sea", 110.0, -5.0},
        {"East China Sea", 125.0, 30.0},
        {"Caribbean Sea", -75.0, 15.0},
        {"Gulf of Mexico", -90.0, 25.0},
        {"Pacific Ocean", -150.0, 0.0},
    };
    return probes;
}

std::span<const SeaProbe> LandProbes() {
    // Longitude comes first, and west and south are negative: the Pampas lie at 65 west, 30 south.
    static const SeaProbe probes[] = {
        {"Sahara", 15.0, 25.0},   {"Congo basin", 25.0, 0.0},  {"Poland", 20.0, 52.0},
        {"Arabia", 45.0, 23.0},   {"India", 78.0, 22.0},       {"Central Asia", 75.0, 45.0},
        {"Siberia", 100.0, 60.0}, {"China", 105.0, 33.0},      {"Great Plains", -100.0, 40.0},
        {"Canada", -100.0, 55.0}, {"Greenland", -40.0, 72.0},  {"Amazon", -60.0, -5.0},
        {"Pampas", -65.0, -30.0}, {"Australia", 134.0, -25.0}, {"Antarctica", 0.0, -85.0},
    };
    return probes;
}

std::span<const ValidationRule> ValidationRules() {
    // Built on the first call and unchanged afterwards, so the spans handed out stay valid.
    static const std::vector<ValidationRule> rules = [] {
        // These entries name no editions and so keep the default, kBothEditions. They stand first
        // in the list, ahead of the groups.
        std::vector<ValidationRule> all = {
            {"map file", CheckMapFile}, {"map classes", CheckMapClasses},
            {"sea ways", CheckSeaWays}, {"continents", CheckContinents},
            {"straits", CheckStraits},  {"islands", CheckIslands},
        };
        const std::span<const ValidationRule> groups[] = {
            LibraryValidationRules(),   MessageValidationRules(),    RouteValidationRules(),
            BaseRouteValidationRules(), ShipValidationRules(),       ItemValidationRules(),
            GoodsValidationRules(),     ClimateValidationRules(),    RequestValidationRules(),
            StartValidationRules(),     BasePersonValidationRules(),
        };
        for (const auto& group : groups)
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return rules;
}

}  // namespace nv7::world_tool
