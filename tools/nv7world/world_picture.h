#pragma once
// The map picture of a game folder's world: one pixel per ocean-grid cell, land, coast and open
// sea in their own colours, with the world's places drawn over it where they are known.

#include "sea/ocean_map_data.h"
#include "tools/nv7world/png_writer.h"

namespace nv7::world_tool {

inline constexpr std::uint32_t kSeaColour = 0x1E4E96;
inline constexpr std::uint32_t kCoastColour = 0x6FA8DC;
inline constexpr std::uint32_t kLandColour = 0x4E8A3A;

RgbPicture DrawWorldMap(const COceanMapData& map);

// Marks the towns, junctions, villages and route legs; does nothing until those tables exist.
void DrawWorldPlaces(RgbPicture& picture);

}  // namespace nv7::world_tool
