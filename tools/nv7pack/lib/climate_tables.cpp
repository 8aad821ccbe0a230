/*
 * Turns the three climate text files into grids of packed cells and gathers the faults as lines of
 * text. LoadClimateGrids reads each listed file and hands its text to ParseClimateGrid, which
 * splits it into lines and words, checks each row's label against ClimateRowLabel and packs the
 * cells row after row. Faults are appended to the caller's list, and reading goes on after most of
 * them so that one run shows many.
 */
#include "tools/nv7pack/lib/climate_tables.h"

#include <cstdlib>

#include "tools/nv7pack/lib/tsv_rows.h"

namespace nv7::pack {

namespace {

// The whitespace-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Upper-case digits are refused: "a3" is a cell, "A3" is a fault.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::span<const ClimateFile, 3> ClimateFiles() {
    static constexpr ClimateFile kFiles[3] = {
        {"climate/wind_jan_jun.txt", kMaxWindStrength},
        {"climate/wind_jul_dec.txt", kMaxWindStrength},
        {"climate/currents.txt", kMaxCurrentStrength},
    };
    return kFiles;
}

std::string ClimateRowLabel(int row) {
    // Middle latitudes in tenths of a degree: 86.4 north for row 0, 7.2 degrees a row.
    const int tenths = 864 - 72 * row;
    // Adding 5 rounds to the nearest degree: row 1 is 792 tenths, 797 / 10 gives "79N"; row 13 is
    // -72 tenths, 77 / 10 gives "7S". Row 12 is exactly 0.
    const int degrees = (std::abs(tenths) + 5) / 10;
    if (degrees == 0) return "0";
    return std::to_string(degrees) + (tenths > 0 ? "N" : "S");
}

bool ParseClimateGrid(std::string_view name, std::string_view text, int maxStrength,
                      ClimateGrid& grid, std::vector<std::string>& errors) {
    // The list may already hold faults of other files, so success means that this call added none.
    const std::size_t before = errors.size();
    grid.fill(0);
    int row = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto words = Words(line);
        if (words.empty() || line.front() == '#') continue;
        const std::string where = tsv::Where(name, lineNumber);
        if (row >= kClimateRows) {
            // The row count stays at 25 here, so the check after the loop does not complain a
            // second time.
            errors.push_back(where + "more than 25 rows");
            break;
        }
        if (words.front() != ClimateRowLabel(row)) {
            errors.push_back(where + "row " + std::to_string(row) + " is labelled " +
                             ClimateRowLabel(row));
        } else if (words.size() != kClimateColumns + 1) {
            errors.push_back(where + "50 cells expected");
        } else {
            for (int column = 0; column < kClimateColumns; ++column) {
                const std::string_view cell = words[static_cast<std::size_t>(column) + 1];
                const int direction = cell.size() == 2 ? HexDigit(cell[0]) : -1;
                // A character that is no digit gives a number below 0 or above maxStrength, and
                // the range test below refuses it.
                const int strength = cell.size() == 2 ? cell[1] - '0' : -1;
                std::uint16_t value = 0;
                if (cell == "--") {
                    value = 0;
                } else if (direction >= 0 && strength >= 0 && strength <= maxStrength) {
                    // "a3" becomes 10 | (3 << 4) = 0x3a. "00" gives 0, the same value as "--".
                    value = static_cast<std::uint16_t>(direction | (strength << 4));
                } else {
                    errors.push_back(where + "cell " + std::to_string(column) + " '" +
                                     std::string(cell) + "' is not -- or a direction 0-f and a " +
                                     "strength 0-" + std::to_string(maxStrength));
                    continue;
                }
                grid[static_cast<std::size_t>(row * kClimateColumns + column)] = value;
            }
        }
        // A faulty row counts too, so the rows after it are still compared with their own labels.
        ++row;
    }
    if (row < kClimateRows) errors.push_back(std::string(name) + ": 25 rows expected");
    return errors.size() == before;
}

bool LoadClimateGrids(const std::filesystem::path& folder, std::vector<ClimateGrid>& grids,
                      std::vector<std::string>& errors) {
    grids.assign(ClimateFiles().size(), ClimateGrid{});
    bool ok = true;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const ClimateFile& file = ClimateFiles()[i];
        std::string text;
        // The earlier result stands last in the chain, so a fault in one file does not keep the
        // next from being read.
        ok = ReadTableFile(folder / file.file, text, errors) &&
             ParseClimateGrid(file.file, text, file.maxStrength, grids[i], errors) && ok;
    }
    return ok;
}

}  // namespace nv7::pack
