/*
 * Drives a main window with scripted events on the headless platform and checks activation,
 * closing, menu keys, fitting and painting. The fixture's hooks answer from file-scope flags and
 * record their calls there, so a test sets a flag, sends an event and reads the records. Send
 * scripts one event and pumps it at once, leaving in alive whether the window survived. The
 * fixture installs the hooks but creates no window, so its tests call Create first.
 */
#include <gtest/gtest.h>

#include "edition/edition.h"
#include "support/headless_platform.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/main_window.h"

namespace nv7 {
namespace {

using platform::ScriptedEventKind;

// These outlive a single test, so SetUp puts each one back to its start value.
bool g_confirm = false;
int g_confirmAsked = 0;
bool g_presenting = false;
bool g_suspendedDuringAbout = false;
int g_suspends = 0;
int g_resumes = 0;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_confirm = false;
        g_confirmAsked = 0;
        g_presenting = false;
        g_suspendedDuringAbout = false;
        g_suspends = 0;
        g_resumes = 0;
        AppActivation().SetHooks({});
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        SMainWindowHooks hooks;
        hooks.confirmQuit = [] {
            ++g_confirmAsked;
            return g_confirm;
        };
        hooks.displayPresenting = [] { return g_presenting; };
        // Samples the state while the box is up; once Send returns the suspension is over and
        // could not be seen.
        hooks.showAbout = [] { g_suspendedDuringAbout = AppActivation().IsSuspended(); };
        hooks.displaySuspend = [] { ++g_suspends; };
        hooks.displayResume = [] { ++g_resumes; };
        // Six different pixel values let the paint test tell which one landed where.
        hooks.loadTitlePicture = [](SPicture565& picture) {
            picture.width = 2;
            picture.height = 3;
            picture.pixels = {1, 2, 3, 4, 5, 6};
            return true;
        };
        window.SetHooks(hooks);
    }
    void TearDown() override { AppActivation().Reset(); }

    void Send(ScriptedEventKind kind, char key = 0) {
        platform::ScriptWindowEvent({kind, key});
        alive = PumpWindowMessagesOf(window);
    }
    // The window under test is not the program's one, so its closing is checked here.
    static bool PumpWindowMessagesOf(CMainWindow& w) {
        if (!platform::PumpEvents()) w.MarkClosed();
        return w.IsAlive();
    }

    test::HeadlessPlatform headless;
    CMainWindow window;
    bool alive = true;
};

TEST_F(MainWindowTest, ActivationFollowsFocusAndMinimising) {
    ASSERT_EQ(window.Create(false), 1);
    struct Step {
        ScriptedEventKind kind;
        bool suspended;
        bool appInactive;
    };
    // Each step starts from the state the one before left. Losing the focus suspends and makes the
    // application inactive; minimising suspends without that.
    const Step steps[] = {
        {ScriptedEventKind::FocusLost, true, true},
        {ScriptedEventKind::FocusGained, false, false},
        {ScriptedEventKind::Minimized, true, false},
        {ScriptedEventKind::Restored, false, false},
    };
    for (const Step& step : steps) {
        Send(step.kind);
        EXPECT_EQ(AppActivation().IsSuspended(), step.suspended) << static_cast<int>(step.kind);
        EXPECT_EQ(AppActivation().IsAppInactive(), step.appInactive) << static_cast<int>(step.kind);
    }
    EXPECT_TRUE(AppActivation().IsActive());
}

TEST_F(MainWindowTest, ClosingAsksFirstAndEndsTheLoopsOnlyWhenConfirmed) {
    ASSERT_EQ(window.Create(true), 1);
    Send(ScriptedEventKind::CloseRequested);
    EXPECT_TRUE(alive);
    // The first request was refused with g_confirm still false; this one is agreed to, hence two
    // questions outside the base edition.
    g_confirm = true;
    Send(ScriptedEventKind::CloseRequested);
    if constexpr (edition::kIsBase) {
        // The base edition ignores the close box without asking.
        EXPECT_EQ(g_confirmAsked, 0);
        EXPECT_TRUE(alive);
        EXPECT_TRUE(platform::MainWindowExists());
    } else {
        EXPECT_EQ(g_confirmAsked, 2);
        EXPECT_FALSE(alive);
        EXPECT_FALSE(platform::MainWindowExists());
        EXPECT_TRUE(platform::QuitPosted());
    }
}

TEST_F(MainWindowTest, MenuKeysWorkOnlyWindowed) {
    ASSERT_EQ(window.Create(true), 1);
    // 'x' would close the window if the menu answered, so alive staying true shows the key was
    // ignored.
    Send(ScriptedEventKind::MenuKey, 'x');
    EXPECT_TRUE(alive) << "no menu in full screen";
    window.SetScreenMode(false);
    Send(ScriptedEventKind::MenuKey, 'a');
    EXPECT_TRUE(g_suspendedDuringAbout);
    EXPECT_FALSE(AppActivation().IsSuspended());
    Send(ScriptedEventKind::MenuKey, 'h');
    EXPECT_FALSE(AppActivation().IsAppInactive());
    Send(ScriptedEventKind::MenuKey, 'x');
    EXPECT_FALSE(alive) << "exit closes without asking";
    EXPECT_EQ(g_confirmAsked, 0);
}

TEST_F(MainWindowTest, FittingTheClientAreaKeepsTheTitleBarInsideTheUsableDesktop) {
    // A task bar 40 pixels high along the top; a frame of 4 pixels with a 24-pixel title bar.
    platform::ScriptUsableDesktopArea({0, 40, 1024, 728});
    platform::ScriptWindowBorders(4, 24, 4, 4);
    ASSERT_EQ(window.Create(false), 1);
    struct Case {
        int x, y;          // where the window's frame was
        int wantX, wantY;  // and is after the fit
    };
    // The usable area starts at (0, 40), so (-30, 10) moves to (0, 40) while (100, 20) has just
    // its y raised. At (900, 600) a frame 648 wide reaches x = 1548, past the right edge at 1024,
    // and still stays.
    const Case cases[] = {
        {-30, 10, 0, 40},     {100, 20, 100, 40},   {-5, 200, 0, 200},
        {300, 100, 300, 100}, {900, 600, 900, 600},  // only the left and top edges are held
    };
    for (const Case& c : cases) {
        platform::MoveMainWindow(c.x, c.y);
        // Another size and the always-on-top flag are set first, so the checks show that the fit
        // changes the one and clears the other.
        platform::SetWindowClientSize(320, 200);
        platform::SetWindowAlwaysOnTop(true);
        window.FitClientArea(640, 480);
        const platform::WindowRect frame = platform::MainWindowFrame();
        EXPECT_EQ(frame.x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(frame.y, c.wantY) << c.x << "," << c.y;
        EXPECT_EQ(frame.width, 640 + 8);
        EXPECT_EQ(frame.height, 480 + 28);
        EXPECT_FALSE(platform::IsWindowAlwaysOnTop());
    }
}

TEST_F(MainWindowTest, PaintsTheTitleCentredOnWhiteOnlyWhileTheDisplayDoesNotPresent) {
    ASSERT_EQ(window.Create(false), 1);
    Send(ScriptedEventKind::Exposed);
    const int painted = platform::PresentedFrameCount();
    ASSERT_GE(painted, 1);
    const auto& frame = platform::LastPresentedFrame();
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    auto at = [&](int x, int y) { return frame.pixels[static_cast<std::size_t>(y) * 640 + x]; };
    EXPECT_EQ(at(0, 0), 0xFFFF);
    // Integer division rounds 477 / 2 down to 238. The 2 x 3 picture covers x 319-320 and y
    // 238-240, with white just beyond.
    EXPECT_EQ(at(319, 238), 1);  // (640 - 2) / 2, (480 - 3) / 2
    EXPECT_EQ(at(320, 240), 6);
    EXPECT_EQ(at(321, 240), 0xFFFF);
    EXPECT_EQ(at(319, 241), 0xFFFF);

    g_presenting = true;
    Send(ScriptedEventKind::Exposed);
    EXPECT_EQ(platform::PresentedFrameCount(), painted);
}

TEST_F(MainWindowTest, SwitchKeysKeepTheDisplayAndModeChangesBringItBackInFullScreen) {
    ASSERT_EQ(window.Create(true), 1);
    g_presenting = true;
    Send(ScriptedEventKind::SwitchKey);
    EXPECT_EQ(g_suspends, 1);
    Send(ScriptedEventKind::DisplayChanged);
    EXPECT_EQ(g_resumes, 1);
    g_presenting = false;  // paused: nothing to bring back yet
    Send(ScriptedEventKind::DisplayChanged);
    window.SetScreenMode(false);
    // Presenting is on again, so windowed mode is what holds back the resume.
    g_presenting = true;
    Send(ScriptedEventKind::DisplayChanged);
    EXPECT_EQ(g_resumes, 1) << "only full screen depends on the desktop's mode";
}

TEST(PaintTitleFrame, APictureLargerThanTheScreenIsCut) {
    std::vector<std::uint16_t> frame(640 * 480);
    SPicture565 picture{642, 482, std::vector<std::uint16_t>(642 * 482)};
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // A value is its column, plus 100 on row 1. Centring puts the picture at (-1, -1), so its
        // first row and column fall off: frame[0] gets 1 + 100 and frame[639] gets 640 + 100.
        picture.pixels[i] = static_cast<std::uint16_t>(i % 642 + 100 * (i / 642 == 1));
    }
    PaintTitleFrame(frame, &picture);
    EXPECT_EQ(frame[0], 1 + 100);  // row 1, column 1 of the picture
    EXPECT_EQ(frame[639], 640 + 100);
    // A 4 x 4 picture needs 16 pixels and has 3. The centre held picture data after the first
    // paint, so white there also shows that the frame was repainted.
    SPicture565 broken{4, 4, std::vector<std::uint16_t>(3)};
    PaintTitleFrame(frame, &broken);
    EXPECT_EQ(frame[240 * 640 + 320], 0xFFFF) << "too few pixels: white only";
}

}  // namespace
}  // namespace nv7
