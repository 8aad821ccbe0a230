#pragma once
// The crew melee a boarding can turn into: the officers on the player's posts fight bout after
// bout against the enemy's sailors, one of them against the commander's own post, while the
// sides' morale rises and falls. Two arrangements share this base: the line-up of up to twenty
// slots fought one after another (CCombatCrewBox), and the deck grid where both crews walk
// towards each other and all pairs fight with staggered timing (CCombatCrewDeck).
//
// Both are modal on the engine's frame step, change nothing in the world and answer the bouts
// each side won; the boarding applies the losses. With fewer than four officers nothing is shown
// and the answer is 0, 0, none.

#include <array>
#include <memory>

#include "combat/combat_screen.h"
#include "combat/melee_rules.h"
#include "edition/edition.h"
#include "ui/figures/character.h"
#include "ui/views/view.h"
#include "world/battle/close_combat.h"

namespace nv7 {

class CPerson;

class CCombatCrew : public CView {
public:
    ~CCombatCrew() override;
    int Detach() override;

    int FightBout(int slot);
    int AddWinMarker(int side, SPoint start);
    void ShowScore();
    int AddMorale(int side, int change);
    SCrewMeleeResult Result() const;

    int GetCrewCount() const { return crewCount_; }
    int GetCommanderSlot() const { return commanderSlot_; }
    int GetEnemyStrength() const { return enemyStrength_; }
    int GetMorale(int side) const { return side == kPlayerSide ? ownMorale_ : enemyMorale_; }
    int GetPerson(int slot) const;
    int GetMarkerCount() const { return markerCount_; }
    CWinMarkerSprite* GetMarker(int i) const;
    CCharacter* GetFigure(int i) { return figures_.GetSlot(i); }

protected:
    // Gathers the officers and, with at least four, makes the screen; 0 when there are fewer.
    int GatherCrew(MeleeCrew& gathered, int commander, bool lineUp);
    void CreateScreen(int commander, bool lineUp);
    void Win(int side, SPoint markerStart);

    CPerson* commander_ = nullptr;
    int commanderNumber_ = 0;
    int commanderSlot_ = 0;
    int enemyStrength_ = 0;
    int crewCount_ = 0;
    MeleeCrew persons_{};
    CCharacterManager figures_;
    int ownMorale_ = kMoraleStart;
    int enemyMorale_ = kMoraleStart;
    std::unique_ptr<CCombatCrewScreen> screen_;
    int markerCount_ = 0;
    std::array<std::unique_ptr<CWinMarkerSprite>, kMeleeSlotCount> markers_;
    int ownWins_ = 0;
    int enemyWins_ = 0;
    int challenger_ = edition::kPersonNone;
    std::unique_ptr<CCombatCrewSylphid> balloonTimer_;
};

class CCombatCrewBox final : public CCombatCrew {
public:
    SCrewMeleeResult Run(int commander);
    int Setup(int commander);
    void Fight();
    void ChallengeCommander();
    void TalkBeforeBout(int slot);
    void RecordBoutResult(int result);
    int GetStreak() const { return streak_; }

private:
    // A line of the side's speaker for the slot, shown above him.
    void Say(int slot, int side, std::span<const int, 9> table, int frames);

    int lastWinner_ = 0;
    int streak_ = 0;
    int lastResult_ = kBoutDraw;
    CCharacter* ownFigure_ = nullptr;
    CCharacter* enemyFigure_ = nullptr;
};

// A deck-grid cell: cycles since its last event, bouts fought (8: finished or empty) and the last
// result (3 before the first bout).
struct SMeleeCell {
    int timer = 0;
    int bouts = 0;
    int result = 0;
};

class CCombatCrewDeck final : public CCombatCrew {
public:
    static constexpr int kBoutsPerCell = 8;
    static constexpr int kCycleLength = 11;
    static constexpr int kNoResultYet = 3;

    SCrewMeleeResult Run(int commander);
    int Setup(int commander);
    void Approach();
    void StartFights();
    void Fight();
    const SMeleeCell& GetCell(int c) const { return cells_[static_cast<std::size_t>(c)]; }

private:
    void PlayCycle();
    void FightCell(int cell);
    std::array<CCharacter*, kMeleeSlotCount> ownFigures_{};
    std::array<CCharacter*, kMeleeSlotCount> enemyFigures_{};
    std::array<SMeleeCell, kMeleeSlotCount> cells_{};
};

// The melee's rally effect at a line-up slot (x - 40 for the enemy side).
void ShowCombatEffect(int slot, int side);

SCrewMeleeResult RunCrewMeleeBox(int commander);
SCrewMeleeResult RunCrewMeleeDeck(int commander);

}  // namespace nv7
