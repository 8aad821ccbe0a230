// The enhanced edition's own windows with a background picture, for the test of every window
// over a patterned screen (tests/screens/see_through_windows_test.cpp): the puzzles' screens.
#include <gtest/gtest.h>

#include "minigames/chase_game.h"
#include "minigames/church_game.h"
#include "minigames/coin_game.h"
#include "minigames/ferry_game.h"
#include "minigames/stone_wall_game.h"
#include "minigames/water_game.h"
#include "support/see_through.h"

namespace nv7::test {
namespace see_through_windows_enhanced_test {
namespace {

// A puzzle's screen as its game builds it, before it runs.
template <class Game>
void OpenPuzzle(CWindowCheck& check) {
    Game game;
    ASSERT_EQ(game.CreateGame(), 1);
    game.ActivateView();
    check.Expect(game);
    game.Release();
}

const SWindowCases kEnhancedCases({
    {"chase", OpenPuzzle<CCatchGameView>},
    {"church", OpenPuzzle<CChurchGameView>},
    {"coin sliding", OpenPuzzle<CCoinGameView>},
    {"ferry", OpenPuzzle<CAcrossGameView>},
    {"stone wall", OpenPuzzle<CStoneWallGameView>},
    {"water jugs", OpenPuzzle<CWaterGameView>},
});

}  // namespace
}  // namespace see_through_windows_enhanced_test
}  // namespace nv7::test
