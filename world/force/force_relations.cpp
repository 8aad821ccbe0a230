// Relations between forces: head forces, the pair relation with its consequences, alliances
// with the hero's force, what the player is told of a relation, and the friends and enemies a
// force looks for.

#include "core/exchange_sort.h"
#include "world/force/force_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

bool IsForceNumber(int n) {
    return n >= 0 && n < edition::kForceCount;
}

bool IsForceOrNone(int n) {
    return IsForceNumber(n) || n == edition::kForceNone;
}

// The codes have a gap: 0, 1, 2 and 4 pass, while 3 is refused.
bool IsRelationCode(int r) {
    return r == kRelationNormal || r == kRelationAllied || r == kRelationWar ||
           r == kRelationCollapsed;
}

}  // namespace

// The byte is stored before the revisions because ChooseStrategy reads it: a computer force with a
// head force only develops. With the none value there is no head record, so this force alone
// revises.
bool CForce::SetHeadForce(int h) {
    if (!IsForceOrNone(h)) return false;
    m_headForce = static_cast<std::uint8_t>(h);
    ReviseStrategy();
    if (CForce* head = GetForceTable().GetForceRecord(h)) head->ReviseStrategy();
    return true;
}

void CForce::DropHeadForce(int n) {
    if (m_headForce == n) SetHeadForce(edition::kForceNone);
}

// Alliance targets and head forces are settled first, the pair byte is stored next and both
// strategies are revised last, since ChooseStrategy reads all three. A head force dropped on the
// way already triggers a revision that still sees the old relation; the closing revisions replace
// its result.
bool CForce::SetRelation(int n, int r, int allianceTarget) {
    if (n == GetIndex() || !IsRelationCode(r)) return false;
    CForce* other = GetForceTable().GetForceRecord(n);
    if (other == nullptr) return false;
    if (r == kRelationAllied) {
        // Both sides are called, but SetAllianceTarget stores only in a computer force whose
        // partner is the hero's force. With hero force 2, allying 5 and 2 against 7 stores 7 in
        // force 5 alone; an alliance of two computer forces stores no target.
        SetAllianceTarget(n, allianceTarget);
        other->SetAllianceTarget(GetIndex(), allianceTarget);
    } else if (GetRelation(n) == kRelationAllied) {
        ClearAllianceTarget(n);
        other->ClearAllianceTarget(GetIndex());
    }
    if (r == kRelationWar) {
        // A force at war with its head force becomes independent.
        DropHeadForce(n);
        other->DropHeadForce(GetIndex());
    }
    SetRelationByte(n, r);
    // The closing revisions run in number order whichever side made the call, so their random
    // draws do too: 9 calling for 4 still revises 4, then 9.
    CForce* lower = n < GetIndex() ? other : this;
    CForce* higher = lower == this ? other : this;
    lower->ReviseStrategy();
    higher->ReviseStrategy();
    return true;
}

// An ally of the hero's force may not settle with the target of that alliance, and the test works
// from either side. If 5 is allied with the hero against 7, 5 asking about 7 fails at the first
// check and 7 asking about 5 at the second.
bool CForce::CanMakePeace(int n) const {
    if (IsHeroForce()) return true;
    const int hero = HeroForceIndex();
    if (IsAlliedWithHero() && m_allianceTarget == n) return false;
    if (n == hero) return true;
    const CForce* other = GetForceTable().GetForceRecord(n);
    if (other != nullptr && other->IsAlliedWithHero() && other->GetAllianceTarget() == GetIndex())
        return false;
    return true;
}

std::string_view CForce::GetRelationName(int n) const {
    const int relation = GetRelation(n);
    // A collapsed relation (4) lies above war (2) and reads as ordinary, before the head force is
    // considered.
    if (relation < kRelationNormal || relation > kRelationWar) return "普通";
    // The base edition names the relation alone, even to the head of the hero's force.
    if (!edition::kIsBase && IsHeadOfHeroForce()) return "頭領勢力";
    switch (relation) {
        case kRelationAllied:
            return "同盟中";
        case kRelationWar:
            return "交戰中";
        default:
            return "普通";
    }
}

ForceStanding CForce::GetStandingToHero() const {
    if (IsHeroForce()) return kStandingHeroForce;
    // Being headed by the hero's force outranks the pair relation, so an allied vassal answers as
    // headed.
    if (IsHeadedByHeroForce()) return kStandingHeadedByHero;
    const int relation = GetRelation(HeroForceIndex());
    if (relation == kRelationAllied) return kStandingAllied;
    if (relation == kRelationWar) return kStandingAtWar;
    return kStandingNeutral;
}

void CForce::SetAllianceTarget(int n, int t) {
    if (IsHeroForce() || n != HeroForceIndex() || !IsForceOrNone(t)) return;
    m_allianceTarget = static_cast<std::uint8_t>(t);
}

void CForce::ClearAllianceTarget(int n) {
    SetAllianceTarget(n, edition::kForceNone);
}

int CForce::FindBestFriend() const {
    int best = edition::kForceNone;
    int bestGoodwill = 0;
    const CForceElement& forces = GetForceTable();
    for (int n = 0; n < edition::kForceCount; ++n) {
        const CForce& other = forces.GetForce(n);
        if (n == GetIndex() || !other.IsInUse()) continue;
        const int goodwill = GetGoodwill(other.GetIndex());
        // Starting from 0 with a strict comparison leaves out goodwill 0 and lets the lower number
        // win a tie: 40, 55, 55 gives the first 55.
        if (goodwill > bestGoodwill) {
            best = n;
            bestGoodwill = goodwill;
        }
    }
    return best;
}

int CForce::ListWarEnemies(std::span<int> out, bool sorted) const {
    const int count = ListWarEnemiesExcept(out, edition::kForceNone);
    if (!sorted) return count;
    // Only the filled part is sorted, after the list was cut to the span: a short span holds the
    // lowest-numbered enemies, not the least liked.
    ExchangeSort(out.first(static_cast<std::size_t>(count)),
                 [this](int a, int b) { return GetGoodwill(a) < GetGoodwill(b); });
    return count;
}

int CForce::ListWarEnemiesExcept(std::span<int> out, int except) const {
    std::size_t count = 0;
    for (int n = 0; n < edition::kForceCount && count < out.size(); ++n) {
        if (n != except && IsAtWarWith(n)) out[count++] = n;
    }
    return static_cast<int>(count);
}

// Only the code counts as a change: moving a campaign from target 3 to 7 stores 7 but answers
// false.
bool CForce::SetStrategy(int strategy, int target) {
    const bool changed = m_strategy != strategy;
    m_strategy = static_cast<std::uint8_t>(strategy);
    m_strategyTarget = static_cast<std::uint8_t>(target);
    return changed;
}

bool CForce::SetStrategyExpand() {
    return SetStrategy(kStrategyExpand, edition::kForceNone);
}

bool CForce::SetStrategyDevelop() {
    return SetStrategy(kStrategyDevelop, edition::kForceNone);
}

bool CForce::SetStrategyCampaign(int target) {
    // The target is saved as a force index: anything else is refused.
    if (!IsForceOrNone(target)) return false;
    return SetStrategy(kStrategyCampaign, target);
}

// ChooseStrategy changes only this force's strategy and target, so a revision never sets off
// another force's.
void CForce::ReviseStrategy() {
    if (IsInUse()) ChooseStrategy();
}

}  // namespace nv7
