#include <gtest/gtest.h>

#include "display_fixture.h"
#include "ui/display/update_rect_list.h"

namespace nv7 {
namespace {

TEST(UpdateRectList, AbsorbsContainedRectanglesAndMergesOverlaps) {
    CUpdateRectList list;
    list.SetScreenRect({0, 0, 640, 480});
    EXPECT_EQ(list.AddDirtyRect({10, 10, 20, 20}), 1);
    EXPECT_EQ(list.AddDirtyRect({30, 10, 40, 20}), 1);
    EXPECT_EQ(list.AddDirtyRect({12, 12, 18, 18}), 0);  // inside the first
    EXPECT_EQ(list.CountRects(), 2);
    EXPECT_EQ(list.AddDirtyRect({0, 0, 50, 50}), 1);  // holds both: one rectangle remains
    EXPECT_EQ(list.CountRects(), 1);
    EXPECT_EQ(list.AddDirtyRect({-100, -100, 5, 5}), 0);  // clipped: inside the one there
    EXPECT_EQ(list.AddDirtyRect({700, 0, 800, 10}), 0);   // off the screen
    EXPECT_EQ(list.CountRects(), 1);

    // The update part is the bounding box of the overlaps with dirty rectangles.
    list.Clear();
    list.AddDirtyRect({0, 0, 10, 10});
    list.AddDirtyRect({30, 30, 40, 40});
    SRect out;
    EXPECT_EQ(list.GetUpdateRect({5, 5, 35, 35}, &out), 1);
    EXPECT_EQ(out, (SRect{5, 5, 35, 35}));
    EXPECT_EQ(list.GetUpdateRect({5, 0, 20, 8}, &out), 1);
    EXPECT_EQ(out, (SRect{5, 0, 10, 8}));
    EXPECT_EQ(list.GetUpdateRect({100, 100, 120, 120}, &out), 0);
}

TEST(UpdateRectList, ARectangleCoveringTheScreenMarksItWhole) {
    CUpdateRectList list;
    list.SetScreenRect({0, 0, 640, 480});
    list.AddDirtyRect({1, 1, 2, 2});
    EXPECT_EQ(list.AddDirtyRect({-5, -5, 700, 500}), 1);
    EXPECT_TRUE(list.IsWholeScreenDirty());
    EXPECT_EQ(list.AddDirtyRect({3, 3, 4, 4}), 0);  // ignored until cleared
    SRect out;
    EXPECT_EQ(list.GetUpdateRect({600, 400, 700, 500}, &out), 1);
    EXPECT_EQ(out, (SRect{600, 400, 640, 480}));
    list.Clear();
    EXPECT_FALSE(list.IsWholeScreenDirty());
    EXPECT_EQ(list.AddDirtyRect({3, 3, 4, 4}), 1);
}

using DirtyDisplayTest = test::DisplayTest;

TEST_F(DirtyDisplayTest, ForceAllUpdateKeepsNoRectangles) {
    Display().ComposeFrame();
    EXPECT_EQ(AddDirtyRect({1, 1, 5, 5}), 1);
    Display().SetForceAllUpdate(true);
    EXPECT_EQ(AddDirtyRect({10, 10, 20, 20}), 0);
    EXPECT_TRUE(Display().IsWholeScreenMode());
    // A screen that asks for full redraw is whole-screen mode too.
    Display().SetForceAllUpdate(false);
    SSpriteScreenState full;
    full.fullRedraw = 1;
    Display().PushSpriteScreen(&full);
    EXPECT_EQ(AddDirtyRect({10, 10, 20, 20}), 0);
    Display().PopSpriteScreen();
    EXPECT_FALSE(Display().IsWholeScreenMode());
}

}  // namespace
}  // namespace nv7
