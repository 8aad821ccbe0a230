// The orders a fleet takes after an off-screen battle: the beaten retreat, patrols that won go
// home, a fleet that took a town stays there, and fleets without a force wander on.

#include <array>
#include <span>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/fleet_town_lists.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// A commander of the hero's force falls back after a lost battle.
constexpr std::array<int, 9> kRetreatLine{2691, -1, 2692, 2693, 2694, 2695, 2696, -1, 2697};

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
    CheckPatrolArrival();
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
    CheckPatrolArrival();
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
        WanderFrom(town);
    else if (won)
        SetOrder(kOrderEnterPort, town);
    else
        OrderRetreat();
}

}  // namespace nv7
