/*
 * Loops between the hero choice and the chosen hero's profile, both working towards one seed,
 * unless a runner set beforehand takes over the whole job. The choice view is kept through the
 * loop, while each choice gets a new profile view.
 */
#include "game/title/new_game_screens.h"

#include <utility>

#include "core/game_state.h"
#include "game/player_status_view.h"
#include "game/title/scenario_select_view.h"
#include "world/game_seed.h"

namespace nv7 {
namespace {

NewGameScreensRunner g_newGameRunner = nullptr;

}  // namespace

NewGameScreensRunner SetNewGameScreensRunner(NewGameScreensRunner runner) {
    return std::exchange(g_newGameRunner, runner);
}

int RunNewGameScreens(SGameSeed& seed) {
    if (g_newGameRunner != nullptr) return g_newGameRunner(seed);
    seed.SetHero(0, 1);
    CScenarioSelectView select;
    while (!IsQuitting()) {
        const int hero = select.Run();
        if (hero == kNoHeroChosen) break;
        // Every choice starts again from the hero's own names, birthday and strengths.
        seed.SetHero(hero, 1);
        CPlayerStatusView profile;
        // A profile that is not confirmed leads back to the hero choice.
        if (profile.Run(seed)) return 1;
    }
    return 0;
}

int RunScenarioMenu(const std::array<int, 7>& flags) {
    CScenarioMenuView menu;
    return menu.Run(flags);
}

}  // namespace nv7
