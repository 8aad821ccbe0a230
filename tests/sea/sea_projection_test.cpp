#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "sea/view/map_view.h"
#include "sea/view/sea_projection.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

class SeaProjectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(map.Setup(0)); }
    void TearDown() override { GetSystemData().SetDisplayMode(0); }

    // The screen width of the picture's row at v.
    float RowWidth(float pictureY) const {
        SFloatPoint left{0, pictureY}, right{256, pictureY};
        map.MapToScreen(left, nullptr, nullptr);
        map.MapToScreen(right, nullptr, nullptr);
        return right.x - left.x;
    }

    C3DMapData map{kSeaViewRect};
};

TEST_F(SeaProjectionTest, TheUsualViewAtTiltZero) {
    // The horizon is row 5, 112 map units ahead of the fleet.
    EXPECT_EQ(map.GetHorizonIndex(), 10);
    EXPECT_EQ(map.GetHorizonRow(), 80);
    EXPECT_NEAR(map.GetVertices()[10].sy, 72.5f, 1.0f);
    EXPECT_EQ(map.GetHorizonY(), 73);
    // Row 16 lies at the view's bottom, about 928 pixels wide.
    EXPECT_NEAR(map.GetVertices()[32].sy, 464.0f, 1.0f);
    EXPECT_NEAR(map.GetVertices()[33].sx - map.GetVertices()[32].sx, 928.0f, 1.0f);
    // The fleet stands on the view's centre line.
    SFloatPoint fleet{128, 192};
    ASSERT_TRUE(map.MapToScreen(fleet, nullptr, nullptr));
    EXPECT_NEAR(fleet.x, 248.0f, 1.0f);
    // Bands below the horizon; the first picture rows are thinner than a pixel.
    ASSERT_FALSE(map.GetRows().empty());
    EXPECT_LE(map.GetRows().size(), 176u);
    EXPECT_GT(map.GetRows().front().pictureRow, 80);
    int y = map.GetHorizonY();
    for (const SeaRow& row : map.GetRows()) {
        EXPECT_GT(row.height, 0);
        EXPECT_LT(row.left, row.right);
        y += row.height;
    }
    EXPECT_NEAR(y, 464, 2);
}

TEST_F(SeaProjectionTest, TheAuroraTiltLowersTheHorizon) {
    ASSERT_TRUE(map.Setup(17));
    EXPECT_NEAR(map.GetHorizonY(), 150, 6);
    // The near rows leave the bottom of the locked.
    EXPECT_GT(map.GetVertices()[32].sy, 464.0f);
    ASSERT_TRUE(map.Setup(0));
    EXPECT_EQ(map.GetHorizonY(), 73);
}

TEST_F(SeaProjectionTest, ScreenToMapInvertsMapToScreen) {
    for (float y = 84; y < 256; y += 7.5f) {
        for (float x = 0; x <= 256; x += 16) {
            SFloatPoint p{x, y};
            ASSERT_TRUE(map.MapToScreen(p, nullptr, nullptr));
            ASSERT_TRUE(map.ScreenToMap(p)) << x << "," << y;
            EXPECT_NEAR(p.x, x, 0.05f) << x << "," << y;
            EXPECT_NEAR(p.y, y, 0.05f) << x << "," << y;
        }
    }
}

TEST_F(SeaProjectionTest, SizesShrinkAheadOfTheFleet) {
    // At v 0.75 and beyond a thing keeps its row-scaled size; at v 0.5 it is 0.75 of it.
    for (const float y : {192.0f, 224.0f, 128.0f}) {
        SFloatPoint p{128, y};
        float size = 256;
        ASSERT_TRUE(map.MapToScreen(p, nullptr, &size));
        const float factor = y >= 192 ? 1.0f : y / 256 + 0.25f;
        EXPECT_NEAR(size, RowWidth(y) * factor, 0.01f) << y;
    }
    SFloatPoint half{128, 128};
    float size = 256;
    map.MapToScreen(half, nullptr, &size);
    EXPECT_NEAR(size / RowWidth(128), 0.75f, 1e-4f);
}

TEST_F(SeaProjectionTest, PointsOffTheSeaAreRefused) {
    // Right of u 1, before v 0: the point is left as it was.
    for (const SFloatPoint bad : {SFloatPoint{256.5f, 150}, SFloatPoint{-0.5f, 150},
                                  SFloatPoint{100, -1}, SFloatPoint{NAN, 100}}) {
        SFloatPoint p = bad;
        EXPECT_FALSE(map.MapToScreen(p, nullptr, nullptr));
        EXPECT_EQ(std::memcmp(&p, &bad, sizeof p), 0);
    }
    // The sky above the horizon and anything below row 16.
    SFloatPoint sky{248, 60}, below{248, 470};
    EXPECT_FALSE(map.ScreenToMap(sky));
    EXPECT_FALSE(map.ScreenToMap(below));
    // Left of the sea's trapezoid the picture x is negative.
    SFloatPoint edge{0, 100};
    ASSERT_TRUE(map.MapToScreen(edge, nullptr, nullptr));
    SPoint left{static_cast<int>(edge.x) - 5, static_cast<int>(edge.y)};
    ASSERT_TRUE(map.ScreenPointToMap(left));
    EXPECT_LT(left.x, 0);
}

TEST_F(SeaProjectionTest, HazeColoursTheFarRowsOnlyAtTheBestQuality) {
    struct Row {
        int row;
        std::uint32_t diffuse;
        std::uint32_t grey, dim, red;
    };
    const Row rows[] = {
        {16, 0xFFFFFFFF, 0, 0, 0},
        {9, 0xFFFFFFFF, 0, 0, 0},
        {8, 0xFFBFBFBF, 0x383838, 0x080808, 0x380808},
        {7, 0xFF7F7F7F, 0x707070, 0x101010, 0x701010},
        {6, 0xFF3F3F3F, 0xA8A8A8, 0x181818, 0xA81818},
        {0, 0xFF000000, 0xDFDFDF, 0x1F1F1F, 0xDF1F1F},
    };
    for (int mode = 0; mode < 3; ++mode) {
        ASSERT_EQ(map.SetHaze(mode), 1);
        for (const Row& r : rows) {
            for (int side = 0; side < 2; ++side) {
                const platform::TLVertex& v = map.GetVertices()[2 * r.row + side];
                EXPECT_EQ(v.diffuse, r.diffuse) << r.row;
                EXPECT_EQ(v.specular, mode == 0 ? r.grey : mode == 1 ? r.dim : r.red) << r.row;
            }
        }
    }
    for (const int quality : {1, 2}) {
        GetSystemData().SetDisplayMode(quality);
        C3DMapData plain(kSeaViewRect);
        ASSERT_TRUE(plain.Setup(0));
        plain.SetHaze(2);
        for (const platform::TLVertex& v : plain.GetVertices()) {
            EXPECT_EQ(v.diffuse, 0xFFFFFFFFu);
            EXPECT_EQ(v.specular, 0u);
        }
    }
}

TEST(SeaProjection, AViewWithoutAreaIsRefused) {
    C3DMapData empty({16, 32, 16, 464});
    EXPECT_EQ(empty.Setup(0), 0);
    EXPECT_EQ(empty.GetHorizonIndex(), 32);
    EXPECT_TRUE(empty.GetRows().empty());
}

}  // namespace
}  // namespace nv7
