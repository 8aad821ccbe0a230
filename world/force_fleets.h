#pragma once
// What the forces do with their fleets: the ships they buy and the fleets they call home.

#include "world/fleet_element.h"

namespace nv7 {

// A random fixed ship record 100-193 of the type; the ship none when there is none.
int PickTemplateShipOfType(int type);

// Puts ship record n into a place of the fleet (kNoShipPlace: the first empty one) without a
// battle unit, and the ship leaves its dock. Refused (false) when the fleet is full, the place is
// taken or out of range, or n is not a ship record.
bool AddShipToFleet(CFleet& fleet, int n, int place);

// The fleet sails home with order 3: to its force's home town, or without one to a random route
// neighbour of its town; nothing when that town has none.
void OrderFleetHome(CFleet& fleet);

// The fleet holds an ocean fleet slot.
bool IsFleetInOceanScene(int fleet);

}  // namespace nv7
