// Coin Nim on the headless display: scripted players win and lose whole games through the
// screen, a quit midway leaves everything as it was, and the table's picture.
#include "minigames/nim_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "core/message_store.h"
#include "minigames/mini_game_fixture.h"
#include "minigames/mini_games.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/message_writer.h"
#include "ui/display/sprite_screen.h"
#include "ui/display/surface.h"

namespace nv7::test {
namespace {

// Takes from the count on the table.
using Strategy = std::function<int(int onTable)>;
const Strategy kWise = [](int n) { return n % 4 == 1 ? 1 : (n - 1) % 4; };
const Strategy kGreedy = [](int n) { return std::min(3, n); };

class NimGameTest : public MiniGameTest {
protected:
    // Runs a game in which the player plays `strategy`: on his turns the coins are picked and
    // the button pressed as commands; talk windows and pauses are clicked away.
    int Play(const Strategy& strategy, int quitAfterTurns = -1) {
        CNimGameManager game;
        bool busy = false;
        turns = 0;
        FrameScript player([&] {
            if (busy) return;
            if (game.IsRunningModal() && game.IsPlayersTurn()) {
                if (quitAfterTurns >= 0 && turns >= quitAfterTurns) {
                    SetGameState(GameState::Quit);
                    return;
                }
                busy = true;
                if (turns == 0) {
                    firstCount = game.Table().OnTable();
                    if (askShot) SampleAt({Now() + 250});
                    // Done with no coin picked: the opponent asks for one to three (his talk
                    // window runs inside the command, so its click comes now) and the turn goes
                    // on.
                    for (std::uint32_t t : {300u, 700u, 1100u})
                        Click(Now() + t, 630, 240);
                    game.OnChildCommand(nullptr, CNimGameManager::kDoneButton, {});
                    EXPECT_TRUE(game.IsRunningModal() && game.IsPlayersTurn());
                }
                const int take = strategy(game.Table().OnTable());
                const std::vector<int> onTable = game.Table().CoinsIn(CoinState::Table);
                for (int i = 0; i < take; ++i)
                    game.OnChildCommand(nullptr, onTable[static_cast<std::size_t>(i)], {});
                // A fourth pick is ignored.
                if (onTable.size() > 3 && take == 3) {
                    game.OnChildCommand(nullptr, onTable[3], {});
                    EXPECT_EQ(game.Table().PickedCount(), 3);
                }
                ++turns;
                if (trayShot && turns == 1) {
                    RunUntil(Now() + 800);
                    table = CaptureFrame(sink);
                }
                game.OnChildCommand(nullptr, CNimGameManager::kDoneButton, {});
                busy = false;
            } else {
                ClickAwayWhile([&] { return !game.IsRunningModal(); });
            }
        });
        return game.Run();
    }

    int turns = 0;
    int firstCount = 0;
    bool trayShot = false;
    bool askShot = false;
    Picture565 table;
};

TEST_F(NimGameTest, LeavingFourKPlusOneWinsOtherwiseTheComputerWins) {
    // The wise player wins unless his first turn faces 4k + 1, after which the computer keeps
    // leaving him 4k + 1; the seeds give both.
    std::set<int> results;
    for (std::uint32_t seed : {1u, 2u, 5u, 9u}) {
        SetRandomState(seed);
        firstCount = 0;
        const int result = Play(kWise);
        ASSERT_GE(firstCount, 2) << seed;
        EXPECT_EQ(result, firstCount % 4 != 1 ? 1 : 0) << seed << " from " << firstCount;
        results.insert(result);
    }
    EXPECT_EQ(results, (std::set<int>{0, 1}));
    SetRandomState(3);
    EXPECT_EQ(Play(kGreedy), 0);
    EXPECT_GT(turns, 0);
}

TEST_F(NimGameTest, AQuitMidwayLeavesScreensViewsAndSurfacesAsBefore) {
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    SetRandomState(2);
    EXPECT_EQ(Play(kWise, 1), 0);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(ViewManager().Count(), views);
}

TEST_F(NimGameTest, TheTableWithItsCoinsTrayAndButton) {
    SetRandomState(4);
    trayShot = true;
    Play(kGreedy, 1);
    ASSERT_EQ(table.width, 640);
    EXPECT_TRUE(MatchesGolden("nim_table", table));
}

// "Done" with no coin picked: the opponent asks for one to three coins in his talk window,
// person 23 with message 2852; in the base edition person 20 with message 2721.
TEST_F(NimGameTest, DoneWithNoCoinPickedTheOpponentAsksForOneToThree) {
    pack::MessageFile messages;
    std::string error;
    ASSERT_TRUE(pack::BuildMessageFile(
        nv7::test::WorldDataDir(),
        edition::kIsBase ? pack::BaseMessageGeometry() : pack::EnhancedMessageGeometry(), messages,
        error))
        << error;
    const pack::Bytes bytes = pack::WriteMessagePack(messages);
    folder.WriteGameFile("MesFile.NV7",
                         {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    ResetMessageStore();
    SetRandomState(4);
    askShot = true;
    Play(kGreedy, 1);
    ResetMessageStore();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_TRUE(MatchesGolden(edition::kIsBase ? "nim_asks_base" : "nim_asks", samples[0]));
}

TEST_F(NimGameTest, NumbersWithoutAGameSucceedAtOnce) {
    const std::size_t surfaces = SurfaceList().Count();
    if constexpr (edition::kIsBase) {
        // The base edition plays coin Nim whatever the number: a quit at once gives 0.
        SetGameState(GameState::Quit);
        EXPECT_EQ(RunMiniGame(9), 0);
    } else {
        for (int game : {7, 8, 255})
            EXPECT_EQ(RunMiniGame(game), 1) << game;
    }
    EXPECT_EQ(SurfaceList().Count(), surfaces);
}

}  // namespace
}  // namespace nv7::test
