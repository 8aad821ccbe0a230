// The demo folder's route maps draw the land and sea of its own World.dat where the route map
// puts its towns: land where the grid has land, water where it has water, and the coast under
// every town's marker (or open water, for a town on an island too small for the grid's cells).
// Skipped where the demo folder has not been built (the sanitizer build).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/bitmap.h"
#include "core/rect.h"
#include "sea/view/ocean_map_data.h"
#include "support/demo_folder_fixture.h"
#include "tools/demodata/route_map_pictures.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

enum class Drawn { kSea, kLand, kOther };

bool Same(SRgbColor c, const pack::Rgb& rgb) {
    return c.r == rgb.r && c.g == rgb.g && c.b == rgb.b;
}

Drawn DrawnAt(const CBitmap& map, int x, int y) {
    const SRgbColor c = map.PixelRgb(x, y);
    if (Same(c, demodata::kRouteMapSea)) return Drawn::kSea;
    if (Same(c, demodata::kRouteMapLand) || Same(c, demodata::kRouteMapShore)) return Drawn::kLand;
    return Drawn::kOther;
}

class RouteMapPicturesTest : public test::DemoFolderWorldTest {
protected:
    RouteMapPicturesTest() : DemoFolderWorldTest("RouteMap.nv7") {}
    void SetUp() override {
        DemoFolderWorldTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(grid.Load(), 1);
    }

    COceanMapData grid;
};

TEST_F(RouteMapPicturesTest, TheLandIsTheGridsAndEveryTownStandsOnItsCoast) {
    const SRect view{0, 0, demodata::kRouteMapWidth, demodata::kRouteMapHeight};
    for (int area = 0; area <= kSeaAreaWholeWorld; ++area) {
        CBitmap map;
        ASSERT_TRUE(map.LoadLinkBitmap("RouteMap.nv7", area)) << area;
        ASSERT_EQ(map.Width(), view.right);
        ASSERT_EQ(map.Height(), view.bottom);
        const SSeaArea& a = *GetSeaAreaRecord(area);
        const SRect world{a.left, a.top, a.right, a.bottom};
        // Every pixel whose stretch of map units, and a cell round it, is all land or all water
        // in the grid is drawn so.
        int land = 0, sea = 0, other = 0, wrong = 0;
        std::ostringstream first;
        for (int y = 0; y < view.bottom; ++y) {
            const int top = world.top + y * world.Height() / view.bottom;
            const int bottom = world.top + ((y + 1) * world.Height() - 1) / view.bottom;
            for (int x = 0; x < view.right; ++x) {
                const int left = world.left + x * world.Width() / view.right;
                const int right = world.left + ((x + 1) * world.Width() - 1) / view.right;
                int landCells = 0, cells = 0;
                for (int cy = top / 16 - 1; cy <= bottom / 16 + 1; ++cy)
                    for (int cx = left / 16 - 1; cx <= right / 16 + 1; ++cx, ++cells)
                        landCells += grid.IsLandCell(cx, std::clamp(cy, 0, 1249));
                if (landCells != 0 && landCells != cells) continue;
                const Drawn want = landCells == 0 ? Drawn::kSea : Drawn::kLand;
                const Drawn got = DrawnAt(map, x, y);
                (want == Drawn::kSea ? sea : land) += 1;
                if (got == Drawn::kOther) {
                    ++other;
                } else if (got != want && wrong++ == 0) {
                    first << " first at (" << x << ", " << y << ")";
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "area " << area << first.str();
        EXPECT_GT(land, 2000) << "area " << area;
        EXPECT_GT(sea, 2000) << "area " << area;
        // Only the whole world's map writes over its land and sea: the areas' outlines and
        // names, over a small share of it.
        if (area == kSeaAreaWholeWorld)
            EXPECT_LT(other, (land + sea) / 20);
        else
            EXPECT_EQ(other, 0) << "area " << area;

        if (area == kSeaAreaWholeWorld) continue;  // it shows no towns
        for (int t = 0; t < edition::kTownCount; ++t) {
            const CTown& town = GetTownTable().GetTown(t);
            if (town.GetSeaAreaIndex() != area) continue;
            const SWorldPoint at = town.GetPosition();
            const SPoint centre = MapPointBetweenRects(world, {at.x, at.y}, view);
            // An island smaller than a cell is not in the grid: the town stands in open water
            // there, and so does its marker.
            int landAround = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    landAround += grid.IsLandCell(at.x / 16 + dx, at.y / 16 + dy);
            if (landAround == 0) {
                EXPECT_EQ(DrawnAt(map, centre.x, centre.y), Drawn::kSea) << "town " << t;
                continue;
            }
            // The coast passes under the town's marker, 16 x 16 about its place.
            bool nearLand = false, nearSea = false;
            constexpr int kNear = 7;
            for (int dy = -kNear; dy <= kNear; ++dy)
                for (int dx = -kNear; dx <= kNear; ++dx) {
                    const int x = centre.x + dx, y = centre.y + dy;
                    if (x < 0 || y < 0 || x >= view.right || y >= view.bottom) continue;
                    nearLand |= DrawnAt(map, x, y) == Drawn::kLand;
                    nearSea |= DrawnAt(map, x, y) == Drawn::kSea;
                }
            EXPECT_TRUE(nearLand && nearSea)
                << "town " << t << " in area " << area << " at " << centre.x << "," << centre.y
                << (nearLand ? " on land" : " at sea");
        }
    }
}

}  // namespace
}  // namespace nv7
