#pragma once
// What the sea's scenes read of the running game at every turn: the player's fleet data, the
// place being played and whether play goes on, the hero's flagship unit, where a town or a
// village stands on the sea, and the lookout and fog rules of the sea view's tips.

#include "world/geometry.h"

namespace nv7 {

class CMobileShip;
class CPlayerFleetData;
class CTown;
class CVillage;
class SSceneDesc;

// The player's fleet data: the sea event, the voyage flags, the crew seated on the flagship.
CPlayerFleetData& PlayerFleetData();
// The place the game context runs now, and whether the game is still being played.
const SSceneDesc& CurrentPlace();
bool IsPlaying();

// The battle unit of the first ship place of the hero's fleet; none when the fleet, its first
// place or the unit is missing. Nothing is drawn or picked around a missing unit.
CMobileShip* GetHeroFlagshipUnit();
// That unit while it holds a ship (the one the voyage moves and steers); none otherwise.
CMobileShip* GetPresentFlagshipUnit();
// The flagship unit's map position (fine position / 128); false without the unit.
bool GetHeroFleetMapPosition(SWorldPoint& out);
// The hero fleet's position now (its flagship unit's while it has one); (0, 0) without it.
SWorldPoint HeroFleetPosition();
// A ship of the hero's fleet carries the figurehead.
bool HeroFleetCarries(int figurehead);
// The flagship has a lookout's cabin (kind 1) whose seat holds nobody.
bool IsLookoutSeatEmpty();
// The current sea event is fog (7).
bool IsSeaFog();

// A town's anchor lies this far right and down of its position: 24 for a city, 16 for a port.
// Its mark is centred there, and its sight, entry and fort circles are measured from there.
inline constexpr int kCityAnchorOffset = 24;
inline constexpr int kPortAnchorOffset = 16;
int TownAnchorOffset(const CTown& town);
SWorldPoint TownAnchor(const CTown& town);
// The first mate asks whether to put in within this distance of a town's anchor.
inline constexpr int kCityEntryRadius = 40;
inline constexpr int kPortEntryRadius = 32;
// A village's anchor lies 16 right and down of its position; he asks whether to go ashore
// within 32 of it.
inline constexpr int kVillageAnchorOffset = 16;
inline constexpr int kVillageVisitRadius = 32;
SWorldPoint VillageAnchor(const CVillage& village);

// The sound effect plays unless it is playing already.
void PlayEffectOnce(int effect);

}  // namespace nv7
