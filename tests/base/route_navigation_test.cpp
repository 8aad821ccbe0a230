// The base edition's fleets travel the routes of the route cache: a computer fleet's navigator
// reads the cached record of its two towns and saves only its own six bytes; the hero's fleet
// travels by the player's navigator; linked towns answer the neighbour questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "support/temp_folder.h"
#include "tests/world/fleet/fleet_test_fixture.h"
#include "tests/world/new_game_fixture.h"
#include "world/routes/route_cache.h"
#include "world/save/save_game.h"
#include "world/save/save_header.h"

namespace nv7 {
namespace {

using base::AreTownsLinked;
using base::GetRouteCache;

class RouteNavigationTest : public test::FleetTest {
protected:
    RouteNavigationTest() { Rebuild(); }

    static void Rebuild() {
        GetTownRoute().Reset();
        GetTownRoute().Build();
    }

    // Rebuilds the network from a cache file in which `change` altered the records.
    void RebuildWithRecords(const std::function<void(base::RouteCacheRecords&)>& change) {
        std::string text;
        ASSERT_TRUE(platform::ReadWholeFile(folder_.UserData() / "Route.nv7", text));
        base::RouteCacheRecords records;
        ASSERT_TRUE(base::ParseRouteCache(std::vector<std::uint8_t>(text.begin(), text.end()),
                                          base::GetBaseLinkEnds(), records));
        change(records);
        const auto bytes = base::MakeRouteCacheImage(records);
        ASSERT_TRUE(
            platform::WriteWholeFile(folder_.UserData() / "Route.nv7", bytes.data(), bytes.size()));
        Rebuild();
        ASSERT_EQ(GetRouteCache().GetSearchCount(), 0);
    }

    // Travels the navigator to its end; the segments it took, in order.
    static std::vector<int> Travel(CTownNavigator& navigator) {
        std::vector<int> taken{navigator.GetSegment()};
        for (int step = 0; step < 1000 && !navigator.HasArrived(); ++step) {
            if (navigator.GetNextIndex() != kPastSegmentEnd) {
                navigator.Advance();
            } else if (navigator.NextSegment()) {
                taken.push_back(navigator.GetSegment());
            } else {
                break;
            }
        }
        return taken;
    }

    test::TempFolder folder_;
};

TEST_F(RouteNavigationTest, AComputerFleetFollowsTheCachedRouteFromEitherEnd) {
    const STownAccess& record = GetRouteCache().GetRecord(12, 40);
    const int count = record.GetCount();
    ASSERT_GE(count, 2);
    std::vector<int> backward;
    for (int i = count - 1; i >= 0; --i)
        backward.push_back(record.GetSegment(i));

    // From town 40 to town 12 the record of (12, 40) is followed from its last link back.
    CFleet& fleet = FleetOf(20, 60, kNoForce, 40);
    fleet.PlanRoute(40, 12);
    CTownNavigator& navigator = fleet.GetNavigator();
    EXPECT_EQ(&navigator.GetTownAccess(), &record);
    EXPECT_EQ(navigator.GetSegment(), record.GetSegment(count - 1));
    EXPECT_EQ(Travel(navigator), backward);
    EXPECT_TRUE(navigator.HasArrived());
    EXPECT_EQ(navigator.CRouteNavigator::GetDestinationTown(), 12);

    // The other way it is followed from its first link; no force limits the route.
    fleet.PlanRoute(12, 40);
    const std::vector<int> forward(backward.rbegin(), backward.rend());
    EXPECT_EQ(Travel(fleet.GetNavigator()), forward);
    EXPECT_EQ(fleet.GetNavigator().CRouteNavigator::GetDestinationTown(), 40);
}

TEST_F(RouteNavigationTest, ThePlainNavigatorSavesItsSixBytesAndStartsNothingWithoutARoute) {
    CFleet& fleet = FleetOf(20, 60, kNoForce, 40);
    fleet.PlanRoute(40, 12);
    fleet.GetNavigator().Advance();
    const auto bytes = SaveBody([&](CSaveDataFile& f) { fleet.GetNavigator().Save(f); });
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kSaveHeaderSize) + 6);
    CTownNavigator loaded;
    ASSERT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) { loaded.Load(f); }));
    EXPECT_EQ(loaded.GetSegment(), fleet.GetNavigator().GetSegment());
    EXPECT_EQ(loaded.GetNextIndex(), fleet.GetNavigator().GetNextIndex());
    // The route itself comes from the cache again.
    EXPECT_EQ(&loaded.GetTownAccess(), &GetRouteCache().GetRecord(12, 40));

    // A cache whose record of the pair is empty starts no navigator.
    RebuildWithRecords([](base::RouteCacheRecords& records) {
        records[static_cast<std::size_t>(base::TownPairIndex(12, 40))] = {};
    });
    fleet.PlanRoute(40, 12);
    EXPECT_EQ(fleet.GetNavigator().GetSegment(), kNoRouteSegment);
    EXPECT_FALSE(fleet.GetNavigator().HasArrived());
    EXPECT_FALSE(fleet.GetNavigator().NextSegment());
}

TEST_F(RouteNavigationTest, TheHerosFleetTravelsByThePlayersNavigator) {
    CTownNavigator* player = Data().GetHeroNavigator();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(&Fleet().GetNavigator(), player);
    EXPECT_EQ(&Fleet().GetRouteNavigator(), player);
    EXPECT_NE(&FleetOf(20, 60).GetNavigator(), player);

    // The player plans over the towns of his force only: without a share nothing starts.
    SRouteTownQueries queries;
    queries.getShare = [](int, int) { return 0; };
    BindRouteTownQueries(queries);
    Fleet().PlanRoute(40, 12);
    EXPECT_EQ(player->GetSegment(), kNoRouteSegment);
    queries.getShare = [](int, int force) { return force == kHeroForce ? 10 : 0; };
    BindRouteTownQueries(queries);
    Fleet().PlanRoute(40, 12);
    BindRouteTownQueries({});
    EXPECT_NE(player->GetSegment(), kNoRouteSegment);
    EXPECT_EQ(player->GetTownAccess().GetCapacity(), base::kPlayerTownAccessCapacity);
    EXPECT_EQ(player->GetDestinationTown(), 12);
}

TEST_F(RouteNavigationTest, NeighboursAreLinkedTownsAndAHomelessFleetRetreatsToOne) {
    std::array<int, edition::kTownCount> towns{};
    const int count = GetTownTable().GetTown(19).ListNeighbourTowns(towns);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(AreTownsLinked(19, towns[static_cast<std::size_t>(i)]));
        if (i > 0) {
            EXPECT_LT(towns[static_cast<std::size_t>(i - 1)], towns[static_cast<std::size_t>(i)]);
        }
    }
    // 22 is joined to 19 by link 35 but not linked to it.
    EXPECT_EQ(std::count(towns.begin(), towns.begin() + count, 22), 0);
    EXPECT_EQ(GetTownTable().ListNeighbourTownsInArea(towns, 19, kAnyArea), count);

    CFleet& fleet = FleetOf(20, 60, kNoForce, 19);
    for (int n = 0; n < 20; ++n) {
        fleet.SetOrder(kOrderPiracy, 3);
        fleet.OrderRetreat();
        EXPECT_EQ(fleet.GetOrder(), kOrderRetreat);
        EXPECT_TRUE(AreTownsLinked(19, fleet.GetOrderTarget())) << fleet.GetOrderTarget();
    }

    // A town no other town is linked to leaves a homeless fleet without an order.
    RebuildWithRecords([](base::RouteCacheRecords& records) {
        for (int other = 0; other < edition::kTownCount; ++other)
            if (other != 19) records[static_cast<std::size_t>(base::TownPairIndex(19, other))] = {};
    });
    fleet.SetOrder(kOrderPiracy, 3);
    fleet.OrderRetreat();
    EXPECT_EQ(fleet.GetOrder(), kOrderPiracy);
    EXPECT_EQ(fleet.GetOrderTarget(), 3);
}

}  // namespace
}  // namespace nv7

namespace nv7 {
namespace {

using BaseTravelSave = test::NewGameTest;

// A base game whose computer fleets are under way between towns saves, loads and saves again to
// the same bytes; each fleet record keeps its navigator's six bytes, the route itself coming
// from the cache.
TEST_F(BaseTravelSave, FleetsUnderWaySaveAndLoadByteIdentically) {
    test::TempFolder folder;
    Start(2);
    int travelling = 0;
    for (int n = 7; n < edition::kFleetCount && travelling < 6; ++n) {
        CFleet& fleet = GetFleetTable().GetFleet(n);
        const int from = fleet.GetTownIndex();
        if (!fleet.IsInUse() || from == edition::kTownNone) continue;
        const int to = (from + 31 + n) % edition::kTownCount;
        if (to == from) continue;
        fleet.PlanRoute(from, to);
        fleet.LeavePort();
        CTownNavigator& navigator = fleet.GetNavigator();
        for (int step = 0; step < 3 * travelling + 2; ++step) {
            if (!navigator.Advance()) navigator.NextSegment();
        }
        ++travelling;
    }
    ASSERT_EQ(travelling, 6);

    CFleet& sample = GetFleetTable().GetFleet(7);
    const auto one = test::SaveBody([&](CSaveDataFile& f) { sample.Save(f); });
    // Commander, five ship places, position, town, fatigue, order, target, goods, grade, amount,
    // flags: 27 bytes, then the navigator's six.
    ASSERT_EQ(one.size(), static_cast<std::size_t>(kSaveHeaderSize) + 27 + 6);
    EXPECT_EQ(one[kSaveHeaderSize + 27], sample.GetNavigator().GetSegment());
    EXPECT_EQ(one[kSaveHeaderSize + 31], sample.GetNavigator().GetStartTown());

    const auto bytes = SaveWorldToBytes({}, false);
    Start(0);
    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(bytes, false));
    ASSERT_TRUE(LoadWorldBody(file, false));
    EXPECT_FALSE(file.IsDamaged());
    EXPECT_EQ(SaveWorldToBytes({}, false), bytes);
    const CTownNavigator& loaded = GetFleetTable().GetFleet(7).GetNavigator();
    EXPECT_EQ(&loaded.GetTownAccess(),
              &base::GetRouteCache().GetRecord(loaded.GetStartTown(), loaded.GetDestinationTown()));
}

}  // namespace
}  // namespace nv7
