// A computer force's broad line: development by default, a campaign against a war enemy that
// shares its towns, or expansion for a rich force with an able leader; and the tools its monthly
// thinking works with.

#include "world/force/force_strategy.h"

#include <algorithm>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/scheme/scheme_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Below this many times its total power in money a force only develops.
constexpr std::int64_t kDevelopMoneyFactor = 30;
// Above this many times its total power in money a force with an able leader may expand.
constexpr std::int64_t kExpandMoneyFactor = 200;
// The leader's seamanship (skill 1) an expansion needs to exceed.
constexpr int kExpandSkill = 1;
constexpr int kExpandSkillThreshold = 200;

bool IsForceNumber(int n) {
    return n >= 0 && n < edition::kForceCount;
}

// The merchant house of hero 0 and the Spanish crown keep to their waters.
bool NeverExpands(int force) {
    return force == 0 || force == 6;
}

// The force to campaign against: the target of its alliance with the hero's force while it is
// at war with it, else the first war enemy holding a share beside it; none when there is none.
int FindCampaignTarget(const CForce& force) {
    const int alliance = force.GetAllianceTarget();
    if (force.IsAlliedWithHero() && force.IsAtWarWith(alliance)) return alliance;
    std::array<bool, edition::kForceCount> sharing{};
    MarkForcesSharingTowns(force.GetIndex(), sharing);
    for (int n = 0; n < edition::kForceCount; ++n)
        if (sharing[static_cast<std::size_t>(n)] && force.IsAtWarWith(n)) return n;
    return edition::kForceNone;
}

}  // namespace

void CForce::ChooseStrategy() {
    if (IsHeroForce()) return;
    const std::int64_t money = GetMoney();
    const std::int64_t power = GetTotalPower();
    if (GetHeadForceIndex() != edition::kForceNone || money < kDevelopMoneyFactor * power) {
        SetStrategyDevelop();
        return;
    }
    if (GetStrategy() == kStrategyCampaign) {
        const CForce* target = GetForceTable().GetForceRecord(GetStrategyTarget());
        if (target == nullptr || !target->IsInUse()) {
            SetStrategyDevelop();
            return;
        }
    }
    const int campaign = FindCampaignTarget(*this);
    if (campaign != edition::kForceNone) {
        SetStrategyCampaign(campaign);
        return;
    }
    const CPerson* leader = GetLeader();
    if (!NeverExpands(GetIndex()) && leader != nullptr &&
        leader->GetSkill(kExpandSkill) > kExpandSkillThreshold) {
        if (Random(2) == 0 && money > kExpandMoneyFactor * power) {
            SetStrategyExpand();
            return;
        }
    }
    SetStrategyDevelop();
}

void SFleetPool::Fill(int force) {
    size = GetFleetTable().ListFleetsOfForce(force, fleets);
    used.fill(false);
    count = 0;
}

void SFleetPool::Assign(int i, int order, int town) {
    if (i < 0 || i >= size || used[static_cast<std::size_t>(i)]) return;
    GetFleetTable().GetFleet(fleets[static_cast<std::size_t>(i)]).SetOrder(order, town);
    used[static_cast<std::size_t>(i)] = true;
    ++count;
}

int SFleetPool::FirstFree() const {
    for (int i = 0; i < size; ++i)
        if (!used[static_cast<std::size_t>(i)]) return i;
    return -1;
}

int SFleetPool::RandomFree() const {
    std::array<int, edition::kFleetCount> free{};
    int n = 0;
    for (int i = 0; i < size; ++i)
        if (!used[static_cast<std::size_t>(i)]) free[static_cast<std::size_t>(n++)] = i;
    return PickRandom(free, n, -1);
}

void SWarList::Fill(int force) {
    count = 0;
    const CForce* record = GetForceTable().GetForceRecord(force);
    if (record == nullptr) return;
    count = record->ListWarEnemies(forces, false);
}

bool SWarList::Contains(int force) const {
    return std::find(forces.begin(), forces.begin() + count, force) != forces.begin() + count;
}

namespace {

// Whether a route neighbour of the town (in the area, 8 any) holds a share of the force.
bool NeighbourHoldsShare(const CTown& town, int force, int area) {
    std::array<int, edition::kRouteNeighbourCapacity> neighbours{};
    const int count = town.ListNeighbourTowns(neighbours);
    const CTownElement& towns = GetTownTable();
    for (int i = 0; i < count; ++i) {
        const CTown& other = towns.GetTown(neighbours[static_cast<std::size_t>(i)]);
        if ((area == kAnyArea || other.GetSeaAreaIndex() == area) && other.GetShare(force) > 0)
            return true;
    }
    return false;
}

}  // namespace

bool IsTownOpenForExpansion(const CTown& town, int force) {
    return town.HasRoomForForce(force) && NeighbourHoldsShare(town, force, town.GetSeaAreaIndex());
}

bool IsTownContested(const CTown& town, int force) {
    std::array<int, kInfluenceSlots> enemies{};
    return town.GetShare(force) > 0 && town.ListShareRivals(force, enemies, true) > 0;
}

bool IsFrontierTown(const CTown& town, int force) {
    return town.HasEnemyShare(force) > 0 && NeighbourHoldsShare(town, force, kAnyArea);
}

void MarkForcesSharingTowns(int force, std::span<bool, edition::kForceCount> marks) {
    const CTownElement& towns = GetTownTable();
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = towns.GetTown(t);
        if (!town.IsInUse() || town.GetShare(force) <= 0) continue;
        for (int slot = 0; slot < kInfluenceSlots; ++slot) {
            const SInfluenceSlot* entry = town.GetInfluenceEntry(slot);
            if (entry != nullptr && IsForceNumber(entry->force))
                marks[static_cast<std::size_t>(entry->force)] = true;
        }
    }
}

int PickRandom(std::span<const int> list, int count, int none) {
    const int n = std::min(count, static_cast<int>(list.size()));
    if (n <= 0) return none;
    return list[static_cast<std::size_t>(Random(n))];
}

bool PassesSchemeMoneyTest(const CForce& force) {
    return edition::kIsBase || force.GetMoney() >= kSchemeMoneyTest;
}

bool IsForceSchemeFree() {
    return GetSchemeTable().FindFreeScheme(kFirstForceScheme, kForceSchemeEnd) >= 0;
}

bool LaunchForceScheme(CForce& force, const SSchemeLaunch& launch) {
    CScheme* scheme = GetSchemeTable().GetSchemeRecord(
        GetSchemeTable().FindFreeScheme(kFirstForceScheme, kForceSchemeEnd));
    if (scheme == nullptr) return false;
    const int days = launch.days >= 0 ? launch.days : Random(5) + 5;
    if (!scheme->Setup(launch.kind, force.GetIndex(), force.GetLeaderIndex(), launch.target, days,
                       launch.town, launch.third))
        return false;
    if (launch.paid && !edition::kIsBase) force.AddMoney(-kSchemeCost);
    return true;
}

}  // namespace nv7
