#pragma once
// Seasonal wind and sea current by map position, looked up in fixed grids of 50 x 25 cells of
// 800 x 800 map units. A cell's low byte holds the direction in sixteenths of a turn (bits 0-3)
// and the strength (bits 4-7). The direction is the way the air or water moves, clockwise from
// 0 north (towards smaller y), like every byte angle of the map: a north-east trade wind, which
// blows from the north-east, points south-west (10). The grids are authored in worlddata/climate/.

#include <cstdint>
#include <span>

#include "world/geometry.h"

namespace nv7 {

inline constexpr int kClimateColumns = 50;
inline constexpr int kClimateRows = 25;
inline constexpr int kClimateCells = kClimateColumns * kClimateRows;  // 1,250
// Wind for months 0-5, wind for months 6-11, then the current.
inline constexpr int kClimateGridCells = 3 * kClimateCells;

// The program's climate data: the two wind grids and the current grid, in that order.
std::span<const std::uint16_t, kClimateGridCells> GetClimateGrid();

struct SClimateCell {
    SDirection direction;  // byte angle: grid direction x 16
    int strength = 0;      // 0-15 (wind 0-6, current 0-7 in the program's data)
};

class CClimate {
public:
    // The cell of a map position; positions outside the map count as the nearest edge cell.
    static int GetCellIndex(SWorldPoint position);
    static SClimateCell GetWindAt(SWorldPoint position, int month);
    static SClimateCell GetCurrentAt(SWorldPoint position);

    static SClimateCell DecodeCell(std::uint16_t cell);
};

}  // namespace nv7
