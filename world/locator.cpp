#include "world/locator.h"

#include "edition/edition.h"
#include "world/routes/junction.h"
#include "world/ship/mobile_ship_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Number of valid indices of each checked kind: towns, fleets, items, battle units, junctions.
constexpr int kCheckedKinds = 5;
constexpr int kKindSizes[kCheckedKinds] = {edition::kTownCount, edition::kFleetCount,
                                           edition::kItemCount, kMobileShipCount, kJunctionCount};

// Towns, fleets and items are positioned records; a record class that is not (yet) one
// resolves to none.
template <class Record>
CLocator* AsLocator(Record& record) {
    return dynamic_cast<CLocator*>(&record);
}

}  // namespace

LocatorHandle MakeLocatorHandle(int kind, int index) {
    if (kind < 0 || kind > 0xff) return kNoLocator;
    if (kind < kCheckedKinds && (index < 0 || index >= kKindSizes[kind])) return kNoLocator;
    return EncodeLocatorHandle(kind, index);
}

CLocator* ResolveLocatorHandle(LocatorHandle handle) {
    if (handle == kNoLocator) return nullptr;
    const int kind = LocatorHandleKind(handle);
    const int index = LocatorHandleIndex(handle);
    // Handles can come from saved fields: every index is tested before a table is indexed.
    if (kind < kCheckedKinds && index >= kKindSizes[kind]) return nullptr;
    switch (static_cast<LocatorKind>(kind)) {
        case LocatorKind::Town:
            return AsLocator(GetTownTable().GetTown(index));
        case LocatorKind::Fleet:
            return AsLocator(GetFleetTable().GetFleet(index));
        case LocatorKind::Item:
            return AsLocator(GetItemTable().GetItem(index));
        case LocatorKind::BattleUnit:
            return GetMobileShipTable().GetMobileShip(index);
        case LocatorKind::Junction:
            return GetJunction(index);
        default:
            return nullptr;
    }
}

int GetProximityClass(const CLocator& a, const CLocator& b, std::int32_t* distance) {
    return GetProximityClass(a.GetCurrentPosition(), b.GetCurrentPosition(), distance);
}

}  // namespace nv7
