#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "sea/view/ocean_map_data.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/coastline_topojson.h"
#include "tools/nv7pack/lib/land_raster.h"
#include "tools/nv7pack/lib/world_map_generator.h"
#include "tools/nv7pack/lib/world_map_writer.h"

namespace nv7 {
namespace {

using ocean_map::CellClass;
using ocean_map::kHeight;
using ocean_map::kWidth;

std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y) * kWidth + x;
}

// The cell holding a place given in degrees.
std::size_t CellAt(double longitude, double latitude) {
    const int x = static_cast<int>(ocean_map::MapXFromLongitude(longitude)) / 16;
    const int y = static_cast<int>(ocean_map::MapYFromLatitude(latitude)) / 16;
    return Index(x, y);
}

TEST(WorldMapWriter, CoastSurroundsLand) {
    std::vector<std::uint8_t> land(ocean_map::kCellCount, 0);
    land[Index(100, 100)] = 1;
    land[Index(0, 50)] = 1;
    const auto cells = pack::ClassifyWorldCells(land);
    ASSERT_EQ(cells.size(), ocean_map::kCellCount);

    struct Case {
        int x, y;
        std::uint16_t cell;
    } cases[] = {
        {100, 100, ocean_map::MakeCell(0, 14)},  // land, by parity
        {101, 101, pack::CoastCell(0, 8)},       // south-east of it: land at its north-west
        {101, 100, pack::CoastCell(8, 0)},       // east: land on its west side
        {100, 99, pack::CoastCell(4, 0)},        // north: land on its south side
        {99, 99, pack::CoastCell(0, 2)},         // north-west: land at its south-east
        {102, 100, ocean_map::MakeCell(0, 0)},   // open sea, by parity
        {103, 101, ocean_map::MakeCell(1, 1)},
        {kWidth - 1, 50, pack::CoastCell(2, 0)},  // across the east-west wrap
        {kWidth - 1, 49, pack::CoastCell(0, 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cells[Index(c.x, c.y)], c.cell) << c.x << "," << c.y;

    // Every cell is of the class its tile says, and open sea never touches land.
    int coastCount = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const CellClass cls = ocean_map::ClassOf(cells[Index(x, y)]);
            EXPECT_EQ(cls == CellClass::Land, land[Index(x, y)] != 0);
            coastCount += cls == CellClass::Coast ? 1 : 0;
        }
    }
    EXPECT_EQ(coastCount, 16);
    EXPECT_TRUE(pack::ClassifyWorldCells(std::vector<std::uint8_t>(10)).empty());
}

TEST(WorldMapWriter, CoastShapesAreDistinctCoastTiles) {
    std::set<std::uint16_t> tiles;
    for (int sides = 0; sides < 16; ++sides) {
        for (int corners = 0; corners < 16; ++corners) {
            const int k = pack::CoastShapeIndex(sides, corners);
            if (k < 0) continue;
            EXPECT_LT(k, pack::kCoastShapeCount);
            const auto cell = pack::CoastCell(sides, corners);
            EXPECT_EQ(ocean_map::ClassOf(cell), CellClass::Coast);
            tiles.insert(cell);
        }
    }
    EXPECT_EQ(tiles.size(), static_cast<std::size_t>(pack::kCoastShapeCount));
    EXPECT_EQ(pack::CoastShapeIndex(1, 1), -1);  // a land north side already covers north-east
}

TEST(WorldMapWriter, BytesRoundTripThroughTheGame) {
    std::vector<std::uint16_t> cells(ocean_map::kCellCount, 0);
    cells[Index(1, 0)] = 0x1234;
    cells[Index(kWidth - 1, kHeight - 1)] = 0xABCD;
    const auto bytes = pack::WriteWorldMap(cells);
    ASSERT_EQ(bytes.size(), ocean_map::kFileSize);
    EXPECT_EQ(bytes[2], 0x34);
    EXPECT_EQ(bytes[3], 0x12);
    COceanMapData map;
    ASSERT_EQ(map.LoadFromBytes(bytes), 1);
    EXPECT_EQ(map.GetCell(1, 0), 0x1234);
    EXPECT_EQ(map.GetCell(-1, kHeight - 1), 0xABCD);
    EXPECT_TRUE(pack::WriteWorldMap(std::vector<std::uint16_t>(5)).empty());
}

TEST(LandRaster, FillsRingsAcrossTheDateLineAndRoundThePole) {
    const std::vector<pack::GeoRing> rings = {
        {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}},                  // a square on the prime meridian
        {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}},  // a lake in it
        {{179, 10}, {-179, 10}, {-179, 12}, {179, 12}},        // an island across the date line
        {{-180, -60}, {-90, -60}, {0, -60}, {90, -60}, {180, -60}},  // a coast round the South Pole
    };
    const auto land = pack::RasteriseLand(rings);
    struct Case {
        double longitude, latitude;
        bool land;
    } cases[] = {
        {0.8, 0.0, true},  {-0.8, 0.8, true},  {0.0, 0.0, false}, {1.5, 0.0, false},
        {179.5, 11, true}, {-179.5, 11, true}, {0.0, 11, false},  {170, 11, false},
        {0.0, -70, true},  {120, -85, true},   {0.0, -50, false}, {0.0, 70, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(land[CellAt(c.longitude, c.latitude)] != 0, c.land)
            << c.longitude << "," << c.latitude;
    }
}

TEST(LandRaster, ChannelIsOneWaterWay) {
    // A band of land, cut by a channel drawn on a slant.
    std::vector<std::uint8_t> land(ocean_map::kCellCount, 0);
    for (int y = 600; y < 620; ++y) {
        for (int x = 0; x < kWidth; ++x)
            land[Index(x, y)] = 1;
    }
    const std::vector<pack::GeoPoint> line = {{0.0, 4.5}, {2.0, 2.0}, {2.3, 0.0}};
    pack::OpenChannel(land, line, 0);
    // Water above the band reaches water below it through shared cell edges.
    std::vector<std::uint8_t> seen(land.size(), 0);
    std::deque<std::pair<int, int>> open = {{1250, 590}};
    seen[Index(1250, 590)] = 1;
    bool crossed = false;
    while (!open.empty() && !crossed) {
        auto [x, y] = open.front();
        open.pop_front();
        crossed = y >= 620;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int nx = x + s[0];
            const int ny = y + s[1];
            if (nx < 1200 || nx > 1300 || ny < 590 || ny > 630) continue;
            if (seen[Index(nx, ny)] || land[Index(nx, ny)]) continue;
            seen[Index(nx, ny)] = 1;
            open.emplace_back(nx, ny);
        }
    }
    EXPECT_TRUE(crossed);
}

// A square of land from two arcs, the second used backwards, plus a line that is not land.
constexpr const char* kTopology =
    R"({"type":"Topology","objects":{"land":{"type":"GeometryCollection","geometries":[)"
    R"({"type":"Polygon","arcs":[[0,-2]]},{"type":"LineString","arcs":[0]}]},)"
    R"("other":{"type":"Polygon","arcs":[[7]]}},)"
    R"("arcs":[[[0,0],[2,0],[0,2]],[[0,0],[0,2],[2,0]]],)"
    R"("transform":{"scale":[1,1],"translate":[-1,-1]},"bbox":[-1,-1,1,1]})";

TEST(CoastlineTopoJson, ReadsRingsAndRefusesBadTopologies) {
    std::vector<pack::GeoRing> rings;
    std::string error;
    ASSERT_TRUE(pack::ReadTopoJsonRings(kTopology, "land", rings, error)) << error;
    ASSERT_EQ(rings.size(), 1u);
    const double expected[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    ASSERT_EQ(rings[0].size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(rings[0][i].longitude, expected[i][0]);
        EXPECT_DOUBLE_EQ(rings[0][i].latitude, expected[i][1]);
    }
    const std::string deep = R"({"objects":{"land":{"arcs":)" + std::string(5000, '[');
    const std::string unterminated(
        "{\"te\":{\"pe\":\"GeomeEtryC\x90gon\",\"arcs\0,-2MultiPolygoneomeEtryype{,", 63);
    struct Bad {
        std::string text;
        const char* object;
    } bad[] = {
        {kTopology, "other"},  // arc 7 does not exist
        {kTopology, "sea"},    // no such object
        {"{\"objects\":", "land"},
        {"not json", "land"},
        {deep, "land"},
        // A key left open to the end of the text, then a number is looked for past it.
        {unterminated, "land"},
    };
    for (const auto& b : bad) {
        rings.clear();
        EXPECT_FALSE(pack::ReadTopoJsonRings(b.text, b.object, rings, error))
            << b.text.substr(0, 40);
    }
}

TEST(WorldMapGenerator, MakesTheGridFromACoastlineFile) {
    test::TempFolder folder;
    const auto path = folder.WriteGameFile("coast.json", kTopology);
    std::string error;
    const auto cells = pack::GenerateWorldCells(path, "land", error);
    ASSERT_EQ(cells.size(), ocean_map::kCellCount) << error;
    EXPECT_EQ(ocean_map::ClassOf(cells[CellAt(0.0, 0.0)]), CellClass::Land);
    EXPECT_EQ(ocean_map::ClassOf(cells[CellAt(1.1, 0.0)]), CellClass::Coast);
    EXPECT_EQ(ocean_map::ClassOf(cells[CellAt(3.0, 0.0)]), CellClass::Sea);
    EXPECT_EQ(ocean_map::ClassOf(cells[Index(7, kHeight - 1)]), CellClass::Land);  // the cap
    // The small islands towns stand on are kept, each as one cell of land in its coast.
    for (const pack::WorldIsland& island : pack::WorldIslands()) {
        SCOPED_TRACE(std::string(island.name));
        const std::size_t cell = CellAt(island.middle.longitude, island.middle.latitude);
        EXPECT_EQ(ocean_map::ClassOf(cells[cell]), CellClass::Land);
        EXPECT_EQ(ocean_map::ClassOf(cells[cell + 1]), CellClass::Coast);
        EXPECT_EQ(ocean_map::ClassOf(cells[cell + 2]), CellClass::Sea);
    }

    EXPECT_TRUE(pack::GenerateWorldCells(folder.Path() / "none.json", "land", error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace nv7
