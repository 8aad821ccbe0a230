#include "world/object_ref.h"

#include "edition/edition.h"
#include "world/mobile_ship_element.h"
#include "world/trading_item.h"

namespace nv7 {
namespace {

constexpr bool kBase = edition::kIsBase;

// Valid indices per kind (0 = not tested).
constexpr int kKindRanges[kObjectKindCount] = {
    0,                  // the world
    kBase ? 204 : 235,  // persons
    0,                  // the player's person
    kBase ? 174 : 208,  // items
    kBase ? 20 : 25,    // forces
    kBase ? 86 : 97,    // towns
    0,                  // the missionary
    25,                 // ruins
    kBase ? 56 : 69,    // fleets
    kBase ? 203 : 207,  // ships
    39,                 // ship types
    0,                  // the player fleet data
    21,                 // cultures
    24,                 // schemes
    kMobileShipCount,   // battle units
    7,                  // force failures
    0,                  // the event engine
    kTradingItemCount,  // trade goods
    5,                  // battle results
    24,                 // villages
    70,                 // requests
};

}  // namespace

int GetObjectKindRange(int kind) {
    return kind >= 0 && kind < kObjectKindCount ? kKindRanges[kind] : 0;
}

ObjectRef MakeObjectRef(int kind, int index) {
    if (kind < 0 || kind > 0xff) return kNoObjectRef;
    const int range = GetObjectKindRange(kind);
    if (range != 0 && (index < 0 || index >= range)) return kNoObjectRef;
    return EncodeRef(kind, index);
}

ShipRef MakeShipRef(int kind, int index) {
    if (kind < 0 || kind > 0xff) return kNoShipRef;
    if (kind == 0 && (index < 0 || index >= GetObjectKindRange(9))) return kNoShipRef;
    if (kind == 1 && (index < 0 || index >= kMobileShipCount)) return kNoShipRef;
    return EncodeRef(kind, index);
}

}  // namespace nv7
