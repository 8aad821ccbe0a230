/*
 * Seats the flagship's crew by personal restrictions first and skill second. CanBePostedTo answers
 * for the restrictions and SkillIn for a person's worth in a room, and the ranking functions build
 * on both. AutoPost clears the post slots, seats the player, collects the free members in a pool
 * and hands that pool to PostBestCandidate row by row, then to PostRestingPerson for whoever is
 * left. A seated member is taken out of the pool, so it holds those still waiting for a room. The
 * slots themselves are shared state in the player fleet data.
 */
#include "screens/deck_posting_rules.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <array>
#include <utility>

#include "core/random.h"
#include "game/events/event.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// A cabin kind whose record carries this skill number tests no skill: SkillIn gives 0 for it and
// ListPostCandidates leaves its list unsorted.
constexpr int kNoSkill = 11;
constexpr int kCaptainsCabin = 5;
constexpr int kChapel = 18;
constexpr int kGalley = 15;
constexpr int kSingleRoom = 12;
constexpr int kRecreationRoom = 16;
constexpr int kLookout = 1;
constexpr int kCook = 27;
// The story event that lets the cook aboard.
constexpr int kCookAboardFlag = 2;
// The crew list's groups: the player, the seated persons, the force members without a fleet.
constexpr int kAllCrew = 15;
constexpr int kFreeForceMembers = 8;

// Cabin kinds per row; columns trade, battle, exploration.
constexpr std::array<std::array<int, 3>, kAutoPostRows> kFillOrder{{
    {3, 7, 0},    {20, 8, 0},  {0, 0, 0},   {0, 0, 4},   {0, 0, 1},   {4, 4, 6},  {6, 1, 3},
    {18, 13, 18}, {14, 6, 14}, {15, 7, 15}, {17, 8, 17}, {13, 7, 13}, {1, 1, 8},  {19, 7, 7},
    {7, 8, 19},   {8, 2, 20},  {7, 2, 8},   {8, 2, 7},   {7, 15, 8},  {8, 18, 7}, {7, 14, 8},
    {8, 17, 7},   {2, 19, 2},  {2, 3, 2},   {2, 20, 2},
}};

bool IsOneOf(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

CPlayerFleetData& FleetData() {
    return GetFleetTable().GetPlayerFleetData();
}

const CPerson* Record(int person) {
    return GetPersonTable().GetPersonRecord(person);
}

// An unknown kind and a kind without a skill both give 0, which PostBestCandidate treats as unfit.
int SkillIn(const CPerson& person, int kind) {
    const SCabinKind* record = GetCabinKind(kind);
    if (record == nullptr || record->skill == kNoSkill) return 0;
    return person.GetSkillInCabin(record->skill, kind);
}

// The member leaves the pool; the last one takes his place.
void TakeFromPool(std::vector<int>& pool, std::size_t at) {
    // The order of the pool is not kept, and the index must lie inside it. Taking index 1 of {4,
    // 9, 6, 7} leaves {4, 7, 6}.
    pool[at] = pool.back();
    pool.pop_back();
}

}  // namespace

bool IsCookAboard() {
    return TheEvent().GetFlagSet().Test(kCookAboardFlag);
}

bool CanBePostedTo(const CPerson& person, int kind) {
    if (person.IsPlayer()) return true;
    const int n = person.GetNumber();
    // These four persons may use kinds 1, 12 and 16 besides their own rooms in the switch below.
    // Person 38 may thus sit in kinds 1, 12, 15 and 16 and nowhere else.
    if (IsOneOf(n, {32, 33, 34, 38}) && IsOneOf(kind, {kLookout, kSingleRoom, kRecreationRoom}))
        return true;
    switch (n) {
        case 15:
        case 20:
        case 28:
            return kind != kChapel && kind != kCaptainsCabin;
        case kCook:
            // The flag counts for the single room too, so before it is set person 27 may sit
            // nowhere.
            return (kind == kGalley || kind == kSingleRoom) && IsCookAboard();
        case 32:
            return IsOneOf(kind, {3, 6, 14, 15});
        case 33:
            return IsOneOf(kind, {0, 2, 7, 13});
        case 34:
            return IsOneOf(kind, {15, 19});
        case 38:
            return kind == kGalley;
        default:
            return kind != kCaptainsCabin;
    }
}

int ListPostCandidates(std::vector<int>& persons, int kind) {
    FleetData().ListCrewNumbers(kAllCrew, persons);
    // Null records are dropped here, which lets the sort below dereference Record(n) without a
    // test.
    std::erase_if(persons, [kind](int n) {
        const CPerson* p = Record(n);
        return p == nullptr || !CanBePostedTo(*p, kind) || !p->IsQualifiedForCabin(kind);
    });
    const SCabinKind* record = GetCabinKind(kind);
    if (record == nullptr || record->skill == kNoSkill) return static_cast<int>(persons.size());
    std::vector<int> values;
    for (const int n : persons)
        values.push_back(SkillIn(*Record(n), kind));
    // By exchange, a later place taking an earlier one only when strictly greater.
    for (std::size_t i = 0; i < persons.size(); ++i)
        for (std::size_t j = i + 1; j < persons.size(); ++j)
            if (values[j] > values[i]) {
                // Both vectors are swapped together, so values[i] stays the skill of persons[i].
                // Skills 3, 5, 4 become 5, 3, 4 in the first round and 5, 4, 3 in the second.
                std::swap(values[i], values[j]);
                std::swap(persons[i], persons[j]);
            }
    return static_cast<int>(persons.size());
}

int AutoPostKind(DeckFormation formation, int row) {
    const int column = static_cast<int>(formation);
    // The row and the column are tested before they index the table, so a formation cast from a
    // stray number gives no kind. Row 0 gives 3 for trade, 7 for battle and 0 for exploration.
    if (row < 0 || row >= kAutoPostRows || column < 0 || column > 2) return kNoCabinKind;
    return kFillOrder[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int PostBestCandidate(std::vector<int>& pool, int slot, int kind) {
    std::size_t best = pool.size();
    int bestValue = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const CPerson* p = Record(pool[i]);
        if (p == nullptr || !CanBePostedTo(*p, kind)) continue;
        const int value = SkillIn(*p, kind);
        // Starting from 0 with a strict comparison leaves out members of skill 0 and lets the
        // earliest of equals win.
        if (value > bestValue) {
            bestValue = value;
            best = i;
        }
    }
    if (best == pool.size()) return edition::kPersonNone;
    const int person = pool[best];
    // Only the best member is put to the seat check. If he is refused, the next best is not tried,
    // and slot and pool stay as they were, so he can still be chosen in a later row.
    if (!FleetData().CanSeat(slot, person)) return edition::kPersonNone;
    FleetData().SetPostPerson(slot, person);
    TakeFromPool(pool, best);
    return person;
}

int PostRestingPerson(std::vector<int>& pool, int slot, int kind) {
    bool cookAside = false;
    // Of the kinds AutoPost passes here, 16 and 12, CanBePostedTo can refuse only person 27, so he
    // alone is taken aside while the others are compared.
    if (const auto cook = std::find(pool.begin(), pool.end(), kCook); cook != pool.end()) {
        const CPerson* record = Record(kCook);
        if (record == nullptr || !CanBePostedTo(*record, kind)) {
            pool.erase(cook);
            cookAside = true;
        }
    }
    // The greatest of a measure wins, the first on a tie; 0 never wins.
    const auto pickGreatest = [&pool](auto measure) {
        std::size_t best = pool.size();
        int bestValue = 0;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const CPerson* p = Record(pool[i]);
            const int value = p != nullptr ? measure(*p) : 0;
            if (value > bestValue) {
                bestValue = value;
                best = i;
            }
        }
        return best;
    };
    // Each measure is used only when the one before found nobody above 0. With conditions 0, 2, 2
    // the second member wins at once; with all at 0 the gap between base skill 0 and life decides.
    std::size_t winner = pickGreatest([](const CPerson& p) { return p.GetCondition(); });
    if (winner == pool.size())
        winner =
            pickGreatest([](const CPerson& p) { return p.GetBaseSkill(0, false) - p.GetLife(); });
    // The draw is made only from a pool with members, since an empty one has no index to give.
    if (winner == pool.size() && !pool.empty())
        winner = static_cast<std::size_t>(Random(static_cast<int>(pool.size())));
    int person = edition::kPersonNone;
    if (winner < pool.size()) {
        person = pool[winner];
        FleetData().SetPostPerson(slot, person);
        TakeFromPool(pool, winner);
    }
    // He returns at the end of the pool, even when nobody was seated, so a caller looping until
    // the pool is empty needs a stop of its own.
    if (cookAside) pool.push_back(kCook);
    return person;
}

void AutoPost(DeckFormation formation) {
    CPlayerFleetData& data = FleetData();
    // All slots are emptied before the rows run, so the search for free rooms sees the whole ship.
    for (int slot = 0; slot < kPostSlotCount; ++slot)
        data.ClearPost(slot);
    const int player = GetGameContext().CurrentHero();
    if (data.CanSeat(kPlayerPostSlot, player)) data.SetPostPerson(kPlayerPostSlot, player);
    std::vector<int> pool;
    data.ListCrewNumbers(kFreeForceMembers, pool);
    // A kind that stands in several rows can fill several rooms. Trade has kind 0 in rows 2, 3 and
    // 4, so up to three such rooms get their best member; a row without a free room is passed
    // over.
    for (int row = 0; row < kAutoPostRows && !pool.empty(); ++row) {
        const int kind = AutoPostKind(formation, row);
        const int slot = data.FindFreeSlotOfCabinKind(kind);
        if (slot != kNoPostSlot) PostBestCandidate(pool, slot, kind);
    }
    if (!pool.empty()) {
        // One member at most goes to the recreation room; the rest try the single rooms.
        const int slot = data.FindFreeSlotOfCabinKind(kRecreationRoom);
        if (slot != kNoPostSlot) PostRestingPerson(pool, slot, kRecreationRoom);
    }
    // Each round seats one member or ends the loop. When the single rooms run out, the remaining
    // members stay without a post.
    while (!pool.empty()) {
        const int slot = data.FindFreeSlotOfCabinKind(kSingleRoom);
        if (slot == kNoPostSlot) break;
        // A pool of only the cook who may not rest there seats nobody: stop rather than spin.
        if (PostRestingPerson(pool, slot, kSingleRoom) == edition::kPersonNone) break;
    }
}

}  // namespace nv7

#endif
