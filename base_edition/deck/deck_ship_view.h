#pragma once
// The base edition's deck: the flagship seen from the side as one painted picture 640 pixels
// wide with 31 cabin positions on it, where the cabins stand and the posted officers appear.
// The picture is wider than most windows that show it, so the view scrolls sideways in steps
// of 16 pixels. Every deck screen of the base edition stands on this view.
//
// A ship that does not exist (no ship in the fleet's slot) makes no view: Create fails and
// leaves nothing behind. Cabin kinds outside 0-20 get no tile and no active button; a gauge or
// load mark that cannot be loaded is not drawn.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/display/sprite_screen.h"
#include "ui/display/surface.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/sprites/sprite.h"
#include "ui/views/button.h"
#include "ui/views/scroll_bar.h"
#include "ui/views/view.h"

namespace nv7 {
class CShip;
}

namespace nv7::base {

inline constexpr int kDeckCabinCount = 31;
inline constexpr int kNoDeckCabin = 32;
inline constexpr int kDeckPictureWidth = 640;
inline constexpr int kDeckPictureHeight = 464;
inline constexpr int kDeckCabinSide = 56;
inline constexpr int kDeckScrollUnit = 16;
inline constexpr int kNoDeckPicture = 53;
// The pictures of the deck screens' pack.
inline constexpr const char* kDeckScreenPack = "deckscrn.nv7";
inline constexpr const char* kDeckShipPack = "DeckShip.nv7";
inline constexpr int kFirstTilePicture = 9;
inline constexpr int kTileCount = 21;

// The tile picture of a cabin kind; alternate gives the stores and the cargo hold their second
// tiles (the look at a whole ship).
int TileForCabinKind(int kind, bool alternate);
// The DeckShip.nv7 entry of a ship: its size class, 3 more for types 24-26, 6 more for 27-29.
int GetDeckPictureVariant(const CShip& ship);
// The stores' gauge picture for the player's fleet's water and food; kNoDeckPicture for none.
int GetSuppliesGaugePicture();
// The gauge picture for water and food together against a capacity.
int SuppliesGaugePictureFor(long long supplies, int capacity);
// The kind 0-20 that takes a tile and a button on the deck.
inline bool IsDeckCabinKind(int kind) {
    return kind >= 0 && kind <= 20;
}
// The fixed point of a cabin position in picture coordinates (row 0 is screen row 0).
SPoint DeckCabinPoint(int position);

// A picture of the deck pack, keyed on its pixel (0, 0); none when it cannot be read.
std::unique_ptr<CSurface> LoadDeckPicture(const char* pack, int entry, bool mirror = false);

class CBaseDeckShipView;
class CDeckShipView;

class CDeckShipSprite final : public CFlatSprite {
public:
    ~CDeckShipSprite() override;
    int Create(const CShip& ship, const SRect& window, std::uint32_t layer);
    int IsDrawable() override { return picture_ != nullptr; }
    SRect GetRect() override { return window_; }
    int Draw(CRenderTarget& target) override;
    void Invalidate() override;

    void CopyToPicture(CSurfaceBase* source, const SRect& rect);
    void DrawPlaceTile(int kind, const SRect& rect, CSurfaceBase* overlay, bool alternate);
    void ReleaseSurfaces();

    void SetScrollOffset(int offset) { scrollOffset_ = offset; }
    int GetScrollOffset() const { return scrollOffset_; }
    const SRect& GetWindow() const { return window_; }
    std::uint32_t GetDeckLayer() const { return layer_; }
    CSurface* GetPicture() const { return picture_.get(); }

private:
    SRect window_;
    int scrollOffset_ = 0;
    std::uint32_t layer_ = 401;
    std::unique_ptr<CSurface> picture_;
    std::array<std::unique_ptr<CSurface>, kTileCount> tiles_;
};

// The push button over one cabin position: hover and focus frames, a tip with the post and the
// person posted there, the icon of a loaded good.
class CDeckCabinView final : public CPushButton {
public:
    ~CDeckCabinView() override;
    int Create(int position, const SRect& rect, int id, CView* parent);
    int GetCabinPosition() const { return position_; }
    CBaseDeckShipView* GetShipView();

    void ShowFrame(CSurfaceBase* surface, std::uint32_t layer);
    void HideFrame();
    void ShowGoodIcon(int good);
    void HideGoodIcon();
    void ShowTip(int good, const SRect* clip);
    void ScrollIntoView();
    // The deck screen around the ship view hears of the pointed person (and his remark).
    void NotifyDeckView(bool remark);
    void ClearDeckView();

    int ShowsFocusMark() override { return 1; }
    int ShowsHoverMark() override { return 1; }
    void ShowPressed(int) override {}
    int PressOutside() override { return 0; }
    void OnHover(int entered) override;
    int SetFocusMark(int on) override;
    void OnMoved() override;
    int Detach() override;

    CSimpleFlatSprite* GetFrameSprite() const { return frame_.get(); }
    CSimpleFlatSprite* GetIconSprite() const { return icon_.get(); }

private:
    int position_ = kNoDeckCabin;
    std::unique_ptr<CSimpleFlatSprite> frame_;
    std::unique_ptr<CSimpleFlatSprite> icon_;
    std::unique_ptr<CSurface> goodIcon_;
};

class CBaseDeckShipView : public CRectView {
public:
    ~CBaseDeckShipView() override;
    // 0 for a ship that does not exist, with nothing made.
    int Create(int ship, const SRect& rect, bool scrollable, std::uint32_t layer, int id,
               CView* parent);
    CView* FindNeighbour(CView* from, FocusDirection direction) override;
    int HitTest(SPoint point) override;
    int Detach() override;
    virtual bool ShowsSupplies() { return true; }
    virtual bool RespondsToPlaces() { return true; }
    virtual void DrawCabins();

    SPoint GetCabinOffset(int position);
    SPoint GetCabinPoint(int position);
    SRect GetShipRect() const;
    std::uint32_t GetShipLayer() const;
    void ClearCabinHover(int position);
    // Moves the picture and the view together so that the window shows picture columns from
    // offset on, and tells the deck screen to place its figures again.
    void SetPictureOffset(int offset);
    // The freshly built deck comes on the screen through a picture transition.
    void RevealWithTransition(int kind, int variant, int speed);
    // The deck grows into its window (ocean scene only).
    void ZoomIn(const SRect& target);

    CShip* GetShip() const { return ship_; }
    int GetShipNumber() const { return shipNumber_; }
    int GetCabinGood(int position) const;
    int GetCabinKind(int position) const;
    CDeckCabinView* GetCabinView(int position) const;
    CDeckShipSprite* GetSprite() const { return sprite_.get(); }

protected:
    void MovePicture(int offset);

private:
    void FillCabinGoods();

    CShip* ship_ = nullptr;
    int shipNumber_ = -1;
    std::array<int, kDeckCabinCount> cabinGoods_{};
    std::array<CDeckCabinView*, kDeckCabinCount> cabinViews_{};
    std::unique_ptr<CDeckShipSprite> sprite_;
};

// Reports the bar's changes to the ship view that owns it.
class CDeckShipScrollBarView final : public CScrollBarView {
public:
    int Create(CBaseDeckShipView* owner, int total, int visible, int position, std::uint32_t layer,
               const SRect& rect, int id, CView* parent);
    void OnChanged() override;

private:
    CBaseDeckShipView* owner_ = nullptr;
};

// The deck with its horizontal scroll bar and the two selection frames (blue, green).
class CDeckShipView : public CBaseDeckShipView {
public:
    static constexpr int kScrollBarId = 63;
    ~CDeckShipView() override;
    int Create(int ship, const SRect& rect, std::uint32_t layer, int id, CView* parent);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    int GetScrollOffset() const;
    void ScrollTo(int units);
    // Style 0 blue, 1 green, 3 hidden; others do nothing.
    void SetCabinFrame(int position, int style);
    CDeckShipScrollBarView* GetScrollBar() const { return scrollBar_.get(); }

private:
    std::unique_ptr<CDeckShipScrollBarView> scrollBar_;
    std::array<std::unique_ptr<CSurface>, 2> frames_;
};

// The modal base of every deck screen; it hears when the deck scrolls and when a cabin is
// pointed at (the deck screen shows the person panel and the remark then).
class CBaseDeckView : public CView {
public:
    int IsModal() override { return 1; }
    // Runs the screen modally on a sprite screen of its own: made by `create`, drawn by `prepare`;
    // it is always detached and its sprite screen popped, also when `create` failed (0).
    int RunOnOwnScreen(const SSpriteScreenState& state, const std::function<int()>& create,
                       const std::function<void()>& prepare);
    virtual void OnShipScrolled() {}
    virtual void OnCabinPointed(int /*person*/, int /*position*/, bool /*remark*/, SPoint /*at*/) {}
    virtual void OnCabinLeft() {}
};

}  // namespace nv7::base
