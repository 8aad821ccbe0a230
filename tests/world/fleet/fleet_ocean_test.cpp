/*
 * Exercises the four ocean slots, which hold the fleets present in the ocean scene, and the rules
 * for who gets one. Filling a slot turns the fleet's ships into battle units, and emptying it
 * writes their state back to the ships. Slot 0 is the hero's; the units of slots 1, 2 and 3 start
 * at 5, 10 and 15, so a ship's unit number is five times its slot plus its place. The later tests
 * cover the calls that choose a slot themselves, which may put out fleets already there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fleet_test_fixture.h"
#include "world/person/person.h"

namespace nv7 {
namespace {

class FleetOceanTest : public test::FleetTest {
protected:
    static constexpr int kPeace = 5;
    static constexpr int kWar = 6;

    FleetOceanTest() {
        // Force 5 is given no relation to the hero and is treated as at peace with him; force 6 is
        // explicitly at war. The choice of side in battle turns on this difference.
        Force(kPeace, 12, 60);
        Force(kWar, 13, 61).SetRelationByte(kHeroForce, kRelationWar);
    }

    // A fleet with one ship (record 10 + fleet number) under a commander of the force.
    static CFleet& Armed(int fleet, int commander, int force = kNoForce, int order = kOrderWander) {
        CFleet& f = FleetOf(fleet, commander, force);
        // Deriving the ship from the fleet number keeps two armed fleets from sharing one: fleet
        // 20 gets ship 30, fleet 21 gets ship 31.
        ShipIn(f, 0, 10 + fleet);
        f.SetOrder(order, 10);
        return f;
    }

    static SOceanFleetSlot& Slot(int i) { return Fleets().GetOceanSlot(i); }
    static void Fill(int i, int fleet, int side) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the slot and
        // fleet are printed to identify the failing call.
        ASSERT_EQ(Fleets().SetOceanSlot(i, fleet, side), 1) << i << " " << fleet;
    }
};

TEST_F(FleetOceanTest, ASlotGivesTheShipsBattleUnitsThatWriteBackWhenRecalled) {
    CFleet& fleet = FleetOf(20, 62, kPeace);
    // Places 1 and 3 are used so that there are gaps to close. After the slot is filled the ships
    // stand in places 0 and 1.
    CShip& a = ShipIn(fleet, 1, 11);
    CShip& b = ShipIn(fleet, 3, 12);
    // One sailor and durability 5 are poor values that a computer force's fleet does not carry
    // into the scene: the crew is worked out anew and the durability is made full.
    a.SetSailors(1);
    b.SetDurability(5);
    ASSERT_EQ(Fleets().SetOceanSlot(2, 20, kSideEnemy), 1);
    EXPECT_TRUE(fleet.IsAtSea());
    EXPECT_EQ(fleet.GetShipIndex(0), 11);  // compacted
    const auto tactics = GetPersonalityTactics(Person(62).GetPersonality());
    EXPECT_EQ(Slot(2).fleet, 20);
    EXPECT_EQ(Slot(2).side, kSideEnemy);
    EXPECT_EQ(Slot(2).tacticA, tactics[0]);
    EXPECT_EQ(Slot(2).tacticB, tactics[1]);
    // Slot 2 starts at unit 10, so places 0 and 1 get units 10 and 11.
    ASSERT_EQ(fleet.GetFleetShip(0).GetMobileShipIndex(), 10);
    ASSERT_EQ(fleet.GetFleetShip(1).GetMobileShipIndex(), 11);
    EXPECT_TRUE(fleet.IsInOceanScene());

    // The units stand at the fleet's position, crewed from the force leader's skills.
    CMobileShip& unit = Unit(10);
    const SWorldPoint p = fleet.GetPosition();
    // Battle units use a grid 128 times finer than the world map: x = 10 on the map is 1280 here.
    EXPECT_EQ(unit.finePosition, (SWorldPoint{p.x * 128, p.y * 128}));
    EXPECT_EQ(unit.GetFleetIndex(), 20);
    EXPECT_EQ(unit.GetOceanSide(), kSideEnemy);
    const int skills = FleetCrewSkillSum(20);
    int skillSum = 0;
    for (int s = 0; s < kSkillCount; ++s)
        skillSum += Person(60).GetSkill(s);
    // The skills counted are those of person 60, who leads the force, and not those of person 62,
    // who commands the fleet.
    EXPECT_EQ(skills, skillSum);
    int pirateSum = 0;
    for (int s = 0; s < kSkillCount; ++s)
        pirateSum += Person(70).GetSkill(s);
    EXPECT_EQ(FleetCrewSkillSum(FleetOf(21, 70).GetIndex()), pirateSum);  // no force: his own
    // A fleet without a commander and a fleet number past the end of the table both give -1, which
    // no real sum can be mistaken for.
    EXPECT_EQ(FleetCrewSkillSum(FleetOf(22, edition::kPersonNone).GetIndex()), -1);
    EXPECT_EQ(FleetCrewSkillSum(edition::kFleetCount), -1);
    const int required = a.GetRequiredSailors();
    const int maximum = a.GetMaxSailors();
    // The crew grows from the required number towards the maximum with the skill sum. With 20
    // required, 80 at most and a sum of 300, it is 20 + 60 * 300 / 600 = 50, and up to 5 more may
    // be added without passing the maximum.
    const int low = std::min(required + (maximum - required) * skills / 600, maximum);
    EXPECT_GE(unit.GetSailors(), low);
    EXPECT_LE(unit.GetSailors(), std::min(low + 5, maximum));
    EXPECT_EQ(Unit(11).GetDurability(), b.GetMaxDurability());
    EXPECT_EQ(fleet.GetSailorCount(), unit.GetSailors() + Unit(11).GetSailors());

    // Damage is done to the unit only, so finding 3 on the ship afterwards proves that clearing
    // the slot wrote it back.
    unit.SetDurability(3);
    Fleets().ClearOceanSlot(2);
    EXPECT_EQ(a.GetDurability(), 3);
    // The ship that came in with 5 keeps the full durability its unit was given, so the repair
    // outlasts the scene.
    EXPECT_EQ(b.GetDurability(), b.GetMaxDurability());
    EXPECT_FALSE(unit.IsShipPresent());
    EXPECT_EQ(fleet.GetFleetShip(0).GetMobileShipIndex(), kNoBattleUnit);
    EXPECT_EQ(Slot(2).fleet, edition::kFleetNone);
    EXPECT_EQ(Slot(2).side, kSideIdle);
    // An empty slot holds tactics 6 and 4, not zeros.
    EXPECT_EQ(Slot(2).tacticA, 6);
    EXPECT_EQ(Slot(2).tacticB, 4);
}

TEST_F(FleetOceanTest, TheHerosForceKeepsItsOwnCrewsAndAnIdleFleetStaysInPort) {
    CFleet& fleet = OtherHeroForceFleet(20, 10);
    CShip& ship = ShipIn(fleet, 0, 11);
    // A fleet of the hero's force is not given a new crew, so these 7 sailors must reach the unit
    // unchanged.
    ship.SetSailors(7);
    fleet.SetTownByte(10);
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideIdle), 1);
    EXPECT_FALSE(fleet.IsAtSea());
    EXPECT_EQ(Unit(5).GetSailors(), 7);
    EXPECT_EQ(Fleets().SetOceanSlot(1, 20, kSideAlly), 1);  // the same fleet takes the side
    EXPECT_EQ(Slot(1).side, kSideAlly);
    // Filling the slot again with the same fleet changes the side and leaves the ship on unit 5.
    EXPECT_EQ(fleet.GetFleetShip(0).GetMobileShipIndex(), 5);

    CFleet& empty = FleetOf(21, 62, kPeace);
    // A fleet without ships cannot take a slot, and the slot stays empty.
    EXPECT_EQ(Fleets().SetOceanSlot(2, 21, kSideEnemy), 0);
    EXPECT_EQ(Slot(2).fleet, edition::kFleetNone);
    EXPECT_EQ(empty.FindEmptySlot(), 0);
    // Slots run from 0 to 3, so slot 4 is refused, as is a fleet number beyond the last.
    EXPECT_EQ(Fleets().SetOceanSlot(4, 20, kSideEnemy), 0);
    EXPECT_EQ(Fleets().SetOceanSlot(2, edition::kFleetCount, kSideEnemy), 0);
}

TEST_F(FleetOceanTest, AFleetMovingToAnotherSlotFreesTheUnitsOfTheFirst) {
    CFleet& fleet = Armed(20, 62, kPeace);
    Armed(21, 63, kPeace);
    Fill(1, 20, kSideEnemy);
    Fill(2, 21, kSideEnemy);
    // The same fleet is put in a second slot. It may stand in only one, so slot 1 is emptied, its
    // unit 5 is released, and the ship moves to unit 15.
    Fill(3, 20, kSideEnemy);
    EXPECT_EQ(Slot(1).fleet, edition::kFleetNone);
    EXPECT_FALSE(Unit(5).IsShipPresent());
    EXPECT_EQ(fleet.GetFleetShip(0).GetMobileShipIndex(), 15);
    EXPECT_EQ(Fleets().FindOceanSlot(20), 3);
    EXPECT_EQ(Fleets().FindOceanSlot(edition::kFleetNone), kNoOceanSlot);  // not an empty slot
    Fill(2, 20, kSideEnemy);  // another occupant is put out first
    EXPECT_FALSE(Fleets().GetFleet(21).IsInOceanScene());
    // The result tells whether anything was removed: fleet 21 has already been put out and gives
    // 0, fleet 20 is still there and gives 1.
    EXPECT_EQ(Fleets().RemoveFromOcean(21), 0);
    EXPECT_EQ(Fleets().RemoveFromOcean(20), 1);
    EXPECT_FALSE(Unit(10).IsShipPresent());
}

TEST_F(FleetOceanTest, SlotThreeIsOnlyForPursuersFugitivesAndWanderers) {
    Armed(20, 62, kPeace);
    Armed(21, 63, kPeace);
    // Slots 1 and 2 are taken so that slot 3 is the only one left, and each order below shows
    // whether it opens that slot.
    Fill(1, 20, kSideEnemy);
    Fill(2, 21, kSideEnemy);
    struct Case {
        int order;
        int slot;
    } cases[] = {{kOrderPatrol, kNoOceanSlot},
                 {kOrderTrade, kNoOceanSlot},
                 {kOrderPursue, 3},
                 {kOrderFlee, 3},
                 {kOrderWander, 3},
                 {kOrderRetreat, kNoOceanSlot}};
    for (const Case& c : cases) {
        CFleet& fleet = Armed(22, 64, kNoForce, c.order);
        EXPECT_EQ(Fleets().AddToOcean(22, kSideIdle, false), c.slot == kNoOceanSlot ? 0 : 1)
            << c.order;
        EXPECT_EQ(Fleets().FindOceanSlot(22), c.slot) << c.order;
        // Empties slot 3 again so that the next row does not find it taken by this one.
        Fleets().RemoveFromOcean(22);
        fleet.SetInUse(false);
    }
}

TEST_F(FleetOceanTest, AFleetAddedToTheOceanGetsItsTrackAndKeepsItsSlotWhenAddedAgain) {
    CFleet& fleet = Armed(20, 62, kPeace);
    ASSERT_EQ(Fleets().AddToOcean(20, kSideIdle, false), 1);
    // Slot 1 is the first one tried, even though slot 0 is empty here, because that one belongs to
    // the hero.
    EXPECT_EQ(Slot(1).fleet, 20);
    const SWorldPoint p = fleet.GetPosition();
    const STrackEntry expected{fleet.GetHeading().value, p.x * 128, p.y * 128};
    // The whole track is filled with the fleet's heading and fine position, so the first, a middle
    // and the last entry are sampled.
    for (int e : {0, 32, kTrackLength - 1})
        EXPECT_EQ(GetMobileShipTable().GetTrack(1, e), expected);
    EXPECT_EQ(Fleets().AddToOcean(20, kSideEnemy, false), 1);
    EXPECT_EQ(Slot(1).side, kSideEnemy);
    EXPECT_EQ(Fleets().FindEnemyOceanSlot(), 1);
    EXPECT_EQ(Fleets().GetOceanSlotFleet(1), &fleet);
    EXPECT_EQ(Fleets().GetOceanSlotFleet(2), nullptr);
    // A slot number out of range gives null, just like an empty slot.
    EXPECT_EQ(Fleets().GetOceanSlotFleet(7), nullptr);
    EXPECT_EQ(Fleets().AddToOcean(21, kSideEnemy, false), 0);  // no ships
}

TEST_F(FleetOceanTest, EnemiesStandOnOppositeSidesAndBothEngaged) {
    Armed(20, 62, kPeace);
    Armed(21, 63, kPeace);
    Armed(22, 64, kPeace);
    Fill(0, 0, kSideOwn);
    Fill(1, 20, kSideEnemy);
    Fill(2, 21, kSideEnemyAlly);
    Fill(3, 22, kSideIdle);
    // Own and ally stand against enemy and enemy ally, in either order of the arguments. Two
    // fleets of the same side, an idle fleet, or a slot number past the last are not enemies.
    EXPECT_TRUE(Fleets().AreOceanEnemies(0, 1));
    EXPECT_TRUE(Fleets().AreOceanEnemies(2, 0));
    EXPECT_FALSE(Fleets().AreOceanEnemies(1, 2));
    EXPECT_FALSE(Fleets().AreOceanEnemies(0, 3));
    EXPECT_FALSE(Fleets().AreOceanEnemies(0, 4));
    Fleets().ClearOceanSlot(1);
    EXPECT_FALSE(Fleets().AreOceanEnemies(0, 1));
}

TEST_F(FleetOceanTest, BringingIntoBattleChoosesTheSideByWhoIsAlreadyThere) {
    Armed(20, 62, kPeace);
    Armed(21, 63, kPeace);
    Armed(22, 64, kWar);
    Armed(23, 70);
    CFleet& idle = Armed(24, 65, kPeace);
    // Taken out of use so that the end of the test can show that being brought into battle puts a
    // fleet back in use.
    idle.SetInUse(false);

    ASSERT_EQ(Fleets().BringIntoBattle(20), 1);  // nobody against the hero yet: the enemy
    EXPECT_EQ(Slot(1).side, kSideEnemy);
    ASSERT_EQ(Fleets().BringIntoBattle(21), 1);  // at peace with the hero: on his side
    EXPECT_EQ(Slot(2).side, kSideAlly);
    // Frees slot 2 so that the fleet at war lands there, where its side can be compared with that
    // of the peaceful fleet before it.
    Fleets().ClearOceanSlot(2);
    ASSERT_EQ(Fleets().BringIntoBattle(22), 1);  // at war with the hero
    EXPECT_EQ(Slot(2).side, kSideEnemyAlly);
    ASSERT_EQ(Fleets().BringIntoBattle(23), 1);  // no force
    EXPECT_EQ(Slot(3).side, kSideEnemyAlly);
    EXPECT_EQ(Fleets().BringIntoBattle(20), 1);  // already engaged: nothing changes
    EXPECT_EQ(Slot(1).side, kSideEnemy);

    // All slots taken, none idle and none on its side: the allies of both sides make room and
    // the last of them cleared is taken.
    ASSERT_EQ(Fleets().BringIntoBattle(24), 1);
    EXPECT_TRUE(idle.IsInUse());
    EXPECT_EQ(Fleets().FindOceanSlot(24), 3);
    // Both enemy allies were cleared although one slot was enough. Fleet 24 takes slot 3, the last
    // cleared, and slot 2 remains empty.
    EXPECT_EQ(Slot(2).fleet, edition::kFleetNone);
    EXPECT_EQ(Slot(3).side, kSideAlly);
    EXPECT_EQ(Fleets().FindOceanSlot(23), kNoOceanSlot);
}

TEST_F(FleetOceanTest, IdleFleetsMakeRoomFirstAndAnIdleFleetJustTakesItsSide) {
    Armed(20, 62, kPeace);
    Armed(21, 63, kPeace);
    Armed(22, 64, kPeace);
    Armed(23, 65, kWar);
    Fill(1, 20, kSideEnemy);
    Fill(2, 21, kSideIdle);
    Fill(3, 22, kSideIdle);
    // Both idle fleets are put out before a slot is picked, while the engaged enemy in slot 1 is
    // left alone.
    ASSERT_EQ(Fleets().BringIntoBattle(23), 1);
    EXPECT_EQ(Fleets().FindOceanSlot(23), 3);  // the last idle slot cleared
    EXPECT_EQ(Slot(2).fleet, edition::kFleetNone);
    EXPECT_EQ(Slot(3).side, kSideEnemyAlly);

    // Fleet 21 was just put out, so it is placed again as idle. It then only changes side and
    // keeps slot 2.
    Fill(2, 21, kSideIdle);
    ASSERT_EQ(Fleets().BringIntoBattle(21), 1);
    EXPECT_EQ(Fleets().FindOceanSlot(21), 2);
    EXPECT_EQ(Slot(2).side, kSideAlly);

    // Every slot engaged against the hero and a fleet at war: no room.
    Fill(2, 21, kSideEnemy);
    Fill(3, 22, kSideEnemy);
    Armed(25, 66, kWar);
    // Fleets on the enemy side proper do not make room as idle fleets and allies do, so the
    // newcomer is refused and gets no slot.
    EXPECT_EQ(Fleets().BringIntoBattle(25), 0);
    EXPECT_EQ(Fleets().FindOceanSlot(25), kNoOceanSlot);
}

TEST_F(FleetOceanTest, TheOnlyOtherFleetKeepsItsSlotOrTakesSlotOne) {
    Armed(20, 62, kPeace);
    Armed(21, 63, kPeace);
    Armed(22, 64, kPeace);
    Fill(1, 20, kSideIdle);
    Fill(2, 21, kSideIdle);
    // Fleet 21 already has slot 2 and keeps it; only the other fleet is put out.
    ASSERT_EQ(Fleets().SetOnlyOceanFleet(21, kSideEnemy), 1);
    EXPECT_EQ(Slot(1).fleet, edition::kFleetNone);
    EXPECT_EQ(Slot(2).fleet, 21);
    EXPECT_EQ(Slot(2).side, kSideEnemy);
    // Fleet 22 has no slot yet, so the others are cleared and it takes slot 1.
    ASSERT_EQ(Fleets().SetOnlyOceanFleet(22, kSideEnemy), 1);
    EXPECT_EQ(Fleets().FindOceanSlot(22), 1);
    EXPECT_EQ(Fleets().FindOceanSlot(21), kNoOceanSlot);
    EXPECT_EQ(Fleets().SetOnlyOceanFleet(23, kSideEnemy), 0);  // no such fleet in use: no ships
}

}  // namespace
}  // namespace nv7
