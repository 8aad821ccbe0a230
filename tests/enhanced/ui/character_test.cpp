#include "ui/figures/character.h"

#include <gtest/gtest.h>

#include "ui/widget_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/world.h"
#include "support/demo_packs.h"

namespace nv7 {
namespace {

// The demo folder's figure sheets: frames stacked in the action's cell, each the figure named.
class CharacterTest : public test::WidgetTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteFigureSheets, folder.Game()));
        test::WidgetTest::SetUp();
    }
    void Step(CAnimeSprite& sprite, int frames) {
        for (int i = 0; i < frames; ++i)
            sprite.Update();
    }
};

TEST_F(CharacterTest, ANewFigureIsLoadedInvisibleWithActionZero) {
    CCharacter c;
    EXPECT_EQ(c.GetFigure(), kNoFigure);
    EXPECT_EQ(c.GetAction(), kNoAction);
    c.SetFigure(3, 10);
    EXPECT_EQ(c.GetAction(), 0);
    EXPECT_TRUE(c.IsShown());
    EXPECT_FALSE(c.IsVisible());
    EXPECT_EQ(c.GetScreenRect(), (SRect{0, 0, 56, 48}));
    c.ShowAt({100, 50});
    EXPECT_TRUE(c.IsVisible());
    EXPECT_EQ(c.GetScreenRect(), (SRect{100, 50, 156, 98}));
    // A figure outside 0-53 is only stored.
    CCharacter none;
    none.SetFigure(60, 10);
    EXPECT_EQ(none.GetFigure(), 60);
    EXPECT_FALSE(none.IsShown());
    c.ClearFigure();
    EXPECT_FALSE(c.IsShown());
    EXPECT_EQ(c.GetSurface(), nullptr);
}

TEST_F(CharacterTest, LoopOnceStopFrameAndRestart) {
    CCharacter c;
    c.SetFigure(3, 10);
    c.SetAction(1);  // 6 ticks, loop, 0 1 2 3
    EXPECT_EQ(c.GetSheetFrameCount(), 4);
    Step(c, 6);
    EXPECT_EQ(c.GetFrameIndex(), 1);
    EXPECT_EQ(c.GetSourceRect(), (SRect{0, 48, 56, 96}));
    // The same action neither reloads nor restarts.
    c.SetAction(1);
    EXPECT_EQ(c.GetFrameIndex(), 1);
    // Stop frame 0 in loop mode: stops on entry 0 after the last.
    c.SetStopFrame(0);
    Step(c, 6 * 3);
    EXPECT_EQ(c.GetFrameIndex(), 0);
    EXPECT_EQ(c.GetRunState(), kAnimeStopped);
    Step(c, 12);
    EXPECT_EQ(c.GetFrameIndex(), 0);
    c.ResumeAnimation();
    EXPECT_EQ(c.GetRunState(), kAnimeLoop);
    // Once: stops on the last entry; restart plays again from entry 0.
    c.SetAction(22);  // 3 ticks, once, 11 entries
    Step(c, 3 * 20);
    EXPECT_EQ(c.GetFrameIndex(), 10);
    EXPECT_EQ(c.GetRunState(), kAnimeStopped);
    c.RestartAnimation();
    EXPECT_EQ(c.GetFrameIndex(), 0);
    EXPECT_EQ(c.GetRunState(), kAnimeOnce);
    EXPECT_EQ(c.SetStopFrame(-1), 10);
    EXPECT_EQ(c.SetStopFrame(11), 10);
    EXPECT_EQ(c.SetStopFrame(2), 2);
    c.PauseAnimation();
    Step(c, 20);
    EXPECT_EQ(c.GetFrameIndex(), 0);
    // SetFrameIndex outside the sequence changes nothing.
    c.SetFrameIndex(11);
    EXPECT_EQ(c.GetFrameIndex(), 0);
    c.SetFrameIndex(3);
    EXPECT_EQ(c.GetFrameIndex(), 3);
}

TEST_F(CharacterTest, CellsMoveTheFigureAsItStands) {
    CCharacter c;
    c.SetFigure(1, 10);
    c.ShowAt({200, 100});
    // Action 20 of figure 1 is 128 x 48: the left edge 72 pixels further left, the bottom kept.
    c.SetAction(20);
    EXPECT_EQ(c.GetCell(), (SSize{128, 48}));
    EXPECT_EQ(c.GetScreenRect(), (SRect{128, 100, 256, 148}));
    c.SetAction(0);
    EXPECT_EQ(c.GetScreenRect(), (SRect{200, 100, 256, 148}));
    // Mirrored: the left edge and the top stay.
    c.SetMirror(1);
    c.SetAction(20);
    EXPECT_EQ(c.GetScreenRect(), (SRect{200, 100, 328, 148}));
    // The rat: a 56 x 32 cell and frames 0-4 in a loop for any action.
    CCharacter rat;
    rat.SetFigure(53, 10);
    rat.SetAction(27);
    EXPECT_EQ(rat.GetCell(), (SSize{56, 32}));
    EXPECT_EQ(rat.GetTicksPerFrame(), 3);
    EXPECT_EQ(rat.GetRunState(), kAnimeLoop);
    EXPECT_EQ(rat.GetSequenceLength(), 5);
}

TEST_F(CharacterTest, FramesBeyondTheSheetDrawNothing) {
    CCharacter c;
    c.SetFigure(3, 10);
    c.SetAction(23);  // a 14-frame sheet: 56 x 672
    EXPECT_EQ(c.GetSheetFrameCount(), 14);
    c.ShowAt({300, 300});
    // Kind 10's variant 0 names frames up to 39.
    CCharacter odd;
    odd.SetFigure(39, 10);
    odd.SetAction(23);
    odd.ShowAt({100, 300});
    odd.SetSpecialAttackFrames(10);
    ASSERT_EQ(odd.GetSequenceLength(), 21);
    odd.SetFrameIndex(20);  // frame 39 of a 14-frame sheet
    EXPECT_GT(odd.GetSourceRect().top, odd.GetSurface()->GetHeight());
    RunUntil(Now() + 100);
    // Nothing of the figure is drawn: the place shows the screen's black.
    for (int y = 300; y < 348; y += 8)
        EXPECT_EQ(Shown(128, y), 0) << y;
    // Kind 8 and none leave the sequence alone.
    odd.SetSpecialAttackFrames(8);
    odd.SetSpecialAttackFrames(12);
    EXPECT_EQ(odd.GetSequenceLength(), 21);
    c.SetLongAttackFrames();
    EXPECT_EQ(c.GetSequenceLength(), 14);
}

TEST_F(CharacterTest, ManagerSlotsAndButtons) {
    CCharacterManager manager;
    EXPECT_EQ(manager.Create(60), 54);
    CCharacter* placed = manager.PlaceFigure(7, 10);
    ASSERT_NE(placed, nullptr);
    placed->ShowAt({10, 10});
    placed->SetAction(1);
    // Placed again: the same slot, loaded afresh (invisible, action 0).
    EXPECT_EQ(manager.PlaceFigure(7, 10), placed);
    EXPECT_FALSE(placed->IsVisible());
    EXPECT_EQ(placed->GetAction(), 0);
    EXPECT_EQ(manager.FindFigure(7), placed);
    EXPECT_EQ(manager.FindFigure(8), nullptr);
    EXPECT_EQ(manager.FindFigure(kNoFigure), nullptr);
    EXPECT_EQ(manager.GetSlot(1), nullptr);
    EXPECT_EQ(manager.SetSlot(60, 3, 10), nullptr);
    EXPECT_EQ(manager.FindPerson(7), placed);
    // A second Create releases the figures of the first.
    EXPECT_EQ(manager.Create(2), 2);
    EXPECT_EQ(manager.FindFigure(7), nullptr);
    manager.PlaceFigure(1, 10);
    manager.PlaceFigure(2, 10);
    EXPECT_EQ(manager.PlaceFigure(3, 10), nullptr);

    CRectView screen;
    screen.Create({0, 0, 640, 480}, -1, nullptr);
    auto* button = new CCharacterPushButton();
    button->CreateInRect({100, 100, 200, 160}, 4, 10, 1, &screen);
    EXPECT_EQ(button->GetFigureOffset(), (SPoint{22, 6}));
    EXPECT_EQ(button->GetCharacter().GetScreenRect(), (SRect{122, 106, 178, 154}));
    button->MoveTo({0, 0});
    EXPECT_EQ(button->GetCharacter().GetScreenRect(), (SRect{22, 6, 78, 54}));
    auto* narrow = new CCharacterPushButton();
    narrow->CreateInRect({0, 0, 55, 48}, 4, 10, 2, &screen);
    EXPECT_EQ(narrow->GetFigureOffset().x, 0);
    auto* plain = new CCharacterPushButton();
    plain->Create({300, 200}, 5, 10, 3, &screen);
    EXPECT_EQ(plain->GetRect(), (SRect{300, 200, 356, 248}));
    screen.DestroyChildren();
}

}  // namespace
}  // namespace nv7
