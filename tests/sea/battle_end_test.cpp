// How a battle ends once a flagship that carries it is out of action: the lead fleet's (the
// point the disengagement check measures from) and the enemy's (whose leaving ends the battle).
// Each situation is stepped headless through the scene's own battle steps and must end the
// battle with its outcome, never hold the player in a battle with nobody left to fight.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle_harness_fixture.h"

namespace nv7 {
namespace {

class BattleEndTest : public test::BattleHarnessTest {
public:
    using BattleHarnessTest::HeroUnit;
    using BattleHarnessTest::kWarFleet;
    using BattleHarnessTest::UnitOf;
    static constexpr int kAllyFleet = 32;
    // Far enough that no gun reaches, near enough that nothing has left the area.
    static constexpr int kOffscreen = 150;

    // Every unit of the ocean slot, and its track, at a point east of the hero's fleet.
    static void StationSlot(int slot, const CFleet& fleet, int dx, int dy = 0) {
        const SWorldPoint at = Hero().GetPosition();
        const SWorldPoint to{at.x + dx, at.y + dy};
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (CMobileShip* unit = fleet.GetFleetShip(place).GetMobileShip())
                PutUnit(*unit, to, 64);
        GetMobileShipTable().SetTrack(slot, {64, to.x * kFineScale, to.y * kFineScale});
    }
    static void Strike(CMobileShip& unit) {
        unit.state = CMobileShip::kStateStruck;
        unit.sailors = 0;
        unit.GetGun().Disarm();
    }
    // An allied fleet of the hero's force beside the hero's fleet, in slot 2, leading the battle
    // against the war fleet.
    bool StartUnderAlliedLead() {
        CPerson& ally = *GetPersonTable().GetPersonRecord(20);
        EXPECT_TRUE(ally.SetForce(HeroForceIndex()));
        MakeFleet(kAllyFleet, ally.GetIndex(), 2, {kSea.x - 20, kSea.y});
        EXPECT_EQ(GetFleetTable().SetOceanSlot(2, kAllyFleet, kSideAlly), 1);
        return Battle().StartBattle(kWarFleet, kAllyFleet, nullptr) != 0;
    }
};

// What the battle is left with, and how it must end: the result its scene change reports and
// the crew's line of that outcome.
struct SEndCase {
    const char* name;
    bool alliedLead;
    std::function<void()> leave;
    const char* end;
    int lineFirst;
    int lineLast;
};

const SEndCase kEndCases[] = {
    // The enemy's flagship, whose leaving ends the battle, out of action while an escort is left.
    {"EnemyFlagshipTakenEscortOutOfSight", false,
     [] { BattleEndTest::Strike(BattleEndTest::UnitOf(BattleEndTest::kWarFleet, 0)); }, "end 0",
     1909, 1913},
    {"EnemyFlagshipTakenEscortFleeing", false,
     [] {
         BattleEndTest::Strike(BattleEndTest::UnitOf(BattleEndTest::kWarFleet, 0));
         BattleEndTest::UnitOf(BattleEndTest::kWarFleet, 1).flags |= CMobileShip::kFlagFleeing;
     },
     "end 0", 1909, 1913},
    {"EnemyFlagshipSunkEscortFightsOn", false,
     [] { BattleEndTest::UnitOf(BattleEndTest::kWarFleet, 0).state = CMobileShip::kStateSunk; },
     "end 0", 1896, 1902},
    {"EnemyFlagshipFledEscortFightsOn", false,
     [] {
         BattleEndTest::UnitOf(BattleEndTest::kWarFleet, 0).state = CMobileShip::kStateEscaped;
     },
     "end 3", 1948, 1954},
    // The lead fleet's flagship, the point the check measures from, out of action.
    {"HeroFlagshipTakenSecondShipSailsOn", false,
     [] { BattleEndTest::Strike(BattleEndTest::HeroUnit(0)); }, "end 1", 1914, 1921},
    {"HeroFlagshipSunkSecondShipSailsOn", false,
     [] { BattleEndTest::HeroUnit(0).state = CMobileShip::kStateSunk; }, "end 1", 1903, 1908},
    {"HeroFlagshipGoneSecondShipSailsOn", false,
     [] { BattleEndTest::HeroUnit(0).state = CMobileShip::kStateEscaped; }, "end 2", 2020, 2027},
    {"AlliedLeadFlagshipStruck", true,
     [] { BattleEndTest::Strike(BattleEndTest::UnitOf(BattleEndTest::kAllyFleet, 0)); },
     "end 2", 2089, 2097},
    {"AlliedLeadFlagshipSunkEscortFightsOn", true,
     [] {
         BattleEndTest::UnitOf(BattleEndTest::kAllyFleet, 0).state = CMobileShip::kStateSunk;
     },
     "end 2", 2089, 2097},
    {"AlliedLeadFleetGoneFromTheOcean", true,
     [] { GetFleetTable().RemoveFromOcean(BattleEndTest::kAllyFleet); }, "end 2", 2020, 2027},
};

class BattleEndCaseTest : public BattleEndTest, public ::testing::WithParamInterface<SEndCase> {};

TEST_P(BattleEndCaseTest, EndsAsTheFlagshipsFateGives) {
    const SEndCase& c = GetParam();
    AddHeroShips(1);
    EngageWarFleet(2);
    if (c.alliedLead) {
        ASSERT_TRUE(StartUnderAlliedLead());
    } else {
        ASSERT_TRUE(StartAgainst(kWarFleet));
    }
    StationSlot(1, GetFleetTable().GetFleet(kWarFleet), kOffscreen);
    c.leave();
    const int steps = RunBattle(300);
    EXPECT_EQ(Ends(), std::vector<std::string>{c.end}) << "after " << steps << " steps";
    EXPECT_TRUE(Said(c.lineFirst, c.lineLast));
    EXPECT_FALSE(GetMobileShipTable().InBattle());
    EXPECT_FALSE(context_.place.IsBattle());
    EXPECT_EQ(context_.state, GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Situations, BattleEndCaseTest, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<SEndCase>& param) {
                             return std::string(param.param.name);
                         });

// The fault as it was played: the enemy flagship's crew falls in a boarding while its escort
// lies off out of sight, on the hero's turn to board (his boarders take it) or, in the enhanced
// edition, on its own (its crew falls while it boards the hero's flagship). The battle is won
// there and then: the crew's line of a taken flagship, the spoils (the base edition's booty
// window among them), the taken ship lost to its fleet, the escort going home with it.
TEST_F(BattleEndTest, TheEnemyFlagshipsCrewFallingInABoardingWinsWhileItsEscortIsAway) {
    struct Turn {
        const char* boarder;
        std::uint32_t tick;  // the world tick whose contact is that ship's
        int lineFirst;       // the line of a ship taken, as that turn tells it
        int lineLast;
    };
    for (const Turn turn : {Turn{"the hero's flagship boards", 20 * 1000, 1987, 1994},
                            Turn{"the enemy flagship boards", 20 * 1000 + 1, 1978, 1986}}) {
        SCOPED_TRACE(turn.boarder);
        // The base edition boards only from the player's side.
        if (edition::kIsBase && turn.tick % 4 != 0) continue;
        presenter_.calls.clear();
        voyage_.Port().calls.clear();
        ClearLookout();
        CFleet& enemy = EngageWarFleet(2, 0);
        ASSERT_TRUE(StartAgainst(kWarFleet));
        enemy.GetCommander()->SetLife(0);  // no duel
        GetWorld().SetTickCount(turn.tick);
        const SWorldPoint at = Hero().GetPosition();
        StationSlot(1, enemy, kOffscreen);
        PutUnit(Flagship(), at, 64);
        PutUnit(UnitOf(kWarFleet, 0), at, 64);
        UnitOf(kWarFleet, 0).sailors = 1;
        Flagship().sailors = 200;
        const int escortShip = enemy.GetShipIndex(1);
        SetRandomState(StateWhere([] { return Random(edition::kIsBase ? 20 : 10) != 0; }));
        for (int step = 0; step < 3 && GetMobileShipTable().InBattle(); ++step) {
            Battle().StepBoarding();
            if (GetMobileShipTable().InBattle()) Battle().CheckDisengagement(kWarFleet);
        }
        EXPECT_TRUE(Said(turn.lineFirst, turn.lineLast)) << "the ship taken";
        ASSERT_EQ(Ends(), std::vector<std::string>{"end 0"});
        EXPECT_TRUE(Said(1909, 1913)) << "the crew's line of a taken flagship";
        EXPECT_TRUE(Said(2036, 2044)) << "the spoils";
        EXPECT_EQ(voyage_.Port().CallsOf("booty").size(), edition::kIsBase ? 1u : 0u);
        EXPECT_EQ(voyage_.Port().CallsOf("captured"),
                  std::vector<std::string>{"captured " + std::to_string(kWarFleet)});
        EXPECT_FALSE(GetMobileShipTable().InBattle());
        EXPECT_FALSE(context_.place.IsBattle());
        EXPECT_EQ(GetFleetTable().GetOceanSlot(1).fleet, edition::kFleetNone);
        ASSERT_EQ(enemy.CountShips(), 1) << "the taken flagship is no longer the enemy's";
        EXPECT_EQ(enemy.GetShipIndex(0), escortShip);
        EXPECT_EQ(enemy.GetOrder(), kOrderRetreat);
    }
}

}  // namespace
}  // namespace nv7
