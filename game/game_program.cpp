/*
 * Joins the program shell to the game: the event engine and the game object are bound to the
 * world, then the shell receives the hooks by which it starts the opening, play, settings and quit
 * question.
 */
#include "game/game_program.h"

#include "game/events/event.h"
#include "game/events/event_data.h"
#include "game/nv7_game.h"
#include "game/play_menus.h"
#include "game/title/opening.h"
#include "ui/shell/program_main.h"
#include "ui/shell/settings_dialog.h"

namespace nv7 {

void BindGameToProgram() {
    BindEventEngineToWorld();
    BindGameToWorld();
    SProgramHooks hooks;
    hooks.cacheEventFileRevisions = CacheEventFileRevisions;
    hooks.playOpening = PlayOpeningSequence;
    hooks.runGame = [] { return TheGame().Run(); };
    hooks.runSettingsDialog = RunSettingsDialogOnOwnDisplay;
    hooks.confirmQuit = [] { return ConfirmQuit(true) != 0; };
    SetProgramHooks(hooks);
}

}  // namespace nv7
