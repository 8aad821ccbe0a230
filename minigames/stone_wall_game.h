#pragma once
// Game 6, the stone wall: nine stones pressed in one fixed order. Each correct press but the
// last lights or darkens the stone; the first wrong press loses, the ninth correct one wins, and
// either end fades the wall to black. Event counter 3 tells a finished attempt (1) from giving
// up (0).

#include <array>

#include "minigames/mini_game_view.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

inline constexpr int kStoneCount = 9;

// The rules without pixels.
class CStoneWallRules {
public:
    enum class Press { Lit, Won, Lost };

    // The stone pressed at the current step.
    Press PressStone(int stone);
    int Step() const { return step_; }
    bool IsLit(int stone) const { return lit_[static_cast<std::size_t>(stone)]; }

private:
    int step_ = 0;
    std::array<bool, kStoneCount> lit_{};
};

// A stone: clickable where it stands whether its picture shows or not. Only a lit stone shows
// the focus and hover frames: around a dark one they would tell where a stone lies.
class CStonePushButton : public CSurfaceSprite, public CPushButton {
public:
    ~CStonePushButton() override;
    // The stone's picture at its point, its sprite shown at the layer but invisible. 0 when the
    // picture cannot be read.
    using CSurfaceSprite::Create;
    int Create(int stone, std::uint32_t layer, CView* parent);
    // Lights a dark stone or darkens a lit one, its frames along with it.
    void Flip();
    int ShowsFocusMark() override { return IsVisible(); }
    int ShowsHoverMark() override { return IsVisible(); }
    int Detach() override;
    SRect GetRect() override { return CModelFlatSprite::GetRect(); }
    void MoveTo(SPoint point) override { CRectView::MoveTo(point); }
};

class CStoneWallGameView : public CMiniGameView {
public:
    static constexpr int kGiveUpButton = 20;

    int CreateGame() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    const CStoneWallRules& Rules() const { return rules_; }

private:
    void EndGame(bool won);

    CStoneWallRules rules_;
    std::array<CStonePushButton*, kStoneCount> stones_{};
};

int RunStoneWallGame();

}  // namespace nv7
