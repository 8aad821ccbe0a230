#include "game/title/new_game_screens.h"

#include "base_edition/title/scenario_select_view.h"
#include "core/game_state.h"
#include "edition/edition.h"
#include "game/player_status_view.h"
#include "game/title/scenario_select_view.h"
#include "world/game_seed.h"

namespace nv7 {

int RunNewGameScreens(SGameSeed& seed) {
    if constexpr (edition::kIsBase) {
        // One screen of silhouettes with the profile beside the chosen hero; the seed changes
        // only when a profile is confirmed.
        return base::RunScenarioSelect(seed);
    } else {
        seed.SetHero(0, 1);
        CScenarioSelectView select;
        while (!IsQuitting()) {
            const int hero = select.Run();
            if (hero == kNoHeroChosen) break;
            // Every choice starts again from the hero's own names, birthday and strengths.
            seed.SetHero(hero, 1);
            CPlayerStatusView profile;
            if (profile.Run(seed)) return 1;
        }
        return 0;
    }
}

int RunScenarioMenu(const std::array<int, 7>& flags) {
    CScenarioMenuView menu;
    return menu.Run(flags);
}

}  // namespace nv7
