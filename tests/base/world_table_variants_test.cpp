// The base edition's own forms of small world-table operations: person classes by its numbers,
// the way into the ocean scene when every slot is taken, relation names, and towns always in use.
#include <gtest/gtest.h>

#include "base_edition/screens/present_ship.h"
#include "tests/world/fleet/fleet_test_fixture.h"
#include "world/fleet/fleet_battle_entry.h"
#include "world/person/person.h"

namespace nv7 {
namespace {

TEST(BasePersonClass, ClassesByTheBaseNumbers) {
    struct Case {
        int person;
        int cls;
    };
    const Case cases[] = {{0, 0},   {3, 0},   {4, 1},   {58, 1},  {59, 2},  {70, 2},
                          {71, 3},  {73, 3},  {74, 6},  {75, 3},  {78, 3},  {79, 4},
                          {177, 4}, {178, 7}, {179, 4}, {182, 4}, {183, 5}, {203, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(base::GetPersonClass(c.person), c.cls) << c.person;
        EXPECT_EQ(GetPersonClass(c.person), c.cls) << c.person;
    }
}

using WorldTableVariants = test::FleetTest;

TEST_F(WorldTableVariants, AFleetPutIntoAFullOceanTakesSlotOne) {
    for (int fleet : {20, 21, 22, 23}) {
        ShipIn(FleetOf(fleet, fleet + 40), 0, fleet - 10);
        GetFleetTable().GetFleet(fleet).SetOrder(kOrderWander, 10);
    }
    for (int slot = 1; slot <= 3; ++slot)
        ASSERT_EQ(Fleets().SetOceanSlot(slot, 19 + slot, kSideIdle), 1);
    CFleet& late = GetFleetTable().GetFleet(23);
    late.SetPosition({1234, 5678});
    ASSERT_EQ(Fleets().AddToOcean(23, kSideEnemy, false), 0);

    ASSERT_EQ(Fleets().PutIntoOcean(23, kSideEnemy), 1);
    EXPECT_EQ(Fleets().GetOceanSlot(1).fleet, 23);
    EXPECT_EQ(Fleets().GetOceanSlot(1).side, kSideEnemy);
    EXPECT_EQ(Fleets().GetOceanSlot(2).fleet, 21);
    EXPECT_EQ(Fleets().GetOceanSlot(3).fleet, 22);
    EXPECT_EQ(Fleets().FindOceanSlot(20), kNoOceanSlot);
    const STrackEntry expected{late.GetHeading().value, 1234 * 128, 5678 * 128};
    for (int e : {0, kTrackLength - 1})
        EXPECT_EQ(GetMobileShipTable().GetTrack(1, e), expected);

    // A fleet already present only takes the side; a fleet without ships finds no place.
    EXPECT_EQ(Fleets().PutIntoOcean(22, kSideEnemyAlly), 1);
    EXPECT_EQ(Fleets().GetOceanSlot(3).side, kSideEnemyAlly);
    FleetOf(24, 64);
    EXPECT_EQ(Fleets().PutIntoOcean(24, kSideEnemy), 0);
    EXPECT_EQ(Fleets().GetOceanSlot(1).fleet, 23);
}

// The event engine brings a fleet into the battle the base edition's way: with every slot taken
// by idle fleets, it takes slot 1 and the others keep theirs.
TEST_F(WorldTableVariants, AFleetBroughtIntoTheBattleEntersAsIntoTheOcean) {
    for (int fleet : {20, 21, 22, 23}) {
        ShipIn(FleetOf(fleet, fleet + 40), 0, fleet - 10);
        GetFleetTable().GetFleet(fleet).SetOrder(kOrderWander, 10);
    }
    for (int slot = 1; slot <= 3; ++slot)
        ASSERT_EQ(Fleets().SetOceanSlot(slot, 19 + slot, kSideIdle), 1);
    ASSERT_EQ(PutFleetIntoBattle(23), 1);
    EXPECT_EQ(Fleets().GetOceanSlot(1).fleet, 23);
    EXPECT_EQ(Fleets().GetOceanSlot(1).side, kSideEnemy);
    EXPECT_EQ(Fleets().GetOceanSlot(2).fleet, 21);
    EXPECT_EQ(Fleets().GetOceanSlot(3).fleet, 22);
    EXPECT_EQ(Fleets().GetOceanSlot(2).side, kSideIdle);
}

// The base screens' one way from a ship number to a ship that is there: none for a number
// outside the table (the table's count itself included) or a ship that is not there.
TEST_F(WorldTableVariants, OnlyAShipThatIsThereIsFound) {
    CShip& ship = ShipIn(FleetOf(20, 60), 0, 10);
    EXPECT_EQ(base::FindPresentShip(ship.GetIndex()), &ship);
    for (int number : {-1, edition::kShipCount, edition::kShipNone})
        EXPECT_EQ(base::FindPresentShip(number), nullptr) << number;
    int absent = -1;
    for (int n = 0; n < edition::kShipCount && absent < 0; ++n)
        if (!GetShipTable().GetShip(n).IsShipPresent()) absent = n;
    ASSERT_GE(absent, 0);
    EXPECT_EQ(base::FindPresentShip(absent), nullptr);
}

TEST_F(WorldTableVariants, RelationsAreNamedByTheirValueAlone) {
    CForce& force = GetForceTable().GetForce(7);
    const int hero = HeroForceIndex();
    for (const auto& [relation, name] : {std::pair{0, "普通"},
                                         {1, "同盟中"},
                                         {2, "交戰中"},
                                         {3, "普通"},
                                         {4, "普通"},
                                         {200, "普通"}}) {
        force.SetRelationByte(hero, relation);
        EXPECT_EQ(force.GetRelationName(hero), name) << relation;
    }
}

TEST_F(WorldTableVariants, EveryTownIsInUse) {
    for (int town = 0; town < edition::kTownCount; ++town) {
        CTown& record = GetTownTable().GetTown(town);
        record.SetInUse(false);
        EXPECT_TRUE(record.IsInUse()) << town;
    }
}

// The event fleet (a sea creature, an event's fleet) takes a record nobody sails in: a new game
// leaves it free, for every hero.
TEST_F(WorldTableVariants, TheEventFleetIsFreeAtTheStart) {
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        GetWorld().NewGame(SGameSeed(hero));
        const CFleet& event = GetFleetTable().GetFleet(kEventFleet);
        EXPECT_FALSE(event.IsInUse()) << hero;
        EXPECT_EQ(event.GetShipIndex(0), edition::kShipNone) << hero;
    }
}

}  // namespace
}  // namespace nv7
