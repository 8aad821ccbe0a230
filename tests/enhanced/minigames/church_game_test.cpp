// Find the differences: the marks and their counts, and judged, lost and given-up games
// through the screen with event counter 3.
#include "minigames/church_game.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/events/event.h"
#include "minigames/mini_game_fixture.h"
#include "ui/display/sprite_screen.h"
#include "ui/display/surface.h"
#include "ui/sprites/indicate_frame.h"

namespace nv7::test {
namespace {

std::vector<int> TrueDifferences() {
    std::vector<int> areas;
    for (int i = 0; i < kChurchAreaCount; ++i)
        if (CChurchMarks::IsDifference(i)) areas.push_back(i);
    return areas;
}

TEST(ChurchMarks, CountsFollowMarkingAndUnmarking) {
    CChurchMarks marks;
    const std::vector<int> truths = TrueDifferences();
    ASSERT_EQ(truths.size(), 5u);
    EXPECT_TRUE(marks.Toggle(truths[0]));
    EXPECT_FALSE(marks.Toggle(truths[0]));
    EXPECT_EQ(marks.DifferenceMarks(), 0);
    for (int area : truths)
        marks.Toggle(area);
    EXPECT_TRUE(marks.IsRight());
    marks.Toggle(1);  // a decoy
    EXPECT_EQ(marks.WrongMarks(), 1);
    EXPECT_FALSE(marks.IsRight());
    marks.Toggle(1);
    EXPECT_TRUE(marks.IsRight());
}

class ChurchGameTest : public MiniGameTest {
protected:
    static constexpr int kJudge = -1;
    static constexpr int kGiveUp = -2;
    static constexpr int kQuit = -3;

    // Plays area clicks and the buttons, one a frame; talk windows are clicked away.
    int Play(const std::vector<int>& presses, bool shoot = false) {
        CChurchGameView view;
        std::size_t next = 0;
        bool busy = false;
        FrameScript player([&] {
            if (busy) return;
            if (!view.IsRunningModal() || next >= presses.size()) {
                ClickAwayWhile([&] { return next >= presses.size(); });
                return;
            }
            busy = true;
            const int press = presses[next++];
            if (press == kQuit) {
                SetGameState(GameState::Quit);
            } else if (press == kJudge || press == kGiveUp) {
                if (shoot) {
                    RunUntil(Now() + 100);
                    marked = CaptureFrame(sink);
                }
                // The verdict's talk window runs inside this command: its click comes now.
                for (std::uint32_t t : {300u, 700u, 1100u})
                    Click(Now() + t, 630, 240);
                view.OnChildCommand(nullptr,
                                    press == kJudge ? CChurchGameView::kJudgeButton
                                                    : CChurchGameView::kGiveUpButton,
                                    {});
            } else {
                view.OnChildCommand(view.Area(press), CChurchMarks::IsDifference(press) ? 0 : 1,
                                    {});
            }
            busy = false;
        });
        TheEvent().SetCounter(3, 0xffff);
        return RunMiniGameView(view);
    }

    Picture565 marked;
};

TEST_F(ChurchGameTest, FiveTrueMarksWinADecoyLosesGivingUpTellsItself) {
    std::vector<int> right = TrueDifferences();
    right.push_back(kJudge);
    std::vector<int> decoy = TrueDifferences();
    decoy.push_back(1);
    decoy.push_back(kJudge);
    // A mark taken back before judging does not count.
    std::vector<int> retracted = {1, 1};
    retracted.insert(retracted.end(), right.begin(), right.end());
    struct Case {
        std::vector<int> presses;
        int result;
        int counter;
    };
    for (const Case& c : {Case{right, 1, 0xffff}, Case{decoy, 0, 1}, Case{retracted, 1, 0xffff},
                          Case{{0, 2, kGiveUp}, 0, 0}, Case{{kJudge}, 0, 1}}) {
        EXPECT_EQ(Play(c.presses), c.result) << c.presses.size();
        EXPECT_EQ(TheEvent().GetCounter(3), c.counter) << c.presses.size();
    }
}

TEST_F(ChurchGameTest, AQuitWithAreasMarkedLeavesEverythingAsBefore) {
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    // Marked areas hold their green frames when the quit comes; nothing was judged.
    EXPECT_EQ(Play({0, 1, 15, kQuit}), 0);
    EXPECT_EQ(TheEvent().GetCounter(3), 0xffff);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(ViewManager().Count(), views);
}

// The pointer passing over the areas and the focus moved onto them by the keys outline none of
// them: a frame would show where the places worth looking at lie.
TEST_F(ChurchGameTest, NoFrameOutlinesAnArea) {
    CChurchGameView view;
    int framed = 0;
    FrameScript watch([&] {
        if (!view.IsRunningModal()) return;
        for (CIndicateMarker* frame : {&FocusFrame(), &HoverFrame()})
            if (frame->IsDrawable() && dynamic_cast<CSelectPushButton*>(frame->GetFollowedView()))
                ++framed;
    });
    std::uint32_t at = Now() + 300;
    for (int area = 0; area < kChurchAreaCount; ++area, at += 60) {
        const SRect r = CChurchMarks::AreaRect(area);
        At(at, platform::ScriptedInputKind::MouseMove, platform::Key::Space, (r.left + r.right) / 2,
           (r.top + r.bottom) / 2);
    }
    for (const platform::Key key : {platform::Key::Up, platform::Key::Left, platform::Key::Up,
                                    platform::Key::Left, platform::Key::Up})
        Tap(at += 200, key);
    Click(at + 300, 568, 464);  // 放棄
    EXPECT_EQ(RunMiniGameView(view), 0);
    EXPECT_EQ(framed, 0) << "frames drawn around an area";
}

TEST_F(ChurchGameTest, MarkedAreasShowTheirGreenFrames) {
    const std::size_t surfaces = SurfaceList().Count();
    Play({0, 1, 15, kGiveUp}, true);
    ASSERT_EQ(marked.width, 640);
    EXPECT_TRUE(MatchesGolden("church_marks", marked));
    EXPECT_EQ(SurfaceList().Count(), surfaces);
}

}  // namespace
}  // namespace nv7::test
