/*
 * Turns kind and index pairs into packed references, and references back into records of the
 * world. The Make functions do the range tests, and ResolveObjectRef relies on them for most
 * kinds, passing the index straight to the world's accessors. ResolveShipRef tests again for
 * itself. Resolving returns pointers to records that stay owned by their tables, and reads the
 * world, the current hero and the state saved after the world at the moment of the call.
 */
#include "world/object_ref.h"

#include <type_traits>

#include "edition/edition.h"
#include "world/game_context.h"
#include "world/save/saved_state.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/trading_item.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Valid indices per kind (0 = not tested).
constexpr int kKindRanges[kObjectKindCount] = {
    0,                        // the world
    edition::kPersonCount,    // persons
    0,                        // the player's person
    edition::kItemCount,      // items
    edition::kForceCount,     // forces
    edition::kTownCount,      // towns
    0,                        // the missionary
    25,                       // ruins
    edition::kFleetCount,     // fleets
    edition::kShipCount,      // ships
    edition::kShipTypeCount,  // ship types
    0,                        // the player fleet data
    21,                       // cultures
    24,                       // schemes
    kMobileShipCount,         // battle units
    7,                        // force failures
    0,                        // the event engine
    kTradingItemCount,        // trade goods
    5,                        // battle results
    CVillageElement::kCount,  // villages
    edition::kRequestCount,   // requests (none in the base edition)
};

// A template so that the branch not taken is never compiled: an edition whose part is not
// CRequestElement need not have GetRequest at all, and gets null for every index.
template <class Part>
CObject* RequestRecord(Part& part, int index) {
    if constexpr (std::is_same_v<Part, CRequestElement>) {
        return &part.GetRequest(index);
    } else {
        (void)part;
        (void)index;
        return nullptr;
    }
}

}  // namespace

// A kind outside the table gives 0 too, which MakeObjectRef reads as "do not test".
int GetObjectKindRange(int kind) {
    return kind >= 0 && kind < kObjectKindCount ? kKindRanges[kind] : 0;
}

ObjectRef MakeObjectRef(int kind, int index) {
    // The kind has only the top 8 bits of the reference, so a larger one would lose its high bits
    // and name another kind.
    if (kind < 0 || kind > 0xff) return kNoObjectRef;
    // The base edition has no request table: nothing of that kind can be named.
    if (kind == static_cast<int>(ObjectKind::Request) && !edition::kHasRequestTable) {
        return kNoObjectRef;
    }
    const int range = GetObjectKindRange(kind);
    // Cultures, kind 12, have 21 entries: index 20 passes and gives 0x0C000014, while 21 gives -1.
    // For a kind with range 0 the index is not tested, and EncodeRef keeps just its low 24 bits.
    if (range != 0 && (index < 0 || index >= range)) return kNoObjectRef;
    return EncodeRef(kind, index);
}

CObject* ResolveObjectRef(ObjectRef ref) {
    if (ref == kNoObjectRef) return nullptr;
    const int index = RefIndex(ref);
    CWorld& world = GetWorld();
    switch (static_cast<ObjectKind>(RefKind(ref))) {
        case ObjectKind::World:
            // The cast picks the CWorldData base as the record that stands for the world itself.
            return &static_cast<CWorldData&>(world);
        case ObjectKind::Person:
            // The hero is looked up on each call, so the same person reference can lead to a
            // different record after the hero changes.
            if (index == GetGameContext().CurrentHero()) return &world.GetPlayerPerson();
            return &world.GetPerson(index);
        case ObjectKind::PlayerPerson:
            return &world.GetPlayerPerson();
        case ObjectKind::Item:
            return &world.GetItem(index);
        case ObjectKind::Force:
            return &world.GetForce(index);
        case ObjectKind::Town:
            return &world.GetTown(index);
        case ObjectKind::Adman:
            return &world.GetAdman();
        case ObjectKind::Remains:
            return &world.GetRemains(index);
        case ObjectKind::Fleet:
            return &world.GetFleet(index);
        case ObjectKind::Ship:
            return &world.GetShip(index);
        case ObjectKind::ShipType:
            return &world.GetShipType(index);
        case ObjectKind::PlayerFleetData:
            return &world.GetPlayerFleetData();
        case ObjectKind::Culture:
            return &world.GetCulture(index);
        case ObjectKind::Scheme:
            return &world.GetScheme(index);
        case ObjectKind::MobileShip:
            // Already a pointer, and null for a unit outside the table, so no address is taken
            // here.
            return world.GetMobileShip(index);
        case ObjectKind::ForceFailure:
            return &world.GetForceFailure(index);
        case ObjectKind::EventEngine:
            // The event engine lives above the world: it is the state saved after it.
            if (SavedState* events = GetSavedAfterWorld()) return events->GetRecord();
            return nullptr;
        case ObjectKind::TradingItem:
            return &world.GetTradingItem(index);
        case ObjectKind::BattleResult:
            return &world.GetBattleResult(index);
        case ObjectKind::Village:
            return &world.GetVillage(index);
        case ObjectKind::Request:
            return RequestRecord(static_cast<CRequestPart&>(world), index);
    }
    // Reached by kinds the switch does not list; a new class code needs its own case above.
    return nullptr;
}

// Unit 3 becomes MakeShipRef(1, 3) = 0x01000003. The index is tested for kinds 0 and 1 alone;
// ResolveShipRef answers null for the others.
ShipRef MakeShipRef(int kind, int index) {
    if (kind < 0 || kind > 0xff) return kNoShipRef;
    if (kind == 0 && (index < 0 || index >= edition::kShipCount)) return kNoShipRef;
    if (kind == 1 && (index < 0 || index >= kMobileShipCount)) return kNoShipRef;
    return EncodeRef(kind, index);
}

}  // namespace nv7

namespace nv7 {

CObject* ResolveShipRef(ShipRef ref) {
    if (ref == kNoShipRef) return nullptr;
    // The mask in RefIndex means the index is never negative, so testing the upper bound is enough
    // below.
    const int index = RefIndex(ref);
    switch (RefKind(ref)) {
        case 0:
            // Checked again here: a ship reference may come from a saved field.
            return index < edition::kShipCount ? &GetShipTable().GetShip(index) : nullptr;
        case 1:
            return GetMobileShipTable().GetMobileShip(index);
        default:
            return nullptr;
    }
}

}  // namespace nv7
