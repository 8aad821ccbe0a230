/*
 * Turns a land mask into tile cells, and cells into little-endian bytes. ClassifyWorldCells packs
 * the land around each water cell into two four-bit sets, sides and corners, and CoastCell finds
 * the tile for that pair in a table built on first use. The cell functions pass MakeCell a column
 * and a row of the tile picture.
 */
#include "tools/nv7pack/lib/world_map_writer.h"

#include <array>

#include "sea/view/ocean_map_format.h"

namespace nv7::pack {

namespace {

using ocean_map::kHeight;
using ocean_map::kWidth;

// The corners a set of land sides leaves free: a corner counts only where neither side next to
// it is land.
int FreeCorners(int sides) {
    // Land to the north alone (sides 1) covers both northern corners and leaves south-east and
    // south-west free, which gives 2 | 4 = 6.
    const bool n = sides & 1, e = sides & 2, s = sides & 4, w = sides & 8;
    return (!n && !e ? 1 : 0) | (!s && !e ? 2 : 0) | (!s && !w ? 4 : 0) | (!n && !w ? 8 : 0);
}

struct ShapeTable {
    std::array<std::array<std::int8_t, 16>, 16> index{};
    // Numbers run on across all sides, so the loop order fixes which picture tile belongs to which
    // shape. No sides give 16 shapes, one side 4 x 4, two adjacent 4 x 2, two opposite 2, three 4
    // and four 1: 47 in all.
    ShapeTable() {
        int next = 0;
        for (int sides = 0; sides < 16; ++sides) {
            const int free = FreeCorners(sides);
            for (int corners = 0; corners < 16; ++corners) {
                index[sides][corners] = (corners & ~free) ? -1 : static_cast<std::int8_t>(next++);
            }
        }
    }
};

const ShapeTable& Shapes() {
    static const ShapeTable table;
    return table;
}

}  // namespace

int CoastShapeIndex(int sides, int corners) {
    if (sides < 0 || sides > 15 || corners < 0 || corners > 15) return -1;
    return Shapes().index[sides][corners];
}

std::uint16_t SeaCell(int cellX, int cellY) {
    return ocean_map::MakeCell(cellX & 1, cellY & 1);
}

std::uint16_t LandCell(int cellX, int cellY) {
    return ocean_map::MakeCell((cellX & 1) | ((cellY & 1) << 1), 14);
}

std::uint16_t CoastCell(int sides, int corners) {
    // Callers may pass every land corner, as covered ones are masked off here. Land to the north
    // and north-east (sides 1, corners 1) becomes shape 16, at column 0 of row 3.
    int k = CoastShapeIndex(sides, corners & FreeCorners(sides & 15));
    if (k < 0) k = 0;
    return ocean_map::MakeCell(k % 16, 2 + k / 16);
}

std::vector<std::uint16_t> ClassifyWorldCells(std::span<const std::uint8_t> land) {
    if (land.size() != ocean_map::kCellCount) return {};
    auto isLand = [&](int x, int y) {
        if (y < 0 || y >= kHeight) return false;
        // The remainder of a negative number is negative in C++, so the width is added before the
        // second one: -1 becomes the last column. Rows do not wrap and count as water beyond the
        // poles.
        x = (x % kWidth + kWidth) % kWidth;
        return land[static_cast<std::size_t>(y) * kWidth + x] != 0;
    };
    std::vector<std::uint16_t> cells(ocean_map::kCellCount);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint16_t& cell = cells[static_cast<std::size_t>(y) * kWidth + x];
            if (isLand(x, y)) {
                cell = LandCell(x, y);
                continue;
            }
            const int sides = (isLand(x, y - 1) ? 1 : 0) | (isLand(x + 1, y) ? 2 : 0) |
                              (isLand(x, y + 1) ? 4 : 0) | (isLand(x - 1, y) ? 8 : 0);
            const int corners = (isLand(x + 1, y - 1) ? 1 : 0) | (isLand(x + 1, y + 1) ? 2 : 0) |
                                (isLand(x - 1, y + 1) ? 4 : 0) | (isLand(x - 1, y - 1) ? 8 : 0);
            cell = (sides | corners) ? CoastCell(sides, corners) : SeaCell(x, y);
        }
    }
    return cells;
}

Bytes WriteWorldMap(std::span<const std::uint16_t> cells) {
    Bytes out;
    if (cells.size() != ocean_map::kCellCount) return out;
    out.reserve(ocean_map::kFileSize);
    ByteWriter writer(out);
    for (std::uint16_t cell : cells)
        writer.U16le(cell);
    return out;
}

}  // namespace nv7::pack
