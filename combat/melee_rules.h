#pragma once
// The rules of the crew melee, apart from its screen: who fights, how strong the enemy commander
// is, how one bout is decided, how morale moves, and where the line-up slots, the deck cells and
// the win tallies lie. Everything here reads the world and draws from the one Random; nothing
// shows anything, so the rules are tested without a display.
//
// Person numbers and morale come from the world or from the melee itself; every table lookup is
// bounded, so a number outside the person table never reads past it.

#include <array>
#include <string>

#include "core/rect.h"

namespace nv7 {

class CPerson;

inline constexpr int kMeleeSlotCount = 20;
inline constexpr int kMinMeleeCrew = 4;

// Bout results.
enum : int { kBoutOwnWin = 0, kBoutEnemyWin = 1, kBoutDraw = 2 };
// Sides of morale, markers and balloons.
enum : int { kEnemySide = 0, kPlayerSide = 1 };

inline constexpr int kMoraleStart = 100;
inline constexpr int kMoraleMin = 50;
inline constexpr int kMoraleMax = 200;

using MeleeCrew = std::array<int, kMeleeSlotCount>;

// The officers on posts 4 to 30 of the player's fleet who can fight, in post order, at most 20;
// the rest of `out` holds the none person. Returns how many were taken.
int GatherMeleeCrew(MeleeCrew& out);

// The commander's class 0 to 4 by person number, and his bonus: level x (50, 40, 30, 20, 10 by
// class) / 100. A person number outside the table has no bonus.
int GetCommanderClass(int person);
int GetCommanderBonus(int person);

// Morale after a change, kept within 50 to 200.
int ClampMorale(long long morale);

// One bout: own = skill x own morale / 100; enemy = strength x enemy morale / 100, four fifths of
// it away from the commander's own post. A difference above Random(70) decides the bout.
int DecideBout(int ownSkill, int ownMorale, int enemyStrength, int enemyMorale,
               bool atCommanderSlot);

// A person's name in the melee and the duel: the first name, the last name for persons 39 to 56.
std::string GetCombatName(const CPerson& person);

// Where line-up slot i lies on the display (five to a row, four rows).
SPoint GetLineUpSlotPosition(int slot);
// Where a bout's win marker starts, between the two figures of a pair.
SPoint GetBoutMarkerPosition(int ownX, int enemyX, int y);
// Where the n-th win (from 0) of a side comes to rest on its tally.
SPoint GetWinTallyPosition(int side, int n);

// The deck grid: four cells to a row, five rows. Where the officer and the enemy of a cell start,
// and the x each walks to.
SPoint GetDeckOwnStart(int cell);
SPoint GetDeckEnemyStart(int cell);
int GetDeckOwnTarget(int cell);
inline int GetDeckEnemyTarget(int cell) {
    return GetDeckOwnTarget(cell) - 24;
}
// Gives each of the `count` officers a free cell: up to three random cells, then the next free
// cell upwards from the last one drawn, wrapping. cellOf[j] is officer j's cell.
void PlaceDeckCells(int count, std::array<int, kMeleeSlotCount>& cellOf);

// The line-up's order: `count` gathered officers drawn one at a time from those left.
void ShuffleLineUp(const MeleeCrew& gathered, int count, MeleeCrew& slots);

// The line tables of the melee, by the speaker's personality.
using LineTable = std::array<int, 9>;
inline constexpr LineTable kRallyLines{1859, 1860, 1861, 1862, 1863, 1864, 1865, 1866, 1867};
inline constexpr LineTable kBoastLines{1850, 1851, 1852, 1853, 1854, 1855, 1856, 1857, 1858};
inline constexpr LineTable kFirstTauntLines{1826, 1827, 1828, 1829, 1830, 1831, 1832, 1833, 1834};
inline constexpr LineTable kSecondTauntLines{1835, 1836, 1837, 1838, 1839, 1840, 1841, 1842, 1843};
inline constexpr LineTable kChallengeLines{1844, 1845, -1, -1, 1846, 1847, -1, 1848, 1849};

// The person table's none value, and the sailor who speaks for the enemy's crew.
int NoPerson();
inline constexpr int kGenericSailor = 167;

}  // namespace nv7
