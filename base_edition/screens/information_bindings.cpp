/*
 * Hands the base program's own lists and panels to the shared screens as runner functions, so that
 * shared code can open them without naming them. Functions whose signature already fits are
 * registered directly; small lambdas supply the row function, starting row or layer the shared
 * caller does not pass.
 */
#include "base_edition/screens/information_bindings.h"

#include <cstdint>
#include <span>
#include <vector>

#include "base_edition/screens/information_lists.h"
#include "base_edition/screens/item_rows.h"
#include "base_edition/screens/person_list.h"
#include "base_edition/screens/person_panel.h"
#include "base_edition/screens/ship_information_view.h"
#include "game/play_menus.h"
#include "screens/fleet_information_view.h"
#include "screens/management_screens.h"
#include "world/object_ref.h"

namespace nv7::base {
namespace {

// Used just for the figurehead list, whose runner receives no layer from its caller.
constexpr std::uint32_t kListLayer = 401;

}  // namespace

void BindInformationScreens() {
    SetPersonListRunner(ChooseCrewPerson);
    SetPersonPanelRunner(ShowPersonInformation);
    // A figurehead's ship: each row names the figurehead it carries now.
    SetFleetShipListRunner([](bool leaveOutFlagship) {
        return ChooseFleetShip(DrawFigureheadShipRow, nullptr, kListLayer, leaveOutFlagship);
    });
    SetFleetListRunner([](std::span<const int> fleets, std::uint32_t layer) {
        // One reference is pushed per fleet in the given order, so the returned row also indexes
        // `fleets`.
        std::vector<ObjectRef> refs;
        for (const int fleet : fleets)
            refs.push_back(MakeObjectRef(static_cast<int>(ClassCode::Fleet), fleet));
        return ChooseObjectRow(refs, 0, DrawFleetRow, nullptr, layer);
    });
    SetItemListRunner(ChooseItem);
    SetShipPanelRunner([](std::span<const int> ships, int first, std::uint32_t layer) {
        ShowShipInformation(ships, first, nullptr, layer);
    });
    SetFleetShipsListRunner(ShowFleetShipInfo);
    SetDockShipsListRunner(ShowDockShips);
    SetTreasureListRunner(ShowHeldTreasures);
}

}  // namespace nv7::base
