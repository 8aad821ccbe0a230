// What a town craves and what befalls it: two wanted goods whose level grows until the want
// ends, and the town condition (war, plague, famine, boom, recession, shortages, normal).

#include <algorithm>

#include "core/random.h"
#include "world/town/town.h"

namespace nv7 {
namespace {

// Not above kStrongWant, so a want at this level does not yet count as strong.
constexpr int kSpreadLevel = 20;
constexpr int kStrongWant = 20;
constexpr int kConditionEndAge = 6;

bool IsEntry(int i) {
    return i >= 0 && i < kWantedEntries;
}

}  // namespace

int CTown::FindWantedEntry(int good) const {
    // The range check also turns away kTradeGoodNone, which would otherwise match an empty entry.
    if (good < 0 || good >= edition::kTradeGoodCount) return kNoWantedEntry;
    for (int i = 0; i < kWantedEntries; ++i)
        if (m_wanted[static_cast<std::size_t>(i)].good == good) return i;
    return kNoWantedEntry;
}

int CTown::GetWantedLevel(int good) const {
    const int entry = FindWantedEntry(good);
    return entry == kNoWantedEntry ? 0 : m_wanted[static_cast<std::size_t>(entry)].level;
}

const SWantedEntry* CTown::GetWantedEntry(int i) const {
    return IsEntry(i) ? &m_wanted[static_cast<std::size_t>(i)] : nullptr;
}

bool CTown::SetWantedEntry(int i, int good, int level) {
    if (!IsEntry(i)) return false;
    // kTradeGoodNone is let through so that an entry can be emptied; other goods outside the table
    // are refused before narrowing could turn them into a valid number.
    if ((good < 0 || good >= edition::kTradeGoodCount) && good != edition::kTradeGoodNone)
        return false;
    m_wanted[static_cast<std::size_t>(i)] = {
        static_cast<std::uint8_t>(good),
        static_cast<std::uint8_t>(std::clamp(level, 0, kWantedLevelMax))};
    return true;
}

void CTown::SpreadWanted(int good) {
    SetWanted(good, kSpreadLevel);
}

void CTown::ClearWanted() {
    // Only the good is reset and the old level stays behind, so a level means something only after
    // IsEmpty has been asked.
    for (SWantedEntry& entry : m_wanted)
        entry.good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
}

void CTown::RemoveWanted(int good) {
    for (SWantedEntry& entry : m_wanted)
        if (!entry.IsEmpty() && entry.good == good)
            entry.good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
}

int CTown::CountWanted() const {
    return static_cast<int>(std::count_if(m_wanted.begin(), m_wanted.end(),
                                          [](const SWantedEntry& e) { return !e.IsEmpty(); }));
}

int CTown::CountStrongWanted() const {
    return static_cast<int>(
        std::count_if(m_wanted.begin(), m_wanted.end(),
                      [](const SWantedEntry& e) { return !e.IsEmpty() && e.level > kStrongWant; }));
}

// False covers a bad index, an empty entry and a want that has just ended. A level of exactly
// kWantedLevelMax is still kept, and a negative amount stops at 0 without ending the want.
bool CTown::RaiseWantedLevel(int i, int amount) {
    if (!IsEntry(i)) return false;
    SWantedEntry& entry = m_wanted[static_cast<std::size_t>(i)];
    if (entry.IsEmpty()) return false;
    const int level = entry.level + amount;
    if (level > kWantedLevelMax) {
        // Craved past all measure, the want is over.
        entry.good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
        return false;
    }
    entry.level = static_cast<std::uint8_t>(std::max(level, 0));
    return true;
}

bool CTown::RaiseWantedLevelByDeal(int i, int amount) {
    // The load counts in full steps of 8: with trait 1 at 2, a load of 20 gives (2 + 1) * (2 + 1)
    // + 5 = 14.
    return RaiseWantedLevel(i, (GetCultureTrait(1) + 1) * (amount / 8 + 1) + 5);
}

int CTown::ChooseWantedSlot() const {
    for (int i = 0; i < kWantedEntries; ++i)
        if (m_wanted[static_cast<std::size_t>(i)].IsEmpty()) return i;
    // With both entries taken, the higher level is chosen, being nearer its end; a tie gives entry
    // 1.
    return m_wanted[0].level > m_wanted[1].level ? 0 : 1;
}

int CTown::GetWantedGrowth(int traitIndex) const {
    switch (GetCultureTrait(traitIndex)) {
        case 0:
            return 1;
        case 1:
            return 1 + Random(2);
        case 2:
            return 2 + Random(2);
        case 3:
            return 3;
        case 4:
            return 3 + Random(2);
        case 5:
            return 4 + Random(2);
        case 6:
            return 5;
        default:
            // Any trait value outside 0-6 lands here and draws 0 to 10, so a want may stand still
            // for a round.
            return Random(11);
    }
}

bool CTown::SellWantedGoods(int force, std::span<const int, kWantedEntries> loads, int holds) {
    int sum = 0;
    int best = -1;
    int bestGood = edition::kTradeGoodNone;
    for (int i = 0; i < kWantedEntries; ++i) {
        const int n = loads[static_cast<std::size_t>(i)];
        if (n <= 0) continue;
        // The good is named before the deal's rise can end the want.
        const int good = m_wanted[static_cast<std::size_t>(i)].good;
        RaiseWantedLevelByDeal(i, n);
        sum += n;
        // On equal loads the earlier entry stays best. Loads of 30 and 50 credit all 80 to the
        // second good.
        if (best < 0 || n > loads[static_cast<std::size_t>(best)]) {
            best = i;
            bestGood = good;
        }
    }
    if (sum <= 0) return false;
    TradeInfluence(force, bestGood, sum, holds);
    return true;
}

bool CTown::SetCondition(int condition, int age) {
    if (condition < 0 || condition >= kTownConditionCount) return false;
    m_condition = static_cast<std::uint8_t>(condition);
    m_conditionAge = static_cast<std::uint8_t>(std::clamp(age, 0, 0xff));
    // Any condition but normal wipes the wants. ResetCondition passes through here too, but leaves
    // the wants as they are.
    if (condition != kConditionNormal) ClearWanted();
    return true;
}

void CTown::ResetCondition() {
    SetCondition(kConditionNormal, 0);
}

void CTown::AgeCondition() {
    // The age is tested before it rises: 6 becomes 7, and the next call ends the condition.
    if (m_conditionAge > kConditionEndAge) {
        ResetCondition();
    } else {
        ++m_conditionAge;
    }
}

}  // namespace nv7
