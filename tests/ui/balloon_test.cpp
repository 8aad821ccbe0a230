// The tip and speech balloons: placement and clamping, the side flip and the tail that keeps
// pointing at the speaker, long texts cut inside the balloon's surface, the nesting of screens,
// and the pictures of both (golden frames).
#include <gtest/gtest.h>

#include <string>

#include "support/golden_frame.h"
#include "ui/effects_fixture.h"
#include "ui/sprites/balloon.h"
#include "world/object.h"

namespace nv7 {
namespace {

constexpr SRect kScreen{0, 0, 640, 480};
// Around the balloons of the golden pictures.
constexpr SRect kTipArea{96, 62, 166, 104};
constexpr SRect kAboveArea{290, 146, 390, 204};
constexpr SRect kFlippedArea{36, 302, 92, 338};

TEST(PlaceBalloon, AroundTheAnchorAndIntoBounds) {
    struct Case {
        SPoint anchor;
        int placement;
        SRect expected;
    };
    const Case cases[] = {
        {{100, 100}, 0, {100, 60, 150, 100}},   // above, right
        {{100, 100}, 1, {50, 60, 100, 100}},    // above, left
        {{100, 100}, 2, {100, 100, 150, 140}},  // below, right
        {{100, 100}, 3, {50, 100, 100, 140}},   // below, left
        {{620, 100}, 0, {590, 60, 640, 100}},   // pushed left off the right edge
        {{10, 20}, 1, {0, 0, 50, 40}},          // pushed right and down
        {{600, 470}, 2, {590, 440, 640, 480}},  // pushed up and left
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBalloon(c.anchor, c.placement, {50, 40}, kScreen), c.expected)
            << c.anchor.x << "," << c.anchor.y << " placement " << c.placement;
    // A balloon larger than its bounds keeps its top-left edge in them.
    EXPECT_EQ(PlaceBalloon({5, 5}, 3, {50, 40}, {0, 0, 30, 30}), (SRect{0, 0, 50, 40}));
}

class BalloonTest : public test::EffectsTest {};

TEST_F(BalloonTest, TipBalloonSizedToItsTextAndKeptInItsSurface) {
    CBalloon& tip = ScreenEffect().GetTipBalloon();
    struct Case {
        std::string text;
        SSize size;
    };
    const Case cases[] = {
        {"abc", {3 * 6 + 8, 12 + 8}},
        {"ab\nabcd", {4 * 6 + 8, 26 + 8}},
        // 60 characters and three lines do not fit: the balloon is its surface's size and the
        // text is cut at its edge.
        {std::string(60, 'x'), {320, 12 + 8}},
        {"a\nb\nc", {6 + 8, 34}},
    };
    for (const Case& c : cases) {
        ShowTipBalloon(c.text.c_str(), {630, 100}, 0, 0, 650, nullptr);
        EXPECT_TRUE(tip.IsShown()) << c.text;
        const SRect& source = tip.GetSourceRect();
        EXPECT_EQ(source, (SRect{0, 0, c.size.cx, c.size.cy})) << c.text;
        // Near the right edge the balloon moves left onto the screen.
        EXPECT_EQ(tip.GetScreenRect().right, 640) << c.text;
        EXPECT_EQ(tip.GetAnchor().x, 630);
    }
    HideTipBalloon();
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(BalloonTest, ScreensNestAndHideTheTip) {
    CBalloon& tip = ScreenEffect().GetTipBalloon();
    EXPECT_EQ(tip.EnterScreen(), 0);
    ShowTipBalloon("tip", {100, 100}, 0, 0, 650, nullptr);
    EXPECT_EQ(tip.EnterScreen(), 1);
    EXPECT_FALSE(tip.IsShown());
    EXPECT_EQ(tip.LeaveScreen(), 1);
    EXPECT_EQ(tip.LeaveScreen(), 0);
}

TEST_F(BalloonTest, NameTip) {
    class Named final : public CObject {
    public:
        ClassCode GetClassCode() const override { return ClassCode::Town; }
        int GetObjectIndex() const override { return 0; }
        std::string GetName() const override { return "Lisboa"; }
        int GetNameLength() const override { return 16; }
        bool IsInUse() const override { return true; }
    } town;
    ShowNameTipBalloon(town, {100, 100}, 2, 0, 650, nullptr);
    EXPECT_EQ(ScreenEffect().GetTipBalloon().GetScreenRect(), (SRect{100, 100, 144, 120}));
    HideTipBalloon();
}

TEST_F(BalloonTest, SpeechBalloonSidesAndTail) {
    CMesBalloon& speech = ScreenEffect().GetSpeechBalloon();
    // "abcd": 24 x 12, the body 40 x 28, the tail 8 more on the speaker's side.
    struct Case {
        const char* what;
        SRect speaker;
        int side;
        int shownSide;
        SRect placed;
        SPoint tail;
    };
    const Case cases[] = {
        {"left of the speaker", {300, 200, 340, 240}, 0, 0, {252, 206, 300, 234}, {40, 10}},
        {"above", {300, 200, 340, 240}, 1, 1, {300, 164, 340, 200}, {16, 28}},
        {"right", {300, 200, 340, 240}, 2, 2, {340, 206, 388, 234}, {0, 10}},
        {"below", {300, 200, 340, 240}, 3, 3, {300, 240, 340, 276}, {16, 0}},
        // At the left edge the balloon would cover its speaker: it goes to the right, its
        // tail on the left.
        {"flipped at the left edge", {0, 200, 40, 240}, 0, 2, {40, 206, 88, 234}, {0, 10}},
        // Pushed down 10 pixels by the top of the clip: the tail 10 pixels higher.
        {"pushed down", {300, 0, 340, 8}, 0, 0, {252, 0, 300, 28}, {40, 0}},
        {"pushed up", {300, 464, 340, 480}, 2, 2, {340, 452, 388, 480}, {0, 16}},
    };
    for (const Case& c : cases) {
        ShowSpeechBalloon("abcd", c.speaker, c.side, 0, nullptr, 660);
        EXPECT_EQ(speech.GetShownSide(), c.shownSide) << c.what;
        EXPECT_EQ(speech.GetScreenRect(), c.placed) << c.what;
        EXPECT_EQ(speech.GetTailCell(), c.tail) << c.what;
    }
    // Nothing without a text.
    HideSpeechBalloon();
    ShowSpeechBalloon("", {300, 200, 340, 240}, 0, 0, nullptr, 660);
    EXPECT_FALSE(speech.IsShown());
}

TEST_F(BalloonTest, LongSpeechIsCutInsideTheSurface) {
    CMesBalloon& speech = ScreenEffect().GetSpeechBalloon();
    const std::string longText =
        std::string(70, 'x') + "\n" + std::string(70, 'y') + "\na\nb\nc\nd\ne";
    for (int side = 0; side < 4; ++side) {
        ShowSpeechBalloon(longText.c_str(), {300, 200, 340, 240}, side, 0, nullptr, 660);
        const SRect& source = speech.GetSourceRect();
        EXPECT_LE(source.right, CMesBalloon::kSurfaceSize.cx) << side;
        EXPECT_LE(source.bottom, CMesBalloon::kSurfaceSize.cy) << side;
        // The tail stays on its body, inside the surface.
        const SPoint tail = speech.GetTailCell();
        EXPECT_GE(tail.x, 0);
        EXPECT_GE(tail.y, 0);
        EXPECT_LE(tail.x + 8, source.right);
        EXPECT_LE(tail.y + 8, source.bottom);
    }
    // Widest on its left or right: 52 characters and four lines.
    ShowSpeechBalloon(longText.c_str(), {300, 200, 340, 240}, 0, 0, nullptr, 660);
    EXPECT_EQ(speech.GetSourceRect(), (SRect{0, 0, 52 * 6 + 16 + 8, 4 * 14 - 2 + 16}));
    HideSpeechBalloon();
}

TEST_F(BalloonTest, Pictures) {
    SKIP_WITHOUT_TYPEFACE();
    test::ColourSprite ground(640, 480, 0x4208);
    ground.Show({0, 0, 640, 480}, 1);
    ShowTipBalloon("Lisboa 12\n里斯本", {100, 100}, 0, 0, 650, nullptr);
    ShowSpeechBalloon("中文的句子。\nSecond line", {300, 200, 380, 260}, 1, 0, nullptr, 660);
    RunUntil(300);
    EXPECT_TRUE(test::MatchesGolden("tip_balloon", test::CaptureFrame(sink, &kTipArea)));
    EXPECT_TRUE(test::MatchesGolden("speech_balloon_above", test::CaptureFrame(sink, &kAboveArea)));
    // Left of a speaker at the screen's edge: shown on the right, the tail on its left.
    ShowSpeechBalloon("向右", {0, 300, 40, 340}, 0, 0x0000FF, nullptr, 660);
    RunUntil(400);
    EXPECT_TRUE(
        test::MatchesGolden("speech_balloon_flipped", test::CaptureFrame(sink, &kFlippedArea)));
    HideTipBalloon();
    HideSpeechBalloon();
    ground.Hide();
}

TEST_F(BalloonTest, CaptionStripPages) {
    SKIP_WITHOUT_TYPEFACE();
    CCaptionSurfaceSprite* strip = ScreenEffect().GetCaption();
    ASSERT_NE(strip, nullptr);
    strip->ShowStrip();
    EXPECT_EQ(strip->GetScreenRect(), (SRect{32, 368, 608, 448}));
    EXPECT_EQ(strip->GetLayer(), CCaptionSurfaceSprite::kLayer);
    // Three rows of 24 letters of 12 x 24 a page; the fourth row waits for the next page.
    const char* text = "一二三\n四五六\n七八九\n第二頁";
    const char* rest = strip->DrawPage(text);
    EXPECT_STREQ(rest, "第二頁");
    test::ColourSprite ground(640, 480, 0x4208);
    ground.Show({0, 0, 640, 480}, 1);
    RunUntil(300);
    const SRect area{28, 364, 200, 452};
    EXPECT_TRUE(test::MatchesGolden("caption_strip", test::CaptureFrame(sink, &area)));
    EXPECT_EQ(*strip->DrawPage(rest), '\0');
    strip->Hide();
    ground.Hide();
}

}  // namespace
}  // namespace nv7
