// Sea battles of the fixture fleets stepped headless to each of their outcomes, each checked for
// the settlement it leaves: money, ships, sailors, the fleets' orders, influence and the world's
// state.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "battle_harness_fixture.h"
#include "tests/support/edition_lines.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/sea_event/sea_event.h"
#include "world/town/request_element.h"

namespace nv7 {
namespace {

constexpr int kStoresCabin = 9;
constexpr int kArmament = 1;

class BattleOutcomeTest : public test::BattleHarnessTest {
protected:
    bool ShownMessage(int id) const {
        for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::MessageId))
            if (call.id == id) return true;
        return false;
    }
    int SpokenCount(int id) const {
        int n = 0;
        for (const int talk : Talks())
            n += talk == id;
        return n;
    }
};

// A war fleet's flagship sunk by the guns: supplies from the struck escort's stores, the ransom
// for its damage, the struck ship taken, the cargo cleared, influence moved from the loser to
// the hero's force, and the loser retreating.
TEST_F(BattleOutcomeTest, SinkingTheEnemyFlagshipWinsWithTheSpoils) {
    ASSERT_NE(warForce_, kNoForce);
    const int townIndex = TownOfForce(warForce_);
    ASSERT_NE(townIndex, edition::kTownNone);
    CTown& town = GetTownTable().GetTown(townIndex);
    SailBesideTown(town);

    CForce& loser = WarForce(warForce_);
    loser.AddMoney(100000);
    CForce& own = GetForceTable().GetForce(HeroForceIndex());
    CFleet& enemy = EngageWarFleet(4, 50);
    GetShipTable().GetShip(enemy.GetShipIndex(1)).SetCabinKind(0, kStoresCabin);
    enemy.LoadCargo(3, 2, 10, 1);
    ASSERT_EQ(enemy.GetCargoGood(), 3);
    Hero().DistributeSupplies(0, 0, false);
    ASSERT_TRUE(StartAgainst(kWarFleet));

    CMobileShip& flag = UnitOf(kWarFleet, 0);
    CMobileShip& struck = UnitOf(kWarFleet, 1);
    CMobileShip& sunk = UnitOf(kWarFleet, 2);
    struck.state = CMobileShip::kStateStruck;
    struck.durability = static_cast<std::uint16_t>(struck.GetMaxDurability() - 7);
    const int capturedSailors = struck.sailors;
    ASSERT_GT(capturedSailors, 0);
    sunk.state = CMobileShip::kStateSunk;
    flag.durability = 1;
    const SWorldPoint at = Hero().GetPosition();
    PutUnit(Flagship(), at, 0);
    PutUnit(flag, {at.x + 50, at.y}, 0);
    // The last escort keeps away and survives the battle.
    PutUnit(UnitOf(kWarFleet, 3), {at.x + 150, at.y + 150}, 0);
    const int survivor = enemy.GetShipIndex(3);

    const std::uint32_t ownMoney = own.GetMoney();
    const std::uint32_t loserMoney = loser.GetMoney();
    const int share = town.GetShare(warForce_);
    const int steps = RunBattle();
    ASSERT_EQ(Ends(), std::vector<std::string>{"end 0"}) << steps;
    EXPECT_EQ(flag.state, CMobileShip::kStateSunk);

    EXPECT_TRUE(Said(1896, 1902)) << "the flagship sunk";
    EXPECT_TRUE(Said(2036, 2044)) << "the spoils";
    // Every sound effect stops at the very end, not only the looping ones fading.
    ASSERT_FALSE(presenter_.calls.empty());
    EXPECT_EQ(presenter_.calls.back().kind, PresenterCall::Kind::StopAll);
    EXPECT_TRUE(ShownMessage(edition::kIsBase ? 234 : 318)) << "supplies";
    int water = 0;
    int food = 0;
    Hero().GetSupplyTotals(water, food);
    EXPECT_GE(water, 20);
    EXPECT_GE(food, 20);
    // The ransom: 100 for each point of the struck ship's damage (the flagship sank, so no
    // share of the force's money).
    EXPECT_TRUE(ShownMessage(edition::kIsBase ? 231 : 316));
    EXPECT_EQ(own.GetMoney(), ownMoney + 700);
    EXPECT_EQ(loser.GetMoney(), loserMoney - 700);
    // The struck escort's sailors are the captured sailors the crew view distributes.
    EXPECT_EQ(upCalls_.calls,
              std::vector<std::string>{"crew " + std::to_string(capturedSailors) + " 401"});
    EXPECT_EQ(voyage_.Port().CallsOf("captured"),
              std::vector<std::string>{"captured " + std::to_string(kWarFleet)});

    ASSERT_EQ(enemy.CountShips(), 1) << "the flagship, the struck and the sunk ship are gone";
    EXPECT_EQ(enemy.GetShipIndex(0), survivor) << "the survivor leads the retreat";
    EXPECT_EQ(enemy.GetCargoGood(), edition::kTradeGoodNone) << "the cargo cleared";
    EXPECT_EQ(enemy.GetOrder(), kOrderRetreat);
    EXPECT_FALSE(enemy.IsInOceanScene());
    EXPECT_LT(town.GetShare(warForce_), share) << "influence near the battle eroded";
    EXPECT_FALSE(GetMobileShipTable().InBattle());
}

// The town's fort threshold drops by a tenth each time the armament falls below it, with one
// surrender draw each time: the town holds out while Random(100) stays below the persuasion of
// posts 0 and 1 / 20, and falls otherwise.
TEST_F(BattleOutcomeTest, ATownFallsAfterItsThresholdStepsAndSurrenderDraws) {
    const int townIndex = TownOfForce(warForce_);
    ASSERT_NE(townIndex, edition::kTownNone);
    CTown& town = GetTownTable().GetTown(townIndex);
    SailBesideTown(town, -300);
    town.SetDegree(kArmament, 1500);
    CMobileShipElement& units = GetMobileShipTable();
    AttackTown(townIndex);
    ASSERT_TRUE(units.InBattle());
    ASSERT_EQ(voyage_.Port().CallsOf("battle").size(), 1u);
    EXPECT_EQ(units.GetFortThreshold(), 1350);
    EXPECT_EQ(units.GetBattleGun(kFortGun).reloadTime, 47);

    const int persuasion = Data().GetShipPostSkill(0, 7, 0) + Data().GetShipPostSkill(1, 7, 0);
    if (persuasion / 20 == 0) GTEST_SKIP() << "nobody at posts 0 and 1 persuades";
    const SWorldPoint reference = town.GetPosition();
    struct Step {
        int armament;
        bool holdsOut;  // the draw forced (when one is made)
        int threshold;  // after the check
        bool fallen;
    };
    const Step steps[] = {
        {1400, false, 1350, false},  // above the threshold: no draw
        {1300, true, 1170, false},   // below: the threshold drops, the town holds out
        {1200, false, 1170, false},  // not below the new one: no draw
        {1100, false, 990, true},    // below again: the draw goes against it
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.armament);
        town.SetDegree(kArmament, s.armament);
        const std::uint32_t state =
            StateWhere([&] { return (Random(100) < persuasion / 20) == s.holdsOut; });
        SetRandomState(state);
        Flagship().finePosition = {(reference.x + 20) * kFineScale, reference.y * kFineScale};
        Battle().CheckDisengagement(context_.place.p2);
        EXPECT_EQ(units.InBattle(), !s.fallen);
        if (!s.fallen) {
            EXPECT_EQ(units.GetFortThreshold(), s.threshold);
        }
    }
    EXPECT_EQ(Ends(), std::vector<std::string>{"end 0"});
    EXPECT_TRUE(Said(1890, 1895));
    EXPECT_EQ(units.GetTownUnderAttack(), CMobileShipElement::NoTown());
    EXPECT_FALSE(units.GetBattleGun(kFortGun).IsArmed());
}

// Stepped: the hero's guns shoot the fort down until the town gives in.
TEST_F(BattleOutcomeTest, TheGunsBringTheTownToSurrender) {
    const int townIndex = TownOfForce(warForce_);
    ASSERT_NE(townIndex, edition::kTownNone);
    CTown& town = GetTownTable().GetTown(townIndex);
    town.SetDegree(kArmament, 300);
    const SWorldPoint p = town.GetPosition();
    const int d = town.IsCity() ? 24 : 16;
    SailBesideTown(town, -40);
    CMobileShipElement& units = GetMobileShipTable();
    AttackTown(townIndex);
    ASSERT_TRUE(units.InBattle());
    // Abeam of the town's centre, holding still.
    PutUnit(Flagship(), {p.x + d - 50, p.y + d}, 0);
    const int share = town.GetShare(HeroForceIndex());
    const int steps = RunBattle();
    ASSERT_EQ(Ends(), std::vector<std::string>{"end 0"}) << steps;
    EXPECT_LT(town.GetDegree(kArmament), 270) << "the fort was shot below its threshold";
    EXPECT_TRUE(Said(1890, 1895));
    EXPECT_GE(town.GetShare(HeroForceIndex()), share);
    EXPECT_EQ(units.GetTownUnderAttack(), CMobileShipElement::NoTown());
}

// Pirates sink the hero's flagship: the struck and the crewless escorts are lost to them, the
// pirate fleet takes them up to five ships, the escort still fighting becomes the flagship.
TEST_F(BattleOutcomeTest, PiratesSinkingTheFlagshipTakeTheStruckShipsUpToFive) {
    ASSERT_NE(pirate_, edition::kPersonNone);
    AddHeroShips(5 - Hero().CountShips());
    ASSERT_EQ(Hero().CountShips(), 5);
    CFleet& pirates = EngagePirates(3, 50);
    ASSERT_TRUE(StartAgainst(kPirateFleet));
    const SWorldPoint at = Hero().GetPosition();
    PutUnit(Flagship(), at, 0);
    for (int place = 1; place < 5; ++place)
        PutUnit(HeroUnit(place), {at.x - 30 * place, at.y + 100}, 0);
    Flagship().durability = 1;
    HeroUnit(1).state = CMobileShip::kStateStruck;
    HeroUnit(2).state = CMobileShip::kStateStruck;
    HeroUnit(3).sailors = 0;
    const int keptShip = Hero().GetShipIndex(4);
    const int lostType = HeroUnit(1).GetTypeNumber();
    PutUnit(UnitOf(kPirateFleet, 0), {at.x + 50, at.y}, 0);

    const int steps = RunBattle();
    ASSERT_EQ(Ends(), std::vector<std::string>{"end 1"}) << steps;
    EXPECT_TRUE(Said(1903, 1908) || Said(1914, 1921));
    EXPECT_TRUE(Said(2045, 2053));
    EXPECT_EQ(context_.state, GameState::Playing);
    ASSERT_EQ(Hero().CountShips(), 1);
    EXPECT_EQ(Hero().GetShipIndex(0), keptShip);
    ASSERT_EQ(pirates.CountShips(), 5) << "two of the three lost ships join";
    EXPECT_EQ(pirates.GetShipIndex(3), lostType + 100);
    EXPECT_EQ(pirates.GetShipIndex(4), lostType + 100);
    EXPECT_FALSE(pirates.IsInOceanScene());
}

// The creatures sink the hero's flagship: the creature battle ends as the hero's defeat (result
// 1) with the event over and fleet 62 freed, and the creatures take none of the hero's ships.
TEST_F(BattleOutcomeTest, CreaturesSinkingTheFlagshipEndTheirBattleAsADefeat) {
    AddHeroShips(2);
    const int creatureShip = CreatureShipOfType(35);
    ASSERT_NE(creatureShip, edition::kShipNone);
    SeaEvents().PrepareCreatureFleet(creatureShip);
    ASSERT_EQ(GetFleetTable().AddToOcean(kCreatureFleet, kSideEnemy, true), 1);
    ASSERT_TRUE(StartAgainst(kCreatureFleet));
    HeroUnit(1).state = CMobileShip::kStateStruck;
    const int kept = Hero().GetShipIndex(2);
    ASSERT_TRUE(Data().StartSeaEvent(kSeaEventFog));
    EXPECT_EQ(Battle().SinkUnit(Flagship(), &UnitOf(kCreatureFleet, 0)), 1);
    EXPECT_EQ(Ends(), std::vector<std::string>{"end 1"});
    EXPECT_TRUE(Said(1903, 1908));
    EXPECT_TRUE(Said(2045, 2053));
    EXPECT_EQ(Data().GetSeaEvent(), kNoSeaEvent);
    const CFleet& creatures = GetFleetTable().GetFleet(kCreatureFleet);
    EXPECT_FALSE(creatures.IsInUse());
    EXPECT_FALSE(creatures.IsInOceanScene());
    EXPECT_LE(creatures.CountShips(), 1) << "no prize ships for the creatures";
    ASSERT_EQ(Hero().CountShips(), 1) << "the struck ship is lost, the sound one stays";
    EXPECT_EQ(Hero().GetShipIndex(0), kept);
    EXPECT_EQ(context_.state, GameState::Playing);
}

// The crew cheer on deck when the whole beaten fleet of five is sunk, or all five struck; the
// base edition cheers on any mix of the two.
TEST_F(BattleOutcomeTest, TheCrewCheersOnlyForAWholeFleetSunkOrStruck) {
    constexpr auto kSunk = CMobileShip::kStateSunk;
    constexpr auto kStruck = CMobileShip::kStateStruck;
    constexpr auto kAfloat = CMobileShip::kStatePlaced;
    struct Case {
        std::array<std::uint8_t, 5> states;
        bool cheers;
    };
    const Case cases[] = {
        {{kSunk, kSunk, kSunk, kSunk, kSunk}, true},
        {{kStruck, kStruck, kStruck, kStruck, kStruck}, true},
        {{kSunk, kStruck, kSunk, kStruck, kSunk}, edition::kIsBase},
        {{kSunk, kSunk, kSunk, kSunk, kAfloat}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.states[0]) << int(c.states[1]) << int(c.states[4]));
        voyage_.Port().calls.clear();
        EngageWarFleet(5, 50);
        ASSERT_TRUE(StartAgainst(kWarFleet));
        for (int place = 0; place < 5; ++place)
            UnitOf(kWarFleet, place).state = c.states[static_cast<std::size_t>(place)];
        Battle().WinBattle(1);
        EXPECT_EQ(voyage_.Port().CallsOf("cheer").size(), c.cheers ? 1u : 0u);
        ASSERT_EQ(Ends(), std::vector<std::string>{"end 0"});
        GetFleetTable().RemoveFromOcean(kWarFleet);
    }
}

#if NV7_EDITION == NV7_ENHANCED
// Beating the pirate leader the accepted hunt names completes it once: the player's flag is set
// and his fleet is wiped out; a later victory over him leaves his fleet be.
TEST_F(BattleOutcomeTest, BeatingTheHuntedPirateLeaderWipesOutHisFleetOnce) {
    ASSERT_NE(pirate_, edition::kPersonNone);
    GetRequestTable().GetAcceptedRequest().SetHuntPirates(pirate_);
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    player.SetPlayerFlags(player.GetPlayerFlags() & ~0x08u);
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        voyage_.Port().calls.clear();
        CFleet& pirates = EngagePirates(2, 50);
        ASSERT_TRUE(StartAgainst(kPirateFleet));
        EXPECT_EQ(Battle().SinkUnit(UnitOf(kPirateFleet, 0), &Flagship()), 1);
        ASSERT_EQ(Ends(), std::vector<std::string>{"end 0"});
        EXPECT_TRUE(player.GetPlayerFlags() & 0x08u);
        EXPECT_EQ(pirates.IsInUse(), !first);
        EXPECT_EQ(pirates.TestFlag(CFleet::kWipedOut), first);
    }
}
#endif  // the base edition has no commissions

// An event at the end of a battle that chains the next one: the pirates it brings are fought at
// once, as an event's battle, led by the hero.
TEST_F(BattleOutcomeTest, ABattleChainedAtTheEndIsFoughtAtOnce) {
    CFleet& pirates = EngagePirates(1, 60);
    GetFleetTable().RemoveFromOcean(kPirateFleet);  // they come with the event
    EngageWarFleet(1, 50);
    voyage_.Port().battleEndEvents = [&] {
        voyage_.Port().battleEndEvents = nullptr;
        ASSERT_EQ(GetFleetTable().AddToOcean(kPirateFleet, kSideEnemy, false), 1);
        context_.place = SSceneDesc::ForSea(0);
        context_.place.p1 = SSceneDesc::kBattleMode;
        context_.place.p2 = kPirateFleet;
    };
    ASSERT_TRUE(StartAgainst(kWarFleet));
    EXPECT_EQ(Battle().SinkUnit(UnitOf(kWarFleet, 0), &Flagship()), 1);
    EXPECT_EQ(Ends(), std::vector<std::string>{"end 0"});
    CMobileShipElement& units = GetMobileShipTable();
    ASSERT_TRUE(units.InBattle());
    EXPECT_EQ(units.GetLeadFleet(), Hero().GetIndex());
    EXPECT_TRUE(context_.place.IsBattle());
    EXPECT_EQ(context_.place.p2, kPirateFleet);
    EXPECT_TRUE(Data().TestFlag(CPlayerFleetData::kStoryBattle)) << "an event's battle";
    EXPECT_TRUE(UnitOf(kPirateFleet, 0).flags & CMobileShip::kFlagRamReady);
    EXPECT_TRUE(UnitOf(kPirateFleet, 0).GetGun().IsArmed());

    // The chained battle runs and ends like any other.
    EXPECT_EQ(Battle().SinkUnit(UnitOf(kPirateFleet, 0), &Flagship()), 1);
    EXPECT_EQ(Ends(), (std::vector<std::string>{"end 0", "end 0"}));
    EXPECT_FALSE(units.InBattle());
    EXPECT_FALSE(Data().TestFlag(CPlayerFleetData::kStoryBattle));
    EXPECT_FALSE(pirates.IsInOceanScene());
}

// Leaving the field ends a battle as a retreat (result 2) that moves neither influence nor
// money nor the enemy's orders: the enemy flagship sailing off without fleeing, or the hero's
// flagship leaving the town it attacks.
TEST_F(BattleOutcomeTest, AFlagshipLeavingTheAreaBreaksTheBattleOff) {
    for (const bool town : {false, true}) {
        SCOPED_TRACE(town);
        presenter_.calls.clear();
        voyage_.Port().calls.clear();
        const int townIndex = TownOfForce(warForce_);
        ASSERT_NE(townIndex, edition::kTownNone);
        CTown& record = GetTownTable().GetTown(townIndex);
        SailBesideTown(record);
        CFleet& enemy = EngageWarFleet(1, 50);
        enemy.SetOrder(kOrderPatrol, townIndex);
        CMobileShipElement& units = GetMobileShipTable();
        if (town) {
            record.SetDegree(kArmament, 1500);
            AttackTown(townIndex);
        } else {
            ASSERT_TRUE(StartAgainst(kWarFleet));
        }
        ASSERT_TRUE(units.InBattle());
        const SWorldPoint at = Hero().GetPosition();
        PutUnit(town ? Flagship() : UnitOf(kWarFleet, 0), {at.x + 300, at.y}, 0);
        const int share = record.GetShare(warForce_);
        const int ships = Hero().CountShips();
        const std::uint32_t money = GetForceTable().GetForce(HeroForceIndex()).GetMoney();
        Battle().CheckDisengagement(context_.place.p2);
        EXPECT_EQ(Ends(), std::vector<std::string>{"end 2"});
        EXPECT_TRUE(Said(2020, 2027));
        EXPECT_FALSE(Said(2036, 2044)) << "no spoils";
        EXPECT_EQ(record.GetShare(warForce_), share);
        EXPECT_EQ(GetForceTable().GetForce(HeroForceIndex()).GetMoney(), money);
        EXPECT_EQ(enemy.GetOrder(), kOrderPatrol) << "nobody retreats";
        EXPECT_EQ(Hero().CountShips(), ships);
        GetFleetTable().RemoveFromOcean(kWarFleet);
    }
}

// The creature beaten: the sea event over, fleet 62 out of the ocean and free, the result the
// creatures' kind; the creature-36 scene (with its gift of item 4) runs only while item 4 has
// not been found.
TEST_F(BattleOutcomeTest, BeatingTheCreatureEndsTheEventAndFreesFleet62) {
    const int creatureShip = CreatureShipOfType(36);
    ASSERT_NE(creatureShip, edition::kShipNone);
    for (const int n : {20, 25}) {
        CPerson& person = *GetPersonTable().GetPersonRecord(n);
        ASSERT_TRUE(person.SetForce(HeroForceIndex()));
        ASSERT_TRUE(person.IsFreeForPlayer());
    }
    CItem& gift = GetItemTable().GetItem(4);
    ASSERT_FALSE(gift.IsFound());
    CFleet& creatures = GetFleetTable().GetFleet(kCreatureFleet);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        presenter_.calls.clear();
        voyage_.Port().calls.clear();
        voyage_.View().calls.clear();
        presenter_.answers = {0};  // "飼養": keep it
        SeaEvents().PrepareCreatureFleet(creatureShip);
        ASSERT_EQ(creatures.GetCommanderIndex(), kCreatureMarker);
        ASSERT_EQ(creatures.CountShips(), 1) << "the creature comes up alone";
        ASSERT_EQ(GetFleetTable().AddToOcean(kCreatureFleet, kSideEnemy, true), 1);
        ASSERT_TRUE(StartAgainst(kCreatureFleet));
        // An event that leaves the battle alone, for the end of the battle to end.
        ASSERT_TRUE(Data().StartSeaEvent(kSeaEventFog));
        CMobileShip& creature = UnitOf(kCreatureFleet, 0);
        // Sunk by the hero's flagship's guns.
        EXPECT_EQ(Battle().SinkUnit(creature, &Flagship()), 1);
        ASSERT_EQ(Ends(), std::vector<std::string>{"end 0"});
        EXPECT_TRUE(Said(2098, 2103));
        EXPECT_FALSE(Said(2036, 2044)) << "no spoils from creatures";
        EXPECT_EQ(Data().GetSeaEvent(), kNoSeaEvent);
        EXPECT_FALSE(creatures.IsInUse());
        EXPECT_FALSE(creatures.IsInOceanScene());
        EXPECT_EQ(SpokenCount(test::EditionLine(2400)), round == 0 ? 1 : 0)
            << "the creature-36 scene";
        // Item 4's picture stands over the sea while the creature is talked about.
        const std::vector<std::string> stills = voyage_.View().CallsOf("still");
        ASSERT_EQ(stills.size(), round == 0 ? 2u : 0u);
        if (round == 0) {
            EXPECT_EQ(stills[0].rfind("still picture", 0), 0u);
            EXPECT_EQ(stills[1], "still off");
        }
        EXPECT_TRUE(gift.IsFound());
        EXPECT_TRUE(gift.IsInStore());
    }
}

// "殺" at the creature-36 scene (or no choice at all): the two lines of parting, no gift, and
// item 4 still unfound, so the scene comes again after the next such creature, where "飼養"
// keeps it.
TEST_F(BattleOutcomeTest, KillingTheCreatureLeavesItsGiftForTheNextTime) {
    const int creatureShip = CreatureShipOfType(36);
    ASSERT_NE(creatureShip, edition::kShipNone);
    for (const int n : {20, 25})
        ASSERT_TRUE(GetPersonTable().GetPersonRecord(n)->SetForce(HeroForceIndex()));
    const CItem& gift = GetItemTable().GetItem(4);
    ASSERT_FALSE(gift.IsFound());
    struct Round {
        int answer;  // the menu's answer: 0 "飼養", 1 "殺", -1 none
        bool kept;
    };
    for (const Round round : {Round{1, false}, Round{-1, false}, Round{0, true}}) {
        SCOPED_TRACE(round.answer);
        presenter_.calls.clear();
        voyage_.Port().calls.clear();
        presenter_.answers = {round.answer};
        SeaEvents().PrepareCreatureFleet(creatureShip);
        ASSERT_EQ(GetFleetTable().AddToOcean(kCreatureFleet, kSideEnemy, true), 1);
        ASSERT_TRUE(StartAgainst(kCreatureFleet));
        EXPECT_EQ(Battle().SinkUnit(UnitOf(kCreatureFleet, 0), &Flagship()), 1);
        ASSERT_EQ(Ends(), std::vector<std::string>{"end 0"});
        EXPECT_EQ(SpokenCount(test::EditionLine(2400)), 1)
            << "the scene runs while item 4 is unfound";
        EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::ChoiceMenu).size(), 1u);
        // The base edition numbers the calf's last lines 1257-1261 (its 2436-2440 are others).
        const int kept = edition::kIsBase ? 1260 : 2439;
        const int left = edition::kIsBase ? 1261 : 2440;
        EXPECT_EQ(SpokenCount(2426) + SpokenCount(left), round.kept ? 0 : 2);
        EXPECT_EQ(SpokenCount(kept) + SpokenCount(2417) + SpokenCount(2425), round.kept ? 3 : 0);
        EXPECT_EQ(SpokenCount(2440) + SpokenCount(2439), edition::kIsBase ? 0 : 1);
        EXPECT_EQ(ShownMessage(333), round.kept);
        EXPECT_EQ(voyage_.Port().CallsOf("item").size(), round.kept ? 1u : 0u);
        EXPECT_EQ(gift.IsFound(), round.kept);
        EXPECT_EQ(gift.IsInStore(), round.kept);
    }
}

// Heroes 1 and 4 tow the ships they captured; a lost or broken-off battle sets them loose
// (message 324), a won one or another hero's keeps every record as it was.
TEST_F(BattleOutcomeTest, TowedShipsAreLetGoOnlyWhenATowingHeroLosesOrBreaksOff) {
    struct Case {
        int hero;
        int outcome;
        bool released;
    };
    constexpr int kLost = COceanBattle::kBattleLost;
    constexpr int kBrokeOff = COceanBattle::kBattleBrokeOff;
    const Case cases[] = {
        {1, kLost, true},
        {4, kLost, true},
        {4, kBrokeOff, true},
        {1, COceanBattle::kBattleWon, false},
        {4, COceanBattle::kBattleEnemyGone, false},
        {0, kLost, false},
        {3, kBrokeOff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hero << " outcome " << c.outcome);
        presenter_.calls.clear();
        voyage_.Port().calls.clear();
        EngageWarFleet(1, 50);
        ASSERT_TRUE(StartAgainst(kWarFleet));
        const int towed = GetShipTable().FindFreeShip();
        ASSERT_NE(towed, edition::kShipNone);
        CShip& record = GetShipTable().GetShip(towed);
        record.BuildFromType(3, edition::kTownNone);
        record.SetTaken(true);
        const int sound = Hero().GetShipIndex(0);
        context_.hero = c.hero;
        Battle().EndBattle(c.outcome);
        context_.hero = 0;
        EXPECT_EQ(ShownMessage(324), c.released);
        EXPECT_EQ(record.IsShipPresent(), !c.released);
        EXPECT_EQ(record.IsTaken(), !c.released);
        EXPECT_TRUE(GetShipTable().GetShip(sound).IsShipPresent()) << "the fleet's own stay";
        EXPECT_FALSE(GetMobileShipTable().InBattle());
        record.SetTaken(false);
        record.Release();
        GetFleetTable().RemoveFromOcean(kWarFleet);
    }
}

// The prize value: hero 1 earns a tenth of the value of every struck and sunk enemy ship
// (message 321) when it comes to more than 1; other heroes, and the base edition, earn none.
// Pirates pay no ransom, so the prize is all the money the victory brings.
class BattlePrizeTest : public BattleOutcomeTest {
protected:
    void WinAgainstPiratesAs(int hero) {
        ASSERT_NE(pirate_, edition::kPersonNone);
        EngagePirates(4, 50);
        ASSERT_TRUE(StartAgainst(kPirateFleet));
        UnitOf(kPirateFleet, 1).state = CMobileShip::kStateStruck;
        UnitOf(kPirateFleet, 2).state = CMobileShip::kStateSunk;
        std::int64_t value = 0;
        for (const int place : {0, 1, 2})
            value += UnitOf(kPirateFleet, place).GetShipValue();
        ASSERT_GT(value, 10);
        // The money goes to the force of the hero being played.
        CForce& own = GetForceTable().GetForce(HeroForceOf(hero));
        const std::uint32_t money = own.GetMoney();
        // The flagship of the fleet at sea sinks the leader; the hero being played is then
        // switched (the hero's fleet is looked up by the hero played, and only hero 0's sails).
        CMobileShip* killer = &Flagship();
        context_.hero = hero;
        EXPECT_EQ(Battle().SinkUnit(UnitOf(kPirateFleet, 0), killer), 1);
        context_.hero = 0;
        ASSERT_EQ(Ends(), std::vector<std::string>{"end 0"});
        const bool prize = hero == 1 && !edition::kIsBase;
        const auto shown = presenter_.CallsOf(PresenterCall::Kind::MessageId);
        const auto it = std::find_if(shown.begin(), shown.end(),
                                     [](const PresenterCall& call) { return call.id == 321; });
        ASSERT_EQ(it != shown.end(), prize);
        if (prize) {
            ASSERT_EQ(it->args.size(), 1u);
            EXPECT_EQ(it->args[0].number, value / 10);
        }
        EXPECT_EQ(own.GetMoney(), money + (prize ? value / 10 : 0));
    }
};

TEST_F(BattlePrizeTest, HeroOneEarnsThePrizeValueOfTheBeatenShips) {
    WinAgainstPiratesAs(1);
}
TEST_F(BattlePrizeTest, OtherHeroesEarnNoPrize) {
    WinAgainstPiratesAs(0);
}

// An allied fleet that opened the battle loses its flagship: the battle breaks off (result 2)
// with the line naming the ally's force; its struck escort is kept, manned again, and nobody
// retreats.
TEST_F(BattleOutcomeTest, AnAlliedLeadFleetLosingItsFlagshipBreaksTheBattleOff) {
    constexpr int kAllyFleet = 32;
    const int commander = 20;
    CPerson& ally = *GetPersonTable().GetPersonRecord(commander);
    ASSERT_TRUE(ally.SetForce(HeroForceIndex()));
    CFleet& allies = MakeFleet(kAllyFleet, commander, 2, {kSea.x - 40, kSea.y});
    ASSERT_EQ(GetFleetTable().SetOceanSlot(2, kAllyFleet, kSideAlly), 1);
    EngageWarFleet(1, 50);
    ASSERT_TRUE(Battle().StartBattle(kWarFleet, kAllyFleet, nullptr) != 0);
    EXPECT_EQ(GetMobileShipTable().GetLeadFleet(), kAllyFleet);
    CMobileShip& escort = UnitOf(kAllyFleet, 1);
    escort.state = CMobileShip::kStateStruck;
    escort.sailors = 0;
    const int escortShip = allies.GetShipIndex(1);
    const int order = allies.GetOrder();
    EXPECT_EQ(Battle().SinkUnit(UnitOf(kAllyFleet, 0), &UnitOf(kWarFleet, 0)), 1);
    EXPECT_EQ(Ends(), std::vector<std::string>{"end 2"});
    EXPECT_TRUE(Said(2089, 2097));
    ASSERT_EQ(allies.CountShips(), 1);
    EXPECT_EQ(allies.GetShipIndex(0), escortShip) << "the kept escort leads the fleet";
    EXPECT_EQ(allies.GetFleetShip(0).GetMobileShip(), nullptr) << "out of the ocean";
    EXPECT_EQ(allies.GetOrder(), order);
    EXPECT_EQ(context_.state, GameState::Playing);
}

// A fleet without a commander (and so without a force) fights and loses like any other: no
// speaker, no ransom, no influence, and nothing read from a missing record.
TEST_F(BattleOutcomeTest, AFleetWithoutACommanderFightsToItsEnd) {
    CFleet& enemy = EngageWarFleet(2, 50);
    enemy.SetCommander(edition::kPersonNone);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    const SWorldPoint at = Hero().GetPosition();
    PutUnit(Flagship(), at, 0);
    PutUnit(UnitOf(kWarFleet, 0), {at.x + 50, at.y}, 0);
    PutUnit(UnitOf(kWarFleet, 1), {at.x + 8, at.y}, 0);  // touching: it boards
    UnitOf(kWarFleet, 0).durability = 1;
    const std::uint32_t money = GetForceTable().GetForce(HeroForceIndex()).GetMoney();
    const int steps = RunBattle();
    ASSERT_EQ(Ends(), std::vector<std::string>{"end 0"}) << steps;
    EXPECT_FALSE(ShownMessage(edition::kIsBase ? 231 : 316)) << "no ransom without a force";
    EXPECT_GE(GetForceTable().GetForce(HeroForceIndex()).GetMoney(), money);
}

// The attack command shows its prompt and opens nothing when the picker chooses nothing (its
// choice as it starts: the fleet none and the town none of the edition).
TEST_F(BattleOutcomeTest, AnAttackWithNothingChosenOpensNoBattle) {
    Battle().CommandAttack([](CSeaViewSink*) { return COceanBattle::SBattleChoice{}; });
    EXPECT_TRUE(ShownMessage(315));
    EXPECT_TRUE(voyage_.Port().CallsOf("battle").empty());
    EXPECT_FALSE(GetMobileShipTable().InBattle());
}

// A fleet left without a ship or without a sailor is wiped out and the game ends, even after a
// victory; the battle is then never closed.
class BattleWipeOutTest : public test::BattleHarnessTest,
                          public ::testing::WithParamInterface<bool> {};

TEST_P(BattleWipeOutTest, AFleetLeftWithNothingEndsTheGame) {
    const bool won = GetParam();
    EngageWarFleet(1, 50);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    for (int place = 1; place < 5; ++place)
        if (Hero().GetFleetShip(place).GetMobileShip() != nullptr)
            HeroUnit(place).state = CMobileShip::kStateSunk;
    if (won) {
        // The enemy flagship sinks, but nobody is left aboard the hero's ships.
        Flagship().sailors = 0;
        EXPECT_EQ(Battle().SinkUnit(UnitOf(kWarFleet, 0), &Flagship()), 1);
        EXPECT_TRUE(Said(1896, 1902));
    } else {
        EXPECT_EQ(Battle().SinkUnit(Flagship(), &UnitOf(kWarFleet, 0)), 1);
        EXPECT_TRUE(Said(1903, 1908));
    }
    EXPECT_EQ(context_.state, GameState::GameOver);
    EXPECT_TRUE(Ends().empty());
    EXPECT_EQ(Hero().CountShips(), 0);
    EXPECT_FALSE(Hero().IsInUse());
}

INSTANTIATE_TEST_SUITE_P(LostAndWon, BattleWipeOutTest, ::testing::Bool());

}  // namespace
}  // namespace nv7
