#pragma once
// The fixed start records of the items: what a new game copies into each item.

#include <array>
#include <cstdint>

namespace nv7 {

struct SFixedItemRecord {
    const char* name = "";  // Big5
    std::uint32_t value = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t kind = 0;
    std::uint8_t seaArea = 8;
    std::uint8_t post = 24;
    std::uint8_t effect = 0;
    std::uint8_t town = 98;
    std::uint8_t flags = 0;
};

// The built-in record of an item of world 0 (heroes 0-3) or 1 (heroes 4-6), in this edition's
// kinds and flags; an empty record outside the table.
SFixedItemRecord GetFixedItemRecord(int world, int item);

// The candidate place (x, y) of a proof (0-6) for a placement byte (0-7); (0, 0) outside.
std::array<std::int32_t, 2> GetProofPlace(int proof, int place);

}  // namespace nv7
