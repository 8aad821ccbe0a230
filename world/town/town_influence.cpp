// Influence of the forces in a town: at most three holders with shares 0-100, kept sorted by
// share; raises take from contestable rivals, and every change is reported to the forces.

#include <algorithm>

#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Keeps the shares that forces hold in a town and moves points between them when a force trades,
// attacks, erodes or is changed directly. RaiseShare and LowerShare do the arithmetic on the
// slots, while ChangeShare wraps them with a snapshot, the choice of a home town and a report to
// each force whose share moved. A raise uses the free room first, then surveys the rivals it may
// take from and lets them pay. Code here relies on the largest share standing in slot 0, so a
// change that can upset the order must end in SortInfluence, and slot numbers do not survive that
// call.
constexpr int kForceNone = edition::kForceNone;
constexpr int kAttackLoss = 12;
constexpr int kAttackGoodwillLoss = -50;
constexpr int kAttackGain = 10;
constexpr int kTradeGain = 2;
// Tested before the gain, so a force at 79 may still trade its way to 81, and only then is it
// refused.
constexpr int kTradeShareLimit = 80;
constexpr int kErosion = 2;
constexpr int kMessageTradeGain = 102;
constexpr int kMessageHeroShareLost = 103;
// The refusal sound played when the hero's force loses influence to a trader.
constexpr int kEffectShareLost = 2;

bool IsForceNumber(int force) {
    return force >= 0 && force < edition::kForceCount;
}

CForce* ForceRecord(int force) {
    return GetForceTable().GetForceRecord(force);
}

// The rivals a raise may take from: every other holder, or only those at war with the force,
// each protected up to the number of its fleets based in the town.
struct SRivalSurvey {
    // The arrays are indexed like the town's slots; a slot that is not contestable keeps zeros in
    // the other two.
    std::array<bool, kInfluenceSlots> contestable{};
    std::array<int, kInfluenceSlots> protection{};
    std::array<int, kInfluenceSlots> shares{};
    int count = 0;
    // The sum of what each contestable rival holds above its protection, and so the most a raise
    // may ask of them together.
    int pool = 0;
};

// Only reads the town; nothing is taken until RaiseShare writes the new shares back. A rival with
// share 20 and 3 protecting fleets adds 17 to the pool, and one whose fleets outnumber its share
// adds 0 but still counts as a payer.
SRivalSurvey SurveyRivals(const CTown& town, int force, bool allRivals, bool protectHome) {
    const CForce* self = ForceRecord(force);
    SRivalSurvey survey;
    for (int i = 0; i < kInfluenceSlots; ++i) {
        const SInfluenceSlot* slot = town.GetInfluenceEntry(i);
        if (slot == nullptr || slot->force == force) continue;
        // Without a force record there can be no war, so a survey limited to enemies then finds
        // nobody.
        if (!allRivals && (self == nullptr || !self->IsAtWarWith(slot->force))) continue;
        const auto k = static_cast<std::size_t>(i);
        survey.contestable[k] = true;
        survey.shares[k] = slot->share;
        // The base edition's raises know no protection: a rival can lose its whole share.
        if (protectHome && !edition::kIsBase)
            survey.protection[k] = town.CountHomeFleets(slot->force);
        survey.pool += std::max(slot->share - survey.protection[k], 0);
        ++survey.count;
    }
    return survey;
}

// The rivals' shares after they pay `take` between them: each owes an equal due, visited from
// the last slot up; what one cannot pay above its protection is carried to the next, and the
// remainder of the division falls on the lowest slot that still has something above its
// protection. What nobody could pay is not paid.
std::array<int, kInfluenceSlots> PayFromRivals(const SRivalSurvey& rivals, int take) {
    // With shares 50, 30 and 2, no protection and take 10, the due is 3 and the remainder 1. The
    // last slot pays its 2 and carries 1, the middle one pays 3 + 1 and ends at 26, the first pays
    // 3 and then the remainder, and ends at 46.
    std::array<int, kInfluenceSlots> shares = rivals.shares;
    // The caller must have ruled out a count of 0, which would divide by zero here.
    const int due = take / rivals.count;
    const int remainder = take % rivals.count;
    int carry = 0;
    for (int i = kInfluenceSlots - 1; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        if (!rivals.contestable[k]) continue;
        int& share = shares[k];
        const int p = rivals.protection[k];
        if (p + due <= share) {
            share -= due;
            // After its own due the rival also covers carried debt, but only as far as its share
            // stays at or above the protection.
            const int extra = std::min(carry, share - p);
            share -= extra;
            carry -= extra;
        } else if (p < share) {
            carry += due - (share - p);
            share = p;
        } else {
            carry += due;
        }
    }
    if (remainder > 0) {
        for (std::size_t k = 0; k < shares.size(); ++k) {
            if (rivals.contestable[k] && shares[k] > rivals.protection[k]) {
                // The remainder is taken whole, so a share of 1 can fall below zero here;
                // RaiseShare counts such a share as 0 when it adds up what was paid.
                shares[k] -= remainder;
                break;
            }
        }
    }
    return shares;
}

}  // namespace

// Null stands both for a number outside the slots and for an empty slot, so callers can loop over
// all slots and skip nulls.
const SInfluenceSlot* CTown::GetInfluenceEntry(int i) const {
    if (i < 0 || i >= kInfluenceSlots) return nullptr;
    const SInfluenceSlot& slot = m_influence[static_cast<std::size_t>(i)];
    return slot.IsEmpty() ? nullptr : &slot;
}

int CTown::FindSlotOf(int force) const {
    // Looking for no force must not match any slot, so GetShare of none is 0.
    if (force == kForceNone) return -1;
    for (int i = 0; i < kInfluenceSlots; ++i)
        if (m_influence[static_cast<std::size_t>(i)].force == force) return i;
    return -1;
}

int CTown::FirstFreeSlot() const {
    for (int i = 0; i < kInfluenceSlots; ++i)
        if (m_influence[static_cast<std::size_t>(i)].IsEmpty()) return i;
    return -1;
}

// A share of 0 or less clears the whole slot, force included, and one above 100 is cut to 100. The
// order is left alone so that loops over slot numbers stay valid; the caller sorts afterwards
// where needed.
void CTown::SetSlotShare(int slot, int share) {
    SInfluenceSlot& s = m_influence[static_cast<std::size_t>(slot)];
    if (share <= 0) {
        s = SInfluenceSlot{};
    } else {
        s.share = static_cast<std::uint8_t>(std::min(share, 100));
    }
}

int CTown::GetShare(int force) const {
    const int slot = FindSlotOf(force);
    return slot < 0 ? 0 : m_influence[static_cast<std::size_t>(slot)].share;
}

int CTown::GetPlayerShare() const {
    return GetShare(HeroForceIndex());
}

// Looking at slot 0 is enough because the largest share stands first.
int CTown::GetRulingForce() const {
    const SInfluenceSlot& first = m_influence[0];
    return !first.IsEmpty() && first.share == 100 ? first.force : kForceNone;
}

int CTown::CountShareHolders() const {
    int count = 0;
    for (const SInfluenceSlot& slot : m_influence)
        if (!slot.IsEmpty()) ++count;
    return count;
}

int CTown::GetTotalShare() const {
    int total = 0;
    for (const SInfluenceSlot& slot : m_influence)
        if (!slot.IsEmpty()) total += slot.share;
    return total;
}

// Lists the holders from the largest share down and stops quietly when the span is full.
int CTown::ListShareForces(std::span<int> out) const {
    std::size_t count = 0;
    for (const SInfluenceSlot& slot : m_influence)
        if (!slot.IsEmpty() && count < out.size()) out[count++] = slot.force;
    return static_cast<int>(count);
}

int CTown::ListShareRivals(int force, std::span<int> out, bool warOnly) const {
    const CForce* self = ForceRecord(force);
    std::size_t count = 0;
    for (const SInfluenceSlot& slot : m_influence) {
        if (slot.IsEmpty() || slot.force == force || count == out.size()) continue;
        if (warOnly && (self == nullptr || !self->IsAtWarWith(slot.force))) continue;
        out[count++] = slot.force;
    }
    return static_cast<int>(count);
}

bool CTown::HoldsShareWithout(int force, int other) const {
    return GetShare(force) > 0 && GetShare(other) <= 0;
}

// Answers the number of enemy holders, not just whether there is one.
int CTown::HasEnemyShare(int force) const {
    std::array<int, kInfluenceSlots> enemies{};
    return ListShareRivals(force, enemies, true);
}

// The force's own share counts as friendly, as do those of its allies, of the force at its head
// and of forces that it heads itself.
bool CTown::HasFriendlyShare(int force) const {
    const CForce* self = ForceRecord(force);
    if (self == nullptr) return false;
    for (const SInfluenceSlot& slot : m_influence) {
        if (slot.IsEmpty()) continue;
        const int holder = slot.force;
        const CForce* other = ForceRecord(holder);
        if (holder == force || self->GetRelation(holder) == kRelationAllied ||
            holder == self->GetHeadForceIndex() ||
            (other != nullptr && other->GetHeadForceIndex() == force)) {
            return true;
        }
    }
    return false;
}

// True only for a newcomer: it needs both an empty slot and unclaimed points, since shares of 60
// and 40 leave a slot but no room.
bool CTown::HasRoomForForce(int force) const {
    if (IsHeroRestricted() && force != HeroForceIndex()) return false;
    if (GetShare(force) > 0) return false;
    return CountShareHolders() < kInfluenceSlots && GetTotalShare() < 100;
}

// Looks at slots alone, so it can be true in a town whose 100 points are all taken.
bool CTown::HasSlotFor(int force) const {
    if (IsHeroRestricted() && force != HeroForceIndex()) return false;
    return GetShare(force) > 0 || CountShareHolders() < kInfluenceSlots;
}

// Adds up the points that the force cannot win: its own, those of holders it is not at war with,
// and the protected part of its enemies' shares. With own 40, a neutral 30 and an enemy 30 guarded
// by 5 fleets, 75 are fixed and a gain is possible; if that enemy made peace the sum would be 100
// and the answer no.
bool CTown::CanGainShare(int force, bool mustHold) const {
    if (IsHeroRestricted() && force != HeroForceIndex()) return false;
    const int own = GetShare(force);
    if (mustHold && own <= 0) return false;
    if (own <= 0 && (CountShareHolders() >= kInfluenceSlots || GetTotalShare() >= 100)) {
        return false;
    }
    const CForce* self = ForceRecord(force);
    int kept = own;
    for (const SInfluenceSlot& slot : m_influence) {
        if (slot.IsEmpty() || slot.force == force) continue;
        const bool atWar = self != nullptr && self->IsAtWarWith(slot.force);
        kept += atWar ? std::min<int>(slot.share, CountHomeFleets(slot.force)) : slot.share;
    }
    return kept < 100;
}

// The hero's own share is part of the answer: rivals at 30 and 25 leave 45, whatever the hero
// holds of it.
int CTown::GetShareOpenToHero() const {
    const int hero = HeroForceIndex();
    int open = 100;
    for (const SInfluenceSlot& slot : m_influence)
        if (!slot.IsEmpty() && slot.force != hero) open -= slot.share;
    return open;
}

// All fleets of the force count when this town is its home, wherever they are; in any other town
// it has none.
int CTown::CountHomeFleets(int force) const {
    const CForce* record = ForceRecord(force);
    if (record == nullptr || record->GetHomeTownIndex() != GetIndex()) return 0;
    return GetFleetTable().CountFleetsOfForce(force);
}

// Larger shares move to the front by plain exchange. Equal shares may swap places, so nothing
// should depend on the order among ties.
void CTown::SortInfluence() {
    for (std::size_t i = 0; i + 1 < m_influence.size(); ++i) {
        for (std::size_t j = i + 1; j < m_influence.size(); ++j) {
            if (m_influence[j].share > m_influence[i].share)
                std::swap(m_influence[i], m_influence[j]);
        }
    }
}

// Answers false only when nothing was changed. For example, with own 20 and two unprotected
// enemies at 50 and 30, a raise of 10 finds no room, takes 5 from each and leaves 45, 30 and 25.
bool CTown::RaiseShare(int force, int amount, bool allRivals, bool protectHome) {
    if (!IsForceNumber(force) || amount <= 0) return false;
    // A restricted town takes raises for other forces only while an event walk is running.
    if (IsHeroRestricted() && force != HeroForceIndex() && !IsEventWalkRunning()) return false;
    const int own = GetShare(force);
    const int gain = std::min(amount, 100 - own);
    if (gain <= 0) return false;
    bool othersHold = false;
    for (const SInfluenceSlot& slot : m_influence)
        othersHold = othersHold || (!slot.IsEmpty() && slot.force != force);
    // With no rival the gain always fits, so the table is rebuilt with the force in slot 0.
    if (!othersHold) {
        m_influence.fill(SInfluenceSlot{});
        m_influence[0] = {static_cast<std::uint8_t>(force), static_cast<std::uint8_t>(own + gain)};
        SortInfluence();
        return true;
    }
    // The slot is fixed before the rivals pay and stays valid because nothing is sorted until the
    // end. A newcomer facing full slots is refused here, even if the raise would have wiped out a
    // rival.
    int slot = FindSlotOf(force);
    if (slot < 0) slot = FirstFreeSlot();
    if (slot < 0) return false;
    const int room = 100 - GetTotalShare();
    int newShare = own + gain;
    if (gain > room) {
        const SRivalSurvey rivals = SurveyRivals(*this, force, allRivals, protectHome);
        // Free room is used up before any rival pays, and a total above 100 counts as no room.
        const int free = std::max(room, 0);
        if (rivals.count == 0) {
            newShare = own + free;
        } else {
            // Capping the demand at the pool keeps the rivals from being asked for more than they
            // hold above protection.
            const int take = std::min(gain - free, rivals.pool);
            const auto shares = PayFromRivals(rivals, take);
            // The force gains what the rivals actually gave up: a due that no later rival could
            // carry would otherwise be gained from nobody and lift the shares above 100.
            int paid = 0;
            for (int i = 0; i < kInfluenceSlots; ++i) {
                const auto k = static_cast<std::size_t>(i);
                if (!rivals.contestable[k]) continue;
                paid += rivals.shares[k] - std::max(shares[k], 0);
                SetSlotShare(i, shares[k]);
            }
            newShare = own + free + paid;
        }
    }
    // Reaching this with no gain means no room and no payment, so the rivals' slots still hold
    // their old values.
    if (newShare <= own) return false;
    m_influence[static_cast<std::size_t>(slot)] = {static_cast<std::uint8_t>(force),
                                                   static_cast<std::uint8_t>(newShare)};
    SortInfluence();
    return true;
}

bool CTown::LowerShare(int force, int amount) {
    const int slot = FindSlotOf(force);
    if (slot < 0 || amount <= 0) return false;
    SetSlotShare(slot, m_influence[static_cast<std::size_t>(slot)].share - amount);
    SortInfluence();
    return true;
}

// Compares by force and not by slot, since sorting may have moved the holders. A force pushed out
// is told a new share of 0, and a force whose share is the same as before is told nothing.
void CTown::ReportShareChanges(const std::array<SInfluenceSlot, kInfluenceSlots>& before,
                               int gainer) {
    // Every force that held a share before, then every new holder (from 0).
    std::array<SInfluenceSlot, kInfluenceSlots * 2> told{};
    std::size_t count = 0;
    for (const SInfluenceSlot& slot : before)
        if (!slot.IsEmpty()) told[count++] = slot;
    for (const SInfluenceSlot& slot : m_influence) {
        const bool held = std::any_of(before.begin(), before.end(), [&](const SInfluenceSlot& b) {
            return b.force == slot.force;
        });
        if (!slot.IsEmpty() && !held) told[count++] = {slot.force, 0};
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int now = GetShare(told[i].force);
        if (now != told[i].share)
            ReportShareChange(told[i].force, GetIndex(), now - told[i].share, now, gainer);
    }
}

bool CTown::ChangeShare(int force, int amount, bool allRivals, bool protectHome) {
    if (amount == 0) return false;
    // The copy must be taken before any change, as the reports are worked out from it. If a raise
    // of 10 comes wholly from one rival, the rival is told -10 and the force +10.
    const std::array<SInfluenceSlot, kInfluenceSlots> before = m_influence;
    bool changed = false;
    if (amount < 0) {
        changed = LowerShare(force, -amount);
    } else {
        changed = RaiseShare(force, amount, allRivals, protectHome);
        // A force without a home town makes its first town its home; a raise that was refused
        // gave it no town.
        CForce* record = ForceRecord(force);
        if (changed && record != nullptr && record->GetHomeTownIndex() == edition::kTownNone)
            record->SetHomeTown(GetIndex());
    }
    ReportShareChanges(before, force);
    return changed;
}

// The loss is split by the number of holders: 12 for one, 6 each for two, 4 each for three. As all
// lose the same amount, their order stays right without a sort.
bool CTown::SufferAttack(int attacker) {
    const int holders = CountShareHolders();
    if (holders == 0) return false;
    const int loss = kAttackLoss / holders;
    for (int i = 0; i < kInfluenceSlots; ++i) {
        // A copy, because SetSlotShare may clear the slot while its force is still needed below.
        const SInfluenceSlot slot = m_influence[static_cast<std::size_t>(i)];
        if (slot.IsEmpty()) continue;
        SetSlotShare(i, slot.share - loss);
        CForce* record = ForceRecord(slot.force);
        if (record != nullptr && attacker != kForceNone)
            record->AddGoodwill(attacker, kAttackGoodwillLoss);
        ReportShareChange(slot.force, GetIndex(), kAttackGoodwillLoss,
                          m_influence[static_cast<std::size_t>(i)].share, kForceNone);
    }
    // The attacker needs a slot left empty after the losses, and gains only from free room and
    // from forces it is at war with. ChangeShare takes its snapshot after the losses, so it does
    // not report them again.
    if (attacker != kForceNone && CountShareHolders() < kInfluenceSlots)
        ChangeShare(attacker, kAttackGain, false, true);
    return true;
}

// The cargo must fill at least half the holds, rounded down: with 41 holds, 20 loads are enough
// and 19 are not. Once past these tests the answer is true, even if the share could not grow.
bool CTown::TradeInfluence(int force, int good, int loads, int holds) {
    if (GetShare(force) >= kTradeShareLimit || holds / 2 > loads) return false;
    // Read before the change so that a loss to this trader can be noticed below.
    const int heroBefore = GetPlayerShare();
    // Trade takes from every rival, at war or not, and ignores the protection by home fleets.
    ChangeShare(force, kTradeGain, true, false);
    CForce* record = ForceRecord(force);
    if (record == nullptr) return true;
    Presenter& presenter = GetPresenter();
    const CPerson* leader = GetPersonTable().GetPersonRecord(record->GetLeaderIndex());
    if (IsDiscovered() && leader != nullptr && leader->GetFamiliarity() > 0) {
        const std::string goodName = good >= 0 && good < edition::kTradeGoodCount
                                         ? GetTradingItemTable().GetTradingItem(good).GetName()
                                         : std::string{};
        const MessageArg args[] = {GetName(), record->GetName(), goodName};
        presenter.ShowMessageId(kMessageTradeGain, args);
    }
    if (heroBefore > 0 && GetPlayerShare() < heroBefore) {
        presenter.PlayEffect(kEffectShareLost, 2, 1);
        const CForce* hero = ForceRecord(HeroForceIndex());
        const MessageArg args[] = {hero != nullptr ? hero->GetName() : std::string{}};
        presenter.ShowMessageId(kMessageHeroShareLost, args);
    }
    return true;
}

// Takes 2 points, or what is left of them, and can hand 1 to the gainer.
bool CTown::ErodeShare(int force, int gainer) {
    const int slot = FindSlotOf(force);
    if (slot < 0) return false;
    SetSlotShare(slot, m_influence[static_cast<std::size_t>(slot)].share - kErosion);
    SortInfluence();
    // A gainer must already hold a share here. While the total is at most 100 the erosion has just
    // freed a point, so this raise fits into free room and no rival pays for it.
    if (gainer != kForceNone && GetShare(gainer) > 0) RaiseShare(gainer, 1, false, true);
    ReportShareChange(force, GetIndex(), -kErosion, GetShare(force), gainer);
    return true;
}

// Drops the whole share without reporting it to any force; a caller that wants the force told must
// do so itself.
bool CTown::RemoveForceShare(int force) {
    const int slot = FindSlotOf(force);
    if (slot < 0) return false;
    m_influence[static_cast<std::size_t>(slot)] = SInfluenceSlot{};
    SortInfluence();
    return true;
}

}  // namespace nv7
