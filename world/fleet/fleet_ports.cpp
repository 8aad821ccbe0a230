// A fleet's ports and position: leaving and entering port, moving to a town or near the hero,
// planning its route, and the orders that send it home.

#include <array>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town_element.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// The cells of a 6 x 6 block around the hero that MoveNearHeroFleet tries.
constexpr int kNearBlock = 6;
constexpr int kCellSize = 16;

// The sea area of a town; 8 without one.
int SeaAreaOf(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr ? record->GetSeaAreaIndex() : CWorldData::kSeaAreaNone;
}

}  // namespace

void CFleet::LeavePort() {
    SetFlag(kAtSea, true);
    if (IsHeroFleet()) GetFleetTable().GetPlayerFleetData().SetDeparture(m_town);
}

void CFleet::EnterPort(int town) {
    CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr) return;
    CFleetElement& fleets = GetFleetTable();
    if (IsHeroFleet()) {
        record->SetDiscovered(true);
        const int area = record->GetSeaAreaIndex();
        GetWorld().SetCurrentSeaArea(area);
        // The fleets met in other waters are forgotten on reaching a new sea area.
        if (area != SeaAreaOf(m_town)) fleets.ForgetAllFleets();
        for (int n = 0; n < edition::kFleetCount; ++n)
            fleets.GetFleet(n).SetFlag(kEncounterMark, false);
    }
    if (!IsHeroForceFleet() && IsInOceanScene()) {
        for (const CFleetShip& place : m_ships)
            if (CMobileShip* unit = place.GetMobileShip()) unit->InitCrew();
    }
    SetFlag(kAtSea, false);
    m_town = static_cast<std::uint8_t>(town);
}

void CFleet::MoveToTown(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr) return;
    const SWorldPoint point = record->GetArrivalPoint();
    SetPosition(point);
    if (IsInOceanScene()) {
        if (CMobileShip* unit = GetFleetShip(0).GetMobileShip())
            unit->finePosition = {point.x * kFineScale, point.y * kFineScale};
    }
    if (!IsAtSea()) LeavePort();
    EnterPort(town);
}

void CFleet::MoveNearHeroFleet() {
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr || hero == this) return;
    const int port = hero->GetTownIndex();
    if (port != edition::kTownNone) {
        MoveToTown(port);
        return;
    }
    if (GetProximityClass(*this, *hero) == 0) return;
    if (GetGameContext().CurrentSceneDesc().kind != SceneKind::Ocean) return;
    const SWorldPoint h = hero->GetCurrentPosition();
    const int cells = kNearBlock * kNearBlock;
    const int start = Random(cells);
    for (int i = 0; i < cells; ++i) {
        const int k = (start + i) % cells;
        const SWorldPoint cell =
            WrapMapPosition({(k / kNearBlock + h.x / kCellSize - kNearBlock / 2) * kCellSize,
                             (k % kNearBlock + h.y / kCellSize - kNearBlock / 2) * kCellSize});
        if (!GetUpCalls().IsOceanBlocked(cell.x, cell.y)) {
            SetPosition(cell);
            return;
        }
    }
    SetPosition(WrapMapPosition(h));
}

int CFleet::PlanRoute(int from, int to) {
    const CTown* record = GetTownTable().GetTownRecord(from);
    if (record == nullptr || GetTownTable().GetTownRecord(to) == nullptr) {
        GetNavigator().SetIdle();
        return 0;
    }
    SetPosition(record->GetArrivalPoint());
    if (GetNavigator().PlanRoute(from, to,
                                 IsHeroForceFleet() ? HeroForceIndex() : edition::kForceNone))
        return 1;
    // A failed plan must not leave the fleet on the segment of its former route.
    GetNavigator().SetIdle();
    return 0;
}

namespace {

// The force's home town, else a random route neighbour of the town (base edition: a town linked
// to it); the town none when the town has none.
int HomeOrNeighbour(const CFleet& fleet) {
    const int home = fleet.GetHomeTownIndex();
    if (home != edition::kTownNone) return home;
    std::array<int, edition::kTownCount> towns{};
    const int count = GetTownTable().ListNeighbourTownsInArea(towns, fleet.GetTownByte(), kAnyArea);
    if (count <= 0) return edition::kTownNone;
    return towns[static_cast<std::size_t>(Random(count))];
}

}  // namespace

void CFleet::OrderReturnHome() {
    const int town = HomeOrNeighbour(*this);
    if (town != edition::kTownNone) SetOrder(kOrderEnterPort, town);
}

void CFleet::OrderRetreat() {
    const int town = HomeOrNeighbour(*this);
    if (town != edition::kTownNone) SetOrder(kOrderRetreat, town);
}

}  // namespace nv7
