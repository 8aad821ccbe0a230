// A year of each hero's new game run through the world clock: every computer force chooses a
// strategy at the start, thinks each month, sends schemes and orders, and stays within the
// bounds of money, power, relations and goodwill.

#include <set>

#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/force/force_strategy.h"
#include "world/new_game_fixture.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/scheme/scheme_element.h"

namespace nv7 {
namespace {

// Plays a year for each hero number from a repeatable seed and only observes, without setting up
// any situation itself. The route network is built once before the games start; each game is then
// run tick by tick, with fleet orders compared across each day and schemes and strategies
// collected at its end. The bounds of all force records are checked at the start, every thirty
// days and after the last day.
constexpr int kDays = 365;

class StrategyYear : public test::NewGameTest {
protected:
    // Packs order and target into one number, so a change of either shows in a single comparison.
    // Order 3 with target 20 gives 3 + 256 * 20 = 5123.
    static int OrderKey(const CFleet& fleet) {
        return fleet.GetOrder() + 256 * fleet.GetOrderTarget();
    }

    // The route network the program sets up at its start, built afresh by the new game.
    StrategyYear() {
        InitJunctionPositions();
        BuildRouteSegments();
    }

    static void ExpectWithinBounds(int day) {
        SCOPED_TRACE(day);
        const CForceElement& forces = GetForceTable();
        const int hero = HeroForceIndex();
        for (int f = 0; f < edition::kForceCount; ++f) {
            const CForce& force = forces.GetForce(f);
            SCOPED_TRACE(f);
            // Money is unsigned, so a balance taken below zero would appear as a huge number, not
            // a negative one.
            EXPECT_LE(force.GetMoney(), kForceMoneyCap);
            for (int area = 0; area < kSeaAreaCount; ++area)
                EXPECT_LE(force.GetAreaPower(area), kAreaPowerCap);
            for (int n = 0; n < edition::kForceCount; ++n) {
                const int relation = force.GetRelation(n);
                EXPECT_TRUE(relation == kRelationNormal || relation == kRelationAllied ||
                            relation == kRelationWar || relation == kRelationCollapsed);
                EXPECT_GE(force.GetGoodwill(n), 0);
                EXPECT_LE(force.GetGoodwill(n), 100);
            }
            // Money, power, relations and goodwill must stay in range for unused records too; a
            // home town and a strategy are only expected of forces in use.
            if (!force.IsInUse()) continue;
            EXPECT_LT(force.GetHomeTownIndex(), edition::kTownCount);
            if (f == hero) {
                EXPECT_EQ(force.GetStrategy(), kStrategyUnchosen);
                continue;
            }
            EXPECT_LE(force.GetStrategy(), kStrategyCampaign);
            if (force.GetStrategy() == kStrategyCampaign) {
                const CForce* target = forces.GetForceRecord(force.GetStrategyTarget());
                // A failed ASSERT leaves only this function, so the day loop asks for fatal
                // failures after calling it.
                ASSERT_NE(target, nullptr);
                EXPECT_TRUE(target->IsInUse());
            } else {
                EXPECT_EQ(force.GetStrategyTarget(), edition::kForceNone);
            }
        }
    }
};

TEST_F(StrategyYear, ForcesChooseThinkAndStayWithinBoundsForEveryHero) {
    // Kept across all heroes, unlike the strategies and the order count: a single year may pass
    // without a scheme being seen, but not all of them together.
    std::set<int> kinds;
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        SCOPED_TRACE(hero);
        // The route object is global and would otherwise come into this game as the previous
        // hero's game left it.
        GetTownRoute().Reset();
        Start(SGameSeed(hero), 1000 + static_cast<std::uint32_t>(hero));
        ExpectWithinBounds(0);
        std::set<int> strategies;
        int ordersGiven = 0;
        for (int day = 0; day < kDays; ++day) {
            // Taken before the day's ticks. A fleet counts at most once a day, and an order
            // changed and restored within the day is not seen.
            std::array<int, edition::kFleetCount> orders{};
            for (int n = 0; n < edition::kFleetCount; ++n)
                orders[static_cast<std::size_t>(n)] = OrderKey(GetFleetTable().GetFleet(n));
            for (int tick = 0; tick < kTicksPerDay; ++tick)
                ASSERT_TRUE(TickWorld()) << "day " << day;
            for (int n = kFirstForceScheme; n < kForceSchemeEnd; ++n) {
                const CScheme& scheme = GetSchemeTable().GetScheme(n);
                // Schemes are sampled once a day, which catches those that stay in their record
                // past the end of a day.
                if (scheme.IsInUse()) kinds.insert(scheme.GetKind());
            }
            for (int n = 0; n < edition::kFleetCount; ++n)
                if (OrderKey(GetFleetTable().GetFleet(n)) != orders[static_cast<std::size_t>(n)])
                    ++ordersGiven;
            for (int f = 0; f < edition::kForceCount; ++f)
                if (GetForceTable().GetForce(f).IsInUse())
                    strategies.insert(GetForceTable().GetForce(f).GetStrategy());
            // True on days 29, 59 and so on up to 359, twelve times in the year.
            if (day % 30 == 29) ExpectWithinBounds(day);
            if (HasFatalFailure()) return;
        }
        ExpectWithinBounds(kDays);
        // The forces gave their fleets orders over the year.
        EXPECT_GT(ordersGiven, 0);
        EXPECT_TRUE(strategies.count(kStrategyDevelop));
    }
    // And sent their schemes out.
    EXPECT_FALSE(kinds.empty());
}

}  // namespace
}  // namespace nv7
