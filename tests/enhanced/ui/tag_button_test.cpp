/*
 * Drives a row of tabs made by CTagButtonManager on an active panel and checks their places,
 * selection, press reports, sounds and captions. Panel stands in for the owning view: a pressed
 * tab calls its OnChildCommand, and the id kept there tells the test which tab reported. The
 * fixture readies the panel before each test and afterwards takes the tabs down before the faces
 * and the panel.
 */
#include "ui/views/tag_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/widget_fixture.h"

namespace nv7 {
namespace {

class Panel final : public CRectView {
public:
    int OnChildCommand(CView*, int id, const STriggerState&) override {
        ids.push_back(id);
        return 0;
    }
    std::vector<int> ids;
};

class TagButtonTest : public test::WidgetTest {
protected:
    void SetUp() override {
        test::WidgetTest::SetUp();
        panel.Create({0, 0, 640, 480}, -1, nullptr);
        panel.ActivateView();
    }
    void TearDown() override {
        panel.DestroyChildren();
        tags.ReleaseFaces();
        panel.Detach();
        test::WidgetTest::TearDown();
    }
    Panel panel;
    CTagButtonManager tags;
};

TEST_F(TagButtonTest, TabsSideBySideAndOneSelected) {
    const char* captions[] = {"船", "貨物", "人"};
    ASSERT_EQ(tags.Create(3, captions, 0, 10, {16, 16, 96, 32}, 40, &panel), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tags.GetTab(i)->GetId(), 40 + i);
        // The rectangle given is the first tab's and 80 wide (16 to 96), so the lefts are 16, 96
        // and 176 with no gap.
        EXPECT_EQ(tags.GetTab(i)->CRectView::GetRect().left, 16 + 80 * i);
        EXPECT_EQ(tags.GetTab(i)->IsSelected(), 0);
    }
    tags.Select(0);
    tags.Select(2);
    EXPECT_EQ(tags.GetTab(0)->IsSelected(), 0);
    EXPECT_EQ(tags.GetTab(2)->IsSelected(), 1);
    // Outside the tabs: ignored.
    tags.Select(3);
    tags.Select(-1);
    EXPECT_EQ(tags.GetSelected(), 2);
    EXPECT_EQ(tags.GetTab(2)->IsSelected(), 1);
}

TEST_F(TagButtonTest, ADisabledTabReportsWithEffectTwoAndTakesNoFocus) {
    const char* captions[] = {"a", "b"};
    tags.Create(2, captions, 1, 10, {0, 100, 64, 116}, 1, &panel);
    CSurfaceSpriteTagButton* tab = tags.GetTab(1);
    tab->SetEnabled(0);
    EXPECT_EQ(tab->IsSelectable(), 0);
    tab->Press(nullptr);
    // Ids count up from 1, so tab 1 reports 2: disabling a tab changes its sound but does not
    // silence its report.
    EXPECT_EQ(panel.ids, (std::vector<int>{2}));
    EXPECT_EQ(test::PlayedEffects().back().effect, 2);
    tags.GetTab(0)->Press(nullptr);
    EXPECT_EQ(test::PlayedEffects().back().effect, kEffectPressed);
}

TEST_F(TagButtonTest, NoMoreThanEightTabsAndPiecesFillTheTab) {
    const char* captions[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    tags.Create(9, captions, 2, 10, {0, 0, 64, 16}, 0, &panel);
    EXPECT_EQ(tags.GetCount(), 8);
    EXPECT_EQ(tags.GetTab(8), nullptr);
    EXPECT_EQ(tags.GetTab(7)->GetWidth(), 64);
}

TEST_F(TagButtonTest, TheCaptionIsCentredBySixPixelsAByte) {
    SKIP_WITHOUT_TYPEFACE();
    // Eight bytes at 6 pixels make 48, which leaves 16 of the tab's 64 and so 8 on each side.
    const char* captions[] = {"ABCDEFGH"};
    tags.Create(1, captions, 0, 10, {0, 200, 64, 216}, 0, &panel);
    CSurfaceSprite* caption = tags.GetTab(0)->GetCaptionSprite();
    platform::LockedPixels pixels;
    ASSERT_TRUE(caption->Lock(pixels));
    const std::uint32_t clear = caption->ColorToPixel(0xFF00FF);
    // Starts one past the last column, so a caption with no ink fails the upper bound below.
    int first = 64;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            if (pixels.Row(y)[x] != clear) first = std::min(first, x);
    // "A" is drawn from x = 8; its first inked column lies within its 6-pixel cell.
    EXPECT_GE(first, 8);
    EXPECT_LT(first, 14);
}

}  // namespace
}  // namespace nv7
