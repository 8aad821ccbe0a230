/*
 * Composes frames from plain coloured sprites and checks single pixels of what was presented, so
 * each colour tells which sprite, fill or cursor ended up on top. Sprites register with the
 * display's top sprite screen when shown, DisplayFrame draws them, and the sink counts and keeps
 * the result. The later tests take the video memory away, with and without a pause beforehand, and
 * end with a real window as the target in place of the sink.
 */
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "platform/window.h"
#include "platform/window_frame_sink.h"
#include "support/headless_platform.h"

namespace nv7 {
namespace {

using test::ColourSprite;
using test::kBlue565;
using test::kGreen565;
using test::kRed565;
using test::kWhite565;

using DisplayManagerTest = test::DisplayTest;

// The parameter is true for full screen. SetUp has already started a windowed display by the time
// the body runs, and the body's own Start replaces it.
class DisplayFrameTest : public test::DisplayTest, public ::testing::WithParamInterface<bool> {};

// The picture the next frame starts from is spoiled behind the display's back; only a whole
// redraw mends it.
TEST_P(DisplayFrameTest, DirtyFramesRedrawChangedPartsAndForceAllUpdateRedrawsAll) {
    const bool fullScreen = GetParam();
    Start(fullScreen);
    ColourSprite background(640, 480, kBlue565), box(20, 20, kRed565);
    background.Show({}, 1);
    box.Show({100, 100, 120, 120}, 2);
    Display().DisplayFrame();
    EXPECT_EQ(Shown(0, 0), kBlue565);
    EXPECT_EQ(Shown(110, 110), kRed565);

    auto spoil = [&] {
        const SRect patch{300, 300, 310, 310};
        // Full screen frames start from the front surface and windowed ones from the back, so the
        // green patch must go to a different surface in each mode to survive into the next frame.
        platform::VideoSurface* start =
            fullScreen ? Display().GetFrontSurface() : Display().GetBackSurface();
        platform::FillSurface(*start, &patch, kGreen565);
    };
    spoil();
    // The box now covers x 200 to 220 and y 100 to 120, so (210, 110) lies in it and (110, 110) is
    // uncovered. The patch at 300 to 310 touches neither place.
    box.MoveTo({200, 100});
    Display().DisplayFrame();
    EXPECT_EQ(Shown(110, 110), kBlue565);  // the old place was redrawn
    EXPECT_EQ(Shown(210, 110), kRed565);
    EXPECT_EQ(Shown(305, 305), kGreen565);  // nothing dirty there
    // No sprite changed since the last frame, yet both places must still be right. This would fail
    // if the move had reached only one of the surfaces that frames are built from.
    Display().DisplayFrame();
    EXPECT_EQ(Shown(210, 110), kRed565);
    EXPECT_EQ(Shown(110, 110), kBlue565);

    Display().SetForceAllUpdate(true);
    // Spoiling again in each round shows that the setting lasts, and is not used up by the first
    // frame after it is set.
    for (int frame = 0; frame < 3; ++frame) {
        spoil();
        Display().DisplayFrame();
        EXPECT_EQ(Shown(305, 305), kBlue565) << frame;
        EXPECT_EQ(Shown(210, 110), kRed565) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowedAndFullScreen, DisplayFrameTest, ::testing::Bool());

TEST_F(DisplayManagerTest, ClearedBackgroundFillsOnlyTheDirtyPart) {
    SSpriteScreenState state;
    state.clearBackground = 1;
    state.backgroundColor = MakeColorRef(255, 255, 255);
    Start(false, &state);
    ColourSprite box(10, 10, kRed565);
    box.Show({0, 0, 10, 10}, 1);
    Display().DisplayFrame();
    EXPECT_EQ(Shown(5, 5), kRed565);
    EXPECT_EQ(Shown(50, 50), kWhite565);
    // No sprite lies under the box, so its place can only turn white through the background fill.
    box.Hide();
    Display().DisplayFrame();
    EXPECT_EQ(Shown(5, 5), kWhite565);
}

TEST_F(DisplayManagerTest, PoppingASpriteScreenKeepsItsSpritesVisibleBelow) {
    ColourSprite background(640, 480, kBlue565), below(10, 10, kRed565), above(10, 10, kGreen565);
    background.Show({}, 1);
    below.Show({0, 0, 10, 10}, 2);
    ASSERT_TRUE(Display().PushSpriteScreen(nullptr));
    CSpriteScreen* pushed = Display().GetTopScreen();
    // Shown after the push, so it joins the pushed screen's list, while the two earlier sprites
    // stay with the screen below.
    above.Show({20, 0, 30, 10}, 5);
    EXPECT_EQ(above.GetList(), pushed->GetList(SpriteListKind::FrontFlat));
    Display().DisplayFrame();
    // The pushed screen shows only its own sprites.
    EXPECT_EQ(Shown(25, 5), kGreen565);
    // Only the absence of the lower sprite is checked, because this screen was pushed without a
    // state and has no sprite of its own here.
    EXPECT_NE(Shown(5, 5), kRed565);

    // The sprite moves to the same kind of list on the screen below and keeps its layer, so one
    // frame then shows the sprites of both screens.
    Display().PopSpriteScreen();
    EXPECT_EQ(above.GetList(), Display().GetTopScreen()->GetList(SpriteListKind::FrontFlat));
    EXPECT_EQ(above.GetLayer(), 5u);
    Display().DisplayFrame();
    EXPECT_EQ(Shown(5, 5), kRed565);
    EXPECT_EQ(Shown(25, 5), kGreen565);
    EXPECT_EQ(Shown(50, 50), kBlue565);
}

TEST_F(DisplayManagerTest, TheCursorIsShownButNeverCaptured) {
    ColourSprite background(640, 480, kBlue565);
    background.Show({}, 1);
    pointer = {50, 50};
    Display().DisplayFrame();
    // The arrow's outline starts one pixel into the picture.
    EXPECT_EQ(Shown(51, 51), 0);
    // One pixel up and left of the pointer, outside the cursor picture, so the background is
    // untouched.
    EXPECT_EQ(Shown(49, 49), kBlue565);

    struct Case {
        bool fromFront;
        SRect rect;  // all zero: the whole screen
        SSize size;
    } cases[] = {
        {true, {}, {640, 480}},
        {false, {}, {640, 480}},
        {true, {40, 40, 80, 80}, {20, 20}},  // shrunk
        {true, {60, 40, 70, 90}, {30, 50}},  // stretched, the cursor partly inside
    };
    // The background is one flat colour, so scaling cannot change a pixel: anything but blue in a
    // capture would have to come from the cursor. The cursor stands at (50, 50), inside the 40 to
    // 80 rectangle.
    for (const Case& c : cases) {
        CSurface capture;
        ASSERT_TRUE(capture.Create(c.size));
        ASSERT_TRUE(
            Display().CaptureScreen(&capture, c.fromFront, c.rect == SRect{} ? nullptr : &c.rect));
        platform::LockedPixels view;
        ASSERT_TRUE(capture.Lock(view));
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                ASSERT_EQ(view.Row(y)[x], kBlue565) << x << "," << y << " of case " << c.rect.left;
    }

    // Moving on takes the old cursor off: no trail is left behind.
    pointer = {300, 200};
    Display().DisplayFrame();
    EXPECT_EQ(Shown(51, 51), kBlue565);
    EXPECT_EQ(Shown(301, 201), 0);
    Display().GetMouse()->visible = 0;
    Display().DisplayFrame();
    EXPECT_EQ(Shown(301, 201), kBlue565);
}

TEST_F(DisplayManagerTest, SpritesWhosePictureLeavesTheirSurfaceDrawNothing) {
    ColourSprite background(640, 480, kBlue565), box(20, 20, kRed565);
    background.Show({}, 1);
    box.Show({0, 0, 40, 40}, 2);
    // A source rectangle reaching past the surface is not cut to fit. The sprite is skipped whole,
    // and the blue below shows even at (10, 10), which the picture could have covered.
    box.SetSourceRect({0, 0, 40, 40});  // twice the surface
    Display().DisplayFrame();
    EXPECT_EQ(Shown(10, 10), kBlue565);
    box.SetSourceRect({0, 0, 20, 20});
    Display().DisplayFrame();
    // The 20 by 20 picture now fills 40 by 40, so (39, 39) is the last pixel it reaches.
    EXPECT_EQ(Shown(39, 39), kRed565);  // stretched to the screen rectangle
    // Shown partly off the screen: the visible part is drawn.
    box.SetRect({630, 470, 650, 490});
    Display().DisplayFrame();
    EXPECT_EQ(Shown(635, 475), kRed565);
    // The last pixel of the old rectangle shows the background again, so the place the sprite left
    // was redrawn too.
    EXPECT_EQ(Shown(39, 39), kBlue565);
}

class CountingHook : public CSylphid {
public:
    void OnFrame() override {
        // The frame is counted before the hook stops itself, so stopAfter = 2 ends with frames
        // equal to 2.
        if (++frames == stopAfter) Stop();
        if (frames == 1 && victim) {
            // Deletes another running hook from inside the display's walk over the chain, which
            // must then go on without touching the deleted one.
            delete victim;
            victim = nullptr;
        }
    }
    int frames = 0;
    int stopAfter = 0;
    CountingHook* victim = nullptr;
};

TEST_F(DisplayManagerTest, HooksRunEveryFrameUntilStopped) {
    CountingHook a, b;
    b.stopAfter = 2;
    a.Start();
    b.Start();
    // A hook that destroys the next one in the chain during its turn.
    auto* doomed = new CountingHook;
    doomed->Start();
    CountingHook killer;
    killer.victim = doomed;
    killer.Start();
    for (int i = 0; i < 4; ++i)
        Display().DisplayFrame();
    EXPECT_EQ(a.frames, 4);
    EXPECT_EQ(b.frames, 2);
    EXPECT_FALSE(b.IsRunning());
    Display().SetPaused(1);
    // A paused display neither runs hooks nor presents, so both counts stay at 4 after this fifth
    // call.
    Display().DisplayFrame();
    EXPECT_EQ(a.frames, 4);
    EXPECT_EQ(sink.FrameCount(), 4);
}

class LossTest : public test::DisplayTest {
protected:
    // Replaces the base SetUp, so the display starts once, in full screen. The member is set first
    // because Start reads it.
    void SetUp() override {
        surfaceOnVideo = true;
        Start(true);
    }
};

TEST_F(LossTest, SuspendingAndResumingKeepsPicturesThroughALoss) {
    ColourSprite background(640, 480, kBlue565), box(20, 20, kRed565);
    CSurface system;
    // Asked for before Create, which is when the surface gets its memory.
    system.SetSystemMemoryRequest(true);
    ASSERT_TRUE(system.Create({4, 4}));
    system.FillRect(nullptr, kGreen565);
    EXPECT_TRUE(background.IsInVideoMemory());
    EXPECT_FALSE(system.IsInVideoMemory());
    background.Show({}, 1);
    box.Show({0, 0, 20, 20}, 2);
    Display().DisplayFrame();

    Display().SetAppPaused(1);
    EXPECT_FALSE(DisplayIsPresenting());
    // The memory is lost while the display is paused, so the colours found after resuming must
    // come from copies kept elsewhere.
    Display().GetVideoDevice()->LoseVideoMemory();
    Display().DisplayFrame();  // paused: nothing happens
    EXPECT_EQ(sink.FrameCount(), 1);
    Display().SetAppPaused(0);
    EXPECT_TRUE(DisplayIsPresenting());

    EXPECT_EQ(box.MatchColor({5, 5}, -1), kRed565);
    EXPECT_EQ(system.MatchColor({1, 1}, -1), kGreen565);
    // A surface in system memory lost nothing, and Restore still reports success for it.
    EXPECT_EQ(system.Restore(), 1);
    Display().DisplayFrame();
    EXPECT_EQ(Shown(5, 5), kRed565);
    EXPECT_EQ(Shown(300, 300), kBlue565);
}

TEST_F(LossTest, AnUnannouncedLossRestoresMemoryButNotThePicture) {
    ColourSprite box(20, 20, kRed565);
    Display().GetVideoDevice()->LoseVideoMemory();
    // On a lost surface, filling and backing up report 0 and reading a pixel gives all ones, a
    // value no 16-bit pixel can have.
    EXPECT_EQ(box.FillRect(nullptr, kRed565), 0);
    EXPECT_EQ(box.MatchColor({0, 0}, -1), 0xFFFFFFFFu);
    EXPECT_EQ(box.Backup(), 0);
    // While another program holds the display nothing is composed or presented.
    Display().GetVideoDevice()->SetDisplayAvailable(false);
    Display().DisplayFrame();
    EXPECT_EQ(sink.FrameCount(), 0);
    Display().GetVideoDevice()->SetDisplayAvailable(true);
    // Brings the memory back without the old picture, so the box is filled again before it is
    // shown.
    Display().OnResume();
    EXPECT_FALSE(box.GetVideoSurface()->IsLost());
    EXPECT_EQ(box.FillRect(nullptr, kRed565), 1);
    box.Show({0, 0, 20, 20}, 2);
    Display().DisplayFrame();
    // Still only one frame: neither the blocked DisplayFrame nor OnResume presented anything.
    EXPECT_EQ(sink.FrameCount(), 1);
    EXPECT_EQ(Shown(5, 5), kRed565);
}

// Uses no fixture, so it starts and releases the shared display itself. The inner block destroys
// the sprite before that release.
TEST(DisplayWindow, FramesReachTheWindowOnlyWhileItExists) {
    test::HeadlessPlatform headless;
    CDisplayManager& display = GetDisplay();
    ASSERT_TRUE(platform::CreateMainWindow("t", false, nullptr));
    ASSERT_TRUE(display.Initialize(&platform::MainWindowFrameSink(), false, nullptr));
    display.SetPointerSource([] { return SPoint{600, 400}; });
    {
        test::ColourSprite box(10, 10, kRed565);
        box.Show({0, 0, 10, 10}, 1);
        display.DisplayFrame();
        ASSERT_EQ(platform::PresentedFrameCount(), 1);
        const platform::CapturedFrame& frame = platform::LastPresentedFrame();
        ASSERT_EQ(frame.width, 640);
        // Pixels are stored row by row, so (5, 5) is at 5 * 640 + 5 = 3205.
        EXPECT_EQ(frame.pixels[5 * 640 + 5], kRed565);
        platform::DestroyMainWindow();
        display.DisplayFrame();
        EXPECT_EQ(platform::PresentedFrameCount(), 1);
    }
    display.SetPointerSource(nullptr);
    display.Release();
}

}  // namespace
}  // namespace nv7
