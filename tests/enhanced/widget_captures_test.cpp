// Golden frames of the widgets on the demo folder's pictures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/golden_frame.h"
#include "ui/display/display_manager.h"
#include "ui/display/nv7_mouse.h"
#include "ui/figures/character.h"
#include "ui/text/name_entry.h"
#include "ui/views/pads.h"
#include "ui/views/select_object_view.h"
#include "ui/views/tag_button.h"
#include "ui/views/text_pad.h"
#include "ui/widget_fixture.h"
#include "world/world.h"
#include "support/demo_packs.h"

namespace nv7 {
namespace {

class WidgetCaptureTest : public test::WidgetTest {
protected:
    void SetUp() override {
        // The packs go into the game folder before the base SetUp, so that whatever it starts
        // finds them in place.
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteFirstGroupPack, folder.Game()));
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteFigureSheets, folder.Game()));
        test::WidgetTest::SetUp();
        // A pointer drawn over a widget would change the captured pixels.
        GetDisplay().GetMouse()->visible = 0;
    }
    ::testing::AssertionResult Matches(const char* name, const SRect& part) {
        // Time runs on by 100 first, so that what the test has just changed can be drawn before
        // the frame is taken.
        RunUntil(Now() + 100);
        return test::MatchesGolden(name, test::CaptureFrame(sink, &part));
    }
};

TEST_F(WidgetCaptureTest, PickerOfFortyRowsWithItsThumb) {
    SKIP_WITHOUT_TYPEFACE();
    std::vector<ObjectRef> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(MakeObjectRef(static_cast<int>(ClassCode::Ship), i));
    // The rows name ships 0-39 of the world: none of them built, whatever earlier tests of the
    // process left in the ship table.
    const auto before = std::make_unique<CWorld>(GetWorld());
    // An empty world gives the rows the same text in any test order; the old one is put back at
    // the end, since the whole process shares the world.
    GetWorld() = CWorld();
    CSelectObjectView picker;
    ASSERT_EQ(picker.Create(ids.data(), 40, nullptr, -1, nullptr, 0, true), 1);
    picker.ActivateView();
    picker.GetList()->SelectRow(14);
    EXPECT_TRUE(Matches("widget_picker_forty_rows", {96, 120, 544, 360}));
    picker.Release();
    GetWorld() = *before;
}

TEST_F(WidgetCaptureTest, TextPadWithTheLastGroupOpen) {
    SKIP_WITHOUT_TYPEFACE();
    CTextPadView pad;
    ASSERT_EQ(pad.Create("一二", 16, 0, CTextPadView::kDefaultPosition), 1);
    pad.ActivateView();
    // Calls the handler directly with no sender and no trigger, in place of a press on the button;
    // 19 past the first group's id is the twentieth group.
    pad.OnChildCommand(nullptr, CTextPadView::kFirstGroupId + 19, NoTrigger());
    EXPECT_TRUE(Matches("widget_text_pad_last_group", {200, 16, 440, 432}));
    pad.Release();
}

TEST_F(WidgetCaptureTest, DatePadInFebruary) {
    SKIP_WITHOUT_TYPEFACE();
    CDatePadView pad(false);
    ASSERT_EQ(pad.Create(kPadLayer), 1);
    // The picture is of February, so the month given as 1 counts from 0.
    pad.Start(1, 13);
    pad.ActivateView();
    EXPECT_TRUE(Matches("widget_date_pad_february", {192, 16, 464, 168}));
    pad.Release();
}

TEST_F(WidgetCaptureTest, ARowOfThreeTabs) {
    SKIP_WITHOUT_TYPEFACE();
    CRectView panel;
    panel.Create({0, 0, 640, 480}, -1, nullptr);
    panel.ActivateView();
    CTagButtonManager tags;
    const char* captions[] = {"SHIP", "CARGO", "CREW"};
    tags.Create(3, captions, 0, 10, {16, 16, 96, 32}, 0, &panel);
    tags.Select(1);
    // One picture holds three states: tab 0 plain, tab 1 selected, tab 2 disabled.
    tags.GetTab(2)->SetEnabled(0);
    EXPECT_TRUE(Matches("widget_three_tabs", {16, 16, 256, 32}));
    panel.DestroyChildren();
    tags.ReleaseFaces();
}

TEST_F(WidgetCaptureTest, PlayerNameViewWithItsMarker) {
    SKIP_WITHOUT_TYPEFACE();
    CPlayerNameView view;
    ASSERT_EQ(view.Create(500, 2, nullptr), 1);
    view.ActivateView();
    // The middle part is empty, so the picture also fixes how a blank part sits between two filled
    // ones.
    view.DrawParts("甲", "", "乙丙");
    view.MarkPart(2);
    EXPECT_TRUE(Matches("widget_player_name", {16, 16, 256, 144}));
    view.Release();
}

TEST_F(WidgetCaptureTest, AFigureMidAnimation) {
    CCharacter figure;
    figure.SetFigure(3, 10);
    figure.SetAction(4);  // 6 ticks a frame: frame 2 after 12 display frames
    figure.ShowAt({100, 100});
    for (int i = 0; i < 12; ++i)
        figure.Update();
    // Checked apart from the picture, so a fault in the timing is not mistaken for one in the
    // drawing.
    EXPECT_EQ(figure.GetFrameIndex(), 2);
    EXPECT_TRUE(Matches("widget_figure_frame_two", {100, 100, 156, 148}));
    figure.ClearFigure();
}

}  // namespace
}  // namespace nv7
