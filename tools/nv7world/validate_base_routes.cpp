// The rules the base edition's sea links must keep on the map: its named junctions on open
// water, no leg across land, every town an end of one to six links, and every pair of towns
// joined within a route record's 28 links, found by the same search the base edition runs to
// fill its route cache.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "tools/nv7world/validate.h"
#include "world/data/authored_world.h"
#include "worlddata/world_tables.h"

namespace nv7::world_tool {

namespace {

constexpr int kBaseTownCount = 86;
constexpr int kBaseLinkCount = 170;
constexpr int kBaseJunctionCount = 154;
constexpr int kBaseJunctionNone = 155;
constexpr int kBaseNeighbourCapacity = 6;
constexpr int kRouteCapacity = 28;

static_assert(std::size(generated::kBasePackedRoutes) == kBaseLinkCount);
static_assert(std::size(generated::kBaseJunctions) == kBaseJunctionCount);

std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

struct BaseLink {
    int townA = 0;
    int townB = 0;
    std::uint32_t length = 0;
};

// The waypoints of a link: the arrival point of town A, its junctions, that of town B. False
// when the record names a town or junction the base edition does not have.
bool LinkWaypoints(const std::uint8_t (&record)[6], std::vector<SWorldPoint>& points) {
    points.clear();
    if (record[0] >= kBaseTownCount || record[1] >= kBaseTownCount || record[0] == record[1]) {
        return false;
    }
    points.push_back(GetBuiltInTownArrivalPoint(record[0]));
    for (int i = 2; i < 6; ++i) {
        if (record[i] == kBaseJunctionNone) continue;
        if (record[i] >= kBaseJunctionCount) return false;
        const auto& junction = generated::kBaseJunctions[record[i]];
        points.push_back({junction.x, junction.y});
    }
    points.push_back(GetBuiltInTownArrivalPoint(record[1]));
    return true;
}

// The hops of the route the base edition's search finds from town `from` to town `to` (0 when
// it finds none within the capacity): level by level from `to`, a town takes a link when it
// shortens its distance.
int RouteHops(std::span<const BaseLink> links, int from, int to) {
    constexpr std::uint32_t kFar = std::numeric_limits<std::uint32_t>::max();
    std::array<int, kBaseTownCount> hops;
    std::array<std::uint32_t, kBaseTownCount> distance;
    hops.fill(kRouteCapacity + 1);
    distance.fill(kFar);
    hops[static_cast<std::size_t>(to)] = 0;
    distance[static_cast<std::size_t>(to)] = 0;
    for (int level = 0; level < kRouteCapacity; ++level) {
        bool changed = false;
        for (int x = 0; x < kBaseTownCount; ++x) {
            if (hops[static_cast<std::size_t>(x)] != level) continue;
            for (const BaseLink& link : links) {
                if (link.townA != x && link.townB != x) continue;
                const int y = link.townA == x ? link.townB : link.townA;
                const std::uint32_t d = distance[static_cast<std::size_t>(x)] + link.length;
                if (d >= distance[static_cast<std::size_t>(y)]) continue;
                distance[static_cast<std::size_t>(y)] = d;
                hops[static_cast<std::size_t>(y)] = level + 1;
                changed = true;
            }
        }
        if (!changed) break;
    }
    const int n = hops[static_cast<std::size_t>(from)];
    return n > kRouteCapacity ? 0 : n;
}

void CheckBaseJunctions(const WorldUnderTest& world, std::vector<std::string>& problems) {
    if (!world.map.IsLoaded()) return;
    for (int n = 0; n < kBaseJunctionCount; ++n) {
        const auto& junction = generated::kBaseJunctions[n];
        if (world.map.IsBlocked(junction.x, junction.y)) {
            problems.push_back(Format("base junction %d at (%d, %d) is not open water", n,
                                      junction.x, junction.y));
        }
    }
}

void CheckBaseLinks(const WorldUnderTest& world, std::vector<std::string>& problems) {
    std::vector<BaseLink> links;
    std::array<int, kBaseTownCount> ends{};
    std::vector<SWorldPoint> points;
    for (int k = 0; k < kBaseLinkCount; ++k) {
        const auto& record = generated::kBasePackedRoutes[k];
        if (!LinkWaypoints(record, points)) {
            problems.push_back(
                Format("base link %d names a town or junction the base edition "
                       "does not have",
                       k));
            continue;
        }
        BaseLink link{record[0], record[1], 0};
        for (std::size_t i = 1; i < points.size(); ++i) {
            const SWorldPoint d = AbsoluteMapDelta(points[i - 1], points[i]);
            link.length += IntSqrt(static_cast<std::uint64_t>(VectorLengthSq(d)));
            SWorldPoint hit;
            if (world.map.IsLoaded() && LegCrossesLand(world.map, points[i - 1], points[i], hit)) {
                problems.push_back(
                    Format("base link %d (towns %d-%d), leg %zu crosses land at "
                           "(%d, %d)",
                           k, link.townA, link.townB, i, hit.x, hit.y));
            }
        }
        ++ends[static_cast<std::size_t>(link.townA)];
        ++ends[static_cast<std::size_t>(link.townB)];
        links.push_back(link);
    }
    for (int town = 0; town < kBaseTownCount; ++town) {
        const int n = ends[static_cast<std::size_t>(town)];
        if (n < 1 || n > kBaseNeighbourCapacity) {
            problems.push_back(Format("base town %d ends %d links (1 to %d allowed)", town, n,
                                      kBaseNeighbourCapacity));
        }
    }
    int unjoined = 0;
    for (int a = 0; a < kBaseTownCount; ++a) {
        for (int b = a + 1; b < kBaseTownCount; ++b) {
            if (RouteHops(links, a, b) > 0) continue;
            if (unjoined++ < 10) {
                problems.push_back(Format("base towns %d and %d are not joined within %d links", a,
                                          b, kRouteCapacity));
            }
        }
    }
    if (unjoined > 10) problems.push_back(Format("%d more unjoined base pairs", unjoined - 10));
}

}  // namespace

std::span<const ValidationRule> BaseRouteValidationRules() {
    static const ValidationRule rules[] = {
        {"base junctions", CheckBaseJunctions, kBaseOnly},
        {"base links", CheckBaseLinks, kBaseOnly},
    };
    return rules;
}

}  // namespace nv7::world_tool
