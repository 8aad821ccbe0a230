// The rules of the built-in climate grids: the wind and current grids have their cells, only the
// low byte of a cell is used, and the strengths keep to what the voyage expects.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/nv7world/validate.h"
#include "world/climate.h"

namespace nv7::world_tool {
namespace {

constexpr int kMaxWind = 6;
constexpr int kMaxCurrent = 7;

void CheckClimate(const WorldUnderTest& world, std::vector<std::string>& problems) {
    (void)world;  // the grids are built into the program, not read from the folder
    const auto grid = GetClimateGrid();
    const char* names[3] = {"wind of months 0-5", "wind of months 6-11", "current"};
    int reported = 0;
    for (int i = 0; i < kClimateGridCells; ++i) {
        const int kind = i / kClimateCells;
        const int cell = i % kClimateCells;
        const int strength = (grid[i] >> 4) & 0x0f;
        const bool wrong =
            (grid[i] & 0xff00) != 0 || strength > (kind < 2 ? kMaxWind : kMaxCurrent);
        if (!wrong || reported++ >= 10) continue;
        char text[160];
        std::snprintf(text, sizeof text, "%s, row %d column %d: cell %04x out of range",
                      names[kind], cell / kClimateColumns, cell % kClimateColumns, grid[i]);
        problems.push_back(text);
    }
    if (reported > 10) problems.push_back(std::to_string(reported - 10) + " more such cells");
}

}  // namespace

std::span<const ValidationRule> ClimateValidationRules() {
    static const ValidationRule rules[] = {{"climate", CheckClimate, kEnhancedOnly}};
    return rules;
}

}  // namespace nv7::world_tool
