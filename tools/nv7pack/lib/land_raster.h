#pragma once
// Turning coastline polygons (longitude, latitude in degrees) into the land mask of the ocean
// grid: one byte per cell, 2500 x 1250, row by row from the north, nonzero = land.

#include <cstdint>
#include <span>
#include <vector>

namespace nv7::pack {

struct GeoPoint {
    double longitude = 0;
    double latitude = 0;
};
using GeoRing = std::vector<GeoPoint>;

// Fills the rings by the even-odd rule (so holes are holes) on a grid of samples x samples
// points per cell; a cell is land when more than half of its points are. Rings are closed
// implicitly.
std::vector<std::uint8_t> RasteriseLand(std::span<const GeoRing> rings, int samples = 4);

// Clears the land under a polyline, stepping from cell to cell through shared edges so that the
// channel is one connected water way; `halfWidth` more cells are cleared on each side.
void OpenChannel(std::vector<std::uint8_t>& land, std::span<const GeoPoint> line, int halfWidth);

// Makes the cell holding the point land.
void MakeLand(std::vector<std::uint8_t>& land, GeoPoint point);

// Makes every row south of the latitude land (the coastline data stops short of the pole).
void CloseSouthOf(std::vector<std::uint8_t>& land, double latitude);

}  // namespace nv7::pack
