#pragma once
// What the tavern and the inn do about the player's commission as the player comes in: a debt
// collected or a criminal found in the target town, the keeper's hints elsewhere, a sought
// person met at the inn. Both look at the town the hero's fleet lies in. The base edition has
// no commissions: there both do nothing.

namespace nv7 {

// The tavern's entry: while a commission is held and not yet done.
void TavernCommissionHook();
// The inn's entry: one time in two, a find-person commission held in its target town is done.
void InnCommissionHook();

}  // namespace nv7
