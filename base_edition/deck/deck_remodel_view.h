#pragma once
// The frame every shipyard remodel screen of the base edition stands on: one ship's deck in the
// left part of the screen (the masts painted with their present sails, the posted officers at
// their places when it is the flagship), a picture panel on the right with the screen's own
// controls. The cabin kinds and, for the flagship, the posts are saved when the screen opens, so
// that a cancel puts them back. Ship 204 (none) makes no screen.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "base_edition/deck/deck_figures.h"
#include "base_edition/deck/deck_ship_view.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/sprite_button.h"
#include "world/ship/ship_object.h"

namespace nv7::base {

inline constexpr int kRemodelDecideId = 11;
inline constexpr int kRemodelCancelId = 12;
inline constexpr int kRemodelThirdId = 13;
inline constexpr int kFirstPlaceCommand = 24;
inline constexpr SRect kRemodelShipRect{16, 16, 480, 448};
inline constexpr SRect kRemodelPanelRect{496, 0, 640, 480};
inline constexpr const char* kTownWindowPack = "TownWin.NV7";

// Who speaks for the shipyard of the town the hero's fleet lies in: its keeper; person 148 for a
// town without one, the player's own record (204) when the player is 148.
int GetRemodelSpeaker();

class CDeckRemodalShipView final : public CDeckShipView {
public:
    ~CDeckRemodalShipView() override;
    int Create(int ship, const SRect& rect, std::uint32_t layer, int id, CView* parent);
    void OnMoved() override;
    int Detach() override;
    bool ShowsSupplies() override { return false; }
    void DrawCabins() override;
    // The good shown at the hold moves to the first other hold showing none (the display only).
    void MoveHoldGoods(int position);
    // Where mast m's extra lateen sail stands on the screen; (-1, -1) while hidden.
    SPoint GetLateenSailPosition(int mast) const;

private:
    void PlaceLateenSails();

    std::array<std::unique_ptr<CSurface>, 4> sails_;
    std::array<std::unique_ptr<CSimpleFlatSprite>, kMastCount> lateen_;
    std::uint32_t layer_ = 0;
};

class CDeckRemodalCharaMgr final : public CDeckCharacterManager {
public:
    // A figure in its post's pose for every person posted on the player's flagship.
    void PlacePostedFigures(std::uint32_t layer);
    void RemoveFigure(int person);
};

class CRemodalCabinView final : public CSurfaceSpritePushButton {
public:
    int Create(int kind, std::uint32_t layer, const SRect& rect, int id, CView* parent);
    int ShowsFocusMark() override { return 1; }
    int ShowsHoverMark() override { return 1; }
    void OnHover(int entered) override;
    void Release() override;
    int GetKind() const { return kind_; }

private:
    std::unique_ptr<CSurface> face_;
    int kind_ = 24;
};

class CDeckRemodalView;

// The right-hand panel: up to nine cabin-kind buttons, decide and cancel.
class CDeckRemodalCabinView final : public CRectView {
public:
    ~CDeckRemodalCabinView() override;
    int Create(const std::array<int, 9>& kinds, std::uint32_t layer, const SRect& rect, int firstId,
               CDeckRemodalView* parent);
    void SelectKind(int kind);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;
    // The selection frame's screen position; (-1, -1) when none.
    SPoint GetFramePosition() const;

private:
    std::array<CRemodalCabinView*, 9> buttons_{};
    std::unique_ptr<CSurface> frameSurface_;
    std::unique_ptr<CSimpleFlatSprite> frame_;
    int firstId_ = 0;
    std::uint32_t layer_ = 0;
    CDeckRemodalView* screen_ = nullptr;
};

// Two push buttons, decide (11) and cancel (12), in the panel's lower part.
class CDeckRemodalButtonView final : public CRectView {
public:
    ~CDeckRemodalButtonView() override;
    int Create(CView* parent, std::uint32_t layer);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

private:
    std::array<std::unique_ptr<CSurfaceSpriteStringButton>, 2> buttons_;
};

class CDeckRemodalView : public CBaseDeckView {
public:
    ~CDeckRemodalView() override;
    // 0 for ship 204 or when the view cannot be made.
    int Create(int ship, int panelPicture, std::uint32_t layer);
    int NavigateFocus(std::uint32_t buttons) override { return NavigateByOrder(buttons); }
    int Detach() override;
    void OnShipScrolled() override;
    virtual void OnKindChosen(int) {}

    bool IsFlagshipView() const;
    bool HasCabinsChanged() const;
    void RestoreCabins();
    // Runs the screen on a sprite screen of its own; the result is the command that ended it.
    int RunScreen(int ship, int panelPicture, std::uint32_t layer,
                  const std::function<int()>& build);

    CShip* GetShip() const { return ship_; }
    CDeckRemodalShipView* GetShipView() const { return shipView_.get(); }
    CDeckRemodalCharaMgr* GetFigures() const { return figures_.get(); }
    int GetKeeper() const { return keeper_; }
    void SetKeeper(int keeper) { keeper_ = keeper; }
    std::uint32_t GetLayer() const { return layer_; }
    // Writes the ship's name white in the 6 x 12 font into the screen's picture.
    void WriteShipName(SPoint at);
    CSurface* GetPicture() const { return picture_.get(); }

protected:
    // A person posted at the place is taken off after the questions (201, 213); 0 when the
    // player keeps him.
    bool ClearPostAt(int position);

private:
    void CreatePicture(int panelPicture);

    CShip* ship_ = nullptr;
    int keeper_ = 148;
    std::uint32_t layer_ = 0;
    bool saved_ = false;
    std::array<int, kDeckCabinCount> savedKinds_{};
    std::array<int, kDeckCabinCount> savedPosts_{};
    std::unique_ptr<CDeckRemodalShipView> shipView_;
    std::unique_ptr<CDeckRemodalCharaMgr> figures_;
    std::unique_ptr<CSurface> picture_;
    std::unique_ptr<CSimpleFlatSprite> pictureSprite_;
};

}  // namespace nv7::base
