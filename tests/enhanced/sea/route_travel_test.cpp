/*
 * Builds the junction positions, the segments and then the town routes, in that order, and checks
 * the hop counts read from the result.
 */
#include "sea/maps/route_travel.h"

#include <gtest/gtest.h>

#include "world/routes/junction.h"
#include "world/routes/town_route.h"

namespace nv7 {
namespace {

TEST(RouteHops, CountsTheSegmentsOfTheShortestRoute) {
    BindRouteTownQueries({});
    InitJunctionPositions();
    BuildRouteSegments();
    GetTownRoute().Reset();
    GetTownRoute().Build();
    const SRouteSegment& first = *GetRouteSegment(0);
    EXPECT_EQ(CountRouteHops(first.GetTownA(), first.GetTownB()), 1);
    EXPECT_EQ(CountRouteHops(5, 5), 0);
    // Towns are numbered from 0, so kTownCount is one past the last.
    EXPECT_EQ(CountRouteHops(0, edition::kTownCount), 0);
    EXPECT_GT(CountRouteHops(0, 60), 1);
    EXPECT_LE(CountRouteHops(0, 60), kTownAccessCapacity);
}

}  // namespace
}  // namespace nv7
