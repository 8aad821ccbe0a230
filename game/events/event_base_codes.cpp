/*
 * Turns numeric codes from event data into persons, towns and sea areas. Each function splits the
 * code into consecutive ranges and subtracts the start of the range, then consults the fleet, town
 * or culture table where the number alone does not give the answer.
 */
#include "game/events/event_base_codes.h"

#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/town/culture_element.h"
#include "world/town/town.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr int kCultureCodes = 21;
constexpr int kAreaCodes = 7;
constexpr int kNoArea = 8;

}  // namespace

int EventSpeakerToPerson(int code) {
    if (code >= 0 && code < kSpeakerPostFirst) return code;
    if (code >= kSpeakerPostFirst && code <= kSpeakerPost17) {
        // Code 219 gives post 15, while 220 does not continue the count and gives 17.
        const int post = code == kSpeakerPost17 ? 17 : code - kSpeakerPostFirst;
        return GetFleetTable().GetPlayerFleetData().ChooseSpeaker(post);
    }
    return edition::base::kPersonNone;
}

bool MatchTownCode(int town, int code) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    // Tested before the code, so an unknown town does not match even a code that accepts any town.
    if (record == nullptr) return false;
    const int towns = edition::base::kTownCount;
    if (code >= 0 && code < towns) return town == code;
    if (code >= towns && code < towns + kCultureCodes)
        return record->GetCultureIndex() == code - towns;
    if (code >= towns + kCultureCodes && code < towns + kCultureCodes + kAreaCodes)
        return record->GetSeaAreaIndex() == code - towns - kCultureCodes;
    return true;
}

int CultureCodeToGroup(int code) {
    if (code >= 0 && code < kCultureCodes) return GetCultureTable().GetCulture(code).GetSeaArea();
    if (code >= kCultureCodes && code < kCultureCodes + kAreaCodes) return code - kCultureCodes;
    return kNoArea;
}

}  // namespace nv7::base
