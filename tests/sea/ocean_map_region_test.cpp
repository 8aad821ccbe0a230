// A region of a loaded grid can be replaced in place: the fuzz target varies a part of the grid
// this way instead of loading the whole.
#include <gtest/gtest.h>

#include <vector>

#include "sea/view/ocean_map_data.h"

namespace nv7 {
namespace {

TEST(OceanMapRegion, ReplacesCellsWrappingEastWestAndLeavingOutRowsOffTheMap) {
    COceanMapData map;
    const std::vector<std::uint16_t> region = {1, 2, 3, 4, 5, 6};  // 3 cells a row, 2 rows
    EXPECT_EQ(map.ReplaceRegion(0, 0, 3, 2, region), 0) << "no grid loaded";
    ASSERT_EQ(map.LoadCells(std::vector<std::uint16_t>(ocean_map::kCellCount, 0)), 1);

    EXPECT_EQ(map.ReplaceRegion(ocean_map::kWidth - 2, ocean_map::kHeight - 1, 3, 2, region), 1);
    EXPECT_EQ(map.GetCell(ocean_map::kWidth - 2, ocean_map::kHeight - 1), 1);
    EXPECT_EQ(map.GetCell(ocean_map::kWidth - 1, ocean_map::kHeight - 1), 2);
    EXPECT_EQ(map.GetCell(0, ocean_map::kHeight - 1), 3) << "across the date line";
    EXPECT_EQ(map.GetCell(1, ocean_map::kHeight - 1), 0);
    EXPECT_EQ(map.GetCell(ocean_map::kWidth - 2, 0), 0) << "the row below the map is left out";

    EXPECT_EQ(map.ReplaceRegion(-1, -1, 3, 2, region), 1);
    EXPECT_EQ(map.GetCell(ocean_map::kWidth - 1, 0), 4) << "the row above the map is left out";
    EXPECT_EQ(map.GetCell(1, 0), 6);

    EXPECT_EQ(map.ReplaceRegion(0, 0, 2, 2, region), 0) << "the count is not width x height";
    EXPECT_EQ(map.ReplaceRegion(0, 0, 0, 0, {}), 0);
    EXPECT_EQ(map.ReplaceRegion(0, 0, ocean_map::kWidth + 1, 1,
                                std::vector<std::uint16_t>(ocean_map::kWidth + 1, 0)),
              0)
        << "wider than the map";
}

}  // namespace
}  // namespace nv7
