// How a battle ends once a flagship that carries it is out of action: the lead fleet's (the
// point the disengagement check measures from) and the enemy's (whose leaving ends the battle).
// Each situation is stepped headless through the scene's own battle steps and must end the
// battle with its outcome, never hold the player in a battle with nobody left to fight.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle_harness_fixture.h"
#include "sea/battle/battle_rules.h"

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
    // The world ticks whose contact is the hero's flagship's, and the enemy flagship's.
    static constexpr std::uint32_t kHeroBoards = 20 * 1000;
    static constexpr std::uint32_t kEnemyBoards = 20 * 1000 + 1;
    static constexpr int kArmamentDegree = 1;
    // No crew melee in the boarding's draws.
    static void NoMelee() {
        SetRandomState(StateWhere([] { return Random(edition::kIsBase ? 20 : 10) != 0; }));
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
    // The enemy's flagship, whose leaving ends the battle, out of action while an escort is left
    // (one taken with its escort still fighting: see below).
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
     [] { BattleEndTest::UnitOf(BattleEndTest::kWarFleet, 0).state = CMobileShip::kStateEscaped; },
     "end 3", 1948, 1954},
    // The lead fleet's flagship, the point the check measures from, out of action.
    {"HeroFlagshipTakenSecondShipSailsOn", false,
     [] { BattleEndTest::Strike(BattleEndTest::HeroUnit(0)); }, "end 1", 1914, 1921},
    {"HeroFlagshipSunkSecondShipSailsOn", false,
     [] { BattleEndTest::HeroUnit(0).state = CMobileShip::kStateSunk; }, "end 1", 1903, 1908},
    {"HeroFlagshipGoneSecondShipSailsOn", false,
     [] { BattleEndTest::HeroUnit(0).state = CMobileShip::kStateEscaped; }, "end 2", 2020, 2027},
    {"AlliedLeadFlagshipStruck", true,
     [] { BattleEndTest::Strike(BattleEndTest::UnitOf(BattleEndTest::kAllyFleet, 0)); }, "end 2",
     2089, 2097},
    {"AlliedLeadFlagshipSunkEscortFightsOn", true,
     [] { BattleEndTest::UnitOf(BattleEndTest::kAllyFleet, 0).state = CMobileShip::kStateSunk; },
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

// The fault as it was played: the enemy flagship's crew falls to the hero's boarders while its
// escort lies off out of sight. The battle is won there and then: the crew's line of a taken
// flagship, the spoils (the base edition's booty window among them), the taken ship lost to its
// fleet, the escort going home with it.
TEST_F(BattleEndTest, TheHerosBoardersTakingTheEnemyFlagshipWinWhileItsEscortIsAway) {
    ClearLookout();
    CFleet& enemy = EngageWarFleet(2, 0);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    enemy.GetCommander()->SetLife(0);  // no duel
    GetWorld().SetTickCount(kHeroBoards);
    const SWorldPoint at = Hero().GetPosition();
    StationSlot(1, enemy, kOffscreen);
    PutUnit(Flagship(), at, 64);
    PutUnit(UnitOf(kWarFleet, 0), at, 64);
    UnitOf(kWarFleet, 0).sailors = 1;
    Flagship().sailors = 200;
    const int escortShip = enemy.GetShipIndex(1);
    NoMelee();
    for (int step = 0; step < 3 && GetMobileShipTable().InBattle(); ++step) {
        Battle().StepBoarding();
        if (GetMobileShipTable().InBattle()) Battle().CheckDisengagement(kWarFleet);
    }
    EXPECT_TRUE(Said(1987, 1994)) << "the ship taken";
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

// A battle restored with the enemy flagship already struck while its escort is afloat and
// fighting: the escort fights on and the battle goes on; beating the escort wins it, with the
// line of a taken flagship.
TEST_F(BattleEndTest, AnEnemyFlagshipFoundStruckLeavesItsEscortFightingOn) {
    ClearLookout();
    CFleet& enemy = EngageWarFleet(2, 0);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    enemy.GetCommander()->SetLife(0);  // no duel
    StationSlot(1, enemy, kOffscreen);
    Strike(UnitOf(kWarFleet, 0));
    const int steps = RunBattle(300);
    ASSERT_TRUE(GetMobileShipTable().InBattle()) << "ended after " << steps << " steps";
    EXPECT_TRUE(Ends().empty());
    EXPECT_TRUE(UnitOf(kWarFleet, 1).IsInAction()) << "the escort fights on";

    Strike(UnitOf(kWarFleet, 1));
    RunBattle(3);
    EXPECT_EQ(Ends(), std::vector<std::string>{"end 0"});
    EXPECT_TRUE(Said(1909, 1913)) << "the crew's line of a taken flagship";
    EXPECT_FALSE(Said(1896, 1902)) << "not the line of a fleet sunk";
}

// An enemy ship whose last man falls at the rail is taken by the player's side, whichever ship
// boarded the other: the hero's boarders on it, or its own boarders on a ship of the player's
// side. It strikes, and the player's ship it fought says it was taken ("奪下%s了！"), never that
// a ship of the player's was lost; a ship taken for a force other than the hero's is marked so.
// Taking the enemy flagship wins the battle there and then, with its escort still away; taking
// an escort leaves the battle going on.
struct STakenCase {
    const char* name;
    int place;         // the enemy ship taken: 0 the flagship, 1 its escort
    bool boards;       // it boards (else the hero's flagship boards it)
    bool allyOfOther;  // it boards an allied flagship of a force other than the hero's
    const char* end;   // none: the battle goes on
};

const STakenCase kTakenCases[] = {
    {"FlagshipTakenByTheHerosBoarders", 0, false, false, "end 0"},
    {"FlagshipsCrewFallsAsItBoards", 0, true, false, "end 0"},
    {"EscortTakenByTheHerosBoarders", 1, false, false, nullptr},
    {"EscortsCrewFallsAsItBoards", 1, true, false, nullptr},
    {"EscortsCrewFallsBoardingAnAllyOfAnotherForce", 1, true, true, nullptr},
};

class BattleTakenTest : public BattleEndTest, public ::testing::WithParamInterface<STakenCase> {};

TEST_P(BattleTakenTest, AnEnemyShipWhoseCrewFallsIsTakenByThePlayersSide) {
    const STakenCase& c = GetParam();
    if (edition::kIsBase && c.boards) GTEST_SKIP() << "only the player's side boards";
    ClearLookout();
    CFleet& enemy = EngageWarFleet(2, 0);
    CFleet* ally = nullptr;
    if (c.allyOfOther) {
        CPerson& commander = *GetPersonTable().GetPersonRecord(20);
        ASSERT_TRUE(commander.SetForce(edition::kForceNone));
        ally = &MakeFleet(kAllyFleet, commander.GetIndex(), 1, {kSea.x, kSea.y + 40});
        ASSERT_EQ(GetFleetTable().SetOceanSlot(2, kAllyFleet, kSideAlly), 1);
    }
    ASSERT_TRUE(StartAgainst(kWarFleet));
    enemy.GetCommander()->SetLife(0);  // no duel
    StationSlot(1, enemy, kOffscreen);
    const SWorldPoint at = Hero().GetPosition();
    PutUnit(Flagship(), at, 64);
    Flagship().sailors = 200;
    // The player's ship alongside it: the hero's flagship, or the ally's with the hero's away.
    CMobileShip& boarded = ally != nullptr ? UnitOf(kAllyFleet, 0) : Flagship();
    const SWorldPoint side = ally != nullptr ? SWorldPoint{at.x, at.y + 40} : at;
    PutUnit(boarded, side, 64);
    boarded.sailors = 200;
    CMobileShip& taken = UnitOf(kWarFleet, c.place);
    PutUnit(taken, side, 64);
    taken.sailors = 1;
    const std::string name = taken.GetShipName();
    const int speaker = boarded.GetSpeaker(8);
    ASSERT_NE(GetPersonTable().GetPersonRecord(speaker), nullptr);
    // The contact of the tick: the hero's flagship's (slot 0, ship 0), or the enemy ship's (slot
    // 1, its place).
    GetWorld().SetTickCount(c.boards ? kEnemyBoards + 4 * static_cast<std::uint32_t>(c.place)
                                     : kHeroBoards);
    NoMelee();
    Battle().StepBoarding();
    // The base edition's check strikes the crewless ship in the same battle step.
    if (edition::kIsBase && GetMobileShipTable().InBattle())
        Battle().CheckDisengagement(kWarFleet);

    std::vector<PresenterCall> taking;
    for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::Talk))
        for (int id = 1987; id <= 1994; ++id)
            if (call.id == test::EditionLine(id)) taking.push_back(call);
    ASSERT_EQ(taking.size(), 1u) << "the ship taken";
    EXPECT_EQ(taking[0].speaker, speaker) << "told by the player's ship it fought";
    ASSERT_FALSE(taking[0].args.empty());
    EXPECT_EQ(taking[0].args[0].text, name);
    EXPECT_FALSE(Said(1978, 1986)) << "not told as a ship of the player's lost";
    if (c.end != nullptr) {
        EXPECT_EQ(Ends(), std::vector<std::string>{c.end});
        EXPECT_TRUE(Said(1909, 1913)) << "the crew's line of a taken flagship";
        EXPECT_FALSE(GetMobileShipTable().InBattle());
        return;
    }
    EXPECT_TRUE(Ends().empty());
    ASSERT_TRUE(GetMobileShipTable().InBattle());
    EXPECT_EQ(taken.state, CMobileShip::kStateStruck);
    EXPECT_EQ((taken.flags & CMobileShip::kFlagTakenByOther) != 0, c.allyOfOther);
    const int steps = RunBattle(30);
    EXPECT_TRUE(GetMobileShipTable().InBattle()) << "ended after " << steps << " steps";
    EXPECT_TRUE(UnitOf(kWarFleet, 0).IsInAction()) << "the flagship fights on";
    EXPECT_EQ(taken.state, CMobileShip::kStateStruck);
}

INSTANTIATE_TEST_SUITE_P(Ways, BattleTakenTest, ::testing::ValuesIn(kTakenCases),
                         [](const ::testing::TestParamInfo<STakenCase>& param) {
                             return std::string(param.param.name);
                         });

// A sea creature boards with a crew of its own: when that crew falls at the hero's rail the
// creatures are beaten there and then, with their own end and line, not a fleet's victory.
TEST_F(BattleEndTest, ASeaCreatureWhoseCrewFallsAsItBoardsIsBeatenAtOnce) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "only the player's side boards";
    ClearLookout();
    const int creatureShip = CreatureShipOfType(34);
    ASSERT_NE(creatureShip, edition::kShipNone);
    SeaEvents().PrepareCreatureFleet(creatureShip);
    ASSERT_EQ(GetFleetTable().AddToOcean(kCreatureFleet, kSideEnemy, true), 1);
    ASSERT_TRUE(StartAgainst(kCreatureFleet));
    CMobileShip& creature = UnitOf(kCreatureFleet, 0);
    const SWorldPoint at = Hero().GetPosition();
    PutUnit(Flagship(), at, 64);
    PutUnit(creature, at, 64);
    Flagship().sailors = 200;
    creature.sailors = 1;
    GetWorld().SetTickCount(20 * 1000 + static_cast<std::uint32_t>(creature.GetOceanSlot()));
    Battle().StepBoarding();
    EXPECT_EQ(creature.sailors, 0);
    EXPECT_EQ(Ends(), std::vector<std::string>{"end 0"});
    EXPECT_TRUE(Said(2098, 2103)) << "the creature driven off";
    EXPECT_FALSE(Said(1909, 1913)) << "not a fleet's victory";
    EXPECT_FALSE(Said(1978, 1986)) << "not told as a ship of the player's lost";
    EXPECT_FALSE(GetFleetTable().GetFleet(kCreatureFleet).IsInUse());
}

// The flagship whose crew is the last of its fleet to fall decides the battle as taken, not as
// sunk: the base edition's check strikes a crewless ship itself, after the boarding only told of
// it, and must not then read the fleet left with nothing in action as sunk. (The hero's fleet
// left without a sailor is wiped out, and the game with it.)
TEST_F(BattleEndTest, ABattleDecidedByATakenFlagshipEndsWithTheTakenLines) {
    struct Taken {
        const char* whose;
        bool hero;      // the hero's flagship (else the enemy's) loses its crew
        int lineFirst;  // the crew's line of that outcome
        int lineLast;
        int wrongFirst;  // the line of the same end with a sunk flagship
        int wrongLast;
    };
    for (const Taken t : {Taken{"the enemy's", false, 1909, 1913, 1896, 1902},
                          Taken{"the hero's", true, 1914, 1921, 1903, 1908}}) {
        SCOPED_TRACE(t.whose);
        presenter_.calls.clear();
        voyage_.Port().calls.clear();
        ClearLookout();
        CFleet& enemy = EngageWarFleet(2, 0);
        ASSERT_TRUE(StartAgainst(kWarFleet));
        enemy.GetCommander()->SetLife(0);  // no duel
        GetWorld().SetTickCount(kHeroBoards);
        const SWorldPoint at = Hero().GetPosition();
        PutUnit(Flagship(), at, 64);
        PutUnit(UnitOf(kWarFleet, 0), at, 64);
        // Its escort sank earlier in the battle: the flagship is the last ship of its fleet.
        PutUnit(UnitOf(kWarFleet, 1), {at.x + kOffscreen, at.y}, 64);
        if (!t.hero) UnitOf(kWarFleet, 1).state = CMobileShip::kStateSunk;
        UnitOf(kWarFleet, 0).sailors = t.hero ? 200 : 1;
        Flagship().sailors = t.hero ? 1 : 200;
        NoMelee();
        for (int step = 0;
             step < 3 && GetMobileShipTable().InBattle() && context_.state == GameState::Playing;
             ++step) {
            Battle().StepBoarding();
            if (GetMobileShipTable().InBattle() && context_.state == GameState::Playing)
                Battle().CheckDisengagement(kWarFleet);
        }
        EXPECT_TRUE(t.hero ? Said(1978, 1986) : Said(1987, 1994)) << "the ship taken";
        if (t.hero) {
            EXPECT_EQ(context_.state, GameState::GameOver);
        } else {
            EXPECT_EQ(Ends(), std::vector<std::string>{"end 0"});
        }
        EXPECT_TRUE(Said(t.lineFirst, t.lineLast)) << "the crew's line of a taken flagship";
        EXPECT_FALSE(Said(t.wrongFirst, t.wrongLast)) << "a taken flagship told as sunk";
    }
}

// Attacking a town, the check measures from the town: the hero's flagship taken leaves his other
// ships fighting on, and the town can still fall to them.
TEST_F(BattleEndTest, ATownAttackGoesOnWhenTheHerosFlagshipIsTaken) {
    const int townIndex = TownOfForce(warForce_);
    ASSERT_NE(townIndex, edition::kTownNone);
    CTown& town = GetTownTable().GetTown(townIndex);
    town.SetDegree(kArmamentDegree, 3000);
    AddHeroShips(1);
    SailBesideTown(town, -300);
    AttackTown(townIndex);
    ASSERT_TRUE(GetMobileShipTable().InBattle());
    Strike(HeroUnit(0));
    const int steps = RunBattle(30);
    ASSERT_TRUE(GetMobileShipTable().InBattle()) << "ended after " << steps << " steps";
    EXPECT_TRUE(Ends().empty());
    EXPECT_TRUE(HeroUnit(1).IsInAction());

    town.SetDegree(kArmamentDegree, 0);
    RunBattle(1);
    EXPECT_EQ(Ends(), std::vector<std::string>{"end 0"});
    EXPECT_TRUE(Said(1890, 1895)) << "the town taken";
    EXPECT_FALSE(Said(1914, 1921)) << "not the line of a flagship lost";
}

// Ships of the enemy in flight, and how far they must get before they have left the battle. In
// open water a fleeing ship leaves at the area's edge, however far beyond the guns' reach it
// already is. Held back by land (land ahead: run aground, or turned off its course, in the base
// edition at half the speed), it may never get there, and leaves as soon as none of the player's
// ships can reach it; in reach it fights on. The player's own ships keep the area.
struct SFlightCase {
    const char* name;
    // The enemy flagship dx map units east of the hero's fleet (beyond the reach of the hero's
    // guns when `beyondReach`), in flight or not, run against a coast just east of it when
    // `pinned`.
    int flagshipDx;
    bool beyondReach;
    bool flagshipFleeing;
    bool pinned;
    // The enemy escort as far west as the flagship lies east: in flight (against a coast just
    // west of it when `escortPinned`), or struck out of the way.
    bool escortFleeing;
    bool escortPinned;
    // The hero's second ship in flight, 150 map units south.
    bool ownFleeing;
    int steps;
    const char* end;  // none: the battle goes on
    std::uint8_t escortState;
};

const SFlightCase kFlightCases[] = {
    {"FlagshipInOpenSeaOutOfReachStaysShortOfTheEdge", 24, true, true, false, false, false, false,
     30, nullptr, CMobileShip::kStateStruck},
    {"FlagshipPinnedOutOfReachGetsAway", 24, true, true, true, false, false, false, 10, "end 3",
     CMobileShip::kStateStruck},
    {"FlagshipPinnedInReachFightsOn", 30, false, true, true, false, false, false, 30, nullptr,
     CMobileShip::kStateStruck},
    {"EscortInOpenSeaOutOfReachStays", 24, true, false, false, true, false, false, 30, nullptr,
     CMobileShip::kStatePlaced},
    {"EscortPinnedOutOfReachGetsAwayTheFlagshipFightsOn", 24, true, false, false, true, true, false,
     10, nullptr, CMobileShip::kStateEscaped},
    {"OwnShipInFlightStaysInTheArea", 150, false, false, false, false, false, true, 10, nullptr,
     CMobileShip::kStateStruck},
};

class BattleFlightTest : public BattleEndTest, public ::testing::WithParamInterface<SFlightCase> {
protected:
    // A coast from the next cell on, east of the unit (west when `east` is false), and the unit
    // on the last fine unit of its own cell: any step that way runs aground.
    void PinAgainstCoast(CMobileShip& unit, SWorldPoint at, bool east) {
        constexpr int kCell = 16;
        const int cell = at.x / kCell;
        for (int y = at.y - 400; y <= at.y + 400; y += kCell)
            for (int k = 1; k <= 4; ++k)
                SetCell((east ? cell + k : cell - k) * kCell, y, kLand);
        Reload();
        PutUnit(unit, at, east ? 64 : 192);
        unit.finePosition.x =
            east ? (cell + 1) * kCell * kFineScale - 1 : cell * kCell * kFineScale;
    }
};

TEST_P(BattleFlightTest, AnEnemyInFlightLeavesAtTheEdgeOrHeldByLandOutOfReach) {
    const SFlightCase& c = GetParam();
    AddHeroShips(1);
    EngageWarFleet(2);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    const SWorldPoint at = Hero().GetPosition();
    PutUnit(Flagship(), at, 0);
    const int reach = UnitGunReach(Flagship());
    ASSERT_GE(reach, 58) << "the hero's flagship carries guns";
    const int dx = c.flagshipDx + (c.beyondReach ? reach : 0);
    CMobileShip& flagship = UnitOf(kWarFleet, 0);
    if (c.pinned)
        PinAgainstCoast(flagship, {at.x + dx, at.y}, true);
    else
        PutUnit(flagship, {at.x + dx, at.y}, 64);
    if (c.flagshipFleeing) flagship.flags |= CMobileShip::kFlagFleeing;
    CMobileShip& escort = UnitOf(kWarFleet, 1);
    if (c.escortPinned)
        PinAgainstCoast(escort, {at.x - dx, at.y}, false);
    else
        PutUnit(escort, {at.x - dx, at.y}, 192);
    if (c.escortFleeing)
        escort.flags |= CMobileShip::kFlagFleeing;
    else
        Strike(escort);
    CMobileShip& own = HeroUnit(1);
    PutUnit(own, {at.x, at.y + 150}, 128);
    if (c.ownFleeing) own.flags |= CMobileShip::kFlagFleeing;

    const int steps = RunBattle(c.steps);
    if (c.end != nullptr) {
        EXPECT_EQ(Ends(), std::vector<std::string>{c.end}) << "after " << steps << " steps";
        EXPECT_TRUE(Said(1948, 1954)) << "the crew's line of an enemy gone";
        EXPECT_FALSE(GetMobileShipTable().InBattle());
        return;
    }
    EXPECT_TRUE(Ends().empty());
    ASSERT_TRUE(GetMobileShipTable().InBattle());
    EXPECT_TRUE(flagship.IsInAction());
    EXPECT_EQ(escort.state, c.escortState);
    EXPECT_EQ(own.IsInAction(), true) << "the player's own ships keep the area";
    // The ships that stayed kept short of the area's edge.
    const int leaveClass = edition::kIsBase ? 2 : 3;
    EXPECT_LT(GetProximityClass(flagship.GetPosition(), at), leaveClass);
    if (escort.IsInAction()) {
        EXPECT_LT(GetProximityClass(escort.GetPosition(), at), leaveClass);
    }
}

// A coast turns a fleeing ship off its course without stopping it: land held it back all the
// same, and out of reach it has got away. The coast's northern end lies just east of the ship,
// which flees due east: east and a little south run aground, a little north passes.
TEST_F(BattleFlightTest, AFlagshipTurnedOffItsCourseByACoastOutOfReachGetsAway) {
    AddHeroShips(1);
    EngageWarFleet(2);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    const SWorldPoint at = Hero().GetPosition();
    PutUnit(Flagship(), at, 0);
    constexpr int kCell = 16;
    ASSERT_EQ(at.y % kCell, 0) << "the hero on the first row of a cell";
    const SWorldPoint p{at.x + UnitGunReach(Flagship()) + 24, at.y};
    const int cell = p.x / kCell;
    for (int y = p.y; y <= p.y + 400; y += kCell)
        for (int k = 1; k <= 4; ++k)
            SetCell((cell + k) * kCell, y, kLand);
    Reload();
    CMobileShip& flagship = UnitOf(kWarFleet, 0);
    PutUnit(flagship, p, 64);
    flagship.finePosition.x = (cell + 1) * kCell * kFineScale - 1;
    flagship.flags |= CMobileShip::kFlagFleeing;
    Strike(UnitOf(kWarFleet, 1));

    const int steps = RunBattle(10);
    EXPECT_EQ(Ends(), std::vector<std::string>{"end 3"}) << "after " << steps << " steps";
    EXPECT_TRUE(Said(1948, 1954)) << "the crew's line of an enemy gone";
}

INSTANTIATE_TEST_SUITE_P(Flights, BattleFlightTest, ::testing::ValuesIn(kFlightCases),
                         [](const ::testing::TestParamInfo<SFlightCase>& param) {
                             return std::string(param.param.name);
                         });

// A flagship in flight in open water beyond the reach of the hero's guns stays in the battle, so
// the hero can sail after it: the hero's flagship, steered at it every step, comes alongside, and
// its boarders take it. The enemy sails a slow hull, which the base edition's flagship, at a
// third of its sailing speed in battle, can still overtake.
TEST_F(BattleEndTest, AFlagshipInFlightInOpenWaterCanBeChasedAndTaken) {
    ClearLookout();
    AddHeroShips(1);
    const int leader = WarForce(warForce_).GetLeaderIndex();
    constexpr int kSlowType = 20;
    CFleet& enemy = MakeFleet(kWarFleet, leader, 2, {kSea.x + 40, kSea.y}, kSlowType);
    ASSERT_EQ(GetFleetTable().SetOceanSlot(1, kWarFleet, kSideEnemy), 1);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    enemy.GetCommander()->SetLife(0);  // no duel
    StopHero(false);
    const SWorldPoint at = Hero().GetPosition();
    PutUnit(Flagship(), at, 64);
    Flagship().sailors = 200;
    CMobileShip& flagship = UnitOf(kWarFleet, 0);
    const int dx = UnitGunReach(Flagship()) + 24;
    PutUnit(flagship, {at.x + dx, at.y}, 64);
    flagship.flags |= CMobileShip::kFlagFleeing;
    flagship.sailors = 5;
    Strike(UnitOf(kWarFleet, 1));
    NoMelee();
    int steps = 0;
    for (; steps < 5000 && GetMobileShipTable().InBattle() && context_.state == GameState::Playing;
         ++steps) {
        const SWorldPoint d = FineDelta(Flagship().finePosition, flagship.finePosition);
        Flagship().heading = DirectionOfFineVector(d).value;
        voyage_.Step();
    }
    EXPECT_EQ(Ends(), std::vector<std::string>{"end 0"}) << "after " << steps << " steps";
    EXPECT_TRUE(Said(1987, 1994)) << "the ship taken";
    EXPECT_NE(flagship.state, CMobileShip::kStateEscaped);
}

}  // namespace
}  // namespace nv7
