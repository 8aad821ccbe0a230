/*
 * Runs a modal screen on which hidden stones must be pressed in a fixed order. A press reaches
 * OnChildCommand with the stone's number as its id, the rules object compares it with the step it
 * has reached, and the view then flips that stone or ends the game. EndGame copies the lit stones
 * into the wall, takes the pieces off, fades the view and closes it with 1 for a win or 0 for a
 * loss. The view keeps bare pointers to its stones, null before creation and again after the end,
 * so they are tested before use.
 */
#include "minigames/stone_wall_game.h"

#include "game/events/event_back_effect.h"

namespace nv7 {

namespace {

constexpr const char* kPicturePack = "EvItem.nv7";
constexpr int kBackgroundPicture = 29;
constexpr int kFirstStonePicture = 30;
constexpr std::uint32_t kViewLayer = 1;
constexpr std::uint32_t kPieceLayer = 401;
constexpr SRect kGiveUpRect{504, 452, 632, 476};

constexpr std::array<SPoint, kStoneCount> kStonePoints = {{{133, 32},
                                                           {313, 40},
                                                           {451, 22},
                                                           {189, 112},
                                                           {337, 110},
                                                           {441, 104},
                                                           {149, 160},
                                                           {274, 163},
                                                           {448, 181}}};
// Stone 4 comes twice; stone 8 never.
constexpr std::array<int, kStoneCount> kOrder = {4, 7, 6, 4, 0, 3, 1, 5, 2};

constexpr SEventTransition kWonFade{2, 0, 1};
constexpr SEventTransition kLostFade{6, 0, 2};

}  // namespace

// step_ counts the correct presses so far and indexes kOrder, so its bound is tested first: a
// press after the win is Lost instead of a read past the table. A wrong press leaves step_ and the
// lit stones unchanged.
CStoneWallRules::Press CStoneWallRules::PressStone(int stone) {
    if (step_ >= kStoneCount || stone != kOrder[static_cast<std::size_t>(step_)])
        return Press::Lost;
    // The winning press returns before the toggle, so stone 2, the last in kOrder, is not lit.
    // Stone 4 was lit at the first press and darkened at the fourth, which leaves 0, 1, 3, 5, 6
    // and 7 lit at a win.
    if (++step_ == kStoneCount) return Press::Won;
    auto& lit = lit_[static_cast<std::size_t>(stone)];
    lit = !lit;
    return Press::Lit;
}

// --- CStonePushButton ---------------------------------------------------------------------------

CStonePushButton::~CStonePushButton() {
    Hide();
}

// The stone number must be 0 to 8: it picks the picture and the point, and becomes the view id by
// which OnChildCommand knows the stone. The picture is loaded first because the rectangle takes
// its size from it.
int CStonePushButton::Create(int stone, std::uint32_t layer, CView* parent) {
    if (!LoadPackImage(kPicturePack, kFirstStonePicture + stone, false)) return 0;
    SetColorKey(MatchColor({0, 0}, -1));
    const SPoint at = kStonePoints[static_cast<std::size_t>(stone)];
    const SRect rect{at.x, at.y, at.x + GetWidth(), at.y + GetHeight()};
    if (!CRectView::Create(rect, stone, parent)) return 0;
    ActivateView();
    Show(rect, layer);
    SetVisible(0);
    return 1;
}

void CStonePushButton::Flip() {
    // The new state comes from the sprite's own visibility, not from the rules. One Flip for each
    // Lit result keeps the two in step.
    const int lit = IsVisible() ? 0 : 1;
    // The frames go while the stone still shows them, and come once it does.
    if (!lit) {
        if (IsFocused()) SetFocusMark(0);
        if (IsHovered()) OnHover(0);
    }
    SetVisible(lit);
    if (lit) {
        if (IsFocused()) SetFocusMark(1);
        if (IsHovered()) OnHover(1);
    }
}

int CStonePushButton::Detach() {
    Hide();
    return CRectView::Detach();
}

// --- CStoneWallGameView -------------------------------------------------------------------------

int CStoneWallGameView::CreateGame() {
    if (!CSurfaceSpriteView::Create(kViewLayer, {0, 0, 640, 480}, 0, nullptr)) return 0;
    CSurface background;
    if (!background.LoadPackImage(kPicturePack, kBackgroundPicture, false)) return 0;
    CopySurface(&background, nullptr, nullptr);

    auto* giveUp = new CSurfaceSpriteStringButton();
    if (!giveUp->Create(kPieceLayer, kGiveUpRect, kGiveUpButton, this, "放棄", true)) {
        delete giveUp;
        return 0;
    }
    giveUp->ActivateView();
    for (int i = 0; i < kStoneCount; ++i) {
        auto* stone = new CStonePushButton();
        if (!stone->Create(i, kPieceLayer, this)) {
            delete stone;
            return 0;
        }
        // Stored only once Create has succeeded, so a creation that fails half way leaves null
        // here, not a pointer to a deleted stone.
        stones_[static_cast<std::size_t>(i)] = stone;
    }
    return 1;
}

void CStoneWallGameView::EndGame(bool won) {
    // The lit stones stay on the wall as it fades.
    for (CStonePushButton* stone : stones_) {
        if (stone == nullptr || !stone->IsVisible() || !stone->IsDrawable()) continue;
        // The qualified call reads the view's rectangle; a plain GetRect would reach the override
        // that returns the sprite's.
        const SRect& at = stone->CRectView::GetRect();
        CopySurface(stone, &at, nullptr);
    }
    // The pieces go from the screen now; they are deleted with the view once the command that
    // ended the game has returned through them.
    for (CStonePushButton* stone : stones_) {
        if (stone == nullptr) continue;
        stone->Hide();
        stone->DeactivateView();
    }
    // From here a further stone command finds null in OnChildCommand and is ignored, so a finished
    // game is not judged again.
    stones_.fill(nullptr);
    if (CView* giveUp = FindChild(kGiveUpButton)) giveUp->DeactivateView();
    Invalidate();

    CSurface black;
    // If the black surface cannot be made, only the fade is skipped; the result is still delivered
    // below.
    if (black.Create({GetWidth(), GetHeight()})) {
        black.FillRect(nullptr, black.ColorToPixel(0));
        CEventBackEffect fade;
        fade.SetTarget(this);
        fade.SetPicture(&black);
        fade.RunTransition(won ? kWonFade : kLostFade);
    }
    EndModal(won ? 1 : 0);
    StoreEventCounter3(1);
}

int CStoneWallGameView::OnChildCommand(CView*, int id, const STriggerState&) {
    if (id == kGiveUpButton) {
        EndModal(0);
        StoreEventCounter3(0);
    } else if (id >= 0 && id < kStoneCount && stones_[static_cast<std::size_t>(id)] != nullptr) {
        switch (rules_.PressStone(id)) {
            case CStoneWallRules::Press::Lit:
                stones_[static_cast<std::size_t>(id)]->Flip();
                break;
            case CStoneWallRules::Press::Won:
                EndGame(true);
                break;
            case CStoneWallRules::Press::Lost:
                EndGame(false);
                break;
        }
    }
    return 1;
}

int RunStoneWallGame() {
    CStoneWallGameView view;
    return RunMiniGameView(view);
}

}  // namespace nv7
