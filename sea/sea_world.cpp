/*
 * Gives the sea's code short ways to ask the world about the hero's fleet, the current place and
 * the anchor points of towns and villages. Everything is looked up afresh on each call and nothing
 * is cached here. Callers must expect a missing hero fleet: the answers are then null, false or a
 * default point.
 */
#include "sea/sea_world.h"

#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town.h"
#include "world/town/village_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

CPlayerFleetData& PlayerFleetData() {
    return GetFleetTable().GetPlayerFleetData();
}

const SSceneDesc& CurrentPlace() {
    return GetGameContext().CurrentSceneDesc();
}

bool IsPlaying() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

CMobileShip* GetHeroFlagshipUnit() {
    const CFleet* fleet = GetHeroFleet();
    return fleet ? fleet->GetFleetShip(0).GetMobileShip() : nullptr;
}

// A flagship unit that exists but is not present counts as none, unlike in GetHeroFlagshipUnit.
CMobileShip* GetPresentFlagshipUnit() {
    CMobileShip* unit = GetHeroFlagshipUnit();
    return unit != nullptr && unit->IsShipPresent() ? unit : nullptr;
}

bool GetHeroFleetMapPosition(SWorldPoint& out) {
    const CMobileShip* unit = GetHeroFlagshipUnit();
    // On false the caller's point is left as it was.
    if (!unit) return false;
    out = unit->GetPosition();
    return true;
}

SWorldPoint HeroFleetPosition() {
    const CFleet* hero = GetHeroFleet();
    // This is the fleet's own position, not that of the flagship's unit, and a default point
    // cannot be told from a real one there.
    return hero != nullptr ? hero->GetCurrentPosition() : SWorldPoint{};
}

bool HeroFleetCarries(int figurehead) {
    const CFleet* hero = GetHeroFleet();
    // The null test sits in the loop condition, so without a fleet the answer is false.
    for (int place = 0; hero != nullptr && place < kFleetShipPlaces; ++place) {
        const CShipBase* ship = hero->GetFleetShip(place).GetShipObject();
        if (ship != nullptr && ship->IsShipPresent() && ship->GetFigurehead() == figurehead)
            return true;
    }
    return false;
}

bool IsLookoutSeatEmpty() {
    // One free seat of cabin kind 1 is enough, even if others are taken.
    return PlayerFleetData().FindFreeSlotOfCabinKind(1) != kNoPostSlot;
}

bool IsSeaFog() {
    return PlayerFleetData().GetSeaEvent() == kSeaEventFog;
}

int TownAnchorOffset(const CTown& town) {
    return town.IsCity() ? kCityAnchorOffset : kPortAnchorOffset;
}

SWorldPoint TownAnchor(const CTown& town) {
    const int d = TownAnchorOffset(town);
    const SWorldPoint p = town.GetPosition();
    // The same offset goes on both axes, so the anchor lies diagonally from the town's position.
    return {p.x + d, p.y + d};
}

SWorldPoint VillageAnchor(const CVillage& village) {
    const SWorldPoint p = village.GetPosition();
    return {p.x + kVillageAnchorOffset, p.y + kVillageAnchorOffset};
}

void PlayEffectOnce(int effect) {
    Presenter& presenter = GetPresenter();
    // A request made while the effect still plays is dropped, not queued.
    if (!presenter.IsEffectPlaying(effect)) presenter.PlayEffect(effect, 0, 1);
}

}  // namespace nv7
