#pragma once
// The seven sea areas of the world (and the whole world as an eighth map): names, rectangles in
// map units and neighbours, and the area a point lies in.

#include <array>
#include <cstdint>
#include <vector>

#include "world/geometry.h"

namespace nv7 {

enum : int {
    kSeaAreaNorthSea = 0,
    kSeaAreaMediterranean = 1,
    kSeaAreaAfrica = 2,
    kSeaAreaIndianOcean = 3,
    kSeaAreaSoutheastAsia = 4,
    kSeaAreaEastAsia = 5,
    kSeaAreaNewWorld = 6,
    kSeaAreaWholeWorld = 7,  // a map, not a region a place belongs to
    kSeaAreaNone = 8,
};

struct SSeaArea {
    const char* name;  // Big5
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;   // exclusive
    std::int32_t bottom;  // exclusive
    // North, north-east, east, south-east, south, south-west, west, north-west; 8 for none.
    std::array<std::int32_t, 8> neighbours;

    bool Contains(std::int32_t x, std::int32_t y) const {
        return left <= x && x < right && top <= y && y < bottom;
    }
};

// Areas 0 to 6; nothing for any other number.
const SSeaArea* GetSeaArea(int area);
// Areas 0 to 7 (7 the whole world); nothing otherwise.
const SSeaArea* GetSeaAreaRecord(int area);
// The area whose rectangle holds the point (map units), kSeaAreaNone when none does.
int FindSeaAreaAt(std::int32_t x, std::int32_t y);

// A part of the world map blacked out on the maps while its village is unknown (map units).
struct SMapCover {
    SWorldPoint at;
    SWorldPoint size;
};
// The covers of the villages the player does not know yet.
std::vector<SMapCover> UnknownVillageCovers();

}  // namespace nv7
