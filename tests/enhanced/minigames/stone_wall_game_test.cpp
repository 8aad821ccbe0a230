// The stone wall: its order, the lit stones, and whole games through the screen with event
// counter 3 and the fade.
#include "minigames/stone_wall_game.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/events/event.h"
#include "minigames/mini_game_fixture.h"
#include "ui/display/sprite_screen.h"
#include "ui/display/surface.h"
#include "ui/sprites/indicate_frame.h"

namespace nv7::test {
namespace {

using Press = CStoneWallRules::Press;

TEST(StoneWallRules, TheOrderWinsAndAnyOtherStoneLoses) {
    CStoneWallRules rules;
    const std::vector<int> order = {4, 7, 6, 4, 0, 3, 1, 5};
    for (int stone : order)
        EXPECT_EQ(rules.PressStone(stone), Press::Lit) << stone;
    // Stone 4 was pressed twice: dark again; the others stay lit.
    EXPECT_FALSE(rules.IsLit(4));
    for (int stone : {7, 6, 0, 3, 1, 5})
        EXPECT_TRUE(rules.IsLit(stone)) << stone;
    EXPECT_EQ(rules.PressStone(2), Press::Won);
    EXPECT_EQ(rules.Step(), 9);
    EXPECT_EQ(rules.PressStone(2), Press::Lost);

    struct Case {
        std::vector<int> presses;
    };
    // Stone 8 at any step, a right stone out of turn.
    for (const Case& c : {Case{{8}}, Case{{4, 7, 8}}, Case{{7}}, Case{{4, 4}}}) {
        CStoneWallRules lost;
        Press last = Press::Lit;
        for (int stone : c.presses)
            last = lost.PressStone(stone);
        EXPECT_EQ(last, Press::Lost) << c.presses.back();
    }
}

class StoneWallGameTest : public MiniGameTest {
protected:
    // Plays the presses (-1: give up, -2: quit) one a frame once the wall runs.
    int Play(const std::vector<int>& presses, bool shootLit = false) {
        CStoneWallGameView view;
        std::size_t next = 0;
        FrameScript player([&] {
            if (!view.IsRunningModal() || next >= presses.size()) return;
            const int press = presses[next++];
            if (press == -2) {
                SetGameState(GameState::Quit);
                return;
            }
            if (shootLit && next == presses.size()) lit = CaptureFrame(sink);
            view.OnChildCommand(nullptr, press == -1 ? CStoneWallGameView::kGiveUpButton : press,
                                {});
        });
        TheEvent().SetCounter(3, 0xffff);
        return RunMiniGameView(view);
    }

    Picture565 lit;
};

TEST_F(StoneWallGameTest, WonLostAndGivenUpWithTheirCounter) {
    struct Case {
        std::vector<int> presses;
        int result;
        int counter;
    };
    for (const Case& c :
         {Case{{4, 7, 6, 4, 0, 3, 1, 5, 2}, 1, 1}, Case{{4, 8}, 0, 1}, Case{{4, 7, -1}, 0, 0}}) {
        EXPECT_EQ(Play(c.presses), c.result) << c.presses.back();
        EXPECT_EQ(TheEvent().GetCounter(3), c.counter) << c.presses.back();
    }
}

TEST_F(StoneWallGameTest, AQuitLeavesEverythingAsBeforeAndWinsNothing) {
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    EXPECT_EQ(Play({4, 7, -2}), 0);
    EXPECT_EQ(TheEvent().GetCounter(3), 0xffff);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(ViewManager().Count(), views);
}

TEST_F(StoneWallGameTest, AQuitDuringTheFadeEndsItAtOnce) {
    // The frames the whole game takes, once played out and once quit from the fade's first
    // frame (the press after the last stone comes while the fade runs inside its command).
    int frames = 0;
    const FrameScript count([&] { ++frames; });
    const std::vector<int> order = {4, 7, 6, 4, 0, 3, 1, 5, 2};
    for (const bool won : {true, false}) {
        std::vector<int> played = won ? order : std::vector<int>{4, 7, 8};
        EXPECT_EQ(Play(played), won ? 1 : 0);
        const int whole = frames;
        frames = 0;
        CSpriteScreen* screen = GetDisplay().GetTopScreen();
        const std::size_t surfaces = SurfaceList().Count();
        const std::size_t views = ViewManager().Count();
        played.push_back(-2);
        Play(played);
        SetGameState(GameState::Playing);
        EXPECT_LT(frames + 8, whole) << won;
        EXPECT_EQ(TheEvent().GetCounter(3), 1) << won;
        EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
        EXPECT_EQ(SurfaceList().Count(), surfaces);
        EXPECT_EQ(ViewManager().Count(), views);
        frames = 0;
    }
}

// The focus and hover frames go around a stone only while its picture shows: a frame around a
// dark stone would tell the player where one lies. Played by clicks: the pointer rests on a dark
// stone, then presses stones that light up and go dark again under it.
TEST_F(StoneWallGameTest, NoFrameMarksADarkStone) {
    CStoneWallGameView view;
    auto centre = [](int stone) {
        constexpr SPoint kPoints[] = {{133, 32},  {313, 40},  {451, 22},  {189, 112}, {337, 110},
                                      {441, 104}, {149, 160}, {274, 163}, {448, 181}};
        const SPoint at = kPoints[stone];
        return SPoint{at.x + 40, at.y + 24};  // the stones of the pack are 80 x 48
    };
    int framedLit = 0;
    int framedDark = 0;
    FrameScript watch([&] {
        if (!view.IsRunningModal()) return;
        for (CIndicateMarker* frame : {&FocusFrame(), &HoverFrame()}) {
            auto* stone = dynamic_cast<CStonePushButton*>(frame->GetFollowedView());
            if (stone == nullptr || !frame->IsDrawable()) continue;
            ++(stone->IsVisible() ? framedLit : framedDark);
        }
    });
    const std::uint32_t t = Now();
    const SPoint dark = centre(8);
    At(t + 300, platform::ScriptedInputKind::MouseMove, platform::Key::Space, dark.x, dark.y);
    // 4 lights and stays under the pointer, 7 and 6 light, 4 goes dark under the pointer.
    std::uint32_t at = t + 800;
    for (const int stone : {4, 7, 6, 4}) {
        const SPoint c = centre(stone);
        Click(at, c.x, c.y);
        at += 400;
    }
    Tap(at, platform::Key::Left);
    Tap(at + 300, platform::Key::Right);
    Click(at + 700, 568, 464);  // 放棄
    EXPECT_EQ(RunMiniGameView(view), 0);
    EXPECT_EQ(TheEvent().GetCounter(3), 0);
    EXPECT_EQ(framedDark, 0) << "frames drawn around a dark stone";
    EXPECT_GT(framedLit, 0) << "a lit stone under the pointer shows its frame";
}

TEST_F(StoneWallGameTest, TheLitStonesOnTheWall) {
    Play({4, 7, 6, 4, 0, 3, 1, 5, 2}, true);
    ASSERT_EQ(lit.width, 640);
    EXPECT_TRUE(MatchesGolden("stone_wall_lit", lit));
}

}  // namespace
}  // namespace nv7::test
