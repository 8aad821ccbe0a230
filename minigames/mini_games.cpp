#include "minigames/mini_games.h"

#include <array>

#include "edition/edition.h"
#include "minigames/chase_game.h"
#include "minigames/church_game.h"
#include "minigames/coin_game.h"
#include "minigames/ferry_game.h"
#include "minigames/nim_game.h"
#include "minigames/rat_game.h"
#include "minigames/stone_wall_game.h"
#include "minigames/water_game.h"
#include "ui/shell/program_upcalls.h"

namespace nv7 {

// The base edition has coin Nim alone and hunts rats on its own deck screens, which bind that
// hunt themselves. The other puzzles and the enhanced rat hunt are built into the enhanced
// edition only: the base edition's branches below never name them.

int RunMiniGame(int game) {
    if constexpr (edition::kIsBase) {
        return RunNimGame();
    } else {
        using GameRunner = int (*)();
        // The runners by game number; a number without one succeeds without a game.
        constexpr std::array<GameRunner, kMiniGameCount> kRunners = {
            RunCoinGame,  RunNimGame,    RunAcrossGame,   RunWaterGame,
            RunCatchGame, RunChurchGame, RunStoneWallGame};
        if (game < 0 || game >= kMiniGameCount) return 1;
        const GameRunner run = kRunners[static_cast<std::size_t>(game)];
        return run != nullptr ? run() : 1;
    }
}

void BindMiniGames() {
    SUpCallSlots& slots = ProgramUpCalls().Slots();
    slots.runMiniGame = [](int game) { return RunMiniGame(game); };
    // The rats sea event hunts on the enhanced flagship's cross-section deck.
    if constexpr (!edition::kIsBase) slots.runRatGame = [] { return RunRatGame(); };
}

}  // namespace nv7
