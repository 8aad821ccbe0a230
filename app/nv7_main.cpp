// The base edition.
#include "app/program_scenes.h"
#include "base_edition/deck_bindings.h"
#include "base_edition/remodel_menu.h"
#include "base_edition/dock_bindings.h"
#include "base_edition/facility_bindings.h"
#include "engine/program_main.h"
#include "game/event_title_shows.h"
#include "game/game_program.h"
#include "minigames/mini_games.h"
#include "screens/management_screens.h"

int main(int argc, char** argv) {
    nv7::BindGameToProgram();
    nv7::BindProgramScenes();
    nv7::BindProgramManagementScreens();
    nv7::BindMiniGames();
    nv7::base::BindDeckScreens();
    nv7::base::BindRefitScreens();
    nv7::base::BindDockScreens();
    nv7::base::BindFacilityScreens();
    nv7::BindTitleFilms(&nv7::EventTitleFilms());
    nv7::BindTitleShows(&nv7::EventTitleShows());
    return nv7::ProgramMain(argc, argv);
}
