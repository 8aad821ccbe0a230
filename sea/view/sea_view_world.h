#pragma once
// What the sea view reads of the world: the hero's flagship unit, from which everything on the
// view is placed, and the lookout and fog rules of its tips.

#include "world/geometry.h"

namespace nv7 {

class CMobileShip;
class CTown;

// The battle unit of the first ship place of the hero's fleet; none when the fleet, its first
// place or the unit is missing. Nothing is drawn or picked around a missing unit.
CMobileShip* GetHeroFlagshipUnit();
// The flagship unit's map position (fine position / 128); false without the unit.
bool GetHeroFleetMapPosition(SWorldPoint& out);
// The flagship has a lookout's cabin (kind 1) whose seat holds nobody.
bool IsLookoutSeatEmpty();
// The current sea event is fog (7).
bool IsSeaFog();
// A town's mark is centred this far right and down of its position: 24 for a city, 16 for a
// port.
int TownMarkCentreOffset(const CTown& town);

inline constexpr int kVillageMarkCentreOffset = 16;

}  // namespace nv7
