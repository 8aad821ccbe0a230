// The base edition.
#include "app/data_file_check.h"
#include "app/program_scenes.h"
#include "base_edition/base_bindings.h"
#include "game/game_program.h"
#include "game/title/event_title_shows.h"
#include "minigames/mini_games.h"
#include "screens/management_screens.h"
#include "ui/shell/program_main.h"

// The order matters: the data file check is added to hooks that BindGameToProgram has set, and the
// base edition's screens replace shared ones bound before them. ProgramMain comes last, when the
// bindings are in place.
int main(int argc, char** argv) {
    nv7::BindGameToProgram();
    nv7::BindDataFileCheck();
    nv7::BindProgramScenes();
    nv7::BindProgramManagementScreens();
    nv7::BindMiniGames();
    nv7::base::BindBaseEdition();
    nv7::BindTitleFilms(&nv7::EventTitleFilms());
    nv7::BindTitleShows(&nv7::EventTitleShows());
    return nv7::ProgramMain(argc, argv);
}
