#include "game/game_program.h"

#include "engine/program_main.h"
#include "engine/settings_dialog.h"
#include "game/event.h"
#include "game/event_data.h"
#include "game/nv7_game.h"
#include "game/opening.h"
#include "game/play_menus.h"
#include "game/stand_in_scenes.h"

namespace nv7 {

void BindGameToProgram() {
    // The places whose own scenes the program does not have yet are played by stand-ins.
    static CStandInSceneFactory scenes;
    BindSceneFactory(&scenes);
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
