// Coin Nim's rules headless: the computer's 4k + 1 rule, who wins, the player's picks and the
// coins' places on the table.
#include "minigames/nim_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "core/random.h"

namespace nv7 {
namespace {

// Plays a whole game on the rules alone; the player takes what `player` says.
NimOutcome PlayOut(int coins, bool playerFirst, const std::function<int(int)>& player) {
    bool playerMoves = playerFirst;
    for (int turn = 0; turn < 40; ++turn) {
        const int take = playerMoves ? player(coins) : ComputerTakeCount(coins);
        EXPECT_GE(take, 1);
        EXPECT_LE(take, 3);
        coins -= take;
        const NimOutcome outcome = JudgeNimTurn(coins, playerMoves);
        if (outcome != NimOutcome::Continue) return outcome;
        playerMoves = !playerMoves;
    }
    ADD_FAILURE() << "the game did not end";
    return NimOutcome::Continue;
}

TEST(NimRules, ComputerLeavesFourKPlusOneWheneverItCan) {
    for (int n = 2; n <= kNimMaxCoins; ++n) {
        for (int draw = 0; draw < 8; ++draw) {
            const int take = ComputerTakeCount(n);
            ASSERT_GE(take, 1) << n;
            ASSERT_LE(take, 3) << n;
            if (n % 4 != 1) {
                EXPECT_EQ((n - take) % 4, 1) << n;
            }
        }
    }
    // Facing 4k + 1 it takes one to three at random: all three come up.
    SetRandomState(1);
    std::set<int> takes;
    for (int draw = 0; draw < 30; ++draw)
        takes.insert(ComputerTakeCount(9));
    EXPECT_EQ(takes, (std::set<int>{1, 2, 3}));
}

TEST(NimRules, LeavingFourKPlusOneWinsAnyOtherCountLoses) {
    SetRandomState(42);
    const auto wise = [](int n) { return n % 4 == 1 ? 1 : (n - 1) % 4; };
    const auto greedy = [](int n) { return std::min(3, n); };
    for (int coins = kNimMinCoins; coins <= kNimMaxCoins; ++coins) {
        // Moving first from a count not of the form 4k + 1 the wise player always wins.
        if (coins % 4 != 1) {
            EXPECT_EQ(PlayOut(coins, true, wise), NimOutcome::PlayerWins) << coins;
        }
        // Moving second he wins whenever the computer must face 4k + 1 first.
        if (coins % 4 == 1) {
            EXPECT_EQ(PlayOut(coins, false, wise), NimOutcome::PlayerWins) << coins;
        }
        // Taking three each time leaves other counts: the computer wins.
        if (coins % 4 != 0) {
            EXPECT_EQ(PlayOut(coins, true, greedy), NimOutcome::PlayerLoses) << coins;
        }
    }
}

TEST(NimRules, OneCoinLeftEndsItTakingTheLastLoses) {
    struct Case {
        int left;
        bool playerMoved;
        NimOutcome outcome;
    };
    for (const Case c :
         {Case{1, true, NimOutcome::PlayerWins}, Case{1, false, NimOutcome::PlayerLoses},
          Case{0, true, NimOutcome::PlayerLoses}, Case{0, false, NimOutcome::PlayerWins},
          Case{2, true, NimOutcome::Continue}}) {
        EXPECT_EQ(JudgeNimTurn(c.left, c.playerMoved), c.outcome) << c.left << c.playerMoved;
    }
}

TEST(NimRules, PicksAreOneToThreeAndPutBackFreesASlot) {
    CNimTable table(10);
    EXPECT_TRUE(table.Pick(0));
    EXPECT_TRUE(table.Pick(4));
    EXPECT_TRUE(table.Pick(9));
    EXPECT_FALSE(table.Pick(5));  // a fourth coin
    EXPECT_FALSE(table.Pick(4));  // already picked
    EXPECT_FALSE(table.Pick(10));
    EXPECT_FALSE(table.Pick(-1));
    EXPECT_TRUE(table.PutBack(4));
    EXPECT_FALSE(table.PutBack(4));
    EXPECT_TRUE(table.Pick(5));
    EXPECT_EQ(table.CoinsIn(CoinState::Picked), (std::vector<int>{0, 5, 9}));
    EXPECT_EQ(table.TakePicked(), 3);
    EXPECT_EQ(table.OnTable(), 7);
    EXPECT_EQ(table.State(5), CoinState::Taken);
    EXPECT_FALSE(table.Pick(5));
    EXPECT_EQ(CNimTable(99).Count(), kNimMaxCoins);
}

TEST(NimRules, CoinsLieInTheAreasAndOverlapAtMostAQuarter) {
    struct Case {
        SPoint drawn, kept;
    };
    // Inside both areas kept; inside A only pulled into B's box; outside A into A's box.
    for (const Case c :
         {Case{{200, 200}, {200, 200}}, Case{{90, 140}, {160, 140}}, Case{{500, 300}, {432, 300}},
          Case{{0, 0}, {80, 128}}, Case{{591, 431}, {512, 320}}}) {
        const SPoint p = AdjustCoinPoint(c.drawn);
        EXPECT_EQ(p.x, c.kept.x) << c.drawn.x << "," << c.drawn.y;
        EXPECT_EQ(p.y, c.kept.y) << c.drawn.x << "," << c.drawn.y;
    }
    EXPECT_EQ(CoinOverlap({0, 0}, {24, 24}), 576);
    EXPECT_EQ(CoinOverlap({0, 0}, {48, 0}), 0);

    for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
        SetRandomState(seed);
        const int count = DrawNimCoinCount();
        ASSERT_GE(count, kNimMinCoins);
        ASSERT_LE(count, kNimMaxCoins);
        std::vector<SPoint> placed;
        for (int i = 0; i < count; ++i)
            placed.push_back(PlaceNimCoin(placed, nullptr));
        for (std::size_t i = 0; i < placed.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_LE(CoinOverlap(placed[i], placed[j]), 576) << seed;
    }
    // A table too full for a quarter's overlap ends after its tries with the last point drawn;
    // a quit ends the tries at once.
    std::vector<SPoint> crowded;
    for (int y = 60; y < 420; y += 8)
        for (int x = 80; x < 560; x += 8)
            crowded.push_back({x, y});
    PlaceNimCoin(crowded, nullptr);
    int asked = 0;
    PlaceNimCoin(crowded, [&] { return ++asked > 2; });
    EXPECT_EQ(asked, 3);
}

TEST(NimRules, TraySlots) {
    EXPECT_EQ(PlayerTraySlot(2).x, 112);
    EXPECT_EQ(PlayerTraySlot(2).y, 424);
    EXPECT_EQ(ComputerTraySlot(0).x, 640);
    EXPECT_EQ(ComputerTraySlot(2).x, 528);
    EXPECT_EQ(ComputerTraySlot(1).y, 8);
}

}  // namespace
}  // namespace nv7
