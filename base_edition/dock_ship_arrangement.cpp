#include "base_edition/dock_ship_arrangement.h"

namespace nv7::base {

// The exchange screen is being written on its own branch; until it is merged the dock menu's
// first entry leaves the fleet as it is.
int RunDockShipArrangement(int /*layer*/) { return 0; }

}  // namespace nv7::base
