// The base edition's force thinking: a developing force only trades and buys influence, schemes
// cost nothing, bribery comes once in five months and no force courts the hero for his story.

#include "world/force/force_strategy_fixture.h"

namespace nv7 {
namespace {

using test::LaunchedScheme;

class BaseThinking : public test::StrategyTest {};

TEST_F(BaseThinking, ADevelopingForceWithNowhereToGoNeitherPatrolsNorSchemes) {
    const int hero = HeroForceIndex();
    Town(home_, {{1, 100}});
    // Every town linked to home is another's whole.
    for (int t = 0, k = 0; t < edition::kTownCount; ++t) {
        if (AreRouteNeighbours(home_, t)) Town(t, {{static_cast<std::uint8_t>(7 + k++ % 3), 100}});
    }
    CForce& force = Computer(1, home_, 500, 10, 45);
    SetWar(1, hero);
    for (int raw = 0; raw < 30; ++raw) {
        SCOPED_TRACE(raw);
        for (int n = 0; n < CSchemeElement::kCount; ++n)
            GetSchemeTable().GetScheme(n).Cancel();
        force.SetStrategyDevelop();
        CFleet& fleet = FleetOf(20, 1, kOrderEnterPort, home_, home_);
        NextDraw(raw);
        force.Think();
        EXPECT_EQ(fleet.GetOrder(), kOrderEnterPort);
        // Only the main force's ceasefire with the hero, sent whatever its money, unpaid.
        EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeCeasefire, 1, hero}}));
        EXPECT_EQ(force.GetMoney(), 500u);
    }
}

TEST_F(BaseThinking, ForceThreeBribesOnceInFiveMonths) {
    Town(home_, {{3, 50}, {7, 50}});
    CForce& force = Computer(3, home_, 5000, 10, 45);
    InUse(9, far_);
    SetWar(3, 9);
    force.SetStrategyDevelop();
    NextDraw(5);  // Random(5) = 0
    force.Think();
    EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeBribe, 3, 7, home_}}));
}

TEST_F(BaseThinking, NoForceCourtsTheHeroForHisStory) {
    const int hero = HeroForceIndex();
    Town(home_, {{7, 100}});
    CForce& force = Computer(7, home_, 50000, 10, 45);
    SetWar(7, hero);
    force.SetStrategyDevelop();
    NextDraw(0);
    force.Think();
    EXPECT_TRUE(Schemes().empty());
}

}  // namespace
}  // namespace nv7
