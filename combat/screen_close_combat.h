#pragma once
// The close combat of the enhanced edition on its screens: the duel and the two forms of the crew
// melee, for the battle's boarding to run through the close-combat interface.

#include "world/battle/close_combat.h"

namespace nv7 {

class ScreenCloseCombat final : public CloseCombat {
public:
    int RunDuel(int first, int second) override;
    SCrewMeleeResult RunCrewMeleeBox(int enemyCommander) override;
    SCrewMeleeResult RunCrewMeleeDeck(int enemyCommander) override;
};

// Binds the screens as the world's close combat.
void BindCloseCombatScreens();

}  // namespace nv7
