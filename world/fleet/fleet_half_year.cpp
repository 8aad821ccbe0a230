// The fleets' half-year (the first ticks of January and July): every computer fleet puts its
// strongest hull at the head, and fleets wiped out in battle are rebuilt from their start ships
// when their force can pay, the hero's last proxy fleet only when the player agrees. The base
// edition has neither; its lost fleets are rebuilt at once from the force's funds (Rebuild).

#include <algorithm>
#include <array>

#include "core/random.h"
#include "core/ring_string.h"
#include "world/data/fixed_start_records.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/ship/ship_element.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kLastProxyFleet = edition::kFleetCount - 1;
// The fleet whose start ships the hero's last proxy fleet is rebuilt from.
constexpr int kProxyTemplateFleet = 34;
constexpr int kFirstRebuiltCommander = 39;
constexpr std::int64_t kProxyRebuildFee = 100000;
constexpr int kAskRebuildProxy = 360;
// The base edition's rebuilding.
constexpr std::int64_t kRebuildUnit = 10000;
constexpr std::int64_t kRebuildReserve = 1000;
constexpr std::int64_t kRebuildMoneyFloor = 10999;
constexpr int kMostRebuiltShips = 5;

// The ships of a fixed start record that are there, in place order.
int StartShips(int fleet, std::array<int, kFleetShipPlaces>& out) {
    const SFixedFleetRecord& record = GetFixedFleetRecord(fleet);
    int count = 0;
    for (const std::uint8_t ship : record.ships)
        if (GetShipTable().FindShip(ship) != nullptr) out[static_cast<std::size_t>(count++)] = ship;
    return count;
}

std::int64_t ValueOf(std::span<const int> ships) {
    std::int64_t value = 0;
    for (const int ship : ships)
        value += GetShipTable().GetShip(ship).GetShipValue();
    return value;
}

int CountFreeShipRecords() {
    int count = 0;
    for (int n = kFirstFreeShip; n < kSavedShipCount; ++n)
        if (!GetShipTable().GetShip(n).IsShipPresent()) ++count;
    return count;
}

// The hero's last proxy fleet: the player pays for new copies of fleet 34's start ships.
void RebuildProxyFleet(CFleet& fleet, CForce& force) {
    std::array<int, kFleetShipPlaces> ships{};
    const int count = StartShips(kProxyTemplateFleet, ships);
    const std::span<const int> start(ships.data(), static_cast<std::size_t>(count));
    const std::int64_t price = ValueOf(start) + kProxyRebuildFee;
    if (force.GetMoney() <= 2 * price ||
        GetTownTable().GetTownRecord(force.GetHomeTownIndex()) == nullptr)
        return;
    // Every copy needs a free ship record; without enough nothing is asked or paid.
    if (CountFreeShipRecords() < count) return;
    const CPerson* commander = fleet.GetCommander();
    const MessageArg args[] = {std::string(FullWidthNumber(static_cast<std::int32_t>(
                                   std::min<std::int64_t>(price, kForceMoneyCap)))),
                               commander != nullptr ? commander->GetName() : std::string()};
    if (!GetPresenter().AskYesNoId(kAskRebuildProxy, args)) return;
    force.AddMoney(-price);
    const int home = force.GetHomeTownIndex();
    fleet.Form(fleet.GetCommanderIndex(), home);
    for (const int ship : start) {
        const int free = GetShipTable().FindFreeShip();
        if (free == edition::kShipNone) break;
        GetShipTable().GetShip(free).BuildFromShip(ship, edition::kTownNone);
        fleet.AddShip(free, kNoShipPlace);
    }
    fleet.SetOrder(kOrderEnterPort, home);
}

}  // namespace

void CFleetElement::ChooseFlagships() {
    for (int n = 0; n < edition::kFleetCount; ++n) {
        CFleet& fleet = m_fleets[n];
        if (n == kEventFleet) continue;
        const bool proxy = n == kLastProxyFleet && fleet.HasOutsideCommander();
        if (!proxy && (!fleet.IsInUse() || fleet.IsInOceanScene() || fleet.IsHeroForceFleet()))
            continue;
        if (fleet.CompactShips() < 2) continue;
        int best = 0;
        int strongest = -1;
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            const CShipBase* ship = fleet.GetFleetShip(place).GetShipObject();
            if (ship != nullptr && ship->GetMaxDurability() > strongest) {
                best = place;
                strongest = ship->GetMaxDurability();
            }
        }
        // The two places simply change ships: giving a saved ship record up and taking it back
        // would free it on the way.
        if (best != 0) std::swap(fleet.GetFleetShip(0), fleet.GetFleetShip(best));
    }
}

void CFleetElement::RebuildWipedOutFleets() {
    for (int n = 0; n < edition::kFleetCount; ++n) {
        CFleet& fleet = m_fleets[n];
        const int commander = fleet.GetCommanderIndex();
        if (n == kEventFleet || !fleet.TestFlag(CFleet::kWipedOut) ||
            fleet.GetCommander() == nullptr || commander < kFirstRebuiltCommander)
            continue;
        CForce* force = fleet.GetForce();
        if (force == nullptr) continue;
        if (fleet.IsHeroForceFleet()) {
            if (n == kLastProxyFleet) RebuildProxyFleet(fleet, *force);
            continue;
        }
        std::array<int, kFleetShipPlaces> ships{};
        const int count = StartShips(n, ships);
        const std::span<const int> start(ships.data(), static_cast<std::size_t>(count));
        const std::int64_t price = ValueOf(start);
        // A start record without ships would bring back a fleet with nothing to sail.
        if (count == 0 || force->GetMoney() <= 5 * price) continue;
        force->AddMoney(-price);
        for (const int ship : start)
            fleet.AddShip(ship, kNoShipPlace);
        fleet.SetFlag(CFleet::kFree | CFleet::kWipedOut, false);
        fleet.SetOrder(kOrderEnterPort, force->GetHomeTownIndex());
    }
}

int CForce::TakeRebuildFunds() {
    if (GetMoney() <= kRebuildMoneyFloor) SellShipForFunds();
    if (GetMoney() <= kRebuildMoneyFloor) return 0;
    const std::int64_t units =
        std::min<std::int64_t>((GetMoney() - kRebuildReserve) / kRebuildUnit, kMostRebuiltShips);
    AddMoney(-units * kRebuildUnit);
    return static_cast<int>(units);
}

int CFleet::Rebuild(int commander, int count, int town) {
    SetCommander(commander);
    const SFixedFleetRecord& record = GetFixedFleetRecord(GetIndex());
    // The start ships are taken in turn, round and round, as long as places are to be filled.
    std::size_t next = 0;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        CFleetShip& slot = GetFleetShip(place);
        if (place >= count) {
            slot.Clear();
            continue;
        }
        int ship = edition::kShipNone;
        for (std::size_t tries = 0; tries < record.ships.size() && ship == edition::kShipNone;
             ++tries) {
            const int candidate = record.ships[next];
            next = (next + 1) % record.ships.size();
            if (GetShipTable().FindShip(candidate) != nullptr) ship = candidate;
        }
        if (ship == edition::kShipNone) ship = ChooseShipForTownArea(GetHomeTownIndex());
        slot.SetShip(ship);
    }
    if (const CTown* port = GetTownTable().GetTownRecord(town)) {
        m_town = static_cast<std::uint8_t>(town);
        SetPosition(port->GetArrivalPoint());
    }
    m_fatigue = 0;
    SetKnown(false);
    OrderRetreat();
    SetFlag(kFree, false);
    return 1;
}

}  // namespace nv7
