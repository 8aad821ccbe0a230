/*
 * Builds the description of a battle scene from the fleet table and decides whether two
 * descriptions mean the same place. ForBattle first fills the battle fields with their none values
 * and overwrites them only once the fleet's record is found. IsSamePlace compares just the
 * parameters that the kind and mode use, so the others may differ.
 */
#include "world/scene_desc.h"

#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/world.h"

namespace nv7 {

SSceneDesc SSceneDesc::ForBattle(std::int32_t fleet) {
    SSceneDesc d = Make(SceneKind::Ocean, kBattleMode, edition::kFleetNone);
    d.p3 = edition::kForceNone;
    d.p4 = edition::kPersonNone;
    // The base edition's battles know no sea creatures.
    if constexpr (!edition::kIsBase) d.p5 = kNoCreature;
    const CFleet* record = GetFleetTable().GetFleetRecord(fleet);
    if (record == nullptr) return d;
    d.p2 = fleet;
    d.p3 = record->GetForceIndex();
    d.p4 = record->GetCommanderIndex();
    if constexpr (!edition::kIsBase) {
        // A sea creature is a fleet under the creature marker; its kind is its ship's type.
        const CShip* ship = record->GetFleetShip(0).GetShip();
        // The kind counts from the first creature type, so a type two above it gives 2; other
        // fleets keep kNoCreature.
        if (record->GetCommanderIndex() == kCreatureCommander && ship != nullptr &&
            ship->IsShipPresent())
            d.p5 = ship->GetTypeNumber() - kFirstCreatureType;
    }
    return d;
}

bool SSceneDesc::IsSamePlace(const SSceneDesc& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case SceneKind::SeaArea:
            return p1 == other.p1;
        case SceneKind::Town:
            return p1 == other.p1 && p2 == other.p2;
        case SceneKind::Ocean:
            if (p1 != other.p1) return false;
            if (p1 == kSailingMode) return p2 == other.p2;
            // Commander and creature kind are left out, so a change of commander does not make
            // another place.
            if (p1 == kBattleMode) return p2 == other.p2 && p3 == other.p3;
            return true;
        case SceneKind::None:
            return true;
    }
    return true;
}

}  // namespace nv7
