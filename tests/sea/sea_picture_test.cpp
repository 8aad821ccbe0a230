#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "sea/sea_view_fixture.h"
#include "sea/view/sea_picture.h"
#include "world/town/town.h"

namespace nv7 {
namespace {

class SeaPictureTest : public test::SeaViewTest {
protected:
    // The hero's fleet (and its flagship unit) moved to a map position.
    void MoveFleet(SWorldPoint at) {
        Fleet().SetPosition(at);
        Unit(0).finePosition = {at.x * kFineScale, at.y * kFineScale};
    }
};

TEST(SeaPictureOrigin, CellsAndSubCellOffsetsAreFloorsEvenAtTheEdges) {
    struct Case {
        SWorldPoint fleet;
        SPoint cell;
        SPoint sub;
    };
    const Case cases[] = {
        {{20008, 10008}, {1242, 613}, {8, 8}},
        {{128, 192}, {0, 0}, {0, 0}},
        // West of x 128 the picture starts across the seam.
        {{127, 192}, {2499, 0}, {15, 0}},
        {{50, 5000}, {2495, 300}, {2, 8}},
        // North of y 192 the picture starts above the grid: whole cells upwards, offsets 0-15.
        {{20000, 100}, {1242, -6}, {0, 4}},
        {{20000, 0}, {1242, -12}, {0, 0}},
        {{20000, 191}, {1242, -1}, {0, 15}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LandOrigin(c.fleet), c.cell) << c.fleet.x << "," << c.fleet.y;
        const SRect rect = GetLandSubCellRect(c.fleet, {0, 0, 256, 256});
        EXPECT_EQ(rect, (SRect{c.sub.x, c.sub.y, 256 + c.sub.x, 256 + c.sub.y}));
        EXPECT_LE(rect.right, kLandSurfaceSize);
        EXPECT_LE(rect.bottom, kLandSurfaceSize);
    }
}

TEST_F(SeaPictureTest, ShiftingTheLandDrawsWhatAFullRedrawDraws) {
    struct Move {
        const char* what;
        SWorldPoint from, to;
    };
    const Move moves[] = {
        {"one cell east", {20008, 10008}, {20024, 10008}},
        {"two cells north-west", {20008, 10008}, {19976, 9976}},
        {"across the seam westwards", {130, 5000}, {120, 5000}},
        {"across the seam eastwards", {39990, 5000}, {10, 5000}},
        {"a jump of seventeen cells", {20008, 10008}, {20008 + 17 * 16, 10008}},
        {"to the north edge", {20008, 200}, {20008, 150}},
    };
    for (const int quality : {0, 2}) {
        GetSystemData().SetDisplayMode(quality);
        for (const Move& m : moves) {
            MoveFleet(m.from);
            CLandSurface shifted;
            ASSERT_TRUE(shifted.Create({kLandSurfaceSize, kLandSurfaceSize}, &map));
            MoveFleet(m.to);
            shifted.Update();
            CLandSurface fresh;
            ASSERT_TRUE(fresh.Create({kLandSurfaceSize, kLandSurfaceSize}, &map));
            EXPECT_EQ(shifted.GetTopLeftCell(), fresh.GetTopLeftCell()) << m.what;
            EXPECT_EQ(Pixels(*shifted.GetFront()), Pixels(*fresh.GetFront()))
                << m.what << " at quality " << quality;
            EXPECT_EQ(shifted.GetFront()->HasColorKey(), quality != 2 ? 1 : 0) << m.what;
        }
    }
}

TEST_F(SeaPictureTest, RowsBeyondTheNorthEdgeAreLand) {
    GetSystemData().SetDisplayMode(2);
    MoveFleet({20008, 40});
    CLandSurface land;
    ASSERT_TRUE(land.Create({kLandSurfaceSize, kLandSurfaceSize}, &map));
    CSurface chip;
    ASSERT_TRUE(LoadChipPicture(chip, kChipSheetEntry));
    // The top rows of cells lie north of the grid: the land tiles of row 14.
    const auto landPixel = static_cast<std::uint16_t>(chip.MatchColor({1, 14 * 16 + 1}, -1));
    platform::LockedPixels locked;
    ASSERT_TRUE(land.GetFront()->Lock(locked));
    EXPECT_EQ(locked.Row(1)[1], landPixel);
    EXPECT_EQ(land.GetTopLeftCell().y, -10);
}

TEST_F(SeaPictureTest, TheBestQualitiesDriftThePatternAndTheFastestHasNone) {
    GetSystemData().SetDisplayMode(2);
    TSeaLayers<CSurface> plain;
    ASSERT_TRUE(plain.Create(&map));
    EXPECT_FALSE(plain.ocean);
    EXPECT_FALSE(plain.land->GetFront()->HasColorKey());

    GetSystemData().SetDisplayMode(0);
    // The pattern keeps still against the world: a move of a whole tile (32 units) leaves it
    // where the current alone takes it, a move of one unit shifts it by one texel.
    COceanSurface still, tile, unit;
    for (COceanSurface* pattern : {&still, &tile, &unit})
        ASSERT_TRUE(pattern->Create({kOceanPatternSize, kOceanPatternSize}));
    still.UpdateScroll();
    MoveFleet({fleetAt.x + 32, fleetAt.y - 32});
    tile.UpdateScroll();
    MoveFleet({fleetAt.x + 33, fleetAt.y - 32});
    unit.UpdateScroll();
    EXPECT_EQ(tile.GetScroll(), still.GetScroll());
    EXPECT_EQ(unit.GetScroll().x, (still.GetScroll().x + 128) % 4096);
    SRect rect;
    unit.GetScrolledRect(rect, {0, 0, 256, 256});
    EXPECT_EQ(rect.right - rect.left, 256);
    EXPECT_LE(rect.right, kOceanPatternSize);
}

TEST_F(SeaPictureTest, MarksAreClippedToThePicture) {
    for (int i = 0; i < edition::kTownCount; ++i)
        GetTownTable().GetTown(i).SetDiscovered(false);
    CTown& town = GetTownTable().GetTown(10);
    town.SetInUse(true);
    town.SetDiscovered(true);
    CSurface city, port;
    ASSERT_TRUE(LoadChipPicture(city, kCityMarkEntry));
    ASSERT_TRUE(LoadChipPicture(port, kPortMarkEntry));
    // Unkeyed, every pixel of the mark shows where it was drawn.
    CSurface& mark = town.IsCity() ? city : port;
    const int width = mark.GetWidth();
    const SWorldPoint p = town.GetPosition();
    struct Case {
        int left;  // the mark's picture x
        int drawn;
    };
    for (const Case c :
         {Case{-width / 2, width - width / 2}, Case{250, 6}, Case{256, 0}, Case{-width, 0}}) {
        CSurface picture;
        ASSERT_TRUE(picture.Create({256, 256}));
        picture.FillRect(nullptr, 0);
        // The fleet placed so that the mark's top-left falls at (left, 100).
        MoveFleet({p.x + 128 - c.left, p.y + 92});
        DrawTownMarksOnto(picture, city, port);
        int columns = 0;
        const auto pixels = Pixels(picture);
        for (int x = 0; x < 256; ++x) {
            bool any = false;
            for (int y = 100; y < 100 + mark.GetHeight() && y < 256; ++y)
                any |= pixels[static_cast<std::size_t>(y) * 256 + x] != 0;
            columns += any;
        }
        EXPECT_EQ(columns, c.drawn) << c.left;
    }
}

// A town's mark stands on its coast when the middle of the mark, as the sea view draws it,
// lies on the water along the shore (a coast cell) or on land at the shore (a land cell beside
// one that is not land), not out on the open sea nor inland.
bool StandsOnCoast(const COceanMapData& map, SWorldPoint p) {
    const int cx = p.x / 16, cy = p.y / 16;
    const std::uint16_t cell = map.GetCell(cx, cy);
    if (COceanMapData::IsCoast(cell)) return true;
    if (!COceanMapData::IsLand(cell)) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!map.IsLandCell(cx + dx, cy + dy)) return true;
    return false;
}

// Every town's mark stands on its coast in the demo world, islands' towns on their islands'
// (Funchal on Madeira, St Helena's town on St Helena): the sea view draws a mark from the
// town's place to the east and south, so a place on the shore put its mark out to sea.
TEST_F(SeaPictureTest, EveryTownsMarkStandsOnItsCoastInTheDemoWorld) {
    const std::string folder = edition::kIsBase ? test::BaseDemoDataDir() : test::DemoDataDir();
    std::ifstream file(folder + "/World.dat", std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    COceanMapData demo;
    ASSERT_TRUE(demo.LoadFromBytes(bytes));
    CSurface city, port, picture;
    ASSERT_TRUE(LoadChipPicture(city, kCityMarkEntry));
    ASSERT_TRUE(LoadChipPicture(port, kPortMarkEntry));
    ASSERT_TRUE(picture.Create({256, 256}));
    for (int i = 0; i < edition::kTownCount; ++i)
        GetTownTable().GetTown(i).SetDiscovered(false);
    for (int i = 0; i < edition::kTownCount; ++i) {
        CTown& town = GetTownTable().GetTown(i);
        town.SetInUse(true);
        town.SetDiscovered(true);
        // The fleet placed so that the town's place falls at (100, 100) of the picture.
        const SWorldPoint p = town.GetPosition();
        const SWorldPoint fleet{p.x + 28, p.y + 92};
        MoveFleet(fleet);
        picture.FillRect(nullptr, 0);
        DrawTownMarksOnto(picture, city, port);
        town.SetDiscovered(false);
        // Unkeyed, the mark is a filled rectangle: its middle in map units.
        const auto pixels = Pixels(picture);
        SRect drawn{256, 256, 0, 0};
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (pixels[static_cast<std::size_t>(y) * 256 + x] != 0)
                    drawn = {std::min(drawn.left, x), std::min(drawn.top, y),
                             std::max(drawn.right, x + 1), std::max(drawn.bottom, y + 1)};
        ASSERT_FALSE(drawn.IsEmpty()) << "town " << i;
        const SWorldPoint middle{fleet.x - 128 + (drawn.left + drawn.right) / 2,
                                 fleet.y - 192 + (drawn.top + drawn.bottom) / 2};
        EXPECT_TRUE(StandsOnCoast(demo, middle))
            << "town " << i << " at (" << p.x << ", " << p.y << "): its mark stands at ("
            << middle.x << ", " << middle.y << ")";
    }
}

}  // namespace
}  // namespace nv7
