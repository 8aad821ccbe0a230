/*
 * Answers the sea view's questions about the hero's fleet, the sea event and town marks by reading
 * the world's tables afresh on each call and keeping nothing between calls.
 */
#include "sea/view/sea_view_world.h"

#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town.h"
#include "world/world.h"

namespace nv7 {

CMobileShip* GetHeroFlagshipUnit() {
    const CFleet* fleet = GetHeroFleet();
    return fleet ? fleet->GetFleetShip(0).GetMobileShip() : nullptr;
}

// When this gives false, out is left as it was, so test the result before using it.
bool GetHeroFleetMapPosition(SWorldPoint& out) {
    const CMobileShip* unit = GetHeroFlagshipUnit();
    if (!unit) return false;
    out = unit->GetPosition();
    return true;
}

bool IsLookoutSeatEmpty() {
    return GetFleetTable().GetPlayerFleetData().FindFreeSlotOfCabinKind(1) != kNoPostSlot;
}

bool IsSeaFog() {
    return GetFleetTable().GetPlayerFleetData().GetSeaEvent() == kSeaEventFog;
}

int TownMarkCentreOffset(const CTown& town) {
    return town.IsCity() ? 24 : 16;
}

}  // namespace nv7
