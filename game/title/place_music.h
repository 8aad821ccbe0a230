#pragma once
// The music of a place: a track (of the game disc, or of the music archive) for a sea area
// and for a town, chosen by the area and by the town's culture. The scenes play what these say.

namespace nv7 {

// The sea area the player is in, as an argument.
inline constexpr int kCurrentSeaArea = 8;

// Areas 0-6 have tracks 4-10; the player's area (8) is looked up first; anything else is 4.
int SeaAreaBgmTrack(int area);
// By the town's culture; the town none (at sea), or no such town, has the track of no culture.
int TownBgmTrack(int town);

}  // namespace nv7
