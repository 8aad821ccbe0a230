#pragma once
// The duel of a boarding on the hero's flagship deck: two large figures walk in, exchange their
// challenge and answer, and fight blow by blow with a panel of each fighter's name, life and
// swordsmanship and a damage number rising over the one hit; certain persons show special moves.
// The blows are decided by deck_combat_rules.h and take real life from the person records; when
// the deck cannot be shown the duel is fought all the same, unseen, and answers its real result.

#include <array>
#include <cstdint>
#include <memory>

#include "base_edition/deck/deck_anime_view.h"
#include "base_edition/deck/deck_close_combat.h"
#include "base_edition/deck/deck_duel_moves.h"

namespace nv7 {
class CPerson;
}

namespace nv7::base {

class CSingleCombatCharacter final : public CDeckAnimeSprite {
public:
    ~CSingleCombatCharacter() override;
    void SetFigure(int person, std::uint32_t layer);
    // The fighting stance of the side (mirrored faces right).
    void SetStance(bool mirrored);
    void SetPose(int pose, bool mirrored);
    void SetSpecialSheet(int picture, int frames, bool mirrored);
    void Play(std::span<const int> frames);
    void Clear();
    int GetFigure() const { return figure_; }
    bool IsMirrored() const { return mirrored_; }

private:
    void UseSurface(CSurface* surface, int width, int frames);

    int figure_ = 205;
    bool mirrored_ = false;
    std::unique_ptr<CSurface> stance_;
    std::unique_ptr<CSurface> stanceMirrored_;
    std::unique_ptr<CSurface> other_;
};

// The damage number: it rises four pixels a frame and shakes sideways.
class CDeckDamageSurfaceSprite final : public CSurfaceSprite {
public:
    using CSurfaceSprite::Create;
    int Create(SSize size, std::uint32_t layer);
    void Update() override;
};

// One fighter's panel: name, life over maximum life, swordsmanship.
class CPersonParamSurfaceSprite final : public CSurfaceSprite {
public:
    using CSurfaceSprite::Create;
    int Create(int person, SPoint at, SSize size, std::uint32_t layer);
    void Refresh();
    void Release() override;

private:
    int person_ = 205;
};

class CSingleCombatCharaManager {
public:
    virtual ~CSingleCombatCharaManager();
    CSingleCombatCharacter* GetFigure(int i) const;

protected:
    std::array<std::unique_ptr<CSingleCombatCharacter>, 2> figures_;
};

class CSingleCombatAnimeManager final : public CSingleCombatCharaManager {
public:
    int Create(int first, int second, std::uint32_t layer);
    void Destroy();
    void WalkIn(int variant);
    void TakeStance();
    void ShowDamage(int amount, bool critical);
    void PlaceDamage();
    void MoveFigureBy(int figure, int dx, int dy = 0);
    void ShoutMove(int person);
    // Plays the blow's course; the defender goes back to his place unless he fell.
    void PlayAttack(int move, int attacker, int defender, bool direction, bool defenderStands);
    CDeckDamageSurfaceSprite* GetDamage() const { return damage_.get(); }

private:
    void RunStep(const SDuelStep& step, bool direction);
    CSingleCombatCharacter* Who(int who) const;

    int attacker_ = 0;
    int defender_ = 1;
    std::unique_ptr<CDeckDamageSurfaceSprite> damage_;
};

class CDeckSingleCombatView final : public CBaseDeckCombatAnimeView {
public:
    static constexpr std::uint32_t kLayer = 401;
    ~CDeckSingleCombatView() override;
    int Create(int first, int second, std::uint32_t layer);
    int Run(int first, int second);
    void Introduce();
    int Fight();
    void Conclude(int result);
    int Detach() override;
    CSingleCombatAnimeManager* GetManager() const { return manager_.get(); }
    CPersonParamSurfaceSprite* GetPanel(int i) const;

private:
    int first_ = 205;
    int second_ = 205;
    std::unique_ptr<CSingleCombatAnimeManager> manager_;
    std::array<std::unique_ptr<CPersonParamSurfaceSprite>, 2> panels_;
};

// 1 when the second fighter fell (the first won), 0 when the first fell.
int RunDeckDuel(int first, int second);

}  // namespace nv7::base
