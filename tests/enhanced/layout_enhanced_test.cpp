// The enhanced edition's own screens for the layout test (tests/screens/layout_test.cpp): the
// person screen for the hero and for a mate of his force, the duel's screen with both status
// panels, and the melee's screen in its two arrangements.
#include <gtest/gtest.h>

#include "combat/combat_crew.h"
#include "combat/combat_single.h"
#include "screens/person_information_view.h"
#include "support/layout_check.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7::test {
namespace layout_enhanced_test {
namespace {

constexpr std::uint32_t kLayer = 400;
constexpr int kMate = 40;
// The enemy commander of the close combats: a captain of another force.
constexpr int kCommander = 50;

// Four officers on the flagship's posts from 4 on, as few as a melee takes.
void SeatOfficers() {
    CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    data.ResetPosts();
    int slot = 4;
    for (int p = 1; slot < 8; ++p) {
        if (GetPersonTable().GetPersonRecord(p)->IsOrdinaryCrew()) {
            ASSERT_TRUE(data.SetPostPerson(slot++, p));
        }
    }
}

template <class Melee>
void MeleeScreen(CLayoutCheck& check) {
    SeatOfficers();
    Melee melee;
    ASSERT_EQ(melee.Setup(kCommander), 1);
    melee.ActivateView();
    check.ExpectScreen(melee);
    melee.DeactivateView();
    melee.Detach();
}

const SLayoutCases kEnhancedCases({
    {"person screen",
     [](CLayoutCheck& check) {
         GetPersonTable().GetPersonRecord(kMate)->SetForce(HeroForceIndex());
         for (const int person : {edition::kPersonCount, kMate}) {
             CPersonInformationView screen(true);
             ASSERT_EQ(screen.Create(person, kLayer), 1);
             screen.ActivateView();
             check.ExpectScreen(screen);
             screen.Detach();
         }
     }},
    // The hero against the commander, as the boarding opens the duel: the screen, the names,
    // the portraits and both status panels, before the first blow.
    {"duel",
     [](CLayoutCheck& check) {
         CCombatSingle duel;
         ASSERT_EQ(duel.Setup(GetGameContext().CurrentHero(), kCommander), 1);
         duel.ActivateView();
         check.ExpectScreen(duel);
         duel.DeactivateView();
         duel.Detach();
     }},
    {"line-up melee", MeleeScreen<CCombatCrewBox>},
    {"deck-grid melee", MeleeScreen<CCombatCrewDeck>},
});

}  // namespace
}  // namespace layout_enhanced_test
}  // namespace nv7::test
