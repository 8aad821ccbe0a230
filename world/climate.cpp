#include "world/climate.h"

#include <algorithm>

namespace nv7 {

int CClimate::GetCellIndex(SWorldPoint p) {
    // Column and row of an out-of-range position would read outside the grid; such a position
    // takes the edge cell instead.
    const std::int64_t column = static_cast<std::int64_t>(p.x) * kClimateColumns / kMapWidth;
    const std::int64_t row = static_cast<std::int64_t>(p.y) * kClimateRows / kMapHeight;
    const int c = static_cast<int>(std::clamp<std::int64_t>(column, 0, kClimateColumns - 1));
    const int r = static_cast<int>(std::clamp<std::int64_t>(row, 0, kClimateRows - 1));
    return c + r * kClimateColumns;
}

SClimateCell CClimate::DecodeCell(std::uint16_t cell) {
    SClimateCell out;
    out.direction.value = static_cast<std::uint8_t>((cell & 0x0f) * 16);
    out.strength = (cell >> 4) & 0x0f;
    return out;
}

SClimateCell CClimate::GetWindAt(SWorldPoint position, int month) {
    int cell = GetCellIndex(position);
    if (month < 0 || month > 5) cell += kClimateCells;
    return DecodeCell(GetClimateGrid()[cell]);
}

SClimateCell CClimate::GetCurrentAt(SWorldPoint position) {
    return DecodeCell(GetClimateGrid()[2 * kClimateCells + GetCellIndex(position)]);
}

}  // namespace nv7
