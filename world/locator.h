#pragma once
// Positioned things of the world and the handles that name them.

#include <cstdint>

#include "world/geometry.h"

namespace nv7 {

// (kind << 24) | index; -1 for none. Kinds: 0 town, 1 fleet, 2 item, 3 battle unit, 4 junction,
// 5 village.
using LocatorHandle = std::int32_t;
inline constexpr LocatorHandle kNoLocator = -1;

enum class LocatorKind : int {
    Town = 0,
    Fleet = 1,
    Item = 2,
    BattleUnit = 3,
    Junction = 4,
    Village = 5
};

class CLocator {
public:
    virtual ~CLocator() = default;

    virtual SWorldPoint GetPosition() const = 0;
    // Where a fleet is placed on arriving at the thing; by default its position.
    virtual SWorldPoint GetArrivalPoint() const { return GetPosition(); }
    // The live position; by default its position.
    virtual SWorldPoint GetCurrentPosition() const { return GetPosition(); }
    virtual LocatorHandle GetLocatorHandle() const = 0;

protected:
    CLocator() = default;
    CLocator(const CLocator&) = default;
    CLocator& operator=(const CLocator&) = default;
};

inline constexpr LocatorHandle EncodeLocatorHandle(int kind, int index) {
    return static_cast<LocatorHandle>((static_cast<std::uint32_t>(kind) << 24) |
                                      (static_cast<std::uint32_t>(index) & 0xffffffu));
}
inline constexpr int LocatorHandleKind(LocatorHandle h) {
    return static_cast<int>(static_cast<std::uint32_t>(h) >> 24);
}
inline constexpr int LocatorHandleIndex(LocatorHandle h) {
    return static_cast<int>(static_cast<std::uint32_t>(h) & 0xffffffu);
}

// The handle after testing the index against its kind's table; -1 when out of range. Kinds 5
// and above are not tested.
LocatorHandle MakeLocatorHandle(int kind, int index);

// The positioned thing a handle names; none for -1, an index out of range and kinds 5 and
// above.
CLocator* ResolveLocatorHandle(LocatorHandle handle);

// Same encounter test as GetProximityClass, on the current positions of two things.
int GetProximityClass(const CLocator& a, const CLocator& b, std::int32_t* distance = nullptr);

}  // namespace nv7
