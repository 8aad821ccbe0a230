// The shortest routes the fleets ask for are remembered between searches: each answer must be
// the one a fresh search over the network gives, before and after the network changes, and a
// force's own search is never answered from routes found for every segment.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "world/routes/junction.h"
#include "world/routes/route_search.h"
#include "world/routes/town_route.h"

namespace nv7 {
namespace {

constexpr int kTownNone = edition::kTownNone;
constexpr int kForceNone = edition::kForceNone;
using RouteList = std::array<std::uint8_t, kTownAccessCapacity>;

class RouteMemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        BindRouteTownQueries({});
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        GetTownRoute().Build();
    }
    void TearDown() override {
        BindRouteTownQueries({});
        BuildRouteSegments();
        GetTownRoute().Reset();
        GetTownRoute().Build();
    }

    // The search over the network as it stands, nothing remembered.
    static int FreshSearch(int a, int b, RouteList& out) {
        std::vector<SRouteLink> links;
        for (int k = 0; k < kRouteSegmentCount; ++k) {
            const SRouteSegment& segment = *GetRouteSegment(k);
            links.push_back({segment.GetTownA(), segment.GetTownB(),
                             static_cast<std::uint32_t>(std::max(segment.length, 0))});
        }
        return SearchShortestRoute(
            std::span<const SRouteLink>(links), edition::kTownCount, a, b, out, kTownAccessCapacity,
            [](int) { return true; }, kNoRouteSegment, kTownNone);
    }

    // Asked twice (found, then remembered), the route is the fresh search's, place by place.
    static void ExpectFreshAnswer(int a, int b) {
        RouteList fresh{};
        const int count = FreshSearch(a, b, fresh);
        for (int round = 0; round < 2; ++round) {
            RouteList route{};
            EXPECT_EQ(FindShortestRoute(a, b, route, kTownAccessCapacity, kForceNone), count)
                << a << " to " << b << ", round " << round;
            EXPECT_EQ(route, fresh) << a << " to " << b << ", round " << round;
        }
    }
};

TEST_F(RouteMemoTest, RemembersOnlyWhatAFreshSearchWouldFind) {
    for (int a = 0; a < edition::kTownCount; a += 5)
        for (int b = 0; b < edition::kTownCount; b += 3)
            ExpectFreshAnswer(a, b);
    // A smaller capacity is its own question, not the remembered longer answer cut short.
    RouteList route{};
    const int full = FindShortestRoute(0, 40, route, kTownAccessCapacity, kForceNone);
    ASSERT_GT(full, 1);
    EXPECT_EQ(FindShortestRoute(0, 40, route, 1, kForceNone), 0);
}

TEST_F(RouteMemoTest, AChangedNetworkForgetsItsRoutes) {
    RouteList route{};
    const int a = 0;
    const int b = 40;
    const int count = FindShortestRoute(a, b, route, kTownAccessCapacity, kForceNone);
    ASSERT_GT(count, 0);
    // The first segment of the route becomes far too long to take.
    SRouteSegment& segment = *GetRouteSegment(route[0]);
    segment.length = 50'000'000;
    ExpectFreshAnswer(a, b);
    RouteList changed{};
    FindShortestRoute(a, b, changed, kTownAccessCapacity, kForceNone);
    EXPECT_NE(changed, route) << "the remembered route was answered over the changed network";
}

TEST_F(RouteMemoTest, AForceSearchIsNeverAnsweredFromRoutesOverEverySegment) {
    RouteList route{};
    ASSERT_GT(FindShortestRoute(0, 40, route, kTownAccessCapacity, kForceNone), 0);
    // Force 5 holds shares nowhere: it may use no segment at all.
    SRouteTownQueries queries;
    queries.getShare = [](int, int) { return 0; };
    BindRouteTownQueries(queries);
    EXPECT_EQ(FindShortestRoute(0, 40, route, kTownAccessCapacity, 5), 0);
}

}  // namespace
}  // namespace nv7
