// The music of a place: sea areas by number, towns by their culture.
#include <gtest/gtest.h>

#include <map>

#include "edition/edition.h"
#include "game/title/place_music.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

using PlaceMusicTest = test::WorldTest;

TEST_F(PlaceMusicTest, SeaAreasHaveTracksFourToTen) {
    // Area 3 has track 7 in the cases below, so the 4 expected for -1 shows that an invalid area
    // does not fall back on the current one.
    GetWorld().SetCurrentSeaArea(3);
    // Areas 0, 3 and 6 fit 4 + area; 7, 8 and 9 do not, giving 4, 7 and 4.
    const std::map<int, int> cases = {{0, 4}, {3, 7}, {6, 10}, {7, 4}, {8, 7}, {9, 4}, {-1, 4}};
    for (const auto& [area, track] : cases)
        EXPECT_EQ(SeaAreaBgmTrack(area), track) << area;
}

TEST_F(PlaceMusicTest, TownsHaveTheTrackOfTheirCulture) {
    // The track of each culture, as the table gives it.
    const std::map<int, int> byCulture = {
        {0, 11},  {1, 11},  {2, 11},  {3, 11},  {4, 12},  {5, 12},  {6, 12},           {7, 12},
        {8, 13},  {9, 13},  {10, 14}, {11, 14}, {12, 13}, {13, 15}, {14, 16},          {15, 16},
        {16, 17}, {17, 17}, {18, 18}, {19, 19}, {20, 19}, {21, 11}, {kCultureNone, 11}};
    int towns = 0;
    for (int town = 0; town < edition::kTownCount; ++town) {
        const int culture = GetTownTable().GetTown(town).GetCultureIndex();
        // Stops the test at an unlisted culture, since at() below would throw for it.
        ASSERT_TRUE(byCulture.contains(culture)) << town;
        EXPECT_EQ(TownBgmTrack(town), byCulture.at(culture)) << town << " " << culture;
        // Counts only towns of culture 12, whose track 13 breaks the rising order between 14 and
        // 15; with none, the loop would pass without trying it.
        towns += culture == 12;
    }
    EXPECT_GT(towns, 0) << "a town of culture 12 was tried";
    EXPECT_EQ(TownBgmTrack(edition::kTownNone), 11) << "at sea";
    EXPECT_EQ(TownBgmTrack(-1), 11);
}

}  // namespace
}  // namespace nv7
