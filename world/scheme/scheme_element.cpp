/*
 * Keeps the table of pending schemes and carries them out when they fall due. Setup fills a record
 * and computes its due tick, the daily pass in Update picks the due ones, and Execute hands the
 * two forces and the agent to the function for that kind. A record's kind doubles as its in-use
 * mark, so finishing or cancelling a scheme only sets it to kSchemeFree, and the other fields then
 * mean nothing. Setup checks the same ranges that Transfer uses for the save file.
 */
#include "world/scheme/scheme_element.h"

#include <algorithm>

#include "world/calendar.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/save/save_data_file.h"
#include "world/scheme/scheme_kinds.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr std::string_view kSchemeKindNames[kSchemeKindCount] = {
    "親善", "締結協議", "撕毀協議",   "停戰", "宣戰布告",
    "威壓", "引導艦隊", "製作假文書", "壞話", "收買",
};

// The diplomatic kinds: they wait while the hero fights a sea battle, and the hero's force
// comes to know the actor's leader through them.
constexpr int kLastDiplomaticKind = kSchemeIntimidate;

// The none value is accepted although it lies outside the table, because a scheme may leave a
// field unused.
bool IsIndexOrNone(int value, int count, int none) {
    return (value >= 0 && value < count) || value == none;
}

// Agents are persons, the player's own number among them.
constexpr int kAgentCount = edition::kPersonCount + 1;

}  // namespace

std::string_view GetSchemeKindName(int kind) {
    if (kind < 0 || kind >= kSchemeKindCount) return {};
    return kSchemeKindNames[kind];
}

// The record's number is read before the reset and put back after it, so the fresh record keeps
// its place in the table.
void CScheme::NewGame(const SGameSeed& seed) {
    (void)seed;
    const int index = GetIndex();
    *this = CScheme{};
    SetIndex(index);
}

// Every check comes before the first write, so a rejected call leaves the record as it was. It
// does not test whether the record is in use: a caller that wants a free one gets it from
// FindFreeScheme.
bool CScheme::Setup(int kind, int actor, int agent, int target, int days, int extra1, int extra2) {
    if (kind < 0 || kind >= kSchemeKindCount) return false;
    if (!IsIndexOrNone(actor, edition::kForceCount, edition::kForceNone) ||
        !IsIndexOrNone(agent, kAgentCount, edition::kPersonNone) ||
        !IsIndexOrNone(target, edition::kForceCount, edition::kForceNone) ||
        !IsIndexOrNone(extra1, edition::kTownCount, edition::kTownNone) ||
        !IsIndexOrNone(extra2, edition::kForceCount, edition::kForceNone))
        return false;
    m_kind = static_cast<std::uint8_t>(kind);
    m_actor = static_cast<std::uint8_t>(actor);
    m_agent = static_cast<std::uint8_t>(agent);
    m_target = static_cast<std::uint8_t>(target);
    m_extra1 = static_cast<std::uint8_t>(extra1);
    m_extra2 = static_cast<std::uint8_t>(extra2);
    // The sum is made in signed 64 bits and clamped, so a very long delay stops at the highest
    // tick instead of wrapping round to an early one, and a negative result becomes 0.
    const long long due = static_cast<long long>(GetWorld().GetTickCount()) +
                          static_cast<long long>(kTicksPerDay) * days;
    m_dueTick = static_cast<std::uint32_t>(std::clamp(due, 0LL, 0xffffffffLL));
    return true;
}

bool CScheme::InvolvesHero() const {
    const int hero = HeroForceIndex();
    return m_actor == hero || m_target == hero;
}

bool CScheme::InvolvesHeroAnywhere() const {
    return InvolvesHero() || m_extra2 == HeroForceIndex();
}

// A scheme gets one attempt. If either force has no record nothing is carried out, yet the record
// is still freed.
void CScheme::Execute() {
    // The test after the run uses this copy, so it holds even if the record is cancelled during
    // the run.
    const int kind = m_kind;
    CForceElement& forces = GetForceTable();
    CForce* actor = forces.GetForceRecord(m_actor);
    CForce* target = forces.GetForceRecord(m_target);
    if (actor != nullptr && target != nullptr) {
        const schemes::SSchemeParties parties{
            *actor, *target, GetPersonTable().GetPersonRecord(m_agent), m_extra1, m_extra2};
        switch (kind) {
            case kSchemeGoodwill:
                schemes::RunGoodwill(parties);
                break;
            case kSchemeAlliance:
                schemes::RunAlliance(parties);
                break;
            case kSchemeBreakAlliance:
                schemes::RunBreakAlliance(parties);
                break;
            case kSchemeCeasefire:
                schemes::RunCeasefire(parties);
                break;
            case kSchemeDeclareWar:
                schemes::RunDeclareWar(parties);
                break;
            case kSchemeIntimidate:
                schemes::RunIntimidate(parties);
                break;
            case kSchemeLureFleet:
                schemes::RunLureFleet(parties);
                break;
            case kSchemeForgeDocuments:
                schemes::RunForgeDocuments(parties);
                break;
            case kSchemeSlander:
                schemes::RunSlander(parties);
                break;
            case kSchemeBribe:
                schemes::RunBribe(parties);
                break;
            default:
                break;
        }
        // This relies on the diplomatic kinds being numbered first, 0 to 5. It applies even when
        // the run returned early, for example a war declared on a force already at war.
        if (kind <= kLastDiplomaticKind && target->IsHeroForce()) {
            if (CPerson* leader = actor->GetLeader()) leader->SetFamiliarity(1, true);
        }
    }
    // Freed only after the run, so the slot still counts as in use meanwhile and FindFreeScheme
    // does not hand it out.
    m_kind = kSchemeFree;
}

// Serves both saving and loading, so the order of the calls fixes the record's layout. Each call
// stands before "&& ok" so that it is made even after a failure and the later fields are still
// transferred.
bool CScheme::Transfer(CSaveDataFile& file) {
    bool ok = file.TransferIndex(m_kind, kSchemeKindCount, kSchemeFree);
    ok = file.TransferIndex(m_actor, edition::kForceCount, edition::kForceNone) && ok;
    ok = file.TransferIndex(m_agent, kAgentCount, edition::kPersonNone) && ok;
    ok = file.TransferIndex(m_target, edition::kForceCount, edition::kForceNone) && ok;
    ok = file.TransferIndex(m_extra1, edition::kTownCount, edition::kTownNone) && ok;
    ok = file.TransferIndex(m_extra2, edition::kForceCount, edition::kForceNone) && ok;
    ok = file.Transfer(m_dueTick) && ok;
    return ok;
}

CScheme* CSchemeElement::GetSchemeRecord(int n) {
    if (n < 0 || n >= kCount) return nullptr;
    return &m_schemes[n];
}

void CSchemeElement::NewGame(const SGameSeed& seed) {
    m_schemes.NewGameAll(seed);
}

bool CSchemeElement::Save(CSaveDataFile& file) {
    m_schemes.SaveAll(file);
    return true;
}

bool CSchemeElement::Load(CSaveDataFile& file) {
    m_schemes.LoadAll(file);
    return true;
}

void CSchemeElement::Update(const SCalendar& calendar) {
    if (!calendar.IsFirstTickOfDay()) return;
    const bool inBattle = GetMobileShipTable().InBattle();
    for (CScheme& scheme : m_schemes) {
        // A due tick equal to the current one counts as due. One that falls within a day waits for
        // the first tick of the next day.
        if (!scheme.IsInUse() || scheme.GetDueTick() > calendar.ticks) continue;
        // A scheme held back stays in the table unchanged and is tried again on each following day
        // until the battle is over.
        if (inBattle && scheme.GetKind() <= kLastDiplomaticKind && scheme.InvolvesHero()) continue;
        scheme.Execute();
    }
}

// The third force comes before the town here, the reverse of Setup's order. Both are plain
// integers, so swapped arguments would compile unnoticed.
bool CSchemeElement::HasScheme(int kind, int actor, int target, int extra2, int extra1) const {
    for (const CScheme& scheme : m_schemes) {
        if (!scheme.IsInUse() || scheme.GetKind() != kind || scheme.GetActor() != actor ||
            scheme.GetTarget() != target)
            continue;
        if (extra2 != edition::kForceNone && scheme.GetExtra2() != extra2) continue;
        if (extra1 != edition::kTownNone && scheme.GetExtra1() != extra1) continue;
        return true;
    }
    return false;
}

// The range is cut to the table, so -5 to 100 searches 0 to 23; an empty range gives -1 like a
// full one.
int CSchemeElement::FindFreeScheme(int first, int end) const {
    for (int n = std::max(first, 0); n < std::min(end, kCount); ++n)
        if (!m_schemes[n].IsInUse()) return n;
    return -1;
}

void CSchemeElement::CancelSchemesOf(int force) {
    // The none value stands for "any third force" in a scheme: it names no force to let go of.
    if (force < 0 || force >= edition::kForceCount) return;
    for (CScheme& scheme : m_schemes) {
        // Cancelling only frees the record: the scheme is dropped with no message, goodwill change
        // or experience for its agent.
        if (scheme.IsInUse() && (scheme.GetActor() == force || scheme.GetTarget() == force ||
                                 scheme.GetExtra2() == force))
            scheme.Cancel();
    }
}

}  // namespace nv7
