// Coin sliding: a breadth-first solver proves the row solvable and its line wins through the
// screen after the demonstration; the pair rule, the goal anywhere in range, the reset of a row
// carried out of range (effect 9, message 3492), retry and give up with event counter 3, the
// cancel key, a quit midway, the demonstration's frame and arrow, and a pack that cannot be read.
#include "minigames/coin_game.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <vector>

#include "game/events/event.h"
#include "minigames/mini_game_fixture.h"
#include "support/damaged_pack.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/display/surface.h"
#include "world/headless_services.h"
#include "world/world_services.h"

namespace nv7::test {
namespace {

// A move: the pair (its left coin's place) and the side it jumps to.
struct SCoinMove {
    int pair;
    bool left;
};
using CoinLine = std::vector<SCoinMove>;

std::vector<int> CoinRowKey(const CCoinRow& row) {
    std::vector<int> key;
    for (int i = 0; i < kSlideCoinCount; ++i) {
        key.push_back(row.StartSlot(i));
        key.push_back(row.Slot(i));
    }
    return key;
}

// The shortest line from the start row to the goal, or (with `outOfRange`) to the first row
// carried out of range. Also checks on every row reached that a pair of one kind never moves.
CoinLine SolveCoinRow(bool outOfRange, int* rowsSeen = nullptr) {
    std::map<std::vector<int>, CoinLine> seen;
    std::queue<CCoinRow> open;
    const CCoinRow start;
    seen[CoinRowKey(start)] = {};
    open.push(start);
    while (!open.empty()) {
        const CCoinRow row = open.front();
        open.pop();
        const CoinLine line = seen[CoinRowKey(row)];
        for (int pair = 0; pair < kSlidePairCount; ++pair) {
            if (row.Kind(pair) == row.Kind(pair + 1)) {
                EXPECT_FALSE(row.PairMayMove(pair));
            }
            for (bool left : {true, false}) {
                CCoinRow next = row;
                if (!next.Choose(pair) || !next.Move(left)) continue;
                next.Cancel();
                CoinLine nextLine = line;
                nextLine.push_back({pair, left});
                if (next.IsOutOfRange()) {
                    if (outOfRange) return nextLine;
                    continue;
                }
                if (!outOfRange && next.IsSolved()) return nextLine;
                if (seen.emplace(CoinRowKey(next), nextLine).second) open.push(next);
            }
        }
        if (rowsSeen != nullptr) *rowsSeen = static_cast<int>(seen.size());
    }
    return {};
}

TEST(CoinRowRules, TheSolversLineWinsAndThePairRuleHolds) {
    const CoinLine line = SolveCoinRow(false);
    ASSERT_FALSE(line.empty());
    CCoinRow row;
    // In the start row every pair is of two kinds and touches a third coin.
    EXPECT_EQ(row.MovablePairs(), 0xF);
    for (const SCoinMove& move : line) {
        EXPECT_FALSE(row.IsSolved());
        ASSERT_TRUE(row.Choose(move.pair));
        ASSERT_TRUE(row.Move(move.left));
        row.Cancel();
    }
    EXPECT_TRUE(row.IsSolved());
    EXPECT_FALSE(row.IsOutOfRange());
    EXPECT_EQ(row.Moves(), static_cast<int>(line.size()));

    // A jump to the left over two coins: the pair lands beside them, the row shifts right by
    // two, the list stays in slot order and the pair stays chosen at its new place.
    CCoinRow jump;
    ASSERT_TRUE(jump.Choose(2));
    EXPECT_EQ(jump.LeftCount(), 2);
    EXPECT_EQ(jump.RightCount(), 1);
    ASSERT_TRUE(jump.Move(true));
    const std::vector<int> starts = {2, 3, 0, 1, 4};
    const std::vector<int> slots = {0, 1, 2, 3, 6};
    for (int i = 0; i < kSlideCoinCount; ++i) {
        EXPECT_EQ(jump.StartSlot(i), starts[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(jump.Slot(i), slots[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(jump.Selected(), 0);
    // Nothing touches the chosen pair's left now; a pair of one kind is refused.
    EXPECT_FALSE(jump.Move(true));
    EXPECT_FALSE(jump.Choose(3));
}

TEST(CoinRowRules, TheGoalHoldsAnywhereInRangeWithEitherKindAtEitherEnd) {
    struct Case {
        std::vector<int> starts;  // left to right
        int first;                // the leftmost slot
        bool solved;
        bool outOfRange;
    };
    const Case cases[] = {
        {{0, 2, 4, 1, 3}, -4, true, false}, {{1, 3, 0, 2, 4}, 4, true, false},
        {{4, 2, 0, 3, 1}, 0, true, false},  {{0, 1, 2, 3, 4}, 0, false, false},
        {{0, 2, 1, 4, 3}, 2, false, false}, {{0, 2, 4, 1, 3}, -5, true, true},
        {{1, 3, 0, 2, 4}, 5, true, true},
    };
    for (const Case& c : cases) {
        CCoinRow row;
        for (int i = 0; i < kSlideCoinCount; ++i)
            row.SetSlot(i, 0);
        // Each coin at its place in the case's order.
        for (int place = 0; place < kSlideCoinCount; ++place)
            row.SetSlot(c.starts[static_cast<std::size_t>(place)], c.first + place);
        row.SortBySlot();
        EXPECT_EQ(row.IsSolved(), c.solved) << c.first;
        EXPECT_EQ(row.IsOutOfRange(), c.outOfRange) << c.first;
    }
}

class CoinGameTest : public MiniGameTest {
protected:
    static constexpr int kQuit = -2;

    void SetUp() override {
        MiniGameTest::SetUp();
        if (IsSkipped()) return;
        WorldServices services;
        services.presenter = &lines;
        services.context = &context;
        previous_ = BindWorldServices(services);
    }
    void TearDown() override {
        BindWorldServices(previous_);
        MiniGameTest::TearDown();
    }

    static std::vector<int> Commands(const CoinLine& line) {
        std::vector<int> out;
        for (const SCoinMove& move : line) {
            out.push_back(move.pair);
            out.push_back(move.left ? CCoinGameView::kLeftButton : CCoinGameView::kRightButton);
        }
        return out;
    }

    // Gives the commands (pairs, buttons, or kQuit) one a frame while no slide is under way.
    int Play(const std::vector<int>& commands, CCoinGameView* shown = nullptr) {
        CCoinGameView own;
        CCoinGameView& view = shown != nullptr ? *shown : own;
        std::size_t next = 0;
        FrameScript player([&] {
            if (!view.IsRunningModal() || view.GetTimer() != -1 || next >= commands.size()) return;
            const int command = commands[next++];
            if (command == kQuit) {
                SetGameState(GameState::Quit);
                return;
            }
            view.OnChildCommand(view.Button(command), command, {});
            afterCommand.push_back(view.Row().Moves());
        });
        TheEvent().SetCounter(3, 0xffff);
        lines.calls.clear();
        afterCommand.clear();
        return RunMiniGameView(view);
    }
    std::vector<std::pair<int, int>> Talks() const {
        std::vector<std::pair<int, int>> out;
        for (const PresenterCall& call : lines.calls)
            if (call.kind == PresenterCall::Kind::Talk) out.emplace_back(call.speaker, call.id);
        return out;
    }
    int Effects(int effect) const {
        int n = 0;
        for (const PresenterCall& call : lines.calls)
            n += call.kind == PresenterCall::Kind::Effect && call.id == effect ? 1 : 0;
        return n;
    }

    HeadlessPresenter lines;
    HeadlessGameContext context;
    std::vector<int> afterCommand;

private:
    WorldServices previous_;
};

TEST_F(CoinGameTest, TheSolversLineWinsAfterTheDemonstrationOfEachHero) {
    const CoinLine line = SolveCoinRow(false);
    ASSERT_FALSE(line.empty());
    struct Case {
        int hero;
        std::vector<int> heroLines;
    };
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    for (const Case& c : {Case{0, {3465, 3474, 3482, 3488}}, Case{5, {3466, 3475, 3483, 3489}},
                          Case{6, {3467, 3476, 3484, 3490}}}) {
        context.hero = c.hero;
        EXPECT_EQ(Play(Commands(line)), 1) << c.hero;
        EXPECT_EQ(TheEvent().GetCounter(3), line.size()) << c.hero;
        // Person 23 explains; the hero answers in his own lines.
        std::vector<int> heard;
        for (const auto& [speaker, id] : Talks()) {
            const bool heros = speaker == c.hero;
            EXPECT_TRUE(heros || speaker == 23) << id;
            if (heros) heard.push_back(id);
        }
        std::vector<int> expected = {c.heroLines[0], 3471, c.heroLines[1], 3480,
                                     c.heroLines[2], 3486, c.heroLines[3]};
        EXPECT_EQ(heard, expected) << c.hero;
        ASSERT_FALSE(Talks().empty());
        EXPECT_EQ(Talks().front().second, 3463);
        EXPECT_EQ(Talks().back().second, 3491);
        EXPECT_EQ(Effects(9), 0);
        EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
        EXPECT_EQ(SurfaceList().Count(), surfaces);
        EXPECT_EQ(ViewManager().Count(), views);
    }
}

TEST_F(CoinGameTest, ARowCarriedOutOfRangeIsResetAndRetryAndGiveUpCountFromTheReset) {
    const CoinLine away = SolveCoinRow(true);
    ASSERT_FALSE(away.empty());
    CCoinGameView view;
    std::vector<int> commands = Commands(away);
    commands.push_back(CCoinGameView::kGiveUpButton);
    EXPECT_EQ(Play(commands, &view), 0);
    // The slide ended out of range: effect 9, person 23's 3492, the start row with every pair
    // shown again, and the moves counted from the reset.
    EXPECT_EQ(Effects(9), 1);
    const auto talks = Talks();
    EXPECT_NE(std::find(talks.begin(), talks.end(), std::pair{23, 3492}), talks.end());
    EXPECT_EQ(TheEvent().GetCounter(3), 0);
    for (int i = 0; i < kSlideCoinCount; ++i)
        EXPECT_EQ(view.Row().Slot(i), i);

    // Two moves, retry, one move, give up: one move counted.
    const CoinLine line = SolveCoinRow(false);
    ASSERT_GE(line.size(), 2u);
    std::vector<int> retried = Commands({line[0], line[1]});
    retried.push_back(CCoinGameView::kRetryButton);
    for (int c : Commands({line[0]}))
        retried.push_back(c);
    retried.push_back(CCoinGameView::kGiveUpButton);
    EXPECT_EQ(Play(retried), 0);
    EXPECT_EQ(TheEvent().GetCounter(3), 1);
}

TEST_F(CoinGameTest, TheCancelKeyActsOnlyWhileAPairIsChosen) {
    CCoinGameView view;
    ASSERT_EQ(view.CreateGame(), 1);
    view.ActivateView();
    ASSERT_EQ(view.CreateButtons(), 1);
    // The pair commands are taken while the screen runs.
    FrameScript chooser([&] {
        if (!view.IsRunningModal()) return;
        EXPECT_EQ(view.GetCancelView(), nullptr);
        view.OnChildCommand(view.Button(2), 2, {});
        ASSERT_NE(view.GetCancelView(), nullptr);
        EXPECT_EQ(view.GetCancelView()->GetId(), CCoinGameView::kCancelButton);
        EXPECT_EQ(view.Row().Selected(), 2);
        for (int i = 0; i < kSlidePairCount; ++i)
            EXPECT_FALSE(view.Button(i)->IsShown()) << i;
        // Pair 2 has one coin touching on its left and one on its right.
        EXPECT_TRUE(view.Button(CCoinGameView::kLeftButton)->IsShown());
        EXPECT_TRUE(view.Button(CCoinGameView::kRightButton)->IsShown());
        view.OnCancel();
        EXPECT_EQ(view.Row().Selected(), -1);
        EXPECT_EQ(view.GetCancelView(), nullptr);
        for (int i = 0; i < kSlidePairCount; ++i)
            EXPECT_TRUE(view.Button(i)->IsShown()) << i;
        EXPECT_EQ(view.GetFocusChild(), view.Button(2));
        view.EndModal(0);
    });
    view.RunModal(-1);
    view.Release();
}

TEST_F(CoinGameTest, AQuitMidwayLeavesScreensViewsAndSurfacesAsBefore) {
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    const CoinLine line = SolveCoinRow(false);
    std::vector<int> commands = Commands({line[0]});
    commands.push_back(line[1].pair);
    commands.push_back(kQuit);
    EXPECT_EQ(Play(commands), 0);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(ViewManager().Count(), views);
    // A quit during the demonstration, too.
    SetGameState(GameState::Quit);
    EXPECT_EQ(RunCoinGame(), 0);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(ViewManager().Count(), views);
}

// An EvItem.nv7 whose pictures cannot be read: the game cannot be played, so the player reads
// which file is damaged in the message box (which waits for his click), and the game is lost.
TEST_F(CoinGameTest, WithoutItsPicturesThePlayerIsToldOfTheDamagedFile) {
    ASSERT_TRUE(DamageAllPackEntries(folder.Game() / "EvItem.nv7"));
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    SampleAt({200});
    Click(300, 10, 10);
    EXPECT_EQ(RunCoinGame(), 0);
    EXPECT_GE(Now(), 300u);
    ASSERT_EQ(samples.size(), 1u);
    const SRect firstLine{kMessageBox.left + 48, kMessageBox.top + 28, kMessageBox.left + 432,
                          kMessageBox.top + 44};
    EXPECT_GT(Count(samples[0], firstLine, kBlack565), 20);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
}

// Keeps the frame on screen while a chosen line is spoken.
class CoinDemoCapturePresenter final : public HeadlessPresenter {
public:
    void TalkMessage(int speaker, int id, MessageArgs args) override {
        HeadlessPresenter::TalkMessage(speaker, id, args);
        if (id != captureAt) return;
        // The arrow blinks: it shows from its seventeenth draw for sixteen.
        for (int frame = 0; frame < 20; ++frame)
            ViewManager().StepFrame();
        shot = CaptureFrame(*sink);
    }
    int captureAt = -1;
    platform::CapturedFrameSink* sink = nullptr;
    Picture565 shot;
};

TEST_F(CoinGameTest, TheDemonstrationShowsItsFrameAndBlinkingArrow) {
    CoinDemoCapturePresenter capture;
    capture.captureAt = 3481;
    capture.sink = &sink;
    WorldServices services;
    services.presenter = &capture;
    services.context = &context;
    const WorldServices before = BindWorldServices(services);
    CCoinGameView view;
    FrameScript giveUp([&] {
        if (view.IsRunningModal()) view.OnChildCommand(nullptr, CCoinGameView::kGiveUpButton, {});
    });
    EXPECT_EQ(RunMiniGameView(view), 0);
    BindWorldServices(before);
    ASSERT_EQ(capture.shot.width, 640);
    EXPECT_TRUE(MatchesGolden("coin_demonstration", capture.shot));
}

}  // namespace
}  // namespace nv7::test
