/*
 * Takes a snapshot of the program's replaceable hooks when constructed and writes it back when
 * destroyed, so whatever is bound in between is undone. Hooks that have just a setter are wrapped
 * by a template into a name, a probe and a restorer, while facility makers, up-call slots and
 * world services are copied directly. The object must therefore exist before any binder runs. The
 * list of unbound names comes from running the probes again, so it follows later binding.
 */
#include "base/base_hooks.h"

#include "game/nv7_game.h"
#include "game/play_menus.h"
#include "game/title/new_game_screens.h"
#include "screens/fleet_information_view.h"
#include "screens/management_screens.h"
#include "sea/ocean/ocean_panel_sprites.h"
#include "town/dock.h"
#include "town/harbour.h"
#include "town/remains_facility.h"
#include "town/shipyard.h"
#include "town/town_scene.h"
#include "ui/text/name_entry.h"

namespace nv7::test {

// A hook is read through its setter: binding what it holds answers what it held.
template <class Runner>
ScopedBaseHooks::SHook ScopedBaseHooks::Hook(const char* name, Runner (*set)(Runner)) {
    // The hook is empty between these two calls, so nothing may run it in that gap.
    const Runner found = set(nullptr);
    set(found);
    return {name,
            [set] {
                // Probes again at each call instead of using the captured value, so a runner bound
                // after construction counts.
                const Runner now = set(nullptr);
                set(now);
                return now != nullptr;
            },
            [set, found] { set(found); }};
}

ScopedBaseHooks::ScopedBaseHooks()
    : slots_(ProgramUpCalls().Slots()), services_(BoundWorldServices()) {
    hooks_ = {
        Hook("new game screens", SetNewGameScreensRunner),
        Hook("cinema", SetCinemaRunner),
        Hook("photo studio", SetPhotoStudioRunner),
        Hook("ending", SetEndingRunner),
        Hook("information menu's fleet ships", SetFleetShipsListRunner),
        Hook("information menu's docked ships", SetDockShipsListRunner),
        Hook("information menu's treasures", SetTreasureListRunner),
        Hook("deck view", SetDeckViewRunner),
        Hook("deck cheer", SetDeckCheerRunner),
        Hook("booty", SetBootyRunner),
        Hook("person list", SetPersonListRunner),
        Hook("person panel", SetPersonPanelRunner),
        Hook("fleet ship list", SetFleetShipListRunner),
        Hook("fleet list", SetFleetListRunner),
        Hook("item list", SetItemListRunner),
        Hook("fleet panel's ships", SetShipPanelRunner),
        Hook("fleet panel's detail", SetFleetDetailRunner),
        Hook("town scene", SetTownSceneMaker),
        Hook("harbour arrival", SetHarbourArrivalRunner),
        Hook("harbour supply", SetHarbourSupplyRunner),
        Hook("harbour cargo", SetHarbourCargoRunner),
        Hook("dock", SetDockRunner),
        Hook("ruins discovery", SetRuinsDiscoveryRunner),
        Hook("shipyard remodel", SetShipyardRemodelRunner),
        Hook("renaming talk's ship", SetFleetShipChooser),
        Hook("ocean panel's turned pictures", SetRotatedPictureDrawer),
    };
    // Facility makers have a getter, so they are read without being unbound for a moment.
    for (int f = 0; f < kFacilityCount; ++f)
        makers_[static_cast<std::size_t>(f)] = GetTownFacilityMaker(f);
}

ScopedBaseHooks::~ScopedBaseHooks() {
    // A hook found empty gets its null back: found null, bound by a test, null again here.
    for (const SHook& hook : hooks_)
        hook.restore();
    for (int f = 0; f < kFacilityCount; ++f)
        BindTownFacility(f, makers_[static_cast<std::size_t>(f)]);
    ProgramUpCalls().Slots() = slots_;
    BindWorldServices(services_);
}

// Covers just the hooks listed in the constructor; a new setter has to be added there to be
// reported or restored.
std::vector<std::string> ScopedBaseHooks::Unbound() const {
    std::vector<std::string> names;
    for (const SHook& hook : hooks_)
        if (!hook.isBound()) names.push_back(hook.name);
    return names;
}

}  // namespace nv7::test
