#pragma once
// The fixed junction points of the sea-route network.

#include <cstdint>
#include <span>

#include "edition/edition.h"
#include "world/locator.h"

namespace nv7 {

inline constexpr int kJunctionCount = edition::kJunctionCount;
inline constexpr int kNoJunction = kJunctionCount + 1;

struct SJunction : public CLocator {
    SJunction() = default;
    SJunction(int number, const char* name, std::int32_t x, std::int32_t y);
    SJunction(const SJunction&) = default;
    SJunction& operator=(const SJunction&) = default;

    SWorldPoint GetPosition() const override { return position; }
    LocatorHandle GetLocatorHandle() const override;

    int number = 0;
    const char* name = "";  // short name (base edition); empty in the enhanced edition
    SWorldPoint position;
};

// Copies the built-in list into the junctions; done once at start-up (repeating it is harmless).
void InitJunctionPositions();
// Junction n, none outside 0..count-1.
SJunction* GetJunction(int n);

// The built-in list (in its own file, as world data).
void FillJunctionTable(std::span<SJunction, kJunctionCount> junctions);

}  // namespace nv7
