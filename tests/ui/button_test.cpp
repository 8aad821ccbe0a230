#include "ui/views/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/settings.h"
#include "ui/display_fixture.h"
#include "ui/sprites/indicate_frame.h"
#include "ui/view_fixture.h"
#include "ui/views/input_manager.h"

namespace nv7 {
namespace button_test {

using platform::Key;
using K = platform::ScriptedInputKind;

class Screen : public CRectView {
public:
    void Open() { Create({0, 0, 640, 480}, -1, nullptr); }
    int IsModal() override { return 1; }
};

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
    At(50, K::MouseDown);
    At(100, K::MouseMove, Key::Space, 300, 120);  // out: the pressed look goes
    At(150, K::MouseMove, Key::Space, 150, 130);  // back in: it returns
    At(200, K::MouseMove, Key::Space, 300, 300);
    At(250, K::MouseUp);
    Tap(400, Key::Enter, 100);
    EXPECT_EQ(screen.RunModal(-1), 2);  // b has the focus
    EXPECT_EQ(a->looks, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_GE(Now(), 500u);  // only once Enter is released
}

// The frames as the player sees them: outlines in the captured frame, over a grey screen.
TEST_F(ButtonTest, FocusAndHoverFramesShowInTheFrameAndFollowTheirButton) {
    constexpr std::uint16_t kGrey = 0x4208;
    constexpr std::uint16_t kRed = 0xF800, kYellow = 0xFFE0, kOrange = 0xFC00;
    test::ColourSprite background(640, 480, kGrey);
    background.Show({}, 1);
    // The colour of the one-pixel outline of r; 1 when its sides differ or it is thicker.
    auto outline = [this](const SRect& r) -> std::uint16_t {
        const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
        const SPoint edge[] = {{r.left, r.top},
                               {r.right - 1, r.top},
                               {r.left, r.bottom - 1},
                               {r.right - 1, r.bottom - 1},
                               {mx, r.top},
                               {mx, r.bottom - 1},
                               {r.left, my},
                               {r.right - 1, my}};
        const std::uint16_t c = sink.PixelAt(r.left, r.top);
        for (SPoint p : edge)
            if (sink.PixelAt(p.x, p.y) != c) return 1;
        if (sink.PixelAt(r.left + 1, r.top + 1) != kGrey) return 1;
        return c;
    };
    const SRect ra = a->GetScreenRect(), rb = b->GetScreenRect();

    struct Case {
        int x, y;
        std::uint16_t aColour, bColour;
    };
    const Case cases[] = {
        {400, 400, kGrey, kRed},     // b has the focus
        {150, 120, kYellow, kRed},   // hovering a button without the focus
        {150, 220, kGrey, kOrange},  // hovering the focused one
        // The pointer leaves: the hover frame goes, the focus frame is still red.
        {400, 400, kGrey, kRed},
    };
    std::uint32_t t = 0;
    for (const Case& c : cases) {
        At(t, K::MouseMove, Key::Space, c.x, c.y);
        RunUntil(t + 80);
        EXPECT_EQ(outline(ra), c.aColour) << c.x << "," << c.y;
        EXPECT_EQ(outline(rb), c.bColour) << c.x << "," << c.y;
        t += 100;
    }
    // Focusing the hovered button shows the focus frame orange.
    At(t, K::MouseMove, Key::Space, 150, 120);
    RunUntil(t + 80);
    screen.SetFocus(a);
    EXPECT_EQ(FocusFrame().GetFollowedView(), a);
    RunUntil(t + 120);
    EXPECT_EQ(outline(ra), kOrange);
    EXPECT_EQ(outline(rb), kGrey);
    // The focus frame follows its button when it moves and stays orange, though the pointer
    // is no longer over it; it goes when the button is hidden.
    a->MoveTo({300, 50});
    RunUntil(t + 160);
    const SRect moved = a->GetScreenRect();
    EXPECT_FALSE(HoverFrame().IsShown());
    EXPECT_EQ(outline(ra), kGrey);
    EXPECT_EQ(outline(moved), kOrange);
    a->DeactivateView();
    RunUntil(t + 200);
    EXPECT_EQ(outline(moved), kGrey);
    EXPECT_EQ(outline(rb), kRed);  // the focus went back to b
    background.Hide();
}

TEST_F(ButtonTest, HidingTheScreenLetsGoOfItsButtonsPointerAndFrames) {
    At(0, K::MouseMove, Key::Space, 150, 120);
    At(40, K::MouseDown);
    RunUntil(80);
    ASSERT_EQ(ViewManager().GetCapture(), a);
    ASSERT_TRUE(HoverFrame().IsShown());
    screen.DeactivateView();
    // At once, not at the next dispatch (a wait may hold that off).
    EXPECT_EQ(ViewManager().GetCapture(), nullptr);
    EXPECT_EQ(ViewManager().GetHover(), nullptr);
    EXPECT_FALSE(a->IsPressed());
    EXPECT_FALSE(HoverFrame().IsShown());
    EXPECT_FALSE(FocusFrame().IsShown());
    At(100, K::MouseUp);
    RunUntil(200);
    EXPECT_TRUE(test::PlayedEffects().empty());  // never pressed
}

// A screen that counts its children's presses without ending.
class CountingScreen final : public Screen {
public:
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override {
        presses.push_back(platform::TickCount());
        points.push_back(trigger.point);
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
    ASSERT_EQ(counting.presses.size(), 5u);
    const std::uint32_t frame = 34;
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
    EXPECT_EQ(counting.points[0], (SPoint{60, 10}));
    EXPECT_EQ(counting.points[1], (SPoint{100, 10}));
    EXPECT_EQ(knob.GetRect().left, 100);
    EXPECT_FALSE(knob.IsPressed());
}

// A screen with a frame loop of its own, as the sea has: it takes the wheel for itself, and
// between two frames it does its own work, which may wait (polling the input while no view gets
// it) or open a window over the screen.
class SceneScreen final : public Screen {
public:
    int OnChildCommand(CView*, int id, const STriggerState&) override {
        commands.push_back(id);
        return id;
    }
    int OnWheel(int) override { return 1; }
    std::vector<int> commands;
};

TEST_F(ButtonTest, AClickCountsWhateverTheScreenDoesBetweenItsFrames) {
    Settings().useWheel = 1;
    const auto wait = [] { ViewManager().WaitMilliseconds(60); };
    const auto window = [] {
        Screen over;
        over.Open();
        over.ActivateView();
        over.DeactivateView();
        over.Detach();
    };
    const auto poll = [] { InputManager().Update(); };
    // The pointer goes on elsewhere before the next frame.
    const auto away = [] { At(Now(), K::MouseMove, Key::Space, 500, 420); };
    struct Case {
        const char* what;
        std::uint32_t hold;                // press to release; 0: both inside one frame
        std::function<void()> afterFrame;  // the screen's own work after each frame
        std::function<void()> inFrame;     // run inside each frame, before its input is read
        bool wheel;                        // a wheel turn comes with the press
        std::function<void()> afterClick;  // after the frame that read the click
    };
    const Case cases[] = {
        {"nothing", 0, nullptr, nullptr, false, nullptr},
        {"a wait", 0, wait, nullptr, false, nullptr},
        {"a wait that the release falls in", 30, wait, nullptr, false, nullptr},
        {"a window opened and closed", 0, window, nullptr, false, nullptr},
        {"a wheel turn the screen takes", 0, nullptr, nullptr, true, nullptr},
        {"a wheel turn the screen takes, then the release", 80, nullptr, nullptr, true, nullptr},
        {"a wheel turn the screen takes, then the pointer away", 0, nullptr, nullptr, true, away},
        {"a poll of the input of its own", 0, nullptr, poll, false, nullptr},
    };
    for (const Case& c : cases) {
        SceneScreen scene;
        scene.Open();
        LookButton button({300, 300, 380, 320}, 7, &scene);
        button.ActivateView();
        scene.ActivateView();
        test::FrameScript hook([&c] {
            if (c.inFrame) c.inFrame();
        });
        const std::uint32_t t = Now() + 10;
        At(t, K::MouseMove, Key::Space, 340, 310);
        At(t, K::MouseDown);
        if (c.wheel) At(t, K::Wheel, Key::Space, 0, 0, 1);
        At(t + c.hold, K::MouseUp);
        bool clickRead = false;
        while (Now() < t + c.hold + 300) {
            ViewManager().StepFrame();
            if (c.afterFrame) c.afterFrame();
            if (c.afterClick && !clickRead && Now() >= t + c.hold) c.afterClick();
            clickRead = Now() >= t + c.hold;
        }
        EXPECT_EQ(scene.commands, std::vector<int>{7}) << c.what;
        EXPECT_EQ(ViewManager().GetCapture(), nullptr) << c.what;
        EXPECT_FALSE(button.IsPressed()) << c.what;
        scene.DeactivateView();
    }
}

}  // namespace button_test
}  // namespace nv7
