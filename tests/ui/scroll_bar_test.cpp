#include "ui/views/scroll_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/widget_fixture.h"

namespace nv7 {
namespace {

// Counts the changes it hears of.
class CountingBar final : public CScrollBar {
public:
    void OnChanged() override { ++changes; }
    int changes = 0;
};

TEST(ScrollBarModel, PositionsAreLimitedToTheRowsThatCanBeFirst) {
    struct Case {
        int total, visible, set, enabled, position;
    };
    const Case cases[] = {
        {10, 10, 5, 0, 0},  // everything fits: disabled, always at the top
        {20, 12, 50, 1, 8}, {20, 12, -3, 1, 0}, {20, 12, 4, 1, 4}, {0, 12, 3, 0, 0},
    };
    for (const Case& c : cases) {
        CountingBar bar;
        EXPECT_EQ(bar.SetRange(c.total, c.visible, 0), c.enabled) << c.total << "/" << c.visible;
        bar.SetPosition(c.set);
        EXPECT_EQ(bar.GetScrollPosition(), c.position)
            << c.total << "/" << c.visible << " " << c.set;
    }
    CountingBar bar;
    bar.SetRange(20, 12, 3);
    const int before = bar.changes;
    EXPECT_EQ(bar.SetPosition(3), 0);  // the same position: no report
    EXPECT_EQ(bar.changes, before);
    EXPECT_EQ(bar.SetPosition(8), 1);
    EXPECT_EQ(bar.changes, before + 1);
}

// A bar view in a screen that records the bar's reports.
class Owner final : public CRectView {
public:
    int OnChildCommand(CView*, int id, const STriggerState& trigger) override {
        if (&trigger == &NoTrigger()) reports.push_back(id);
        return 0;
    }
    std::vector<int> reports;
};

class ScrollBarTest : public test::WidgetTest {
protected:
    void SetUp() override {
        test::WidgetTest::SetUp();
        owner.Create({0, 0, 640, 480}, -1, nullptr);
        owner.ActivateView();
    }
    void TearDown() override {
        owner.DestroyChildren();
        owner.Detach();
        test::WidgetTest::TearDown();
    }
    CScrollBarView* Make(int total, int visible, SRect rect = {100, 100, 116, 292}) {
        auto* bar = new CScrollBarView();
        EXPECT_EQ(bar->Create(CScrollBarView::kVertical, total, visible, 0, 10, rect, 9, &owner),
                  1);
        bar->ActivateView();
        return bar;
    }
    Owner owner;
};

TEST_F(ScrollBarTest, ThumbLengthFollowsTheShareShownWithASixteenPixelMinimum) {
    CScrollBarView* fits = Make(10, 10);
    EXPECT_EQ(fits->GetThumb(), nullptr);
    EXPECT_EQ(fits->GetArrow(0), nullptr);
    fits->SetRange(40, 12, 0);  // a bar built empty stays empty
    EXPECT_EQ(fits->GetThumb(), nullptr);

    CScrollBarView* bar = Make(40, 12);
    ASSERT_NE(bar->GetThumb(), nullptr);
    EXPECT_EQ(bar->GetThumbSize(), (SSize{16, 48}));  // 160 x 12 / 40
    EXPECT_EQ(bar->GetArrow(0)->CRectView::GetRect(), (SRect{0, 0, 16, 16}));
    EXPECT_EQ(bar->GetArrow(1)->CRectView::GetRect(), (SRect{0, 176, 16, 192}));
    EXPECT_EQ(bar->GetThumb()->GetPosition(), (SPoint{0, 16}));
    EXPECT_EQ(Make(400, 12)->GetThumbSize(), (SSize{16, 16}));
}

TEST_F(ScrollBarTest, DraggingSnapsToTheNearestRowAndMovesTheThumbInWholeRows) {
    CScrollBarView* bar = Make(40, 12);  // span 112 over 28 positions: 4 pixels a row
    struct Case {
        int y, position;
    };
    const Case cases[] = {{16, 0}, {17, 0}, {18, 1},   {20, 1},
                          {21, 1}, {22, 2}, {200, 28}, {-50, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(bar->DraggedPosition({0, c.y}), c.position) << c.y;

    owner.reports.clear();
    bar->OnChildCommand(bar->GetThumb(), CScrollBarView::kThumbId,
                        STriggerState{0, kEffectNone, {0, 25}});
    EXPECT_EQ(bar->GetScrollPosition(), 2);
    EXPECT_EQ(bar->GetThumb()->GetPosition(), (SPoint{0, 24}));
    EXPECT_EQ(owner.reports, (std::vector<int>{9}));
    // Half a row further is still row 2: the list does not scroll.
    bar->OnChildCommand(bar->GetThumb(), CScrollBarView::kThumbId,
                        STriggerState{0, kEffectNone, {0, 25}});
    EXPECT_EQ(owner.reports.size(), 1u);
}

TEST_F(ScrollBarTest, AThumbThatFillsTheTrackHasNothingToDrag) {
    // 16 x 48: a 16-pixel track and the 16-pixel minimum thumb leave a span of 0.
    CScrollBarView* bar = Make(400, 12, {0, 0, 16, 48});
    ASSERT_NE(bar->GetThumb(), nullptr);
    EXPECT_EQ(bar->DraggedPosition({0, 30}), 0);
    bar->SetPosition(100);
    EXPECT_EQ(bar->PositionPoint(100), (SPoint{0, 16}));
    // Shorter than the thumb: a negative span.
    CScrollBarView* tiny = Make(400, 12, {0, 0, 16, 40});
    EXPECT_EQ(tiny->DraggedPosition({0, 30}), 0);
    EXPECT_EQ(tiny->PositionPoint(50), (SPoint{0, 16}));
}

TEST_F(ScrollBarTest, WheelArrowsAndTrackMoveThePosition) {
    CScrollBarView* bar = Make(40, 12);
    EXPECT_EQ(bar->OnWheel(1), 1);  // at the top: nothing to go back to
    EXPECT_EQ(bar->GetScrollPosition(), 0);
    EXPECT_EQ(bar->OnWheel(0), 0);
    bar->OnChildCommand(bar->GetArrow(1), 1, NoTrigger());
    EXPECT_EQ(bar->GetScrollPosition(), 1);
    bar->OnWheel(1);
    EXPECT_EQ(bar->GetScrollPosition(), 0);
    bar->OnWheel(-3);
    EXPECT_EQ(bar->GetScrollPosition(), 3);
    // The track below the thumb pages down by the visible rows, limited to the last position.
    const SPoint below{8, 150};
    bar->Press(&below);
    EXPECT_EQ(bar->GetScrollPosition(), 15);
    bar->Press(&below);
    EXPECT_EQ(bar->GetScrollPosition(), 27);
    bar->Press(&below);
    EXPECT_EQ(bar->GetScrollPosition(), 28);
    const SPoint above{8, 17};
    bar->Press(&above);
    EXPECT_EQ(bar->GetScrollPosition(), 16);
}

TEST_F(ScrollBarTest, HoldingTheTrackRepeatsEvery150MsAfter450) {
    CScrollBarView* bar = Make(400, 12);
    // Press below the thumb and hold for 900 ms: at once, then 450, 600 and 750 ms later.
    At(100, platform::ScriptedInputKind::MouseMove, platform::Key::Space, 108, 260);
    At(150, platform::ScriptedInputKind::MouseDown);
    At(1050, platform::ScriptedInputKind::MouseUp);
    RunUntil(1200);
    EXPECT_EQ(bar->GetScrollPosition(), 48);
}

// A horizontal bar's thumb is 32 high on a bar 16 high: it stands half above the bar, and the
// thumb is dragged by either half.
TEST_F(ScrollBarTest, AHorizontalThumbIsDraggedByItsHalfAboveTheBar) {
    using K = platform::ScriptedInputKind;
    std::uint32_t t = 100;
    for (const int y : {452, 472}) {
        SCOPED_TRACE(y);
        auto* bar = new CScrollBarView();
        ASSERT_EQ(bar->Create(CScrollBarView::kHorizontal, 40, 29, 0, 10, {16, 464, 480, 480}, 9,
                              &owner),
                  1);
        bar->ActivateView();
        ASSERT_NE(bar->GetThumb(), nullptr);
        const SRect thumb = bar->GetThumb()->GetScreenRect();
        ASSERT_EQ(thumb.top, 448);
        const int x = (thumb.left + thumb.right) / 2;
        At(t, K::MouseMove, platform::Key::Space, x, y);
        At(t + 50, K::MouseDown);
        At(t + 100, K::MouseMove, platform::Key::Space, x + 120, y);
        At(t + 150, K::MouseUp);
        RunUntil(t + 250);
        t += 300;
        EXPECT_GT(bar->GetScrollPosition(), 0);
        bar->DeactivateView();
        bar->Detach();
        delete bar;
    }
}

}  // namespace
}  // namespace nv7
