/*
 * Looks a ship up by number and returns null unless its record is present.
 */
#include "base_edition/screens/present_ship.h"

#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::base {

CShip* FindPresentShip(int number) {
    CShip* ship = GetShipTable().FindShip(number);
    return ship != nullptr && ship->IsShipPresent() ? ship : nullptr;
}

}  // namespace nv7::base
