/*
 * Works out one day's change of fatigue for the hero's fleet and applies what follows from it. The
 * day at sea first uses up supplies, then sums strains and reliefs into a single number, drawing
 * on the officers' skills, the sea event and the map row, and adds it to the fleet's fatigue in
 * one step. When the total reaches the full mark, sailors are lost the same day. The helpers only
 * supply parts of that sum or carry out the loss, while the fatigue itself is kept by the fleet.
 */
#include "world/fleet/hero_fatigue.h"

#include <array>
#include <cstdint>

#include "core/random.h"
#include "edition/edition.h"
#include "world/fleet/crew_health.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/sea_event/sea_event.h"
#include "world/sea_event/sea_event_lines.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_object.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr int kFullFatigue = 100;
// A figurehead that keeps the day's troubles down.
constexpr int kFigureheadSteady = 6;
// The cold waters: map rows at or beyond these (about 65 degrees north and south).
constexpr std::int32_t kFarNorthRow = 2777;
constexpr std::int32_t kFarSouthRow = 17222;

CPlayerFleetData& Data() {
    return GetFleetTable().GetPlayerFleetData();
}

int Skill(int post, int skill) {
    return Data().GetShipPostSkill(post, skill, 0);
}

// Something went wrong today, and the captain and first mate did not see it coming.
bool TroubleHappens(const CFleet& fleet) {
    const int days = GetHeroDaysAtSea();
    bool happens = false;
    // The risk grows with the days at sea. In the base edition day 5 brings trouble half the time,
    // or a quarter with the figurehead, and it is certain from day 10, or day 20.
    if constexpr (edition::kIsBase) {
        happens = Random(fleet.HasFigurehead(kFigureheadSteady) ? 20 : 10) < days;
    } else {
        const int a = fleet.HasFigurehead(kFigureheadSteady) ? Random(days) : days;
        happens = Random(10) < a;
    }
    if (!happens) return false;
    const int foresight = Skill(kPostCaptain, 1) / 2 + Skill(kPostFirstMate, 7) / 2;
    return Random(500) >= foresight;
}

int EventStrain(int event) {
    switch (event) {
        case kSeaEventScurvy:
        case kSeaEventSeaMonster:
        case kSeaEventEpidemic:
            return 2;
        case kSeaEventStorm:
        case kSeaEventBlizzard:
        case kSeaEventFoam:
        case kSeaEventTornado:
        case kSeaEventWhirlpool:
            return 1;
        case kSeaEventMermaid:
            return -1;
        default:
            return 0;
    }
}

int RowingStrain(const CFleet& fleet) {
    if constexpr (edition::kIsBase) {
        return 0;
    } else {
        if (!fleet.IsRowing()) return 0;
        int ships = 0;
        const int rowing = fleet.CountRowingShips(ships);
        if (rowing <= 0 || ships <= 0) return 0;
        // Adding 5 before dividing by 10 rounds to the nearest whole. With 2 of 4 ships rowing the
        // draw is 0 to 16, which gives 0 to 2.
        return (Random(rowing * 35 / ships) + 5) / 10;
    }
}

// A worn-out crew deserts: a tenth of every ship's sailors, fewer with a good doctor.
void LoseWornOutSailors(CFleet& fleet) {
    // Percent of sailors kept: doctor's skill 0 keeps 90, 250 keeps 95, and 500 keeps them all.
    // The result is rounded down, so 30 sailors at 95 become 28.
    const int kept = Skill(kPostDoctor, 9) / 50 + 90;
    if (kept >= 100) return;
    std::array<CShipBase*, kFleetShipPlaces> ships{};
    const int count = fleet.GetLiveShips(ships);
    for (int i = 0; i < count; ++i) {
        CShipBase& ship = *ships[static_cast<std::size_t>(i)];
        ship.SetSailors(static_cast<int>(std::int64_t{ship.GetSailors()} * kept / 100));
    }
}

}  // namespace

void RunHeroFatigueDay(CFleet& fleet) {
    const SSupplyShortfall shortfall = Data().ConsumeSupplies();

    int g = 0;
    // Trouble costs 1 or 2; a missionary who passes his test holds it to 1.
    if (TroubleHappens(fleet)) g = Random(500) < Skill(kPostMissionary, 7) ? 1 : Random(2) + 1;
    if (Random(500) < Skill(kPostDoctor, 9) / 2 + Skill(kPostCook, 6) / 2) g -= 1;
    if (shortfall.water > 0) g += 1;
    if (shortfall.food > 0) g += 1;
    if (shortfall.water > 0 && shortfall.food > 0) g += 1;
    g += EventStrain(Data().GetSeaEvent());
    const std::int32_t row = fleet.GetCurrentPosition().y;
    if (row <= kFarNorthRow || row >= kFarSouthRow) g += 1;
    g += RowingStrain(fleet);
    CPlayerFleetData::PostPersons resting{};
    if (Data().GetPersonsInCabinKind(kCabinRecreation, resting) > 0) g -= Random(2);

    // Kept so that the sailor speaks only on the day fatigue reaches the full mark, and then only
    // with no water and no food left.
    const int before = fleet.GetFatigue();
    fleet.AddFatigue(g);
    if (fleet.GetFatigue() < kFullFatigue) return;
    int water = 0;
    int food = 0;
    fleet.GetSupplyTotals(water, food);
    if (before < kFullFatigue && water <= 0 && food <= 0)
        sea_lines::SailorSays(fleet, sea_lines::kSailorExhausted);
    LoseWornOutSailors(fleet);
}

void RestHeroFleetInPort(CFleet& fleet) {
    fleet.AddFatigue(-(Random(5) + 2));
}

}  // namespace nv7
