#pragma once
// Typed references to world records: ObjectRef names any record by its class code and index;
// ShipRef names a ship record (kind 0) or a battle unit (kind 1). Both are (kind << 24) | index
// with -1 for none.

#include <cstdint>

#include "world/object.h"

namespace nv7 {

class CObject;

using ObjectRef = std::int32_t;
using ShipRef = std::int32_t;
inline constexpr ObjectRef kNoObjectRef = -1;
inline constexpr ShipRef kNoShipRef = -1;

// The kinds of ObjectRef are the records' class codes.
using ObjectKind = ClassCode;
inline constexpr int kObjectKindCount = kClassCodeCount;

inline constexpr std::int32_t EncodeRef(int kind, int index) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(kind) << 24) |
                                     (static_cast<std::uint32_t>(index) & 0xffffffu));
}
inline constexpr int RefKind(std::int32_t ref) {
    return static_cast<int>(static_cast<std::uint32_t>(ref) >> 24);
}
inline constexpr int RefIndex(std::int32_t ref) {
    return static_cast<int>(static_cast<std::uint32_t>(ref) & 0xffffffu);
}

// Number of valid indices of a kind, or 0 for kinds whose index is not tested.
int GetObjectKindRange(int kind);

// The reference after testing the index against the kind's range; -1 when outside it. Kinds
// without a range and kinds above 20 are combined without a test.
ObjectRef MakeObjectRef(int kind, int index);

// The record a reference names; none for -1, kinds 21 and above and a battle unit outside 0-19.
// Other indices are not tested again: a reference is made by MakeObjectRef. A person whose
// number is the player's resolves to the player's own record.
CObject* ResolveObjectRef(ObjectRef ref);

// Kind 0 needs a ship record number, kind 1 a battle unit; other kinds are not tested.
ShipRef MakeShipRef(int kind, int index);
// Kind 0 the ship record, kind 1 the battle unit, otherwise none.
CObject* ResolveShipRef(ShipRef ref);

}  // namespace nv7
