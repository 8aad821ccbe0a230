#pragma once
// Game 4, the chase: a board of 8 x 8 squares drawn in perspective, two dolls of the player and
// two fleeing dolls of the computer. A player doll that steps onto a computer doll's square
// catches it and both leave play; catching both computer dolls wins after a short finale. The
// player may restart or give up at any time. Event counter 3 gets the turn counter, from 1.
//
// The rules (CCatchGameRules) run without pixels: whose turn it is, where the computer flees,
// who is caught. The screen walks the dolls between squares in 10 frames and takes the next
// mover 11 frames after a move starts.

#include <array>
#include <memory>

#include "minigames/mini_game_view.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

inline constexpr int kCatchBoardSize = 8;
inline constexpr int kCatchDollCount = 4;
inline constexpr int kCatchDirectionCount = 4;
inline constexpr int kCatchNoDoll = -1;

struct SCatchSquare {
    int column = 0;
    int row = 0;
    friend bool operator==(const SCatchSquare&, const SCatchSquare&) = default;
};

class CCatchGameRules {
public:
    // What the turn after a finished move asks of the screen.
    enum class Turn { Player, Computer, Finale, Won };

    CCatchGameRules() { Restart(); }

    // The screen point of a square (row 0 the far edge, row 7 the near one).
    static SPoint SquarePoint(SCatchSquare square);
    static bool IsOnBoard(SCatchSquare square);
    // Directions: 0 column - 1, 1 column + 1, 2 row - 1, 3 row + 1.
    static SCatchSquare Neighbour(SCatchSquare square, int direction);
    // The order in which a computer doll on that square tries the four directions.
    static std::array<int, kCatchDirectionCount> FleeOrder(SCatchSquare square);
    static SCatchSquare HomeSquare(int doll);
    static bool IsComputerDoll(int doll) { return doll >= 2; }

    SCatchSquare Square(int doll) const { return squares_[static_cast<std::size_t>(doll)]; }
    bool IsCaught(int doll) const { return caught_[static_cast<std::size_t>(doll)]; }
    bool IsFinale() const { return finale_; }
    int Mover() const { return mover_; }
    int TurnCounter() const { return turns_; }

    // Whether the current player doll may step that way: on the board and not onto the other
    // player doll (computer dolls' squares, caught or not, are allowed).
    bool CanMove(int direction) const;
    // The player's step; false when it is not the player's turn or the step is not allowed.
    bool MovePlayer(int direction);
    // Where the computer doll would go: its first safe square, else its first risky one, else
    // its own square.
    SCatchSquare FleeTarget(int doll) const;
    // After a move: the player doll that moved catches whatever stands on its square, then the
    // turn passes on over caught dolls. A computer doll moves at once (Turn::Computer); all
    // caught starts the finale; after the finale Turn::Won.
    Turn NextTurn();
    // Every doll back at home, free, player doll 0 to move and the turn counter at 1.
    void Restart();
    // Whether the current player doll's step is awaited.
    bool IsAwaitingPlayer() const { return awaiting_; }

private:
    bool IsPlayerSquare(SCatchSquare square) const;
    bool IsNextToFreePlayer(SCatchSquare square) const;

    std::array<SCatchSquare, kCatchDollCount> squares_{};
    std::array<bool, kCatchDollCount> caught_{};
    bool finale_ = false;
    bool awaiting_ = true;
    int mover_ = 0;
    int turns_ = 1;
};

// A doll: its picture and the same picture mirrored, standing on its square or walking to it.
class CDollSprite final : public CModelFlatSprite {
public:
    static constexpr int kCaught = 1;
    static constexpr int kMirrored = 2;
    static constexpr int kComputer = 4;
    static constexpr int kFinale = 8;

    // The doll's picture and its mirror image, shown standing on its home square. 0 when the
    // picture cannot be read.
    int Create(int picture, SCatchSquare home);
    CSurfaceBase* GetSurface() override;
    void Update() override;

    // Walks to the square in 10 frames.
    void WalkTo(SCatchSquare square);
    // Stands on its home square at once, free.
    void StandAtHome();
    void SetCaught() { flags_ |= kCaught; }
    void StartFinale();
    int GetFlags() const { return flags_; }
    int GetMoveTimer() const { return timer_; }
    SCatchSquare GetSquare() const { return square_; }

private:
    SPoint StandPoint(SCatchSquare square) const;
    void Place(SPoint topLeft);

    CSurface picture_;
    CSurface mirrored_;
    SCatchSquare home_;
    SCatchSquare square_;
    SPoint at_;
    SPoint target_;
    int flags_ = 0;
    int timer_ = -1;
};

// A direction button, centred on the square it leads to.
class CMoveTergetButton final : public CSurfaceSpritePushButton {
public:
    using CSurfaceSprite::Create;
    using CSurfaceSpriteModelButton::Create;
    int Create(int direction, CSurfaceBase* normal, CSurfaceBase* pressed, CView* parent);
    void PlaceOn(SCatchSquare square);
};

class CCatchGameView final : public CMiniGameView {
public:
    static constexpr int kRestartButton = 20;
    static constexpr int kGiveUpButton = 21;
    static constexpr int kMoveFrames = 11;
    static constexpr int kFinaleFrames = 80;

    ~CCatchGameView() override;
    int CreateGame() override;
    int GameCounter() const override { return rules_.TurnCounter(); }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // The frame step: the next mover is taken when the frame timer runs out.
    void Update() override;
    void Release() override;

    const CCatchGameRules& Rules() const { return rules_; }
    CDollSprite* Doll(int doll) const { return dolls_[static_cast<std::size_t>(doll)].get(); }
    CMoveTergetButton* DirectionButton(int direction) const {
        return buttons_[static_cast<std::size_t>(direction)];
    }
    int GetFrameTimer() const { return frameTimer_; }
    bool IsGameOver() const { return gameOver_; }

private:
    void PlaceDirectionButtons();
    void HideDirectionButtons();
    void TakeNextTurn();
    void Restart();

    CCatchGameRules rules_;
    std::array<std::unique_ptr<CDollSprite>, kCatchDollCount> dolls_;
    std::array<CMoveTergetButton*, kCatchDirectionCount> buttons_{};
    std::unique_ptr<CSurface> buttonFace_;
    std::unique_ptr<CSurface> buttonPressed_;
    int frameTimer_ = -1;
    bool gameOver_ = false;
};

int RunCatchGame();

}  // namespace nv7
