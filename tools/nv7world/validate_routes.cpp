// The rules the towns (as the game folder gives them), junctions and sea routes (built into the
// program) must keep: places on open water, towns inside their culture's sea area and where the
// routes end, every town linked and every pair of towns joined within a planned route's capacity,
// and no route leg across land.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/nv7world/validate.h"
#include "town/town_map_view.h"
#include "world/data/authored_world.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/sea_area.h"

namespace nv7::world_tool {

namespace {

constexpr int kTownCount = edition::kTownCount;

std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

std::string TownLabel(int town) {
    return Format("town %d", town);
}

// Whether some point a ship may hold lies within `radius` of the point.
bool WaterWithin(const COceanMapData& map, SWorldPoint centre, int radius) {
    for (int dy = -radius; dy <= radius; dy += 2) {
        for (int dx = -radius; dx <= radius; dx += 2) {
            if (dx * dx + dy * dy > radius * radius) continue;
            const int y = centre.y + dy;
            if (y < 0 || y >= 20000) continue;
            if (!map.IsBlocked((centre.x + dx + 40000) % 40000, y)) return true;
        }
    }
    return false;
}

// The towns as the folder gives them: inside their culture's sea area, arriving on open water
// with water within the entry radius and, in the enhanced edition, standing where the program's
// built-in routes end.
void CheckTownPlaces(const WorldUnderTest& world, std::vector<std::string>& problems) {
    for (const FolderTown& town : FolderTowns(world)) {
        const std::string label = world.IsBase()
                                      ? TownLabel(town.town)
                                      : Format("world %d ", town.world) + TownLabel(town.town);
        const SWorldPoint position = town.record.position;
        const SWorldPoint arrival = town.record.arrivalPoint;
        const int area = GetBuiltInCultureSeaArea(town.record.culture);
        const SSeaArea* sea = GetSeaArea(area);
        if (sea == nullptr || !sea->Contains(position.x, position.y)) {
            problems.push_back(label + Format(" at (%d, %d) lies outside sea area %d of its "
                                              "culture",
                                              position.x, position.y, area));
        }
        if (!world.IsBase()) {
            const SWorldPoint routeEnd = GetBuiltInTownArrivalPoint(town.town);
            if (arrival.x != routeEnd.x || arrival.y != routeEnd.y ||
                position.x != GetBuiltInTownPosition(town.town).x ||
                position.y != GetBuiltInTownPosition(town.town).y) {
                problems.push_back(label + Format(": arrival point (%d, %d) is not where the "
                                                  "program's routes end (%d, %d)",
                                                  arrival.x, arrival.y, routeEnd.x, routeEnd.y));
            }
        }
        if (!world.map.IsLoaded()) continue;
        if (world.map.IsBlocked(arrival.x, arrival.y)) {
            problems.push_back(
                label + Format(": arrival point (%d, %d) is not open water", arrival.x, arrival.y));
        }
        // The ocean scene enters a town within its entry radius of the anchor point.
        const int offset = town.record.city ? 24 : 16;
        const int radius = town.record.city ? 40 : 32;
        if (!WaterWithin(world.map, {position.x + offset, position.y + offset}, radius - 1)) {
            problems.push_back(label + ": no water within its entry radius");
        }
    }
}

void CheckJunctions(const WorldUnderTest& world, std::vector<std::string>& problems) {
    if (!world.map.IsLoaded()) return;
    InitJunctionPositions();
    for (int n = 0; n < kJunctionCount; ++n) {
        const SWorldPoint p = GetJunction(n)->GetPosition();
        if (world.map.IsBlocked(p.x, p.y)) {
            problems.push_back(Format("junction %d at (%d, %d) is not open water", n, p.x, p.y));
        }
    }
}

void CheckRouteNetwork(const WorldUnderTest& world, std::vector<std::string>& problems) {
    InitJunctionPositions();
    BuildRouteSegments();
    GetTownRoute().Reset();
    GetTownRoute().Build();
    std::array<int, kTownCount> ends{};
    for (int k = 0; k < kRouteSegmentCount; ++k) {
        const SRouteSegment& segment = *GetRouteSegment(k);
        const int a = segment.GetTownA();
        const int b = segment.GetTownB();
        if (a >= kTownCount || b >= kTownCount || a == b) {
            problems.push_back(Format("segment %d does not join two towns", k));
            continue;
        }
        ++ends[static_cast<std::size_t>(a)];
        ++ends[static_cast<std::size_t>(b)];
        if (!world.map.IsLoaded()) continue;
        std::array<SWorldPoint, kRouteWaypointCount> points;
        const int count = segment.GetWaypointPoints(points);
        for (int i = 1; i < count; ++i) {
            SWorldPoint hit;
            if (LegCrossesLand(world.map, points[static_cast<std::size_t>(i - 1)],
                               points[static_cast<std::size_t>(i)], hit)) {
                problems.push_back(
                    Format("segment %d (towns %d-%d), leg %d crosses land at "
                           "(%d, %d)",
                           k, a, b, i, hit.x, hit.y));
            }
        }
    }
    for (int town = 0; town < kTownCount; ++town) {
        const int n = ends[static_cast<std::size_t>(town)];
        if (n < 1 || n > kRouteNeighbourCapacity) {
            problems.push_back(TownLabel(town) + Format(" ends %d segments (1 to %d allowed)", n,
                                                        kRouteNeighbourCapacity));
        }
    }
    std::array<std::uint8_t, kTownAccessCapacity> scratch{};
    int unjoined = 0;
    for (int a = 0; a < kTownCount; ++a) {
        for (int b = a + 1; b < kTownCount; ++b) {
            if (FindShortestRoute(a, b, scratch, kTownAccessCapacity, edition::kForceNone) > 0) {
                continue;
            }
            if (unjoined++ < 10) {
                problems.push_back(Format("towns %d and %d are not joined within %d segments", a, b,
                                          kTownAccessCapacity));
            }
        }
    }
    if (unjoined > 10) problems.push_back(Format("%d more unjoined pairs", unjoined - 10));
}

// Every facility a town has can be seen and chosen on its map: no two of its points share a spot.
void CheckTownFacilities(const WorldUnderTest& world, std::vector<std::string>& problems) {
    for (const FolderTown& town : FolderTowns(world)) {
        const std::string label = world.IsBase()
                                      ? TownLabel(town.town)
                                      : Format("world %d ", town.world) + TownLabel(town.town);
        const bool alternate =
            UsesAlternateMapLayout(world.IsBase(), town.town, town.record.culture);
        for (const auto& [a, b] : OverlappingMapPoints(town.record.facilities, alternate))
            problems.push_back(label +
                               Format(": the map points of facilities %d and %d overlap", a, b));
    }
}

}  // namespace

std::span<const ValidationRule> RouteValidationRules() {
    static const ValidationRule rules[] = {
        {"town places", CheckTownPlaces},
        {"town facilities", CheckTownFacilities},
        // The enhanced edition's built-in junctions and routes on the folder's grid.
        {"junctions", CheckJunctions, kEnhancedOnly},
        {"route network", CheckRouteNetwork, kEnhancedOnly},
    };
    return rules;
}

}  // namespace nv7::world_tool
