#pragma once
// The layout of World.dat, the ocean grid, shared by the game (which reads it) and the data
// tools (which write it). Header only and edition-neutral.
//
// The file is 2500 x 1250 little-endian 16-bit cells, row by row from the northernmost row, each
// row from x = 0 eastwards; no header. A cell names its picture tile in the land-tile picture:
// bits 0-3 the tile's column (0..15), bits 4-15 its row. The tile's position classes the cell as
// open sea, coast or land.

#include <cstddef>
#include <cstdint>

namespace nv7::ocean_map {

inline constexpr int kWidth = 2500;   // cells west to east
inline constexpr int kHeight = 1250;  // cells north to south
inline constexpr int kCellSize = 16;  // map units a cell covers each way
inline constexpr std::size_t kCellCount = static_cast<std::size_t>(kWidth) * kHeight;
inline constexpr std::size_t kFileSize = kCellCount * 2;  // 6,250,000 bytes

enum class CellClass : std::uint8_t { Sea, Coast, Land };

constexpr int TileColumn(std::uint16_t cell) {
    return cell & 0x0F;
}
constexpr int TileRow(std::uint16_t cell) {
    return cell >> 4;
}
constexpr std::uint16_t MakeCell(int column, int row) {
    return static_cast<std::uint16_t>(((row & 0x0FFF) << 4) | (column & 0x0F));
}

// Open sea: rows 0 and 1, columns 0 and 1.
constexpr bool IsSeaTile(int column, int row) {
    return row <= 1 && row >= 0 && column <= 1;
}
// Coast: rows 2 to 12 whole, and row 13's columns 0..4 and 13..15.
constexpr bool IsCoastTile(int column, int row) {
    if (row >= 2 && row <= 12) return true;
    return row == 13 && (column <= 4 || column >= 13);
}

constexpr CellClass ClassOf(std::uint16_t cell) {
    const int column = TileColumn(cell);
    const int row = TileRow(cell);
    if (IsSeaTile(column, row)) return CellClass::Sea;
    if (IsCoastTile(column, row)) return CellClass::Coast;
    return CellClass::Land;
}

// Map units <-> degrees of the equirectangular world: x 20000 is the prime meridian, y 10000
// the equator, y grows southwards.
inline constexpr double kUnitsPerDegree = 111.1;
inline constexpr double kPrimeMeridianX = 20000.0;
inline constexpr double kEquatorY = 10000.0;
constexpr double MapXFromLongitude(double longitude) {
    return kPrimeMeridianX + longitude * kUnitsPerDegree;
}
constexpr double MapYFromLatitude(double latitude) {
    return kEquatorY - latitude * kUnitsPerDegree;
}

}  // namespace nv7::ocean_map
