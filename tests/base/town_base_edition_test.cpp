#include <gtest/gtest.h>

#include <vector>

#include "world/town/town_test_fixture.h"

namespace nv7 {
namespace {

using BaseTowns = test::TownTest;

TEST_F(BaseTowns, NoTownIsKeptForAHero) {
    for (int hero = 0; hero < 7; ++hero) {
        for (int t = 0; t < edition::kTownCount; ++t)
            EXPECT_FALSE(IsHeroRestrictedTownOf(t, hero));
    }
}

TEST_F(BaseTowns, HomeFleetsProtectNoShare) {
    // Rival 8's two home fleets do not protect its 2: it loses its slot, rival 9 pays the rest.
    CTown& town = Held(5, {{9, 90}, {8, 2}});
    SetWar(5, 9);
    SetWar(5, 8);
    GiveHomeFleets(8, 5, 2, 20, 40);
    EXPECT_TRUE(town.RaiseShare(5, 20, false, true));
    EXPECT_EQ(SlotsOf(town), (std::vector<std::pair<int, int>>{{9, 80}, {5, 20}}));
}

TEST_F(BaseTowns, TheRandomWantGoesToAnyTown) {
    OnlyTownsInUse({});
    for (int round = 0; round < 400; ++round)
        GetTownTable().PlantRandomWant();
    int wanting = 0;
    for (int t = 0; t < edition::kTownCount; ++t)
        wanting += GetTownTable().GetTown(t).CountWanted();
    EXPECT_GT(wanting, 0);
}

}  // namespace
}  // namespace nv7
