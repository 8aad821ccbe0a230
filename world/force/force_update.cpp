// The force table's monthly update and its look-ups over all forces: the strongest force of a
// sea area, the forces homed at a town or present in an area, a free battle result, and the power
// a victory brings.

#include <array>

#include "core/ring_string.h"
#include "world/calendar.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/presenter.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// The forces that run a strategy: all but the last of the enhanced edition's table.
constexpr int kStrategyForceEnd = edition::kForceCount < 24 ? edition::kForceCount : 24;
// Battle results are kept for three months.
constexpr int kBattleResultMonths = 3;
// Hero 6 plays a force that pays a hundredth of its money to its head force each month.
constexpr int kTributeHero = 6;
constexpr int kTributeMessage = 359;
constexpr int kPowerGainMessage = 298;
// A victory brings a fiftieth of the loser's power in its home area, twice that for heroes 1
// and 4.
constexpr int kPowerGainDivisor = 50;

void Message(int id, std::initializer_list<MessageArg> args) {
    GetPresenter().ShowMessageId(id, MessageArgs(args.begin(), args.size()));
}

}  // namespace

void CForceElement::Update(const SCalendar& calendar) {
    if (!calendar.IsFirstTickOfMonth()) return;
    RunComputerForces();
    ClearOldBattleResults(calendar.month);
    if (edition::kIsEnhanced && GetGameContext().CurrentHero() == kTributeHero &&
        calendar.ticks != 0)
        PayHeadForceTribute();
    if (calendar.month == 0 || calendar.month == 6) BuyShipsForFleets();
}

void CForceElement::RunComputerForces() {
    const int hero = HeroForceIndex();
    for (int n = 0; n < kStrategyForceEnd; ++n) {
        CForce& force = m_forces[n];
        if (force.IsInUse() && n != hero) {
            force.Think();
            force.SeekPeace();
        }
    }
}

void CForceElement::ClearOldBattleResults(int month) {
    const int recorded = (month + kMonthsPerYear - kBattleResultMonths) % kMonthsPerYear;
    for (CBattleResult& result : m_battleResults)
        if (result.IsInUse() && result.GetMonth() == recorded) result.Clear();
}

void CForceElement::PayHeadForceTribute() {
    CForce* hero = GetForceRecord(HeroForceIndex());
    if (hero == nullptr) return;
    CForce* head = GetForceRecord(hero->GetHeadForceIndex());
    if (head == nullptr) return;
    const std::int64_t tribute = hero->GetMoney() / 100;
    if (tribute <= 0) return;
    Message(kTributeMessage,
            {head->GetName(), FullWidthNumber(static_cast<std::int32_t>(tribute))});
    head->AddMoney(tribute);
    hero->AddMoney(-tribute);
}

int CForceElement::FindStrongestInArea(int area) const {
    int best = edition::kForceNone;
    int bestPower = 0;
    for (const CForce& force : m_forces) {
        if (!force.IsInUse()) continue;
        const int power = force.GetAreaPower(area);
        if (power > bestPower) {
            best = force.GetIndex();
            bestPower = power;
        }
    }
    return best;
}

int CForceElement::ListForcesHomedAt(std::span<int> out, int town, int x, int y) const {
    std::size_t count = 0;
    for (const CForce& force : m_forces) {
        if (count == out.size()) break;
        const int n = force.GetIndex();
        if (force.IsInUse() && n != x && n != y && force.GetHomeTownIndex() == town)
            out[count++] = n;
    }
    return static_cast<int>(count);
}

CBattleResult* CForceElement::FindFreeBattleResult() {
    for (CBattleResult& result : m_battleResults)
        if (!result.IsInUse()) return &result;
    return nullptr;
}

void CForceElement::TransferAreaPower(int winner, int loser) {
    CForce* w = GetForceRecord(winner);
    const CForce* l = GetForceRecord(loser);
    if (w == nullptr || l == nullptr || !l->IsInUse()) return;
    const int area = l->GetHomeArea();
    int gain = l->GetAreaPower(area) / kPowerGainDivisor;
    const int hero = GetGameContext().CurrentHero();
    if (hero == 1 || hero == 4) gain *= 2;
    const int before = w->GetAreaPower(area);
    w->AddAreaPower(area, gain);
    const int rise = w->GetAreaPower(area) - before;
    if (w->IsHeroForce() && rise > 0) Message(kPowerGainMessage, {FullWidthNumber(rise)});
}

int ListForcesInArea(std::span<int> out, int area) {
    std::array<bool, edition::kForceCount> present{};
    const CTownElement& towns = GetTownTable();
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = towns.GetTown(t);
        if (!town.IsInUse() || town.GetSeaAreaIndex() != area) continue;
        for (int slot = 0; slot < kInfluenceSlots; ++slot) {
            const SInfluenceSlot* entry = town.GetInfluenceEntry(slot);
            if (entry != nullptr && entry->force < edition::kForceCount)
                present[entry->force] = true;
        }
    }
    std::size_t count = 0;
    for (int n = 0; n < edition::kForceCount && count < out.size(); ++n)
        if (present[static_cast<std::size_t>(n)]) out[count++] = n;
    return static_cast<int>(count);
}

}  // namespace nv7
