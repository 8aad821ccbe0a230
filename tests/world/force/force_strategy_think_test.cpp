// A computer force's monthly thinking on small worlds: the orders its idle fleets get under each
// strategy, and the schemes it sends against rivals, enemies, friends and the hero's force.

#include <algorithm>
#include <map>
#include <utility>

#include "force_strategy_fixture.h"

namespace nv7 {
namespace force_strategy_think_test {

using test::LaunchedScheme;

// Lays out towns, forces and fleets by hand, lets a computer force think, and reads back what it
// did: fleet orders, schemes sent, money left and goodwill. Shares, relations and strategy have to
// be in place before Think is called, because its choices are made from them. Where a choice hangs
// on chance, the draw is fixed just before the call. Tables keep their contents from one Think to
// the next within a test, so repeated rounds first cancel the old scheme or put the fleets back.
// Several limits are tested from both sides, one unit apart.
constexpr int kForce = 5;
constexpr int kRival = 7;
constexpr int kLeader = 45;

// Adds two look-ups to the strategy fixture. Order and target are compared as one pair, so a right
// order to the wrong town still fails, and persons are searched for by group instead of relying on
// fixed person numbers.
class Thinking : public test::StrategyTest {
protected:
    // Order and target of a fleet.
    static std::pair<int, int> OrderOf(int fleet) {
        const CFleet& f = GetFleetTable().GetFleet(fleet);
        return {f.GetOrder(), f.GetOrderTarget()};
    }

    // Two persons of one group and one of another.
    static std::array<int, 3> Groups() {
        const CPersonElement& persons = GetPersonTable();
        for (int a = 40; a < 110; ++a) {
            for (int b = a + 1; b < 110; ++b) {
                if (persons.GetPerson(a).GetGroup() != persons.GetPerson(b).GetGroup()) continue;
                // The scan for the third person starts again at 40 because that person may come
                // before either of the first two. A different group already rules out both of
                // them.
                for (int c = 40; c < 110; ++c) {
                    if (persons.GetPerson(c).GetGroup() != persons.GetPerson(a).GetGroup())
                        return {a, b, c};
                }
            }
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so three valid
        // person numbers are still returned for the caller to carry on with.
        ADD_FAILURE() << "no persons of one group and another";
        return {40, 41, 42};
    }
};

TEST_F(Thinking, DevelopmentSendsIdleFleetsToTradeOrToBuyInfluenceNextToHome) {
    if (edition::kIsBase) GTEST_SKIP() << test::kTownsAlwaysInUse;
    Town(home_, {{kForce, 100}});
    Town(near_[0], {{kForce, 50}, {kRival, 50}});
    Town(near_[1]);
    CForce& force = Computer(kForce, home_, 5000, 10, kLeader);
    // Goodwill of 50 is far above the 19 at which a lesser force turns on a rival sharing its
    // town, and the money is below 11000, so no scheme disturbs the fleet orders.
    force.AddGoodwill(kRival, 50);
    force.SetStrategyDevelop();
    // The last two arguments are the order's target and the port the fleet lies in. Fleets 20 and
    // 22 both have an order to enter port; only fleet 20 has arrived, which is what makes it idle.
    FleetOf(20, kForce, kOrderEnterPort, home_, home_);       // idle in port
    FleetOf(21, kForce, kOrderPatrol, home_, kNoTown);        // patrolling counts as idle
    FleetOf(22, kForce, kOrderEnterPort, near_[1], kNoTown);  // still on its way
    FleetOf(23, kForce, kOrderTrade, far_, far_);             // busy trading
    force.Think();
    // int{} gives the pair the same type as the one OrderOf returns.
    EXPECT_EQ(OrderOf(20), std::make_pair(int{kOrderTrade}, near_[0]));
    EXPECT_EQ(OrderOf(21), std::make_pair(int{kOrderTrade}, near_[0]));
    EXPECT_EQ(OrderOf(22), std::make_pair(int{kOrderEnterPort}, near_[1]));
    EXPECT_EQ(OrderOf(23), std::make_pair(int{kOrderTrade}, far_));

    // Without a neighbour to trade with, an idle fleet buys influence where there is room.
    Town(near_[0], {{kRival, 100}});
    // The first round left fleet 20 trading, and a trading fleet is passed over as fleet 23 was,
    // so it is put back in port to be idle again.
    FleetOf(20, kForce, kOrderEnterPort, home_, home_);
    force.Think();
    EXPECT_EQ(OrderOf(20), std::make_pair(int{kOrderContract}, near_[1]));
    EXPECT_TRUE(Schemes().empty());
}

TEST_F(Thinking, AForceWithAHeadForceThinksNoFurtherThanItsFleets) {
    Town(home_, {{kForce, 60}, {kRival, 40}});
    CForce& force = Computer(kForce, home_, 20000, 10, kLeader);
    InUse(kRival, near_[2]);
    force.SetStrategyDevelop();
    // Both rounds use the same shares, money and strategy. Only the head force differs, so the
    // silence of the first round cannot come from a lack of money or of a disliked rival.
    force.SetHeadForceByte(9);
    force.Think();
    EXPECT_TRUE(Schemes().empty());
    EXPECT_EQ(force.GetMoney(), 20000u);

    // Independent, it declares war on the rival it dislikes.
    force.SetHeadForceByte(kNone);
    force.Think();
    EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeDeclareWar, kForce, kRival}}));
}

TEST_F(Thinking, ExpansionBuysIntoOpenTownsOnceEveryTownHeldIsFull) {
    if (edition::kIsBase) GTEST_SKIP() << test::kTownsAlwaysInUse;
    Town(home_, {{kForce, 60}});
    Town(near_[0]);
    Town(near_[1], {}, OtherAreaCulture());  // open, but no neighbour of its area holds a share
    CForce& force = Computer(kForce, home_, 5000, 10, kLeader);
    force.SetStrategyExpand();
    // A trade order does not protect a fleet here as it does under development: once home is full,
    // fleet 20 is taken off its trade to buy influence.
    FleetOf(20, kForce, kOrderTrade, home_, kNoTown);
    FleetOf(21, kForce, kOrderEnterPort, home_, home_);
    force.Think();
    EXPECT_EQ(OrderOf(20), std::make_pair(int{kOrderTrade}, home_));  // home can still grow

    // Home goes from 60 to 100 and nothing else changes, so the second round shows that a full
    // home is what releases the fleets to buy elsewhere.
    Town(home_, {{kForce, 100}});
    force.Think();
    EXPECT_EQ(OrderOf(20), std::make_pair(int{kOrderContract}, near_[0]));
    // Only near_[0] qualifies, and one fleet is enough for it, so fleet 21 stays in port.
    EXPECT_EQ(OrderOf(21), std::make_pair(int{kOrderEnterPort}, home_));
}

TEST_F(Thinking, ExpansionWithNoOpenTownSoursOnTheLeastLikedSharer) {
    if (edition::kIsBase) GTEST_SKIP() << test::kTownsAlwaysInUse;
    Town(home_, {{kForce, 60}, {kRival, 40}});
    Town(near_[0], {{kForce, 50}, {8, 50}});
    CForce& force = Computer(kForce, home_, 5000, 10, kLeader);
    // Both values are above the limit of 20 for a declaration of war, and 25 against 30 makes
    // force 8 the least liked sharer.
    force.AddGoodwill(kRival, 30);
    force.AddGoodwill(8, 25);
    force.SetStrategyExpand();
    NextDraw(0);  // h = 0: nothing
    force.Think();
    EXPECT_EQ(force.GetGoodwill(8), 25);
    force.SetStrategyExpand();
    // The draw is the amount taken off: 25 - 2 = 23 for force 8, while force 7 keeps its 30.
    NextDraw(2);
    force.Think();
    EXPECT_EQ(force.GetGoodwill(8), 23);
    EXPECT_EQ(force.GetGoodwill(kRival), 30);

    // Goodwill of 100 is never lowered.
    force.AddGoodwill(kRival, 100);
    force.AddGoodwill(8, 100);
    force.SetStrategyExpand();
    NextDraw(2);
    force.Think();
    EXPECT_EQ(force.GetGoodwill(kRival), 100);
    EXPECT_EQ(force.GetGoodwill(8), 100);
}

// One row of conditions between the thinking force and its rival. Most rows change one thing from
// the first, so a row that sends nothing points to the condition that held it back.
struct RivalCase {
    const char* name;
    int relation;
    int goodwill;
    // Set when the force is allied with the hero's force against this rival. The goodwill that
    // still leads to war then reaches up to 39 instead of 19.
    bool allianceTarget;
    // The rival has the thinking force as its head force, and is spared even at goodwill 0.
    bool headedByForce;
    // Leaders of one group keep the force from declaring war, but do not keep it from breaking an
    // existing alliance.
    bool sameGroup;
    std::uint32_t money;
    int expectedKind;  // -1: no scheme
};

TEST_F(Thinking, LesserForcesDeclareWarOnOrBreakWithDislikedRivals) {
    const std::array<int, 3> groups = Groups();
    const RivalCase cases[] = {
        {"disliked", kRelationNormal, 19, false, false, false, 11000, kSchemeDeclareWar},
        {"tolerated", kRelationNormal, 20, false, false, false, 11000, -1},
        {"ally", kRelationAllied, 19, false, false, false, 11000, kSchemeBreakAlliance},
        {"alliance target", kRelationNormal, 39, true, false, false, 11000, kSchemeDeclareWar},
        {"alliance target liked", kRelationNormal, 40, true, false, false, 11000, -1},
        {"enemy already", kRelationWar, 0, false, false, false, 11000, -1},
        {"serves it", kRelationNormal, 0, false, true, false, 11000, -1},
        {"same group", kRelationNormal, 0, false, false, true, 11000, -1},
        {"ally of the same group", kRelationAllied, 0, false, false, true, 11000,
         kSchemeBreakAlliance},
        // The base edition's forces send their schemes whatever their money.
        {"too poor", kRelationNormal, 0, false, false, false, 10999,
         edition::kIsBase ? kSchemeDeclareWar : -1},
    };
    for (const RivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Schemes sent for an earlier row stay in the table and would be counted for this one.
        for (int n = 0; n < CSchemeElement::kCount; ++n)
            GetSchemeTable().GetScheme(n).Cancel();
        Town(home_, {{kForce, 60}, {kRival, 40}});
        CForce& force = Computer(kForce, home_, c.money, 10, groups[0]);
        CForce& rival = Computer(kRival, near_[2], 0, 0, c.sameGroup ? groups[1] : groups[2]);
        force.SetRelationByte(kRival, c.relation);
        // AddGoodwill changes the value left by the previous row. Taking off 100 brings it to 0
        // from anywhere in its range, so the next line sets exactly the row's goodwill.
        force.AddGoodwill(kRival, -100);
        force.AddGoodwill(kRival, c.goodwill);
        // Relation, alliance target and head force are written for every row, also when the row
        // does not use them, so that nothing set for an earlier row lingers.
        force.SetRelationByte(HeroForceIndex(), c.allianceTarget ? kRelationAllied : 0);
        force.SetAllianceTarget(HeroForceIndex(), c.allianceTarget ? kRival : kNone);
        rival.SetHeadForceByte(c.headedByForce ? kForce : kNone);
        force.SetStrategyDevelop();
        force.Think();
        if (c.expectedKind < 0) {
            EXPECT_TRUE(Schemes().empty());
            EXPECT_EQ(force.GetMoney(), c.money);
            continue;
        }
        EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{c.expectedKind, kForce, kRival}}));
        EXPECT_EQ(DaysUntil(kFirstForceScheme), 5);
        // The force's own leader goes as the agent.
        EXPECT_EQ(GetSchemeTable().GetScheme(kFirstForceScheme).GetAgent(), groups[0]);
        if constexpr (edition::kIsEnhanced) {
            // With 11000 the scheme costs 1000 and leaves 10000; with 10999 the enhanced edition
            // sends nothing.
            EXPECT_EQ(force.GetMoney(), c.money - 1000);
        }
    }
}

TEST_F(Thinking, MainForcesLeaveTheirRivalsAlone) {
    Town(home_, {{1, 60}, {kRival, 40}});
    // Shares, money and strategy match those with which force 5 declares war once it is
    // independent, so the force's number makes the difference.
    CForce& force = Computer(1, home_, 20000, 10, kLeader);
    InUse(kRival, near_[2]);
    force.SetStrategyDevelop();
    force.Think();
    EXPECT_TRUE(Schemes().empty());
}

TEST_F(Thinking, ACampaignPatrolsTheFrontierAndTradesInTheContestedTowns) {
    Town(home_, {{kForce, 60}, {kRival, 40}});  // contested
    Town(near_[0], {{kRival, 100}});            // frontier
    Town(far_, {{kRival, 100}});                // the enemy's, but no frontier
    CForce& force = Computer(kForce, home_, 5000, 10, kLeader);
    InUse(kRival, near_[0]);
    SetWar(kForce, kRival);
    // All three start out trading at far_, so each expected order must be a new one. A campaign
    // takes fleets off their trade.
    for (int n : {20, 21, 22})
        FleetOf(n, kForce, kOrderTrade, far_, kNoTown);
    force.SetStrategyCampaign(kRival);
    force.Think();
    // Round by round: a patrol of the frontier, then a trader to each contested town, until
    // every fleet has its order.
    std::map<std::pair<int, int>, int> orders;
    // Orders are counted instead of checked fleet by fleet, which leaves open which fleet gets
    // which. Three fleets make one full round, a patrol and a trader, and the patrol that opens
    // the next.
    for (int n : {20, 21, 22})
        ++orders[OrderOf(n)];
    EXPECT_EQ(orders, (std::map<std::pair<int, int>, int>{{{kOrderTrade, home_}, 1},
                                                          {{kOrderPatrol, near_[0]}, 2}}));

    // Expanding forces only trade in the contested towns.
    for (int n : {20, 21, 22})
        FleetOf(n, kForce, kOrderTrade, far_, kNoTown);
    force.SetStrategyExpand();
    force.Think();
    for (int n : {20, 21, 22})
        EXPECT_EQ(OrderOf(n), std::make_pair(int{kOrderTrade}, home_)) << n;
}

TEST_F(Thinking, AWarWithoutContestedTownsGivesNoOrdersAndEnds) {
    if (edition::kIsBase) GTEST_SKIP() << test::kTownsAlwaysInUse;
    Town(home_, {{kForce, 100}});
    Town(far_, {{kRival, 100}});
    CForce& force = Computer(kForce, home_, 5000, 10, kLeader);
    InUse(kRival, far_);
    SetWar(kForce, kRival);
    // With no contested town and no frontier there is nothing to hand out, so Think has to return
    // with the fleet unserved instead of going round until it has an order.
    FleetOf(20, kForce, kOrderTrade, far_, kNoTown);
    for (int strategy : {kStrategyCampaign, kStrategyExpand}) {
        if (strategy == kStrategyCampaign) force.SetStrategyCampaign(kRival);
        if (strategy == kStrategyExpand) force.SetStrategyExpand();
        force.Think();
        EXPECT_EQ(OrderOf(20), std::make_pair(int{kOrderTrade}, far_));
    }
}

TEST_F(Thinking, MainForcesAtWarWithTheHeroOfferACeasefireWhileTheyCanPay) {
    const int hero = HeroForceIndex();
    Town(home_, {{1, 100}});
    CForce& force = Computer(1, home_, 10999, 10, kLeader);
    SetWar(1, hero);
    force.SetStrategyDevelop();
    force.Think();
    const std::vector<LaunchedScheme> ceasefire{{kSchemeCeasefire, 1, hero}};
    if constexpr (edition::kIsBase) {
        // The base edition's forces neither look at their money nor pay.
        EXPECT_EQ(Schemes(), ceasefire);
        EXPECT_EQ(force.GetMoney(), 10999u);
        return;
    }
    EXPECT_TRUE(Schemes().empty());

    // One more brings 10999 to 11000, the least that suffices; paying 1000 then leaves 10000.
    force.AddMoney(1);
    force.Think();
    EXPECT_EQ(Schemes(), ceasefire);
    // The draw is not fixed here, so a range is accepted, where a declaration of war takes exactly
    // 5 days.
    EXPECT_GE(DaysUntil(kFirstForceScheme), 5);
    EXPECT_LE(DaysUntil(kFirstForceScheme), 9);
    EXPECT_EQ(force.GetMoney(), 10000u);
}

TEST_F(Thinking, NoSchemeIsSentOrPaidForWhileTheForcesRecordsAreAllInUse) {
    const int hero = HeroForceIndex();
    Town(home_, {{1, 100}});
    CForce& force = Computer(1, home_, 50000, 10, kLeader);
    SetWar(1, hero);
    force.SetStrategyDevelop();
    FillForceSchemes();
    // Taken after the records are filled, so the comparison shows that no existing scheme was
    // replaced by a new one.
    const auto before = Schemes();
    force.Think();
    EXPECT_EQ(Schemes(), before);
    EXPECT_EQ(force.GetMoney(), 50000u);
    // The records below 14 are not the forces' own.
    EXPECT_FALSE(GetSchemeTable().GetScheme(0).IsInUse());
}

TEST_F(Thinking, TheMalaccaForcesRaidTheHerosTownsOfTheirArea) {
    int culture = -1;
    for (int c = 0; c < CCultureElement::kCount && culture < 0; ++c)
        if (GetCultureTable().GetCulture(c).GetSeaArea() == 4) culture = c;
    // Stops the test before -1 can be used as a culture number.
    ASSERT_GE(culture, 0);
    int otherCulture = -1;
    for (int c = 0; c < CCultureElement::kCount && otherCulture < 0; ++c)
        if (GetCultureTable().GetCulture(c).GetSeaArea() != 4) otherCulture = c;
    // A run-time int may not be narrowed inside a braced list, while a constant such as kForce may
    // if it fits, hence the cast.
    const auto hero = static_cast<std::uint8_t>(HeroForceIndex());
    Town(home_, {{15, 100}});
    Town(near_[0], {{hero, 50}}, culture);
    Town(near_[1], {{hero, 50}, {15, 50}}, culture);  // held by both
    Town(near_[2], {{hero, 50}}, otherCulture);       // of another area
    Town(far_, {{hero, 50}}, culture);
    for (int f : {15, 5}) {
        SCOPED_TRACE(f);
        // Adding the force number gives each force its own leader: person 60 for force 15 and
        // person 50 for force 5.
        CForce& force = Computer(f, home_, 5000, 10, kLeader + f);
        SetWar(f, hero);
        force.SetStrategyDevelop();
        // The fleets are the same records in both passes, so their orders and owner are set again
        // for each force.
        FleetOf(20, f, kOrderTrade, home_, kNoTown);
        FleetOf(21, f, kOrderTrade, home_, kNoTown);
        FleetOf(22, f, kOrderTrade, home_, kNoTown);
        NextDraw(0);
        force.Think();
        if (f == 15) {
            // Targets are served in order of town number, and which of the two is lower depends on
            // the fixture's towns. Two towns qualify, so the third fleet goes on trading.
            EXPECT_EQ(OrderOf(20), std::make_pair(int{kOrderAttackTown}, std::min(near_[0], far_)));
            EXPECT_EQ(OrderOf(21), std::make_pair(int{kOrderAttackTown}, std::max(near_[0], far_)));
        } else {
            EXPECT_EQ(OrderOf(20), std::make_pair(int{kOrderTrade}, home_));
        }
        EXPECT_EQ(OrderOf(22), std::make_pair(int{kOrderTrade}, home_));
        // A force is in use through its home town, so clearing it takes this force out before the
        // next one moves into the same town.
        force.SetHomeTown(kNoTown);
    }
}

TEST_F(Thinking, AVeryCloseFriendIsAskedIntoAnAllianceAgainstAnEnemy) {
    Town(home_, {{kForce, 100}});
    CForce& force = Computer(kForce, home_, 20000, 10, kLeader);
    InUse(9, far_);
    InUse(kRival, near_[0]);
    InUse(8, near_[1]);
    SetWar(kForce, kRival);
    SetWar(kForce, 8);
    // Force 9 is allied with one of the two enemies, which leaves force 8 as the one it can be
    // asked to join against.
    Force(9).SetRelationByte(kRival, kRelationAllied);
    force.SetStrategyDevelop();
    force.AddGoodwill(9, 89);
    force.Think();
    EXPECT_TRUE(Schemes().empty());

    // Goodwill goes from 89 to 90, the least at which the friend is asked.
    force.AddGoodwill(9, 1);
    force.Think();
    // The fields are kind, sender, force addressed, town and third force. An alliance names no
    // town but does name the enemy.
    EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeAlliance, kForce, 9, kNoTown, 8}}));

    // Allies already ask nothing.
    GetSchemeTable().GetScheme(kFirstForceScheme).Cancel();
    force.SetRelationByte(9, kRelationAllied);
    force.Think();
    EXPECT_TRUE(Schemes().empty());
}

TEST_F(Thinking, ForcesThreeAndFourBribeAwayTheLessFriendlyRivalsShare) {
    Town(home_, {{3, 50}, {kRival, 30}, {8, 20}});
    CForce& force = Computer(3, home_, 20000, 100, kLeader);
    InUse(9, far_);
    // Force 9 is the enemy but holds no share at home, so the bribe is chosen between the sharers,
    // force 7 at goodwill 50 and force 8 at 40.
    SetWar(3, 9);
    force.AddGoodwill(kRival, 50);
    force.AddGoodwill(8, 40);
    force.SetStrategyDevelop();
    NextDraw(0);
    force.Think();
    EXPECT_TRUE(Schemes().empty());  // not 200 times its power

    // The money has to exceed the limit: 200 * 100 = 20000 is not enough, 20001 is.
    force.AddMoney(1);
    NextDraw(0);
    force.Think();
    EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeBribe, 3, 8, home_}}));
}

TEST_F(Thinking, AnIntriguingLeaderSlandersTheLessFriendlyRivalWhileTheMoneyLasts) {
    Town(home_, {{kForce, 50}, {kRival, 30}, {8, 20}});
    Town(near_[0], {{kForce, 50}, {kRival, 50}});
    CForce& force = Computer(kForce, home_, 11000, 10, kLeader, 100, true);
    // A seasoned leader with every attribute at 100 has skills of 374. An unseasoned one would
    // have 133 and fall short.
    ASSERT_GE(force.GetLeader()->GetSkill(8), 200);
    force.AddGoodwill(kRival, 30);
    force.AddGoodwill(8, 60);
    force.SetStrategyDevelop();
    if constexpr (edition::kIsBase) {
        // Each town takes two draws: the first must be 0 for a slander, and the second may be
        // anything but still moves the generator on, so it has to be listed to place the next
        // town's draw.
        SeedDraws({{10, 0}, {5, -1}, {10, 0}, {5, -1}});
    } else {
        SeedDraws({{40, 0}, {5, -1}});
    }
    force.Think();
    // Towns are gone through by number, so the lower one is slandered first.
    const int first = std::min(home_, near_[0]);
    std::vector<LaunchedScheme> expected{{kSchemeSlander, kForce, kRival, first}};
    // The base edition's forces need no money for it, and slander in every town the draw allows.
    if constexpr (edition::kIsBase)
        expected.push_back({kSchemeSlander, kForce, kRival, std::max(home_, near_[0])});
    EXPECT_EQ(Schemes(), expected);
}

TEST_F(Thinking, ForceSixCourtsTheForcesHomedAtTownOneOrTheHero) {
    int culture = -1;
    for (int c = 0; c < CCultureElement::kCount && culture < 0; ++c)
        if (GetCultureTable().GetCulture(c).GetSeaArea() == 1) culture = c;
    ASSERT_GE(culture, 0);
    const int hero = HeroForceIndex();
    // Force 6 is at home in area 1, and force 8 in town 1.
    const int home = home_ != 1 ? home_ : far_;
    Town(home, {{6, 100}}, culture);
    Town(1, {{8, 100}});
    CForce& force = Computer(6, home, 20000, 10, kLeader);
    force.SetStrategyDevelop();
    // The hero's force holds nothing in the area; nobody is homed at town 1 yet.
    NextDraw(0);
    force.Think();
    EXPECT_TRUE(Schemes().empty());
    InUse(8, 1);
    NextDraw(0);
    force.Think();
    EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeGoodwill, 6, 8}}));

    // Strong there and not disliked, it is courted itself.
    GetSchemeTable().GetScheme(kFirstForceScheme).Cancel();
    Force(hero).AddAreaPower(1, 50);
    force.AddGoodwill(hero, 45);
    // Force 8 is still homed at town 1 and could be courted again, so the result shows the hero's
    // force being chosen ahead of it.
    NextDraw(0);
    force.Think();
    EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeGoodwill, 6, hero}}));
}

}  // namespace force_strategy_think_test
}  // namespace nv7
