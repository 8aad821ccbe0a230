#pragma once
// The route maps' pictures for the demo folder (RouteMap.nv7, a link archive of 8-bit BMP
// entries 608 x 400: 0-6 the sea areas, 7 the whole world): the land and sea of the folder's own
// World.dat, drawn by the step that writes it, each area's rectangle of map units stretched over
// the picture as the route map stretches it to place its towns, villages, fleets and routes. The
// whole world's map also outlines the seven areas its buttons cover and names them.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/nv7pack/lib/image_writer.h"

namespace nv7::demodata {

inline constexpr int kRouteMapWidth = 608;
inline constexpr int kRouteMapHeight = 400;

// The colours a route map is drawn in: open water, land, the land's edge along the water, and
// on the whole world's map the areas' outlines and names.
inline constexpr pack::Rgb kRouteMapSea{64, 112, 176};
inline constexpr pack::Rgb kRouteMapLand{128, 168, 96};
inline constexpr pack::Rgb kRouteMapShore{72, 108, 60};
inline constexpr pack::Rgb kRouteMapOutline{250, 226, 120};
inline constexpr pack::Rgb kRouteMapInk{255, 255, 255};
inline constexpr pack::Rgb kRouteMapInkShadow{0, 0, 0};

// One byte a cell of the ocean grid (2500 x 1250, row by row from the north), nonzero where the
// cell is land; open sea and coast are water. Empty when the grid has not that many cells.
std::vector<std::uint8_t> LandOfWorldCells(std::span<const std::uint16_t> cells);

// The picture of map `area` (0-6 a sea area, 7 the whole world) over that land, as the archive
// holds it. Only the whole world's map names its areas: the discovery card shows the back of
// an area's map mirrored.
SPicture RouteMapPicture(std::span<const std::uint8_t> land, int area);

// RouteMap.nv7 over the cells of the folder's World.dat.
bool WriteRouteMapPictures(const std::filesystem::path& folder,
                           std::span<const std::uint16_t> cells);

}  // namespace nv7::demodata
