#pragma once
// The map picture of a game folder's world: one pixel per ocean-grid cell, land, coast and open
// sea in their own colours, with the world's places drawn over it where they are known.

#include <span>

#include "sea/view/ocean_map_data.h"
#include "tools/nv7world/png_writer.h"
#include "tools/nv7world/world_folder.h"

namespace nv7::world_tool {

inline constexpr std::uint32_t kSeaColour = 0x1E4E96;
inline constexpr std::uint32_t kCoastColour = 0x6FA8DC;
inline constexpr std::uint32_t kLandColour = 0x4E8A3A;
inline constexpr std::uint32_t kSeaAreaColour = 0xE8C547;

RgbPicture DrawWorldMap(const COceanMapData& map);

// A part of the world, west and east longitude, north and south latitude in degrees, each cell
// drawn as a square of `scale` pixels.
struct MapRegion {
    double west = -180;
    double north = 90;
    double east = 180;
    double south = -90;
};
// The region cut out of a whole-world picture (one pixel a cell), enlarged.
RgbPicture CropRegion(const RgbPicture& whole, const MapRegion& region, int scale);

// Pen work on a whole-world picture, in map units (one pixel a cell): a square marker, a line
// that crosses the date line the short way, a rectangle's outline.
void DrawMarker(RgbPicture& picture, int mapX, int mapY, int radius, std::uint32_t colour);
void DrawLeg(RgbPicture& picture, int fromX, int fromY, int toX, int toY, std::uint32_t colour);
void DrawOutline(RgbPicture& picture, int left, int top, int right, int bottom,
                 std::uint32_t colour);

// The outlines of the seven sea areas.
void DrawSeaAreas(RgbPicture& picture);

inline constexpr std::uint32_t kLegColour = 0xC03030;
inline constexpr std::uint32_t kJunctionColour = 0xFFE040;
inline constexpr std::uint32_t kCityColour = 0xFFFFFF;
inline constexpr std::uint32_t kPortColour = 0xFF8C00;
inline constexpr std::uint32_t kArrivalColour = 0xFF40FF;

// Marks the route legs (between the arrival points of towns and the junctions), the junctions,
// the towns and their arrival points. (Villages join them once their table exists.)
void DrawWorldPlaces(RgbPicture& picture, const WorldPlaces& places);

inline constexpr std::uint32_t kClimateColour = 0xFFFFFF;

// An arrow in every cell of a climate grid (50 x 25 cells of 800 map units, bits 0-3 the
// direction in sixteenths of a turn, bits 4-7 the strength), from the cell's middle the way the
// wind or water moves, longer the stronger; a calm cell gets a dot.
void DrawClimateGrid(RgbPicture& picture, std::span<const std::uint16_t> grid);

}  // namespace nv7::world_tool
