/*
 * Plays timed mouse and key events against buttons and checks their presses, looks, frames and
 * repeat times. A test queues events with At, Click or Tap and then runs the screen: RunModal
 * returns the id of the pressed button, while RunUntil stops at a set time so that the state
 * between events can be checked. The repeating and sliding buttons get a screen of their own that
 * records each press.
 */
#include "engine/button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/view_fixture.h"

namespace nv7 {
namespace {

using platform::Key;
using K = platform::ScriptedInputKind;

class Screen : public CRectView {
public:
    void Open() { Create({0, 0, 640, 480}, -1, nullptr); }
    int IsModal() override { return 1; }
};

// Records each change of look, 1 for pressed and 0 for released, so a test can check the order and
// not just the last state.
class LookButton final : public CPushButton {
public:
    LookButton(const SRect& r, int id, CView* parent) { Create(r, id, parent); }
    void ShowPressed(int on) override { looks.push_back(on); }
    std::vector<int> looks;
};

class ButtonTest : public test::ViewTest {
protected:
    void SetUp() override {
        test::ViewTest::SetUp();
        screen.Open();
        a = new LookButton({100, 100, 200, 140}, 1, &screen);
        b = new LookButton({100, 200, 200, 240}, 2, &screen);
        a->ActivateView();
        b->ActivateView();
        screen.ActivateView();  // the newest button, b, takes the focus
    }
    void TearDown() override {
        // The buttons come from new and are not deleted here; the screen takes them down before
        // the base fixture goes.
        screen.DestroyChildren();
        test::ViewTest::TearDown();
    }
    Screen screen;
    LookButton* a = nullptr;
    LookButton* b = nullptr;
};

TEST_F(ButtonTest, ClickPressesThePushButtonOnRelease) {
    Click(0, 150, 120);
    EXPECT_EQ(screen.RunModal(-1), 1);
    EXPECT_EQ(a->looks, (std::vector<int>{1, 0}));
    ASSERT_FALSE(test::PlayedEffects().empty());
    EXPECT_EQ(test::PlayedEffects().back().effect, kEffectPressed);
    EXPECT_GE(Now(), 100u);
}

TEST_F(ButtonTest, DraggedOutBeforeReleaseDoesNotPressButEnterOnTheFocusDoes) {
    At(0, K::MouseMove, Key::Space, 150, 120);
    // Carries no position: the press and the release happen where the last move left the pointer.
    At(50, K::MouseDown);
    At(100, K::MouseMove, Key::Space, 300, 120);  // out: the pressed look goes
    At(150, K::MouseMove, Key::Space, 150, 130);  // back in: it returns
    At(200, K::MouseMove, Key::Space, 300, 300);
    At(250, K::MouseUp);
    Tap(400, Key::Enter, 100);
    EXPECT_EQ(screen.RunModal(-1), 2);  // b has the focus
    // The press and the move back in give 1, the two moves out give 0; the release outside adds
    // nothing.
    EXPECT_EQ(a->looks, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_GE(Now(), 500u);  // only once Enter is released
}

TEST_F(ButtonTest, FocusAndHoverFramesFollowFocusAndPointer) {
    const SIndicateFrame& focus = FocusFrame();
    const SIndicateFrame& hover = HoverFrame();
    ASSERT_TRUE(focus.shown);
    EXPECT_EQ(focus.follows, b);
    EXPECT_EQ(focus.style, kFrameRed);
    EXPECT_EQ(focus.rect.top, 200);
    EXPECT_FALSE(hover.shown);

    struct Case {
        int x, y;
        const CRectView* hovered;  // none: no hover frame
        int style;
    };
    const Case cases[] = {
        {150, 120, a, kFrameYellow},  // a button without the focus
        {150, 220, b, kFrameOrange},  // the focused one
        {400, 400, nullptr, 0},
    };
    std::uint32_t t = 0;
    for (const Case& c : cases) {
        At(t, K::MouseMove, Key::Space, c.x, c.y);
        // Lets the move just queued be handled, and stops short of the next one at t + 100.
        RunUntil(t + 40);
        EXPECT_EQ(hover.shown != 0, c.hovered != nullptr) << c.x << "," << c.y;
        if (c.hovered != nullptr) {
            EXPECT_EQ(hover.follows, c.hovered);
            EXPECT_EQ(hover.style, c.style);
        }
        t += 100;
    }
    // Moving the pointer away does not recolour the focus frame; setting the focus on the
    // hovered button shows it orange.
    EXPECT_EQ(focus.style, kFrameRed);
    At(t, K::MouseMove, Key::Space, 150, 120);
    RunUntil(t + 40);
    screen.SetFocus(a);
    EXPECT_EQ(focus.follows, a);
    EXPECT_EQ(focus.style, kFrameOrange);
    // The frame follows its button when it moves.
    a->MoveTo({300, 50});
    EXPECT_EQ(focus.rect.left, 300);
    EXPECT_EQ(hover.rect.top, 50);
}

// A screen that counts its children's presses without ending.
class CountingScreen final : public Screen {
public:
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override {
        presses.push_back(platform::TickCount());
        points.push_back(trigger.point);
        // Only the sliding knob, id 9, is moved: it asks for a place, and its parent carries that
        // out.
        if (auto* knob = dynamic_cast<CRectView*>(child); knob != nullptr && id == 9)
            knob->MoveTo(trigger.point);
        return id;
    }
    std::vector<std::uint32_t> presses;
    std::vector<SPoint> points;
};

class RepeatKnob final : public CRepeatButton {};
class Knob final : public CSlideButton {};

TEST_F(ButtonTest, RepeatButtonPressesAtOnceThenAfter450ThenEvery150) {
    CountingScreen counting;
    counting.Open();
    RepeatKnob arrow;
    arrow.Create({10, 10, 30, 30}, 5, &counting);
    arrow.ActivateView();
    counting.ActivateView();
    At(0, K::MouseMove, Key::Space, 20, 20);
    At(10, K::MouseDown);
    At(1050, K::MouseUp);
    RunUntil(1300);
    // Held from 10, the button fires at about 10, 460, 610, 760 and 910; the next would fall at
    // 1060, after the release at 1050.
    ASSERT_EQ(counting.presses.size(), 5u);
    const std::uint32_t frame = 34;
    // Presses are stamped with the absolute clock, so kStart is taken off; a press may come up to
    // one frame late.
    EXPECT_LE(counting.presses[0] - kStart, 10 + frame);
    for (std::size_t i = 1; i < counting.presses.size(); ++i) {
        std::uint32_t gap = counting.presses[i] - counting.presses[i - 1];
        std::uint32_t want = i == 1 ? 450 : 150;
        EXPECT_GE(gap, want) << i;
        EXPECT_LT(gap, want + frame) << i;
    }
}

TEST_F(ButtonTest, SlideKnobAsksForClampedPositions) {
    CountingScreen counting;
    counting.Open();
    Knob knob;
    knob.Create({10, 10, 30, 30}, 9, &counting);
    // The limits bound the knob's top left corner: x from 0 to 100, y fixed at 10.
    knob.SetLimits({0, 10, 100, 10});
    knob.ActivateView();
    counting.ActivateView();
    At(0, K::MouseMove, Key::Space, 15, 15);  // taken 5, 5 inside the knob
    At(40, K::MouseDown);
    At(80, K::MouseMove, Key::Space, 65, 40);
    At(120, K::MouseMove, Key::Space, 500, 15);
    At(160, K::MouseUp);
    RunUntil(250);
    ASSERT_EQ(counting.points.size(), 2u);
    // Pointer 65, 40 less the grip of 5, 5 is 60, 35, and y is held to 10. In the second move 500
    // gives 495, held to 100.
    EXPECT_EQ(counting.points[0], (SPoint{60, 10}));
    EXPECT_EQ(counting.points[1], (SPoint{100, 10}));
    EXPECT_EQ(knob.GetRect().left, 100);
    EXPECT_FALSE(knob.IsPressed());
}

}  // namespace
}  // namespace nv7
