#include <gtest/gtest.h>

#include "world/fleet/fleet_test_fixture.h"

namespace nv7 {
namespace {

using FleetOceanReplaceTest = test::FleetTest;

// The base edition never puts a present fleet out to make room, and slot 3 stays for pursuers,
// fugitives and wanderers.
TEST_F(FleetOceanReplaceTest, OnlyFreeSlotsAreEverTaken) {
    for (int fleet : {20, 21, 22}) {
        ShipIn(FleetOf(fleet, 40 + fleet), 0, fleet);
        Fleets().GetFleet(fleet).SetOrder(kOrderPatrol, 10);
    }
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideIdle), 1);
    ASSERT_EQ(Fleets().SetOceanSlot(2, 21, kSideEnemy), 1);
    EXPECT_EQ(Fleets().AddToOcean(22, kSideEnemy, false), 0);
    EXPECT_EQ(Fleets().AddToOcean(22, kSideEnemy, true), 0);
    EXPECT_EQ(Fleets().FindOceanSlot(20), 1);
    Fleets().GetFleet(22).SetOrder(kOrderWander, 10);
    ASSERT_EQ(Fleets().AddToOcean(22, kSideEnemy, true), 1);
    EXPECT_EQ(Fleets().FindOceanSlot(22), 3);
}

}  // namespace
}  // namespace nv7
