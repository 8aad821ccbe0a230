#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle_harness_fixture.h"
#include "core/random.h"
#include "voyage_fixture.h"
#include "world/battle/close_combat.h"
#include "world/save/game_image.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace {

// A battle of the hero's fleet against a fleet of a force at war, run headless.
class SeaBattleTest : public test::VoyageTest {
protected:
    static constexpr int kEnemy = 30;
    static constexpr int kEnemyShip = 40;

    SeaBattleTest() {
        SailFrom({20000, 8000});
        PlaceLoneEnemy(kEnemy, kEnemyShip, {20040, 8000});
        EXPECT_EQ(GetFleetTable().SetOceanSlot(1, kEnemy, 2), 1);
    }

    CMobileShip& Enemy() {
        return *GetFleetTable().GetFleet(kEnemy).GetFleetShip(0).GetMobileShip();
    }
    bool Start() { return Battle().StartBattle(kEnemy, Hero().GetIndex(), nullptr) != 0; }
    std::vector<std::string> Ends() { return voyage_.Port().CallsOf("end"); }

    HeadlessCloseCombat combat_;
    ScopedWorldServices combatBound_{{&presenter_, &voyage_, &context_, nullptr, &combat_}};
};

TEST_F(SeaBattleTest, OpeningArmsTheGunsAndClosingDisarmsThem) {
    ASSERT_TRUE(Start());
    auto& units = GetMobileShipTable();
    EXPECT_TRUE(units.InBattle());
    EXPECT_EQ(units.GetLeadFleet(), Hero().GetIndex());
    EXPECT_TRUE(Flagship().GetGun().IsArmed());
    EXPECT_TRUE(Enemy().flags & CMobileShip::kFlagRamReady);
    Battle().EndBattle(COceanBattle::kBattleBrokeOff);
    EXPECT_FALSE(units.InBattle());
    EXPECT_FALSE(Flagship().GetGun().IsArmed());
    EXPECT_FALSE(context_.place.IsBattle());
}

TEST_F(SeaBattleTest, SinkingTheEnemyFlagshipWinsAndTheLoserRetreats) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Battle().SinkUnit(Enemy(), &Flagship()), 1);
    ASSERT_EQ(Ends().size(), 1u);
    EXPECT_EQ(Ends()[0], "end 0");
    EXPECT_FALSE(GetMobileShipTable().InBattle());
    EXPECT_EQ(GetFleetTable().GetOceanSlot(1).fleet, edition::kFleetNone);
}

TEST_F(SeaBattleTest, OnlyTheBaseEditionShowsTheBootyAfterTheSpoilsLine) {
    ASSERT_TRUE(Start());
    Enemy().state = CMobileShip::kStateStruck;
    Battle().WinBattle(0);
    EXPECT_TRUE(Said(2036, 2044));
    EXPECT_EQ(voyage_.Port().CallsOf("booty").size(), edition::kIsBase ? 1u : 0u);
}

TEST_F(SeaBattleTest, AFleeingEnemyFlagshipLeavingIsAVictoryWithoutSpoils) {
    ASSERT_TRUE(Start());
    Enemy().flags |= CMobileShip::kFlagFleeing;
    Enemy().finePosition = {(20000 + 300) * kFineScale, 8000 * kFineScale};
    Battle().CheckDisengagement(kEnemy);
    ASSERT_EQ(Ends().size(), 1u);
    EXPECT_EQ(Ends()[0], "end 3");
    EXPECT_FALSE(Said(2036, 2044));  // no spoils line
}

TEST_F(SeaBattleTest, AHullAtZeroInTheDisengagementCheck) {
    ASSERT_TRUE(Start());
    Enemy().durability = 0;
    Battle().CheckDisengagement(kEnemy);
    if constexpr (edition::kIsBase) {
        // The base check sinks the ship itself: the enemy flagship gone, the battle is won.
        ASSERT_EQ(Ends().size(), 1u);
        EXPECT_EQ(Ends()[0], "end 0");
        EXPECT_FALSE(GetMobileShipTable().InBattle());
    } else {
        // Elsewhere a hull at 0 stays afloat at 1 until a hit sinks it.
        EXPECT_EQ(Enemy().durability, 1);
        EXPECT_TRUE(GetMobileShipTable().InBattle());
    }
}

TEST_F(SeaBattleTest, TheStepsEndTheBattleWhenTheFleeingEnemyIsGone) {
    ASSERT_TRUE(Start());
    Enemy().flags |= CMobileShip::kFlagFleeing;
    Enemy().finePosition = {(20000 + 150) * kFineScale, 8000 * kFineScale};
    int steps = 0;
    while (GetMobileShipTable().InBattle() && steps < 2000) {
        voyage_.Step();
        ++steps;
    }
    EXPECT_FALSE(GetMobileShipTable().InBattle()) << steps;
    ASSERT_EQ(Ends().size(), 1u);
    EXPECT_EQ(Ends()[0], "end 3");
}

// A save taken mid-battle loads back byte-identically, and the loaded battle, stepped from a
// fresh scene with the same random state, ends as the battle that went on unsaved.
TEST_F(SeaBattleTest, AMidBattleSaveLoadsBackAndEndsAsTheUnsavedBattle) {
    ASSERT_TRUE(Start());
    Enemy().durability = 3;  // a short battle
    for (int step = 0; step < 30; ++step)
        ASSERT_FALSE(voyage_.Step() && !GetMobileShipTable().InBattle());
    ASSERT_TRUE(GetMobileShipTable().InBattle());
    const SSceneDesc place = context_.place;
    const std::uint32_t state = GetRandomState();
    SSaveSummary summary;
    const std::vector<std::uint8_t> saved = SaveWorldToBytes(summary, false);

    const auto runToEnd = [&] {
        Scene().ResetVoyageState();
        int steps = 0;
        while (GetMobileShipTable().InBattle() && steps < 5000) {
            voyage_.Step();
            ++steps;
        }
        return steps;
    };
    const int unsavedSteps = runToEnd();
    const std::vector<std::string> unsavedEnds = Ends();
    ASSERT_EQ(unsavedEnds.size(), 1u) << unsavedSteps;
    const std::vector<std::uint8_t> unsavedAfter = SaveWorldToBytes(summary, false);

    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(saved, false));
    ASSERT_TRUE(LoadWorldBody(file, false));
    EXPECT_EQ(SaveWorldToBytes(summary, false), saved);
    SetRandomState(state);
    context_.place = place;
    voyage_.Port().calls.clear();
    EXPECT_EQ(runToEnd(), unsavedSteps);
    EXPECT_EQ(Ends(), unsavedEnds);
    EXPECT_EQ(SaveWorldToBytes(summary, false), unsavedAfter);
}

// A game saved at any moment of a sea battle, and just after one, loads back: whatever the
// battle leaves in its units, guns and shells (a ship struck while its gun reloaded, every gun
// disarmed at the end) is a state the load takes.
class BattleSaveTest : public test::BattleHarnessTest {
protected:
    // Saves the running game and loads the save as the load command does, then puts the running
    // world and the random state back: true when it loaded whole and sound and saves again to
    // the same bytes.
    static bool SaveLoadsBack() {
        const std::vector<std::uint8_t> image = test::SaveGameImage();
        const std::uint32_t random = GetRandomState();
        WorldKeeper kept;
        const bool sound = test::LoadGameImage(image) && test::SaveGameImage() == image;
        kept.Restore();
        SetRandomState(random);
        return sound;
    }

    struct SSavedRun {
        std::vector<int> failedSteps;  // the first few; -1 for the save after the battle
        bool struckWhileReloading = false;
        int steps = 0;
    };
    // Steps the battle to its end with a save after every step and one after the end;
    // `beforeStep` scripts the battle.
    SSavedRun RunSavingEveryStep(const std::function<void()>& beforeStep = nullptr,
                                 int limit = 3000) {
        SSavedRun run;
        auto check = [&](int step) {
            if (!SaveLoadsBack() && run.failedSteps.size() < 4) run.failedSteps.push_back(step);
        };
        while (GetMobileShipTable().InBattle() && run.steps < limit &&
               context_.state == GameState::Playing) {
            if (beforeStep) beforeStep();
            voyage_.Step();
            ++run.steps;
            for (int u = 0; u < kMobileShipCount; ++u) {
                const CMobileShip& unit = *GetMobileShipTable().GetMobileShip(u);
                const CBattleGun& gun = unit.GetGun();
                run.struckWhileReloading |= unit.IsShipPresent() &&
                                            unit.state == CMobileShip::kStateStruck &&
                                            !gun.IsArmed() && gun.reloadCount > 0;
            }
            check(run.steps);
        }
        check(-1);
        return run;
    }
};

// A war fleet's battered escort, short of hands, kept alongside the hero's flagship until it
// strikes to the boarders; the battle goes on against the rest of the fleet.
TEST_F(BattleSaveTest, EveryStepOfABoardingBattleSavesAndLoads) {
    const CFleet& enemy = EngageWarFleet(5, 150);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    CMobileShip& escort = *enemy.GetFleetShip(1).GetMobileShip();
    escort.sailors = 4;
    escort.durability = static_cast<std::uint16_t>(escort.GetMaxDurability() / 3);
    const SSavedRun run = RunSavingEveryStep([&] {
        if (!escort.IsInAction()) return;
        escort.finePosition = Flagship().finePosition;
        escort.heading = Flagship().heading;
    });
    EXPECT_TRUE(run.struckWhileReloading) << "no ship struck in the " << run.steps << " steps";
    EXPECT_EQ(run.failedSteps, std::vector<int>{}) << run.steps << " steps";
}

// The hero's guns against a town's fort until the town gives in.
TEST_F(BattleSaveTest, EveryStepOfATownAttackSavesAndLoads) {
    constexpr int kFortDegree = 1;  // the town's armament
    const int townIndex = TownOfForce(warForce_);
    ASSERT_NE(townIndex, edition::kTownNone);
    CTown& town = GetTownTable().GetTown(townIndex);
    town.SetDegree(kFortDegree, 300);
    SailBesideTown(town);
    AttackTown(townIndex);
    CMobileShipElement& units = GetMobileShipTable();
    ASSERT_TRUE(units.InBattle());
    const SWorldPoint p = town.GetPosition();
    const int d = town.IsCity() ? 24 : 16;
    PutUnit(Flagship(), {p.x + d - 50, p.y + d}, 0);
    const SSavedRun run = RunSavingEveryStep();
    EXPECT_FALSE(units.InBattle()) << run.steps << " steps";
    EXPECT_EQ(run.failedSteps, std::vector<int>{}) << run.steps << " steps";
}

}  // namespace
}  // namespace nv7
