#pragma once
// The built-in world data generated from the authored tables: the fixed town records that the
// world data libraries answer with, the names of towns and ruins, the cultures' seeds, the
// junction points and the packed route records.

#include <cstdint>
#include <span>

#include "world/geometry.h"

namespace nv7 {

inline constexpr int kFixedTownRecordSize = 132;
inline constexpr int kPackedRouteRecordSize = 6;

// The fixed town record of world 0 (heroes 0-3) or 1 (heroes 4-6); none outside the tables.
const std::uint8_t* GetBuiltInTownRecord(int world, int town);
// Position and arrival point of a town (the same in both worlds); (0, 0) outside the table.
SWorldPoint GetBuiltInTownPosition(int town);
SWorldPoint GetBuiltInTownArrivalPoint(int town);
// The town's culture (22 none) and that culture's sea area (8 none).
int GetBuiltInTownCulture(int town);
int GetBuiltInCultureSeaArea(int culture);

// Names (Big5); the empty text outside the tables.
const char* GetBuiltInTownName(int town);
const char* GetBuiltInRuinName(int ruin);
const char* GetBuiltInCultureName(int culture);

// The junction points of the enhanced edition, in number order.
std::span<const std::int32_t[2]> GetAuthoredJunctionPoints();

// The packed route records of this edition: town A, town B, four junctions (none: the junction
// count + 1).
std::span<const std::uint8_t[kPackedRouteRecordSize]> GetPackedRouteRecords();

}  // namespace nv7
