// The demo folder's sea view draws water wherever a ship may stand: at every town's arrival point
// and the cells round it, and on every kind of coast cell of its World.dat, no place a ship may
// stand on shows land. Skipped where the demo folder has not been built (the sanitizer build).
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "core/bitmap.h"
#include "sea/view/ocean_map_data.h"
#include "support/demo_folder_fixture.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

// Whether the sea view draws the cell as water at the offset: the sea tile, or a coast tile's red,
// through which the sea pattern shows. Any other pixel is land or shore.
bool DrawnAsWater(const CBitmap& sheet, std::uint16_t cell, int ox, int oy) {
    const int column = ocean_map::TileColumn(cell), row = ocean_map::TileRow(cell);
    if (ocean_map::IsSeaTile(column, row)) return true;
    const SRgbColor c = sheet.PixelRgb(column * 16 + ox, row * 16 + oy);
    return c.r == 255 && c.g == 0 && c.b == 0;
}

// The cell's misdrawn places: every map unit of it where a ship may stand but the sea view draws
// land, told as "x,y" of the first and a count.
std::string LandUnderShips(const COceanMapData& grid, const CBitmap& sheet, int cx, int cy) {
    int count = 0;
    std::ostringstream first;
    for (int oy = 0; oy < 16; ++oy)
        for (int ox = 0; ox < 16; ++ox) {
            const int x = cx * 16 + ox, y = cy * 16 + oy;
            if (grid.IsBlocked(x, y) || DrawnAsWater(sheet, grid.GetCell(cx, cy), ox, oy)) continue;
            if (count++ == 0) first << x << "," << y;
        }
    return count == 0 ? std::string() : first.str() + " and " + std::to_string(count - 1) + " more";
}

class SeaDemoGridTest : public test::DemoFolderWorldTest {
protected:
    SeaDemoGridTest() : DemoFolderWorldTest("Chip.nv7") {}
    void SetUp() override {
        DemoFolderWorldTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(grid.Load(), 1);
        ASSERT_TRUE(sheet.LoadIndexedBitmap("Chip.nv7", 0, 0));
    }

    COceanMapData grid;
    CBitmap sheet;
};

TEST_F(SeaDemoGridTest, NoShipAtATownsArrivalPointStandsOnDrawnLand) {
    for (int t = 0; t < edition::kTownCount; ++t) {
        const SWorldPoint at = GetTownTable().GetTown(t).GetArrivalPoint();
        EXPECT_EQ(grid.IsBlocked(at.x, at.y), 0) << "town " << t;
        // The arrival cell and the cells round it, where the fleet sails off.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                EXPECT_EQ(LandUnderShips(grid, sheet, at.x / 16 + dx, at.y / 16 + dy), "")
                    << "town " << t;
    }
}

TEST_F(SeaDemoGridTest, NoCoastCellShowsLandWhereAShipMayStand) {
    // Whether a ship may stand at a place of a coast cell depends on its tile and which of its
    // four neighbours are land: one cell of each kind stands for all.
    std::set<std::pair<std::uint16_t, int>> seen;
    for (int cy = 0; cy < ocean_map::kHeight; ++cy)
        for (int cx = 0; cx < ocean_map::kWidth; ++cx) {
            const std::uint16_t cell = grid.GetCell(cx, cy);
            if (!ocean_map::IsCoastTile(ocean_map::TileColumn(cell), ocean_map::TileRow(cell)))
                continue;
            const int sides = grid.IsLandCell(cx, cy - 1) | grid.IsLandCell(cx + 1, cy) << 1 |
                              grid.IsLandCell(cx, cy + 1) << 2 | grid.IsLandCell(cx - 1, cy) << 3;
            if (!seen.insert({cell, sides}).second) continue;
            EXPECT_EQ(LandUnderShips(grid, sheet, cx, cy), "") << "cell " << cx << "," << cy;
        }
    EXPECT_GT(seen.size(), 40U);
}

}  // namespace
}  // namespace nv7
