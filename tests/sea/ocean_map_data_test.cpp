#include "sea/view/ocean_map_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/nv7pack/lib/world_map_writer.h"

namespace nv7 {
namespace {

using ocean_map::kHeight;
using ocean_map::kWidth;

constexpr std::uint16_t kSea = ocean_map::MakeCell(0, 0);
constexpr std::uint16_t kCoast = ocean_map::MakeCell(3, 5);
constexpr std::uint16_t kLand = ocean_map::MakeCell(0, 14);

// A whole grid of open sea with a few cells set by the test.
class Grid {
public:
    Grid() : cells_(ocean_map::kCellCount, kSea) {}
    Grid& Set(int x, int y, std::uint16_t cell) {
        cells_[static_cast<std::size_t>(y) * kWidth + x] = cell;
        return *this;
    }
    const std::vector<std::uint16_t>& Cells() const { return cells_; }

private:
    std::vector<std::uint16_t> cells_;
};

// COceanMapData is not movable (like the game's), so tests keep it in place.
void Load(COceanMapData& map, const Grid& grid) {
    ASSERT_EQ(map.LoadCells(grid.Cells()), 1);
}

TEST(OceanMapData, TileClasses) {
    struct Case {
        int column, row;
        bool sea, coast;
    } cases[] = {
        {0, 0, true, false},   {1, 1, true, false},   {2, 0, false, false},  {0, 2, false, true},
        {15, 12, false, true}, {4, 13, false, true},  {5, 13, false, false}, {12, 13, false, false},
        {13, 13, false, true}, {0, 14, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(COceanMapData::IsSeaTile(c.column, c.row), c.sea) << c.column << "," << c.row;
        EXPECT_EQ(COceanMapData::IsCoastTile(c.column, c.row), c.coast) << c.column << "," << c.row;
        const auto cell = ocean_map::MakeCell(c.column, c.row);
        EXPECT_EQ(COceanMapData::IsLand(cell), !c.sea && !c.coast);
    }
    STileRect rect;
    int coast = -1;
    EXPECT_EQ(COceanMapData::GetTileRect(rect, kSea, coast), 0);
    ASSERT_EQ(COceanMapData::GetTileRect(rect, kCoast, coast), 1);
    EXPECT_EQ(coast, 1);
    EXPECT_EQ(rect.left, 48);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right, 64);
    EXPECT_EQ(rect.bottom, 96);
    ASSERT_EQ(COceanMapData::GetTileRect(rect, kLand, coast), 1);
    EXPECT_EQ(coast, 0);
}

TEST(OceanMapData, CoastIsBlockedOnlyNearLandEdges) {
    COceanMapData map;
    // Coast at (10, 10) with land west and south; coast at (0, 0) with land across both wraps.
    Load(map, Grid()
                  .Set(10, 10, kCoast)
                  .Set(9, 10, kLand)
                  .Set(10, 11, kLand)
                  .Set(0, 0, kCoast)
                  .Set(kWidth - 1, 0, kLand)
                  .Set(0, kHeight - 1, kLand)
                  .Set(20, 20, kLand));
    struct Case {
        int x, y, blocked;
    } cases[] = {
        {160 + 3, 160 + 8, 1},   // 3 units from the western edge, land beyond
        {160 + 5, 160 + 8, 0},   // 5 units: clear
        {160 + 15, 160 + 8, 0},  // eastern edge: the neighbour is sea
        {160 + 8, 160 + 2, 0},   // northern edge: sea
        {160 + 8, 160 + 11, 1},  // southern strip, land beyond
        {2, 8, 1},               // cell 0 borders cell 2499 to the west
        {8, 2, 1},               // row 0 tests row 1249 as its northern neighbour
        {8, 8, 0},
        {320 + 8, 320 + 8, 1},  // land
        {100, 100, 0},          // open sea
        {40000 + 2, 8, 1},      // x wraps
        {-14, 8, 1},            // so does a negative x: cell 2499 is land
        {8, -1, 1},             // beyond the map's rows
        {8, 20000, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.IsBlocked(c.x, c.y), c.blocked) << c.x << "," << c.y;
}

TEST(OceanMapData, NearCoastAndClearOfLand) {
    COceanMapData map;
    Load(map, Grid().Set(0, 100, kCoast).Set(500, 500, kLand).Set(600, 3, kCoast));
    EXPECT_EQ(map.IsNearCoast(8, 1608), 1);  // on the coast cell
    EXPECT_EQ(map.IsNearCoast((kWidth - 1) * 16, 1608),
              1);                                  // its western neighbour across the wrap
    EXPECT_EQ(map.IsNearCoast(8, 101 * 16), 1);    // the cell below
    EXPECT_EQ(map.IsNearCoast(16 + 16, 1608), 0);  // two cells away
    EXPECT_EQ(map.IsNearCoast(8, -5), 0);          // beyond the map

    struct Case {
        int cellX, cellY, clear;
    } cases[] = {
        {500, 500, 0},  // on land
        {501, 500, 0},  // land next to it
        {508, 500, 0},  // land at the spiral's western reach (8 cells)
        {509, 500, 1},  // beyond it
        {300, 3, 0},    // the spiral leaves the map's rows
        {300, 200, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map.IsClearOfLand(c.cellX * 16 + 8, c.cellY * 16 + 8), c.clear)
            << c.cellX << "," << c.cellY;
    }
}

TEST(OceanMapData, PlaceInDirection) {
    COceanMapData map;
    // A wall of land one column east of (100, 100), and a block of land.
    Grid grid;
    for (int y = 90; y <= 110; ++y)
        grid.Set(102, y, kLand);
    for (int y = 280; y <= 320; ++y) {
        for (int x = 280; x <= 320; ++x)
            grid.Set(x, y, kLand);
    }
    Load(map, grid);
    const int x = 100 * 16 + 8;
    const int y = 100 * 16 + 8;
    int outX = 0;
    int outY = 0;

    EXPECT_EQ(map.PlaceInDirection(x, y, outX, outY, 1, 3), 1);  // north: open water
    EXPECT_EQ(outX, x);
    EXPECT_EQ(outY, y - 3 * 16);

    // East meets the wall after one cell, stays on it and turns south-east: three cells from the
    // wall cell (102, 100) land on (105, 103).
    EXPECT_EQ(map.PlaceInDirection(x, y, outX, outY, 3, 3), 1);
    EXPECT_EQ(outX, 105 * 16 + 8);
    EXPECT_EQ(outY, 103 * 16 + 8);

    struct Failure {
        int x, y, direction, distance;
    } failures[] = {
        {x, y, 3, 0},                        // distance 0 fails at once
        {300 * 16 + 8, 300 * 16 + 8, 5, 3},  // land all round: the distance shrinks to 0
        {x, y, 8, 3},                        // no such direction
        {x, -40, 1, 3},                      // beyond the map
    };
    for (const auto& f : failures) {
        outX = 7;
        outY = 7;
        EXPECT_EQ(map.PlaceInDirection(f.x, f.y, outX, outY, f.direction, f.distance), 0);
        EXPECT_EQ(outX, f.x);
        EXPECT_EQ(outY, f.y);
    }

    // Walking north along the top of the map turns at its edge instead of leaving it.
    EXPECT_EQ(map.PlaceInDirection(x, 8, outX, outY, 1, 2), 1);
    EXPECT_GE(outY, 0);
    // A huge distance is bounded: the walk ends (westwards all round the world and on).
    EXPECT_EQ(map.PlaceInDirection(x, 5000, outX, outY, 7, 1 << 30), 1);
}

TEST(OceanMapData, SnapToCoastCentre) {
    COceanMapData map;
    Grid grid;
    grid.Set(20, 20, kCoast);
    for (int y = 40; y <= 70; ++y) {
        for (int x = 40; x <= 70; ++x)
            grid.Set(x, y, kLand);
    }
    for (int y = 400; y < 480; ++y) {
        for (int x = 400; x < 480; ++x)
            grid.Set(x, y, kLand);
    }
    Load(map, grid);
    auto fine = [](int cell, int offset) { return (cell * 16 + offset) * 128; };

    std::int32_t fx = fine(10, 3) + 5;
    std::int32_t fy = fine(10, 3);
    EXPECT_EQ(map.SnapToCoastCentre(fx, fy), 0);  // open sea: unchanged
    EXPECT_EQ(fx, fine(10, 3) + 5);

    fx = fine(20, 1);
    fy = fine(20, 14);
    EXPECT_EQ(map.SnapToCoastCentre(fx, fy), 1);  // coast: to the centre
    EXPECT_EQ(fx, fine(20, 8));
    EXPECT_EQ(fy, fine(20, 8));

    fx = fine(68, 2);
    fy = fine(60, 2);
    EXPECT_EQ(map.SnapToCoastCentre(fx, fy), 1);  // land: to the nearest water, three cells east
    EXPECT_EQ(fx, fine(71, 8));
    EXPECT_EQ(fy, fine(60, 8));

    fx = fine(440, 0);
    fy = fine(440, 0);
    EXPECT_EQ(map.SnapToCoastCentre(fx, fy), 0);  // deep inland: the bounded search gives up
    EXPECT_EQ(fx, fine(440, 0));
}

TEST(OceanMapData, GridOfTheWrongSizeIsRefused) {
    test::TempFolder folder;
    COceanMapData map;
    EXPECT_EQ(map.Load(), 0);  // missing
    EXPECT_FALSE(map.IsLoaded());
    EXPECT_EQ(map.GetCell(5, 5), kLand) << "an unloaded grid reads as land";
    EXPECT_EQ(map.IsBlocked(100, 100), 1);

    const auto bytes = pack::WriteWorldMap(Grid().Set(3, 2, kCoast).Cells());
    ASSERT_EQ(bytes.size(), ocean_map::kFileSize);
    const std::string whole(bytes.begin(), bytes.end());
    for (std::size_t size : {std::size_t{0}, whole.size() - 1, whole.size() - 2}) {
        folder.WriteGameFile("world.DAT", whole.substr(0, size));
        EXPECT_EQ(map.Load(), 0) << size;
        EXPECT_FALSE(map.IsLoaded());
    }
    folder.WriteGameFile("world.DAT", whole + "xx");
    EXPECT_EQ(map.Load(), 0);
    EXPECT_EQ(map.LoadCells(std::vector<std::uint16_t>(kWidth)), 0);

    folder.WriteGameFile("world.DAT", whole);
    ASSERT_EQ(map.Load(), 1);
    EXPECT_EQ(map.GetCell(3, 2), kCoast);
    EXPECT_EQ(map.GetCell(3 + kWidth, 2), kCoast);  // x wraps
    EXPECT_EQ(map.GetCell(-kWidth + 3, 2), kCoast);
    EXPECT_EQ(map.GetCell(3, -1), kLand);  // rows outside read as land, never out of bounds
    EXPECT_EQ(map.GetCell(3, kHeight), kLand);
    map.Unload();
    EXPECT_FALSE(map.IsLoaded());
}

}  // namespace
}  // namespace nv7
