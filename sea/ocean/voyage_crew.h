#pragma once
// What the voyage and the sea battle do to the hero's people and fleet in passing: experience
// for the crew, the force or the people of one kind of cabin, the fleet's fatigue and the
// flagship's sailors. Each works on the world alone; the changes the player is told of go
// through the presenter.

#include <functional>

namespace nv7 {

class CPerson;

// Every person in the flagship's post slots, then every captain of the hero's fleet free for
// the player (a person may come twice). The second form shares one flag among the calls (the
// first person hit says so, the others keep quiet).
void ForEachCrewMember(const std::function<void(CPerson&)>& action);
void ForEachCrewMember(const std::function<void(CPerson&, bool&)>& action);
// Every person of the hero's force and the player gain experience, not announced.
void GiveForceExperience(int first, int second);
// Every person seated in a cabin of the kind gains experience, announced.
void GiveCabinExperience(int cabinKind, int first, int second);
// Every person free for the player (and the player, when free) gains experience, announced.
void GiveCrewExperience(int first, int second);
// The crew of ForEachCrewMember gains experience, announced.
void GiveBattleCrewExperience(int first, int second);
// The hero fleet's fatigue changes by the amount, and a message says by how much.
void ChangeFatigue(int amount);
// The flagship loses sailors (it keeps at least one), and a message says how many.
void LoseSailors(int count);

}  // namespace nv7
