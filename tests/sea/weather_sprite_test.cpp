/*
 * Checks the weather drawn over the sea and the search circle laid on it. A test starts a sea
 * event first and creates the effect after it, since the effect takes its picture and its starting
 * state from the event under way. It then advances frame by frame and compares offsets, lightning
 * frames or clouds. Movements that are drawn at random are checked against their limits or their
 * average. The circle is compared with points sent through the same projection.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "edition/edition.h"
#include "sea/sea_view_fixture.h"
#include "sea/view/sea_projection.h"
#include "sea/view/weather_sprite.h"

namespace nv7 {
namespace {

class WeatherTest : public test::SeaViewTest {
protected:
    static void StartEvent(int event) { Data().StartSeaEvent(event); }
    // The offset's change over one frame, each axis read in 0..31 as the sprite keeps it.
    static SPoint Change(SPoint before, SPoint after) {
        // Adding 32 keeps the remainder from going negative: from 30 to 2 reads as 4, and a step
        // of -3 as 29.
        return {(after.x - before.x + 32) % 32, (after.y - before.y + 32) % 32};
    }
};

TEST_F(WeatherTest, FogAndCalmKeepTheCloudsStill) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition has no clouds";
    for (const int event : {kSeaEventFog, kSeaEventCalm}) {
        StartEvent(event);
        CEffectSprite effect;
        ASSERT_TRUE(effect.Create(kSeaViewRect));
        const int x = effect.GetCloud(0).x, y = effect.GetCloud(0).y;
        // Several frames, so that a slow drift would show too.
        for (int frame = 0; frame < 5; ++frame)
            effect.UpdateEffect();
        EXPECT_EQ(effect.GetCloud(0).x, x) << event;
        EXPECT_EQ(effect.GetCloud(0).y, y) << event;
        // Fog shows its keyed picture unmoved.
        if (event == 7) {
            ASSERT_TRUE(effect.GetEffectSurface());
            EXPECT_TRUE(effect.GetEffectSurface()->HasColorKey());
            EXPECT_EQ(effect.GetOffset(), (SPoint{0, 0}));
        }
    }
}

TEST_F(WeatherTest, RainFallsAndTheStormBlowsLeft) {
    struct Case {
        int event;
        int dxMin, dxMax;  // as a change in 0..31
        int dyMin, dyMax;
    };
    // Rain: x += 1 - Random(3) (-1..1), y -= 3..5; storm: x += 3..5, y -= 3..5; snow: y -= 0..2.
    const Case cases[] = {
        {4, 0, 31, 27, 29}, {2, 3, 5, 27, 29}, {3, 3, 5, 27, 29}, {5, 0, 31, 30, 32}};
    for (const Case& c : cases) {
        StartEvent(c.event);
        CEffectSprite effect;
        ASSERT_TRUE(effect.Create(kSeaViewRect));
        ASSERT_TRUE(effect.GetEffectSurface()) << c.event;
        // The steps are drawn at random, so one frame would prove little about the limits.
        for (int frame = 0; frame < 40; ++frame) {
            const SPoint before = effect.GetOffset();
            effect.UpdateEffect();
            const SPoint d = Change(before, effect.GetOffset());
            // A drift of -1..1 reads as 31, 0 or 1, which is not one unbroken range. Events 4 and
            // 5 are therefore tested here and not by the limits in their rows.
            if (c.event == 4 || c.event == 5)
                EXPECT_TRUE(d.x <= 1 || d.x >= 31) << c.event << " dx " << d.x;
            else
                EXPECT_TRUE(d.x >= c.dxMin && d.x <= c.dxMax) << c.event << " dx " << d.x;
            // No movement is counted as 32, so that snow's 0, -1 and -2 become the unbroken range
            // 32, 31, 30.
            const int dy = d.y == 0 ? 32 : d.y;
            EXPECT_TRUE(dy >= c.dyMin && dy <= c.dyMax) << c.event << " dy " << d.y;
        }
    }
}

TEST_F(WeatherTest, ThunderFlashesAtOnceForThreeFramesThenAtRandom) {
    StartEvent(kSeaEventThunder);
    CEffectSprite effect;
    ASSERT_TRUE(effect.Create(kSeaViewRect));
    EXPECT_EQ(effect.GetLightningFrame(), 0);
    // The flash begins at 0 on creation and runs through 3; -1 means that there is none.
    for (const int frame : {1, 2, 3, -1}) {
        effect.UpdateEffect();
        EXPECT_EQ(effect.GetLightningFrame(), frame);
    }
    // The next flashes start with a chance of 1 in 30 a frame.
    int flashes = 0, frames = 0;
    for (; frames < 30000; ++frames) {
        effect.UpdateEffect();
        // Frame 0 comes once in each flash, so this counts flashes and not the frames they last.
        if (effect.GetLightningFrame() == 0) ++flashes;
    }
    // A flash takes 4 frames to pass and the next is about 30 frames in coming, so the average
    // should be near 34. With no flash at all the division gives infinity and the upper limit
    // fails.
    const double gap = static_cast<double>(frames) / flashes;
    EXPECT_GT(gap, 25);
    EXPECT_LT(gap, 40);
    // Reloading during thunder starts a flash at once, as creating does.
    effect.ReloadEffect();
    EXPECT_EQ(effect.GetLightningFrame(), 0);
    // Event 9 has no picture, so the reload must also drop the one from the thunder.
    StartEvent(9);
    effect.ReloadEffect();
    EXPECT_FALSE(effect.GetEffectSurface());
}

TEST_F(WeatherTest, ACloudBlownOutOfTheViewComesBackAtTheOtherSide) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition has no clouds";
    CCloudData cloud;
    cloud.Create(kSeaViewRect, 0);
    ASSERT_TRUE(cloud.light && cloud.light->IsCreated());
    const int w = cloud.light->GetWidth(), h = cloud.light->GetHeight();
    cloud.x = 100;
    // Only the cloud's lowest 2 rows are still in view, so a move of -3 takes it just out.
    cloud.y = kSeaViewRect.top - h + 2;
    cloud.Move(kSeaViewRect, {0, -3});  // out through the top
    // It comes back with a single row showing at the bottom, and at a new x where its whole width
    // fits into the view.
    EXPECT_EQ(cloud.y, kSeaViewRect.bottom - 1);
    EXPECT_GE(cloud.x, kSeaViewRect.left);
    EXPECT_LT(cloud.x, kSeaViewRect.right - w);
    cloud.x = kSeaViewRect.right - 2;
    cloud.y = 200;
    cloud.Move(kSeaViewRect, {5, 0});  // out through the right
    // Likewise sideways: 2 columns in view and a move of 5 take it out, and it returns with one
    // column showing at the left.
    EXPECT_EQ(cloud.x, kSeaViewRect.left - w + 1);
    EXPECT_GE(cloud.y, kSeaViewRect.top);
}

TEST_F(WeatherTest, TheSearchCircleLiesOnTheCurvedSea) {
    C3DMapData projection(kSeaViewRect);
    ASSERT_TRUE(projection.Setup(0));
    CSearchCircleSolidSprite circle(projection, 52);
    const auto& v = circle.GetVertices();
    // Vertex 0 is due north, 52 units ahead; vertex 32 due south.
    for (const auto& [index, picture] :
         {std::pair{0, SFloatPoint{128, 140}}, std::pair{32, SFloatPoint{128, 244}},
          std::pair{16, SFloatPoint{180, 192}}}) {
        // MapToScreen writes its result over the point, so it is given a copy.
        SFloatPoint p = picture;
        float depth = 0;
        ASSERT_TRUE(projection.MapToScreen(p, &depth, nullptr));
        EXPECT_NEAR(v[index].sx, p.x, 1e-3f);
        EXPECT_NEAR(v[index].sy, p.y, 1e-3f);
        EXPECT_NEAR(v[index].rhw, depth, 1e-6f);
        EXPECT_EQ(v[index].diffuse, 0x7FFFFFFFu);
    }
    // Flattened by the perspective.
    EXPECT_LT(v[32].sy - v[0].sy, v[16].sx - v[48].sx);
    // A radius beyond 64 stays inside the picture.
    CSearchCircleSolidSprite wide(projection, 500);
    // The circle's centre is at 128, 192 on the picture. A radius held to 64 puts the north vertex
    // at y = 192 - 64 = 128, where 500 would lie far outside.
    SFloatPoint north{128, 128};
    projection.MapToScreen(north, nullptr, nullptr);
    EXPECT_NEAR(wide.GetVertices()[0].sy, north.y, 1e-3f);
}

}  // namespace
}  // namespace nv7
