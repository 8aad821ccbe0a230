/*
 * Fills in who the enemy is for the events around a battle. A fleet number is looked up once by
 * MakeBattlePlace, which asks CreatureKindOf for the creature kind; the occasions before a battle
 * copy from a place made on the spot, the one after it from the place it is handed.
 */
#include "game/events/event_occasion.h"

#include "game/events/event_numbers.h"

#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/world.h"

namespace nv7 {
namespace {

// The creature kind of a fleet that is no sea creature.
constexpr int kNoCreature = 7;

SEventOccasion AgainstFleet(std::int32_t group, int fleet) {
    const SSceneDesc place = MakeBattlePlace(fleet);
    // The two orders differ: a place holds force then commander, an occasion commander then force,
    // hence p4 before p3.
    return {group, fleet, 0, place.p4, place.p3, place.p5};
}

}  // namespace

SEventOccasion SEventOccasion::BattleStart(int fleet) {
    return AgainstFleet(kGroupBattleStart, fleet);
}

SEventOccasion SEventOccasion::FleetMet(int fleet) {
    return AgainstFleet(kGroupFleetMet, fleet);
}

SEventOccasion SEventOccasion::BattleEnd(const SSceneDesc& battle, int outcome) {
    // Nothing is looked up again here, so the result does not depend on the fleet's record after
    // the battle.
    return {kGroupBattleEnd, battle.p2, outcome, battle.p4, battle.p3, battle.p5};
}

int HeroFleetLastPort() {
    const CFleet* hero = GetHeroFleet();
    return hero != nullptr ? hero->GetTownByte() : edition::kTownNone;
}

int CreatureKindOf(int fleet) {
    const CFleet* record = GetFleetTable().GetFleetRecord(fleet);
    if (record == nullptr || record->GetCommanderIndex() != kCreatureCommander) return kNoCreature;
    const CShip* ship = record->GetFleetShip(0).GetShip();
    if (ship == nullptr || !ship->IsShipPresent()) return kNoCreature;
    return ship->GetTypeNumber() - kFirstCreatureType;
}

SSceneDesc MakeBattlePlace(int fleet) {
    SSceneDesc place;
    place.kind = SceneKind::Ocean;
    place.p1 = 1;
    place.p2 = fleet;
    // The none values go in first, so a fleet without a record still yields a complete place.
    place.p3 = edition::kForceNone;
    place.p4 = edition::kPersonNone;
    place.p5 = kNoCreature;
    const CFleet* record = GetFleetTable().GetFleetRecord(fleet);
    if (record == nullptr) {
        place.p2 = edition::kFleetNone;
        return place;
    }
    place.p3 = record->GetForceIndex();
    place.p4 = record->GetCommanderIndex();
    place.p5 = CreatureKindOf(fleet);
    return place;
}

}  // namespace nv7
