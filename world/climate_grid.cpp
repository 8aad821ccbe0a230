// The climate grids of the world: seasonal wind (months 0-5 and 6-11) and sea current.
//
// These cells are a stand-in drawn from the broad pattern of the age-of-sail seas (trade winds,
// westerlies, polar easterlies, the monsoon of the Indian Ocean, equatorial currents and the two
// great western boundary currents); the authored world data replaces this file.
//
// Directions are those the air or water moves towards, in sixteenths of a turn (0 north, 4 east,
// 8 south, 12 west).

#include <array>

#include "world/climate.h"

namespace nv7 {
namespace {

constexpr std::uint16_t Cell(int direction, int strength) {
    return static_cast<std::uint16_t>((direction & 0x0f) | ((strength & 0x0f) << 4));
}

// Latitude of a row's centre in whole degrees, negative in the north.
constexpr int RowLatitude(int row) {
    return ((row * 800 + 400) - 10000) * 9 / 1000;
}
// Longitude of a column's centre in whole degrees, negative in the west.
constexpr int ColumnLongitude(int column) {
    return ((column * 800 + 400) * 18 - 360000) / 2000;
}

constexpr std::uint16_t WindCell(int column, int row, bool summer) {
    const int lat = RowLatitude(row);
    const int lon = ColumnLongitude(column);
    const int north = -lat;  // degrees north of the equator
    // The monsoon of the Indian Ocean and the seas of south Asia turns with the half year.
    if (north >= 0 && north <= 25 && lon >= 40 && lon <= 125) {
        return summer ? Cell(2, 5) : Cell(10, 4);
    }
    if (north > -5 && north < 5) return Cell(summer ? 13 : 11, 0);  // the doldrums: calm
    if (north >= 5 && north < 30) return Cell(10, 4);               // north-east trades
    if (north <= -5 && north > -30) return Cell(14, 4);             // south-east trades
    if (north >= 30 && north < 60) return Cell(summer ? 3 : 4, summer ? 4 : 5);
    if (north <= -30 && north > -60) return Cell(4, 6);  // the roaring forties
    return Cell(12, 3);                                  // polar easterlies
}

constexpr std::uint16_t CurrentCell(int column, int row) {
    const int north = -RowLatitude(row);
    const int lon = ColumnLongitude(column);
    if (north >= 25 && north <= 40 && lon >= -80 && lon <= -60) return Cell(2, 6);  // Gulf Stream
    if (north >= 20 && north <= 35 && lon >= 120 && lon <= 140) return Cell(2, 5);  // Kuroshio
    if (north >= -2 && north <= 15) return Cell(12, 3);   // north equatorial current
    if (north < -2 && north >= -15) return Cell(12, 2);   // south equatorial current
    if (north <= -40 && north >= -60) return Cell(4, 4);  // circumpolar current
    if (north >= 35 && north <= 55) return Cell(4, 2);    // north drift
    return Cell(north > 0 ? 8 : 0, 1);
}

constexpr std::array<std::uint16_t, kClimateGridCells> MakeGrid() {
    std::array<std::uint16_t, kClimateGridCells> grid{};
    for (int row = 0; row < kClimateRows; ++row) {
        for (int column = 0; column < kClimateColumns; ++column) {
            const int cell = column + row * kClimateColumns;
            grid[cell] = WindCell(column, row, false);
            grid[kClimateCells + cell] = WindCell(column, row, true);
            grid[2 * kClimateCells + cell] = CurrentCell(column, row);
        }
    }
    return grid;
}

constexpr std::array<std::uint16_t, kClimateGridCells> kClimateGrid = MakeGrid();

}  // namespace

std::span<const std::uint16_t, kClimateGridCells> GetClimateGrid() {
    return kClimateGrid;
}

}  // namespace nv7
