/*
 * Feeds the input manager scripted device events under a fake clock and checks what each poll
 * makes of them. At queues an event for a given time, and Poll moves the clock there and calls
 * Update, which folds what happened since the last poll into button words, pointer position, wheel
 * steps and left button state. The tests watch the difference between what is held at the poll and
 * what was triggered since the one before. Settings, button swap and controller are set up before
 * Initialize.
 */
#include "ui/views/input_manager.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace nv7 {
namespace {

using platform::Key;
using platform::ScriptedInput;
using platform::ScriptedInputKind;
namespace IB = InputButtons;

class InputManagerTest : public ::testing::Test {
protected:
    // The clock starts at 1000, the base that At and Poll add to their times. The scripted devices
    // must be in place before a test calls Initialize.
    void SetUp() override {
        platform::UseFakeClock(1000);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        LoadDefaultSettings();
    }
    void TearDown() override {
        input.Release();
        platform::ResetHeadlessInput();
        LoadDefaultSettings();
    }
    // Times count from the start of the test. The last argument is the wheel movement for wheel
    // events and the button number for button events.
    void At(std::uint32_t t, ScriptedInputKind kind, Key key = Key::Space, int x = 0, int y = 0,
            int value = 0) {
        platform::ScriptInput({1000 + t, kind, key, x, y, value});
    }
    void Poll(std::uint32_t t) {
        // The clock takes a step, not a time: Poll(10) followed by Poll(20) advances 10 each time.
        // Times must not run backwards within a test, since the unsigned difference would wrap.
        platform::AdvanceFakeClock(1000 + t - platform::TickCount());
        input.Update();
    }
    CDInputManager input;
};

TEST_F(InputManagerTest, KeysFoldIntoHeldAndTriggeredWords) {
    struct Case {
        std::vector<Key> keys;
        std::uint32_t bits;
    };
    // Shift with Tab gives only the previous bit, not the next bit as well. The arrow keys and the
    // keypad directions have separate bits, and a keypad corner sets two at once.
    const Case cases[] = {
        {{Key::Enter}, IB::kConfirm},
        {{Key::Keypad0}, IB::kCancel},
        {{Key::Tab}, IB::kNext},
        {{Key::Shift, Key::Tab}, IB::kPrevious},
        {{Key::KeypadPlus}, IB::kNext},
        {{Key::KeypadMinus}, IB::kPrevious},
        {{Key::Keypad7}, IB::kUp | IB::kLeft},
        {{Key::Keypad3}, IB::kRight | IB::kDown},
        {{Key::Left}, IB::kLeftKey},
        {{Key::Keypad4}, IB::kLeft},
        {{Key::F5}, 0x4000},
    };
    ASSERT_EQ(input.Initialize(false), 1);
    std::uint32_t t = 0;
    for (const Case& c : cases) {
        for (Key k : c.keys)
            At(t, ScriptedInputKind::KeyDown, k);
        Poll(t);
        // With true, GetButtons gives the buttons held at the poll; with false, those pressed
        // since the poll before. A fresh key that is still down appears in both.
        EXPECT_EQ(input.GetButtons(true), c.bits) << t;
        EXPECT_EQ(input.GetButtons(false), c.bits) << t;
        for (Key k : c.keys)
            At(t + 1, ScriptedInputKind::KeyUp, k);
        // Polling the release clears the key before the next case, so its bits cannot mix with the
        // next ones.
        Poll(t + 1);
        EXPECT_EQ(input.GetButtons(false), 0u);
        t += 10;
    }
}

TEST_F(InputManagerTest, KeyTappedBetweenPollsShowsOnceInTriggeredWordOnly) {
    ASSERT_EQ(input.Initialize(false), 1);
    At(5, ScriptedInputKind::KeyDown, Key::Escape);
    At(6, ScriptedInputKind::KeyUp, Key::Escape);
    Poll(10);
    // The key went down at 5 and up at 6, so at the poll at 10 it is no longer held, but the press
    // is still reported.
    EXPECT_EQ(input.GetButtons(true), 0u);
    EXPECT_EQ(input.GetButtons(false), IB::kCancel);
    EXPECT_EQ(input.TestButton(1, false), 1);
    Poll(20);
    EXPECT_EQ(input.GetButtons(false), 0u);
}

TEST_F(InputManagerTest, WheelCountsOnlyWhenTheSettingAllows) {
    for (std::uint32_t useWheel : {0u, 1u}) {
        Settings().useWheel = useWheel;
        platform::ResetHeadlessInput();
        // One wheel step is 120 units here, so the movement of -240 below makes -2 steps.
        platform::ScriptWheelGranularity(120);
        ASSERT_EQ(input.Initialize(false), 1);
        At(10, ScriptedInputKind::MouseMove, Key::Space, 100, 100);
        At(10, ScriptedInputKind::Wheel, Key::Space, 0, 0, -240);
        Poll(10);
        EXPECT_EQ(input.wheelSteps, useWheel ? -2 : 0);
        EXPECT_EQ(input.wheelTotal, useWheel ? -2 : 0);
        Poll(20);
        // The steps belong to a single poll and fall back to 0 when the wheel has not moved since.
        EXPECT_EQ(input.wheelSteps, 0);
        input.Release();
    }
}

TEST_F(InputManagerTest, PointerIsAbsoluteWindowedAndRelativeFullScreen) {
    At(0, ScriptedInputKind::MouseMove, Key::Space, 600, 400);
    ASSERT_EQ(input.Initialize(true), 1);
    // The position starts from where the pointer already is, although later movement is taken as
    // differences.
    EXPECT_EQ(input.x, 600);
    At(10, ScriptedInputKind::MouseMove, Key::Space, 700, 300);  // +100, -100
    Poll(10);
    // 600 + 100 = 700 lies past the last column, so x stops at 639, while y goes from 400 to 300
    // unhindered.
    EXPECT_EQ(input.x, 639);  // clamped to the screen
    EXPECT_EQ(input.y, 300);
    input.Release();

    // Windowed: outside the client the position clamps and the buttons keep their state.
    ASSERT_EQ(input.Initialize(false), 1);
    At(20, ScriptedInputKind::MouseMove, Key::Space, 50, 60);
    At(20, ScriptedInputKind::MouseDown, Key::Space, 0, 0, 0);
    Poll(20);
    EXPECT_EQ(input.x, 50);
    EXPECT_EQ(input.leftButton, 1);
    At(30, ScriptedInputKind::MouseMove, Key::Space, -20, 60);
    // Let go outside the client area, so this poll leaves the button down. The release shows only
    // at 40, when the pointer is back inside.
    At(30, ScriptedInputKind::MouseUp, Key::Space, 0, 0, 0);
    Poll(30);
    EXPECT_EQ(input.x, 0);
    EXPECT_EQ(input.leftButton, 1);
    At(40, ScriptedInputKind::MouseMove, Key::Space, 20, 60);
    Poll(40);
    EXPECT_EQ(input.leftButton, 0);
}

TEST_F(InputManagerTest, AClickBetweenTwoPollsReadsDownOnce) {
    ASSERT_EQ(input.Initialize(false), 1);
    At(0, ScriptedInputKind::MouseMove, Key::Space, 10, 10);
    At(5, ScriptedInputKind::MouseDown, Key::Space, 0, 0, 0);
    At(6, ScriptedInputKind::MouseUp, Key::Space, 0, 0, 0);
    Poll(10);
    // Pressed at 5 and let go at 6, both before this poll. The click reads as down for one poll so
    // that a caller looking only at leftButton does not miss it.
    EXPECT_EQ(input.leftButton, 1);
    Poll(20);
    EXPECT_EQ(input.leftButton, 0);
}

// What the primary button did is kept for the view manager, whoever polls in between: a click
// let go again before the poll is a press and a release with the button up, and the physical
// right button stands for it when the buttons are swapped.
TEST_F(InputManagerTest, AClickIsKeptWholeUntilTakenWhoeverPolls) {
    for (const bool swapped : {false, true}) {
        platform::ResetHeadlessInput();
        platform::ScriptSwappedButtons(swapped);
        ASSERT_EQ(input.Initialize(false), 1);
        // The clock is not set back between the two rounds, so times are taken from where it
        // stands: the first round starts at 0 and ends at 50, and the second counts on from 50.
        const std::uint32_t t = platform::TickCount() - 1000;
        const int primary = swapped ? 1 : 0;
        At(t + 5, ScriptedInputKind::MouseDown, Key::Space, 0, 0, primary);
        At(t + 6, ScriptedInputKind::MouseUp, Key::Space, 0, 0, primary);
        Poll(t + 10);
        // leftButton reports the click although the button is already up; IsLeftHeld gives the
        // true state at the poll.
        EXPECT_EQ(input.leftButton, 1) << swapped;
        EXPECT_FALSE(input.IsLeftHeld()) << swapped;
        Poll(t + 20);  // someone else's poll
        EXPECT_EQ(input.leftButton, 0) << swapped;
        // The edges were gathered at the first poll and outlived the second one. Taking them
        // clears them, so the next call finds none.
        CDInputManager::SButtonEdges edges = input.TakeLeftEdges();
        EXPECT_TRUE(edges.wentDown && edges.wentUp) << swapped;
        edges = input.TakeLeftEdges();
        EXPECT_FALSE(edges.wentDown || edges.wentUp) << swapped;
        // Held across polls: the press once, then nothing until the release.
        At(t + 25, ScriptedInputKind::MouseDown, Key::Space, 0, 0, primary);
        Poll(t + 30);
        edges = input.TakeLeftEdges();
        EXPECT_TRUE(edges.wentDown && !edges.wentUp && input.IsLeftHeld()) << swapped;
        Poll(t + 40);
        // Holding makes no new edge: the press was already taken, and the release has not come
        // yet.
        edges = input.TakeLeftEdges();
        EXPECT_FALSE(edges.wentDown || edges.wentUp) << swapped;
        At(t + 45, ScriptedInputKind::MouseUp, Key::Space, 0, 0, primary);
        Poll(t + 50);
        edges = input.TakeLeftEdges();
        EXPECT_TRUE(!edges.wentDown && edges.wentUp && !input.IsLeftHeld()) << swapped;
        input.Release();
    }
}

TEST_F(InputManagerTest, RightButtonCancelsAndSwappedButtonsTrade) {
    platform::ScriptSwappedButtons(true);
    ASSERT_EQ(input.Initialize(false), 1);
    At(0, ScriptedInputKind::MouseMove, Key::Space, 10, 10);
    At(10, ScriptedInputKind::MouseDown, Key::Space, 0, 0, 1);  // the physical right button
    // The clock is moved by hand here, not through Poll, because the value Update returns is
    // checked as well.
    platform::AdvanceFakeClock(10);
    EXPECT_EQ(input.Update(), 0);
    EXPECT_EQ(input.leftButton, 1);
    At(20, ScriptedInputKind::MouseUp, Key::Space, 0, 0, 1);
    At(20, ScriptedInputKind::MouseDown, Key::Space, 0, 0, 0);
    platform::AdvanceFakeClock(10);
    // With the buttons swapped, the physical left button is the secondary one. Update answers 2
    // for it and the cancel bit is held, where the primary press above gave 0.
    EXPECT_EQ(input.Update(), 2);
    EXPECT_EQ(input.GetButtons(true), IB::kCancel);
}

TEST_F(InputManagerTest, ControllerMapsAndHonoursItsDeadZone) {
    // Attached before Initialize, which is where the controller is picked up.
    At(0, ScriptedInputKind::ControllerAttach);
    ASSERT_EQ(input.Initialize(false), 1);
    ASSERT_TRUE(input.HasController());
    struct Case {
        int x, y, button;
        std::uint32_t bits;
    };
    // A button of -1 means that none is pressed. A lean of 400 is ignored and one of 600 counts,
    // so the edge of the dead zone lies between them. Button 3 is mapped to nothing.
    const Case cases[] = {
        {0, -400, -1, 0},  // inside the dead zone
        {0, -600, -1, IB::kUp},
        {700, 0, -1, IB::kRight},
        {-1000, 1000, -1, IB::kLeft | IB::kDown},
        {0, 0, 2, IB::kConfirm},
        {0, 0, 1, IB::kCancel},
        {0, 0, 5, IB::kNext},
        {0, 0, 4, IB::kPrevious},
        {0, 0, 3, 0},
        {0, 0, 7, IB::kRightKey},
    };
    std::uint32_t t = 10;
    for (const Case& c : cases) {
        // Sent in every case, also as 0, 0, so that the lean of the case before does not carry
        // over.
        At(t, ScriptedInputKind::ControllerAxis, Key::Space, c.x, c.y);
        if (c.button >= 0)
            At(t, ScriptedInputKind::ControllerButtonDown, Key::Space, 0, 0, c.button);
        Poll(t);
        EXPECT_EQ(input.GetButtons(true), c.bits) << c.x << "," << c.y << " b" << c.button;
        if (c.button >= 0)
            At(t + 1, ScriptedInputKind::ControllerButtonUp, Key::Space, 0, 0, c.button);
        t += 10;
    }
}

TEST_F(InputManagerTest, ControllerLeaningAtStartIsIgnoredForThePass) {
    At(0, ScriptedInputKind::ControllerAttach);
    // Leaning well past the dead zone while Initialize runs, so the controller is left out. Button
    // 2, which otherwise confirms, then does nothing.
    At(0, ScriptedInputKind::ControllerAxis, Key::Space, 900, 0);
    ASSERT_EQ(input.Initialize(false), 1);
    EXPECT_FALSE(input.HasController());
    At(10, ScriptedInputKind::ControllerButtonDown, Key::Space, 0, 0, 2);
    Poll(10);
    EXPECT_EQ(input.GetButtons(true), 0u);
}

TEST_F(InputManagerTest, ReleasedDevicesReportNothing) {
    ASSERT_EQ(input.Initialize(false), 1);
    input.SetActive(false);
    // No release is scripted, so the key is still down when the devices are taken back and shows
    // as held at the next poll.
    At(10, ScriptedInputKind::KeyDown, Key::Space);
    Poll(10);
    EXPECT_EQ(input.GetButtons(false), 0u);
    input.SetActive(true);
    Poll(20);
    EXPECT_EQ(input.GetButtons(true), IB::kConfirm);
    // Pressed while released: it is held now, but the press itself was not seen.
}

}  // namespace
}  // namespace nv7
