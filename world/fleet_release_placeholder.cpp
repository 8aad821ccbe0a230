// The fleets of a collapsing force keep their records until their fates are in place.

#include "world/fleet_element.h"

namespace nv7 {

void CFleetElement::ReleaseForceFleets(int force) {
    (void)force;
}

}  // namespace nv7
