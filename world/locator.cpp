#include "world/locator.h"

#include "edition/edition.h"
#include "world/junction.h"

namespace nv7 {
namespace {

// Number of valid indices of each checked kind: towns, fleets, items, battle units, junctions.
constexpr int kCheckedKinds = 5;
constexpr int kKindSizes[kCheckedKinds] = {edition::kIsBase ? 86 : 97, edition::kIsBase ? 56 : 69,
                                           edition::kIsBase ? 174 : 208, 20, kJunctionCount};

}  // namespace

LocatorHandle MakeLocatorHandle(int kind, int index) {
    if (kind < 0) return kNoLocator;
    if (kind < kCheckedKinds && (index < 0 || index >= kKindSizes[kind])) return kNoLocator;
    return EncodeLocatorHandle(kind, index);
}

CLocator* ResolveLocatorHandle(LocatorHandle handle) {
    if (handle == kNoLocator) return nullptr;
    const int kind = LocatorHandleKind(handle);
    const int index = LocatorHandleIndex(handle);
    switch (static_cast<LocatorKind>(kind)) {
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
