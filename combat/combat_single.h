#pragma once
// The duel: the player's man (the first duellist, on the right facing left) against the enemy
// commander (on the left facing right), blow after blow until one of them has no life left. It
// changes the two persons' life and condition and nothing else, and answers 1 when the first
// duellist is still standing.

#include <memory>
#include <span>

#include "combat/combat_screen.h"
#include "combat/duel_rules.h"
#include "ui/figures/character.h"
#include "ui/views/view.h"

namespace nv7 {

class CPerson;

class CCombatSingle final : public CView {
public:
    static constexpr SPoint kFirstPlace{232, 224};
    static constexpr SPoint kSecondPlace{200, 224};

    ~CCombatSingle() override;
    int Detach() override;

    // 1 when the first duellist wins. Two persons that are not both in the table give 0 and
    // show nothing.
    int Run(int first, int second);
    int Setup(int first, int second);
    void Intro();
    void Fight();
    void Ending();

    int ChooseAction();
    int TryDesperateBlow(int& striker);
    void ComputeDamage(int action);
    void HurtCondition(int action);
    int ApplyDamage(int action);
    void RunScript(std::span<const SDuelScriptStep> script,
                   std::span<const SDuelTrackStep> firstTrack,
                   std::span<const SDuelTrackStep> secondTrack, int steps, int action, int message);
    void SpecialAttack(int action);
    void Separate(int action);

    int GetDesperate(int side) const { return side == 1 ? firstDesperate_ : secondDesperate_; }
    int GetDamage() const { return damage_; }
    int MaySpecial(int side) const { return side == 1 ? firstSpecial_ : secondSpecial_; }
    CCombatSingleScreen* GetScreen() const { return screen_.get(); }
    CCharacter* GetFigure(int side) const {
        return side == 1 ? firstFigure_.get() : secondFigure_.get();
    }

private:
    CPerson* Striker(int action) const { return IsFirstStriker(action) ? first_ : second_; }
    CPerson* Defender(int action) const { return IsFirstStriker(action) ? second_ : first_; }
    void Taunt(int side);

    std::unique_ptr<CCombatSingleScreen> screen_;
    int firstDesperate_ = 0;
    int secondDesperate_ = 0;
    int damage_ = 0;
    bool damageDealt_ = false;
    int firstSpecial_ = 0;
    int secondSpecial_ = 0;
    std::unique_ptr<CCharacter> firstFigure_;
    std::unique_ptr<CCharacter> secondFigure_;
    int secondFigureNumber_ = kNoFigure;
    CPerson* first_ = nullptr;
    CPerson* second_ = nullptr;
};

int RunDuel(int first, int second);

}  // namespace nv7
