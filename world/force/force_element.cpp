/*
 * Holds the forces with their money, power and dealings with each other, and the table that saves
 * them along with the failures and battle results. A relation or goodwill belongs to a pair of
 * forces and is kept once, in the record of the lower-numbered one; PairRecord finds that record
 * for getters and setters, and Transfer saves by the same rule. A leader or home town may be
 * missing, and the methods that read from them then answer with a default.
 */
#include "world/force/force_element.h"

#include <algorithm>

#include "world/data/fixed_start_records.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/save/save_data_file.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::string_view kForceTypeNames[] = {"商人", "海盜", "軍人", "征服者"};

bool IsForceNumber(int n) {
    return n >= 0 && n < edition::kForceCount;
}

}  // namespace

int HeroForceIndex() {
    return HeroForceOf(GetGameContext().CurrentHero());
}

std::string CForce::GetName() const {
    if (IsHeroForce()) return GetPersonTable().GetPlayerPerson().GetForceName();
    return std::string(GetFixedForceName(GetIndex()));
}

std::string CForce::GetKnownName() const {
    // Familiarity 0 hides the name, and a force without a leader record also counts as 0.
    if (IsHeroForce() || GetLeaderFamiliarity() > 0) return GetName();
    return "？";
}

std::string_view CForce::GetTypeName() const {
    return m_type < std::size(kForceTypeNames) ? kForceTypeNames[m_type] : std::string_view{};
}

CPerson* CForce::GetLeader() const {
    return GetPersonTable().GetPersonRecord(m_leader);
}

int CForce::GetLeaderFamiliarity() const {
    const CPerson* leader = GetLeader();
    return leader ? leader->GetFamiliarity() : 0;
}

CTown* CForce::GetHomeTown() const {
    return GetTownTable().GetTownRecord(m_homeTown);
}

int CForce::GetHomeArea() const {
    const CTown* home = GetHomeTown();
    return home ? home->GetSeaAreaIndex() : kAnyArea;
}

std::int64_t CForce::AddMoney(std::int64_t n) {
    // A gain returns the new balance, a cost the amount asked for even when less was left: 50 in
    // hand and n = -80 leave 0 and return 80.
    if (n > 0) {
        m_money = static_cast<std::uint32_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(m_money) + n, kForceMoneyCap));
        return m_money;
    }
    m_money = static_cast<std::uint32_t>(std::max<std::int64_t>(m_money + n, 0));
    return -n;
}

int CForce::GetAreaPower(int area) const {
    if (area < 0 || area >= kSeaAreaCount) return 0;
    return m_areaPower[static_cast<std::size_t>(area)];
}

void CForce::AddAreaPower(int area, int d) {
    if (d == 0 || area < 0 || area >= kSeaAreaCount) return;
    auto& power = m_areaPower[static_cast<std::size_t>(area)];
    // The sum is clamped before it goes back to 16 bits: power 30 with d = -50 becomes 0 instead
    // of wrapping round.
    const long long moved = static_cast<long long>(power) + d;
    power =
        static_cast<std::uint16_t>(std::clamp(moved, 0LL, static_cast<long long>(kAreaPowerCap)));
}

int CForce::GetTotalPower() const {
    int sum = 0;
    for (auto p : m_areaPower)
        sum += p;
    return sum;
}

bool CForce::IsHeadedByHeroForce() const {
    return m_headForce == HeroForceIndex();
}

bool CForce::IsHeadOfHeroForce() const {
    const CForce* hero = GetForceTable().GetForceRecord(HeroForceIndex());
    return hero && hero->GetHeadForceIndex() == GetIndex();
}

const CForce* CForce::PairRecord(int n) const {
    if (!IsForceNumber(n)) return nullptr;
    // For forces 2 and 5 both sides reach record 2: force 5 looks it up, force 2 answers with
    // itself. Callers rule out their own number beforehand, as that too would give this.
    return n < GetIndex() ? GetForceTable().GetForceRecord(n) : this;
}

int CForce::GetRelation(int n) const {
    if (n == GetIndex()) return kRelationNormal;
    const CForce* pair = PairRecord(n);
    if (!pair) return kRelationNormal;
    // The slot is the higher number of the two: for forces 2 and 5 it is 5, whichever side asks.
    const int other = pair == this ? n : GetIndex();
    return pair->m_relations[static_cast<std::size_t>(other)];
}

void CForce::SetRelationByte(int n, int r) {
    if (n == GetIndex()) return;
    // PairRecord returns const so that the getters can use it; the write may land in another
    // force's record.
    auto* pair = const_cast<CForce*>(PairRecord(n));
    if (!pair) return;
    const int other = pair == this ? n : GetIndex();
    // The byte is stored unchecked, so r must not be 3 or exceed kRelationCollapsed: loading such
    // a value marks the save damaged.
    pair->m_relations[static_cast<std::size_t>(other)] = static_cast<std::uint8_t>(r);
}

int CForce::GetGoodwill(int n) const {
    if (n == GetIndex()) return 100;
    const CForce* pair = PairRecord(n);
    if (!pair) return 0;
    const int other = pair == this ? n : GetIndex();
    return pair->m_goodwill[static_cast<std::size_t>(other)];
}

void CForce::AddGoodwill(int n, int d) {
    if (n == GetIndex()) return;
    auto* pair = const_cast<CForce*>(PairRecord(n));
    if (!pair) return;
    const int other = pair == this ? n : GetIndex();
    auto& goodwill = pair->m_goodwill[static_cast<std::size_t>(other)];
    const long long moved = static_cast<long long>(goodwill) + d;
    goodwill = static_cast<std::uint8_t>(std::clamp(moved, 0LL, 100LL));
    // Both forces share the changed value, so both revise their strategy; n is valid here because
    // PairRecord found a record.
    ReviseStrategy();
    GetForceTable().GetForce(n).ReviseStrategy();
}

bool CForce::Transfer(CSaveDataFile& file) {
    bool ok = file.TransferIndex(m_homeTown, edition::kTownCount, edition::kTownNone);
    ok = file.Transfer(m_money) && ok;
    for (auto& power : m_areaPower)
        ok = file.Transfer(power) && ok;
    ok = file.TransferIndex(m_headForce, edition::kForceCount, edition::kForceNone) && ok;
    // Only slots above the force's own number are used: with four forces, number 1 would store
    // slots 2 and 3, and number 3 none. The index must be right before loading, or the wrong
    // number of slots is read.
    for (int i = GetIndex() + 1; i < edition::kForceCount; ++i) {
        ok = file.Transfer(m_relations[static_cast<std::size_t>(i)]) && ok;
        ok = file.Transfer(m_goodwill[static_cast<std::size_t>(i)]) && ok;
    }
    ok = file.TransferIndex(m_allianceTarget, edition::kForceCount, edition::kForceNone) && ok;
    ok = file.Transfer(m_strategy) && ok;
    ok = file.TransferIndex(m_strategyTarget, edition::kForceCount, edition::kForceNone) && ok;
    if (file.IsReading()) {
        bool bad = m_money > kForceMoneyCap || m_strategy > 4;
        for (auto power : m_areaPower)
            bad = bad || power > kAreaPowerCap;
        for (int i = GetIndex() + 1; i < edition::kForceCount; ++i) {
            const auto r = m_relations[static_cast<std::size_t>(i)];
            bad = bad || r == 3 || r > kRelationCollapsed ||
                  m_goodwill[static_cast<std::size_t>(i)] > 100;
        }
        if (bad) file.MarkDamaged();
    }
    return ok;
}

bool CForce::Save(CSaveDataFile& file) {
    return Transfer(file);
}

bool CForce::Load(CSaveDataFile& file) {
    return Transfer(file);
}

CForce* CForceElement::GetForceRecord(int n) {
    return IsForceNumber(n) ? &m_forces[n] : nullptr;
}

const CForce* CForceElement::GetForceRecord(int n) const {
    return IsForceNumber(n) ? &m_forces[n] : nullptr;
}

void CForceElement::NewGame(const SGameSeed& seed) {
    m_forces.NewGameAll(seed);
    m_failures.NewGameAll(seed);
    m_battleResults.NewGameAll(seed);
}

bool CForceElement::Save(CSaveDataFile& file) {
    // Load takes the three tables in this same order; change both together.
    m_forces.SaveAll(file);
    m_failures.SaveAll(file);
    m_battleResults.SaveAll(file);
    return true;
}

bool CForceElement::Load(CSaveDataFile& file) {
    m_forces.LoadAll(file);
    m_failures.LoadAll(file);
    m_battleResults.LoadAll(file);
    return true;
}

}  // namespace nv7
