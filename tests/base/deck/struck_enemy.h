#pragma once
// The booty window's world: a fleet of another force beside the hero's in the ocean slots, its
// flagship struck with three cargo holds, and three units of good 7 in its cargo.

#include <gtest/gtest.h>

#include "world/fleet/fleet_element.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::test {

// The fleet under person 62, with ship record `ship` (built from type 3) as its flagship; the
// hero's fleet takes ocean slot 0 and this one slot 1 on the enemy side.
inline void PutStruckEnemyAlongside(int fleet, int ship) {
    CFleet& enemy = GetFleetTable().GetFleet(fleet);
    enemy.SetInUse(true);
    enemy.SetCommander(62);
    CShip& flagship = GetShipTable().GetShip(ship);
    flagship.BuildFromType(3, edition::kTownNone);
    for (int p = 0; p < kPostSlotCount; ++p)
        flagship.SetCabinKind(p, p < 3 ? kCabinCargoHold : 24);
    enemy.GetFleetShip(0).SetShip(ship);
    enemy.LoadCargo(7, 1, 0, 3);
    GetFleetTable().GetFleet(0).PlaceInOcean(0);
    enemy.PlaceInOcean(1);
    ASSERT_EQ(GetFleetTable().SetOceanSlot(1, fleet, 2), 1);
    enemy.GetFleetShip(0).GetMobileShip()->state = CMobileShip::kStateStruck;
}

}  // namespace nv7::test
