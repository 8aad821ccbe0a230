// Rising lines: waiting while they would cover a rising line, the full ring, the life of a line,
// the choice of a sprite when all are busy, the frame-rate line of Ctrl+Shift+F12, and how the
// lines look (golden frame).
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "support/golden_frame.h"
#include "ui/effects_fixture.h"

namespace nv7 {
namespace {

using K = platform::ScriptedInputKind;

class SmokeTest : public test::EffectsTest {
protected:
    CSmokeManager& Smoke() { return ScreenEffect().GetSmokeManager(); }
    int ShownLines() {
        int n = 0;
        for (int i = 0; i < CSmokeManager::kSprites; ++i)
            n += Smoke().GetSprite(i)->IsShown();
        return n;
    }
};

TEST_F(SmokeTest, LinesWaitWhileTheyWouldCoverOneAndAFullRingMakesRoom) {
    // All at one place: the first starts, the others wait for it.
    for (int i = 0; i < 16; ++i)
        Smoke().QueueLine(("line " + std::to_string(i)).c_str(), {100, 300}, 40, 301);
    EXPECT_EQ(ShownLines(), 1);
    EXPECT_EQ(Smoke().WaitingCount(), 15);
    // The 17th finds the ring full: the oldest waiting line starts at once to make room.
    Smoke().QueueLine("line 16", {100, 300}, 40, 301);
    EXPECT_EQ(ShownLines(), 2);
    EXPECT_EQ(Smoke().WaitingCount(), 15);
    // A text over 40 bytes is refused; 40 are taken.
    // A text over 40 bytes is refused (the full ring has still made room); 40 are taken.
    Smoke().QueueLine(std::string(41, 'x').c_str(), {100, 300}, 40, 301);
    EXPECT_EQ(Smoke().WaitingCount(), 14);
    EXPECT_EQ(ShownLines(), 3);
    Smoke().Clear();
    EXPECT_EQ(ShownLines(), 0);
    EXPECT_EQ(Smoke().WaitingCount(), 0);
    Smoke().QueueLine(std::string(40, 'x').c_str(), {100, 300}, 40, 301);
    EXPECT_EQ(ShownLines(), 1);
}

TEST_F(SmokeTest, FortyStepsLiveTwentyFrames) {
    Smoke().QueueLine("+100", {200, 300}, 40, 301);
    CSmokeSprite* line = Smoke().GetSprite(0);
    ASSERT_TRUE(line->IsShown());
    EXPECT_EQ(line->GetScreenRect(), (SRect{200, 300, 200 + 4 * 6 + 8, 320}));
    int frames = 0;
    int lowest = line->GetScreenRect().top;
    while (line->IsShown() && frames < 100) {
        lowest = line->GetScreenRect().top;
        ViewManager().StepFrame();
        ++frames;
        // A pixel sideways at most each frame.
        EXPECT_LE(std::abs(line->GetScreenRect().left - 200), frames);
    }
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(lowest, 300 - 40);
    // The waiting line starts when the one it would cover has gone.
    Smoke().QueueLine("a", {200, 300}, 10, 301);
    Smoke().QueueLine("b", {200, 300}, 10, 301);
    EXPECT_EQ(Smoke().WaitingCount(), 1);
    RunUntil(Now() + 34 * 8);
    EXPECT_EQ(Smoke().WaitingCount(), 0);
}

TEST_F(SmokeTest, AllBusyTheNearestToItsEndMakesWay) {
    // Side by side, so that all start; the fourth is nearest its end.
    for (int i = 0; i < 8; ++i)
        Smoke().QueueLine("busy", {i * 70, 100}, i == 3 ? 50 : 100 + 10 * i, 301);
    EXPECT_EQ(ShownLines(), 8);
    Smoke().QueueLine("new", {300, 400}, 500, 301);
    EXPECT_EQ(Smoke().GetSprite(3)->GetStepLimit(), 500);
    EXPECT_EQ(Smoke().GetSprite(3)->GetScreenRect().top, 400);
    // Lines start on the screen whatever their start position.
    Smoke().Clear();
    Smoke().QueueLine("edge", {630, 475}, 40, 301);
    EXPECT_EQ(Smoke().GetSprite(0)->GetScreenRect(), (SRect{640 - 32, 460, 640, 480}));
}

TEST_F(SmokeTest, CtrlShiftF12ShowsTheFrameRate) {
    SetRandomState(1);
    At(100, K::KeyDown, platform::Key::Control);
    At(100, K::KeyDown, platform::Key::Shift);
    Tap(200, platform::Key::F12);
    Tap(400, platform::Key::F12, 300);  // held a while: still one line
    At(800, K::KeyUp, platform::Key::Control);
    Tap(900, platform::Key::F12);  // without Ctrl: nothing
    RunUntil(1200);
    EXPECT_EQ(ShownLines() + Smoke().WaitingCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const SRect& at = Smoke().GetSprite(i)->GetScreenRect();
        EXPECT_EQ(at.bottom - at.top, 20);
        EXPECT_EQ(at.right - at.left, 6 * 6 + 8);  // "FPS nn"
        EXPECT_LT(at.left, 510);
    }
}

TEST_F(SmokeTest, Pictures) {
    SKIP_WITHOUT_TYPEFACE();
    SetRandomState(7);
    test::ColourSprite ground(640, 480, 0x2945);
    ground.Show({0, 0, 640, 480}, 1);
    Smoke().QueueLine("+1200", {100, 400}, 60, 301);
    Smoke().QueueLine("損失 -35", {200, 420}, 60, 301);
    RunUntil(Now() + 34 * 10);
    const SRect area{80, 360, 300, 450};
    EXPECT_TRUE(test::MatchesGolden("rising_lines", test::CaptureFrame(sink, &area)));
    ground.Hide();
}

}  // namespace
}  // namespace nv7
