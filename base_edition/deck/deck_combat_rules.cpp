/*
 * Settles the melee and the duel by random rolls over the persons' records. LineUpCloseCombat
 * builds one list, own side first and enemies after it; FightCloseCombat walks the own half and
 * finds each opponent by position, not by index. The melee only counts results and takes no life.
 * In the duel FightDuel repeats DuelExchange, which lowers the life stored in the person record,
 * so the loss outlasts the fight.
 */
#include "base_edition/deck/deck_combat_rules.h"

#include <algorithm>
#include <cstdlib>

#include "core/game_state.h"
#include "core/random.h"
#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr int kSwordsmanshipSkill = 5;
constexpr int kLuckAttribute = 5;
constexpr int kOfficerPosts = 8;
constexpr int kFirstCrewPosition = 8;
constexpr int kLastCrewPosition = 30;
constexpr std::array<int, 3> kOfficerStands{4, 5, 6};

CPerson* PersonOf(int n) {
    return GetPersonTable().GetPersonRecord(n);
}

int SwordsmanshipOf(int n) {
    return Swordsmanship(PersonOf(n));
}

int PostPerson(int slot) {
    return GetFleetTable().GetPlayerFleetData().GetPostPerson(slot);
}

// Where a spare sailor may stand: a deck, gun or hold cabin nobody is posted at.
bool IsStandingPlace(int kind) {
    return kind == 6 || kind == 7 || kind == 8 || (kind >= 12 && kind <= 20);
}

}  // namespace

// --- The crew melee ---

SCloseCombatLineUp LineUpCloseCombat(int enemyPerson, bool showEnemyCommander) {
    SCloseCombatLineUp lineUp;
    std::vector<int> officers;
    for (int slot = 0; slot < kOfficerPosts; ++slot)
        if (const int p = PostPerson(slot); p != edition::kPersonNone) officers.push_back(p);
    // Strongest first; equal swordsmen keep the order they have at the moment of comparing.
    for (std::size_t i = 0; i < officers.size(); ++i)
        for (std::size_t j = i + 1; j < officers.size(); ++j)
            if (SwordsmanshipOf(officers[j]) > SwordsmanshipOf(officers[i]))
                std::swap(officers[i], officers[j]);
    int fighters = 0;
    for (std::size_t i = 0; i < officers.size() && i < kOfficerStands.size(); ++i) {
        lineUp.figures.push_back({officers[i], kOfficerStands[i]});
        ++fighters;
    }
    for (int position = kFirstCrewPosition; position <= kLastCrewPosition; ++position) {
        const int p = PostPerson(position);
        if (p == edition::kPersonNone) continue;
        lineUp.figures.push_back({p, position});
        // The bystander takes a place but is not counted: two officers and he still call for two
        // spare sailors, which makes five own figures if there is room.
        if (p != kBystanderPerson) ++fighters;
    }
    if (fighters < kMeleeFighters) {
        std::vector<int> places;
        if (const CShip* flagship = GetHeroFlagship())
            for (int position = kFirstCrewPosition; position <= kLastCrewPosition; ++position)
                if (IsStandingPlace(flagship->GetCabinKind(position)) &&
                    PostPerson(position) == edition::kPersonNone)
                    places.push_back(position);
        for (int missing = kMeleeFighters - fighters; missing > 0 && !places.empty(); --missing) {
            const auto k = static_cast<std::size_t>(Random(static_cast<int>(places.size())));
            lineUp.figures.push_back({kSpareSailorFigure, places[k]});
            // The last place fills the gap and is dropped from the end, so no place is given
            // twice.
            places[k] = places.back();
            places.pop_back();
        }
    }
    lineUp.ownCount = static_cast<int>(lineUp.figures.size());
    // With no own figure there is no position to copy and no opponent to choose, so the enemy half
    // stays empty too.
    if (lineUp.ownCount == 0) return lineUp;
    const int leader = showEnemyCommander ? enemyPerson : kEnemyLeaderFigure;
    lineUp.figures.push_back({leader, lineUp.figures[0].position});
    for (int i = 1; i < lineUp.ownCount; ++i)
        lineUp.figures.push_back(
            {kEnemySailorFigure, lineUp.figures[static_cast<std::size_t>(i)].position});
    const auto first = static_cast<std::size_t>(lineUp.ownCount);
    // May pick the leader himself, who then stays. With 4 own figures and a roll of 2, entries 4
    // and 6 trade positions, and the leader faces own figure 2.
    const auto k = first + static_cast<std::size_t>(Random(lineUp.ownCount));
    std::swap(lineUp.figures[first].position, lineUp.figures[k].position);
    return lineUp;
}

int FindEnemyAtPost(const SCloseCombatLineUp& lineUp, int position) {
    const int count = static_cast<int>(lineUp.figures.size());
    for (int i = lineUp.ownCount; i < count; ++i)
        if (lineUp.figures[static_cast<std::size_t>(i)].position == position) return i;
    return count;
}

int MeleeEnemyStrength(int commanderSwordsmanship, bool atLeaderPost) {
    // Multiplies before dividing to lose less to rounding: 83 gives 332 / 5 = 66, where 83 / 5 * 4
    // would give 64.
    return atLeaderPost ? commanderSwordsmanship : commanderSwordsmanship * 4 / 5;
}

MeleeOutcome FightMeleePair(int c, int e) {
    const int ownRoll = c + Random(c / 2);
    const int enemyRoll = e + Random(e / 2);
    const int d = std::abs(c - e);
    // The gap in strength is the percentage of decided pairs: 80 against 60 is a draw on rolls 20
    // to 99, and equal swordsmen always draw. The totals here are 80 to 119 against 60 to 89, so
    // the weaker can still win; a tie goes to the own side.
    if (Random(100) >= d) return MeleeOutcome::Draw;
    return ownRoll >= enemyRoll ? MeleeOutcome::Won : MeleeOutcome::Lost;
}

SCloseCombatTally FightCloseCombat(
    const SCloseCombatLineUp& lineUp, int enemyPerson,
    const std::function<void(int own, int enemy, MeleeOutcome outcome)>& onPair) {
    SCloseCombatTally tally;
    if (lineUp.ownCount <= 0) return tally;
    // The leader is the first enemy entry wherever he stands, since the line-up swapped positions
    // and not entries.
    const int leaderPosition = lineUp.figures[static_cast<std::size_t>(lineUp.ownCount)].position;
    // Every enemy's strength comes from the commander's swordsmanship, the sailors' too, and also
    // when he is not shown.
    const int enemyStrength = SwordsmanshipOf(enemyPerson);
    for (int i = 0; i < lineUp.ownCount; ++i) {
        const SCloseCombatFigure& own = lineUp.figures[static_cast<std::size_t>(i)];
        // Counted as a draw because losses are what remains at the end; skipped uncounted, he
        // would be a loss.
        if (own.figure == kBystanderPerson) {
            ++tally.draws;
            continue;
        }
        const int c = SwordsmanshipOf(own.figure);
        // Only the leader himself meets the pair at full strength.
        const int e = MeleeEnemyStrength(enemyStrength, own.position == leaderPosition);
        const MeleeOutcome outcome = FightMeleePair(c, e);
        if (outcome == MeleeOutcome::Draw) ++tally.draws;
        if (outcome == MeleeOutcome::Won) ++tally.wins;
        if (onPair) onPair(i, FindEnemyAtPost(lineUp, own.position), outcome);
    }
    tally.losses = lineUp.ownCount - tally.draws - tally.wins;
    return tally;
}

// --- The duel ---

int Swordsmanship(const CPerson* person) {
    return person != nullptr ? person->GetSkill(kSwordsmanshipSkill) : 0;
}

int RollDuelInitiative(const CPerson* person) {
    const int s = Swordsmanship(person) / 20;
    return s > 0 ? Random(s) : s;
}

int DuelDamage(const CPerson* attacker, const CPerson* defender) {
    // 80 against 60 gives 16 - 6 plus 0 to 2, so 10 to 12. A hit costs at least 1, but the cap on
    // life comes last, so a defender without life or record takes 0.
    const int d = Swordsmanship(attacker) / 5 - Swordsmanship(defender) / 10 + Random(3);
    const int life = defender != nullptr ? defender->GetLife() : 0;
    return std::min(std::max(d, 1), life);
}

bool IsLuckyStrike(const CPerson* person) {
    const int luck = person != nullptr ? person->GetAttribute(kLuckAttribute) : 0;
    // Luck 75 wins on rolls 0 to 6, seven in a hundred; below 10 it never does.
    return luck / 10 > Random(100);
}

int LuckyMoveOf(int person) {
    switch (person) {
        case 3:
        case 10:
        case 22:
            return 1;
        case 15:
        case 20:
            return 4;
        case 1:
        case 17:
            return 5;
        case 14:
            return 6;
        case 6:
            return 7;
        default:
            return 0;
    }
}

// Here 0 also bars the counter itself, so only the five persons listed can turn the second
// fighter's lucky strike.
int CounterMoveOf(int person) {
    switch (person) {
        case 7:
        case 12:
            return 2;
        case 9:
        case 16:
        case 21:
            return 3;
        default:
            return 0;
    }
}

// Indexed by person number, 0 to 22. The entries other than -1 belong to the persons with a move
// in LuckyMoveOf or CounterMoveOf, so a change there needs one here.
int ShoutMessageOf(int person) {
    static constexpr std::array<int, 23> kShouts{-1,   2057, -1,   2048, -1,   -1,   2084, 2049,
                                                 -1,   2052, 2059, -1,   2050, -1,   2058, 2055,
                                                 2051, 2056, -1,   -1,   2054, 2053, 2047};
    return person >= 0 && person < static_cast<int>(kShouts.size())
               ? kShouts[static_cast<std::size_t>(person)]
               : -1;
}

SDuelBlow DuelExchange(int firstPerson, int secondPerson) {
    CPerson* first = PersonOf(firstPerson);
    CPerson* second = PersonOf(secondPerson);
    const int i1 = RollDuelInitiative(second);
    const int i0 = RollDuelInitiative(first);
    SDuelBlow blow;
    CPerson* hit = second;
    // Equal initiative favours the first fighter, so two with swordsmanship below 20 leave every
    // blow to him.
    if (i0 >= i1) {
        blow.damage = DuelDamage(first, second);
        if (IsLuckyStrike(first)) {
            blow.move = LuckyMoveOf(firstPerson);
            blow.critical = true;
            blow.damage *= 2;
        }
    } else if (IsLuckyStrike(second) && Random(3) == 0 && CounterMoveOf(firstPerson) != 0) {
        // The second fighter had the initiative and a lucky strike, and one roll in three turns
        // it: the first strikes instead, so attacker, result and hit keep their opening values.
        blow.move = CounterMoveOf(firstPerson);
        blow.critical = true;
        blow.damage = 2 * DuelDamage(first, second);
    } else {
        blow.attacker = 1;
        blow.result = 0;
        blow.damage = DuelDamage(second, first);
        hit = first;
    }
    // Doubling can pass the cap of DuelDamage: 12 doubled against a life of 15 is cut to 15, so
    // the blow reports what is really lost.
    blow.damage = std::min(blow.damage, hit != nullptr ? hit->GetLife() : 0);
    if (hit != nullptr) hit->AddLife(-blow.damage);
    return blow;
}

int FightDuel(int firstPerson, int secondPerson,
              const std::function<void(const SDuelBlow&)>& onBlow) {
    const CPerson* first = PersonOf(firstPerson);
    const CPerson* second = PersonOf(secondPerson);
    int result = 1;
    // Every blow takes at least one point of life until one of them has none; the bound only
    // guards against a record that does not keep its losses.
    const int bound =
        (first != nullptr ? first->GetLife() : 0) + (second != nullptr ? second->GetLife() : 0) + 1;
    for (int n = 0; n < bound && !IsQuitting(); ++n) {
        const SDuelBlow blow = DuelExchange(firstPerson, secondPerson);
        result = blow.result;
        if (onBlow) onBlow(blow);
        const CPerson* hit = blow.result == 1 ? second : first;
        // A fighter without a record ends the duel at the first blow that hits him.
        if (hit == nullptr || hit->GetLife() <= 0) break;
    }
    return result;
}

}  // namespace nv7::base
