/*
 * Passes the close-combat interface's calls on to the free functions that run the duel and melee
 * screens.
 */
#include "combat/screen_close_combat.h"

#include "combat/combat_crew.h"
#include "combat/combat_single.h"
#include "world/world_services.h"

namespace nv7 {

int ScreenCloseCombat::RunDuel(int first, int second) {
    // The nv7 qualifier picks the free function; a bare name would find this member and recurse.
    return nv7::RunDuel(first, second);
}

SCrewMeleeResult ScreenCloseCombat::RunCrewMeleeBox(int enemyCommander) {
    return nv7::RunCrewMeleeBox(enemyCommander);
}

SCrewMeleeResult ScreenCloseCombat::RunCrewMeleeDeck(int enemyCommander) {
    return nv7::RunCrewMeleeDeck(enemyCommander);
}

void BindCloseCombatScreens() {
    // Static because its address stays bound after this function returns.
    static ScreenCloseCombat screens;
    WorldServices services = BindWorldServices({});
    services.closeCombat = &screens;
    BindWorldServices(services);
}

}  // namespace nv7
