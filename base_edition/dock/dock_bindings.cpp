#include "base_edition/dock/dock_bindings.h"

#include "base_edition/dock/fleet_line_views.h"

namespace nv7::base {

void BindDockScreens() {
    BindFleetSlotChooser();
}

}  // namespace nv7::base
