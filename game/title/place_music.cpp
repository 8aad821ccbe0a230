/*
 * Turns a sea area or a town into a track number: areas by counting up from a first track, towns
 * by searching a short table of cultures, each with a default for what it does not know.
 */
#include "game/title/place_music.h"

#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_data.h"

namespace nv7 {
namespace {

constexpr int kFirstAreaTrack = 4;

struct CultureTrack {
    int culture;
    int track;
};
// Cultures not listed (0-3, 21 and none) have track 11.
constexpr CultureTrack kCultureTracks[] = {
    {4, 12},  {5, 12},  {6, 12},  {7, 12},  {8, 13},  {9, 13},  {12, 13}, {10, 14}, {11, 14},
    {13, 15}, {14, 16}, {15, 16}, {16, 17}, {17, 17}, {18, 18}, {19, 19}, {20, 19},
};
constexpr int kOtherCultureTrack = 11;

}  // namespace

int SeaAreaBgmTrack(int area) {
    if (area == kCurrentSeaArea) area = GetWorld().GetCurrentSeaArea();
    // Checked after the player's area is looked up, so a bad answer from the world also gives
    // track 4. Area 3 gives 4 + 3 = 7.
    if (area < 0 || area >= CWorldData::kSeaAreaCount) return kFirstAreaTrack;
    return kFirstAreaTrack + area;
}

int TownBgmTrack(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    const int culture = record != nullptr ? record->GetCultureIndex() : kCultureNone;
    for (const CultureTrack& entry : kCultureTracks) {
        if (entry.culture == culture) return entry.track;
    }
    return kOtherCultureTrack;
}

}  // namespace nv7
