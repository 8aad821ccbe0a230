// Opening a headless battle: the figurehead that scares the enemy, and the ally that joins.

#include <gtest/gtest.h>

#include "battle_harness_fixture.h"
#include "world/fleet/player_fleet_data.h"

namespace nv7 {
namespace {

constexpr int kScareFigurehead = 10;

class BattleOpeningTest : public test::BattleHarnessTest {
protected:
    void CloseAndClear() {
        Battle().EndBattle(COceanBattle::kBattleBrokeOff);
        for (int slot = 1; slot < kOceanFleetSlots; ++slot)
            GetFleetTable().ClearOceanSlot(slot);
    }
};

// With figurehead 10 on the player's side every enemy ship loses a tenth of its sailors and its
// commander is confused, and one time in five the enemy scatters (every unit flees) unless the
// battle is an event's (a script ran for the battle's place); the base edition has no scare.
TEST_F(BattleOpeningTest, AFigureheadTenScaresTheEnemy) {
    GetShipTable().GetShip(Hero().GetShipIndex(0)).SetFigurehead(kScareFigurehead);
    for (const bool story : {false, true}) {
        SCOPED_TRACE(story);
        int scattered = 0;
        int held = 0;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            SetRandomState(seed * 7919);
            CFleet& enemy = EngageWarFleet(2, 50);
            enemy.GetCommander()->SetMood(0);
            const int sailors[2] = {UnitOf(kWarFleet, 0).sailors, UnitOf(kWarFleet, 1).sailors};
            ASSERT_GT(sailors[0], 9);
            voyage_.Port().battleEventFlag = story ? 1 : 0;
            ASSERT_TRUE(StartAgainst(kWarFleet));
            EXPECT_EQ(Data().TestFlag(CPlayerFleetData::kStoryBattle) != 0, story);
            int fleeing = 0;
            for (int place = 0; place < 2; ++place) {
                const CMobileShip& unit = UnitOf(kWarFleet, place);
                const int before = sailors[place];
                EXPECT_EQ(unit.sailors, edition::kIsBase ? before : before - before / 10);
                fleeing += (unit.flags & CMobileShip::kFlagFleeing) != 0;
            }
            EXPECT_TRUE(fleeing == 0 || fleeing == 2) << "the whole fleet scatters or none";
            (fleeing != 0 ? scattered : held) += 1;
            EXPECT_EQ(enemy.GetCommander()->GetMood(), edition::kIsBase ? 0 : 5);
            CloseAndClear();
        }
        EXPECT_GT(held, 0);
        EXPECT_EQ(scattered > 0, !story && !edition::kIsBase);
    }
}

// Against the sea creatures the figurehead scares nobody.
TEST_F(BattleOpeningTest, TheCreaturesAreNotScared) {
    GetShipTable().GetShip(Hero().GetShipIndex(0)).SetFigurehead(kScareFigurehead);
    SeaEvents().PrepareCreatureFleet(CreatureShipOfType(34));
    ASSERT_EQ(GetFleetTable().AddToOcean(kCreatureFleet, kSideEnemy, true), 1);
    const int sailors = UnitOf(kCreatureFleet, 0).sailors;
    ASSERT_TRUE(StartAgainst(kCreatureFleet));
    EXPECT_EQ(UnitOf(kCreatureFleet, 0).sailors, sailors);
    EXPECT_FALSE(UnitOf(kCreatureFleet, 0).flags & CMobileShip::kFlagFleeing);
}

// The first fleet of the hero's force close by joins a fleet battle on the player's side, and
// only one; none joins an attack on a town.
TEST_F(BattleOpeningTest, OneAllyJoinsAFleetBattleAndNoneATownAttack) {
    for (const int n : {20, 25})
        ASSERT_TRUE(GetPersonTable().GetPersonRecord(n)->SetForce(HeroForceIndex()));
    MakeFleet(33, 20, 1, {kSea.x - 30, kSea.y});
    MakeFleet(34, 25, 1, {kSea.x + 30, kSea.y + 10});
    const auto allies = [] {
        std::vector<int> fleets;
        for (int slot = 1; slot < kOceanFleetSlots; ++slot)
            if (GetFleetTable().GetOceanSlot(slot).side == kSideAlly)
                fleets.push_back(GetFleetTable().GetOceanSlot(slot).fleet);
        return fleets;
    };
    EngageWarFleet(1, 50);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    EXPECT_EQ(allies(), std::vector<int>{33});
    EXPECT_TRUE(Said(1751, 1757));
    CloseAndClear();

    presenter_.calls.clear();
    CTown& town = GetTownTable().GetTown(10);
    MoveHeroTo({town.GetPosition().x - 40, town.GetPosition().y});
    GetFleetTable().GetFleet(33).SetPosition(Hero().GetPosition());
    AttackTown(10);
    ASSERT_TRUE(GetMobileShipTable().InBattle());
    EXPECT_TRUE(allies().empty());
    EXPECT_FALSE(Said(1751, 1757));
}

}  // namespace
}  // namespace nv7
