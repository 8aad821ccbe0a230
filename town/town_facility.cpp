/*
 * Keeps a table with one maker function per facility number; binding swaps the slot and lookup
 * reads it, both answering null for a number out of range.
 */
#include "town/town_facility.h"

#include <array>

#include "world/town/town.h"

namespace nv7 {
namespace {

std::array<TownFacilityMaker, kFacilityCount>& Makers() {
    // As a function-local static it is ready even when another file binds during static
    // initialisation.
    static std::array<TownFacilityMaker, kFacilityCount> makers{};
    return makers;
}

}  // namespace

TownFacilityMaker BindTownFacility(int facility, TownFacilityMaker maker) {
    if (facility < 0 || facility >= kFacilityCount) return nullptr;
    TownFacilityMaker& slot = Makers()[static_cast<std::size_t>(facility)];
    const TownFacilityMaker previous = slot;
    slot = maker;
    return previous;
}

TownFacilityMaker GetTownFacilityMaker(int facility) {
    return facility >= 0 && facility < kFacilityCount ? Makers()[static_cast<std::size_t>(facility)]
                                                      : nullptr;
}

}  // namespace nv7
