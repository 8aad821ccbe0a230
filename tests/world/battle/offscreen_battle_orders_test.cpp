// The orders fleets take after an off-screen battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "offscreen_battle_fixture.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

// Checks which order and target a fleet carries away from a battle. Each test puts a commander in
// charge of a fleet outside a town and passes the result straight to AfterSeaBattle or
// AfterTownAttack as a flag, so no ships fight. The outcome then turns on three things: whether
// the commander belongs to the hero's force, another force or none, the order the fleet held, and
// the towns around it. The helpers supply those surroundings by listing route neighbours and
// arranging the hero's shares in them.
class OffscreenBattleOrdersTest : public test::OffscreenBattleTest {
protected:
    static constexpr int kFleet = 20;
    static constexpr int kCommander = 70;

    // The table writes its towns to the front of a buffer with room for the whole town count, and
    // the returned count marks where the valid part ends.
    static std::vector<int> Neighbours(int town, int area = kAnyArea) {
        std::array<int, edition::kTownCount> out{};
        const int count = GetTownTable().ListNeighbourTownsInArea(out, town, area);
        return {out.begin(), out.begin() + count};
    }

    static bool Contains(const std::vector<int>& towns, int town) {
        return std::find(towns.begin(), towns.end(), town) != towns.end();
    }

    // The hero's force holds a share in none of the town's neighbours but `held`.
    static void HeroShareOnlyIn(int town, int held) {
        // Clearing comes first, so that a share left by an earlier step cannot offer a second
        // refuge. Shares then replaces the held town's slots outright, which drops other forces'
        // shares there too.
        for (const int n : Neighbours(town))
            GetTownTable().GetTown(n).RemoveForceShare(kHeroForce);
        if (held != kNoTown) Shares(held, {{kHeroForce, 20}});
    }
};

TEST_F(OffscreenBattleOrdersTest, ABeatenFleetOfTheHerosForceFallsBackToANeighbourItHolds) {
    const int from = kHomeA;
    const std::vector<int> neighbours = Neighbours(from);
    ASSERT_GE(neighbours.size(), 2u);
    // With at least two neighbours, holding the last one shows that the share decides the target
    // and not the position in the list.
    const int held = neighbours.back();
    HeroShareOnlyIn(from, held);
    Commander(kCommander, kHeroForce, kStrong);
    CFleet& fleet = FleetAt(kFirstProxyFleet, kCommander, from);

    fleet.AfterSeaBattle(true);
    EXPECT_EQ(fleet.GetOrder(), kOrderNone);
    EXPECT_TRUE(Talks().empty());

    fleet.AfterSeaBattle(false);
    EXPECT_EQ(fleet.GetOrder(), kOrderRetreat);
    EXPECT_EQ(fleet.GetOrderTarget(), held);
    EXPECT_EQ(TalkLines(), (std::vector<int>{2691}));

    // Holding nothing around, it falls back to a neighbour in the same waters.
    HeroShareOnlyIn(from, kNoTown);
    fleet.AfterSeaBattle(false);
    // The choice among the candidates is left open, so membership is checked. If no neighbour lies
    // in the same sea area, the wider list is accepted.
    const std::vector<int> local = Neighbours(from, GetTownTable().GetTown(from).GetSeaAreaIndex());
    EXPECT_TRUE(Contains(local.empty() ? neighbours : local, fleet.GetOrderTarget()));

    // Beaten at a town it lost, it falls back to a neighbour of that town.
    fleet.AfterTownAttack(false, from);
    EXPECT_EQ(fleet.GetOrder(), kOrderRetreat);
    EXPECT_TRUE(Contains(neighbours, fleet.GetOrderTarget()));
    fleet.SetOrder(kOrderAttackTown, from);
    fleet.AfterTownAttack(true, from);
    EXPECT_EQ(fleet.GetOrder(), kOrderEnterPort);
    EXPECT_EQ(fleet.GetOrderTarget(), from);
}

TEST_F(OffscreenBattleOrdersTest, OtherFleetsRetreatGoHomeOrWanderOn) {
    // The fleet stands outside kHomeB with target 40, so a result of 40, kHomeA or kHomeB tells
    // apart a kept target, the way home and the attacked town. For example, a won patrol of force
    // A heads for kHomeA, while a won trader keeps both its order and 40.
    struct Case {
        bool force;
        bool townAttack;
        bool won;
        int order;
        int expectedOrder;
        int expectedTarget;  // -1: a route neighbour of the town attacked
    } cases[] = {
        {false, false, true, kOrderPiracy, kOrderRetreat, 40},
        {false, false, false, kOrderWander, kOrderRetreat, 40},
        {true, false, false, kOrderTrade, kOrderRetreat, kHomeA},
        {true, false, true, kOrderPatrol, kOrderEnterPort, kHomeA},
        {true, false, true, kOrderTrade, kOrderTrade, 40},
        {true, true, true, kOrderAttackTown, kOrderEnterPort, kHomeB},
        {true, true, false, kOrderAttackTown, kOrderRetreat, kHomeA},
        {false, true, true, kOrderPiracy, kOrderPiracy, -1},
    };
    for (const Case& c : cases) {
        Commander(kCommander, c.force ? kForceA : kNone, kStrong);
        CFleet& fleet = FleetAt(kFleet, kCommander, kHomeB);
        fleet.SetOrder(c.order, 40);
        if (c.townAttack)
            fleet.AfterTownAttack(c.won, kHomeB);
        else
            fleet.AfterSeaBattle(c.won);
        EXPECT_EQ(fleet.GetOrder(), c.expectedOrder) << c.force << c.townAttack << c.won;
        if (c.expectedTarget >= 0)
            EXPECT_EQ(fleet.GetOrderTarget(), c.expectedTarget) << c.force << c.townAttack;
        else
            EXPECT_TRUE(Contains(Neighbours(kHomeB), fleet.GetOrderTarget()));
    }
}

TEST_F(OffscreenBattleOrdersTest, APatrolWaitingOutsideItsTargetPutsIntoPortAfterABattle) {
    Commander(kCommander, kForceA, kStrong);
    CFleet& fleet = FleetAt(kFleet, kCommander, kHomeB);
    fleet.SetOrder(kOrderPatrol, kHomeB);
    const SWorldPoint arrival = GetTownTable().GetTown(kHomeB).GetArrivalPoint();
    // Moving the fleet off the arrival point gives the later position check something to prove:
    // entering port has to bring it back there.
    fleet.SetPosition({arrival.x + 30, arrival.y - 20});
    fleet.AfterSeaBattle(false);
    EXPECT_FALSE(fleet.IsAtSea());
    EXPECT_EQ(fleet.GetTownIndex(), kHomeB);
    EXPECT_EQ(fleet.GetPosition(), GetTownTable().GetTown(kHomeB).GetArrivalPoint());
    EXPECT_EQ(fleet.GetOrder(), kOrderRetreat);
}

}  // namespace
}  // namespace nv7
