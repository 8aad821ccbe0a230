#pragma once
// Coin Nim on the screen: the table with its coins, the two trays and the player's "done"
// button, over the rules of nim_rules.h. The only mini-game of the base edition, game 1 of the
// enhanced one.

#include <array>
#include <memory>

#include "minigames/nim_rules.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

class CPerson;

// A 48 x 48 coin button that glides between points, one step a frame.
class CCoinView : public CSurfaceSpritePushButton {
public:
    // The coin at its home point; the picture (not owned) is its face, keyed on its top-left
    // pixel. 0 when the surface cannot be made.
    int Create(std::uint32_t layer, SPoint home, int id, CView* parent, CSurface* picture);

    void StartMove(SPoint from, SPoint to, int frames);
    void MoveFromHere(SPoint to, int frames);
    void MoveHome(int frames) { MoveFromHere(home_, frames); }
    bool IsMoving() const { return moving_; }
    SPoint Home() const { return home_; }

    void Update() override;

private:
    SPoint home_;
    bool moving_ = false;
    SPoint from_;
    SPoint to_;
    int step_ = 0;
    int frames_ = 0;
};

class CNimGameManager : public CSurfaceSpriteView {
public:
    static constexpr int kDoneButton = 18;

    CNimGameManager();
    ~CNimGameManager() override;

    // The whole game on a sprite screen of its own: 1 when the player won, 0 when he lost, quit
    // or the screen could not be made.
    int Run();

    // The screen, the coins at their places and the hidden button, then the view activated.
    int Create(const CPerson* opponent);
    void Release() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    const CNimTable& Table() const { return table_; }
    CCoinView* Coin(int id) { return coins_[static_cast<std::size_t>(id)]; }
    bool IsPlayersTurn() const { return playersTurn_; }

private:
    NimOutcome Play(bool playerFirst);
    void PlayerTurn();
    void ComputerTurn();
    void EndTurn();
    void PickCoin(int coin);
    void PutBackCoin(int coin);
    void Say(const char* text);
    void SayDoneMessage();

    const CPerson* opponent_ = nullptr;
    CNimTable table_{0};
    // The coins and the button are children of the view, which deletes them.
    std::array<CCoinView*, kNimMaxCoins> coins_{};
    std::array<std::unique_ptr<CSurface>, 2> pictures_;
    CStandardGraphicalButton* done_ = nullptr;
    bool playersTurn_ = false;
};

// Game 1: the opponent is person 23 (person 20 in the base edition).
int RunNimGame();

}  // namespace nv7
