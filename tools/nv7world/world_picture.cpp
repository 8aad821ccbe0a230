/*
 * Paints a world picture pixel by pixel. The base map or a cut-out of it comes first, then lines
 * and markers go over it, later paint covering earlier. The drawing functions take map units and
 * divide by the cell size, so they expect a whole-world picture with one pixel a cell, not an
 * enlarged crop. Legs and markers wrap round the picture's left and right edges; rows do not wrap.
 */
#include "tools/nv7world/world_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/climate.h"
#include "world/geometry.h"
#include "world/sea_area.h"

namespace nv7::world_tool {

RgbPicture DrawWorldMap(const COceanMapData& map) {
    RgbPicture picture(ocean_map::kWidth, ocean_map::kHeight);
    for (int y = 0; y < ocean_map::kHeight; ++y) {
        for (int x = 0; x < ocean_map::kWidth; ++x) {
            // Open sea is tested before coast, and a cell that is neither counts as land.
            const std::uint16_t cell = map.GetCell(x, y);
            const std::uint32_t colour = COceanMapData::IsOpenSea(cell) ? kSeaColour
                                         : COceanMapData::IsCoast(cell) ? kCoastColour
                                                                        : kLandColour;
            picture.Set(x, y, colour);
        }
    }
    return picture;
}

RgbPicture CropRegion(const RgbPicture& whole, const MapRegion& region, int scale) {
    auto cellX = [](double longitude) {
        return static_cast<int>(ocean_map::MapXFromLongitude(longitude)) / ocean_map::kCellSize;
    };
    auto cellY = [](double latitude) {
        return static_cast<int>(ocean_map::MapYFromLatitude(latitude)) / ocean_map::kCellSize;
    };
    // The column is not limited here, because the copy loop below wraps it round the world; the
    // row is held at 0 or more, since the map has no row above its top.
    const int x0 = cellX(region.west);
    const int y0 = std::max(0, cellY(region.north));
    // Both end cells belong to the region, hence the + 1: columns 10 to 14 give a width of 5. The
    // clamp keeps at least one column and never takes a column twice.
    const int width = std::clamp(cellX(region.east) - x0 + 1, 1, ocean_map::kWidth);
    const int height = std::clamp(std::min(ocean_map::kHeight - 1, cellY(region.south)) - y0 + 1, 1,
                                  ocean_map::kHeight);
    scale = std::clamp(scale, 1, 16);
    RgbPicture picture(width * scale, height * scale);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The doubled modulo also brings a negative column into range: -3 becomes kWidth - 3.
            // With a scale of 4, output columns 0 to 3 all read the same source cell.
            const int sx =
                ((x0 + x / scale) % ocean_map::kWidth + ocean_map::kWidth) % ocean_map::kWidth;
            const int sy = std::min(ocean_map::kHeight - 1, y0 + y / scale);
            const std::uint8_t* p =
                &whole.pixels[(static_cast<std::size_t>(sy) * whole.width + sx) * 3];
            picture.Set(x, y, (p[0] << 16) | (p[1] << 8) | p[2]);
        }
    }
    return picture;
}

void DrawMarker(RgbPicture& picture, int mapX, int mapY, int radius, std::uint32_t colour) {
    const int cx = mapX / ocean_map::kCellSize;
    const int cy = mapY / ocean_map::kCellSize;
    // The marker's side is 2 * radius + 1 pixels, so radius 0 is a single pixel and radius 1 a
    // square of 3 by 3.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            picture.Set((cx + dx + picture.width) % picture.width, cy + dy, colour);
        }
    }
}

void DrawLeg(RgbPicture& picture, int fromX, int fromY, int toX, int toY, std::uint32_t colour) {
    constexpr int kWorld = ocean_map::kWidth * ocean_map::kCellSize;
    // An end more than half the world away is moved by one world width, so the line leaves over
    // the edge. From x 100 to kWorld - 100 the end becomes -100, and the leg runs 200 units west
    // instead of almost round the world.
    if (toX - fromX > kWorld / 2) toX -= kWorld;
    if (fromX - toX > kWorld / 2) toX += kWorld;
    const double x0 = static_cast<double>(fromX) / ocean_map::kCellSize;
    const double y0 = static_cast<double>(fromY) / ocean_map::kCellSize;
    const double x1 = static_cast<double>(toX) / ocean_map::kCellSize;
    const double y1 = static_cast<double>(toY) / ocean_map::kCellSize;
    // One step more than the longer side in cells keeps neighbouring points less than a pixel
    // apart, so the line has no gaps. It also makes steps at least 1, which the division below
    // needs when both ends coincide.
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const int x = static_cast<int>(x0 + (x1 - x0) * t);
        picture.Set((x % picture.width + picture.width) % picture.width,
                    static_cast<int>(y0 + (y1 - y0) * t), colour);
    }
}

void DrawOutline(RgbPicture& picture, int left, int top, int right, int bottom,
                 std::uint32_t colour) {
    // Right and bottom lie just outside the rectangle, so the edges are drawn one map unit inside
    // them.
    DrawLeg(picture, left, top, right - 1, top, colour);
    DrawLeg(picture, left, bottom - 1, right - 1, bottom - 1, colour);
    DrawLeg(picture, left, top, left, bottom - 1, colour);
    DrawLeg(picture, right - 1, top, right - 1, bottom - 1, colour);
}

void DrawSeaAreas(RgbPicture& picture) {
    // The entry for the whole world is left out by stopping before its index; each lower index
    // must have a record.
    for (int area = 0; area < kSeaAreaWholeWorld; ++area) {
        const SSeaArea* record = GetSeaArea(area);
        DrawOutline(picture, record->left, record->top, record->right, record->bottom,
                    kSeaAreaColour);
    }
}

void DrawWorldPlaces(RgbPicture& picture, const WorldPlaces& places) {
    // Legs go down first so that junctions and towns stay visible on top; a route with fewer than
    // two points draws nothing.
    for (const auto& route : places.routes) {
        for (std::size_t i = 1; i < route.points.size(); ++i) {
            DrawLeg(picture, route.points[i - 1].x, route.points[i - 1].y, route.points[i].x,
                    route.points[i].y, kLegColour);
        }
    }
    for (const auto& junction : places.junctions) {
        DrawMarker(picture, junction.x, junction.y, 0, kJunctionColour);
    }
    for (const auto& town : places.towns) {
        DrawMarker(picture, town.position.x, town.position.y, 1,
                   town.city ? kCityColour : kPortColour);
        // Drawn after the town's 3 by 3 square, so the single arrival pixel still shows where the
        // two overlap.
        DrawMarker(picture, town.arrival.x, town.arrival.y, 0, kArrivalColour);
    }
}

void DrawClimateGrid(RgbPicture& picture, std::span<const std::uint16_t> grid) {
    constexpr int kCell = kMapWidth / kClimateColumns;  // 800 map units
    for (int row = 0; row < kClimateRows; ++row) {
        for (int column = 0; column < kClimateColumns; ++column) {
            const std::size_t index = static_cast<std::size_t>(row * kClimateColumns + column);
            // A grid shorter than the full table ends the drawing at its first absent cell.
            if (index >= grid.size()) return;
            const SClimateCell cell = CClimate::DecodeCell(grid[index]);
            const int x = column * kCell + kCell / 2;
            const int y = row * kCell + kCell / 2;
            DrawMarker(picture, x, y, 0, kClimateColour);
            if (cell.strength == 0) continue;
            // Up to most of the cell for the strongest; the head's barbs turn back 3/8 of a turn.
            const int length = 100 + 40 * cell.strength;
            const SWorldPoint tip = MapVectorFromDirection(cell.direction, length);
            DrawLeg(picture, x, y, x + tip.x, y + tip.y, kClimateColour);
            for (int side : {-48, 48}) {
                // Adding 128 turns the direction round and side spreads the two barbs; the cast
                // wraps the sum to a byte. Direction 200 gives 280 and 376, which become 24 and
                // 120.
                const SDirection back{static_cast<std::uint8_t>(cell.direction.value + 128 + side)};
                const SWorldPoint barb = MapVectorFromDirection(back, 120);
                DrawLeg(picture, x + tip.x, y + tip.y, x + tip.x + barb.x, y + tip.y + barb.y,
                        kClimateColour);
            }
        }
    }
}

}  // namespace nv7::world_tool
