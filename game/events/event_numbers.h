#pragma once
// The numbers event data names, checked against the world's tables before they are used, and
// the town the scripts mean by "the hero's town".

#include "edition/edition.h"

namespace nv7 {

inline bool IsEventPerson(int p) {
    return p >= 0 && p < edition::kPersonCount;
}
inline bool IsEventForce(int f) {
    return f >= 0 && f < edition::kForceCount;
}
inline bool IsEventItem(int i) {
    return i >= 0 && i < edition::kItemCount;
}
inline bool IsEventTown(int t) {
    return t >= 0 && t < edition::kTownCount;
}

// The town the hero's fleet lies in, or the one it last lay in while at sea; the town none
// without a hero's fleet.
int HeroFleetLastPort();

}  // namespace nv7
