#include "ui/views/view.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "edition/edition.h"
#include "ui/shell/main_window.h"
#include "ui/shell/title_screen.h"
#include "ui/view_fixture.h"
#include "ui/views/button.h"
#include "ui/views/input_manager.h"

namespace nv7 {
namespace view_test {

using platform::Key;
using K = platform::ScriptedInputKind;

class Screen : public CRectView {
public:
    void Open() { Create({0, 0, 640, 480}, -1, nullptr); }
    int IsModal() override { return 1; }
};

class Item final : public CPushButton {};

// A column of four buttons, 50 pixels apart, the top one focused.
class ColumnTest : public test::ViewTest {
protected:
    void SetUp() override {
        test::ViewTest::SetUp();
        screen.Open();
        // Created bottom first, so the top one is the newest: the default focus.
        for (int i = 3; i >= 0; --i) {
            items[i].Create({100, 50 * i, 200, 50 * i + 30}, i, &screen);
            items[i].ActivateView();
        }
        screen.ActivateView();
    }
    int Focused() {
        CView* f = screen.GetFocusChild();
        for (int i = 0; i < 4; ++i)
            if (f == &items[i]) return i;
        return -1;
    }
    std::vector<std::uint32_t> FocusMoves() {
        std::vector<std::uint32_t> t;
        for (const auto& e : test::PlayedEffects())
            if (e.effect == kEffectFocusMoved) t.push_back(e.time - kStart);
        return t;
    }
    Screen screen;
    std::array<Item, 4> items;
};

TEST_F(ColumnTest, HeldArrowMovesAtOnceThenAfter450ThenEvery200AndWraps) {
    ASSERT_EQ(Focused(), 0);
    At(100, K::KeyDown, Key::Down);
    At(1000, K::KeyUp, Key::Down);
    Tap(1100, Key::Down);
    RunUntil(1200);
    std::vector<std::uint32_t> moves = FocusMoves();
    ASSERT_EQ(moves.size(), 5u);
    EXPECT_LT(moves[0], 100u + 34);
    EXPECT_GE(moves[1] - moves[0], 450u);
    EXPECT_LT(moves[1] - moves[0], 450u + 34);
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_GE(moves[i] - moves[i - 1], 200u);
        EXPECT_LT(moves[i] - moves[i - 1], 200u + 34);
    }
    // Pressed again after a release: at once.
    EXPECT_LT(moves[4], 1100u + 34);
    // Four moves down a column of four wrap to the top, a fifth goes on.
    EXPECT_EQ(Focused(), 1);
}

TEST_F(ColumnTest, NeighbourSearchByDirection) {
    // A 2 x 2 grid beside the column: the search stays among siblings.
    Screen grid;
    grid.Open();
    std::array<Item, 4> cell;  // 0 top left, 1 top right, 2 bottom left, 3 bottom right
    for (int i = 3; i >= 0; --i) {
        cell[i].Create({(i % 2) * 100, (i / 2) * 100, (i % 2) * 100 + 50, (i / 2) * 100 + 30}, i,
                       &grid);
        cell[i].ActivateView();
    }
    grid.ActivateView();
    struct Case {
        int from;
        FocusDirection direction;
        int expected;
    };
    const Case cases[] = {
        {2, FocusDirection::Up, 0},    {0, FocusDirection::Right, 1}, {1, FocusDirection::Down, 3},
        {3, FocusDirection::Left, 2},  {0, FocusDirection::Up, 2},  // wraps to the farthest behind
        {1, FocusDirection::Right, 0},
    };
    for (const Case& c : cases) {
        CView* found = grid.FindNeighbour(&cell[c.from], c.direction);
        EXPECT_EQ(found, &cell[c.expected]) << c.from << " dir " << static_cast<int>(c.direction);
    }
    // Two views at the same place: the other one comes first (the base edition's search by
    // corners has no such rule).
    if constexpr (!edition::kIsBase) {
        Item twin;
        twin.Create({0, 0, 50, 30}, 7, &grid);
        twin.ActivateView();
        EXPECT_EQ(grid.FindNeighbour(&twin, FocusDirection::Up), &cell[0]);
    }
}

TEST_F(ColumnTest, EscapeOnAModalScreenActivatesItsNewestSelectableChild) {
    Tap(0, Key::Escape);
    EXPECT_EQ(screen.RunModal(-1), 0);
    ASSERT_FALSE(test::PlayedEffects().empty());
    EXPECT_EQ(test::PlayedEffects().back().effect, kEffectCancelled);
}

class WheelView final : public CRectView {
public:
    int OnWheel(int steps) override {
        got.push_back(steps);
        return 1;
    }
    std::vector<int> got;
};

TEST_F(ColumnTest, WheelReachesViewsOnlyWhenTheSettingIsOn) {
    for (std::uint32_t useWheel : {0u, 1u}) {
        Settings().useWheel = useWheel;
        WheelView view;
        view.Create({300, 300, 400, 400}, 3, nullptr);
        view.ActivateView();
        std::uint32_t t = Now() + 10;
        At(t, K::MouseMove, Key::Space, 350, 350);
        At(t + 40, K::Wheel, Key::Space, 0, 0, -2);
        RunUntil(t + 120);
        EXPECT_EQ(view.got, useWheel ? std::vector<int>{-2} : std::vector<int>{}) << useWheel;
    }
}

TEST_F(ColumnTest, FramesAreAtLeast34MsApartAndTheLoopSleeps) {
    // The test never moves the clock: only the frame step's own waits do, so a spinning wait
    // would never end. The second run crosses the wrap of the 32-bit tick count.
    for (std::uint32_t start : {kStart, 0xFFFFFF80u}) {
        platform::UseFakeClock(start);
        ViewManager().StepFrame();
        std::vector<std::uint32_t> stamps{ViewManager().LastFrameTime()};
        int presented = sink.FrameCount();
        for (int i = 0; i < 6; ++i) {
            ViewManager().StepFrame();
            stamps.push_back(ViewManager().LastFrameTime());
        }
        for (std::size_t i = 1; i < stamps.size(); ++i) {
            EXPECT_GE(stamps[i] - stamps[i - 1], 34u) << start << " frame " << i;
            EXPECT_LT(stamps[i] - stamps[i - 1], 2 * 34u) << start << " frame " << i;
        }
        EXPECT_EQ(sink.FrameCount(), presented + 6);
    }
}

// Records where each view was pressed, in its own coordinates.
class PressRecorder final : public CRectView {
public:
    PressRecorder(const SRect& r, CView* parent, bool modal) : modal_(modal) {
        Create(r, -1, parent);
        ActivateView();
    }
    int IsModal() override { return modal_ ? 1 : 0; }
    int OnButtonDown(SPoint point) override {
        downs.push_back(point);
        return 1;
    }
    std::vector<SPoint> downs;

private:
    bool modal_;
};

TEST_F(ColumnTest, PointerGoesToTheNewestDeepestViewAndNotBehindAModalView) {
    PressRecorder older({100, 100, 300, 300}, nullptr, false);
    PressRecorder newer({200, 200, 400, 400}, nullptr, false);
    PressRecorder child({10, 10, 50, 50}, &newer, false);
    // A child reaching out of its parent, over the older view and over nothing: only the part
    // its parent accepts is its own.
    PressRecorder beyond({-60, 70, 250, 90}, &newer, false);
    struct Case {
        SPoint at;
        PressRecorder* receiver;  // none: nobody
        SPoint local;
    };
    std::vector<Case> cases = {
        {{250, 250}, &newer, {50, 50}},  // the two overlap: the newer one
        {{150, 150}, &older, {50, 50}},
        {{215, 215}, &child, {5, 5}},  // a child, relative to its own corner
        {{210, 280}, &beyond, {70, 10}},
        {{160, 280}, &older, {60, 180}},  // beside its parent: the view behind
        {{420, 280}, nullptr, {}},
    };
    std::uint32_t t = 0;
    auto run = [&](const std::vector<Case>& list) {
        for (const Case& c : list) {
            for (PressRecorder* r : {&older, &newer, &child, &beyond})
                r->downs.clear();
            Click(t, c.at.x, c.at.y);
            RunUntil(t + 150);
            t += 200;
            for (PressRecorder* r : {&older, &newer, &child, &beyond}) {
                if (r == c.receiver) {
                    ASSERT_EQ(r->downs.size(), 1u) << c.at.x << "," << c.at.y;
                    EXPECT_EQ(r->downs[0], c.local);
                } else {
                    EXPECT_TRUE(r->downs.empty()) << c.at.x << "," << c.at.y;
                }
            }
        }
    };
    run(cases);
    // A modal view hides everything older from the pointer, where it is not itself.
    PressRecorder modal({500, 0, 600, 100}, nullptr, true);
    run({{{250, 250}, nullptr, {}}, {{150, 150}, nullptr, {}}});
    Click(t, 550, 50);
    RunUntil(t + 150);
    ASSERT_EQ(modal.downs.size(), 1u);
    EXPECT_EQ(modal.downs[0], (SPoint{50, 50}));
}

TEST_F(ColumnTest, OneDirectionIsTakenWhenSeveralAreHeld) {
    // The column's views stand one above the other; a second column to the left.
    std::array<Item, 2> left;
    left[1].Create({0, 50, 50, 80}, 11, &screen);
    left[0].Create({0, 0, 50, 30}, 10, &screen);
    for (Item& item : left)
        item.ActivateView();
    struct Case {
        std::uint32_t buttons;
        CView* from;
        CView* expected;
    };
    const Case cases[] = {
        {InputButtons::kUp | InputButtons::kLeftKey, &items[1], &items[0]},       // up wins
        {InputButtons::kLeftKey | InputButtons::kRightKey, &items[1], &left[1]},  // left wins
        {InputButtons::kRightKey | InputButtons::kDown, &left[0], &items[0]},     // right wins
    };
    for (const Case& c : cases) {
        screen.SetFocus(c.from);
        screen.ForgetRepeatKey();
        EXPECT_EQ(screen.ProcessInput(c.buttons), 1);
        EXPECT_EQ(screen.GetFocusChild(), c.expected) << c.buttons;
    }
}

TEST_F(ColumnTest, WaitForTriggerCountsFramesOrWaitsForAnyTrigger) {
    std::uint32_t before = Now();
    WaitForTrigger(0, nullptr);
    EXPECT_LT(Now() - before, 2 * 34u);  // one frame when nothing fires

    std::uint32_t mask = 4;  // confirm wanted, but endless waits end on any trigger
    At(Now() + 100, K::MouseDown, Key::Space, 0, 0, 1);
    At(Now() + 150, K::MouseUp, Key::Space, 0, 0, 1);
    WaitForTrigger(1000, &mask);
    EXPECT_EQ(mask, 2u | 8u);  // the right button, which is also cancel
}

TEST_F(ColumnTest, WaitForClickEndsOnClickConfirmOrCancel) {
    struct Case {
        K down, up;
        Key key;
        int button;
    };
    const Case cases[] = {
        {K::MouseDown, K::MouseUp, Key::Space, 0},
        {K::KeyDown, K::KeyUp, Key::Space, 0},
        {K::KeyDown, K::KeyUp, Key::Escape, 0},
        {K::MouseDown, K::MouseUp, Key::Space, 1},
    };
    for (const Case& c : cases) {
        std::uint32_t t = Now() + 100;
        At(t, c.down, c.key, 0, 0, c.button);
        At(t + 60, c.up, c.key, 0, 0, c.button);
        WaitForClick();
        EXPECT_GE(Now(), t + 60);
        EXPECT_LT(Now(), t + 60 + 3 * 34);
        EXPECT_EQ(ViewManager().GetFocusChild(), &screen);  // the wait view is gone
    }
}

class Panel final : public CRectView {
public:
    int IsDraggable() override { return 1; }
};

TEST_F(ColumnTest, HidingTheFocusedScreenFocusesTheNewestRemainingAndDragKeeps16Pixels) {
    Panel panel;
    panel.Create({200, 200, 300, 260}, 9, nullptr);
    panel.ActivateView();
    EXPECT_EQ(ViewManager().GetFocusChild(), &panel);
    // Dragged far off the left edge: 16 pixels stay on the screen.
    At(0, K::MouseMove, Key::Space, 290, 210);  // taken near its right edge
    At(40, K::MouseDown);
    At(80, K::MouseMove, Key::Space, 0, 210);
    At(120, K::MouseUp);
    RunUntil(200);
    EXPECT_EQ(panel.GetRect().left, 16 - 100);
    panel.DeactivateView();
    EXPECT_EQ(ViewManager().GetFocusChild(), &screen);
}

// A screen whose button opens another modal screen, which waits in turn: three loops deep
// when the window is told to quit.
class NestingScreen final : public Screen {
public:
    int OnChildCommand(CView*, int id, const STriggerState&) override {
        Screen inner;
        inner.Open();
        Item ok;
        ok.Create({0, 0, 10, 10}, 1, &inner);
        ok.ActivateView();
        inner.ActivateView();
        innerResult = inner.RunModal(-7);
        return id;
    }
    int innerResult = 0;
};

TEST_F(ColumnTest, QuitDuringNestedModalLoopsEndsThemAllWithState5) {
    ASSERT_EQ(MainWindow().Create(false), 1);
    NestingScreen outer;
    outer.Open();
    Item open;
    open.Create({0, 0, 100, 100}, 3, &outer);
    open.ActivateView();
    outer.ActivateView();
    Click(0, 50, 50);
    test::FrameScript quitter([] {
        if (Now() >= 400 && !platform::QuitPosted())
            platform::ScriptWindowEvent({platform::ScriptedEventKind::Quit});
    });
    EXPECT_EQ(outer.RunModal(-3), -3);
    EXPECT_EQ(outer.innerResult, -7);
    EXPECT_EQ(GetGameState(), GameState::Quit);
    EXPECT_FALSE(MainWindow().IsAlive());
    EXPECT_LT(Now(), 400u + 3 * 34);
    EXPECT_EQ(ViewManager().StepFrame(), 0);
    ViewManager().WaitMilliseconds(1000);  // returns at once
    EXPECT_LT(Now(), 400u + 3 * 34);
    platform::DestroyMainWindow();
}

// Away from the program the frame step waits, asleep, and neither draws nor dispatches; the
// caller's loop regains control only once the program is back, or quits.
TEST_F(ColumnTest, WhileInactiveTheFrameStepSleepsAndComesBackWithoutAStaleCapture) {
    using E = platform::ScriptedEventKind;
    ASSERT_EQ(MainWindow().Create(false), 1);
    ConnectDisplayToWindow();  // activation reaches the display, the input and the pointer
    At(0, K::MouseMove, Key::Space, 150, 15);
    At(40, K::MouseDown);
    RunUntil(100);
    ASSERT_EQ(ViewManager().GetCapture(), &items[0]);
    At(150, K::MouseUp);  // released while away: never seen

    constexpr std::uint32_t kPumpsAway = 10;
    const int presented = sink.FrameCount();
    const std::uint32_t left = Now();
    platform::ScriptWindowEvent({E::FocusLost});
    for (std::uint32_t i = 0; i < kPumpsAway; ++i)
        platform::ScriptWindowEvent({E::EndOfPump});
    platform::ScriptWindowEvent({E::FocusGained});
    ViewManager().StepFrame();
    // The clock moves only when the step sleeps: while away it slept a frame's time at least
    // every second pump (a spinning wait would have used up the pumps at once).
    EXPECT_GE(Now() - left, 34 * (kPumpsAway / 2 - 1));
    EXPECT_EQ(sink.FrameCount(), presented + 1);  // only the frame after the return
    // The button taken before leaving lets go without pressing.
    EXPECT_EQ(ViewManager().GetCapture(), nullptr);
    EXPECT_FALSE(items[0].IsPressed());
    EXPECT_TRUE(test::PlayedEffects().empty());

    // A quit while away ends the modal loop with state 5, drawing nothing more.
    platform::ScriptWindowEvent({E::FocusLost});
    for (std::uint32_t i = 0; i < kPumpsAway; ++i)
        platform::ScriptWindowEvent({E::EndOfPump});
    platform::ScriptWindowEvent({E::Quit});
    EXPECT_EQ(screen.RunModal(-5), -5);
    EXPECT_EQ(GetGameState(), GameState::Quit);
    EXPECT_EQ(sink.FrameCount(), presented + 1);
    AppActivation().SetHooks({});
    MainWindow().SetHooks({});
    platform::DestroyMainWindow();
}

// The controller moves the focus and confirms like the keys: through a virtual controller of
// the real input when the system offers one, else through the headless controller.
TEST_F(ColumnTest, ControllerMovesAndConfirmsLikeTheKeys) {
    InputManager().Release();
    bool virtualController = false;
    platform::UseRealInput();
    if (platform::AttachVirtualController()) {
        virtualController = true;
    } else {
        platform::UseHeadlessInput();
        At(0, K::ControllerAttach);
    }
    RecordProperty("controller", virtualController ? "virtual" : "headless");
    ASSERT_EQ(InputManager().Initialize(false), 1);
    ASSERT_TRUE(InputManager().HasController());
    auto set = [&](int axisY, bool confirm) {
        if (virtualController) {
            platform::SetVirtualControllerAxis(1, axisY * 32767 / 1000);
            platform::SetVirtualControllerButton(2, confirm);
        } else {
            At(Now(), K::ControllerAxis, Key::Space, 0, axisY);
            At(Now(), confirm ? K::ControllerButtonDown : K::ControllerButtonUp, Key::Space, 0, 0,
               2);
        }
    };
    test::FrameScript script([&] {
        std::uint32_t t = Now();
        if (t >= 100 && t < 200)
            set(1000, false);  // stick down
        else if (t >= 300 && t < 400)
            set(0, true);  // button 2
        else
            set(0, false);
    });
    EXPECT_EQ(screen.RunModal(-1), 1);
    EXPECT_EQ(FocusMoves().size(), 1u);
    EXPECT_GE(Now(), 400u);
    InputManager().Release();
    if (virtualController) platform::DetachVirtualController();
    platform::UseHeadlessInput();
}

}  // namespace view_test
}  // namespace nv7
