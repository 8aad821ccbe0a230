/*
 * Fills the deck and program callback slots with functions that run the base edition's deck
 * screens, the deck view on layer 1 and the others on layer 401.
 */
#include "base_edition/deck_bindings.h"

#include "base_edition/deck_anime_view.h"
#include "base_edition/deck_rat_hunt.h"
#include "base_edition/deck_view.h"
#include "engine/program_upcalls.h"
#include "screens/management_screens.h"

namespace nv7::base {
namespace {

constexpr std::uint32_t kSceneLayer = 401;
constexpr std::uint32_t kDeckScreenLayer = 1;

}  // namespace

void BindDeckScreens() {
    SDeckScreenSlots& deck = DeckScreenSlots();
    deck.runDeckView = [] { RunDeckView(kDeckScreenLayer); };
    deck.runCheer = [] { RunDeckSameAnime(kSceneLayer); };
    ProgramUpCalls().Slots().runMiceAnimation = [] { RunDeckMouseAnime(kSceneLayer); };
    // Unlike the other three slots, this one hands a result back to its caller.
    ProgramUpCalls().Slots().runRatGame = [] { return RunRatHunt(kSceneLayer); };
}

}  // namespace nv7::base
