#pragma once
// The sea events of the hero's fleet: the troubles and sights that come upon it at sea (storms,
// sickness, rats, sea creatures, mutiny and so on). Once a day at sea the fleet ages the running
// event, now and then draws a new one with its announcement, and hands out what the running
// event teaches the crew. Mutiny, chaos and a leak are carried out on the day they happen and
// never stay as the running event. The running event itself lives in the player fleet data.

#include <span>
#include <vector>

#include "world/fleet/player_fleet_data.h"

namespace nv7 {

class CFleet;

// Sea events (27: none).
enum SeaEventKind : int {
    kSeaEventScurvy = 0,
    kSeaEventStorm = 2,
    kSeaEventBlizzard = 3,
    kSeaEventRain = 4,
    kSeaEventSnow = 5,
    kSeaEventThunder = 6,
    kSeaEventFog = 7,
    kSeaEventAurora = 8,
    kSeaEventGiantSquid = 9,
    kSeaEventStrangeFish = 10,
    kSeaEventWhale = 11,
    kSeaEventDolphins = 12,
    kSeaEventSeaMonster = 13,
    kSeaEventMermaid = 14,
    kSeaEventFoam = 15,
    kSeaEventTornado = 16,
    kSeaEventWhirlpool = 17,
    kSeaEventReef = 18,
    kSeaEventDriftIce = 19,
    kSeaEventMutiny = 20,
    kSeaEventChaos = 21,
    kSeaEventLeak = 22,
    kSeaEventEpidemic = 23,
    kSeaEventCalm = 24,
    kSeaEventSharks = 25,
};

// Ship posts the events speak through or teach (the captain's, first mate's and cook's are
// with the cabin kinds).
inline constexpr int kPostSailMaster = 5;
inline constexpr int kPostHelmsman = 6;
inline constexpr int kPostLookout = 7;
inline constexpr int kPostAssaultCaptain = 8;
inline constexpr int kPostMissionary = 10;
inline constexpr int kPostDoctor = 11;
inline constexpr int kPostCarpenter = 13;
inline constexpr int kPostDeckCrew = 15;

// The kinds of draw that start an event (0-19).
inline constexpr int kSeaEventTypeCount = 20;
// The whale is not met again once its item has been found.
inline constexpr int kWhaleItem = 117;

// The type of a new event by the days since departure: Random(200) against the cumulative
// thresholds, which favour scurvy and rats less after 30 days.
int DrawSeaEventType(int days);
// Turns a drawn type into an event for the fleet's place, weather and crew and speaks its
// announcement; false when the type starts nothing now (and always while the tick count is 0).
bool StartSeaEventOfType(int type, int& event);

// A latitude (whole degrees) is cold: polar all year, high in the winter months.
bool IsColdLatitude(int latitude);
bool IsColdLatitudeInMonth(int latitude, int month);
// Whole days since the hero's fleet left port.
int GetHeroDaysAtSea();
// The latitude of the hero fleet's current position; 0 without a hero fleet.
int GetHeroFleetLatitude();
// The ocean scene sees open sea all around the hero's fleet; false in any other scene.
bool IsHeroFleetInOpenSeaNow();

// What an event does to the crew's moods as it starts.
void ApplySeaEventMoods(int event, std::span<const SCrewEntry> crew);
// The events carried out at once.
void RunChaosEvent(std::span<const SCrewEntry> crew);
void RunMutinyEvent(std::span<const SCrewEntry> crew);
void RunLeakEvent();
// The experience the running event brings the crew today.
void ApplySeaEventDay(int event, std::span<const SCrewEntry> crew);

// The steps of the day at sea that belong to the events, in the order the daily step runs them:
// the running event ages, ends or changes (rats may end in the rat hunt, rain and thunder may
// turn into storms); the carpenter repairs; one day in thirty a new event may start.
void AgeRunningSeaEvent(const CFleet& fleet);
void RepairByCarpenter(const CFleet& fleet);
void DrawNewSeaEvent(std::span<const SCrewEntry> crew);

// The crew of the day: every person the crew lists hold, with his cabin kind.
std::vector<SCrewEntry> ListCrewOfTheDay();

}  // namespace nv7
