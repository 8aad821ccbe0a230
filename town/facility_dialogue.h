#pragma once
// What the harbour, shipyard and dock share in their talk with the player: whether play goes on,
// their menus with entries that show only when they apply, the keeper who speaks, and the hero
// force's money, which moves only through CForce::AddMoney in 64-bit sums.

#include <cstdint>
#include <span>
#include <string_view>

#include "town/facility_talk.h"
#include "world/presenter.h"

namespace nv7 {

// The game state is still "playing": every facility loop stops as soon as it is not.
bool FacilityPlaying();

// The keeper (FacilityKeeper, town/facility_talk.h) says / asks a message.
void KeeperSays(int facility, int id, MessageArgs args = {});
bool KeeperAsks(int facility, int id, MessageArgs args = {});

// The hero force's money; 0 when the hero has no force.
std::int64_t HeroMoney();
// Adds n (negative takes) within the force's bounds.
void ChangeHeroMoney(std::int64_t n);

// The ships of the hero's fleet counted as the menus count them: flagship included, ships out
// of action left out.
int CountHeroFleetShips();

}  // namespace nv7
