// The screen-effect layer: fades to black and white paced by the clock, the mask left up and
// taken down, the digit strips, the pictures of its set-up, and a fade half done on screen.
#include <gtest/gtest.h>

#include "support/golden_frame.h"
#include "ui/display/fade_effector.h"
#include "ui/effects_fixture.h"

namespace nv7 {
namespace {

using test::kBlue565;
using test::kRed565;
using test::kWhite565;

class FadeEffectorTest : public test::DisplayTest {};

TEST_F(FadeEffectorTest, StepsOfTheChannels) {
    test::ColourSprite picture(4, 2, 0x8410);  // red 16, green 32, blue 16
    CFadeEffector fade;
    ASSERT_EQ(fade.Capture(picture), 1);
    EXPECT_EQ(fade.GetMaximum(0), 31);
    EXPECT_EQ(fade.GetMaximum(1), 63);
    struct Case {
        bool black;
        bool towards;
        int step, steps;
        std::uint32_t elapsed, duration;
        int r, g, b;
    };
    const Case cases[] = {
        // All the way to white: the channels' largest values.
        {false, true, 25, 25, 825, 825, 31, 63, 31},
        {true, true, 25, 25, 825, 825, 0, 0, 0},
        // Towards the colour the later of step and clock wins, away from it the earlier.
        {true, true, 5, 10, 0, 100, 16 - 15, 32 - 31, 16 - 15},
        {true, true, 1, 10, 50, 100, 16 - 15, 32 - 31, 16 - 15},
        {true, false, 5, 10, 100, 100, 16 - 15, 32 - 31, 16 - 15},
        {false, true, 3, 31, 0, 1000, 16 + 3, 32 + 6, 16 + 3},
        // Step 0 of a fade away from the colour is the picture itself.
        {false, false, 0, 25, 0, 825, 16, 32, 16},
    };
    for (const Case& c : cases) {
        fade.ComputeStep(c.black, c.towards, c.step, c.steps, c.elapsed, c.duration);
        EXPECT_EQ(fade.GetResult(0, 3, 1), c.r) << c.step << "/" << c.steps;
        EXPECT_EQ(fade.GetResult(1, 3, 1), c.g) << c.step << "/" << c.steps;
        EXPECT_EQ(fade.GetResult(2, 3, 1), c.b) << c.step << "/" << c.steps;
    }
    fade.ComputeStep(false, true, 1, 1, 0, 0);
    ASSERT_EQ(fade.Write(picture), 1);
    EXPECT_EQ(picture.MatchColor({3, 1}, -1), 0xFFFFu);
}

class FadeTest : public test::EffectsTest {
protected:
    void SetUp() override {
        test::EffectsTest::SetUp();
        // Made on the display the fixture started.
        picture = std::make_unique<test::ColourSprite>(640, 480, kRed565);
        picture->Show({0, 0, 640, 480}, 1);
        RunUntil(100);
        ASSERT_EQ(Shown(320, 240), kRed565);
    }
    void TearDown() override {
        picture.reset();
        test::EffectsTest::TearDown();
    }
    // Frames presented and time taken by a call.
    template <class F>
    std::pair<int, std::uint32_t> Measure(F call) {
        const int frames = sink.FrameCount();
        const std::uint32_t start = platform::TickCount();
        call();
        return {sink.FrameCount() - frames, platform::TickCount() - start};
    }
    std::unique_ptr<test::ColourSprite> picture;
};

TEST_F(FadeTest, FewStepsCoverAtOnce) {
    CScreenEffect& effects = ScreenEffect();
    for (int steps : {0, 1}) {
        auto [frames, time] = Measure([&] { effects.FadeToColour(true, steps); });
        // No picture in between: the covered screen is presented once.
        EXPECT_EQ(frames, 1) << steps;
        EXPECT_EQ(time, 0u) << steps;
        EXPECT_EQ(Shown(320, 240), 0x0000) << steps;
        EXPECT_EQ(effects.GetMask(), &effects.GetBuiltInMasker());
        std::tie(frames, time) = Measure([&] { effects.FadeFromColour(true, steps); });

        EXPECT_EQ(frames, 1) << steps;
        EXPECT_EQ(Shown(320, 240), kRed565) << steps;
        EXPECT_EQ(effects.GetMask(), nullptr);
    }
}

TEST_F(FadeTest, TwentyFiveStepsTakeAbout825Milliseconds) {
    CScreenEffect& effects = ScreenEffect();
    auto [frames, time] = Measure([&] { effects.FadeToColour(false, 25); });
    // 24 pictures between, then the white screen.
    EXPECT_EQ(frames, 25);
    EXPECT_LE(time, 825u);
    EXPECT_GE(time, 24u * 33u);
    EXPECT_EQ(Shown(320, 240), kWhite565);

    // On a slow machine (here 100 ms a frame) it ends when the time is up, with fewer pictures.
    test::FrameScript slow([] { platform::AdvanceFakeClock(100); });
    std::tie(frames, time) = Measure([&] { effects.FadeFromColour(false, -1); });
    EXPECT_LT(frames, 12);
    EXPECT_LE(time, 825u + 200u);
    EXPECT_EQ(Shown(320, 240), kRed565);
    // -1 kept the step count.
    EXPECT_EQ(effects.GetBuiltInMasker().GetSteps(), 25);
}

TEST_F(FadeTest, AQuitEndsTheFadeButTheMaskStillGoesUp) {
    CScreenEffect& effects = ScreenEffect();
    test::FrameScript quit([] { SetGameState(GameState::Quit); });
    auto [frames, time] = Measure([&] { effects.FadeToColour(true, 25); });
    EXPECT_LE(frames, 2);
    EXPECT_TRUE(effects.GetBuiltInMasker().IsShown());
    effects.ClearMask();
    EXPECT_FALSE(effects.GetBuiltInMasker().IsShown());
}

TEST_F(FadeTest, AFadeHalfDone) {
    // Bars of red, blue, white and black fading to black; the frame of step 12 of 25.
    test::ColourSprite blue(160, 480, kBlue565), white(160, 480, kWhite565), black(160, 480, 0);
    blue.Show({160, 0, 320, 480}, 2);
    white.Show({320, 0, 480, 480}, 2);
    black.Show({480, 0, 640, 480}, 2);
    RunUntil(200);
    test::Picture565 half;
    int frame = 0;
    test::FrameScript grab([&] {
        if (++frame == 13) half = test::CaptureFrame(sink);
    });
    ScreenEffect().FadeToColour(true, 25);
    ASSERT_GT(half.width, 0);
    const test::Picture565 strip = test::CropPicture(half, {0, 236, 640, 244});
    EXPECT_TRUE(test::MatchesGolden("fade_half_done", strip));
    // Half way every channel has lost about half its range: white's red is near 16 of 31.
    EXPECT_NEAR(strip.At(400, 0) >> 11, 16, 1);
    ScreenEffect().ClearMask();
    blue.Hide();
    white.Hide();
    black.Hide();
}

TEST_F(FadeTest, DigitsFromTheStrips) {
    CSurface target;
    target.Create({60, 14});
    target.FillRect(nullptr, 0x1234);
    const SPoint at{2, 1};
    EXPECT_EQ(ScreenEffect().DrawDigits(&target, "1 2", 1, &at), 1);
    // 1 at x, a blank cell, 2 at x + 24; the strip's transparent top-left pixel stays out.
    EXPECT_EQ(target.MatchColor({3, 2}, -1), test::To565(test::DigitColour(1, 1)));
    EXPECT_EQ(target.MatchColor({20, 5}, -1), 0x1234u);
    EXPECT_EQ(target.MatchColor({30, 5}, -1), test::To565(test::DigitColour(1, 2)));
    EXPECT_EQ(target.MatchColor({2, 1}, -1), test::To565(test::DigitColour(1, 1)));
    EXPECT_EQ(ScreenEffect().DrawDigits(&target, "0", 0, nullptr), 1);
    EXPECT_EQ(target.MatchColor({0, 0}, -1), 0x1234u);
    EXPECT_EQ(target.MatchColor({1, 0}, -1), test::To565(test::DigitColour(0, 0)));
    // Strips outside the two and missing texts draw nothing.
    EXPECT_EQ(ScreenEffect().DrawDigits(&target, "5", 2, nullptr), 1);
    EXPECT_EQ(ScreenEffect().DrawDigits(&target, nullptr, 0, nullptr), 1);
    EXPECT_EQ(target.MatchColor({5, 5}, -1), test::To565(test::DigitColour(0, 0)));
}

TEST_F(FadeTest, PicturesOfTheSetUp) {
    CScreenEffect& effects = ScreenEffect();
    EXPECT_NE(effects.GetDigitStrip(0), nullptr);
    EXPECT_NE(effects.GetDigitStrip(1), nullptr);
    // The folder has no infobox.nv7 or mainbox.nv7: those places stay empty.
    for (int i = 0; i < CScreenEffect::kBoxPieces; ++i)
        EXPECT_EQ(effects.GetBoxPiece(i), nullptr);
    EXPECT_EQ(effects.GetWaitMarkerStrip(), nullptr);
    ASSERT_NE(effects.GetCaption(), nullptr);
    EXPECT_EQ(effects.GetCaption()->GetWidth(), 576);
    EXPECT_EQ(effects.GetCaption()->GetHeight(), 80);
    effects.Teardown();
    EXPECT_EQ(effects.GetDigitStrip(0), nullptr);
    EXPECT_EQ(effects.GetCaption(), nullptr);
    EXPECT_FALSE(effects.GetTipBalloon().GetSurface());
    effects.Setup();
}

}  // namespace
}  // namespace nv7
