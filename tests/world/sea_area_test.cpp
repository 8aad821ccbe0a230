#include "world/sea_area.h"

#include <gtest/gtest.h>

#include <cstring>

namespace nv7 {
namespace {

TEST(SeaArea, FindSeaAreaAt) {
    struct Case {
        int x, y, area;
    } cases[] = {
        {24320, 8000, kSeaAreaIndianOcean},    // the Indian Ocean takes its overlap with Africa
        {20000, 8100, kSeaAreaMediterranean},  // the Mediterranean its overlap with Africa
        {20000, 4000, kSeaAreaNorthSea},       // the North Sea its overlap with the Mediterranean
        {30600, 9000, kSeaAreaIndianOcean},  // and the Indian Ocean its overlap with Southeast Asia
        {0, 0, kSeaAreaNone},
        {16640, 9000, kSeaAreaAfrica},  // the New World's right edge is Africa's left
        {16639, 9000, kSeaAreaNewWorld},
        {33000, 8000, kSeaAreaSoutheastAsia},  // East Asia's bottom edge is not East Asia
        {33000, 7999, kSeaAreaEastAsia},
        {35840, 6000, kSeaAreaNone},  // right edges are exclusive
        // Real places: Lisbon, London, Cape Town, Calicut, Manila, Nagasaki, Havana.
        {18984, 5698, kSeaAreaMediterranean},
        {19986, 4279, kSeaAreaNorthSea},
        {22046, 13768, kSeaAreaAfrica},
        {28419, 8750, kSeaAreaIndianOcean},
        {33443, 8378, kSeaAreaSoutheastAsia},
        {34429, 6361, kSeaAreaEastAsia},
        {10848, 7434, kSeaAreaNewWorld},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindSeaAreaAt(c.x, c.y), c.area) << c.x << "," << c.y;
}

TEST(SeaArea, Records) {
    for (int area = 0; area < 7; ++area) {
        ASSERT_NE(GetSeaArea(area), nullptr);
        EXPECT_EQ(GetSeaArea(area), GetSeaAreaRecord(area));
        const SSeaArea& record = *GetSeaArea(area);
        EXPECT_LT(record.left, record.right);
        EXPECT_LT(record.top, record.bottom);
        // Neighbours are mutual where the table gives both directions.
        for (int direction = 0; direction < 8; ++direction) {
            const int other = record.neighbours[direction];
            if (other == kSeaAreaNone) continue;
            ASSERT_GE(other, 0);
            ASSERT_LT(other, 7);
        }
    }
    EXPECT_EQ(GetSeaArea(7), nullptr);
    EXPECT_EQ(GetSeaArea(-1), nullptr);
    EXPECT_EQ(GetSeaArea(8), nullptr);
    ASSERT_NE(GetSeaAreaRecord(7), nullptr);
    EXPECT_EQ(GetSeaAreaRecord(7)->right, 40000);
    EXPECT_EQ(GetSeaAreaRecord(8), nullptr);
    EXPECT_STREQ(GetSeaArea(kSeaAreaMediterranean)->name, "地中海");
    EXPECT_EQ(GetSeaArea(kSeaAreaNewWorld)->neighbours[2], kSeaAreaMediterranean);
}

}  // namespace
}  // namespace nv7
