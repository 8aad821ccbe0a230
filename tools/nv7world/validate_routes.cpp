// The rules the towns (as the game folder gives them), villages, junctions and sea routes (built
// into the program) must keep: places on open water, towns and villages a ship reaches from the
// open sea, towns inside their culture's sea area and where the routes end, every town linked and
// every pair of towns joined within a planned route's capacity, and no route leg across land.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sea/sea_world.h"
#include "tools/nv7world/validate.h"
#include "town/town_map_view.h"
#include "world/data/authored_world.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/sea_area.h"
#include "world/town/village_element.h"
#include "worlddata/item_tables.h"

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

// The towns as the folder gives them: inside their culture's sea area, arriving on water a ship
// reaches from the open sea, with such water within the entry radius (a town a fleet can only
// stand beside on a lake, or whose circle lies on land, asks no entry question), and, in the
// enhanced edition, standing where the program's built-in routes end.
void CheckTownPlaces(const WorldUnderTest& world, std::vector<std::string>& problems) {
    const std::vector<std::uint8_t> reached = CellsReachedFromOcean(world.map);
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
        if (!IsOceanWater(world.map, reached, arrival.x, arrival.y)) {
            problems.push_back(label + Format(": arrival point (%d, %d) is not water a ship "
                                              "reaches from the open sea",
                                              arrival.x, arrival.y));
        }
        // The ocean scene asks to enter a town within its entry radius of its centre.
        const int offset = town.record.city ? kCityAnchorOffset : kPortAnchorOffset;
        const int radius = town.record.city ? kCityEntryRadius : kPortEntryRadius;
        const SWorldPoint centre{position.x + offset, position.y + offset};
        if (!OceanWaterWithin(world.map, reached, centre, radius)) {
            problems.push_back(label + Format(": no water a ship reaches from the open sea lies "
                                              "within its entry radius of (%d, %d)",
                                              centre.x, centre.y));
        }
    }
}

// Every village can be visited: water a ship reaches from the open sea lies within its visit
// radius of its centre.
void CheckVillagePlaces(const WorldUnderTest& world, std::vector<std::string>& problems) {
    if (!world.map.IsLoaded()) return;
    const std::vector<std::uint8_t> reached = CellsReachedFromOcean(world.map);
    for (int n = 0; n < CVillageElement::kCount; ++n) {
        const SWorldPoint place{generated::kVillages[n].x, generated::kVillages[n].y};
        const SWorldPoint centre{place.x + kVillageAnchorOffset, place.y + kVillageAnchorOffset};
        if (!OceanWaterWithin(world.map, reached, centre, kVillageVisitRadius)) {
            problems.push_back(Format("village %d: no water a ship reaches from the open sea lies "
                                      "within its visit radius of (%d, %d)",
                                      n, centre.x, centre.y));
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
        {"village places", CheckVillagePlaces},
        {"town facilities", CheckTownFacilities},
        // The enhanced edition's built-in junctions and routes on the folder's grid.
        {"junctions", CheckJunctions, kEnhancedOnly},
        {"route network", CheckRouteNetwork, kEnhancedOnly},
    };
    return rules;
}

}  // namespace nv7::world_tool
