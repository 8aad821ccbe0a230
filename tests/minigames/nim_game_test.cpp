// Coin Nim on the headless display: scripted players win and lose whole games through the
// screen, a quit midway leaves everything as it was, and the table's picture.
#include "minigames/nim_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "engine/box_packs_fixture.h"
#include "engine/message_window_fixture.h"
#include "engine/sprite_screen.h"
#include "engine/surface.h"
#include "minigames/mini_games.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::test {
namespace {

// A 48 x 48 coin on magenta, or a plain picture.
pack::Bytes CoinPicture(pack::Rgb colour) {
    pack::IndexedImage image{48, 48, {}, {{255, 0, 255}, colour}};
    image.pixels.assign(48 * 48, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            if ((x - 24) * (x - 24) + (y - 24) * (y - 24) < 22 * 22)
                image.pixels[static_cast<std::size_t>(y * 48 + x)] = 1;
    return pack::WriteBmp8(image);
}

pack::Bytes Plain(int w, int h, pack::Rgb colour) {
    pack::IndexedImage image{w, h, {}, {colour}};
    image.pixels.assign(static_cast<std::size_t>(w * h), 0);
    return pack::WriteBmp8(image);
}

// Takes from the count on the table.
using Strategy = std::function<int(int onTable)>;
const Strategy kWise = [](int n) { return n % 4 == 1 ? 1 : (n - 1) % 4; };
const Strategy kGreedy = [](int n) { return std::min(3, n); };

class NimGameTest : public MessageWindowTest {
protected:
    void SetUp() override {
        MessageWindowTest::SetUp();
        if (IsSkipped()) return;
        std::vector<pack::Bytes> items(11, Plain(8, 8, {0, 0, 0}));
        items.push_back(CoinPicture({230, 200, 40}));
        items.push_back(CoinPicture({200, 200, 210}));
        items.push_back(Plain(8, 8, {0, 0, 0}));
        items.push_back(Plain(640, 480, {20, 90, 40}));
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "EvItem.nv7", items));
    }

    // Runs a game in which the player plays `strategy`: on his turns the coins are picked and
    // the button pressed as commands; talk windows and pauses are clicked away.
    int Play(const Strategy& strategy, int quitAfterTurns = -1) {
        CNimGameManager game;
        bool busy = false;
        std::uint32_t nextClick = 0;
        turns = 0;
        FrameScript player([&] {
            if (busy) return;
            if (game.IsRunningModal() && game.IsPlayersTurn()) {
                if (quitAfterTurns >= 0 && turns >= quitAfterTurns) {
                    SetGameState(GameState::Quit);
                    return;
                }
                busy = true;
                if (turns == 0) firstCount = game.Table().OnTable();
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
            } else if (!game.IsRunningModal() && Now() >= nextClick) {
                Click(Now() + 10, 630, 240);
                nextClick = Now() + 400;
            }
        });
        return game.Run();
    }

    int turns = 0;
    int firstCount = 0;
    bool trayShot = false;
    Picture565 table;
};

TEST_F(NimGameTest, LeavingFourKPlusOneWinsOtherwiseTheComputerWins) {
    SetGameState(GameState::Playing);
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
    SetGameState(GameState::Playing);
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
    SetGameState(GameState::Playing);
    SetRandomState(4);
    trayShot = true;
    Play(kGreedy, 1);
    ASSERT_EQ(table.width, 640);
    EXPECT_TRUE(MatchesGolden("nim_table", table));
}

TEST_F(NimGameTest, NumbersWithoutAGameSucceedAtOnce) {
    SetGameState(GameState::Playing);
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
