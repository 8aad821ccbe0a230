#pragma once
// The land-and-sea grid of the whole world (World.dat) and the questions movement, searching,
// placing and drawing ask of it.
//
// Positions are map units (x 0..39999 wrapping east-west, y 0..19999 growing southwards); one
// cell covers 16 x 16 of them. x wraps in every query. A row outside the map counts as land for
// movement and placing (a ship never leaves the map northwards or southwards), and as neither
// coast nor open sea for the near-coast test. While no grid is loaded every cell reads as land.

#include <cstdint>
#include <memory>
#include <span>

#include "sea/view/ocean_map_format.h"

namespace nv7 {

struct STileRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class COceanMapData {
public:
    COceanMapData() = default;
    virtual ~COceanMapData();
    COceanMapData(const COceanMapData&) = delete;
    COceanMapData& operator=(const COceanMapData&) = delete;

    // Reads World.dat from the game folder. 0 when it is missing, cannot be read, or is not
    // exactly 2500 x 1250 cells (a grid of another size would be read out of place).
    int Load();
    // The same from bytes already in memory (the file's layout); 0 unless exactly the file size.
    int LoadFromBytes(std::span<const std::uint8_t> bytes);
    // Takes a grid of cell words (2500 x 1250, row by row); 0 when the count is wrong.
    int LoadCells(std::span<const std::uint16_t> cells);
    // Replaces the cells of a rectangle of the loaded grid (`width` cells a row, row by row): x
    // wraps, rows outside the map are left out. 0 when no grid is loaded, the rectangle is
    // empty or wider than the map, or the count is not width x height. Lets the fuzz target and
    // tests vary a part of a grid without copying the whole.
    int ReplaceRegion(int cellX, int cellY, int width, int height,
                      std::span<const std::uint16_t> cells);
    void Unload();
    bool IsLoaded() const { return cells_ != nullptr; }

    // The cell word; x wraps, a row outside the map reads as a land cell.
    std::uint16_t GetCell(int cellX, int cellY) const;

    static bool IsSeaTile(int column, int row) { return ocean_map::IsSeaTile(column, row); }
    static bool IsCoastTile(int column, int row) { return ocean_map::IsCoastTile(column, row); }
    static bool IsLand(std::uint16_t cell) {
        return ocean_map::ClassOf(cell) == ocean_map::CellClass::Land;
    }
    static bool IsCoast(std::uint16_t cell) {
        return ocean_map::ClassOf(cell) == ocean_map::CellClass::Coast;
    }
    static bool IsOpenSea(std::uint16_t cell) {
        return ocean_map::ClassOf(cell) == ocean_map::CellClass::Sea;
    }

    int IsLandCell(int cellX, int cellY) const { return IsLand(GetCell(cellX, cellY)) ? 1 : 0; }
    // 1 where a ship may not be: land, and the strip of a coast cell within 5 units of an edge
    // that borders land.
    int IsBlocked(int x, int y) const;
    // 1 when the position's cell or one of its four neighbours is coast.
    int IsNearCoast(int x, int y) const;
    // 1 when the position's cell is not land and a square spiral of 272 cells about it meets no
    // land and stays inside the map.
    int IsClearOfLand(int x, int y) const;
    // 1 when the cell is not open sea: its tile's rectangle in the tile picture and whether it
    // is coast.
    static int GetTileRect(STileRect& rect, std::uint16_t cell, int& coast);
    // Walks from the position's cell in direction 0..7 (north-west, north, north-east, east,
    // south-east, south, south-west, west) for `distance` cells of water, turning clockwise at
    // land. 1 with the centre of the cell reached; 0 (out = input) when nothing was found.
    int PlaceInDirection(int x, int y, int& outX, int& outY, int direction, int distance) const;
    // Fine units (1/128 map unit). On a coast cell the position moves to the cell's centre; on
    // a land cell to the centre of the nearest cell that is not land within a bounded search.
    // 1 when the position moved.
    int SnapToCoastCentre(std::int32_t& fineX, std::int32_t& fineY) const;

    // Cells a walk may cover and rings the land search may look through.
    static constexpr int kMaxPlaceDistance = ocean_map::kWidth;
    static constexpr int kSnapSearchRings = 32;

private:
    std::unique_ptr<std::uint16_t[]> cells_;
};

}  // namespace nv7
