// The base edition's player fleet data keeps the player's route navigator, planned over the
// towns of the hero's force and saved after the sea event tick.
#include <gtest/gtest.h>

#include "tests/world/person/hero_fleet_fixture.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"

namespace nv7 {
namespace {

class PlayerRouteTest : public test::HeroFleetTest {
protected:
    PlayerRouteTest() {
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        GetTownRoute().Build();
    }
    ~PlayerRouteTest() override { BindRouteTownQueries({}); }
};

TEST_F(PlayerRouteTest, PlansOverTheHerosTownsAndKeepsThePlanInTheSave) {
    base::CPlayerTownNavigator& navigator = Data().GetPlayerNavigator();
    // The hero's force holds no share anywhere: nothing is planned, nothing starts.
    EXPECT_EQ(navigator.StartRoute(0, 40), 0);
    EXPECT_EQ(navigator.GetTownAccess().GetCount(), 0);
    EXPECT_EQ(navigator.GetSegment(), kNoRouteSegment);

    SRouteTownQueries queries;
    queries.getShare = [](int, int force) { return force == 0 ? 10 : 0; };
    BindRouteTownQueries(queries);
    ASSERT_NE(navigator.StartRoute(40, 12), 0);
    const int count = navigator.GetTownAccess().GetCount();
    ASSERT_GT(count, 0);
    // From the higher town the plan is travelled from its last segment.
    EXPECT_EQ(navigator.GetSegment(), navigator.GetTownAccess().GetSegment(count - 1));
    EXPECT_EQ(navigator.GetDestinationTown(), 12);
    EXPECT_FALSE(navigator.HasArrived());

    const auto bytes = SaveBody([&](CSaveDataFile& f) { Data().Save(f); });
    ASSERT_EQ(bytes.size(), 256u + 43 + 93);
    EXPECT_EQ(bytes[256 + 43], navigator.GetSegment());
    GetWorld().NewGame(SGameSeed(0));
    ASSERT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) { Data().Load(f); }));
    EXPECT_EQ(Data().GetPlayerNavigator().GetTownAccess().GetCount(), count);
    EXPECT_EQ(Data().GetPlayerNavigator().GetDestinationTown(), 12);
    EXPECT_EQ(SaveBody([&](CSaveDataFile& f) { Data().Save(f); }), bytes);
}

}  // namespace
}  // namespace nv7
