/*
 * Counts the segments between two towns by running the shortest-route search and discarding the
 * route itself.
 */
#include "sea/maps/route_travel.h"

#include <array>
#include <cstdint>

#include "world/routes/town_route.h"

namespace nv7 {

int CountRouteHops(int a, int b) {
    std::array<std::uint8_t, kTownAccessCapacity> scratch{};
    return FindShortestRoute(a, b, scratch, kTownAccessCapacity, edition::kForceNone);
}

}  // namespace nv7
