/*
 * Installs the fleet slot chooser for the base edition's dock.
 */
#include "base_edition/dock_bindings.h"

#include "base_edition/fleet_line_views.h"

namespace nv7::base {

void BindDockScreens() {
    BindFleetSlotChooser();
}

}  // namespace nv7::base
