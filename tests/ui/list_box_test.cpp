#include "ui/views/list_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/sprites/indicate_frame.h"
#include "ui/views/select_object_view.h"
#include "ui/widget_fixture.h"

namespace nv7 {
namespace {

using platform::Key;
using K = platform::ScriptedInputKind;

class Owner final : public CRectView {
public:
    int OnChildCommand(CView*, int id, const STriggerState&) override {
        commands.push_back(id);
        return 0;
    }
    int IsModal() override { return 1; }
    std::vector<int> commands;
};

class ListBoxTest : public test::WidgetTest {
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
    // A list of `rows` rows, 12 shown, at (100, 100) with a 16-pixel bar.
    CListBox* Make(int rows, int first = -1) {
        auto* list = new CListBox();
        EXPECT_EQ(list->Create(16, 16, rows, first, 10, {100, 100, 300, 292}, 3, &owner), 1);
        list->ActivateView();
        return list;
    }
    static constexpr std::uint32_t kUp = 0x10;
    static constexpr std::uint32_t kDown = 0x40;
    Owner owner;
};

TEST_F(ListBoxTest, KeysSelectScrollAndWrap) {
    CListBox* list = Make(40);
    // Up with nothing selected selects row 0.
    list->ProcessInput(kUp);
    EXPECT_EQ(list->GetSelectedRow(), 0);
    struct Step {
        std::uint32_t key;
        int selected, first;
    };
    // Down past the last shown row scrolls by one so the new row is the last shown; up from
    // row 0 wraps to the last row, down from the last row back to row 0 and the top.
    list->SelectRow(11);
    const Step steps[] = {{kDown, 12, 1}, {kDown, 13, 2}, {kDown, 0, 2}};
    list->SelectRow(11);
    EXPECT_EQ(list->GetFirstShownRow(), 0);
    for (const Step& s : {steps[0], steps[1]}) {
        list->ForgetRepeatKey();
        list->ProcessInput(s.key);
        EXPECT_EQ(list->GetSelectedRow(), s.selected);
        EXPECT_EQ(list->GetFirstShownRow(), s.first);
    }
    list->SelectRow(0);
    EXPECT_EQ(list->GetFirstShownRow(), 0);
    list->ForgetRepeatKey();
    list->ProcessInput(kUp);
    EXPECT_EQ(list->GetSelectedRow(), 39);
    EXPECT_EQ(list->GetFirstShownRow(), 28);
    list->ForgetRepeatKey();
    list->ProcessInput(kDown);
    EXPECT_EQ(list->GetSelectedRow(), 0);
    EXPECT_EQ(list->GetFirstShownRow(), 0);
    EXPECT_EQ(list->GetScrollBar()->GetThumb()->GetPosition(), (SPoint{0, 16}));
}

TEST_F(ListBoxTest, AnEmptyListSelectsAndChoosesNothing) {
    CListBox* list = Make(0);
    EXPECT_EQ(list->ProcessInput(kDown), 1);
    EXPECT_EQ(list->ProcessInput(0x1), 1);  // confirm
    EXPECT_EQ(list->GetSelectedRow(), -1);
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(list->GetScrollBar()->GetThumb(), nullptr);
    list->ChooseRow(0);
    EXPECT_TRUE(owner.commands.empty());
}

TEST_F(ListBoxTest, TheSelectedRowIsFramedGreenAndRedWithTheFocus) {
    CListBox* list = Make(5, 1);
    auto at = [&](int x, int y) -> std::uint32_t {
        platform::LockedPixels pixels;
        if (!list->Lock(pixels)) return 0xFFFFFFFF;
        return pixels.Row(y)[x];
    };
    const std::uint32_t red = list->ColorToPixel(0x0000FF);
    const std::uint32_t green = list->ColorToPixel(0x00FF00);
    const std::uint32_t clear = list->ColorToPixel(0xFF00FF);
    list->RedrawRows();
    // Row 1 lies at y 16-32; without the focus only the inner green frame.
    const bool enhanced = !edition::kIsBase;
    EXPECT_EQ(at(0, 16), clear);
    EXPECT_EQ(at(1, 17), enhanced ? green : clear);
    owner.SetFocus(list);
    ASSERT_TRUE(list->IsFocused());
    EXPECT_EQ(at(0, 16), red);
    EXPECT_EQ(at(1, 17), enhanced ? green : clear);
    // The frame stops before the scroll bar.
    EXPECT_EQ(at(183, 16), red);
    EXPECT_EQ(at(184, 16), clear);
}

TEST_F(ListBoxTest, HoverFrameIsClippedToTheRowsWithoutTheBar) {
    CListBox* list = Make(40);
    At(100, K::MouseMove, Key::Space, 150, 140);
    RunUntil(300);
    EXPECT_EQ(list->GetHoveredRow(), 2);
    EXPECT_EQ(HoverFrame().GetScreenRect(), (SRect{100, 132, 284, 148}));
    EXPECT_TRUE(HoverFrame().IsShown());
}

TEST_F(ListBoxTest, TheRowUnderThePointerAtTheReleaseIsChosen) {
    CListBox* list = Make(40);
    // Pressed on row 2, released on row 5.
    At(100, K::MouseMove, Key::Space, 150, 140);
    At(150, K::MouseDown);
    At(200, K::MouseMove, Key::Space, 150, 190);
    At(250, K::MouseUp);
    RunUntil(400);
    EXPECT_EQ(list->GetSelectedRow(), 5);
    EXPECT_EQ(owner.commands, (std::vector<int>{3}));
    EXPECT_EQ(test::PlayedEffects().back().effect, kEffectPressed);
    // Released outside the list: nothing.
    At(500, K::MouseMove, Key::Space, 150, 140);
    At(550, K::MouseDown);
    At(600, K::MouseMove, Key::Space, 400, 400);
    At(650, K::MouseUp);
    RunUntil(800);
    EXPECT_EQ(list->GetSelectedRow(), 5);
    EXPECT_EQ(owner.commands.size(), 1u);
}

class PickerTest : public test::WidgetTest {
protected:
    // Ships 0 to n - 1, whose names the rows show.
    void Refs(int n) {
        ids.clear();
        for (int i = 0; i < n; ++i)
            ids.push_back(MakeObjectRef(static_cast<int>(ClassCode::Ship), i));
    }
    std::vector<ObjectRef> ids;
};

TEST_F(PickerTest, ChoosingARowAnswersItAndClosingAnswersMinusOne) {
    SKIP_WITHOUT_TYPEFACE();
    Refs(12);
    const SPoint box{96, 120};  // the box centred on the screen
    // Row 4 chosen with a click.
    ClickSoon({box.x + 100, box.y + 16 + 4 * 16 + 8}, 200);
    EXPECT_EQ(RunSelectObjectView(ids.data(), 12, nullptr, -1, nullptr, 0), 4);
    // The close button.
    ClickSoon({box.x + 200, box.y + 220}, 200);
    EXPECT_EQ(RunSelectObjectView(ids.data(), 12, nullptr, -1, nullptr, 0), -1);
    // The cancel key.
    TapSoon(Key::Escape, 300);
    EXPECT_EQ(RunSelectObjectView(ids.data(), 12, nullptr, 3, nullptr, 0), -1);
}

TEST_F(PickerTest, FortyRowsShowTwelveWithTheThumb) {
    SKIP_WITHOUT_TYPEFACE();
    Refs(40);
    CSelectObjectView picker;
    ASSERT_EQ(picker.Create(ids.data(), 40, nullptr, -1, nullptr, 0, true), 1);
    picker.ActivateView();
    CObjectListBox* list = picker.GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetVisibleRows(), 12);
    EXPECT_EQ(list->GetScrollBar()->GetThumbSize(), (SSize{16, 48}));
    EXPECT_EQ(list->CRectView::GetRect(), (SRect{16, 16, 432, 208}));
    // The focus starts on the close button.
    EXPECT_EQ(picker.GetFocusChild()->GetId(), CSelectObjectView::kCloseId);
    list->SelectRow(20);
    EXPECT_EQ(list->GetFirstShownRow(), 9);
    picker.Release();
    // Fewer rows: the list is as high as its rows.
    Refs(3);
    CSelectObjectView small;
    ASSERT_EQ(small.Create(ids.data(), 3, nullptr, -1, nullptr, 0, true), 1);
    EXPECT_EQ(small.GetList()->CRectView::GetRect(), (SRect{16, 16, 432, 64}));
    EXPECT_EQ(small.GetList()->GetScrollBar()->GetThumb(), nullptr);
}

}  // namespace
}  // namespace nv7
