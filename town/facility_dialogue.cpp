/*
 * Answers the facilities' shared questions by looking up the game context, the force table and the
 * hero's fleet afresh on each call, so nothing here can go stale between calls.
 */
#include "town/facility_dialogue.h"

#include <array>
#include <vector>

#include "core/game_state.h"
#include "town/town_info.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

bool FacilityPlaying() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

void KeeperSays(int facility, int id, MessageArgs args) {
    GetPresenter().TalkMessage(FacilityKeeper(facility), id, args);
}

bool KeeperAsks(int facility, int id, MessageArgs args) {
    return GetPresenter().TalkYesNoMessage(FacilityKeeper(facility), id, args);
}

std::int64_t HeroMoney() {
    const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    return force != nullptr ? force->GetMoney() : 0;
}

// Without a hero force the change is silently dropped, and the caller gets no sign that a payment
// did not happen.
void ChangeHeroMoney(std::int64_t n) {
    if (CForce* force = GetForceTable().GetForceRecord(HeroForceIndex())) force->AddMoney(n);
}

// The listed indices are thrown away, as only their number matters; no fleet counts as 0.
int CountHeroFleetShips() {
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return 0;
    std::array<int, kFleetShipPlaces> ships{};
    return fleet->ListShipIndices(ships, false, true);
}

}  // namespace nv7
