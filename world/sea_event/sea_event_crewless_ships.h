#pragma once
// The hero's ships left without sailors (by desertion, mutiny or battle): each is announced,
// and the player either mans it from the other ships (the sailor distribution view) or abandons
// it. The lost-ships check after every world tick runs this for the hero's fleet.

namespace nv7 {

class CFleet;

// Deals with the fleet's crewless ships one by one while play goes on. False when the fleet has
// no sailors left at all, for the caller to annihilate it. A player who keeps putting the answer
// off is asked again by the next check.
bool SettleHeroShipsWithoutSailors(CFleet& fleet);

}  // namespace nv7
