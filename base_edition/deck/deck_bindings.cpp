#include "base_edition/deck/deck_bindings.h"

#include "base_edition/deck/booty_view.h"
#include "base_edition/deck/deck_anime_view.h"
#include "base_edition/deck/deck_close_combat.h"
#include "base_edition/deck/deck_duel.h"
#include "base_edition/deck/deck_rat_hunt.h"
#include "base_edition/deck/deck_view.h"
#include "edition/edition.h"
#include "screens/management_screens.h"
#include "ui/shell/program_upcalls.h"
#include "world/battle/close_combat.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr std::uint32_t kSceneLayer = 401;
constexpr std::uint32_t kDeckScreenLayer = 1;

// The boarding's fights on the flagship's deck. The battle asks for the line-up form against
// the enemy's flagship, where the commander stands among the boarders in person, and for the
// deck form elsewhere; neither yields a challenger.
class CDeckCloseCombat final : public CloseCombat {
public:
    int RunDuel(int first, int second) override { return RunDeckDuel(first, second); }
    SCrewMeleeResult RunCrewMeleeBox(int enemyCommander) override {
        return Melee(enemyCommander, true);
    }
    SCrewMeleeResult RunCrewMeleeDeck(int enemyCommander) override {
        return Melee(enemyCommander, false);
    }

private:
    static SCrewMeleeResult Melee(int enemyCommander, bool commanderAboard) {
        SCrewMeleeResult result;
        RunDeckCloseCombat(enemyCommander, commanderAboard, result.ownWins, result.enemyWins);
        result.challenger = edition::kPersonNone;
        return result;
    }
};

}  // namespace

void BindDeckScreens() {
    SetDeckViewRunner([] { RunDeckView(kDeckScreenLayer); });
    SetDeckCheerRunner([] { RunDeckSameAnime(kSceneLayer); });
    SetBootyRunner([] { RunBootyView(); });
    ProgramUpCalls().Slots().runMiceAnimation = [] { RunDeckMouseAnime(kSceneLayer); };
    ProgramUpCalls().Slots().runRatGame = [] { return RunRatHunt(kSceneLayer); };
    static CDeckCloseCombat combat;
    WorldServices services = BindWorldServices({});
    services.closeCombat = &combat;
    BindWorldServices(services);
}

}  // namespace nv7::base
