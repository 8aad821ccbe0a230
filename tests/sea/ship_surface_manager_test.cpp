/*
 * Checks how the ship picture manager hands out surfaces: a picture is loaded on the first request
 * and the same pointer comes back afterwards, so the tests compare addresses as well as contents.
 * Numbers outside the edition's range give null. The last test takes the picture file away and
 * follows a failed load through to drawing.
 */
#include <gtest/gtest.h>

#include "edition/edition.h"
#include "sea/sea_view_fixture.h"
#include "sea/view/ship_surface_manager.h"
#include "support/temp_folder.h"

namespace nv7 {
namespace {

class ShipPicturesTest : public test::SeaViewTest {};

TEST_F(ShipPicturesTest, EachPictureIsLoadedOnceAndMirroredTwinsAreTheirOwn) {
    CShipSurfaceManager pictures;
    CSurface* shell = pictures.GetShellPicture();
    ASSERT_TRUE(shell);
    EXPECT_EQ(pictures.GetShellPicture(), shell);
    EXPECT_TRUE(shell->HasColorKey());
    // A picture's identity is its number together with the mirror flag, so number 3 must give two
    // surfaces, each stable when asked for again.
    CSurface* plain = pictures.GetShipPicture(3, false);
    CSurface* mirrored = pictures.GetShipPicture(3, true);
    ASSERT_TRUE(plain && mirrored);
    EXPECT_NE(plain, mirrored);
    EXPECT_EQ(pictures.GetShipPicture(3, true), mirrored);
    // The gauge frames are unkeyed (the base edition does not use them).
    if constexpr (edition::kIsBase) {
        EXPECT_FALSE(pictures.GetGaugePicture(0));
        EXPECT_FALSE(pictures.GetShipPicture(38, false));
    } else {
        ASSERT_TRUE(pictures.GetGaugePicture(1));
        EXPECT_FALSE(pictures.GetGaugePicture(1)->HasColorKey());
    }
    // 40 and -1 lie outside the range in both editions, while 38 is missing from the base edition
    // alone.
    EXPECT_FALSE(pictures.GetShipPicture(40, false));
    EXPECT_FALSE(pictures.GetShipPicture(-1, false));
    // Clash marks by step: 56, 58, 56, 57, 56, 59, 56, 57.
    EXPECT_EQ(pictures.GetMarkSurface(0), pictures.GetMarkSurface(2));
    // Steps 1 and 3 stand for pictures 58 and 57, steps 3 and 7 both for 57. Step 8 is past the
    // eight-step cycle and gives null.
    EXPECT_NE(pictures.GetMarkSurface(1), pictures.GetMarkSurface(3));
    EXPECT_EQ(pictures.GetMarkSurface(3), pictures.GetMarkSurface(7));
    EXPECT_FALSE(pictures.GetMarkSurface(8));
}

TEST_F(ShipPicturesTest, TheCreatureFlagshipBringsItsOwnColours) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition's pictures stop at 37";
    CShipSurfaceManager pictures;
    // The hull at the centre of the north-facing cell.
    const auto hull = [&](int type) {
        return pictures.GetShipPicture(type, false)->MatchColor({32, 40}, -1);
    };
    EXPECT_EQ(hull(0), hull(33));
    EXPECT_NE(hull(0), hull(38));
}

TEST_F(ShipPicturesTest, AMissingPictureAnswersNoneThenAnEmptySurface) {
    const test::TempFolder empty;  // the game folder holds no ship.nv7 now
    CShipSurfaceManager pictures;
    EXPECT_FALSE(pictures.GetSplashPicture(1));
    // Only the first failed request returns null. Later ones return a surface object that was
    // never created, so a null check is not enough: callers must also ask IsCreated.
    CSurface* again = pictures.GetSplashPicture(1);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->IsCreated());
    CSurface target;
    ASSERT_TRUE(target.Create({64, 64}));
    SShipDrawRequest request;
    request.target = &target;
    request.dest = {0, 0, 64, 64};
    request.source = {0, 0, 64, 64};
    // Drawing with no ship picture to be had must return 0, even though the target and both
    // rectangles are valid.
    EXPECT_EQ(pictures.DrawShip(request), 0);
}

}  // namespace
}  // namespace nv7
