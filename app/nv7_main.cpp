// The base edition.
#include "app/program_scenes.h"
#include "base_edition/deck/deck_bindings.h"
#include "base_edition/dock/dock_bindings.h"
#include "base_edition/refit/refit_bindings.h"
#include "base_edition/title/title_bindings.h"
#include "base_edition/town/town_bindings.h"
#include "game/game_program.h"
#include "game/title/event_title_shows.h"
#include "minigames/mini_games.h"
#include "screens/management_screens.h"
#include "ui/shell/program_main.h"

int main(int argc, char** argv) {
    nv7::BindGameToProgram();
    nv7::BindProgramScenes();
    nv7::BindProgramManagementScreens();
    nv7::BindMiniGames();
    // The base edition's own screens, bound over the shared ones where the shared code asks.
    nv7::base::BindDeckScreens();
    nv7::base::BindRefitScreens();
    nv7::base::BindDockScreens();
    nv7::base::BindTownScreens();
    nv7::base::BindTitleScreens();
    nv7::BindTitleFilms(&nv7::EventTitleFilms());
    nv7::BindTitleShows(&nv7::EventTitleShows());
    return nv7::ProgramMain(argc, argv);
}
