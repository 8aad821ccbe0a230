#include <gtest/gtest.h>

#include "world/fleet/fleet_test_fixture.h"

namespace nv7 {
namespace {

using FleetOceanReplaceTest = test::FleetTest;

// A fleet that is only present may make way for one that comes to fight; slot 3 then takes any
// fleet.
TEST_F(FleetOceanReplaceTest, IdleFleetsMakeWayWhenAsked) {
    for (int fleet : {20, 21, 22}) {
        ShipIn(FleetOf(fleet, 40 + fleet), 0, fleet);
        Fleets().GetFleet(fleet).SetOrder(kOrderPatrol, 10);
    }
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideIdle), 1);
    ASSERT_EQ(Fleets().SetOceanSlot(2, 21, kSideEnemy), 1);
    EXPECT_EQ(Fleets().AddToOcean(22, kSideEnemy, false), 0);
    ASSERT_EQ(Fleets().AddToOcean(22, kSideEnemy, true), 1);
    EXPECT_EQ(Fleets().FindOceanSlot(22), 1);
    EXPECT_EQ(Fleets().FindOceanSlot(20), kNoOceanSlot);
    ASSERT_EQ(Fleets().AddToOcean(20, kSideEnemy, true), 1);
    EXPECT_EQ(Fleets().FindOceanSlot(20), 3);
}

}  // namespace
}  // namespace nv7
