#pragma once
// What choosing a target in the attack's target picker means: a fleet of a force the hero is
// not at war with needs a declaration of war first, friends and the hero's own are refused, and
// a town is attacked only where no friend holds a share, perhaps defended by a fleet lying in
// it. The crew and the commanders speak through the presenter; a refusal changes nothing.

namespace nv7 {

class CSeaViewSink;

// The fleet of the battle unit as the enemy, or the fleet none when the choice is refused.
int PickFleet(CSeaViewSink* view, int unit);
// The town under attack, or the town none when the choice is refused.
int PickTown(CSeaViewSink* view, int town);

}  // namespace nv7
