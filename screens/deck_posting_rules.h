#pragma once
// The rules of seating the hero's officers in the rooms of the flagship: which person may go to
// which cabin kind at all (a few persons of the story refuse some rooms), the candidates for one
// room best first, and the automatic posting that fills the whole flagship for trade, battle or
// exploration. Every seat goes through the player fleet data's post slots; a refused seat never
// changes them.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <vector>

namespace nv7 {

class CPerson;

enum class DeckFormation : int { Trade = 0, Battle = 1, Exploration = 2 };
inline constexpr int kAutoPostRows = 25;

// The story has let the cook aboard (he may then work in the galley).
bool IsCookAboard();
// The story's restrictions only; no skill test.
bool CanBePostedTo(const CPerson& person, int cabinKind);
// The crew who may sit in a room of the kind and have the skill for it, best first (equal
// values keep the crew list's order).
int ListPostCandidates(std::vector<int>& persons, int cabinKind);
// The cabin kind that row r of the fill order gives the formation; 24 outside the table.
int AutoPostKind(DeckFormation formation, int row);
// Re-seats the whole flagship for the formation.
void AutoPost(DeckFormation formation);
// Seats in the slot the pool member best at the kind (never one of skill 0) when the seat
// check allows him; he leaves the pool (the last member takes his place). The person seated,
// or the person none.
int PostBestCandidate(std::vector<int>& pool, int slot, int cabinKind);
// Seats in the slot the pool member worst off (condition, then lost life, then a random one)
// without a seat check; he leaves the pool. Person 27 is left out where he may not sit.
int PostRestingPerson(std::vector<int>& pool, int slot, int cabinKind);

}  // namespace nv7

#endif
