#pragma once
// The crew melee of a boarding, on the hero's flagship deck: the officers and crew stand at
// their cabins with one enemy boarder facing each, the pairs fight one after the other, and a
// strip with the wins and losses slides over the deck. The rules are those of
// deck_combat_rules.h; this screen only shows them. When the deck cannot be shown the melee
// still runs without pictures and answers its real counts.

#include <cstdint>
#include <memory>

#include "base_edition/deck/deck_anime_view.h"
#include "base_edition/deck/deck_combat_rules.h"

namespace nv7::base {

// The deck of the fights: the crew's cabins only, the officers' rooms left bare so that the
// officers stand on open deck; no supplies gauge and no load mark.
class CDeckCombatShipView final : public CBaseDeckShipView {
public:
    void DrawCabins() override;
    bool ShowsSupplies() override { return false; }
};

// The common base of the melee and the duel: a deck scene whose ship view fills a rectangle of
// its own.
class CBaseDeckCombatAnimeView : public CDeckAnimeView {
public:
    ~CBaseDeckCombatAnimeView() override;
    int Create(const SRect& rect, std::uint32_t layer);
    int Detach() override;
    CDeckCombatShipView* GetShipView() const { return ship_.get(); }

private:
    std::unique_ptr<CDeckCombatShipView> ship_;
};

class CCloseCombatCharacterManager final : public CDeckCharacterManager {
public:
    // Makes the figures of a fresh line-up, hidden; the own figure count.
    int LineUp(int enemyPerson, bool showEnemyCommander, std::uint32_t layer);
    void PlaceFigures(CBaseDeckShipView& ship);
    void PlayStrike(int index);
    void PlayFall(int index);
    const SCloseCombatLineUp& GetLineUp() const { return lineUp_; }

private:
    SCloseCombatLineUp lineUp_;
};

class CDeckCloseCombatView final : public CBaseDeckCombatAnimeView {
public:
    static constexpr std::uint32_t kLayer = 411;
    ~CDeckCloseCombatView() override;
    int Create(std::uint32_t layer);
    void Run(int enemyPerson, bool showEnemyCommander, int& wins, int& losses);
    SCloseCombatTally Fight();
    int Detach() override;
    CCloseCombatCharacterManager* GetManager() const { return manager_.get(); }

private:
    int enemyPerson_ = 205;
    bool showEnemyCommander_ = false;
    std::unique_ptr<CCloseCombatCharacterManager> manager_;
};

// The melee against the enemy commander (shown among the boarders or not): wins is the number of
// enemy figures that fell, losses the number of own figures.
void RunDeckCloseCombat(int enemyPerson, bool showEnemyCommander, int& wins, int& losses);
// Steps n frames of a fight, fewer when the program quits.
void StepCombatFrames(int n);
// The strip "n勝m敗" sliding down over the deck and out.
void ShowCloseCombatResult(int wins, int losses);
// The strip's text.
std::string CloseCombatResultText(int wins, int losses);

}  // namespace nv7::base
