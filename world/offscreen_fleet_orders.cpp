// The orders a fleet takes after an off-screen battle: the beaten retreat, patrols that won go
// home, a fleet that took a town stays there, and fleets without a force wander on.

#include <array>
#include <span>

#include "world/fleet_element.h"
#include "world/person.h"
#include "world/player_fleet_data.h"
#include "world/random.h"
#include "world/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// A commander of the hero's force falls back after a lost battle.
constexpr std::array<int, 9> kRetreatLine{2691, -1, 2692, 2693, 2694, 2695, 2696, -1, 2697};

using TownList = std::array<int, edition::kTownCount>;

bool IsTown(int town) {
    return GetTownTable().GetTownRecord(town) != nullptr;
}

// A beaten fleet of the hero's force retreats to the town, or home when there is none (a town
// without a route neighbour), and its commander says so.
void FallBackTo(CFleet& fleet, int town) {
    if (town != edition::kTownNone)
        fleet.SetOrder(kOrderRetreat, town);
    else
        fleet.OrderRetreat();
    const CPerson* commander = fleet.GetCommander();
    if (commander == nullptr) return;
    const int id = PickMessageForSpeaker(commander, kRetreatLine);
    if (id != -1) GetPresenter().TalkMessage(fleet.GetCommanderIndex(), id, {});
}

// A random town of the first of the lists that is not empty; the town none when all are.
template <class... Lists>
int PickFromFirstFilled(const Lists&... lists) {
    int chosen = edition::kTownNone;
    const auto pick = [&chosen](const std::span<const int> towns) {
        if (chosen != edition::kTownNone || towns.empty()) return;
        chosen = towns[static_cast<std::size_t>(Random(static_cast<int>(towns.size())))];
    };
    (pick(lists), ...);
    return chosen;
}

// The route neighbours of the town with the force's share in the area / all of the area.
std::span<const int> NeighboursWithShare(TownList& out, int town, int force, int area) {
    const int count = GetTownTable().ListNeighbourTownsWithShare(out, town, force, area);
    return std::span<const int>(out.data(), static_cast<std::size_t>(count));
}

std::span<const int> Neighbours(TownList& out, int town, int area) {
    const int count = GetTownTable().ListNeighbourTownsInArea(out, town, area);
    return std::span<const int>(out.data(), static_cast<std::size_t>(count));
}

// A patrol waiting outside its target at sea puts into port when a battle finds it there.
void CheckPatrolArrival(CFleet& fleet) {
    if (fleet.GetOrder() != kOrderPatrol || !fleet.IsAtSea() ||
        fleet.GetRouteNavigator().GetSegment() != kNoRouteSegment)
        return;
    const CTown* target = GetTownTable().GetTownRecord(fleet.GetOrderTarget());
    if (target == nullptr || !target->IsNearArrivalPoint(fleet.GetPosition())) return;
    fleet.SetPosition(target->GetArrivalPoint());
    fleet.EnterPort(target->GetIndex());
}

// Keeps the order and takes a random route neighbour of the town as the new target; fleets
// that flee or wander keep to the town's own sea area when they can.
void WanderFrom(CFleet& fleet, int town) {
    if (!IsTown(town)) return;
    TownList all{};
    TownList local{};
    std::span<const int> near;
    const int order = fleet.GetOrder();
    if (order == kOrderFlee || order == kOrderWander)
        near = Neighbours(local, town, GetTownTable().GetTown(town).GetSeaAreaIndex());
    const int target = PickFromFirstFilled(near, Neighbours(all, town, kAnyArea));
    if (target != edition::kTownNone) fleet.SetOrder(order, target);
}

// The town a beaten fleet of the hero's force falls back from: its target when it lies before
// it, else the end of the segment it sails, else its last port.
int FallBackTown(const CFleet& fleet) {
    const CTown* target = GetTownTable().GetTownRecord(fleet.GetOrderTarget());
    if (target != nullptr && target->IsNearArrivalPoint(fleet.GetPosition()))
        return target->GetIndex();
    const int end = fleet.GetRouteNavigator().CRouteNavigator::GetDestinationTown();
    return end != edition::kTownNone ? end : fleet.GetTownByte();
}

}  // namespace

void CFleet::AfterSeaBattle(bool won) {
    CheckPatrolArrival(*this);
    if (IsHeroForceFleet()) {
        if (won) return;
        const int from = FallBackTown(*this);
        if (!IsTown(from)) {
            FallBackTo(*this, edition::kTownNone);
            return;
        }
        const int force = GetForceIndex();
        const int area = GetTownTable().GetTown(from).GetSeaAreaIndex();
        TownList a{}, b{}, c{}, d{};
        FallBackTo(*this,
                   PickFromFirstFilled(NeighboursWithShare(a, from, force, area),
                                       NeighboursWithShare(b, from, force, kAnyArea),
                                       Neighbours(c, from, area), Neighbours(d, from, kAnyArea)));
        return;
    }
    if (GetForce() == nullptr) {
        SetOrder(kOrderRetreat, GetOrderTarget());
    } else if (!won) {
        OrderRetreat();
    } else if (GetOrder() == kOrderPatrol) {
        OrderReturnHome();
    }
}

void CFleet::AfterTownAttack(bool won, int town) {
    CheckPatrolArrival(*this);
    if (IsHeroForceFleet()) {
        if (won) {
            if (GetOrder() == kOrderAttackTown) SetOrder(kOrderEnterPort, town);
            return;
        }
        TownList a{}, b{};
        FallBackTo(*this, IsTown(town)
                              ? PickFromFirstFilled(
                                    NeighboursWithShare(a, town, GetForceIndex(), kAnyArea),
                                    Neighbours(b, town, kAnyArea))
                              : edition::kTownNone);
        return;
    }
    if (GetForce() == nullptr)
        WanderFrom(*this, town);
    else if (won)
        SetOrder(kOrderEnterPort, town);
    else
        OrderRetreat();
}

}  // namespace nv7
