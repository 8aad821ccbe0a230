/*
 * Stores two kinds of small records about forces: trade failures and battle outcomes. The public
 * setters check the force and town numbers first, so a refused call leaves the record as it was;
 * the battle setters then share Record, which writes the fields and the month. A battle's kind is
 * not stored: GetKind works it out from which fields hold their none value. Each type uses one
 * Transfer for saving and loading.
 */
#include "world/force/battle_result.h"

#include "world/force/force_element.h"
#include "world/save/save_data_file.h"
#include "world/world.h"

namespace nv7 {
namespace {

bool IsIndexOrNone(int value, int count, int none) {
    return (value >= 0 && value < count) || value == none;
}

bool IsForce(int n) {
    return n >= 0 && n < edition::kForceCount;
}

bool IsTown(int n) {
    return n >= 0 && n < edition::kTownCount;
}

std::string ForceName(int n) {
    // A number without a record gives an empty name.
    const CForce* force = GetForceTable().GetForceRecord(n);
    return force ? force->GetName() : std::string{};
}

}  // namespace

std::string CForceFailure::GetName() const {
    return ForceName(m_force);
}

// A new game clears every field, not only the force: a free record still saves them all, and a
// game's saves should not carry what an earlier game left behind.
void CForceFailure::NewGame(const SGameSeed& seed) {
    (void)seed;
    // The number is kept aside because the assignment replaces the whole object, and is set again
    // so the record keeps its place in the table.
    const int index = GetIndex();
    *this = CForceFailure{};
    SetIndex(index);
}

bool CForceFailure::Set(int force, int flag, int town, int good) {
    // None is accepted for each of the three; a none force leaves the record counting as not in
    // use. The flag is stored unchecked.
    if (!IsIndexOrNone(force, edition::kForceCount, edition::kForceNone) ||
        !IsIndexOrNone(town, edition::kTownCount, edition::kTownNone) ||
        !IsIndexOrNone(good, edition::kTradeGoodCount, edition::kTradeGoodNone))
        return false;
    m_force = static_cast<std::uint8_t>(force);
    m_flag = static_cast<std::uint8_t>(flag);
    m_town = static_cast<std::uint8_t>(town);
    m_good = static_cast<std::uint8_t>(good);
    return true;
}

bool CForceFailure::Transfer(CSaveDataFile& file) {
    bool ok = file.TransferIndex(m_force, edition::kForceCount, edition::kForceNone);
    ok = file.Transfer(m_flag) && ok;
    ok = file.TransferIndex(m_town, edition::kTownCount, edition::kTownNone) && ok;
    ok = file.TransferIndex(m_good, edition::kTradeGoodCount, edition::kTradeGoodNone) && ok;
    return ok;
}

std::string CBattleResult::GetName() const {
    return ForceName(m_first);
}

void CBattleResult::NewGame(const SGameSeed& seed) {
    (void)seed;
    const int index = GetIndex();
    *this = CBattleResult{};
    SetIndex(index);
}

void CBattleResult::Record(int first, int second, int town, bool firstWon) {
    m_first = static_cast<std::uint8_t>(first);
    m_second = static_cast<std::uint8_t>(second);
    m_town = static_cast<std::uint8_t>(town);
    // Only bit 0 changes: flags 0x06 become 0x07 on a win and stay 0x06 on a loss.
    m_flags = static_cast<std::uint8_t>((m_flags & ~kFirstWon) | (firstWon ? kFirstWon : 0));
    m_month = static_cast<std::uint8_t>(GetWorld().GetMonth());
}

bool CBattleResult::SetSeaBattle(int first, int second, bool firstWon) {
    if (!IsForce(first) || !IsForce(second)) return false;
    Record(first, second, edition::kTownNone, firstWon);
    return true;
}

bool CBattleResult::SetRaid(int force, int town, bool forceWon) {
    if (!IsForce(force) || !IsTown(town)) return false;
    Record(force, edition::kForceNone, town, forceWon);
    return true;
}

bool CBattleResult::SetSiege(int first, int town, int second, bool firstWon) {
    if (!IsForce(first) || !IsTown(town) || !IsForce(second)) return false;
    Record(first, second, town, firstWon);
    return true;
}

BattleResultKind CBattleResult::GetKind() const {
    // Clear resets only m_first, so an old town and second force may remain; this test must come
    // before they are read.
    if (!IsInUse()) return BattleResultKind::None;
    const bool hasSecond = m_second != edition::kForceNone;
    if (m_town != edition::kTownNone)
        return hasSecond ? BattleResultKind::Siege : BattleResultKind::Raid;
    // Neither town nor second force gives None even with a first force set, a mix the setters
    // never store.
    return hasSecond ? BattleResultKind::SeaBattle : BattleResultKind::None;
}

bool CBattleResult::Transfer(CSaveDataFile& file) {
    bool ok = file.TransferIndex(m_first, edition::kForceCount, edition::kForceNone);
    ok = file.TransferIndex(m_second, edition::kForceCount, edition::kForceNone) && ok;
    ok = file.TransferIndex(m_town, edition::kTownCount, edition::kTownNone) && ok;
    ok = file.Transfer(m_flags) && ok;
    // 0 to 11 pass as months and 12 as the none value.
    ok = file.TransferIndex(m_month, 12, 12) && ok;
    return ok;
}

}  // namespace nv7
