/*
 * Exercises the route network from single segments up to whole journeys. The fixture builds
 * junction positions, then segments, then the table of neighbouring towns, and its tests read
 * these shared tables. FindShortestRoute fills a list of segment numbers; CRouteNavigator walks
 * the waypoints of one segment, while CTownNavigator plans a list of segments and passes from one
 * to the next until it arrives. The tests without the fixture hand small link, neighbour and
 * access lists straight to the helpers. The last test takes a planned journey through a save file
 * and back.
 */
#include "world/routes/town_route.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "world/data/authored_world.h"
#include "world/routes/junction.h"
#include "world/routes/route_search.h"
#include "world/save/save_data_file.h"
#include "world/save/save_header.h"
#include "world/world_services.h"

namespace nv7 {
namespace town_route_test {

constexpr int kTownNone = edition::kTownNone;
constexpr int kForceNone = edition::kForceNone;

// The network tables are global, so they are built again before each test. The order follows the
// data: segments run through junctions, and the town table is built over the segments.
class TownRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        BindRouteTownQueries({});
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        GetTownRoute().Build();
    }
    // A test may bind its own share query; binding an empty set here keeps it from filtering
    // searches in later tests.
    void TearDown() override { BindRouteTownQueries({}); }
};

TEST_F(TownRouteTest, EveryTownHasNeighboursWithinItsPlacesAndTheListsAgree) {
    for (int town = 0; town < edition::kTownCount; ++town) {
        std::array<std::uint8_t, kRouteNeighbourCapacity> list{};
        const int count = GetTownRoute().GetNeighbours(town, list);
        ASSERT_GE(count, 1) << "town " << town;
        // This must stop the test, since a larger count would make the loop below read past the
        // end of list.
        ASSERT_LE(count, kRouteNeighbourCapacity) << "town " << town;
        for (int i = 0; i < count; ++i) {
            // Being neighbours has to hold in both directions: if the list of one town names
            // another, the other must name it back.
            EXPECT_TRUE(GetTownRoute().IsNeighbour(list[static_cast<std::size_t>(i)], town))
                << town << " and " << int{list[static_cast<std::size_t>(i)]};
        }
    }
    // Town numbers just outside the table, -1 and kTownCount, are answered with false and an empty
    // list.
    EXPECT_FALSE(GetTownRoute().IsNeighbour(-1, 0));
    std::array<std::uint8_t, kRouteNeighbourCapacity> list{};
    EXPECT_EQ(GetTownRoute().GetNeighbours(edition::kTownCount, list), 0);
}

TEST_F(TownRouteTest, ShortestRoutesJoinEveryPairOfTownsEndToEnd) {
    std::array<std::uint8_t, kTownAccessCapacity> route{};
    for (int a = 0; a < edition::kTownCount; ++a) {
        for (int b = a + 1; b < edition::kTownCount; ++b) {
            const int n = FindShortestRoute(a, b, route, kTownAccessCapacity, kForceNone);
            ASSERT_GT(n, 0) << a << " to " << b;
            int town = a;
            for (int i = 0; i < n; ++i) {
                // The route holds segment numbers, not towns, so the walk crosses each segment to
                // its far end. In the enhanced edition segment 0 joins towns 0 and 1: crossing it
                // from 0 gives 1, and the next segment must then touch town 1. A segment that
                // doesn't touch the present town gives kTownNone, which means the chain is broken.
                town = GetRouteSegment(route[static_cast<std::size_t>(i)])->GetOtherTown(town);
                ASSERT_NE(town, kTownNone) << a << " to " << b << ", step " << i;
            }
            EXPECT_EQ(town, b);
        }
    }
}

TEST_F(TownRouteTest, BuiltInSegmentsAndLengths) {
    if constexpr (!edition::kIsBase) {
        const SRouteSegment& first = *GetRouteSegment(0);
        EXPECT_EQ(first.GetTownA(), 0);
        EXPECT_EQ(first.GetTownB(), 1);
        // The six places hold a town at each end and up to four junctions between them. Three
        // junctions fill places 1 to 3 here, so place 4 stays empty.
        EXPECT_EQ(first.waypoints[1], MakeLocatorHandle(4, 3));
        EXPECT_EQ(first.waypoints[2], MakeLocatorHandle(4, 129));
        EXPECT_EQ(first.waypoints[3], MakeLocatorHandle(4, 130));
        EXPECT_EQ(first.waypoints[4], kNoLocator);
    }
    // The enhanced network counts segment 63 at four fifths of its length; the base network has
    // no favoured link.
    SRouteSegment favoured = *GetRouteSegment(63);
    EXPECT_EQ(favoured.GetTownA(), 44);
    EXPECT_EQ(favoured.GetTownB(), 45);
    // This measures a copy, so the table keeps its own length for the comparison below.
    favoured.ComputeLength();
    // The multiplication comes before the integer division: a length of 999 gives 7992 / 10 = 799,
    // whereas dividing first would give 792.
    EXPECT_EQ(GetRouteSegment(63)->length,
              edition::kIsBase ? favoured.length : favoured.length * 8 / 10);
    EXPECT_EQ(GetRouteSegment(-1), nullptr);
    EXPECT_EQ(GetRouteSegment(kRouteSegmentCount), nullptr);
}

TEST_F(TownRouteTest, SegmentWithoutJunctionsIsTheDistanceBetweenArrivalPoints) {
    SRouteSegment direct;
    direct.waypoints = {MakeLocatorHandle(0, 2), -1, -1, -1, -1, MakeLocatorHandle(0, 3)};
    std::array<SWorldPoint, kRouteWaypointCount> points;
    // The four empty places are skipped, which leaves only the arrival points of towns 2 and 3.
    ASSERT_EQ(direct.GetWaypointPoints(points), 2);
    direct.ComputeLength();
    const SWorldPoint d =
        AbsoluteMapDelta(GetBuiltInTownArrivalPoint(2), GetBuiltInTownArrivalPoint(3));
    // The length is the straight-line distance as an integer: differences of 30 and 40 give the
    // root of 2500, which is 50. The casts make each product 64 bits wide before the root is
    // taken.
    EXPECT_EQ(direct.length,
              static_cast<std::int32_t>(IntSqrt(static_cast<std::uint64_t>(d.x) * d.x +
                                                static_cast<std::uint64_t>(d.y) * d.y)));
    EXPECT_EQ(direct.GetOtherTown(2), 3);
    EXPECT_EQ(direct.GetOtherTown(5), kTownNone);
}

TEST_F(TownRouteTest, NavigatorTravelsASegmentFromEitherEnd) {
    // Segment 0 from town B visits its last junction first and ends at town A.
    CRouteNavigator navigator;
    const SRouteSegment& segment = *GetRouteSegment(0);
    ASSERT_EQ(navigator.StartSegment(0, segment.GetTownB()), 1);
    std::vector<LocatorHandle> visited{navigator.GetLastWaypoint()};
    int steps = 0;
    // The starting waypoint is already in the list, so each pass records the next one before
    // moving to it. The bound of ten steps ends the loop if the navigator never arrives. In the
    // enhanced edition the order is town 1, junctions 130, 129 and 3, then town 0: four advances.
    while (!navigator.HasArrived() && steps++ < 10) {
        visited.push_back(navigator.GetNextWaypoint());
        navigator.Advance();
    }
    std::vector<LocatorHandle> expected;
    for (int i = kRouteWaypointCount - 1; i >= 0; --i) {
        if (segment.waypoints[static_cast<std::size_t>(i)] != kNoLocator) {
            expected.push_back(segment.waypoints[static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(navigator.GetDestinationTown(), segment.GetTownA());
    EXPECT_EQ(navigator.GetNextWaypoint(), kNoLocator);
    EXPECT_FALSE(navigator.Advance());

    // Neither end: nothing changes.
    EXPECT_EQ(navigator.StartSegment(0, 50), 0);
    EXPECT_EQ(navigator.GetSegment(), 0);
    // No single segment joins two far-apart towns.
    EXPECT_EQ(navigator.StartRoute(0, 60), 0);
    // A failed StartRoute drops the segment, while the refused StartSegment above kept segment 0.
    // A navigator without a segment doesn't count as arrived.
    EXPECT_EQ(navigator.GetSegment(), kNoRouteSegment);
    EXPECT_FALSE(navigator.HasArrived());
}

TEST_F(TownRouteTest, SearchLimitsAndForceFilter) {
    std::array<std::uint8_t, kTownAccessCapacity> route{};
    // Find two towns two segments apart.
    int a = 0;
    int c = kTownNone;
    for (int k = 0; k < kRouteSegmentCount && c == kTownNone; ++k) {
        const int b = GetRouteSegment(k)->GetOtherTown(a);
        if (b == kTownNone) continue;
        std::array<std::uint8_t, kRouteNeighbourCapacity> list{};
        const int count = GetTownRoute().GetNeighbours(b, list);
        for (int i = 0; i < count; ++i) {
            const int t = list[static_cast<std::size_t>(i)];
            // A town that borders b but not a can't be reached over one segment, so its route
            // needs at least two. That makes a capacity of 1 too small below, and the answer is
            // then 0 rather than a shortened route.
            if (t != a && !GetTownRoute().IsNeighbour(a, t)) c = t;
        }
    }
    ASSERT_NE(c, kTownNone);
    EXPECT_EQ(FindShortestRoute(a, c, route, 1, kForceNone), 0);
    EXPECT_GE(FindShortestRoute(a, c, route, kTownAccessCapacity, kForceNone), 2);
    EXPECT_EQ(FindShortestRoute(a, a, route, kTownAccessCapacity, kForceNone), 0);

    // Force 5 holds shares only in towns a and c: no admitted segment joins them.
    SRouteTownQueries queries;
    // The query reports a share of 50 for force 5 in town 0 and 0 for any other town or force. It
    // matters only to a search made for a force, which is why the call below passes 5 instead of
    // kForceNone.
    queries.getShare = [](int town, int force) { return force == 5 && town == 0 ? 50 : 0; };
    BindRouteTownQueries(queries);
    EXPECT_EQ(FindShortestRoute(a, c, route, kTownAccessCapacity, 5), 0);
}

TEST(RouteSearch, BrokenChainGivesNoRoute) {
    // A line 0-1-2-3 and a long segment 0-3: within two passes town 3 is first reached over the
    // long segment; the search must still answer a route that really ends at the destination.
    const std::vector<SRouteLink> links = {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {0, 3, 100}};
    std::array<std::uint8_t, 4> out{};
    const auto all = [](int) { return true; };
    // Links 0, 1 and 2 cost 3 together against 100 for the direct link, so the route has three
    // places. The last two arguments are the values for no segment and no town.
    EXPECT_EQ(
        SearchShortestRoute(std::span<const SRouteLink>(links), 4, 0, 3, out, 4, all, 201, 98), 3);
    EXPECT_EQ(
        SearchShortestRoute(std::span<const SRouteLink>(links), 4, 0, 3, out, 1, all, 201, 98), 1);
    // With room for one link, only the long one fits, whatever its cost. The 3 is that link's
    // place in links, not the destination town.
    EXPECT_EQ(out[0], 3);
    // An output shorter than the route is never written past.
    std::array<std::uint8_t, 2> small{};
    // The capacity argument says 4 but the span holds 2, so both limits apply: the three-link
    // route doesn't fit and the answer is 0.
    EXPECT_EQ(
        SearchShortestRoute(std::span<const SRouteLink>(links), 4, 0, 3, small, 4, all, 201, 98),
        0);
    EXPECT_EQ(
        SearchShortestRoute(std::span<const SRouteLink>(links), 4, 0, 9, out, 4, all, 201, 98), 0);
}

TEST(RouteNeighbours, ListStopsAtItsCapacity) {
    // The extra place behind the span is a guard: it must still hold kTownNone after the refused
    // addition.
    std::array<std::uint8_t, kRouteNeighbourCapacity + 1> places{};
    places.fill(kTownNone);
    std::span<std::uint8_t, kRouteNeighbourCapacity> list(places.data(), kRouteNeighbourCapacity);
    int count = 0;
    for (int town = 0; town < kRouteNeighbourCapacity; ++town) {
        EXPECT_TRUE(AddNeighbourTown(list, count, town));
    }
    // A town already in the list counts as success even when the list is full, and count doesn't
    // grow; only a new town is refused.
    EXPECT_TRUE(AddNeighbourTown(list, count, 3));  // already there
    EXPECT_FALSE(AddNeighbourTown(list, count, 50));
    EXPECT_EQ(count, kRouteNeighbourCapacity);
    EXPECT_EQ(places[kRouteNeighbourCapacity], kTownNone);
}

TEST(TownAccess, NeighbouringPlaces) {
    STownAccess access;
    EXPECT_EQ(access.GetCount(), 0);
    EXPECT_EQ(access.GetCapacity(), 28);
    access.segments[0] = 7;
    access.segments[1] = 9;
    access.segments[2] = 4;
    // The places are written directly, so count has to be set with them. The lookups below take a
    // segment number, not a place: after 7 comes 9, and 4 is the last and has no successor.
    access.count = 3;
    EXPECT_EQ(access.GetNextSegment(7), 9);
    EXPECT_EQ(access.GetNextSegment(4), kNoRouteSegment);
    EXPECT_EQ(access.GetPreviousSegment(9), 7);
    EXPECT_EQ(access.GetPreviousSegment(7), kNoRouteSegment);
    EXPECT_EQ(access.GetNextSegment(55), kNoRouteSegment);
    EXPECT_EQ(access.GetSegment(-1), kNoRouteSegment);
    EXPECT_EQ(access.GetSegment(28), kNoRouteSegment);
    access.Clear();
    EXPECT_EQ(access.GetSegment(0), kNoRouteSegment);
}

TEST_F(TownRouteTest, PlannedRouteRunsFromEitherEndToItsDestination) {
    struct Case {
        int from;
        int to;
    };
    const Case cases[] = {{10, 3}, {3, 10}, {0, 60}, {edition::kTownCount - 1, 0}, {45, 44}};
    for (const Case& c : cases) {
        CTownNavigator navigator;
        ASSERT_EQ(navigator.PlanRoute(c.from, c.to, kForceNone), 1) << c.from << "-" << c.to;
        const SRouteArray& plan = navigator.GetTownAccess();
        // The list runs from the lower-numbered town; travel starts at the end nearer `from`.
        const int first = c.from < c.to ? plan.GetSegment(0) : plan.GetSegment(plan.GetCount() - 1);
        EXPECT_EQ(navigator.GetSegment(), first);
        // PlanRoute has already started the first segment, so the count begins at 1: a plan of
        // three segments takes two NextSegment calls.
        int segments = 1;
        for (int step = 0; step < 500 && !navigator.HasArrived(); ++step) {
            // At the end of a segment Advance has nowhere to go, and NextSegment must load the
            // following one. HasArrived stays false at these inner ends, so the loop goes on.
            if (navigator.GetNextIndex() == kPastSegmentEnd) {
                ASSERT_TRUE(navigator.NextSegment()) << c.from << "-" << c.to;
                ++segments;
            } else {
                navigator.Advance();
            }
        }
        EXPECT_TRUE(navigator.HasArrived());
        EXPECT_EQ(segments, plan.GetCount());
        // The base-class call names the end of the segment being travelled, which on the last
        // segment must be the end of the whole journey.
        EXPECT_EQ(navigator.CRouteNavigator::GetDestinationTown(), c.to);
        // On the last segment there is nothing further, and nothing changes.
        const int segment = navigator.GetSegment();
        EXPECT_FALSE(navigator.NextSegment());
        EXPECT_EQ(navigator.GetSegment(), segment);
        EXPECT_TRUE(navigator.HasArrived());
    }
    // No route leads from a town to itself: nothing starts.
    CTownNavigator empty;
    EXPECT_EQ(empty.BeginTravel(2, 2), 0);
    EXPECT_EQ(empty.GetSegment(), kNoRouteSegment);
}

TEST_F(TownRouteTest, NavigatorSavesAndRefusesDamagedFields) {
    ScopedWorldServices quiet({});
    CTownNavigator navigator;
    ASSERT_EQ(navigator.PlanRoute(20, 5, kForceNone), 1);
    // One step is taken first so that the saved position differs from the start of the journey.
    navigator.Advance();
    CSaveDataFile out;
    out.OpenWriteMemory();
    ASSERT_TRUE(navigator.Save(out));
    ASSERT_TRUE(out.CloseWrite());
    // The navigator's own six bytes; the enhanced edition keeps its planned list after them.
    const std::size_t size = edition::kIsBase ? 6 : 6 + kTownAccessCapacity + 1;
    ASSERT_EQ(out.Bytes().size(), kSaveHeaderSize + size);

    CSaveDataFile in;
    ASSERT_TRUE(in.OpenReadBytes(out.Bytes(), false));
    CTownNavigator loaded;
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_FALSE(in.IsDamaged());
    EXPECT_EQ(loaded.GetSegment(), navigator.GetSegment());
    EXPECT_EQ(loaded.GetNextIndex(), navigator.GetNextIndex());
    EXPECT_EQ(loaded.GetDestinationTown(), 5);
    EXPECT_EQ(loaded.GetTownAccess().GetCount(), navigator.GetTownAccess().GetCount());

    // A segment number or a town beyond the tables: the base edition's load marks the file
    // damaged, the enhanced edition's leaves the navigator idle.
    for (const std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{5}}) {
        // The size includes the enhanced edition's list, so the load has all its bytes and only
        // the value 250 can be at fault.
        std::vector<std::uint8_t> bytes(size, 0);  // the navigator's fields only
        bytes[at] = 250;
        CSaveDataFile bad;
        bad.OpenWriteMemory();
        for (const std::uint8_t v : bytes)
            bad.WriteU8(v);
        ASSERT_TRUE(bad.CloseWrite());
        CSaveDataFile badIn;
        ASSERT_TRUE(badIn.OpenReadBytes(bad.Bytes(), false));
        CTownNavigator damaged;
        // Load returns true even for a bad value, so a caller can't rely on the result alone: the
        // base edition reports it through IsDamaged, the enhanced edition through an idle
        // navigator.
        EXPECT_TRUE(damaged.Load(badIn));
        if constexpr (edition::kIsBase) {
            EXPECT_TRUE(badIn.IsDamaged()) << at;
        } else {
            EXPECT_EQ(damaged.GetSegment(), kNoRouteSegment) << at;
            EXPECT_EQ(damaged.GetTownAccess().GetCount(), 0) << at;
            EXPECT_EQ(damaged.GetDestinationTown(), kTownNone) << at;
        }
    }
}

}  // namespace town_route_test
}  // namespace nv7
