#pragma once
// The close-combat screens a boarding opens: a duel of two persons and the crew melee in its two
// forms (a line-up of officers, or fighting across the decks). The battle reaches them through
// this interface so that its rules run without a screen; the program binds the screens, tests
// bind scripted results.

namespace nv7 {

// How a crew melee went: the bouts each side won, and the person who then challenged the enemy
// commander to a duel (the person table's none value, 236, when nobody did).
struct SCrewMeleeResult {
    int ownWins = 0;
    int enemyWins = 0;
    int challenger = 236;
};

class CloseCombat {
public:
    virtual ~CloseCombat() = default;

    // A duel of two persons (person numbers); 1 when the first wins, else 0. Life and condition
    // changes stay on the person records.
    virtual int RunDuel(int first, int second) = 0;
    // The crew melee against the fleet commanded by `enemyCommander` (a person number): as a
    // line-up of officers, or across the decks.
    virtual SCrewMeleeResult RunCrewMeleeBox(int enemyCommander) = 0;
    virtual SCrewMeleeResult RunCrewMeleeDeck(int enemyCommander) = 0;
};

}  // namespace nv7
