// The water jugs: a breadth-first solver's line, the click rules (an empty first bucket, a full
// target keeping the source), the hint's pours, and whole games through the screen: solved with
// and without the adviser's praise, given up, and the hints leaving 5/2/3 after nine pours with
// event counter 3 counting the pours since the hint.
#include "minigames/water_game.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <vector>

#include "game/events/event.h"
#include "minigames/mini_game_fixture.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/display/surface.h"
#include "world/force/force_element.h"
#include "world/headless_services.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::test {
namespace {

using Click = CWaterGameRules::Click;
using Pours = std::vector<std::pair<int, int>>;

// The shortest line of pours from the start to the goal.
Pours SolveWaterJugs() {
    using State = std::array<int, kWaterBucketCount>;
    const State start{100, 0, 0};
    std::map<State, std::pair<State, std::pair<int, int>>> from;
    std::queue<State> open;
    open.push(start);
    from[start] = {start, {-1, -1}};
    while (!open.empty()) {
        const State s = open.front();
        open.pop();
        if (s[2] == 0 && s[0] == s[1]) {
            Pours line;
            for (State at = s; at != start; at = from[at].first)
                line.insert(line.begin(), from[at].second);
            return line;
        }
        for (int a = 0; a < kWaterBucketCount; ++a)
            for (int b = 0; b < kWaterBucketCount; ++b) {
                if (a == b) continue;
                State next = s;
                const int amount =
                    std::min(next[static_cast<std::size_t>(a)],
                             CWaterGameRules::Capacity(b) - next[static_cast<std::size_t>(b)]);
                if (amount <= 0) continue;
                next[static_cast<std::size_t>(a)] -= amount;
                next[static_cast<std::size_t>(b)] += amount;
                if (from.emplace(next, std::pair{s, std::pair{a, b}}).second) open.push(next);
            }
    }
    return {};
}

TEST(WaterGameRules, TheSolversLineWinsAndTheClickRulesHold) {
    const Pours line = SolveWaterJugs();
    ASSERT_FALSE(line.empty());
    CWaterGameRules rules;
    for (const auto& [a, b] : line) {
        EXPECT_FALSE(rules.IsSolved());
        EXPECT_EQ(rules.ClickBucket(a), Click::Chosen);
        EXPECT_EQ(rules.ClickBucket(b), Click::Poured);
    }
    EXPECT_TRUE(rules.IsSolved());
    EXPECT_EQ(rules.Pours(), static_cast<int>(line.size()));

    // An empty bucket is not chosen; a full target keeps the source; the source again cancels.
    rules.Restart();
    EXPECT_EQ(rules.ClickBucket(1), Click::Nothing);
    EXPECT_EQ(rules.Source(), kNoBucket);
    ASSERT_EQ(rules.ClickBucket(0), Click::Chosen);
    ASSERT_EQ(rules.ClickBucket(2), Click::Poured);
    ASSERT_EQ(rules.ClickBucket(0), Click::Chosen);
    EXPECT_EQ(rules.ClickBucket(2), Click::TargetFull);
    EXPECT_EQ(rules.Source(), 0);
    EXPECT_EQ(rules.ClickBucket(0), Click::Cancelled);
    EXPECT_EQ(rules.Pours(), 1);

    // The hint's nine pours leave 5, 2 and 3 measures, and the last pour is the player's.
    rules.Restart();
    const auto hint = CWaterGameRules::HintPours();
    ASSERT_EQ(hint.size(), 9u);
    for (const auto& [a, b] : hint)
        EXPECT_GT(rules.Pour(a, b), 0);
    EXPECT_EQ(rules.Content(0), 50);
    EXPECT_EQ(rules.Content(1), 20);
    EXPECT_EQ(rules.Content(2), 30);
    rules.Pour(2, 1);
    EXPECT_TRUE(rules.IsSolved());
    for (const auto& [hintNumber, length] : {std::pair{0, 5}, {1, 7}, {2, 9}, {5, 9}})
        EXPECT_EQ(CWaterGameRules::HintLength(hintNumber), length);
}

class WaterGameTest : public MiniGameTest {
protected:
    static constexpr int kGiveUp = -1;
    static constexpr int kShoot = -2;  // keeps the frame on screen a little later
    static constexpr int kQuit = -3;

    void SetUp() override {
        MiniGameTest::SetUp();
        WorldServices services;
        services.presenter = &lines;
        previous_ = BindWorldServices(services);
    }
    void TearDown() override {
        BindWorldServices(previous_);
        MiniGameTest::TearDown();
    }
    // The adviser joins the hero's force, commanding no fleet of it.
    static void MakeAdviserFree() {
        CPerson* adviser = GetPersonTable().GetPersonRecord(37);
        ASSERT_NE(adviser, nullptr);
        ASSERT_TRUE(adviser->SetForce(HeroForceOf(GetGameContext().CurrentHero())));
        ASSERT_TRUE(adviser->IsFreeForPlayer());
    }
    // Clicks (buckets, or kGiveUp) one a frame once the screen runs and no pour is pending.
    int Play(const std::vector<int>& clicks) {
        CWaterGameView view;
        std::size_t next = 0;
        FrameScript player([&] {
            if (!view.IsRunningModal() || next >= clicks.size() || view.GetFrameTimer() != -1)
                return;
            const int click = clicks[next++];
            if (click == kQuit) {
                SetGameState(GameState::Quit);
                return;
            }
            if (click == kShoot) {
                RunUntil(Now() + 100);
                bucketsShot = CaptureFrame(sink);
                return;
            }
            view.OnChildCommand(click == kGiveUp ? nullptr : view.Bucket(click),
                                click == kGiveUp ? CWaterGameView::kGiveUpButton : click, {});
            contents = {view.Rules().Content(0), view.Rules().Content(1), view.Rules().Content(2)};
        });
        TheEvent().SetCounter(3, 0xffff);
        lines.calls.clear();
        return RunMiniGameView(view);
    }
    bool Said(int id) const {
        for (const PresenterCall& call : lines.calls)
            if (call.id == id) return true;
        return false;
    }
    static std::vector<int> Clicks(const Pours& pours) {
        std::vector<int> out;
        for (const auto& [a, b] : pours) {
            out.push_back(a);
            out.push_back(b);
        }
        return out;
    }

    HeadlessPresenter lines;
    std::array<int, kWaterBucketCount> contents{};
    Picture565 bucketsShot;

private:
    WorldServices previous_;
};

TEST_F(WaterGameTest, SolvedGivenUpAndPraisedUnderTenPours) {
    const Pours line = SolveWaterJugs();
    ASSERT_LT(line.size(), 10u);
    EXPECT_EQ(Play(Clicks(line)), 1);
    EXPECT_EQ(TheEvent().GetCounter(3), line.size());
    EXPECT_TRUE(Said(3500));
    EXPECT_FALSE(Said(3503));

    EXPECT_EQ(Play({0, 1, kGiveUp}), 0);
    EXPECT_EQ(TheEvent().GetCounter(3), 1);

    MakeAdviserFree();
    EXPECT_EQ(Play(Clicks(line)), 1);
    EXPECT_TRUE(Said(3503));
    EXPECT_TRUE(Said(3504));
}

TEST_F(WaterGameTest, TheScreenShowsTheFullAndTheEmptyBucketsOverTheBackground) {
    CWaterGameView view;
    ASSERT_EQ(view.CreateGame(), 1);
    view.ActivateView();
    GetDisplay().RequestFullRedraw();
    GetDisplay().DisplayFrame();
    const Picture565 shot = CaptureFrame(sink);
    // Bucket 0 is full to the brim, bucket 1 empty; water is blue, the empty part grey-green.
    const std::uint16_t water = shot.At(140, 280);
    const std::uint16_t air = shot.At(290, 250);
    const std::uint16_t behind = shot.At(60, 100);
    EXPECT_NE(water, air);
    EXPECT_NE(water, behind);
    EXPECT_NE(air, behind);
    EXPECT_GT(water & 0x1F, water >> 11);
    view.Release();
}

TEST_F(WaterGameTest, HintsRestartAndShowMorePoursEachTime) {
    MakeAdviserFree();
    // Three hints: 5, 7 and 9 pours; then the player's one pour wins with ten pours counted.
    EXPECT_EQ(Play({kGiveUp, kGiveUp, kGiveUp, 2, 1}), 1);
    EXPECT_TRUE(Said(3494) && Said(3496) && Said(3498) && Said(3499));
    EXPECT_EQ(TheEvent().GetCounter(3), 10);
    EXPECT_FALSE(Said(3503));
}

TEST_F(WaterGameTest, AQuitDuringAHintEndsItsPoursAndLeavesEverythingAsBefore) {
    MakeAdviserFree();
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    // The quit comes on the first frame after the adviser's opening line of the hint.
    const FrameScript quit([&] {
        if (Said(3494) && !IsQuitting()) SetGameState(GameState::Quit);
    });
    EXPECT_EQ(Play({kGiveUp}), 0);
    EXPECT_TRUE(Said(3494));
    // The hint's five pours did not all run.
    EXPECT_LT(TheEvent().GetCounter(3), 5);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(ViewManager().Count(), views);
}

// Bucket 0 poured into bucket 1 and chosen again: the levels, the plates with their measures,
// the cup over the source and the two buttons. The cup stays on top of the bucket while frames
// redraw only parts of the screen. (A quit ends it: whether "放棄" hints depends on where the
// adviser stands.)
TEST_F(WaterGameTest, TheBucketsWithTheirPlatesAndTheCup) {
    EXPECT_EQ(Play({0, 1, 0, kShoot, kQuit}), 0);
    ASSERT_EQ(bucketsShot.width, 640);
    constexpr std::uint16_t kCup565 = (160 >> 3) << 11 | (120 >> 2) << 5 | 60 >> 3;
    EXPECT_EQ(bucketsShot.At(176, 270), kCup565);
    EXPECT_TRUE(MatchesGolden("water_buckets", bucketsShot));
}

}  // namespace
}  // namespace nv7::test
