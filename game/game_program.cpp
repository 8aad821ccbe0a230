#include "game/game_program.h"

#include "engine/program_main.h"
#include "engine/settings_dialog.h"
#include "game/event.h"
#include "game/event_data.h"
#include "game/nv7_game.h"
#include "game/opening.h"
#include "game/play_menus.h"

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
