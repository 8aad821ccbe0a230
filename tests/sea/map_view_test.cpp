#include <gtest/gtest.h>

#include "sea/sea_view_fixture.h"

namespace nv7 {
namespace {

class MapViewTest : public test::SeaViewTest {};

TEST_F(MapViewTest, CapturesOfBothSeaModes) {
    for (const bool threeD : {true, false}) {
        for (const int quality : {0, 2}) {
            GetSystemData().SetDisplayMode(quality);
            MakeView(threeD);
            Frame(2);
            const std::string name = std::string("sea_view_") + (threeD ? "3d" : "flat") + "_q" +
                                     std::to_string(quality);
            EXPECT_TRUE(test::MatchesGolden(GoldenName(name), SeaPicture()));
            view.reset();
        }
    }
}

}  // namespace
}  // namespace nv7
