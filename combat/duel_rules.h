#pragma once
// The rules of the duel, apart from its screen: how much a blow hurts, when a duellist in danger
// strikes desperately, who may use a special attack, and the scripts and position tracks that
// time each kind of blow. Tables are fixed arrays; a lookup outside them answers the empty script
// or track (nothing happens and nobody moves), never a read past the end.

#include <array>
#include <span>

namespace nv7 {

// The actions of one exchange; even ones are the first duellist's blows.
enum DuelAction : int {
    kDuelBlowFirst = 0,
    kDuelBlowSecond = 1,
    kDuelHeavyFirst = 2,
    kDuelHeavySecond = 3,
    kDuelDesperateFirst = 4,
    kDuelDesperateSecond = 5,
    kDuelSpecialFirst = 6,
    kDuelSpecialSecond = 7,
};

inline bool IsFirstStriker(int action) {
    return action % 2 == 0;
}

// The damage of a blow by a striker of swordsmanship `skill` against a defender with `life` left:
// at least 1, at most the defender's life (when that is above 1).
int ComputeDuelDamage(int action, int skill, int life);

// Whether a blow of the action may worsen the defender's condition, and the condition it leaves:
// healthy or tired become a light wound, a light wound a heavy one.
bool MayHurtCondition(int action);
int HurtConditionOf(int condition);

// A duellist is in danger when one blow of the other's strength could end him.
inline bool InDanger(int life, int otherSkill) {
    return life - otherSkill / 8 <= 0;
}
inline constexpr int kMaxDesperate = 4;
// The chance in percent of a desperate blow after `made` of them (none from the fourth on).
int DesperateChance(int made);

// The first duellist may use his special attack against the figures 39 to 47 whatever his
// kind, else only with kinds 0, 1, 2 and 6; the second may, unless he is person 5 while one of
// heroes 0 to 3 is played.
bool FirstMaySpecial(int secondFigure, int specialKind);
bool SecondMaySpecial(int secondPerson, int hero);

// The second figure's class, which picks the normal script: 1 for figures 40, 42, 44, 2 for 43,
// 3 for 45, else 0.
int DuelFigureClass(int figure);

struct SDuelScriptStep {
    int step = 0;
    int op = 4;
    int value = 0;
};
enum : int { kScriptSound = 0, kScriptMessage = 1, kScriptDamage = 2, kScriptEnd = 4 };

struct SDuelTrackStep {
    int step = -1;
    int dx = 0;
    int dy = 0;
};

// Each list ends with its end record (script op 4, track step -1).
std::span<const SDuelScriptStep> GetNormalScript(int figureClass);
std::span<const SDuelScriptStep> GetSpecialScript(int kind);
// The striker's own track (kinds 3 and 7) and the receiving second figure's; empty spans mean no
// movement. Figure 45 has no track for kinds 4 and 5: it stands still.
std::span<const SDuelTrackStep> GetFirstFigureTrack(int kind);
std::span<const SDuelTrackStep> GetSecondFigureTrack(int kind, int secondFigure);

// The line a striker says with his special attack.
int SpecialAttackMessage(int person);

// The duel's line tables, by the speaker's personality.
using DuelLineTable = std::array<int, 9>;
inline constexpr DuelLineTable kDuelOpeningLines{1765, 1766, 1767, 1768, 1769,
                                                 1770, 1771, 1772, 1773};
inline constexpr DuelLineTable kDuelAnswerLines{1774, 1775, 1776, 1777, 1778, 1779, 1780, 1781, -1};
inline constexpr DuelLineTable kDuelShoutLines{1799, 1800, 1801, 1802, 1803,
                                               1804, 1805, 1806, 1807};
inline constexpr DuelLineTable kDuelWoundingLines{1808, 1809, 1810, 1811, 1812,
                                                  1813, 1814, 1815, 1816};
inline constexpr DuelLineTable kDuelWoundedLines{1817, 1818, 1819, 1820, 1821,
                                                 1822, 1823, 1824, 1825};
inline constexpr DuelLineTable kDuelSecondLosesLines{1782, 1783, 1784, 1785, 1786,
                                                     1787, 1788, 1789, -1};
inline constexpr DuelLineTable kDuelFirstLosesLines{1790, 1791, 1792, 1793, 1794,
                                                    1795, 1796, 1797, 1798};

}  // namespace nv7
