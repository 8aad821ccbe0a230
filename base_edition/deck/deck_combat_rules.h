#pragma once
// The rules of the fights a boarding runs on the hero's deck, apart from their pictures: who
// lines up for the crew melee and how each pair ends, and how the duel of two persons goes blow
// by blow. The deck screens only show what these decide, so a fight whose screen cannot be made
// still runs here and answers its real result.
//
// Person numbers come from the battle and the fleet's posts; a number outside the person table
// fights with swordsmanship 0 and loses no life.

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace nv7 {
class CPerson;
}

namespace nv7::base {

inline constexpr int kSpareSailorFigure = 148;
inline constexpr int kEnemySailorFigure = 149;
inline constexpr int kEnemyLeaderFigure = 150;
// The one crew member who stands among the fighters but never fights.
inline constexpr int kBystanderPerson = 24;
inline constexpr int kMeleeFighters = 4;

// --- The crew melee ---

struct SCloseCombatFigure {
    int figure = 0;
    int position = 0;
};

// Figures 0 to ownCount - 1 are the hero's side, the rest the enemy's: one opponent standing at
// each own figure's position.
struct SCloseCombatLineUp {
    std::vector<SCloseCombatFigure> figures;
    int ownCount = 0;
};

enum class MeleeOutcome { Draw, Won, Lost };

struct SCloseCombatTally {
    int wins = 0;
    int draws = 0;
    int losses = 0;
};

// The three best swordsmen of the officers' posts at positions 4-6, the crew at their cabins,
// spare sailors on free standing places up to four fighters; then the enemy leader (the
// commander in person when shown) and enemy sailors, the leader swapped with a random opponent.
SCloseCombatLineUp LineUpCloseCombat(int enemyPerson, bool showEnemyCommander);
// The first enemy figure at the position; the figure count when none stands there.
int FindEnemyAtPost(const SCloseCombatLineUp& lineUp, int position);
// The enemy's swordsmanship at a post: full at the leader's, four fifths elsewhere.
int MeleeEnemyStrength(int commanderSwordsmanship, bool atLeaderPost);
// One pair: own swordsmanship c against the enemy's e (already cut for a non-leader post).
MeleeOutcome FightMeleePair(int c, int e);
// Every own figure against its opponent, in order; `onPair` hears each pair (own index, enemy
// index, outcome) as it ends; the bystander is a draw without a pair.
SCloseCombatTally FightCloseCombat(
    const SCloseCombatLineUp& lineUp, int enemyPerson,
    const std::function<void(int own, int enemy, MeleeOutcome outcome)>& onPair = {});

// --- The duel ---

inline constexpr int kDuelMoveCount = 8;

int Swordsmanship(const CPerson* person);
int RollDuelInitiative(const CPerson* person);
int DuelDamage(const CPerson* attacker, const CPerson* defender);
bool IsLuckyStrike(const CPerson* person);
// The special move a first fighter shows when his own attack is lucky / as his counter; 0 for
// none.
int LuckyMoveOf(int person);
int CounterMoveOf(int person);
// The line he shouts before a special move or counter; -1 for none.
int ShoutMessageOf(int person);

// One blow: who struck (0 the first fighter, 1 the second), the damage and whether it was a
// critical one, the move shown, and the duel's result so far (1 when the second was hit).
struct SDuelBlow {
    int attacker = 0;
    int damage = 0;
    bool critical = false;
    int move = 0;
    int result = 1;
};

// One exchange of the duel; the one hit has already lost the damage from his life.
SDuelBlow DuelExchange(int firstPerson, int secondPerson);
// Blows until one fighter's life is 0 or the game quits; 1 when the second fell, 0 when the
// first did. `onBlow` hears each blow after its damage is taken.
int FightDuel(int firstPerson, int secondPerson,
              const std::function<void(const SDuelBlow&)>& onBlow = {});

// The duel's line tables by the speaker's personality.
using DuelLines = std::array<int, 9>;
inline constexpr DuelLines kDuelChallengeLines{1900, 1901, 1902, 1903, 1904, 1905, 1906, -1, -1};
inline constexpr DuelLines kDuelAnswerLines{1907, 1908, 1909, 1910, 1911, -1, 1912, -1, -1};
inline constexpr DuelLines kDuelSecondFellLines{1913, -1, -1, 1914, 1915, 1916, 1917, -1, -1};
inline constexpr DuelLines kDuelFirstFellLines{1918, -1, -1, 1919, 1920, 1921, 1922, -1, -1};
inline constexpr DuelLines kDuelFirstFellCommonLines{2034, -1, -1, 2035, 2036, 2037, 2038, -1, -1};

}  // namespace nv7::base
