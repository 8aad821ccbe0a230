/*
 * Hands the title screens' entry functions to the game as callbacks; nothing runs here, and each
 * is called later when its screen is wanted.
 */
#include "base_edition/title/title_bindings.h"

#include "base_edition/title/ending_extras.h"
#include "base_edition/title/ending_sequence.h"
#include "base_edition/title/scenario_select_view.h"
#include "game/nv7_game.h"
#include "game/title/new_game_screens.h"

namespace nv7::base {

void BindTitleScreens() {
    SetNewGameScreensRunner(RunScenarioSelect);
    SetCinemaRunner(RunMovieTheatre);
    SetPhotoStudioRunner(RunPhotoStudio);
    SetEndingRunner(PlayEndingSequence);
}

}  // namespace nv7::base
