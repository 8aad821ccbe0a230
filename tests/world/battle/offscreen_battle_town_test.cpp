// A fleet attacking a town off screen: the town's defence, the four ends of an attack and what
// each does to the town's shares and armament, the battle results, the messages and the
// commander's experience.

#include <gtest/gtest.h>

#include "core/random.h"
#include "offscreen_battle_fixture.h"
#include "world/ship/mobile_ship_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

class OffscreenTownAttackTest : public test::OffscreenBattleTest {
protected:
    static constexpr int kFleet = 20;
    static constexpr int kCommander = 70;
    static constexpr int kTown = 30;
    // A commander who shoots well (accuracy 374) but cannot talk a town into giving up.
    static constexpr Attributes kGunner{100, 100, 0, 0, 100, 100};

    // Fleet of force A before the town, its flagship of the durability given with a heavy gun
    // (65 off the armament a hit) or none.
    CFleet& Attacker(int durability, bool guns = true, const Attributes& commander = kGunner) {
        Commander(kCommander, kForceA, commander);
        CFleet& fleet = FleetAt(kFleet, kCommander, kTown);
        Place(fleet, 0, Warship(20, guns ? 5 : 7, guns ? 4 : 0, durability, 150).GetIndex());
        return fleet;
    }

    static CTown& Town(int armament, std::initializer_list<SInfluenceSlot> slots = {}) {
        CTown& town = Shares(kTown, slots);
        town.SetDegree(kArmament, armament);
        return town;
    }
};

TEST_F(OffscreenTownAttackTest, ATownsDefenceComesFromItsArmament) {
    struct Case {
        int armament;
        int accuracy;
        int batteries;
        int damage;
    } cases[] = {{0, 1, 0, 2},       {19, 1, 0, 2},      {2999, 150, 0, 2}, {3000, 151, 1, 8},
                 {6000, 301, 2, 14}, {9000, 451, 3, 20}, {9999, 500, 3, 20}};
    for (const Case& c : cases) {
        const battle_rules::STownDefence defence = battle_rules::GetTownDefence(c.armament);
        EXPECT_EQ(defence.accuracy, c.accuracy) << c.armament;
        EXPECT_EQ(defence.batteries, c.batteries) << c.armament;
        EXPECT_EQ(defence.damage, c.damage) << c.armament;
    }
    // Without armament at the start there is no step to fall: the town never surrenders.
    EXPECT_EQ(battle_rules::TownStepValue(0, 0), 0);
    EXPECT_EQ(battle_rules::TownStepValue(1000, 1000), 10);
    EXPECT_EQ(battle_rules::TownStepValue(901, 1000), 10);
    EXPECT_EQ(battle_rules::TownStepValue(900, 1000), 9);
    // The town's shot keeps a chance of 2 in 300 however well the fleet sails.
    EXPECT_EQ(battle_rules::TownGunneryValue(1, 500, 40), 1);
    EXPECT_EQ(battle_rules::TownGunneryValue(300, 100, 40), 240);
}

TEST_F(OffscreenTownAttackTest, NothingHappensAtATownWhoseHarbourTheOceanSceneIsFighting) {
    CFleet& fleet = Attacker(110);
    CTown& town = Town(500, {{kForceB, 100}});
    GetMobileShipTable().SetTownUnderAttack(kTown);
    const std::uint32_t state = GetRandomState();
    EXPECT_EQ(ResolveTownAttack(fleet, kTown, kForceB), TownAttackOutcome::NotFought);
    EXPECT_EQ(town.GetDegree(kArmament), 500);
    EXPECT_EQ(GetRandomState(), state);
    EXPECT_TRUE(presenter_.calls.empty());
}

// Two heavy hits shoot away an armament of 100; the commander cannot persuade, the town's
// two-point shots cannot stop a flagship of 110.
TEST_F(OffscreenTownAttackTest, ATownThatFallsSuffersTheAttackAndRebuildsSixTenthsOfItsArmament) {
    CFleet& fleet = Attacker(110);
    fleet.SetOrder(kOrderAttackTown, kTown);
    CTown& town = Town(100, {{kForceB, 60}, {7, 30}});
    Force(kForceB).AddGoodwill(kForceA, 80);

    EXPECT_EQ(ResolveTownAttack(fleet, kTown, kNone), TownAttackOutcome::Fallen);
    // Each holder loses 12 / 2; the attacker takes 10 where fewer than three hold shares.
    EXPECT_EQ(SlotsOf(town),
              (std::vector<std::pair<int, int>>{{kForceB, 54}, {7, 24}, {kForceA, 10}}));
    EXPECT_EQ(Force(kForceB).GetGoodwill(kForceA), 30);
    EXPECT_EQ(town.GetDegree(kArmament), 60);
    const CBattleResult& result = GetForceTable().GetBattleResult(0);
    EXPECT_EQ(result.GetKind(), BattleResultKind::Raid);
    EXPECT_EQ(result.GetFirstForce(), kForceA);
    EXPECT_TRUE(result.FirstCameOutOnTop());
    // A fleet that took a town stays there.
    EXPECT_EQ(fleet.GetOrder(), kOrderEnterPort);
    EXPECT_EQ(fleet.GetOrderTarget(), kTown);
    EXPECT_TRUE(fleet.IsInUse());
}

// An armament of 9999 hits with nearly every shot for 20: a flagship of 15 is sunk at once.
TEST_F(OffscreenTownAttackTest, AnAttackFailsWhenTheFlagshipSinksAndTheFleetIsWipedOut) {
    CFleet& fleet = Attacker(15);
    CTown& town = Town(kDegreeMax, {{kForceB, 100}});
    SeedDraws({{1, -1}, {300, 299}});  // the first shot hits even at the last draw
    EXPECT_EQ(ResolveTownAttack(fleet, kTown, kForceB), TownAttackOutcome::Failed);
    EXPECT_FALSE(fleet.IsInUse());
    EXPECT_TRUE(fleet.TestFlag(CFleet::kWipedOut));
    EXPECT_FALSE(GetShipTable().GetShip(20).IsShipPresent());
    EXPECT_EQ(SlotsOf(town), (std::vector<std::pair<int, int>>{{kForceB, 100}}));
    EXPECT_EQ(town.GetDegree(kArmament), kDegreeMax);
    const CBattleResult& result = GetForceTable().GetBattleResult(0);
    EXPECT_EQ(result.GetKind(), BattleResultKind::Siege);
    EXPECT_EQ(result.GetFirstForce(), kForceB);
    EXPECT_EQ(result.GetSecondForce(), kForceA);
    EXPECT_TRUE(result.FirstCameOutOnTop());
    // Sunk: 10 for the hit and 50 for the ship, with 50 second experience.
    EXPECT_EQ(GetPersonTable().GetPerson(kCommander).GetSecondExperience(), 200050);
}

// A flagship of 40 that takes a shot of 20 breaks the attack off; its one-point guns barely
// scratch the armament, which gets six tenths of that back.
TEST_F(OffscreenTownAttackTest, ABrokenOffAttackSendsTheFleetHomeAndTheTownRebuilds) {
    Commander(kCommander, kForceA, kGunner);
    CFleet& fleet = FleetAt(kFleet, kCommander, kTown);
    Place(fleet, 0, Warship(20, 0, 0, 40, 150).GetIndex());
    CTown& town = Town(kDegreeMax, {{kForceB, 100}});
    const std::vector<std::pair<int, int>> before = SlotsOf(town);
    SeedDraws({{1, -1}, {300, 299}, {500, 0}});
    EXPECT_EQ(ResolveTownAttack(fleet, kTown, kForceB), TownAttackOutcome::BrokenOff);
    EXPECT_EQ(town.GetDegree(kArmament), kDegreeMax - 1);  // six tenths of 1 is nothing
    EXPECT_EQ(SlotsOf(town), before);
    EXPECT_EQ(fleet.GetOrder(), kOrderRetreat);
    EXPECT_EQ(fleet.GetOrderTarget(), kHomeA);
    EXPECT_EQ(fleet.CountShips(), 1);
}

TEST_F(OffscreenTownAttackTest, TheHerosShareMakesThePlayerHearOfTheAttackAndItsEnd) {
    // A force's fleet raids a town where the hero's force holds a share: message 358, then the
    // fall (97); no battle result is kept.
    CFleet& fleet = Attacker(110);
    Town(100, {{kForceB, 60}, {kHeroForce, 30}});
    EXPECT_EQ(ResolveTownAttack(fleet, kTown, kNone), TownAttackOutcome::Fallen);
    EXPECT_EQ(MessageIds(), (std::vector<int>{358, 97}));
    EXPECT_FALSE(GetForceTable().GetBattleResult(0).IsInUse());

    // A pirate's raid names the pirate (101); the attack on the hero's own town names the
    // attacking force (100).
    presenter_.calls.clear();
    CFleet& pirates = Attacker(110);
    GetPersonTable().GetPerson(kCommander).SetForce(kNone);
    Town(100, {{kForceB, 60}, {kHeroForce, 30}});
    ResolveTownAttack(pirates, kTown, kNone);
    EXPECT_EQ(MessageIds(), (std::vector<int>{101, 97}));
    EXPECT_EQ(presenter_.calls.front().args.at(1).text,
              GetPersonTable().GetPerson(kCommander).GetFirstAndLastName());

    presenter_.calls.clear();
    CFleet& raiders = Attacker(15);
    Town(kDegreeMax, {{kHeroForce, 100}});
    SeedDraws({{1, -1}, {300, 299}});
    ResolveTownAttack(raiders, kTown, kHeroForce);
    EXPECT_EQ(MessageIds(), (std::vector<int>{100, 95}));
}

TEST_F(OffscreenTownAttackTest, AFleetOfTheHerosForceMarksTheTownAndSpeaksOfTheAttack) {
    Commander(kCommander, kHeroForce, kGunner);
    CFleet& fleet = FleetAt(kFirstProxyFleet, kCommander, kTown);
    Place(fleet, 0, Warship(20, 5, 4, 110, 150).GetIndex());
    fleet.SetOrder(kOrderAttackTown, kTown);
    CTown& town = Town(100, {{kForceB, 60}});
    EXPECT_EQ(ResolveTownAttack(fleet, kTown, kNone), TownAttackOutcome::Fallen);
    EXPECT_TRUE(town.WasAttacked());
    EXPECT_EQ(TalkLines(), (std::vector<int>{2635, 2669}));
    EXPECT_EQ(fleet.GetOrder(), kOrderEnterPort);

    presenter_.calls.clear();
    Place(fleet, 0, Warship(20, 5, 4, 15, 150).GetIndex());
    Town(kDegreeMax, {{kForceB, 100}});
    SeedDraws({{1, -1}, {300, 299}});
    EXPECT_EQ(ResolveTownAttack(fleet, kTown, kForceB), TownAttackOutcome::Failed);
    EXPECT_EQ(TalkLines(), (std::vector<int>{2610, 2677}));
}

// Armament 10 falls a step with every hit of a one-point gun; a persuasive commander (skill 7 of
// 374: a chance of 31 in 100 a step) talks it into giving up before the tenth hit.
TEST_F(OffscreenTownAttackTest, APersuasiveCommanderMakesATownSurrender) {
    const CWorld start = GetWorld();
    bool surrendered = false;
    for (std::uint32_t seed = 1; seed < 200 && !surrendered; ++seed) {
        GetWorld() = start;
        presenter_.calls.clear();
        Commander(kCommander, kForceA, kStrong);
        CFleet& fleet = FleetAt(kFleet, kCommander, kTown);
        Place(fleet, 0, Warship(20, 0, 0, 110, 150).GetIndex());
        CTown& town = Town(10, {{kForceB, 60}, {kHeroForce, 30}});
        SetRandomState(seed);
        if (ResolveTownAttack(fleet, kTown, kNone) != TownAttackOutcome::Surrendered) continue;
        surrendered = true;
        EXPECT_EQ(MessageIds(), (std::vector<int>{358, 98}));
        EXPECT_EQ(SlotsOf(town), (std::vector<std::pair<int, int>>{
                                     {kForceB, 54}, {kHeroForce, 24}, {kForceA, 10}}));
        EXPECT_GT(town.GetDegree(kArmament), 0);
    }
    EXPECT_TRUE(surrendered);
}

// The only shot of the town misses, the fleet's first shot brings armament 1 to 0: 70 for the
// shot that took the town, not 20 besides.
TEST_F(OffscreenTownAttackTest, TheShotThatTakesTheTownIsWorthSeventy) {
    CPerson& commander = Commander(kCommander, kForceA, kGunner, false);
    CFleet& fleet = FleetAt(kFleet, kCommander, kTown);
    Place(fleet, 0, Warship(20, 0, 0, 110, 150).GetIndex());
    Town(1, {{kForceB, 100}});
    SeedDraws({{1, -1}, {300, 299}, {500, 0}});
    EXPECT_EQ(ResolveTownAttack(fleet, kTown, kForceB), TownAttackOutcome::Fallen);
    EXPECT_EQ(commander.GetFirstExperience(), 70);
    const CBattleResult& result = GetForceTable().GetBattleResult(0);
    EXPECT_EQ(result.GetKind(), BattleResultKind::Siege);
    EXPECT_FALSE(result.FirstCameOutOnTop());
}

}  // namespace
}  // namespace nv7
