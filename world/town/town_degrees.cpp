// Development and armament of a town: investments waiting for the month's end, the points they
// buy, what growth brings (boom, goods opened to trade, power, the facilities of a hero's town),
// and the ships and neighbours a town offers.

#include <algorithm>

#include "edition/edition.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/presenter.h"
#include "world/routes/town_route.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// The base edition's numbers 128 and 129 hold its shipyard's lines.
constexpr int kMessageRecovered = edition::kIsBase ? 1925 : 128;
constexpr int kMessageBoom = edition::kIsBase ? 1926 : 129;
constexpr std::uint32_t kTicksPerYearOfPlay = 17520;
constexpr int kYardLevelPerYear = 30;

struct SFacilityStep {
    int development;
    int armament;
    int facility;
};
using HeroSteps = std::array<SFacilityStep, 6>;

// The facilities a hero's own town opens as both degrees grow, in order; heroes 4-6 follow
// hero 2's steps.
constexpr std::array<HeroSteps, 4> kHeroSteps = {{
    {{{1500, 0, 7},
      {2500, 500, 0},
      {4000, 1000, 8},
      {4500, 2000, 4},
      {5000, 5000, 2},
      {9999, 9999, 5}}},
    {{{0, 500, 1},
      {1000, 1000, 0},
      {2000, 2000, 8},
      {2500, 3000, 4},
      {4000, 6000, 2},
      {9999, 9999, 5}}},
    {{{0, 500, 1},
      {1000, 1000, 0},
      {2000, 1500, 4},
      {3500, 2000, 8},
      {6000, 4000, 2},
      {9999, 9999, 5}}},
    {{{1000, 0, 7},
      {2000, 2000, 0},
      {3000, 3000, 8},
      {4000, 4000, 4},
      {6000, 6000, 2},
      {9999, 9999, 5}}},
}};

bool IsDegreeKind(int kind) {
    return kind == kDevelopment || kind == kArmament;
}

// Spends a pending investment on points of a degree: each point costs more in every thousand
// reached, and twice as much in a town no force fully rules. Answers the degree reached, which
// can pass 9999; the last purchase may overspend, which only ends the spending.
std::int64_t BuyDegreePoints(std::int64_t degree, std::int64_t invested, bool ruled) {
    std::int64_t m = degree;
    std::int64_t i = invested;
    while (i > 0) {
        const std::int64_t step = m / 1000 + 1;
        const std::int64_t cost = step * (ruled ? 10 : 20);
        const std::int64_t bought = std::max<std::int64_t>(i / cost, 1);
        const std::int64_t toThousand = step * 1000 - m;
        const std::int64_t points = std::min(bought, toThousand);
        m += points;
        i -= points * cost;
    }
    return m;
}

}  // namespace

int CTown::GetDegree(int kind) const {
    return IsDegreeKind(kind) ? m_degrees[static_cast<std::size_t>(kind)] : 0;
}

std::uint32_t CTown::GetPendingInvestment(int kind) const {
    return IsDegreeKind(kind) ? m_pending[static_cast<std::size_t>(kind)] : 0;
}

int CTown::GetMinimumInvestment(int kind) const {
    return std::max(GetDegree(kind) / 2, 1);
}

void CTown::SetDegree(int kind, int value) {
    if (!IsDegreeKind(kind)) return;
    m_degrees[static_cast<std::size_t>(kind)] =
        static_cast<std::uint16_t>(std::clamp(value, 0, kDegreeMax));
}

bool CTown::AddInvestment(int kind, int force, std::int64_t amount) {
    if (!IsDegreeKind(kind)) return false;
    if (IsHeroRestricted() && force != HeroForceIndex()) return false;
    auto& pending = m_pending[static_cast<std::size_t>(kind)];
    pending = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(pending + amount, 0, kPendingInvestmentMax));
    return true;
}

int CTown::AddArmament(int delta) {
    SetDegree(kArmament, GetDegree(kArmament) + delta);
    return GetDegree(kArmament);
}

bool CTown::ProcessInvestments() {
    const int before = GetDegree(kDevelopment);
    const bool ruled = GetRulingForce() != edition::kForceNone;
    std::int64_t gained = 0;
    for (int kind = 0; kind < 2; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        const std::int64_t reached = BuyDegreePoints(m_degrees[k], m_pending[k], ruled);
        gained += reached - m_degrees[k];
        m_degrees[k] = static_cast<std::uint16_t>(std::min<std::int64_t>(reached, kDegreeMax));
        m_pending[k] = 0;
    }
    const int after = GetDegree(kDevelopment);
    // Only growth brings a recovery or a boom: a town whose development stood still (at 0 or 1
    // the thresholds below are met without growth) keeps its condition.
    if (after > before && after >= before * 3 / 2) {
        const MessageArg args[] = {GetName()};
        if (m_condition == kConditionRecession) {
            ResetCondition();
            GetPresenter().ShowMessageId(kMessageRecovered, args);
        } else if (m_condition == kConditionNormal && after >= before * 2) {
            SetCondition(kConditionBoom, 1);
            GetPresenter().ShowMessageId(kMessageBoom, args);
        }
    }
    for (int i = 0; i < kProductSlots; ++i) {
        const STownFixedProduct& fixed = m_fixed.products[static_cast<std::size_t>(i)];
        if (fixed.good < 0 || fixed.good >= edition::kTradeGoodCount) continue;
        CTradingItem& good = GetTradingItemTable().GetTradingItem(fixed.good);
        if (good.IsTradable() || after < fixed.requiredDevelopment || NeedsProductItem(i)) continue;
        good.SetTradable();
    }
    if (gained <= 0) return false;
    const int area = GetSeaAreaIndex();
    for (const SInfluenceSlot& slot : m_influence) {
        if (slot.IsEmpty()) continue;
        if (CForce* force = GetForceTable().GetForceRecord(slot.force))
            force->AddAreaPower(area, static_cast<int>(slot.share * gained / 2000));
    }
    if (IsHeroRestricted()) OpenHeroFacilities();
    return true;
}

void CTown::OpenHeroFacilities() {
    const int hero = GetGameContext().CurrentHero();
    if (hero < 0 || hero >= edition::kHeroCount) return;
    const HeroSteps& steps = kHeroSteps[static_cast<std::size_t>(hero < 4 ? hero : 2)];
    for (const SFacilityStep& step : steps) {
        if (GetDegree(kDevelopment) < step.development || GetDegree(kArmament) < step.armament)
            break;
        SetFacility(step.facility, true);
    }
}

int CTown::ListShipTypesForSale(std::span<int> out, int sizeClass) const {
    const int area = GetSeaAreaIndex();
    const auto years = static_cast<int>(GetWorld().GetTickCount() / kTicksPerYearOfPlay);
    const int yard =
        (GetDegree(kDevelopment) + GetDegree(kArmament) / 2) / 5 + kYardLevelPerYear * years;
    const CShipTypeElement& types = GetShipTypeTable();
    std::size_t count = 0;
    for (int type = 0; type < edition::kShipTypeCount && count < out.size(); ++type) {
        const CShipType& t = types.GetShipType(type);
        if (!t.IsBuiltInArea(area)) continue;
        if (sizeClass != kAnySize && t.GetSizeClass() != sizeClass) continue;
        if (t.GetYardLevel() > yard) continue;
        out[count++] = 100 + type;
    }
    return static_cast<int>(count);
}

int CTown::ListNeighbourTowns(std::span<int> out) const {
    if constexpr (edition::kIsBase) {
        // The towns linked to this one, in number order.
        return GetTownTable().SelectTowns(
            out, [&](const CTown& t) { return AreRouteNeighbours(GetIndex(), t.GetIndex()); });
    }
    std::array<std::uint8_t, kRouteNeighbourCapacity> neighbours{};
    const int n = GetTownRoute().GetNeighbours(GetIndex(), neighbours);
    std::size_t count = 0;
    for (int i = 0; i < n && count < out.size(); ++i) {
        const int town = neighbours[static_cast<std::size_t>(i)];
        if (town < edition::kTownCount && GetTownTable().GetTown(town).IsInUse())
            out[count++] = town;
    }
    return static_cast<int>(count);
}

}  // namespace nv7
