/*
 * Checks the stored records of forces and fleets: values shared by two forces, limits on money and
 * power, and what a fleet derives from its commander and ship places. The last two tests save both
 * tables into one body and load it again, and make sure that a value outside its range fails the
 * load. All work on the fixture's world and set up the records they need themselves.
 */
#include <gtest/gtest.h>

#include <array>

#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

using FleetForceRecordsTest = test::WorldTest;

// The relation is set through force 7 and the goodwill through force 3, then each is read from the
// other side: a pair of forces has one shared value, whichever of them is asked.
TEST_F(FleetForceRecordsTest, PairValuesLiveInTheLowerForcesRecord) {
    CForceElement& forces = GetForceTable();
    forces.GetForce(7).SetRelationByte(3, kRelationWar);
    forces.GetForce(3).AddGoodwill(7, 250);
    EXPECT_EQ(forces.GetForce(3).GetRelation(7), kRelationWar);
    EXPECT_EQ(forces.GetForce(7).GetRelation(3), kRelationWar);
    EXPECT_EQ(forces.GetForce(7).GetGoodwill(3), 100);  // kept within 0..100
    // A force paired with itself has no stored value; it answers normal relations and full
    // goodwill.
    EXPECT_EQ(forces.GetForce(7).GetRelation(7), kRelationNormal);
    EXPECT_EQ(forces.GetForce(7).GetGoodwill(7), 100);
    forces.GetForce(7).AddGoodwill(7, -50);  // nothing with itself
    EXPECT_EQ(forces.GetForce(7).GetGoodwill(7), 100);
    EXPECT_EQ(forces.GetForce(7).GetRelation(edition::kForceNone), kRelationNormal);
}

TEST_F(FleetForceRecordsTest, MoneyAndPowerStayWithinTheirBounds) {
    CForce& force = GetForceTable().GetForce(5);
    force.AddMoney(3000);
    // A withdrawal returns its amount as a positive number, while the money stops at 0 and never
    // goes negative.
    EXPECT_EQ(force.AddMoney(-5000), 5000);
    EXPECT_EQ(force.GetMoney(), 0u);
    // From a balance of 0, the return value is the part that fits under the cap, not the 200000000
    // asked for.
    EXPECT_EQ(force.AddMoney(200000000), static_cast<std::int64_t>(kForceMoneyCap));
    force.AddAreaPower(2, 20000);
    force.AddAreaPower(3, -5);
    EXPECT_EQ(force.GetAreaPower(2), kAreaPowerCap);
    EXPECT_EQ(force.GetAreaPower(3), 0);
    // The total equals one full area: the surplus of area 2 is gone, and the -5 for area 3 takes
    // nothing off.
    EXPECT_EQ(force.GetTotalPower(), kAreaPowerCap);
}

TEST_F(FleetForceRecordsTest, FleetsAnswerTheirCommandersForceAndPlaces) {
    CPerson& commander = GetPersonTable().GetPerson(40);
    ASSERT_TRUE(commander.SetForce(6));
    CFleet& fleet = GetFleetTable().GetFleet(20);
    fleet.SetInUse(true);
    fleet.SetCommander(40);
    fleet.GetFleetShip(2).SetShip(11);
    fleet.GetFleetShip(4).SetShip(12);
    // The fleet is never given a force here; 6 is found through its commander, person 40.
    EXPECT_EQ(fleet.GetForceIndex(), 6);
    EXPECT_TRUE(fleet.HasOutsideCommander());
    // Places 2 and 4 are taken, so the first free one is 0.
    EXPECT_EQ(fleet.FindEmptySlot(), 0);
    std::array<int, kFleetShipPlaces> ships{};
    EXPECT_EQ(fleet.ListShipIndices(ships, false), 2);
    // The list is packed without the empty places: ship 12 from place 4 lands at index 1.
    EXPECT_EQ(ships[1], 12);
    EXPECT_EQ(GetFleetTable().CountFleetsOfForce(6), 1);
    EXPECT_EQ(GetFleetTable().FindActiveFleetOfCommander(40), 20);
    fleet.SetTownByte(5);
    fleet.SetFlag(CFleet::kAtSea, true);
    EXPECT_EQ(fleet.GetTownIndex(), edition::kTownNone);  // at sea, the byte keeps the last port
    // Releasing the record leaves its commander in place. A lookup for active fleets then finds
    // none, while the plain lookup still finds fleet 20.
    fleet.SetInUse(false);
    EXPECT_EQ(GetFleetTable().FindActiveFleetOfCommander(40), edition::kFleetNone);
    EXPECT_EQ(GetFleetTable().FindFleetOfCommander(40), 20);
}

TEST_F(FleetForceRecordsTest, FleetAndForceTablesSaveAndLoadByteIdentically) {
    CFleetElement& fleets = GetFleetTable();
    fleets.GetFleet(3).SetInUse(true);
    // The negative coordinate shows whether the sign survives saving.
    fleets.GetFleet(3).SetPosition({12345, -7});
    fleets.GetFleet(3).GetFleetShip(0).SetShip(100);
    fleets.GetOceanSlot(1).fleet = 3;
    fleets.GetProxyFleetReport(kFirstProxyFleet)->Add(4, 99);
    CForceElement& forces = GetForceTable();
    forces.GetForce(2).SetHomeTown(10);
    forces.GetForce(2).AddMoney(777);
    forces.GetForce(2).SetRelationByte(9, kRelationAllied);
    // Both tables share one body, so the load below has to read them in this same order, fleets
    // first.
    auto save = [&](CSaveDataFile& f) {
        fleets.CFleetElement::Save(f);
        forces.CForceElement::Save(f);
    };
    const auto bytes = SaveBody(save);
    // Resets the world, so the values checked after the load must come from the bytes.
    GetWorld().NewGame(SGameSeed(0));
    ASSERT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) {
        fleets.CFleetElement::Load(f);
        forces.CForceElement::Load(f);
    }));
    EXPECT_EQ(SaveBody(save), bytes);
    // Set through force 2 and read through force 9, so the shared value works from both sides
    // after a load too.
    EXPECT_EQ(forces.GetForce(9).GetRelation(2), kRelationAllied);
    EXPECT_EQ(fleets.GetFleet(3).GetPosition(), (SWorldPoint{12345, -7}));
}

TEST_F(FleetForceRecordsTest, OutOfRangeSavedValuesMarkTheLoadDamaged) {
    CForceElement& forces = GetForceTable();
    forces.GetForce(0).SetHomeTown(200);  // neither a town nor the none value
    const auto bytes = SaveBody([&](CSaveDataFile& f) { forces.CForceElement::Save(f); });
    // The 200 passes through the setter and Save; it is Load that checks the range and reports
    // failure.
    EXPECT_FALSE(LoadBody(bytes, [&](CSaveDataFile& f) { forces.CForceElement::Load(f); }));
}

}  // namespace
}  // namespace nv7
