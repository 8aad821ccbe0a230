// The chase: the board's points, the computer's flight table, a breadth-first solver showing a
// catching line exists, and whole games through the screen: the solver's line won after the
// finale with the turn counter in event counter 3, given up, restarted, quit midway; the
// turn order wrapping over caught dolls; the dolls and their direction buttons on the screen.
#include "minigames/chase_game.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <vector>

#include "game/events/event.h"
#include "minigames/mini_game_fixture.h"
#include "minigames/mini_games.h"
#include "ui/display/display_manager.h"
#include "world/headless_services.h"
#include "world/world_services.h"

namespace nv7::test {
namespace {

using Turn = CCatchGameRules::Turn;

// A state as the player sees it when a move of his is awaited.
std::uint32_t ChaseKey(const CCatchGameRules& rules) {
    std::uint32_t key = static_cast<std::uint32_t>(rules.Mover());
    for (int d = 0; d < kCatchDollCount; ++d) {
        const SCatchSquare s = rules.Square(d);
        key = key * 64 + static_cast<std::uint32_t>(s.column * 8 + s.row);
        key = key * 2 + (rules.IsCaught(d) ? 1u : 0u);
    }
    return key;
}

// Plays the turns after a player move until the player is asked again or the finale starts.
Turn RunComputer(CCatchGameRules& rules) {
    for (;;) {
        const Turn turn = rules.NextTurn();
        if (turn != Turn::Computer) return turn;
        // The computer never steps onto a player doll: only the player catches.
        const SCatchSquare at = rules.Square(rules.Mover());
        EXPECT_FALSE(at == rules.Square(0) || at == rules.Square(1));
    }
}

// The shortest line of player moves that catches both computer dolls (empty when none does).
std::vector<int> SolveChase() {
    CCatchGameRules start;
    std::map<std::uint32_t, std::pair<std::uint32_t, int>> from;
    std::map<std::uint32_t, CCatchGameRules> states;
    std::queue<std::uint32_t> open;
    const std::uint32_t first = ChaseKey(start);
    from[first] = {first, -1};
    states[first] = start;
    open.push(first);
    while (!open.empty()) {
        const std::uint32_t key = open.front();
        open.pop();
        const CCatchGameRules state = states[key];
        for (int d = 0; d < kCatchDirectionCount; ++d) {
            CCatchGameRules next = state;
            if (!next.MovePlayer(d)) continue;
            const Turn turn = RunComputer(next);
            if (turn == Turn::Finale) {
                std::vector<int> line = {d};
                for (std::uint32_t k = key; from[k].second >= 0; k = from[k].first)
                    line.insert(line.begin(), from[k].second);
                return line;
            }
            const std::uint32_t nextKey = ChaseKey(next);
            if (from.count(nextKey) != 0) continue;
            from[nextKey] = {key, d};
            states[nextKey] = next;
            open.push(nextKey);
        }
    }
    return {};
}

TEST(ChaseRules, TheBoardNarrowsTowardTheFarEdge) {
    struct Case {
        SCatchSquare square;
        SPoint point;
    };
    for (const Case& c :
         {Case{{0, 0}, {152, 149}}, Case{{7, 0}, {496, 149}}, Case{{0, 7}, {127, 406}},
          Case{{7, 7}, {525, 406}}, Case{{2, 4}, {244, 284}}}) {
        const SPoint p = CCatchGameRules::SquarePoint(c.square);
        EXPECT_EQ(p.x, c.point.x) << c.square.column << "," << c.square.row;
        EXPECT_EQ(p.y, c.point.y) << c.square.column << "," << c.square.row;
    }
}

TEST(ChaseRules, EachQuarterHasItsFlightOrder) {
    struct Case {
        SCatchSquare square;
        std::array<int, 4> order;
    };
    for (const Case& c :
         {Case{{3, 1}, {3, 1, 0, 2}}, Case{{1, 1}, {1, 3, 2, 0}}, Case{{0, 4}, {1, 2, 3, 0}},
          Case{{3, 4}, {2, 1, 0, 3}}, Case{{4, 3}, {3, 0, 1, 2}}, Case{{7, 3}, {0, 3, 2, 1}},
          Case{{5, 5}, {0, 2, 3, 1}}, Case{{4, 7}, {2, 0, 1, 3}}})
        EXPECT_EQ(CCatchGameRules::FleeOrder(c.square), c.order)
            << c.square.column << "," << c.square.row;
}

TEST(ChaseRules, TheComputerFleesToItsFirstSafeSquare) {
    CCatchGameRules rules;
    // Doll 2 at (0, 4) tries 1, 2, 3, 0: (1, 4) lies next to player doll 0 at (2, 4); (0, 3) is
    // safe.
    EXPECT_EQ(rules.FleeTarget(2), (SCatchSquare{0, 3}));
    // Doll 3 at (5, 4) tries 0, 2, 3, 1: (4, 4) is safe.
    EXPECT_EQ(rules.FleeTarget(3), (SCatchSquare{4, 4}));
}

TEST(ChaseRules, PlayerDollZeroMayGoFourWaysButNeverOntoItsPartner) {
    CCatchGameRules rules;
    for (int d = 0; d < 4; ++d)
        EXPECT_TRUE(rules.CanMove(d)) << d;
    ASSERT_TRUE(rules.MovePlayer(1));
    EXPECT_FALSE(rules.CanMove(0)) << "no second move before the turn passes";
    ASSERT_EQ(rules.NextTurn(), Turn::Player);
    ASSERT_EQ(rules.Mover(), 1);
    // Doll 1 at (7, 4): the right edge is off the board.
    EXPECT_FALSE(rules.CanMove(1));
    EXPECT_TRUE(rules.CanMove(0));
}

TEST(ChaseRules, ASolverLineCatchesBothAndTheTurnWrapsOverCaughtDolls) {
    const std::vector<int> line = SolveChase();
    ASSERT_FALSE(line.empty()) << "the chase can be won";
    CCatchGameRules rules;
    int turns = 1;
    int lastMover = 0;
    for (int d : line) {
        ASSERT_TRUE(rules.MovePlayer(d));
        lastMover = rules.Mover();
        Turn turn = RunComputer(rules);
        if (turn == Turn::Finale) break;
        turns = rules.TurnCounter();
    }
    EXPECT_TRUE(rules.IsFinale());
    for (int d = 0; d < kCatchDollCount; ++d)
        EXPECT_TRUE(rules.IsCaught(d)) << d;
    EXPECT_EQ(rules.Mover(), -1);
    EXPECT_GE(rules.TurnCounter(), turns);
    EXPECT_LE(lastMover, 1);
    EXPECT_EQ(rules.NextTurn(), Turn::Won);
}

TEST(ChaseRules, TheTurnCounterRisesAtEachWrapAlsoOverCaughtDolls) {
    const std::vector<int> line = SolveChase();
    ASSERT_FALSE(line.empty());
    CCatchGameRules rules;
    EXPECT_EQ(rules.TurnCounter(), 1);
    bool sawOnePairCaught = false;
    for (int d : line) {
        const int mover = rules.Mover();
        const bool onePairCaught = rules.IsCaught(0) != rules.IsCaught(1);
        const int before = rules.TurnCounter();
        ASSERT_TRUE(rules.MovePlayer(d));
        if (RunComputer(rules) == Turn::Finale) break;
        // With both player dolls free the order wraps after doll 1's move; with one pair out
        // every move of the free doll wraps over the caught ones.
        const int rise = onePairCaught || mover == 1 ? 1 : 0;
        EXPECT_EQ(rules.TurnCounter(), before + rise) << "move by doll " << mover;
        sawOnePairCaught = sawOnePairCaught || onePairCaught;
    }
    EXPECT_TRUE(sawOnePairCaught) << "the line catches one pair before the other";
}

class ChaseGameTest : public MiniGameTest {
protected:
    static constexpr int kGiveUp = -1;
    static constexpr int kRestart = -2;
    static constexpr int kQuit = -3;

    void SetUp() override {
        MiniGameTest::SetUp();
        if (IsSkipped()) return;
        std::vector<pack::Bytes> items(26, MiniGamePicture(8, 8, {0, 0, 0}, false));
        items[19] = MiniGamePicture(640, 480, {60, 110, 60}, false);
        items[20] = MiniGamePicture(40, 88, {40, 80, 220}, false);
        items[21] = MiniGamePicture(40, 88, {40, 160, 220}, false);
        items[22] = MiniGamePicture(40, 88, {220, 60, 40}, false);
        items[23] = MiniGamePicture(40, 88, {220, 140, 40}, false);
        items[24] = MiniGamePicture(40, 20, {240, 240, 240}, false);
        items[25] = MiniGamePicture(40, 20, {120, 120, 120}, false);
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "EvItem.nv7", items));
        WorldServices services;
        services.presenter = &lines;
        previous_ = BindWorldServices(services);
    }
    void TearDown() override {
        if (!IsSkipped()) BindWorldServices(previous_);
        MiniGameTest::TearDown();
    }
    // Plays the moves (directions, kGiveUp, kRestart, kQuit) one whenever the player's move is
    // awaited; `shootAfter` captures the frame once that many moves were made.
    int Play(const std::vector<int>& moves, int shootAfter = -1) {
        CCatchGameView view;
        std::size_t next = 0;
        int waited = 0;
        FrameScript player([&] {
            if (!view.IsRunningModal() || view.GetFrameTimer() != -1) return;
            // The picture once the board has been shown for a few frames.
            if (static_cast<int>(next) == shootAfter && shot.width == 0) {
                if (++waited < 3) return;
                shot = CaptureFrame(sink);
            }
            if (next >= moves.size() || !view.Rules().IsAwaitingPlayer()) return;
            const int move = moves[next++];
            if (move == kQuit) {
                SetGameState(GameState::Quit);
                return;
            }
            const int id = move == kGiveUp    ? CCatchGameView::kGiveUpButton
                           : move == kRestart ? CCatchGameView::kRestartButton
                                              : move;
            view.OnChildCommand(nullptr, id, {});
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

    HeadlessPresenter lines;
    Picture565 shot;

private:
    WorldServices previous_;
};

TEST_F(ChaseGameTest, TheSolversLineWinsAfterTheFinaleWithItsTurns) {
    const std::vector<int> line = SolveChase();
    ASSERT_FALSE(line.empty());
    CCatchGameRules rules;
    for (int d : line) {
        rules.MovePlayer(d);
        RunComputer(rules);
    }
    EXPECT_EQ(Play(line), 1);
    EXPECT_EQ(TheEvent().GetCounter(3), rules.TurnCounter());
    EXPECT_TRUE(Said(3505));
}

TEST_F(ChaseGameTest, GivingUpLosesWithTheTurnsAndARestartStartsAtOne) {
    // Doll 0 up, doll 1 left, doll 0 down again: the order wrapped once.
    const std::vector<int> moves = {2, 0, 3};
    CCatchGameRules rules;
    for (int d : moves) {
        ASSERT_TRUE(rules.MovePlayer(d));
        RunComputer(rules);
    }
    ASSERT_EQ(rules.TurnCounter(), 2);
    struct Case {
        std::vector<int> moves;
        int counter;
    };
    for (const Case& c :
         {Case{{kGiveUp}, 1}, Case{{2, 0, 3, kGiveUp}, 2},
          Case{{2, 0, 3, kRestart, 2, 0, kGiveUp}, 2}, Case{{2, 0, 3, kRestart, kGiveUp}, 1}}) {
        EXPECT_EQ(Play(c.moves), 0) << c.moves.size();
        EXPECT_EQ(TheEvent().GetCounter(3), c.counter) << c.moves.size();
        EXPECT_FALSE(Said(3505));
    }
}

TEST_F(ChaseGameTest, TheFinaleShowsTheMirroredDollsWhole) {
    const std::vector<int> line = SolveChase();
    ASSERT_FALSE(line.empty());
    CCatchGameView view;
    std::size_t next = 0;
    SRect at{};
    FrameScript player([&] {
        CDollSprite* doll = view.Doll(0);
        if (shot.width == 0 && doll != nullptr &&
            (doll->GetFlags() & CDollSprite::kMirrored) != 0 && doll->GetMoveTimer() < 8) {
            // The frame on screen shows the mirror image drawn a frame ago.
            shot = CaptureFrame(sink);
            at = doll->GetScreenRect();
        }
        if (!view.IsRunningModal() || view.GetFrameTimer() != -1) return;
        if (next >= line.size() || !view.Rules().IsAwaitingPlayer()) return;
        view.OnChildCommand(nullptr, line[next++], {});
    });
    ASSERT_EQ(RunMiniGameView(view), 1);
    ASSERT_EQ(shot.width, 640);
    // The mirror image is keyed on the picture's own key colour: its body covers the doll's
    // place instead of vanishing with the key.
    const std::uint16_t board = shot.At(600, 40);
    const int area = (at.right - at.left) * (at.bottom - at.top);
    EXPECT_GT(area - Count(shot, at, board), area * 3 / 4);
}

TEST_F(ChaseGameTest, PlayerDollZerosButtonsStandOnItsFourNeighbours) {
    CCatchGameView view;
    ASSERT_EQ(view.CreateGame(), 1);
    view.ActivateView();
    const SCatchSquare targets[] = {{1, 4}, {3, 4}, {2, 3}, {2, 5}};
    for (int d = 0; d < kCatchDirectionCount; ++d) {
        CMoveTergetButton* button = view.DirectionButton(d);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsShown()) << d;
        const SPoint p = CCatchGameRules::SquarePoint(targets[d]);
        const SRect r = button->GetScreenRect();
        EXPECT_EQ(r.left, p.x - 20) << d;
        EXPECT_EQ(r.top, p.y - 10) << d;
        EXPECT_EQ(r.right - r.left, 40) << d;
    }
    view.Release();
}

TEST_F(ChaseGameTest, GameFourOfTheScriptCommandIsTheChase) {
    FrameScript player([] {
        for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling()) {
            auto* chase = dynamic_cast<CCatchGameView*>(v);
            if (chase != nullptr && chase->IsRunningModal())
                chase->OnChildCommand(nullptr, CCatchGameView::kGiveUpButton, {});
        }
    });
    TheEvent().SetCounter(3, 0xffff);
    EXPECT_EQ(RunMiniGame(4), 0);
    EXPECT_EQ(TheEvent().GetCounter(3), 1);
}

TEST_F(ChaseGameTest, AQuitMidwayLeavesEverythingAsBefore) {
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    EXPECT_EQ(Play({2, 0, kQuit}), 0);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(ViewManager().Count(), views);
}

TEST_F(ChaseGameTest, TheDollsAndTheDirectionButtonsOnTheBoard) {
    Play({kGiveUp}, 0);
    ASSERT_EQ(shot.width, 640);
    EXPECT_TRUE(MatchesGolden("chase_board", shot));
}

}  // namespace
}  // namespace nv7::test
