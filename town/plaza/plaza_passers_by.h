#pragma once
// The passer-by who crosses the plaza and can be spoken to once: a local personage greets the
// hero, person 178 plays rock-paper-scissors, the fleet's own sailors bring volunteers, a woman
// chats, someone tells a rumour about the forces of the sea area or the travelling missionary,
// or a rowdy starts a brawl that one of the hero's officers fights out, best of three, for money.
// The figures move through the plaza's stage; the world changes only here.

#include <cstdint>
#include <span>

#include "town/plaza/plaza_rules.h"

#if NV7_EDITION == NV7_ENHANCED

namespace nv7 {

class CPerson;

inline constexpr int kJankenPartner = 178;
inline constexpr int kRowdyFigure = 47;

// The person a passer-by figure 48-51 stands for in the current town (89 without a town).
int PasserByPerson(int figure);
// 1 for a woman, 2 for the generic sailors 167-175, else 0.
int PasserBySpeakerClass(int person);

void PasserByTalk(CPlazaStage& stage, int person, int figure);
void GreetingTalk(int person);
// The outcome line's message, or -1 when the game left play during the hand menu.
int JankenTalk(int person);
void WomanTalk(int person);
void VolunteerTalk(int person);
void ForceRumour(int person);
void MissionaryRumour(int person);
// The money the brawl won (positive) or cost (negative).
std::int64_t Brawl(CPlazaStage& stage);
std::int64_t FightRounds(CPlazaStage& stage, CPerson& fighter, int fighterNumber, int rowdy);
// The assault captain, else a stronger ordinary first mate, else the player himself.
CPerson& ChooseFighter();
// The first listed force other than the hero's at war with it; the force none when there is
// none.
int FindEnemyForce(std::span<const int> forces);
// The listed force other than the hero's with the least goodwill toward it (the first on ties).
int FindLeastFriendlyForce(std::span<const int> forces);

}  // namespace nv7

#endif
