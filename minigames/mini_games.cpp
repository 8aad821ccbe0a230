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

namespace {

using GameRunner = int (*)();

// The runners by game number; a number without one succeeds without a game.
constexpr std::array<GameRunner, kMiniGameCount> kRunners = {
    RunCoinGame,  RunNimGame,    RunAcrossGame,   RunWaterGame,
    RunCatchGame, RunChurchGame, RunStoneWallGame};

#if NV7_EDITION == NV7_ENHANCED
// The rats sea event hunts on the flagship's cross-section deck.
void BindRatGame(SUpCallSlots& slots) {
    slots.runRatGame = [] { return RunRatGame(); };
}
#else
// The base deck screens bind their own rat hunt.
void BindRatGame(SUpCallSlots&) {}
#endif

}  // namespace

int RunMiniGame(int game) {
    if constexpr (edition::kIsBase) game = kMiniGameCoinNim;
    if (game < 0 || game >= kMiniGameCount) return 1;
    const GameRunner run = kRunners[static_cast<std::size_t>(game)];
    return run != nullptr ? run() : 1;
}

void BindMiniGames() {
    ProgramUpCalls().Slots().runMiniGame = [](int game) { return RunMiniGame(game); };
    BindRatGame(ProgramUpCalls().Slots());
}

}  // namespace nv7
