#include <gtest/gtest.h>

#include "world/fleet/fleet_test_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/ship/cabin_kind.h"

namespace nv7 {
namespace {

// The battle units as the assembled world answers them, with no stand-in bound.
class BattleUnitWorld : public test::FleetTest {
protected:
    static constexpr int kWar = 6;
    static constexpr int kGunnerPost = 9;
    static constexpr int kAccuracy = 6;

    BattleUnitWorld() {
        SetBattleUnitContext({});
        Force(kWar, 13, 61).SetRelationByte(kHeroForce, kRelationWar);
        AddShip(1, 2, 30);
        Officer(30);
        EXPECT_EQ(Fleets().SetOceanSlot(0, 0, 0), 1);
        CFleet& enemy = FleetOf(5, 62, kWar);
        ShipIn(enemy, 0, 15);
        EXPECT_EQ(Fleets().SetOceanSlot(1, 5, 2), 1);
    }

    // The mobile ship is dereferenced unchecked, so the ship must have a unit at the time of the
    // call; the constructor's SetOceanSlot calls see to that.
    static CMobileShip& HeroUnit(int place) { return *Fleet().GetFleetShip(place).GetMobileShip(); }
    static CMobileShip& EnemyFlagship() {
        return *Fleets().GetFleet(5).GetFleetShip(0).GetMobileShip();
    }
};

TEST_F(BattleUnitWorld, TheOpposingFleetIsTheFirstEnemySlot) {
    auto& table = GetMobileShipTable();
    EXPECT_EQ(table.GetOpposingMainFleet(true), 5);
    // Asked with true, the table names the enemy, fleet 5; asked with false, it names the lead
    // fleet, 0. Once slot 1 is cleared no enemy is left to name.
    table.SetLeadFleet(0);
    EXPECT_EQ(table.GetOpposingMainFleet(false), 0);
    Fleets().ClearOceanSlot(1);
    EXPECT_EQ(table.GetOpposingMainFleet(true), edition::kFleetNone);
}

TEST_F(BattleUnitWorld, AnAttackedTownsFortTakesItsArmament) {
    auto& table = GetMobileShipTable();
    GetTownTable().GetTown(11).SetDegree(1, 1500);
    table.SetTownUnderAttack(11);
    EXPECT_EQ(table.GetFortThreshold(), 1350);
    EXPECT_EQ(table.GetBattleGun(kFortGun).reloadTime, 47);
}

TEST_F(BattleUnitWorld, TheHeroFlagshipsGunnerSetsItsReload) {
    const int kind = ShipPostToCabinKind(kGunnerPost);
    const int slot = Data().FindFreeSlotOfCabinKind(kind);
    ASSERT_GE(slot, 0);
    // Officer puts person 31 into the hero's force before Seat asks CanSeat, which must accept
    // him.
    Seat(slot, Officer(31).GetIndex());
    CMobileShip& flagship = HeroUnit(0);
    ASSERT_TRUE(flagship.IsHeroFlagship());
    const int accuracy = Data().GetShipPostSkill(kGunnerPost, kAccuracy, 0);
    ASSERT_GT(accuracy, 0);
    EXPECT_EQ(flagship.GetSkill(kGunnerPost, kAccuracy), accuracy);
    flagship.GetGun().StartReload();
    const int batteries = flagship.CountCabins(kCabinGunBattery);
    // A better gunner and more batteries shorten the reload, which never drops below 1. With
    // accuracy 133 and two batteries it would be 5 - 2 + (1100 - 133) / 10 = 3 + 96 = 99.
    EXPECT_EQ(flagship.GetGun().reloadTime,
              std::max(1, 5 - batteries + std::max(1, (1100 - accuracy) / 10)));

    // Another ship of the hero's fleet answers through its captain, another fleet through its
    // commander.
    CMobileShip& escort = HeroUnit(1);
    EXPECT_FALSE(escort.IsHeroFlagship());
    EXPECT_EQ(escort.GetSkill(kGunnerPost, kAccuracy), Person(30).GetSkill(kAccuracy));
    EXPECT_EQ(escort.GetSpeaker(1), 30);
    CMobileShip& enemy = EnemyFlagship();
    EXPECT_EQ(enemy.GetSkill(kGunnerPost, kAccuracy), Person(62).GetSkill(kAccuracy));
    EXPECT_EQ(enemy.GetAttribute(kGunnerPost, 5), Person(62).GetAttribute(5));
    EXPECT_EQ(enemy.GetSpeaker(kGunnerPost), 62);
    enemy.GetGun().StartReload();
    // The enemy's base is 550 instead of the hero flagship's 1100, and the skill is the
    // commander's own. A skill of 50 without batteries would give 5 + 50 = 55.
    EXPECT_EQ(enemy.GetGun().reloadTime,
              std::max(1, 5 - enemy.CountCabins(kCabinGunBattery) +
                              std::max(1, (550 - Person(62).GetSkill(kAccuracy)) / 10)));
}

TEST_F(BattleUnitWorld, AFleetWithoutCommanderHasNoSpeaker) {
    // Without a commander nobody can answer for the ship, so the speaker is "none" and the skill
    // falls to 0.
    Fleets().GetFleet(5).SetCommander(edition::kPersonNone);
    EXPECT_EQ(EnemyFlagship().GetSpeaker(1), edition::kPersonNone);
    EXPECT_EQ(EnemyFlagship().GetSkill(9, 6), 0);
}

TEST_F(BattleUnitWorld, ASeaCreatureTakesTheFigureheadIntoTheStore) {
    CShip& ship = GetShipTable().GetShip(2);
    EXPECT_EQ(HeroUnit(1).TakeFigurehead(), edition::kItemNone);  // none mounted
    ship.SetFigurehead(3);
    const int item = ship.GetFigureheadItem();
    ASSERT_GE(item, 0);
    ASSERT_LT(item, edition::kItemCount);
    GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Ship, 2));
    // A deliberately excessive value: losing the figurehead must bring the unit back to its
    // maximum or below.
    HeroUnit(1).durability = 60000;
    EXPECT_EQ(HeroUnit(1).TakeFigurehead(), item);
    EXPECT_EQ(ship.GetFigurehead(), kNoFigurehead);
    EXPECT_LE(HeroUnit(1).durability, HeroUnit(1).GetMaxDurability());
}

// At sea the ship's durability is its unit's: an armour figurehead taken off into the store (as
// the item screen does) cuts the unit to the new maximum, and the fleet brings that home.
TEST_F(BattleUnitWorld, AFigureheadTakenOffAtSeaCutsTheUnitsDurability) {
    CShip& ship = GetShipTable().GetShip(2);
    ship.SetFigurehead(kFigureheadArmour);
    const int item = ship.GetFigureheadItem();
    ASSERT_GE(item, 0);
    ASSERT_LT(item, edition::kItemCount);
    GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Ship, 2));
    const int armoured = HeroUnit(1).GetMaxDurability();
    HeroUnit(1).durability = static_cast<std::uint16_t>(armoured);
    // Moving the item is enough to unmount the figurehead and lower the unit from its full
    // durability by 10.
    GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    EXPECT_EQ(ship.GetFigurehead(), kNoFigurehead);
    EXPECT_EQ(HeroUnit(1).durability, armoured - 10);
    // Clearing the slot writes the unit's durability back to the ship, so the reduced value has to
    // survive there.
    Fleets().ClearOceanSlot(0);
    EXPECT_EQ(ship.GetDurability(), armoured - 10);
}

}  // namespace
}  // namespace nv7
