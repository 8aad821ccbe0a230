/*
 * Checks the sky strip above the sea: which picture it shows for the weather, how one picture
 * dissolves into the next, and how it scrolls with the fleet. Each test sets the weather and then
 * calls Update, which moves a running dissolve on by one step. Results are compared pixel by pixel
 * with pictures loaded straight from the file, and in the last test with the displayed frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sea/sea_view_fixture.h"
#include "sea/view/sea_projection.h"
#include "sea/view/sky_sprite.h"
#include "ui/display/dissolve_pattern.h"
#include "world/world.h"

namespace nv7 {
namespace {

class SkyTest : public test::SeaViewTest {
protected:
    void SetUp() override {
        SeaViewTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // set-up here would still run.
        if (IsSkipped()) return;
        ASSERT_TRUE(projection.Setup(0));
        ASSERT_TRUE(sky.Create({16, 32, 480, 80}));
    }
    // Loads the picture separately from the sprite, so the expected pixels do not depend on the
    // code under test.
    static std::vector<std::uint16_t> Picture(int n) {
        CSurface picture;
        picture.LoadIndexedImage("Sky.nv7", n, n, false);
        return Pixels(picture);
    }
    // Whether every pixel of the shown picture is from `fresh` at the first `steps` positions
    // of the dissolve pattern and from `old` elsewhere.
    ::testing::AssertionResult Dissolved(const std::vector<std::uint16_t>& old,
                                         const std::vector<std::uint16_t>& fresh, int steps) {
        const auto shown = Pixels(*sky.GetShown());
        const int width = sky.GetShown()->GetWidth();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            bool copied = false;
            for (int s = 0; s < steps; ++s) {
                const SPoint at = kDissolvePattern[static_cast<std::size_t>(s)];
                // The pattern repeats in 4 by 4 tiles, and a step copies one position of every
                // tile. Pixel (5, 2) sits at (1, 2) of its tile, so it turns fresh at the step
                // that names (1, 2). Both vectors must be as large as the shown picture.
                copied |= x % 4 == at.x && y % 4 == at.y;
            }
            if (shown[i] != (copied ? fresh[i] : old[i]))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " after " << steps << " steps";
        }
        return ::testing::AssertionSuccess();
    }

    C3DMapData projection{kSeaViewRect};
    CSkySprite sky;
};

TEST_F(SkyTest, AWeatherChangeDissolvesInSixteenStepsInThePatternsOrder) {
    GetWorld().SetWeather(2, 100);
    sky.Update(projection);
    EXPECT_EQ(sky.GetPictureNumber(), 2);
    // The first picture has nothing to dissolve from, so it is there in full after one Update.
    EXPECT_FALSE(sky.GetIncoming());
    const auto two = Picture(2), five = Picture(5), seven = Picture(7);
    ASSERT_EQ(Pixels(*sky.GetShown()), two);
    GetWorld().SetWeather(5, 100);
    for (int step = 1; step <= 16; ++step) {
        sky.Update(projection);
        ASSERT_TRUE(sky.GetIncoming());
        EXPECT_TRUE(Dissolved(two, five, step));
    }
    // After step 16 all pixels are new but the incoming picture is still held; it takes a
    // seventeenth Update to let it go.
    sky.Update(projection);
    EXPECT_FALSE(sky.GetIncoming());
    EXPECT_EQ(Pixels(*sky.GetShown()), five);

    // A change while a dissolve runs starts again over the partly dissolved picture.
    GetWorld().SetWeather(2, 100);
    for (int step = 0; step < 3; ++step)
        sky.Update(projection);
    GetWorld().SetWeather(7, 100);
    sky.Update(projection);
    EXPECT_EQ(sky.GetDissolveStep(), 1);
    // The expected starting picture is 5 with the first three pattern positions already taken from
    // 2, which is 3 pixels in each tile of 16. After one step towards 7, the first position comes
    // from 7, the next two still from 2 and the rest from 5.
    auto partly = five;
    const int width = sky.GetShown()->GetWidth();
    for (std::size_t i = 0; i < partly.size(); ++i) {
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        for (int s = 0; s < 3; ++s) {
            const SPoint at = kDissolvePattern[static_cast<std::size_t>(s)];
            if (x % 4 == at.x && y % 4 == at.y) partly[i] = two[i];
        }
    }
    EXPECT_TRUE(Dissolved(partly, seven, 1));
}

TEST_F(SkyTest, TheAuroraAndTheFastestQualityChangeAtOnce) {
    GetWorld().SetWeather(0, 100);
    sky.Update(projection);
    sky.SetAuroraMode(true);
    sky.Update(projection);
    EXPECT_EQ(sky.GetPictureNumber(), kAuroraSky);
    EXPECT_FALSE(sky.GetIncoming());
    // Dim haze: the far row's specular colour is f / 8.
    EXPECT_EQ(projection.GetVertices()[0].specular, 0x1F1F1Fu);
    sky.SetAuroraMode(false);
    sky.Update(projection);
    EXPECT_EQ(sky.GetPictureNumber(), 0);
    EXPECT_FALSE(sky.GetIncoming());
    EXPECT_EQ(projection.GetVertices()[0].specular, 0xDFDFDFu);

    GetSystemData().SetDisplayMode(2);
    GetWorld().SetWeather(8, 100);
    sky.Update(projection);
    EXPECT_FALSE(sky.GetIncoming());
    EXPECT_EQ(Pixels(*sky.GetShown()), Picture(8));
}

TEST_F(SkyTest, SailingEastScrollsAPixelEvery32MapUnitsAndWraps) {
    GetWorld().SetWeather(1, 100);
    sky.Update(projection);
    EXPECT_EQ(sky.GetScrollPosition(), 64);
    // A negative amount is east. The position starts at 64, half a column, and 128 units make a
    // column: 64 units east add 256, giving 320 and so column 2.
    sky.Scroll(-64 * kFineScale);  // 64 map units east
    EXPECT_EQ(sky.GetScrollColumn(), 2);
    sky.Scroll(64 * kFineScale);
    EXPECT_EQ(sky.GetScrollPosition(), 64);
    sky.Scroll(32 * kFineScale);  // 32 map units west, past the start: the picture's far end
    // From 64, a step of 128 west gives -64, which wraps to the full width less 64, halfway into
    // column 639.
    EXPECT_EQ(sky.GetScrollPosition(), 640 * kFineScale - 64);
    EXPECT_EQ(sky.GetScrollColumn(), 639);
}

TEST_F(SkyTest, TheSkyRepeatsSidewaysWithoutASeam) {
    GetWorld().SetWeather(4, 100);
    sky.Update(projection);
    // Column 630 at the view's left edge: ten columns to the picture's end, then its start.
    sky.Scroll(-(630 * 128 - 64) * 32);
    ASSERT_EQ(sky.GetScrollColumn(), 630);
    sky.Update(projection);
    GetDisplay().DisplayFrame();
    const auto picture = Picture(4);
    const int y = 60;  // 13 rows above the horizon at 73
    // Picture row 128 lies on the horizon, so screen row 60 shows row 128 - 13 = 115.
    const int row = 128 - (projection.GetHorizonY() - y);
    for (int x = 16; x < 480; ++x)
        ASSERT_EQ(sink.PixelAt(x, y),
                  picture[static_cast<std::size_t>(row) * 640 + (630 + x - 16) % 640])
            << x;
}

}  // namespace
}  // namespace nv7
