// What the sea events do to the hero's fleet and crew: moods as an event starts, the events
// carried out at once (chaos, mutiny, a leak) and the experience a running event brings.

#include <algorithm>
#include <array>
#include <string_view>

#include "core/random.h"
#include "world/fleet/crew_health.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/sea_event/sea_event.h"
#include "world/sea_event/sea_event_lines.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

using namespace sea_lines;

// A mutiny's menu is shown again only when the chosen way cannot be taken; a player who keeps
// choosing it is let go after this many rounds, as if he had closed the menu.
constexpr int kMaxMutinyRounds = 100;

// The mood a person takes as an event starts.
constexpr MoodTable kMoodOnEvent{{
    {4, 7, 3, 1, 7, 7, 7, 7, 7, 7},
    {4, 7, 7, 3, 7, 7, 7, 7, 0, 0},
    {4, 7, 3, 7, 7, 7, 7, 7, 0, 0},
    {4, 7, 7, 7, 7, 7, 7, 7, 7, 1},
    {7, 7, 7, 7, 7, 7, 7, 7, 3, 1},
}};

// What a running event teaches each day to the holders of a post's cabin kind ...
struct SCabinLesson {
    int event, post, first, second;
};
constexpr SCabinLesson kCabinLessons[] = {
    {kSeaEventStorm, kPostSailMaster, 0, 40},  {kSeaEventStorm, kPostHelmsman, 50, 0},
    {kSeaEventStorm, kPostDeckCrew, 50, 0},    {kSeaEventBlizzard, kPostSailMaster, 0, 50},
    {kSeaEventBlizzard, kPostHelmsman, 40, 0}, {kSeaEventBlizzard, kPostDeckCrew, 40, 0},
    {kSeaEventFog, kPostLookout, 50, 0},       {kSeaEventFog, kPostCaptain, 0, 20},
    {kSeaEventFog, kPostHelmsman, 0, 20},      {kSeaEventReef, kPostSailMaster, 50, 0},
    {kSeaEventReef, kPostHelmsman, 50, 0},     {kSeaEventDriftIce, kPostSailMaster, 50, 0},
    {kSeaEventDriftIce, kPostHelmsman, 50, 0}, {kSeaEventCalm, kPostSailMaster, 0, 50},
};
// ... and to every member of the crew.
struct SCrewLesson {
    int event, first, second;
};
constexpr SCrewLesson kCrewLessons[] = {
    {kSeaEventGiantSquid, 100, 0}, {kSeaEventStrangeFish, 100, 0}, {kSeaEventWhale, 20, 0},
    {kSeaEventSharks, 20, 0},      {kSeaEventSeaMonster, 0, 80},   {kSeaEventMermaid, 0, 50},
    {kSeaEventFoam, 80, 0},
};

CPlayerFleetData& Data() {
    return GetFleetTable().GetPlayerFleetData();
}

CPerson& Player() {
    return GetPersonTable().GetPlayerPerson();
}

template <class F>
void ForEachCrew(std::span<const SCrewEntry> crew, F&& f) {
    for (const SCrewEntry& entry : crew)
        if (CPerson* p = GetPersonTable().GetPersonRecord(entry.person)) f(*p, entry.kind);
}

void EachGains(std::span<const SCrewEntry> crew, int first, int second) {
    ForEachCrew(crew, [&](CPerson& p, int) { p.GainExperience(first, second, true); });
}

// Chaos and a put-down mutiny: everyone learns from it, and the easy-going lose heart.
void ShakeCrew(std::span<const SCrewEntry> crew) {
    ForEachCrew(crew, [](CPerson& p, int) {
        const int first = Random(10) + 10;
        p.GainExperience(first, Random(10) + 10, true);
        if (p.GetMood() == 2 || p.GetMood() == kMoodPlain) p.SetMood(p.GetMood() + 1);
    });
}

// "鎮壓": false when nobody holds the assault captain's post.
bool SuppressMutiny(CFleet& fleet, std::span<const SCrewEntry> crew) {
    const int holder = Data().GetShipPostHolder(kPostAssaultCaptain);
    CPerson* captain = GetPersonTable().GetPersonRecord(holder);
    if (captain == nullptr) {
        PostSays(kPostFirstMate, kNobodyToSuppress);
        return false;
    }
    PersonSays(holder, kAssaultMovesIn);
    SailorSays(fleet, kSailorSuppressed);
    PersonSays(holder, kMutinySuppressed);
    std::array<CShipBase*, kFleetShipPlaces> ships{};
    const int count = fleet.GetLiveShips(ships);
    for (int i = 0; i < count; ++i)
        ships[static_cast<std::size_t>(i)]->AddSailors(-Random(2));
    fleet.AddFatigue(Random(3) + 1);
    Player().GainExperience(300, 0, true);
    captain->GainExperience(500, 0, true);
    ShakeCrew(crew);
    return true;
}

// The mutineers turn on the hero.
void HeroAttacked(const CFleet& fleet) {
    SailorSays(fleet, kSailorTurnsOnHero);
    HeroSaysLine(kHeroAttacked);
    PostSays(kPostFirstMate, kHeroAttackReported);
}

// "懷柔": extra rations from every ship's stores; they calm the crew unless a store runs dry.
void ConciliateMutiny(CFleet& fleet) {
    HeroSaysLine(kHeroConciliates);
    bool emptied = false;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CFleetShip& slot = fleet.GetFleetShip(place);
        CShip* ship = slot.GetShip();
        if (ship == nullptr || !ship->IsShipPresent()) continue;
        // The stores are the record's; the ration is for the crew aboard, the unit's at sea.
        const int ration = slot.GetShipObject()->GetSailors() / 10;
        ship->SetWater(std::max(ship->GetWater() - ration, 0));
        ship->SetFood(std::max(ship->GetFood() - ration, 0));
        emptied = emptied || ship->GetWater() == 0 || ship->GetFood() == 0;
    }
    if (emptied) {
        SailorSays(fleet, kSailorStocksGone);
        HeroAttacked(fleet);
        Player().AddLife(-(Random(20) + 30));
        return;
    }
    const int cook = Data().GetShipPostHolder(kPostCook);
    if (CPerson* record = GetPersonTable().GetPersonRecord(cook)) {
        PersonSays(cook, kCookCalms);
        record->GainExperience(250, 0, true);
        fleet.AddFatigue(-(Random(3) + 1));
    }
    SailorSays(fleet, kSailorCalmed);
    Player().GainExperience(0, 100, true);
}

// "不理會".
void IgnoreMutiny(const CFleet& fleet) {
    HeroAttacked(fleet);
    Player().AddLife(-(Random(50) + 50));
    Player().GainExperience(100, 0, true);
}

}  // namespace

void ApplySeaEventMoods(int event, std::span<const SCrewEntry> crew) {
    switch (event) {
        case kSeaEventRain:
            ForEachCrew(crew, [](CPerson& p, int) {
                if (p.GetMood() == kMoodHigh && Random(2) == 0) p.SetMood(kMoodUnhappy);
            });
            break;
        case kSeaEventMermaid:
            ForEachCrew(crew, [](CPerson& p, int) {
                if (p.GetMood() >= 1 && p.GetMood() <= kMoodUnhappy) p.SetMood(p.GetMood() - 1);
            });
            break;
        case kSeaEventMutiny:
        case kSeaEventChaos:
        case kSeaEventLeak:
        case kNoSeaEvent:
            break;
        default:
            ForEachCrew(crew, [](CPerson& p, int) { DrawMood(p, kMoodOnEvent); });
            break;
    }
}

void RunChaosEvent(std::span<const SCrewEntry> crew) {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    SailorSays(*fleet, kSailorChaos);
    PostSays(kPostFirstMate, kChaos);
    fleet->AddFatigue(5);
    ShakeCrew(crew);
}

void RunMutinyEvent(std::span<const SCrewEntry> crew) {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    SailorSays(*fleet, kSailorMutiny);
    PostSays(kPostFirstMate, kMutiny);
    static constexpr std::array<std::string_view, 3> kChoices{"鎮壓", "懷柔", "不理會"};
    for (int round = 0; round < kMaxMutinyRounds; ++round) {
        if (GetGameContext().GetGameState() != GameState::Playing) return;
        switch (GetPresenter().RunStringMenu(kChoices)) {
            case 0:
                if (!SuppressMutiny(*fleet, crew)) continue;
                return;
            case 1:
                ConciliateMutiny(*fleet);
                return;
            case 2:
                IgnoreMutiny(*fleet);
                return;
            default:
                return;
        }
    }
}

void RunLeakEvent() {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    std::array<CFleetShip, kFleetShipPlaces> places{};
    const int count = fleet->CopyShipSlots(places, true);
    if (count > 0) {
        const int picked = Random(count);
        const CFleetShip& place = places[static_cast<std::size_t>(picked)];
        CShipBase* ship = place.GetShipObject();
        if (picked == 0) {
            Data().GiveShipPostExperience(kPostCarpenter, 0, 100);
            PostSays(kPostCarpenter, kLeakCarpenter);
        } else {
            const CShip* record = place.GetShip();
            const int captain = record ? record->GetCaptain() : edition::kPersonNone;
            CPerson* person = GetPersonTable().GetPersonRecord(captain);
            if (person != nullptr && person->IsInPlayerForce())
                person->GainExperience(0, 100, true);
            // A ship without a captain reports through the fleet's sailor.
            const int speaker = person != nullptr ? captain : fleet->GetSailorPerson();
            PersonSays(speaker, kLeakCaptain, {ship ? ship->GetShipName() : std::string()});
        }
        if (ship != nullptr) ship->AddDurability(-(Random(5) + 3));
    }
    fleet->AddFatigue(2);
}

void ApplySeaEventDay(int event, std::span<const SCrewEntry> crew) {
    for (const SCabinLesson& lesson : kCabinLessons)
        if (lesson.event == event)
            Data().GiveCabinKindExperience(lesson.post, lesson.first, lesson.second);
    for (const SCrewLesson& lesson : kCrewLessons)
        if (lesson.event == event) EachGains(crew, lesson.first, lesson.second);
    switch (event) {
        case kSeaEventScurvy:
        case kSeaEventEpidemic: {
            const int first = event == kSeaEventScurvy ? 50 : 80;
            ForEachCrew(crew, [&](CPerson& p, int) {
                if (p.GetCondition() == kConditionSick) p.GainExperience(first, 0, true);
            });
            break;
        }
        case kSeaEventRats: {
            // Hunger teaches when the rats have left nothing to eat.
            const CFleet* fleet = GetHeroFleet();
            int water = 0;
            int food = 0;
            if (fleet != nullptr) fleet->GetSupplyTotals(water, food);
            if (fleet != nullptr && food <= 0) EachGains(crew, 50, 0);
            break;
        }
        case kSeaEventTornado:
        case kSeaEventWhirlpool: {
            // Those at the masts in a tornado, at the helm in a whirlpool, learn the most.
            const int busy = event == kSeaEventTornado ? kCabinMast : kCabinHelm;
            ForEachCrew(crew, [&](CPerson& p, int cabin) {
                p.GainExperience(cabin == busy ? 100 : 50, 0, true);
            });
            break;
        }
        default:
            break;
    }
}

}  // namespace nv7
