// The ferry crossing: a breadth-first solver proves every cast solvable and its line wins through
// the screen with event counter 3 counting the crossings; who may board with hero 4, the boat that
// never leaves without the old man with hero 6, a broken rule of hero 5 answered by person 186's
// 3493 and a restart, the tip of a person, a quit midway, and the boat with its riders.
#include "minigames/ferry_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <queue>
#include <vector>

#include "game/events/event.h"
#include "minigames/mini_game_fixture.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/display/surface.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "world/headless_services.h"
#include "world/person/person_element.h"
#include "world/world.h"
#include "world/world_services.h"
#include "support/demo_packs.h"

namespace nv7::demodata {
bool WriteFigureSheets(const std::filesystem::path& folder);
}

namespace nv7::test {
namespace {

// A step of play: a person clicked, or the boat sent ("GO").
constexpr int kGo = -1;
using FerryLine = std::vector<int>;

std::vector<int> FerryKey(const CAcrossGameRules& rules) {
    std::vector<int> key = {rules.BoatSide(), rules.Passengers()};
    for (int i = 0; i < rules.Count(); ++i) {
        key.push_back(rules.Bank(i));
        key.push_back(rules.Seat(i));
        key.push_back(rules.IsClickable(i) ? 1 : 0);
    }
    return key;
}

// The shortest line of clicks and crossings that brings everybody over without a broken rule.
FerryLine SolveFerry(int hero) {
    std::map<std::vector<int>, FerryLine> seen;
    std::queue<CAcrossGameRules> open;
    const CAcrossGameRules start(hero);
    seen[FerryKey(start)] = {};
    open.push(start);
    while (!open.empty()) {
        const CAcrossGameRules rules = open.front();
        open.pop();
        const FerryLine line = seen[FerryKey(rules)];
        for (int step = kGo; step < rules.Count(); ++step) {
            CAcrossGameRules next = rules;
            if (step == kGo) {
                if (!next.Cross()) continue;
                const auto judged = next.Judge();
                if (judged == CAcrossGameRules::Judgement::Broken) continue;
                FerryLine won = line;
                won.push_back(kGo);
                if (judged == CAcrossGameRules::Judgement::Won) return won;
            } else if (!next.Click(step)) {
                continue;
            }
            FerryLine nextLine = line;
            nextLine.push_back(step);
            if (seen.emplace(FerryKey(next), nextLine).second) open.push(next);
        }
    }
    return {};
}

int CrossingsOf(const FerryLine& line) {
    return static_cast<int>(std::count(line.begin(), line.end(), kGo));
}

TEST(AcrossGameRules, EveryCastIsSolvedByTheSolversLine) {
    for (int hero = 0; hero <= 6; ++hero) {
        const FerryLine line = SolveFerry(hero);
        ASSERT_FALSE(line.empty()) << hero;
        CAcrossGameRules rules(hero);
        auto last = CAcrossGameRules::Judgement::GoOn;
        for (int step : line) {
            if (step == kGo) {
                ASSERT_TRUE(rules.Cross()) << hero;
                last = rules.Judge();
            } else {
                ASSERT_TRUE(rules.Click(step)) << hero << " " << step;
            }
        }
        EXPECT_EQ(last, CAcrossGameRules::Judgement::Won) << hero;
        EXPECT_EQ(rules.Crossings(), CrossingsOf(line)) << hero;
    }
    // Heroes 0-3 have the six-person group and no rule: any full crossing is fine.
    CAcrossGameRules group(2);
    EXPECT_EQ(group.Count(), 6);
    ASSERT_TRUE(group.Click(0) && group.Click(1) && group.Cross());
    EXPECT_EQ(group.Judge(), CAcrossGameRules::Judgement::GoOn);
}

TEST(AcrossGameRules, BoardingLeavingAndTheRulesOfHeroesFourFiveAndSix) {
    // Hero 4: a man aboard keeps everybody else ashore; an old man lets only the other old man
    // join; leaving the boat frees them all again.
    CAcrossGameRules four(4);
    ASSERT_TRUE(four.Click(2));
    for (int i : {0, 1, 3})
        EXPECT_FALSE(four.IsClickable(i)) << i;
    EXPECT_FALSE(four.Click(3));
    ASSERT_TRUE(four.Click(2));
    ASSERT_TRUE(four.Click(0));
    EXPECT_TRUE(four.IsClickable(1));
    EXPECT_FALSE(four.IsClickable(2));
    EXPECT_FALSE(four.IsClickable(3));
    ASSERT_TRUE(four.Click(1));
    EXPECT_EQ(four.Passengers(), 2);
    // The first to board leaves: the other moves up to seat 0.
    ASSERT_TRUE(four.Click(0));
    EXPECT_EQ(four.Seat(1), 0);
    EXPECT_EQ(four.Seat(0), -1);

    // Hero 6: the boat never leaves without the old man, whoever else is aboard.
    CAcrossGameRules six(6);
    ASSERT_TRUE(six.Click(1) && six.Click(2));
    EXPECT_FALSE(six.MayLeave());
    EXPECT_FALSE(six.Cross());
    ASSERT_TRUE(six.Click(1) && six.Click(0));
    EXPECT_TRUE(six.MayLeave());
    // The old man and the woman go: the two men stay behind, which is allowed; the woman
    // left alone with one man is not.
    ASSERT_TRUE(six.Cross());
    EXPECT_EQ(six.Judge(), CAcrossGameRules::Judgement::GoOn);
    CAcrossGameRules sixBroken(6);
    ASSERT_TRUE(sixBroken.Click(0) && sixBroken.Click(1) && sixBroken.Cross());
    EXPECT_EQ(sixBroken.Judge(), CAcrossGameRules::Judgement::Broken);

    // Hero 5: women may not be outnumbered by men on either bank.
    CAcrossGameRules five(5);
    ASSERT_TRUE(five.Click(2) && five.Click(3) && five.Cross());
    // Right bank: three men, one woman.
    EXPECT_EQ(five.Judge(), CAcrossGameRules::Judgement::Broken);
    CAcrossGameRules fiveOk(5);
    ASSERT_TRUE(fiveOk.Click(0) && fiveOk.Click(2) && fiveOk.Cross());
    EXPECT_EQ(fiveOk.Judge(), CAcrossGameRules::Judgement::GoOn);
    // Only the people on the boat's bank may board now.
    for (int i = 0; i < fiveOk.Count(); ++i)
        EXPECT_EQ(fiveOk.IsClickable(i), fiveOk.Bank(i) == kAcrossLeftBank) << i;
    fiveOk.Restart();
    EXPECT_EQ(fiveOk.Crossings(), 0);
    EXPECT_EQ(fiveOk.BoatSide(), kAcrossRightBank);
}

class FerryGameTest : public MiniGameTest {
protected:
    static constexpr int kQuit = -2;
    static constexpr int kGiveUp = -3;

    void SetUp() override {
        MiniGameTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteFigureSheets, folder.Game()));
        WorldServices services;
        services.presenter = &lines;
        services.context = &context;
        previous_ = BindWorldServices(services);
    }
    void TearDown() override {
        BindWorldServices(previous_);
        MiniGameTest::TearDown();
    }

    // Plays the steps one at a time once the screen is idle: nobody walking, no crossing, and
    // "GO" shown when the step sends the boat.
    int Play(const FerryLine& steps, CAcrossGameView* shown = nullptr, std::size_t shootAfter = 0) {
        CAcrossGameView own;
        CAcrossGameView& view = shown != nullptr ? *shown : own;
        std::size_t next = 0;
        int idle = 0;
        FrameScript player([&] {
            if (!view.IsRunningModal() || next >= steps.size()) return;
            bool busy = view.GetCrossingTimer() != -1 || view.GetButtonTimer() != -1 ||
                        (view.Boat() != nullptr && view.Boat()->IsSailing());
            for (int i = 0; i < view.Rules().Count(); ++i)
                busy = busy || view.Person(i)->IsWalking();
            idle = busy ? 0 : idle + 1;
            if (idle < 2) return;
            if (shootAfter != 0 && next == shootAfter && shot.width == 0) shot = CaptureFrame(sink);
            const int step = steps[next++];
            if (step == kQuit) {
                SetGameState(GameState::Quit);
            } else if (step == kGiveUp) {
                view.OnChildCommand(nullptr, CAcrossGameView::kGiveUpButton, {});
            } else if (step == kGo) {
                CView* go = view.FindChild(CAcrossGameView::kGoButton);
                EXPECT_TRUE(go != nullptr && go->IsShown());
                view.OnChildCommand(go, CAcrossGameView::kGoButton, {});
            } else {
                view.OnChildCommand(view.Person(step), step, {});
            }
            idle = 0;
        });
        TheEvent().SetCounter(3, 0xffff);
        lines.calls.clear();
        return RunMiniGameView(view);
    }
    bool Said(int speaker, int id) const {
        for (const PresenterCall& call : lines.calls)
            if (call.kind == PresenterCall::Kind::Talk && call.speaker == speaker && call.id == id)
                return true;
        return false;
    }

    HeadlessPresenter lines;
    HeadlessGameContext context;
    Picture565 shot;

private:
    WorldServices previous_;
};

TEST_F(FerryGameTest, EveryCastCrossesThroughTheScreenCountingItsCrossings) {
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    for (int hero : {0, 4, 5, 6}) {
        context.hero = hero;
        const FerryLine line = SolveFerry(hero);
        ASSERT_FALSE(line.empty()) << hero;
        EXPECT_EQ(Play(line), 1) << hero;
        EXPECT_EQ(TheEvent().GetCounter(3), CrossingsOf(line)) << hero;
        EXPECT_FALSE(Said(186, 3493)) << hero;
        EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
        EXPECT_EQ(SurfaceList().Count(), surfaces);
        EXPECT_EQ(ViewManager().Count(), views);
    }
}

TEST_F(FerryGameTest, ABrokenRuleRestartsWith3493AndTheCounterCountsTheLastAttempt) {
    context.hero = 5;
    CAcrossGameView view;
    // Two women cross and leave the last one with three men: person 186 objects, all start
    // again; then one crossing and giving up counts one.
    EXPECT_EQ(Play({2, 3, kGo, 2, 0, kGo, kGiveUp}, &view), 0);
    EXPECT_TRUE(Said(186, 3493));
    EXPECT_EQ(TheEvent().GetCounter(3), 1);
    // The places of hero 5's group on the right bank.
    EXPECT_EQ(view.BankPlace(0, kAcrossRightBank).x, 424);
}

TEST_F(FerryGameTest, APersonsTipTellsNameAndKind) {
    context.hero = 4;
    CAcrossGameView view;
    ASSERT_EQ(view.CreateGame(), 1);
    const CPerson* judge = GetPersonTable().GetPersonRecord(186);
    ASSERT_NE(judge, nullptr);
    EXPECT_EQ(view.Person(0)->TipText(), judge->GetFirstName() + "\n老人");
    // Hero 4 is person 4: the player's own record names him.
    EXPECT_EQ(view.Person(2)->GetName(), GetPersonTable().GetPersonRecord(4)->GetFirstName());
    // Hovering shows the tip at the person; leaving hides it.
    const CBalloon& tip = ScreenEffect().GetTipBalloon();
    view.Person(3)->OnHover(1);
    EXPECT_TRUE(tip.IsShown());
    view.Person(3)->OnHover(0);
    EXPECT_FALSE(tip.IsShown());
    view.Release();
    context.hero = 6;
    CAcrossGameView six;
    ASSERT_EQ(six.CreateGame(), 1);
    EXPECT_EQ(six.Person(1)->TipText(), "弟子\n男性");
    six.Release();
}

TEST_F(FerryGameTest, AQuitMidwayLeavesScreensViewsAndSurfacesAsBefore) {
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    context.hero = 6;
    EXPECT_EQ(Play({0, 2, kGo, kQuit}), 0);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(ViewManager().Count(), views);
}

TEST_F(FerryGameTest, TheBoatWithItsRidersAtTheBank) {
    context.hero = 0;
    // Two aboard and "GO" shown: the picture is taken before the crossing.
    EXPECT_EQ(Play({0, 2, kGo, kGiveUp}, nullptr, 2), 0);
    ASSERT_EQ(shot.width, 640);
    EXPECT_TRUE(MatchesGolden("ferry_boat_riders", shot));
}

}  // namespace
}  // namespace nv7::test
