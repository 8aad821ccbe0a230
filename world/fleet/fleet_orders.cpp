// The day of a computer fleet (every fleet but the hero's): away from its target it tires and
// pays its crew; at its target it rests, and when rested carries out its order. Reaching the
// target is the other moment an order moves on. Trading, investing and buying ships are in
// world/fleet/fleet_trade.cpp.
//
// The base edition's fleets do not tire from rowing, keep orders 1-3 at the target without a
// force, never invest against the hero's shares while resting, never turn from staying to
// trading on arrival and buy no ship after a retreat.

#include <array>

#include "core/random.h"
#include "world/battle/offscreen_battle.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/fleet_town_lists.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr int kRestedFatigue = 20;
constexpr int kPatrolSetOutFatigue = 5;
constexpr int kPatrolLeaveFatigue = 70;
constexpr int kMoodPlain = 3;
constexpr int kHealthy = 0;

// Forces whose fleets on pursuit, patrol or attack invest against the hero's shares.
constexpr std::array<bool, 27> kInvestsAgainstHero{
    true,  true, true, true, true,  false, false, true, false, true, false, false, false, true,
    false, true, true, true, false, true,  true,  true, true,  true, false, false, false};

[[maybe_unused]] bool IsForcelessOrderAtTarget(int order) {
    return order == kOrderTrade || order == kOrderContract || order == kOrderEnterPort;
}

// What a proxy fleet spends goes to its report; a computer force pays; no force pays nothing.
void PayOut(CFleet& fleet, std::int64_t amount) {
    if (CProxyFleetReport* report = fleet.GetProxyFleetReport())
        report->Add(CProxyFleetReport::kExpenses, amount);
    else if (CForce* force = fleet.GetForce())
        force->AddMoney(-amount);
}

// A day away from the target: the crew tires, the commander learns, the sailors are paid.
void SailAwayDay(CFleet& fleet, CPerson& commander) {
    if (Random(500) >= commander.GetSkill(1)) fleet.AddFatigue(1);
    if constexpr (!edition::kIsBase) {
        int ships = 0;
        const int rowing = fleet.CountRowingShips(ships);
        if (fleet.IsRowing() && rowing > 0 && ships > 0)
            fleet.AddFatigue((Random(rowing * 35 / ships) + 5) / 10);
    }
    commander.GainExperience(Random(5) + 5, Random(5) + 10, true);
    PayOut(fleet, (std::int64_t{fleet.GetSailorCount()} + Random(4)) / 5);
}

}  // namespace

bool IsHeroShareInvestor(const CFleet& fleet) {
    const int force = fleet.GetForceIndex();
    if (force < 0 || force >= static_cast<int>(kInvestsAgainstHero.size()) ||
        !kInvestsAgainstHero[static_cast<std::size_t>(force)])
        return false;
    const int order = fleet.GetOrder();
    return order == kOrderPursue || order == kOrderPatrol || order == kOrderAttackTown;
}

void CFleet::ComputerDailyStep() {
    const int town = GetTownIndex();
    if (IsHeroForceFleet() && town != edition::kTownNone) {
        // The refit of a fleet of the hero's force in port is booked in its report, if it has
        // one; the hero's force is never charged directly.
        const std::int64_t cost = RefitInPort();
        if (CProxyFleetReport* report = GetProxyFleetReport(); report != nullptr && cost > 0)
            report->Add(CProxyFleetReport::kExpenses, cost);
    }
    CPerson* commander = GetCommander();
    if (town != m_target) {
        if (commander != nullptr) SailAwayDay(*this, *commander);
        return;
    }
    CForce* force = GetForce();
    if constexpr (!edition::kIsBase) {
        if (force == nullptr && IsForcelessOrderAtTarget(m_order)) SetOrder(kOrderWander, m_target);
    }
    if (m_order == kOrderAttackTown) {
        AttackTargetTown();
        return;
    }
    AddFatigue(-(Random(5) + 2));
    if (m_fatigue >= kRestedFatigue || Random(3) > 0) {
        // A day's rest in port.
        if (CProxyFleetReport* report = GetProxyFleetReport())
            report->Add(CProxyFleetReport::kExpenses, 1);
        if (commander != nullptr) {
            commander->SetCondition(kHealthy);
            commander->SetMood(kMoodPlain);
            commander->AddLife(commander->GetSkill(0) / 10);
        }
        if constexpr (!edition::kIsBase) {
            CTown* port = GetTownTable().GetTownRecord(town);
            if (port != nullptr && force != nullptr && !IsHeroForceFleet() &&
                force->GetRelation(HeroForceIndex()) == kRelationWar &&
                port->GetPlayerShare() > 0 && IsHeroShareInvestor(*this))
                InvestInTown(town, force->GetMoney(), port->CanGainShare(force->GetIndex(), false));
        }
        return;
    }
    switch (m_order) {
        case kOrderPursue:
            PursueHero();
            break;
        case kOrderTrade:
            Trade();
            break;
        case kOrderContract:
            BuyTownShare();
            break;
        case kOrderEnterPort:
            break;
        case kOrderPatrol:
            Patrol();
            break;
        case kOrderRetreat:
            OrderEnterTarget();
            break;
        case kOrderFlee:
        case kOrderWander:
        case kOrderPiracy:
            WanderFrom(m_town);
            break;
        default:
            SetOrder(force != nullptr ? kOrderEnterPort : kOrderWander, m_target);
            break;
    }
}

void CFleet::OnReachTarget() {
    const CForce* force = GetForce();
    switch (m_order) {
        case kOrderPursue:
            PursueHero();
            break;
        case kOrderTrade:
        case kOrderContract:
        case kOrderEnterPort:
            if constexpr (!edition::kIsBase) {
                if (force == nullptr)
                    SetOrder(kOrderWander, m_target);
                else if (force->GetStrategy() == kStrategyExpand && m_order == kOrderEnterPort)
                    SetOrder(kOrderTrade, m_target);
            }
            break;
        case kOrderPatrol:
            if (m_fatigue < kPatrolLeaveFatigue &&
                (!IsHeroForceFleet() || (IsFullyRepaired() && IsFullyManned())))
                LeavePort();
            break;
        case kOrderRetreat:
            if constexpr (!edition::kIsBase) BuyReplacementShip();
            OrderEnterTarget();
            break;
        case kOrderFlee:
        case kOrderWander:
        case kOrderPiracy:
            WanderFrom(m_town);
            break;
        default:
            break;
    }
}

void CFleet::OrderEnterTarget() {
    SetOrder(GetForce() != nullptr ? kOrderEnterPort : kOrderWander, m_target);
}

void CFleet::WanderFrom(int town) {
    if (!IsTown(town)) return;
    TownList all{};
    TownList local{};
    std::span<const int> near;
    if (m_order == kOrderFlee || m_order == kOrderWander)
        near = Neighbours(local, town, GetTownTable().GetTown(town).GetSeaAreaIndex());
    const int target = PickFromFirstFilled(near, Neighbours(all, town, kAnyArea));
    if (target != edition::kTownNone) SetOrder(m_order, target);
}

void CFleet::CheckPatrolArrival() {
    if (m_order != kOrderPatrol || !IsAtSea() || GetNavigator().GetSegment() != kNoRouteSegment)
        return;
    const CTown* target = GetTownTable().GetTownRecord(m_target);
    if (target == nullptr || !target->IsNearArrivalPoint(GetPosition())) return;
    SetPosition(target->GetArrivalPoint());
    EnterPort(target->GetIndex());
}

void CFleet::Patrol() {
    if (m_fatigue <= kPatrolSetOutFatigue) LeavePort();
}

void CFleet::PursueHero() {
    const CFleet* hero = GetHeroFleet();
    int town = edition::kTownNone;
    if (hero != nullptr) {
        town = hero->GetTownIndex();
        if (town == edition::kTownNone) town = hero->GetTownByte();
    }
    LeavePort();
    if (!IsTown(town) || town == m_town) return;
    SetOrder(m_order, town);
    PlanRoute(m_town, town);
}

void CFleet::AttackTargetTown() {
    CTown* target = GetTownTable().GetTownRecord(m_target);
    const CForce* force = GetForce();
    bool attack = false;
    if (target != nullptr && force != nullptr) {
        const int own = force->GetIndex();
        const int head = force->GetHeadForceIndex();
        if (head != edition::kForceNone) {
            attack = target->GetShare(own) <= 0 && !target->HasFriendlyShare(head) &&
                     target->HasEnemyShare(head) > 0;
        } else {
            attack = !target->HasFriendlyShare(own) && target->HasEnemyShare(own) > 0;
        }
    }
    if (attack)
        ResolveTownAttack(*this, m_target, edition::kForceNone);
    else
        SetOrder(kOrderEnterPort, m_target);
}

}  // namespace nv7
