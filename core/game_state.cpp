/*
 * Keeps one process-wide state, Title at start; any transition is accepted.
 */
#include "core/game_state.h"

namespace nv7 {
namespace {
GameState g_state = GameState::Title;
}

GameState GetGameState() {
    return g_state;
}

void SetGameState(GameState state) {
    g_state = state;
}

}  // namespace nv7
