#include "base_edition/dock/dock_bindings.h"

#include <cstdint>

#include "base_edition/dock/dock_visit.h"
#include "base_edition/dock/fleet_line_views.h"
#include "base_edition/dock/proxy_fleet_panel.h"
#include "screens/fleet_information_view.h"
#include "town/dock.h"
#include "ui/text/name_entry.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr std::uint32_t kChooserLayer = 401;

}  // namespace

// The dock runner stands in for the shared dock's menu and its commands (the message check
// leaves their lines out of this edition's):
// not-run: town/dock.cpp CMpDock::AppointCaptains CMpDock::AppointCaptainOf
// not-run: town/dock.cpp CMpDock::FormProxyFleet CMpDock::OrganizeProxyFleet
// not-run: town/dock.cpp CMpDock::DissolveProxyFleet
void BindDockScreens() {
    SetDockRunner([](nv7::CTownScene& scene) {
        CMpDock dock;
        dock.Run(scene);
    });
    SetFleetShipChooser([] {
        const int slot = ChooseFleetSlot(0, false, kChooserLayer);
        const CFleet* hero = GetHeroFleet();
        if (slot == kNoFleetSlot || hero == nullptr) return -1;
        const int ship = hero->GetShipIndex(slot);
        return GetShipTable().FindShip(ship) != nullptr ? ship : -1;
    });
    SetFleetDetailRunner(RunProxyFleetDissolutionView);
}

}  // namespace nv7::base
