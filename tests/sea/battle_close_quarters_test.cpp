// Close quarters in a headless battle: which unit makes contact on which tick, the one ram a
// ship has in a battle, and what a crew melee costs both crews.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "battle_harness_fixture.h"
#include "sea/battle/battle_rules.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_object.h"

namespace nv7 {
namespace {

class BattleCloseQuartersTest : public test::BattleHarnessTest {
protected:
    // Every unit of both fleets at one point (the touching distance is then 0).
    void Crowd(const CFleet& enemy) {
        const SWorldPoint at = Hero().GetPosition();
        for (const CFleet* fleet : {static_cast<const CFleet*>(&Hero()), &enemy})
            for (int place = 0; place < kFleetShipPlaces; ++place)
                if (CMobileShip* unit = fleet->GetFleetShip(place).GetMobileShip())
                    PutUnit(*unit, at, 64);
    }
    // Every hero unit but the flagship, and every enemy unit but `keep`, far off.
    void OnlyThesePair(const CFleet& enemy, int keep) {
        const SWorldPoint at = Hero().GetPosition();
        for (int place = 1; place < kFleetShipPlaces; ++place)
            if (CMobileShip* unit = Hero().GetFleetShip(place).GetMobileShip())
                PutUnit(*unit, {at.x - 150, at.y + 30 * place}, 0);
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (CMobileShip* unit = enemy.GetFleetShip(place).GetMobileShip())
                PutUnit(*unit, place == keep ? at : SWorldPoint{at.x + 150, at.y + 30 * place}, 0);
        PutUnit(Flagship(), at, 64);
    }
};

// Slot t mod 4, ship (t / 4) mod 5 looks for a contact on tick t: in 20 ticks every place of
// every slot has its one turn; an empty slot or a crewless unit makes none, and a touched unit
// with its hull at 0 is passed over.
TEST_F(BattleCloseQuartersTest, ContactRotatesOverTwentyTicks) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition tries every pair each step";
    AddHeroShips(5 - Hero().CountShips());
    CFleet& enemy = EngageWarFleet(5, 0);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    Crowd(enemy);
    const std::uint32_t start = 20 * 1000;
    std::set<std::pair<int, int>> turns;
    for (std::uint32_t t = 0; t < 20; ++t) {
        SCOPED_TRACE(t);
        GetWorld().SetTickCount(start + t);
        const int slot = static_cast<int>(t % 4);
        const int place = static_cast<int>((t / 4) % 5);
        CMobileShip* a = nullptr;
        CMobileShip* b = nullptr;
        const bool found = FindBoardingContact(a, b);
        ASSERT_EQ(found, slot < 2);
        if (!found) continue;
        const int fleet = slot == 0 ? Hero().GetIndex() : kWarFleet;
        const int opponent = slot == 0 ? kWarFleet : Hero().GetIndex();
        EXPECT_EQ(a, &UnitOf(fleet, place));
        EXPECT_EQ(b, &UnitOf(opponent, 0)) << "the first unit of the first opposing slot";
        turns.insert({slot, place});
    }
    EXPECT_EQ(turns.size(), 10u);

    GetWorld().SetTickCount(start);  // the hero's flagship's turn
    CMobileShip* a = nullptr;
    CMobileShip* b = nullptr;
    Flagship().sailors = 0;
    EXPECT_FALSE(FindBoardingContact(a, b));
    Flagship().sailors = 20;
    UnitOf(kWarFleet, 0).durability = 0;
    ASSERT_TRUE(FindBoardingContact(a, b));
    EXPECT_EQ(b, &UnitOf(kWarFleet, 1));
}

// A ram pointed at the target is spent on its first try whatever the 1-in-10 draw says; only a
// new battle readies it again. A ram that strikes costs the target e - e / 5 and the rammer e / 5
// of the rammer's hull e.
TEST_F(BattleCloseQuartersTest, ARamIsTriedOncePerBattle) {
    GetShipTable().GetShip(Hero().GetShipIndex(0)).SetFitting(kFittingRam, true);
    EngageWarFleet(1, 0);
    const auto open = [&] {
        ASSERT_TRUE(StartAgainst(kWarFleet));
        const SWorldPoint at = Hero().GetPosition();
        PutUnit(Flagship(), at, 64);
        PutUnit(UnitOf(kWarFleet, 0), {at.x + 5, at.y}, 64);
        Flagship().durability =
            static_cast<std::uint16_t>(std::min(100, Flagship().GetMaxDurability()));
        UnitOf(kWarFleet, 0).durability =
            static_cast<std::uint16_t>(UnitOf(kWarFleet, 0).GetMaxDurability());
    };
    const std::uint32_t hits = StateWhere([] { return Random(10) == 0; });
    const std::uint32_t misses = StateWhere([] { return Random(10) != 0; });
    open();
    CMobileShip& rammer = Flagship();
    CMobileShip& target = UnitOf(kWarFleet, 0);
    ASSERT_TRUE(rammer.flags & CMobileShip::kFlagRamReady);
    const int hull = target.durability;
    const int e = rammer.durability;

    // Astern of the rammer the ram does not bear and stays ready.
    PutUnit(target, {Hero().GetPosition().x - 5, Hero().GetPosition().y}, 64);
    SetRandomState(hits);
    EXPECT_EQ(Battle().TryRam(rammer, target), 1);
    EXPECT_TRUE(rammer.flags & CMobileShip::kFlagRamReady);
    EXPECT_EQ(target.durability, hull);

    PutUnit(target, {Hero().GetPosition().x + 5, Hero().GetPosition().y}, 64);
    SetRandomState(misses);
    EXPECT_EQ(Battle().TryRam(rammer, target), 1);
    EXPECT_FALSE(rammer.flags & CMobileShip::kFlagRamReady);
    EXPECT_EQ(target.durability, hull);
    SetRandomState(hits);
    EXPECT_EQ(Battle().TryRam(rammer, target), 1);
    EXPECT_EQ(target.durability, hull) << "no second ram in one battle";
    EXPECT_EQ(rammer.durability, e);

    Battle().EndBattle(COceanBattle::kBattleBrokeOff);
    EXPECT_FALSE(rammer.flags & CMobileShip::kFlagRamReady);
    open();
    SetRandomState(hits);
    EXPECT_EQ(Battle().TryRam(Flagship(), UnitOf(kWarFleet, 0)), 1);
    EXPECT_EQ(UnitOf(kWarFleet, 0).durability, std::max(0, hull - (e - e / 5)));
    EXPECT_EQ(Flagship().durability, e - e / 5);
    EXPECT_TRUE(Said(2011, 2019) || Flagship().GetSpeaker(6) == edition::kPersonNone);
}

// The melee's bouts cost five sailors each: the enemy's lost bouts the touched ship, the
// player's lost bouts the hero's flagship, each capped by the sailors aboard; a ship left
// without sailors is taken.
TEST_F(BattleCloseQuartersTest, MeleeLossesAreFiveTimesTheBoutsCappedByTheCrew) {
    struct Case {
        int ownWins;
        int enemyWins;
        int ownSailors;
        int enemySailors;
        int ownAfter;
        int enemyAfter;
    };
    const Case cases[] = {
        {3, 2, 100, 100, 90, 85},
        {0, 0, 100, 100, 100, 100},
        {40, 1, 100, 60, 95, 0},  // 200 would be lost: the crew of 60 is all there is
    };
    const int meleeBound = edition::kIsBase ? 20 : 10;
    const std::uint32_t melee = StateWhere([&] { return Random(meleeBound) == 0; });
    CFleet& enemy = EngageWarFleet(2, 0);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    // No duel: the enemy commander has no life left to fight one.
    CPerson* commander = enemy.GetCommander();
    ASSERT_NE(commander, nullptr);
    commander->SetLife(0);
    GetWorld().SetTickCount(20 * 1000);  // the hero's flagship's turn, and a tick of exchanges
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownWins);
        CMobileShip& escort = UnitOf(kWarFleet, 1);
        OnlyThesePair(enemy, 1);
        Flagship().sailors = static_cast<std::uint16_t>(c.ownSailors);
        escort.sailors = static_cast<std::uint16_t>(c.enemySailors);
        escort.state = CMobileShip::kStatePlaced;
        combat_.calls.clear();
        combat_.melee = {c.ownWins, c.enemyWins, edition::kPersonNone};
        SetRandomState(melee);
        Battle().StepBoarding();
        ASSERT_EQ(combat_.calls.size(), 1u);
        EXPECT_EQ(combat_.calls[0], "deck " + std::to_string(commander->GetIndex()));
        EXPECT_EQ(Flagship().sailors, c.ownAfter);
        EXPECT_EQ(escort.sailors, c.enemyAfter);
        if constexpr (!edition::kIsBase) {
            EXPECT_EQ(escort.state == CMobileShip::kStateStruck, c.enemyAfter == 0);
        }
        EXPECT_TRUE(GetMobileShipTable().InBattle());
    }
}

// The duel between the player's best swordsman and the enemy commander comes only when both
// have more than 30 life (the base edition: more than 0); the one who loses it costs his side
// (500 - his commander's leadership) / 500 of its sailors and 10 fatigue.
TEST_F(BattleCloseQuartersTest, ADuelNeedsBothFightersAliveAndCostsTheLosersCrew) {
    const int floor = edition::kIsBase ? 0 : 30;
    struct Case {
        int duelistLife;
        int commanderLife;
        bool duel;
    };
    const Case cases[] = {
        {100, 100, true},
        {floor, 100, false},
        {100, floor, false},
        {floor + 1, floor + 1, true},
    };
    CFleet& enemy = EngageWarFleet(2, 0);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    CPerson* commander = enemy.GetCommander();
    ASSERT_NE(commander, nullptr);
    GetWorld().SetTickCount(20 * 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duelistLife << " " << c.commanderLife);
        CMobileShip& escort = UnitOf(kWarFleet, 1);
        OnlyThesePair(enemy, 1);
        escort.sailors = 100;
        escort.state = CMobileShip::kStatePlaced;
        Flagship().sailors = 100;
        enemy.SetFatigue(0);
        const int duelist = ChooseBoardingDuelist();
        CPerson& e = *GetPersonTable().GetPersonRecord(duelist);
        e.SetLife(c.duelistLife);
        commander->SetLife(c.commanderLife);
        ASSERT_EQ(ChooseBoardingDuelist(), duelist);
        const int bound = DuelDrawBound(e.GetSkill(5), commander->GetSkill(5));
        // The draw that would start a duel, and a melee draw that fails after it.
        SetRandomState(StateWhere(
            [&] { return Random(bound) == 0 && Random(edition::kIsBase ? 20 : 10) != 0; }));
        combat_.calls.clear();
        combat_.duelResults = {1};
        Battle().StepBoarding();
        const bool dueled = !combat_.calls.empty() && combat_.calls[0].rfind("duel", 0) == 0;
        EXPECT_EQ(dueled, c.duel);
        if (c.duel) {
            EXPECT_EQ(combat_.calls[0], "duel " + std::to_string(duelist) + " " +
                                            std::to_string(commander->GetIndex()));
            EXPECT_EQ(escort.sailors, 100 - DuelSailorLoss(commander->GetSkill(1), 100));
            EXPECT_EQ(enemy.GetFatigue(), 10);
            EXPECT_EQ(Flagship().sailors, 100);
        }
    }
}

// Boarding that leaves the enemy flagship without sailors takes it and wins at once; the
// ransom then adds a share of the beaten force's money (a twentieth from its first fleet) to
// the hundred for each point of damage.
TEST_F(BattleCloseQuartersTest, TakingTheEnemyFlagshipWinsWithTheForcesRansom) {
    ClearLookout();
    ASSERT_EQ(GetPersonTable().GetPersonRecord(Data().GetPersonInCabinKind(ShipPostToCabinKind(7))),
              nullptr);
    CFleet& enemy = EngageWarFleet(1, 0);
    CForce& loser = WarForce(warForce_);
    loser.AddMoney(200000);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    enemy.GetCommander()->SetLife(0);  // no duel
    GetWorld().SetTickCount(20 * 1000);
    OnlyThesePair(enemy, 0);
    CMobileShip& flag = UnitOf(kWarFleet, 0);
    flag.sailors = 1;
    flag.durability = static_cast<std::uint16_t>(flag.GetMaxDurability() - 3);
    Flagship().sailors = 200;
    const std::int64_t share = loser.GetMoney() / (enemy.GetOrdinalInForce() == 0 ? 20 : 50);
    const std::uint32_t own = GetForceTable().GetForce(HeroForceIndex()).GetMoney();
    SetRandomState(StateWhere([] { return Random(edition::kIsBase ? 20 : 10) != 0; }));
    Battle().StepBoarding();
    if constexpr (edition::kIsBase) {
        // The base edition only announces it; the disengagement check strikes the ship.
        EXPECT_EQ(flag.sailors, 0);
        Battle().CheckDisengagement(kWarFleet);
    }
    ASSERT_EQ(Ends(), std::vector<std::string>{"end 0"});
    EXPECT_EQ(GetForceTable().GetForce(HeroForceIndex()).GetMoney(), own + 300 + share);
    EXPECT_EQ(voyage_.Port().CallsOf("captured"),
              std::vector<std::string>{"captured " + std::to_string(kWarFleet)});
}

// The base edition boards every touching pair in a step and strikes crewless ships only at the
// step's end: a crew that is gone meanwhile fights no more. The hero's flagship losing its
// last sailor to the first ship alongside is announced once, not again for the next one; an
// enemy ship already without a crew is not boarded again (no fight, no second "taken" line).
TEST_F(BattleCloseQuartersTest, ACrewThatIsGoneFightsNoMoreInTheStep) {
    if constexpr (!edition::kIsBase) GTEST_SKIP() << "crewless ships strike at once here";
    const auto spoken = [&](int first, int last) {
        const std::vector<int> talks = Talks();
        return std::count_if(talks.begin(), talks.end(),
                             [&](int id) { return id >= first && id <= last; });
    };
    CFleet& enemy = EngageWarFleet(2, 0);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    CPerson* commander = enemy.GetCommander();
    ASSERT_NE(commander, nullptr);
    ASSERT_GE(commander->GetSkill(5), 20) << "every exchange costs the hero a sailor";
    commander->SetLife(0);  // no duel
    GetWorld().SetTickCount(20 * 1000);
    Crowd(enemy);
    CMobileShip& flag = UnitOf(kWarFleet, 0);
    CMobileShip& escort = UnitOf(kWarFleet, 1);

    // The hero's last sailor falls to the enemy flagship's crew; the escort is not fought.
    Flagship().sailors = 1;
    flag.sailors = 100;
    escort.sailors = 100;
    SetRandomState(StateWhere([] { return Random(20) != 0; }));  // no melee
    Battle().StepBoarding();
    EXPECT_EQ(Flagship().sailors, 0);
    EXPECT_EQ(spoken(1978, 1986), 1);
    EXPECT_EQ(escort.sailors, 100);
    EXPECT_TRUE(combat_.calls.empty());

    // An escort already taken (no crew, struck only at the step's end) is passed over.
    presenter_.calls.clear();
    Flagship().sailors = 100;
    PutUnit(flag, {Hero().GetPosition().x + 150, Hero().GetPosition().y}, 0);
    escort.sailors = 0;
    for (int tick = 0; tick < 20; tick += 4) {
        GetWorld().SetTickCount(20 * 1000 + static_cast<std::uint32_t>(tick));
        Battle().StepBoarding();
    }
    EXPECT_EQ(Flagship().sailors, 100);
    EXPECT_EQ(spoken(1987, 1994), 0);
    EXPECT_TRUE(combat_.calls.empty());
}

// The clash mark stands halfway between the two ships that board, placed, as every mark of the
// sea view, by its offset from the hero's flagship: also when an escort boards far from it.
TEST_F(BattleCloseQuartersTest, TheClashMarkStandsBetweenTheShipsThatBoard) {
    AddHeroShips(1);
    CFleet& enemy = EngageWarFleet(1, 0);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    ASSERT_NE(enemy.GetCommander(), nullptr);
    enemy.GetCommander()->SetLife(0);  // no duel
    const SWorldPoint at = Hero().GetPosition();
    PutUnit(Flagship(), at, 64);
    PutUnit(HeroUnit(1), {at.x + 40, at.y}, 64);
    PutUnit(UnitOf(kWarFleet, 0), {at.x + 44, at.y + 2}, 192);
    // The escort's turn: slot 0, ship 1 (the base edition tries every pair on a fourth tick).
    GetWorld().SetTickCount(20 * 1000 + 4);
    voyage_.View().calls.clear();
    Battle().StepBoarding();
    EXPECT_EQ(voyage_.View().CallsOf("clash"),
              std::vector<std::string>{"clash " + std::to_string(42 * kFineScale) + " " +
                                       std::to_string(1 * kFineScale)});
}

}  // namespace
}  // namespace nv7
