// Fleet against fleet off screen: sinking, capture, withdrawal, loot, prize ships, the fate of
// the beaten and the winner's gains.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/random.h"
#include "core/ring_string.h"
#include "offscreen_battle_fixture.h"
#include "world/town/trading_item_element.h"

namespace nv7 {
namespace {

class OffscreenFleetBattleTest : public test::OffscreenBattleTest {
protected:
    static constexpr int kFleetA = 20;
    static constexpr int kFleetB = 21;
    static constexpr int kCommanderA = 70;
    static constexpr int kCommanderB = 71;
    // A gunner who hits often and hard but cannot fight aboard: accuracy 187, luck 100,
    // swordsmanship and seamanship 0.
    static constexpr Attributes kGunner{0, 0, 0, 0, 0, 100};
    // A boarder: swordsmanship, seamanship and accuracy 374, luck 100.
    static constexpr Attributes kBoarder{100, 100, 0, 0, 100, 100};

    // Fleet A of force A with a heavy gun ship (broadside 65, 78 a hit with luck 100).
    CFleet& GunnerFleet() {
        Commander(kCommanderA, kForceA, kGunner);
        CFleet& fleet = FleetAt(kFleetA, kCommanderA, kHomeA);
        Place(fleet, 0, Warship(20, 5, 4, 110, 130).GetIndex());
        return fleet;
    }

    // Fleet B of force B under a commander without skills, its flagship without guns.
    CFleet& HelplessFleet(int flagshipFigurehead = kNoFigurehead, int force = kForceB,
                          int fleetNumber = kFleetB) {
        Commander(kCommanderB, force, kHelpless);
        CFleet& fleet = FleetAt(fleetNumber, kCommanderB, kHomeB);
        Place(fleet, 0, Warship(30, 7, 0, 110, 150).GetIndex());
        GetShipTable().GetShip(30).SetFigurehead(flagshipFigurehead);
        return fleet;
    }

    // The draws of a bout between two single ships up to the first boarding: each shot picks its
    // target and misses or hits, then the first side's boarding party picks its target and
    // succeeds.
    static void SeedFirstBoardingSuccess() {
        SeedDraws({{1, -1}, {500, -1}, {1, -1}, {500, -1}, {1, -1}, {200, 0}});
    }

    // The first proxy fleet of the hero's force: one ship of strong boarders without guns.
    CFleet& ProxyBoarders() {
        Commander(72, kHeroForce, kBoarder);
        CFleet& fleet = FleetAt(kFirstProxyFleet, 72, kHomeA);
        Place(fleet, 0, Warship(20, 7, 0, 110, 200).GetIndex());
        return fleet;
    }

    static int AreaOf(int town) { return GetTownTable().GetTown(town).GetSeaAreaIndex(); }
};

TEST_F(OffscreenFleetBattleTest, SinkingTheFlagshipWipesTheLoserOutAndRewardsTheWinnersForce) {
    CFleet& a = GunnerFleet();
    a.SetOrder(kOrderPatrol, kHomeB);
    CFleet& b = HelplessFleet();
    Shares(kHomeA, {{kForceB, 40}, {kForceA, 20}});
    Force(kForceB).AddAreaPower(AreaOf(kHomeB), 2000);
    const int powerBefore = Force(kForceA).GetAreaPower(AreaOf(kHomeB));

    const SFleetBattleOutcome outcome = ResolveFleetBattle(a, b);
    EXPECT_EQ(outcome.winner, kFleetA);
    EXPECT_EQ(outcome.loser, kFleetB);
    EXPECT_FALSE(outcome.withdrawal);

    EXPECT_FALSE(GetShipTable().GetShip(30).IsShipPresent());
    EXPECT_FALSE(b.IsInUse());
    EXPECT_TRUE(b.TestFlag(CFleet::kWipedOut));
    EXPECT_EQ(a.CountShips(), 1);
    // The winner's ship is untouched: the battle fought with copies.
    EXPECT_EQ(GetShipTable().GetShip(20).GetDurability(), 110);

    EXPECT_EQ(SlotsOf(GetTownTable().GetTown(kHomeA)),
              (std::vector<std::pair<int, int>>{{kForceB, 38}, {kForceA, 21}}));
    // The victory brings a fiftieth of the loser's power there, which its lost share points in
    // town 12 have already lowered by 3 (two points of a town worth 3100).
    EXPECT_EQ(Force(kForceA).GetAreaPower(AreaOf(kHomeB)), powerBefore + (2000 - 3) / 50);
    const CBattleResult& result = GetForceTable().GetBattleResult(0);
    EXPECT_EQ(result.GetKind(), BattleResultKind::SeaBattle);
    EXPECT_EQ(result.GetFirstForce(), kForceA);
    EXPECT_EQ(result.GetSecondForce(), kForceB);
    EXPECT_TRUE(result.FirstCameOutOnTop());
    // A patrol that won goes home.
    EXPECT_EQ(a.GetOrder(), kOrderEnterPort);
    EXPECT_EQ(a.GetOrderTarget(), kHomeA);
    EXPECT_TRUE(Talks().empty());
}

TEST_F(OffscreenFleetBattleTest, UnsinkableShipsWithdrawAndTheWithdrawalMovesNothing) {
    for (const int figurehead : {7, 11}) {
        CFleet& a = GunnerFleet();
        CFleet& b = HelplessFleet(figurehead);
        Place(b, 1, Warship(31, 7, 0, 60, 80).GetIndex());
        GetShipTable().GetShip(31).SetFigurehead(figurehead);
        Shares(kHomeA, {{kForceB, 40}, {kForceA, 20}});
        Force(kForceB).AddAreaPower(AreaOf(kHomeB), 2000);
        const int powerBefore = Force(kForceA).GetAreaPower(AreaOf(kHomeB));

        const SFleetBattleOutcome outcome = ResolveFleetBattle(a, b);
        EXPECT_EQ(outcome.winner, kFleetA) << figurehead;
        EXPECT_TRUE(outcome.withdrawal);
        EXPECT_EQ(b.CountShips(), 2);
        EXPECT_TRUE(b.IsInUse());
        EXPECT_EQ(SlotsOf(GetTownTable().GetTown(kHomeA)),
                  (std::vector<std::pair<int, int>>{{kForceB, 40}, {kForceA, 20}}));
        EXPECT_EQ(Force(kForceA).GetAreaPower(AreaOf(kHomeB)), powerBefore);
        // The beaten fleet falls back to its home town.
        EXPECT_EQ(b.GetOrder(), kOrderRetreat);
        EXPECT_EQ(b.GetOrderTarget(), kHomeB);
    }
}

TEST_F(OffscreenFleetBattleTest, BoardersTakeTheFlagshipAndTheLoserPaysTheLoot) {
    Commander(kCommanderA, kForceA, kBoarder);
    CFleet& a = FleetAt(kFleetA, kCommanderA, kHomeA);
    Place(a, 0, Warship(20, 7, 0, 110, 200).GetIndex());
    CFleet& b = HelplessFleet();
    Warship(30, 7, 0, 110, 50, 2, 1);
    b.LoadCargo(5, 1, 900, 4);
    Force(kForceB).AddMoney(40000);
    const std::uint32_t moneyA = Force(kForceA).GetMoney();
    // Both shots of the first bout, then the first boarding party succeeds; a boarding party
    // from the beaten flagship would have lost the battle by its own crew's loss instead.
    SeedFirstBoardingSuccess();

    const SFleetBattleOutcome outcome = ResolveFleetBattle(a, b);
    EXPECT_EQ(outcome.winner, kFleetA);
    EXPECT_FALSE(outcome.withdrawal);
    const std::int64_t price = GetTradingItemTable().GetTradingItem(5).standardPrice;
    // A twentieth of the force's money for a flagship not under the leader, two loads for the
    // two holds, and the hull with its stores cabin.
    const std::int64_t loot = 2000 + 2 * price + (110 + 1) * 100;
    EXPECT_EQ(Force(kForceA).GetMoney(), moneyA + loot);
    EXPECT_EQ(Force(kForceB).GetMoney(), 38000u);
    EXPECT_FALSE(b.IsInUse());
    EXPECT_FALSE(GetShipTable().GetShip(30).IsShipPresent());
}

TEST_F(OffscreenFleetBattleTest, AProxyFleetOfTheHerosForceBooksItsLootAndSpeaksOfTheBattle) {
    CFleet& a = ProxyBoarders();
    CFleet& b = HelplessFleet();
    Warship(30, 7, 0, 110, 50);
    const std::string prize = GetShipTable().GetShip(30).GetShipName();
    const std::uint32_t heroMoney = Force(kHeroForce).GetMoney();
    const CPerson& loser = *b.GetCommander();
    SeedFirstBoardingSuccess();

    ResolveFleetBattle(a, b);
    const std::int64_t loot = 110 * 100;
    EXPECT_EQ(a.GetProxyFleetReport()->Get(4), loot);
    EXPECT_EQ(Force(kHeroForce).GetMoney(), heroMoney);
    EXPECT_EQ(TalkLines(), (std::vector<int>{2620, 2560, 2626}));
    const auto args = TalkArgs();
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0].at(0).text, prize);
    EXPECT_EQ(args[1].at(0).text, loser.GetFirstName());
    EXPECT_EQ(args[1].at(1).text, loser.GetLastName());
    EXPECT_EQ(args[2].at(0).text, FullWidthNumber(static_cast<std::int32_t>(loot)));
    EXPECT_FALSE(GetForceTable().GetBattleResult(0).IsInUse());
}

TEST_F(OffscreenFleetBattleTest, AProxyFleetsIncomeStopsAtItsLimit) {
    constexpr std::uint32_t kLimit = std::numeric_limits<std::uint32_t>::max();
    CFleet& a = ProxyBoarders();
    a.GetProxyFleetReport()->Add(4, kLimit - 5000);
    CFleet& b = HelplessFleet();
    Warship(30, 7, 0, 110, 50);
    SeedFirstBoardingSuccess();
    ResolveFleetBattle(a, b);
    EXPECT_EQ(a.GetProxyFleetReport()->Get(4), kLimit);
}

TEST_F(OffscreenFleetBattleTest, AHeroForceFleetThatLosesIsWipedOutAndItsCommanderWounded) {
    CFleet& a = GunnerFleet();
    CFleet& b = HelplessFleet(kNoFigurehead, kHeroForce, kFirstProxyFleet + 1);
    CPerson& commander = *b.GetCommander();
    const int life = commander.GetLife();
    ASSERT_GT(life, 2);
    const CPerson& winner = *a.GetCommander();

    ResolveFleetBattle(a, b);
    EXPECT_EQ(TalkLines(), (std::vector<int>{2617, 2573}));
    const auto args = TalkArgs();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[1].at(0).text, winner.GetFirstName());
    EXPECT_EQ(args[1].at(1).text, winner.GetLastName());
    EXPECT_FALSE(b.IsInUse());
    EXPECT_EQ(commander.GetCondition(), 4);
    EXPECT_EQ(commander.GetLife(), life / 2);
    EXPECT_EQ(context_.state, GameState::Playing);
}

TEST_F(OffscreenFleetBattleTest, PiratesKeepCopiesOfTheShipsTheyTookAndTheLoserKeepsItsOwn) {
    const int pirate = 75;
    Commander(pirate, kNone, kBoarder);
    CFleet& a = FleetAt(30, pirate, kHomeA);
    a.SetOrder(kOrderPiracy, 40);
    Place(a, 0, Warship(20, 7, 0, 110, 200).GetIndex());
    // A flagship whose crew never gives up (figurehead 11) and a small ship that falls to the
    // first boarding party.
    CFleet& b = HelplessFleet(11);
    GetShipTable().GetShip(30).SetSailors(2000);
    Place(b, 1, Warship(31, 7, 0, 40, 10).GetIndex());

    const SFleetBattleOutcome outcome = ResolveFleetBattle(a, b);
    EXPECT_EQ(outcome.winner, 30);
    EXPECT_TRUE(outcome.withdrawal);
    EXPECT_EQ(b.CountShips(), 2);
    EXPECT_TRUE(GetShipTable().GetShip(31).IsShipPresent());
    if constexpr (edition::kIsEnhanced) {
        EXPECT_EQ(a.GetShipIndex(1), 100 + kHullType);
    } else {
        EXPECT_EQ(a.CountShips(), 1);
    }
    // A fleet without a force falls back towards its target, won or lost; the beaten force's
    // fleet goes home.
    EXPECT_EQ(a.GetOrder(), kOrderRetreat);
    EXPECT_EQ(a.GetOrderTarget(), 40);
    EXPECT_EQ(b.GetOrder(), kOrderRetreat);
    EXPECT_EQ(b.GetOrderTarget(), kHomeB);
}

TEST_F(OffscreenFleetBattleTest, ATerrifyingFigureheadShakesTheOtherSidesCrews) {
    CFleet& a = GunnerFleet();
    GetShipTable().GetShip(20).SetFigurehead(10);
    CFleet& b = HelplessFleet(7);
    Place(b, 1, Warship(31, 7, 0, 60, 80).GetIndex());
    GetShipTable().GetShip(31).SetFigurehead(7);

    ResolveFleetBattle(a, b);
    const bool terrified = edition::kIsEnhanced;
    EXPECT_EQ(GetShipTable().GetShip(30).GetSailors(), terrified ? 135 : 150);
    EXPECT_EQ(GetShipTable().GetShip(31).GetSailors(), terrified ? 72 : 80);
    EXPECT_EQ(b.GetCommander()->GetMood(), terrified ? 5 : 3);
    EXPECT_EQ(GetShipTable().GetShip(20).GetSailors(), 130);
    EXPECT_EQ(a.GetCommander()->GetMood(), 3);
}

// The side whose commander leads better shoots first; with the first draw a hit on a flagship
// of durability 1, the first shot decides the battle.
TEST_F(OffscreenFleetBattleTest, TheBetterLeaderShootsFirstAndBothCommandersLearn) {
    struct Case {
        int leadershipA;
        int leadershipB;
        int winner;
    } cases[] = {{50, 50, kFleetA}, {100, 50, kFleetA}, {50, 100, kFleetB}};
    for (const Case& c : cases) {
        for (int i = 0; i < CForceElement::kBattleResultCount; ++i)
            GetForceTable().GetBattleResult(i).Clear();
        CPerson& commanderA =
            Commander(kCommanderA, kForceA, {0, 0, c.leadershipA, 0, c.leadershipA, 0}, false);
        CPerson& commanderB =
            Commander(kCommanderB, kForceB, {0, 0, c.leadershipB, 0, c.leadershipB, 0}, false);
        CFleet& a = FleetAt(kFleetA, kCommanderA, kHomeA);
        CFleet& b = FleetAt(kFleetB, kCommanderB, kHomeB);
        Place(a, 0, Warship(20, 0, 0, 1, 100).GetIndex());
        Place(b, 0, Warship(30, 0, 0, 1, 100).GetIndex());
        SeedDraws({{1, -1}, {500, 0}});

        const SFleetBattleOutcome outcome = ResolveFleetBattle(a, b);
        EXPECT_EQ(outcome.winner, c.winner) << c.leadershipA << " " << c.leadershipB;
        const CPerson& winner = c.winner == kFleetA ? commanderA : commanderB;
        const CPerson& loser = c.winner == kFleetA ? commanderB : commanderA;
        // A hit (20 and 10) that sank the flagship (50 each).
        EXPECT_EQ(winner.GetFirstExperience(), 70);
        EXPECT_EQ(loser.GetFirstExperience(), 60);
        const CBattleResult& result = GetForceTable().GetBattleResult(0);
        EXPECT_EQ(result.GetFirstForce(), kForceA);
        EXPECT_EQ(result.FirstCameOutOnTop(), c.winner == kFleetA);
    }
}

TEST_F(OffscreenFleetBattleTest, NoResultIsRecordedWhenEveryRecordIsInUse) {
    for (int i = 0; i < CForceElement::kBattleResultCount; ++i)
        ASSERT_TRUE(GetForceTable().GetBattleResult(i).SetRaid(3, 4, true));
    ResolveFleetBattle(GunnerFleet(), HelplessFleet());
    for (int i = 0; i < CForceElement::kBattleResultCount; ++i)
        EXPECT_EQ(GetForceTable().GetBattleResult(i).GetKind(), BattleResultKind::Raid);
}

// Neither side has guns nor fighters aboard: the bouts end at their bound with the second side
// giving way.
TEST_F(OffscreenFleetBattleTest, ABattleNeitherSideCanDecideEndsAtTheBound) {
    Commander(kCommanderA, kForceA, kHelpless);
    CFleet& a = FleetAt(kFleetA, kCommanderA, kHomeA);
    Place(a, 0, Warship(20, 7, 0, 110, 100).GetIndex());
    CFleet& b = HelplessFleet();
    const SFleetBattleOutcome outcome = ResolveFleetBattle(a, b);
    EXPECT_EQ(outcome.winner, kFleetA);
    EXPECT_TRUE(outcome.withdrawal);
    EXPECT_TRUE(b.IsInUse());
    EXPECT_EQ(b.CountShips(), 1);
}

}  // namespace
}  // namespace nv7
