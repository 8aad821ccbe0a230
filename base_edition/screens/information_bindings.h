#pragma once
// The base program's information panels and lists bound where the shared screens ask for them:
// the person list and panel, the lists of the fleet's ships, of fleets and of items, the ship
// panel behind the fleet panel's ships button, and the information menu's lists of the fleet's
// ships, the docked ships and the held treasures.

namespace nv7::base {

// Call once, after the program's management screens are bound.
void BindInformationScreens();

}  // namespace nv7::base
