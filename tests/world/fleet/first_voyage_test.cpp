// The first voyage of every hero's new game: with the stores the new game gives it, and topped up
// in the first port, the fleet sails the planned route to each of the three ports nearest to it
// over the route network, moved and fed by the world's own tick, and must arrive with supplies to
// spare. A ship eats from its own stores first, and a ship that cannot pay its day tires the whole
// fleet, so every ship is checked, not the fleet's totals.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

#include "tests/support/year_start.h"

namespace nv7 {
namespace {

// A planned route from the first port: its segments in travel order and its length.
struct SPortRoute {
    int town = 0;
    std::int64_t length = 0;
    std::vector<int> segments;
};

// The ports reachable over the network, nearest first by the length of the planned route.
std::vector<SPortRoute> PortsByRouteLength(int from) {
    std::vector<SPortRoute> routes;
    for (int to = 0; to < edition::kTownCount; ++to) {
        std::array<std::uint8_t, kTownAccessCapacity> list{};
        const int count = to == from ? 0
                                     : FindShortestRoute(std::min(from, to), std::max(from, to),
                                                         list, kTownAccessCapacity,
                                                         edition::kForceNone);
        if (count <= 0) continue;
        SPortRoute route;
        route.town = to;
        for (int i = 0; i < count; ++i) {
            route.segments.push_back(list[static_cast<std::size_t>(i)]);
            route.length += GetRouteSegment(route.segments.back())->length;
        }
        // The list runs from the lower-numbered town.
        if (from > to) std::reverse(route.segments.begin(), route.segments.end());
        routes.push_back(route);
    }
    std::stable_sort(routes.begin(), routes.end(), [](const SPortRoute& a, const SPortRoute& b) {
        return a.length < b.length;
    });
    return routes;
}

class FirstVoyage : public ::testing::Test {
protected:
    FirstVoyage() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        InitJunctionPositions();
        BuildRouteSegments();
    }

    // The hero's new game, lying in its first port with the stores it starts with, or with them
    // filled there.
    CFleet& StartInPort(int hero, bool topUp = true) {
        CFleet& fleet = test::StartHerosYear(context_, hero);
        GetTownRoute().Build();
        if (topUp) fleet.FillSupplies();
        return fleet;
    }

    // Sails the route segment by segment, as the ocean's automatic move does, until the last
    // segment's end; the days it took, or -1 when it did not get there within a year.
    int Sail(CFleet& fleet, const SPortRoute& route) {
        fleet.LeavePort();
        context_.place = SSceneDesc::ForSea(1);
        CTownNavigator& navigator = fleet.GetNavigator();
        int town = fleet.GetTownByte();
        const std::uint32_t start = GetWorld().GetTickCount();
        for (std::size_t next = 0; next < route.segments.size(); ++next) {
            const int segment = route.segments[next];
            if (navigator.StartSegment(segment, town) == 0) return -1;
            town = GetRouteSegment(segment)->GetOtherTown(town);
            while (navigator.GetNextIndex() != kPastSegmentEnd) {
                if (GetWorld().GetTickCount() - start > 365u * kTicksPerDay) return -1;
                TickWorld();
            }
        }
        return static_cast<int>((GetWorld().GetTickCount() - start) / kTicksPerDay);
    }

    // Every hero's fleet sails to each of its three nearest ports and arrives with a quarter of
    // every ship's water and food or more.
    void ExpectThreeNearestPortsReached(bool topUp) {
        for (int hero = 0; hero < edition::kHeroCount; ++hero) {
            const int port = StartInPort(hero, topUp).GetTownByte();
            const std::vector<SPortRoute> nearest = PortsByRouteLength(port);
            ASSERT_GE(nearest.size(), 3u) << "hero " << hero;
            for (std::size_t k = 0; k < 3; ++k) {
                SCOPED_TRACE(::testing::Message() << "hero " << hero << " from " << port << " to "
                                                  << nearest[k].town);
                CFleet& fleet = StartInPort(hero, topUp);
                struct SFull {
                    const CShip* ship;
                    int place, water, food;
                };
                std::vector<SFull> full;
                std::array<CShip*, kFleetShipPlaces> ships{};
                const int count = fleet.GetShipRecords(ships);
                for (int i = 0; i < count; ++i) {
                    const CShip& ship = *ships[static_cast<std::size_t>(i)];
                    ASSERT_GT(ship.GetWater(), 0) << "place " << i << " carries no water";
                    ASSERT_GT(ship.GetFood(), 0) << "place " << i << " carries no food";
                    full.push_back({&ship, i, ship.GetWater(), ship.GetFood()});
                }
                const int days = Sail(fleet, nearest[k]);
                ASSERT_GE(days, 0) << "never arrived";
                // A quarter of the load left on every ship: a head wind or a storm on the way does
                // not starve the crew.
                for (const SFull& f : full) {
                    EXPECT_GE(f.ship->GetWater() * 4, f.water)
                        << "place " << f.place << " after " << days << " days";
                    EXPECT_GE(f.ship->GetFood() * 4, f.food)
                        << "place " << f.place << " after " << days << " days";
                }
            }
        }
    }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
};

TEST_F(FirstVoyage, EveryHerosFleetReachesItsThreeNearestPortsWithSuppliesToSpare) {
    ExpectThreeNearestPortsReached(true);
}

// A new game's stores take the fleet there without a harbour: hero 4 begins at sea.
TEST_F(FirstVoyage, EveryHerosNewGameCarriesStoresToItsThreeNearestPorts) {
    ExpectThreeNearestPortsReached(false);
}

// The hero's ships are his alone: stores, cargo, crew and remodelling change his records, so no
// other fleet of his world may sail the same ship.
// A crew at sea without water or food tires by three a day and, once worn out, loses men every
// day: the same for every hero, also hero 4, whose fleet starts out on the ocean (its ships there
// are the sea's ship objects, not its records).
TEST_F(FirstVoyage, EveryHerosCrewWithoutStoresTiresAndThenLosesMen) {
    constexpr int kWornOut = 100;
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        SCOPED_TRACE(::testing::Message() << "hero " << hero);
        CFleet& fleet = test::StartHerosYear(context_, hero);
        if (hero == 4) GetFleetTable().SetOceanSlot(0, fleet.GetIndex(), kSideOwn);
        fleet.LeavePort();
        context_.place = SSceneDesc::ForSea(1);
        std::array<CShip*, kFleetShipPlaces> records{};
        const int count = fleet.GetShipRecords(records);
        for (int i = 0; i < count; ++i) {
            records[static_cast<std::size_t>(i)]->SetWater(0);
            records[static_cast<std::size_t>(i)]->SetFood(0);
        }
        const auto crew = [&fleet] {
            std::array<CShipBase*, kFleetShipPlaces> ships{};
            const int n = fleet.GetLiveShips(ships);
            int sailors = 0;
            for (int i = 0; i < n; ++i) sailors += ships[static_cast<std::size_t>(i)]->GetSailors();
            return sailors;
        };
        const int start = crew();
        int day = 1;
        for (; day <= 40; ++day) {
            for (int t = 0; t < kTicksPerDay; ++t) TickWorld();
            if (fleet.GetFatigue() >= kWornOut) break;
            ASSERT_EQ(crew(), start) << "day " << day << " before the crew is worn out";
        }
        ASSERT_EQ(fleet.GetFatigue(), kWornOut) << "after " << day << " days";
        EXPECT_GE(day, kWornOut / 6) << "worn out too soon";
        const int wornOut = crew();
        EXPECT_LT(wornOut, start) << "no man lost on day " << day;
        for (int t = 0; t < kTicksPerDay; ++t) TickWorld();
        EXPECT_LT(crew(), wornOut) << "no man lost on day " << day + 1;
    }
}

TEST_F(FirstVoyage, NoOtherFleetSailsAHerosShips) {
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        const CFleet& heroFleet = StartInPort(hero);
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            const int ship = heroFleet.GetFleetShip(place).GetShipIndex();
            if (ship == edition::kShipNone) continue;
            for (int f = 0; f < edition::kFleetCount; ++f) {
                const CFleet& other = GetFleetTable().GetFleet(f);
                if (f == hero) continue;
                for (int p = 0; p < kFleetShipPlaces; ++p)
                    EXPECT_NE(other.GetFleetShip(p).GetShipIndex(), ship)
                        << "hero " << hero << "'s ship " << ship << " also in fleet " << f;
            }
        }
    }
}

}  // namespace
}  // namespace nv7
