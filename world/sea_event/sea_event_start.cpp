// Drawing a new sea event for the hero's fleet and starting it with its announcement.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/geometry.h"
#include "world/person/item_element.h"
#include "world/sea_event/sea_event.h"
#include "world/sea_event/sea_event_lines.h"
#include "world/ship/cabin_kind.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

using namespace sea_lines;

// Cumulative thresholds out of 200 of the twenty types, before and after 30 days at sea.
// clang-format off
constexpr std::array<int, kSeaEventTypeCount> kThresholdsEarly{
    30, 65, 153, 158, 159, 165, 166, 168, 171, 172,
    173, 174, 178, 181, 185, 191, 194, 196, 198, 200};
// Each type's share is the gap to the threshold before it. Type 15, the one that can become chaos
// or mutiny, grows from 185..190 (6 in 200) early to 171..190 (20 in 200) here, mostly at the cost
// of types 0 and 1. Both tables must rise to 200 so that every draw lands on a type.
constexpr std::array<int, kSeaEventTypeCount> kThresholdsLate{
    20, 50, 139, 144, 145, 151, 152, 154, 157, 158,
    159, 160, 164, 167, 171, 191, 194, 196, 198, 200};
// clang-format on
constexpr int kLateVoyageDays = 30;

// A figurehead that keeps scurvy and epidemics away.
constexpr int kFigureheadHealth = 9;

// The weather state under which the lookout sees a storm coming.
constexpr int kWeatherStormy = 4;

CPlayerFleetData& Data() {
    return GetFleetTable().GetPlayerFleetData();
}

// Without a hero fleet this is false, so the figurehead then holds back neither scurvy nor the
// epidemic.
bool AnyFigurehead(int code) {
    const CFleet* fleet = GetHeroFleet();
    return fleet != nullptr && fleet->HasFigurehead(code);
}

// The lookout names a danger ahead, and the hero answers.
void DangerSighted(int event, int second) {
    PostSays(kPostLookout, kDangerSighted, {GetSeaEventName(event, "")});
    HeroSaysLine(kHeroReplyToSighting);
    Data().GiveShipPostExperience(kPostLookout, 0, second);
}

// The event a type becomes; kNoSeaEvent when the type starts nothing now.
int ChooseEvent(int type) {
    // A type whose conditions fail is not drawn again, so the real frequency of many events is
    // lower than their thresholds suggest. The size of the latitude alone is used, which treats
    // north and south alike.
    const int latitude = std::abs(GetHeroFleetLatitude());
    const int weather = GetWorld().GetWeather();
    const int days = GetHeroDaysAtSea();
    switch (type) {
        case 0:
            return days > 14 && !AnyFigurehead(kFigureheadHealth) ? kSeaEventScurvy : kNoSeaEvent;
        case 1:
            return days >= 15 ? kSeaEventRats : kNoSeaEvent;
        case 2:
            if (weather != 2 && weather != 3) return kNoSeaEvent;
            return IsColdLatitude(GetHeroFleetLatitude()) ? kSeaEventSnow : kSeaEventRain;
        case 3:
            return weather == 3 || weather == 5 ? kSeaEventThunder : kNoSeaEvent;
        case 4:
            return latitude >= 55 ? kSeaEventBlizzard : kSeaEventStorm;
        case 5:
            // Weather 2 and 3 have already gone to fog, so an aurora is left with the other states
            // up to 4, and only from latitude 50 on.
            if (weather == 2 || weather == 3) return kSeaEventFog;
            if (weather <= kWeatherStormy && latitude >= 50) return kSeaEventAurora;
            return kNoSeaEvent;
        case 6:
            return latitude < 45 ? kSeaEventStrangeFish : kSeaEventGiantSquid;
        case 7:
            // The range check must come first: it keeps GetItem from being asked for an item
            // number the edition does not have. Once the item is found, whales stop appearing.
            if (kWhaleItem >= edition::kItemCount || GetItemTable().GetItem(kWhaleItem).IsFound())
                return kNoSeaEvent;
            return IsHeroFleetInOpenSeaNow() ? kSeaEventWhale : kNoSeaEvent;
        case 8:
            return IsHeroFleetInOpenSeaNow() ? kSeaEventDolphins : kNoSeaEvent;
        case 9:
            return kSeaEventSeaMonster;
        case 10:
            return kSeaEventMermaid;
        case 11:
            return kSeaEventFoam;
        case 12:
            return kSeaEventTornado;
        case 13:
            return kSeaEventWhirlpool;
        case 14:
            if (latitude >= 55) return kSeaEventDriftIce;
            // The flag holds back the reef alone; from latitude 55 on, drift ice has already been
            // returned without looking at it.
            return Data().TestFlag(CPlayerFleetData::kStopped) ? kNoSeaEvent : kSeaEventReef;
        case 15: {
            const CFleet* fleet = GetHeroFleet();
            // Chaos is tested first and ignores fatigue. Day 45 with fatigue 10 gives chaos, day
            // 25 with fatigue 50 gives mutiny, and day 25 with fatigue 49 gives nothing.
            if (days >= 40) return kSeaEventChaos;
            if (days >= 20 && fleet != nullptr && fleet->GetFatigue() >= 50) return kSeaEventMutiny;
            return kNoSeaEvent;
        }
        case 16:
            return kSeaEventLeak;
        case 17:
            return AnyFigurehead(kFigureheadHealth) ? kNoSeaEvent : kSeaEventEpidemic;
        case 18:
            return kSeaEventCalm;
        case 19:
            return kSeaEventSharks;
        default:
            return kNoSeaEvent;
    }
}

// Speaks the opening lines of a chosen event and pays the post that spotted it. Events not listed,
// such as rain or dolphins, begin without a word here; chaos, mutiny and the leak have their lines
// in their own Run functions.
void Announce(int event) {
    const int weather = GetWorld().GetWeather();
    switch (event) {
        case kSeaEventScurvy:
            PostSays(kPostFirstMate, kScurvy);
            break;
        case kSeaEventRats:
            PostSays(kPostFirstMate, kRats);
            break;
        case kSeaEventStorm:
        case kSeaEventBlizzard:
            // The lookout calls out a storm only under a stormy sky.
            if (weather == kWeatherStormy) PostAnnounces(kPostLookout, kStormSighted, 100);
            break;
        case kSeaEventFog:
            PostAnnounces(kPostLookout, kFog, 10);
            break;
        case kSeaEventAurora:
            PostAnnounces(kPostLookout, kAurora, 150);
            break;
        case kSeaEventGiantSquid:
        case kSeaEventStrangeFish:
            PlayCreatureSound();
            PostAnnounces(kPostLookout, kSquidOrFish, 300);
            break;
        case kSeaEventSeaMonster:
            PostSays(kPostDeckCrew, kSeaMonster);
            break;
        case kSeaEventMermaid:
            PostSays(kPostLookout, kMermaidLookout);
            PostSays(kPostDeckCrew, kMermaidDeck);
            // Two posts speak here but only the lookout learns, so the experience is given
            // separately instead of through PostAnnounces.
            Data().GiveShipPostExperience(kPostLookout, 0, 50);
            break;
        case kSeaEventFoam:
            PostSays(kPostLookout, kFoamLookout);
            PostSays(kPostFirstMate, kFoamFirstMate);
            HeroSays(kHeroWondersAtFoam);
            PostSays(kPostFirstMate, kFoamFirstMateAgain);
            HeroSaysLine(kHeroReplyToSighting);
            Data().GiveShipPostExperience(kPostLookout, 0, 200);
            break;
        case kSeaEventTornado:
        case kSeaEventWhirlpool:
            DangerSighted(event, 150);
            break;
        case kSeaEventReef:
        case kSeaEventDriftIce:
            DangerSighted(event, 100);
            break;
        case kSeaEventEpidemic:
            PostAnnounces(kPostDoctor, kEpidemic, 30);
            break;
        case kSeaEventCalm:
            PostSays(kPostSailMaster, kCalm);
            break;
        case kSeaEventSharks:
            PlayCreatureSound();
            PostAnnounces(kPostLookout, kSharks, 30);
            break;
        default:
            break;
    }
}

}  // namespace

// Picks the first type whose threshold is strictly above the roll. A roll of 160 gives type 5
// before day 30 (159 is too low, 165 is above) and type 12 from day 30 on (160 is not above, 164
// is).
int DrawSeaEventType(int days) {
    const auto& thresholds = days < kLateVoyageDays ? kThresholdsEarly : kThresholdsLate;
    const int r = Random(200);
    for (int type = 0; type < kSeaEventTypeCount; ++type)
        if (thresholds[static_cast<std::size_t>(type)] > r) return type;
    // Not reached while the last threshold is 200, since the roll stays below that.
    return kSeaEventTypeCount - 1;
}

// The output is cleared first, so a false result always leaves kNoSeaEvent in it. It receives the
// new event only after the announcement has been spoken. Nothing starts while the tick count is
// still 0.
bool StartSeaEventOfType(int type, int& event) {
    event = kNoSeaEvent;
    if (GetWorld().GetTickCount() == 0) return false;
    const int chosen = ChooseEvent(type);
    if (chosen == kNoSeaEvent) return false;
    Announce(chosen);
    event = chosen;
    return true;
}

// The nearer the pole, the longer the cold season: all year from 70, months up to 2 and from 10 at
// 60 to 69, months up to 1 and from 11 at 45 to 59. Latitude -62 is cold in month 10, latitude 50
// is not. Both hemispheres share the same months.
bool IsColdLatitudeInMonth(int latitude, int month) {
    const int l = std::abs(latitude);
    if (l >= 70) return true;
    if (l >= 60 && (month <= 2 || month >= 10)) return true;
    return l >= 45 && (month <= 1 || month >= 11);
}

bool IsColdLatitude(int latitude) {
    return IsColdLatitudeInMonth(latitude, GetWorld().GetMonth());
}

// The unsigned count is capped before the cast, so a huge value cannot turn negative and fail the
// day checks.
int GetHeroDaysAtSea() {
    const std::uint32_t days = Data().GetDaysSinceDeparture();
    return static_cast<int>(std::min<std::uint32_t>(days, std::numeric_limits<int>::max()));
}

// With no fleet the answer is 0, the equator, which the latitude checks treat as warm water.
int GetHeroFleetLatitude() {
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return 0;
    int latitude = 0;
    WorldToLatLong(fleet->GetCurrentPosition(), nullptr, &latitude);
    return latitude;
}

// The scene is checked first, so the up-call is made only while the ocean scene is current.
bool IsHeroFleetInOpenSeaNow() {
    if (GetGameContext().CurrentSceneDesc().kind != SceneKind::Ocean) return false;
    return GetUpCalls().IsHeroFleetInOpenSea();
}

}  // namespace nv7
