// Where a landing shell strikes in a headless battle: the unit whose hit radius holds the
// landing point, a later unit winning a tie, and the attacked town only when no unit's radius is
// within the town's own distance.

#include <gtest/gtest.h>

#include "battle_harness_fixture.h"
#include "sea/battle/battle_rules.h"

namespace nv7 {
namespace {

class BattleShellHitsTest : public test::BattleHarnessTest {
protected:
    // A shell without a shooter (its damage is its power) landing on the map point next step.
    static void LandShellAt(SWorldPoint map, int power) {
        CShell& shell = GetMobileShipTable().GetShell(0);
        shell.shooter = kFortShooter;
        shell.power = static_cast<std::uint16_t>(power);
        shell.landing = {map.x * kFineScale, map.y * kFineScale};
        shell.position = shell.landing;
        shell.step = {};
        shell.stepsFlown = 0;
        shell.flightSteps = 1;
    }
    static void DisarmAll() {
        for (int g = 0; g < kBattleGunCount; ++g)
            GetMobileShipTable().GetBattleGun(g).Disarm();
    }
};

TEST_F(BattleShellHitsTest, ALaterUnitWinsATieAndAUnitWithinTheTownsDistanceWinsOverIt) {
    const int townIndex = 10;
    CTown& town = GetTownTable().GetTown(townIndex);
    const int d = town.IsCity() ? 24 : 16;
    const SWorldPoint centre{town.GetPosition().x + d, town.GetPosition().y + d};
    MoveHeroTo({centre.x - 150, centre.y});
    EngageWarFleet(2, 150);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    DisarmAll();
    CMobileShip& first = UnitOf(kWarFleet, 0);
    CMobileShip& second = UnitOf(kWarFleet, 1);
    ASSERT_EQ(first.GetSizeClass(), second.GetSizeClass());
    ASSERT_LT(first.GetIndex(), second.GetIndex());

    struct Case {
        bool townAttacked;
        int unitsDx;  // the units' distance east of the landing point
        int shellDx;  // the landing point east of the town's centre
        bool secondHit;
        bool townHit;
    };
    const Case cases[] = {
        {false, 0, 0, true, false},    // a tie of two units: the later one
        {true, 0, 0, false, true},     // on the town's centre: the town (0 beats any radius)
        {true, 0, 20, true, false},    // 400 from the centre: a unit's radius is within that
        {true, 30, 20, false, true},   // no unit near: the town
        {true, 30, 30, false, false},  // beyond 576 and no unit: a splash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unitsDx << " " << c.shellDx << " " << c.townAttacked);
        GetMobileShipTable().EndTownAttack();
        if (c.townAttacked) {
            town.SetDegree(1, 1500);
            GetMobileShipTable().SetTownUnderAttack(townIndex);
            GetMobileShipTable().GetBattleGun(kFortGun).Disarm();
        }
        const SWorldPoint landing{centre.x + c.shellDx, centre.y};
        for (CMobileShip* unit : {&first, &second}) {
            PutUnit(*unit, {landing.x + c.unitsDx, landing.y}, 0);
            unit->durability = static_cast<std::uint16_t>(unit->GetMaxDurability());
        }
        const int armament = town.GetDegree(1);
        LandShellAt(landing, 5);
        Battle().StepGunnery();
        EXPECT_EQ(first.durability, first.GetMaxDurability()) << "the earlier unit is spared";
        EXPECT_EQ(second.durability, second.GetMaxDurability() - (c.secondHit ? 5 : 0));
        EXPECT_EQ(town.GetDegree(1), armament - (c.townHit ? 5 : 0));
    }
}

// A shell of the hero's flagship that leaves an enemy escort without hull sinks it, and the
// flagship's gunner tells of it (the base edition sinks it in the step's closing check).
TEST_F(BattleShellHitsTest, AnEnemyShipSunkByTheHerosGunsIsAnnounced) {
    EngageWarFleet(2, 60);
    ASSERT_TRUE(StartAgainst(kWarFleet));
    DisarmAll();
    ASSERT_NE(Flagship().GetSpeaker(9), edition::kPersonNone);
    CMobileShip& escort = UnitOf(kWarFleet, 1);
    PutUnit(escort, {Hero().GetPosition().x + 60, Hero().GetPosition().y + 20}, 0);
    escort.durability = 3;
    LandShellAt(escort.GetPosition(), 5);
    GetMobileShipTable().GetShell(0).shooter = Flagship().GetIndex();
    presenter_.calls.clear();
    Battle().StepGunnery();
    EXPECT_EQ(escort.durability, 0);
    EXPECT_TRUE(Said(1970, 1977));
    Battle().CheckDisengagement(kWarFleet);
    EXPECT_EQ(escort.state, CMobileShip::kStateSunk);
    EXPECT_TRUE(GetMobileShipTable().InBattle()) << "the enemy flagship fights on";
}

}  // namespace
}  // namespace nv7
