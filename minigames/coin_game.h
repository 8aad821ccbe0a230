#pragma once
// Game 0, coin sliding: five coins in a row, three of one kind and two of the other, alternating.
// The player picks two touching coins of different kinds that touch a third and jumps the pair,
// without turning it, over the coins touching it on one side. The row is solved when the two
// coins of the second kind lie side by side at one end and the three of the first kind at the
// other. Person 23 explains the rules first with a scripted demonstration.
//
// The row (CCoinRow) runs without pixels: slots, the pair rule, the counts, the move with its
// re-sort, the goal and the range. The screen eases the coins to their slots over 20 frames and
// judges the row once they stand; a row carried past slot -4 or 8 is reset with message 3492.
// Event counter 3 gets the moves since the start or the last reset, won or not.

#include <array>
#include <cstdint>
#include <memory>

#include "minigames/mini_game_view.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

inline constexpr int kSlideCoinCount = 5;
inline constexpr int kSlidePairCount = kSlideCoinCount - 1;
inline constexpr int kLowestCoinSlot = -4;
inline constexpr int kHighestCoinSlot = 8;

// The row without pixels. Index = place in the row (0 the leftmost).
class CCoinRow {
public:
    CCoinRow() { Reset(); }

    int StartSlot(int index) const { return coins_[Index(index)].start; }
    int Slot(int index) const { return coins_[Index(index)].slot; }
    // The kind is the parity of the coin's start slot: 0 the first kind, 1 the second.
    int Kind(int index) const { return StartSlot(index) & 1; }
    int Selected() const { return selected_; }
    int LeftCount() const { return leftCount_; }
    int RightCount() const { return rightCount_; }
    int Moves() const { return moves_; }

    // The pair of row neighbours i and i + 1 may be chosen: they touch, differ in kind and touch
    // a third coin.
    bool PairMayMove(int pair) const;
    // Bit i for each pair that may be chosen.
    int MovablePairs() const;
    // Chooses the pair and counts the coins touching it on either side; false (nothing
    // changes) for a pair that may not move.
    bool Choose(int pair);
    // The chosen pair jumps over the coins touching it on its left (or right), the rest of the
    // row shifting two slots the other way; the row is re-sorted and the pair stays chosen at its
    // new index. False when no pair is chosen or nothing touches that side.
    bool Move(bool left);
    void Cancel();
    // Every coin back to its start slot, the moves to 0.
    void Reset();

    // Five touching coins with the same kind at places 0 and 1 and at places 3 and 4.
    bool IsSolved() const;
    // A coin lies left of slot -4 or right of slot 8.
    bool IsOutOfRange() const;

    // The demonstration's own changes: a coin moved by slots, two places exchanged, the row put
    // back in slot order.
    void Shift(int index, int slots);
    void SetSlot(int index, int slot);
    void SwapPlaces(int a, int b);
    void SortBySlot();

private:
    struct SCoin {
        int start = 0;
        int slot = 0;
    };
    static std::size_t Index(int index);
    // Coins right beside the pair's left (right) coin and touching it in a run.
    int CountLeft(int pair) const;
    int CountRight(int pair) const;

    std::array<SCoin, kSlideCoinCount> coins_{};
    int selected_ = -1;
    int leftCount_ = 0;
    int rightCount_ = 0;
    int moves_ = 0;
};

// A coin: its picture eases toward its slot while the view's slide timer runs.
class CCoinSprite final : public CModelFlatSprite {
public:
    // Slot s lies at x = 200 + 48 s, y = 216.
    static SPoint SlotPoint(int slot);

    CCoinSprite(int startSlot, CSurfaceBase* surface, const int* timer)
        : start_(startSlot), slot_(startSlot), surface_(surface), timer_(timer) {}
    ~CCoinSprite() override;

    CSurfaceBase* GetSurface() override { return surface_; }
    // Shown at its slot at once.
    int Create(std::uint32_t layer);
    // Where the coin heads; it gets there with the timer, or at once by StandOnTarget.
    void SetSlot(int slot) { slot_ = slot; }
    int GetSlot() const { return slot_; }
    int GetStartSlot() const { return start_; }
    void StandOnTarget();
    // With n frames left: ((x n + target) / (n + 1)); at 0 on the target; idle below.
    void Update() override;

private:
    int start_;
    int slot_;
    CSurfaceBase* surface_;
    const int* timer_;
};

// A sprite that shows for 16 of its draws and hides for 16.
class CBlinkSurfaceSprite final : public CSurfaceSprite {
public:
    int Draw(CRenderTarget& target) override;
    void Update() override;

private:
    std::uint32_t draws_ = 0;
};

class CCoinGameView final : public CMiniGameView {
public:
    // Command ids: pairs 0-3, then the string buttons.
    static constexpr int kRetryButton = 4;
    static constexpr int kGiveUpButton = 5;
    static constexpr int kLeftButton = 6;
    static constexpr int kRightButton = 7;
    static constexpr int kCancelButton = 8;
    static constexpr int kSlideFrames = 20;
    static constexpr int kDemoSlideFrames = 10;

    ~CCoinGameView() override;
    int CreateGame() override;
    // The demonstration, then the buttons: 0 when a button cannot be made.
    int PrepareGame() override;
    int GameCounter() const override { return row_.Moves(); }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // The cancel key acts as "取消" only while a pair is chosen.
    CView* GetCancelView() override;
    // The slide timer, the goal and range tests and the pair buttons, once a frame.
    void Update() override;
    void Release() override;

    void RunDemonstration();
    int CreateButtons();

    const CCoinRow& Row() const { return row_; }
    int GetTimer() const { return timer_; }
    int GetPairMask() const { return pairMask_; }
    CCoinSprite* CoinAt(int index) const;
    CView* Button(int id) { return FindChild(id); }

private:
    void SyncCoins(bool atOnce);
    void ShowPairButtons(int mask);
    void HideChoiceButtons();
    void ChoosePair(int pair);
    void MovePair(bool left);
    void CancelChoice();
    void Retry();
    void Judge();
    // The demonstration's steps.
    void Say(int id);
    void SayHero(int first, int fifth, int sixth);
    void AnimateDemo(int firstLine);
    void SettleDemo();
    void ShowFrameAt(int index);

    CCoinRow row_;
    std::array<std::unique_ptr<CSurface>, 2> pictures_;
    std::array<std::unique_ptr<CCoinSprite>, kSlideCoinCount> coins_;
    std::array<CPushButton*, kSlidePairCount> pairs_{};
    std::unique_ptr<CSurfaceSprite> frame_;
    std::unique_ptr<CBlinkSurfaceSprite> arrow_;
    int timer_ = -1;
    int pairMask_ = 0;
    bool demonstrating_ = false;
};

int RunCoinGame();

}  // namespace nv7
