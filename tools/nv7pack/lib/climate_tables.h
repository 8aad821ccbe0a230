#pragma once
// The authored climate grids of worlddata/climate/: the prevailing winds of the two half-years and
// the sea currents, each 25 rows of 50 cells of two characters (direction and strength), read
// from their text files and checked.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::pack {

inline constexpr int kClimateColumns = 50;
inline constexpr int kClimateRows = 25;
inline constexpr int kClimateCells = kClimateColumns * kClimateRows;
inline constexpr int kMaxWindStrength = 6;
inline constexpr int kMaxCurrentStrength = 7;

using ClimateGrid = std::array<std::uint16_t, kClimateCells>;

struct ClimateFile {
    std::string_view file;  // within worlddata/
    int maxStrength;
};
// The three grids in the program's order: wind of months 0-5, wind of months 6-11, current.
std::span<const ClimateFile, 3> ClimateFiles();

// The label of a row: its middle latitude in whole degrees, "86N" ... "0" ... "86S".
std::string ClimateRowLabel(int row);

// Reads one grid from its text: '#' lines are comments, then 25 rows, each its label and 50
// cells; a cell is "--" (0) or a hex direction 0-f and a strength 0-maxStrength. The cell value
// is the direction in bits 0-3 and the strength in bits 4-7. Faults go to errors as
// "name:line: text".
bool ParseClimateGrid(std::string_view name, std::string_view text, int maxStrength,
                      ClimateGrid& grid, std::vector<std::string>& errors);
// Reads the three grids of a worlddata folder, in the program's order.
bool LoadClimateGrids(const std::filesystem::path& folder, std::vector<ClimateGrid>& grids,
                      std::vector<std::string>& errors);

}  // namespace nv7::pack
