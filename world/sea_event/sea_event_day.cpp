// The daily step of the hero's fleet: fatigue, the running sea event, the carpenter, the crew's
// health and moods, a new event now and then, and what the running event teaches.

#include <array>
#include <cstdint>
#include <vector>

#include "core/random.h"
#include "world/fleet/crew_health.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/hero_fatigue.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/sea_event/sea_event.h"
#include "world/sea_event/sea_event_lines.h"
#include "world/ship/ship_object.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Events that do not pass with time: the sick must be cured and the rats caught.
bool IsLastingEvent(int event) {
    return event == kSeaEventScurvy || event == kSeaEventRats || event == kSeaEventEpidemic;
}

constexpr int kCarpenterCabin = 13;
// A figurehead that keeps rain and thunder from growing into storms.
constexpr int kFigureheadFairWeather = 2;
constexpr int kEventDaysLongest = 10;
constexpr int kAllCrewGroups = 0x1f;
// Away from the ocean's sailing only the weather brings an event: the type of rain and snow.
constexpr int kWeatherEventType = 2;

CPlayerFleetData& Data() {
    return GetFleetTable().GetPlayerFleetData();
}

// Rain, snow and thunder may clear, turn or grow into a storm (blizzard in the cold).
void ChangeWeatherEvent(const CFleet& fleet, int event) {
    const bool fairWeather = fleet.HasFigurehead(kFigureheadFairWeather);
    int change = 0;
    if (event == kSeaEventThunder) {
        if (Random(5) == 0)
            change = 1;
        else if (Random(10) == 0 && !fairWeather)
            change = 2;
    } else {
        if (Random(5) == 0 && !fairWeather) change = 2;
        if (event == kSeaEventRain && change == 0) change = 1;
    }
    if (change == 0) return;
    const int cold = IsColdLatitude(GetHeroFleetLatitude()) ? 1 : 0;
    const int next = (change == 1 ? kSeaEventRain : kSeaEventStorm) + cold;
    if (next == event) return;
    if (next == kSeaEventStorm || next == kSeaEventBlizzard) {
        sea_lines::PersonSays(
            Data().GetShipPostHolder(kPostLookout),
            next == kSeaEventStorm ? sea_lines::kStormRises : sea_lines::kBlizzardRises);
    }
    Data().StartSeaEvent(next);
}

}  // namespace

std::vector<SCrewEntry> ListCrewOfTheDay() {
    std::vector<SCrewEntry> crew;
    Data().ListCrewEntries(kAllCrewGroups, crew);
    return crew;
}

void AgeRunningSeaEvent(const CFleet& fleet) {
    CPlayerFleetData& data = Data();
    int event = data.GetSeaEvent();
    if (event == kNoSeaEvent) return;
    // Unsigned on purpose: a start tick past the clock (a damaged save) counts as long ago.
    const std::uint32_t days = (GetWorld().GetTickCount() - data.GetSeaEventTick()) / kTicksPerDay;
    if (days == 0) return;
    if (days > kEventDaysLongest && !IsLastingEvent(event)) {
        data.EndSeaEvent();
        return;
    }
    if (days >= 3 && Random(10) == 0 && !IsLastingEvent(event) && event != kSeaEventThunder) {
        data.EndSeaEvent();
        return;
    }
    event = data.GetSeaEvent();
    if (event == kSeaEventRats) {
        if (Random(10) == 0 && GetUpCalls().RunRatGame() != 0) data.EndSeaEvent();
    } else if (event == kSeaEventRain || event == kSeaEventSnow || event == kSeaEventThunder) {
        ChangeWeatherEvent(fleet, event);
    }
}

void RepairByCarpenter(const CFleet& fleet) {
    CPerson* carpenter = Data().GetShipPostHolderRecord(kPostCarpenter);
    if (carpenter == nullptr) return;
    const int p = Random(carpenter->GetSkillInCabin(3, kCarpenterCabin) + 150) / 100;
    std::array<CShipBase*, kFleetShipPlaces> ships{};
    const int count = fleet.GetLiveShips(ships);
    bool repaired = false;
    for (int i = 0; i < count; ++i) {
        CShipBase& ship = *ships[static_cast<std::size_t>(i)];
        if (ship.GetDurability() >= ship.GetMaxDurability()) continue;
        ship.AddDurability(p);
        repaired = true;
    }
    if (repaired) carpenter->GainExperience(40 * p, 20 * p * p, true);
}

void DrawNewSeaEvent(std::span<const SCrewEntry> crew) {
    CPlayerFleetData& data = Data();
    if (data.GetSeaEvent() != kNoSeaEvent || Random(30) != 0) return;
    const SSceneDesc& place = GetGameContext().CurrentSceneDesc();
    int type = 0;
    if (place.kind == SceneKind::Ocean && place.p1 == 0) {
        type = DrawSeaEventType(GetHeroDaysAtSea());
    } else if (Random(3) == 0) {
        type = kWeatherEventType;
    } else {
        return;
    }
    int event = kNoSeaEvent;
    if (!StartSeaEventOfType(type, event)) return;
    switch (event) {
        case kSeaEventMutiny:
            RunMutinyEvent(crew);
            break;
        case kSeaEventChaos:
            RunChaosEvent(crew);
            break;
        case kSeaEventLeak:
            RunLeakEvent();
            break;
        default:
            ApplySeaEventMoods(event, crew);
            data.StartSeaEvent(event);
            break;
    }
}

void CFleet::HeroDailyStep() {
    if (GetTownIndex() != edition::kTownNone) {
        RestHeroFleetInPort(*this);
        return;
    }
    const std::vector<SCrewEntry> crew = ListCrewOfTheDay();
    RunHeroFatigueDay(*this);
    AgeRunningSeaEvent(*this);
    RepairByCarpenter(*this);
    ApplyCrewHealthDay(Data().GetSeaEvent(), crew);
    DrawNewSeaEvent(crew);
    ApplySeaEventDay(Data().GetSeaEvent(), crew);
}

}  // namespace nv7
