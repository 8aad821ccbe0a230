#include "world/routes/junction.h"

#include <array>

namespace nv7 {
namespace {

std::array<SJunction, kJunctionCount>& Junctions() {
    // Filled on first use as well, so that nothing ever sees an empty table.
    static std::array<SJunction, kJunctionCount> junctions = [] {
        std::array<SJunction, kJunctionCount> table;
        FillJunctionTable(table);
        return table;
    }();
    return junctions;
}

}  // namespace

SJunction::SJunction(int number_, const char* name_, std::int32_t x, std::int32_t y)
    : number(number_), name(name_ != nullptr ? name_ : ""), position{x, y} {}

LocatorHandle SJunction::GetLocatorHandle() const {
    return EncodeLocatorHandle(static_cast<int>(LocatorKind::Junction), number);
}

void InitJunctionPositions() {
    FillJunctionTable(Junctions());
}

SJunction* GetJunction(int n) {
    if (n < 0 || n >= kJunctionCount) return nullptr;
    return &Junctions()[n];
}

}  // namespace nv7
