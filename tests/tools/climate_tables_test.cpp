/*
 * Checks the parser of the authored climate grids and the grids built into the program. GridText
 * makes a well-formed grid in which one row can be swapped for a faulty line, and the fault cases
 * feed such texts to ParseClimateGrid and compare the start of the first error. The authored files
 * are loaded separately and compared with the built-in data.
 */
#include "tools/nv7pack/lib/climate_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "world/climate.h"

namespace nv7::pack {
namespace {

// A grid's text with every cell `fill`, and the given line in place of row `row`.
std::string GridText(const std::string& fill, int row = -1, const std::string& line = "") {
    // These two heading lines put row r on line r + 3, which the line numbers in the expected
    // faults rely on.
    std::string text = "# a grid\n#    176W\n";
    for (int r = 0; r < kClimateRows; ++r) {
        if (r == row) {
            text += line + "\n";
            continue;
        }
        text += ClimateRowLabel(r);
        for (int c = 0; c < kClimateColumns; ++c)
            text += " " + fill;
        text += "\n";
    }
    return text;
}

// The 25 rows share 180 degrees, 7.2 each, so the middle of row 3 lies at 90 - 3.5 * 7.2 = 64.8,
// labelled 65N.
TEST(ClimateTables, RowLabelsAreMiddleLatitudes) {
    EXPECT_EQ(ClimateRowLabel(0), "86N");
    EXPECT_EQ(ClimateRowLabel(3), "65N");
    EXPECT_EQ(ClimateRowLabel(12), "0");
    EXPECT_EQ(ClimateRowLabel(13), "7S");
    EXPECT_EQ(ClimateRowLabel(24), "86S");
}

// The program is built with the authored grids, cell for cell.
TEST(ClimateTables, BuiltInGridsAreTheAuthoredOnes) {
    std::vector<ClimateGrid> grids;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadClimateGrids(nv7::test::WorldDataDir(), grids, errors)) << errors.front();
    ASSERT_EQ(grids.size(), 3u);
    const auto builtIn = GetClimateGrid();
    // The built-in grids lie end to end in one array, so cell i of grid g is at g * kClimateCells
    // + i. The assertion stops at the first difference instead of reporting every cell.
    for (std::size_t g = 0; g < grids.size(); ++g) {
        for (int i = 0; i < kClimateCells; ++i)
            ASSERT_EQ(builtIn[g * kClimateCells + static_cast<std::size_t>(i)], grids[g][i])
                << g << " " << i;
    }
}

TEST(ClimateTables, CellsAndTheirFaults) {
    ClimateGrid grid;
    std::vector<std::string> errors;
    // The text gives direction first and strength second, while the byte holds strength in the
    // high half, so a4 becomes 0x4a.
    ASSERT_TRUE(ParseClimateGrid("w", GridText("a4"), 6, grid, errors));
    EXPECT_EQ(grid[0], 0x4a);  // direction in bits 0-3, strength in bits 4-7
    ASSERT_TRUE(ParseClimateGrid("w", GridText("--"), 6, grid, errors));
    EXPECT_EQ(grid[1249], 0);
    ASSERT_TRUE(ParseClimateGrid("c", GridText("f7"), 7, grid, errors));
    EXPECT_EQ(grid[600], 0x7f);

    // The label is the right one for row 5, so only the missing cell can be at fault.
    std::string shortRow = ClimateRowLabel(5);
    for (int c = 0; c < kClimateColumns - 1; ++c)
        shortRow += " 00";
    const struct {
        std::string text;
        int maxStrength;
        const char* fault;
    } cases[] = {
        {GridText("a7"), 6, "w:3: cell 0 'a7'"},  // a wind of 7
        {GridText("g1"), 7, "w:3: cell 0 'g1'"},  // no direction g
        {GridText("A1"), 7, "w:3: cell 0 'A1'"},
        {GridText("a"), 7, "w:3: cell 0 'a'"},
        {GridText("a1", 5, shortRow), 6, "w:8: 50 cells"},
        {GridText("a1", 5, "50S" + std::string(150, ' ')), 6, "w:8: row 5 is labelled 50N"},
        {GridText("a1", 24, "# the last row is missing"), 6, "w: 25 rows expected"},
        {GridText("a1") + "86S a1\n", 6, "w:28: more than 25 rows"},
    };
    for (const auto& c : cases) {
        // The list is emptied so that front() is this case's error and not one left from the case
        // before.
        errors.clear();
        EXPECT_FALSE(ParseClimateGrid("w", c.text, c.maxStrength, grid, errors)) << c.fault;
        ASSERT_FALSE(errors.empty()) << c.fault;
        // rfind from position 0 can match only at the start, so the fault must open the message
        // while the words after it stay free.
        EXPECT_EQ(errors.front().rfind(c.fault, 0), 0u) << errors.front();
    }
}

}  // namespace
}  // namespace nv7::pack
