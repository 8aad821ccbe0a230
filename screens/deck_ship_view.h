#pragma once
// The flagship seen as a cross-section over the whole screen: the hull picture of its type, one
// 56 x 56 room picture on each of its 31 cabin positions and, for the remodel, the rig, the four
// fitting places and the figurehead. Every room carries an invisible button, the extra sails,
// fittings and the figurehead buttons of their own; the view decides nothing itself and passes
// every press to the screen that owns it (posting, remodel, crew animation, rat game).
//
// The view never changes the ship. A cabin kind outside 0-22 gives no button and no picture, so
// a damaged kind leaves the hull showing through; a picture that cannot be read is not drawn.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/display/surface.h"
#include "ui/sprites/sprite.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"
#include "world/ship/ship_object.h"

namespace nv7 {

enum DeckViewMode : int {
    kDeckPostingMode = 0,
    kDeckRemodelMode = 1,
    kDeckAnimeMode = 3,
    kDeckRatGameMode = 4,
};

inline constexpr int kDeckCellCount = 31;
inline constexpr int kDeckCellSide = 56;
inline constexpr int kDeckViewId = 54;
inline constexpr int kFirstCabinButtonId = 55;
inline constexpr int kFigureheadButtonId = 87;
inline constexpr int kFirstSquareSailId = 88;
inline constexpr int kFirstLateenSailId = 92;
inline constexpr int kFirstFittingId = 96;
inline constexpr const char* kDeckScreenPack = "deckscrn.nv7";
inline constexpr const char* kDeckShipPack = "DeckShip.nv7";
inline constexpr int kCabinBoxPicture = 44;

// The top-left corner of a cabin position's cell on the screen; (0, 0) outside 0-30.
SPoint DeckCellPoint(int position);
SRect DeckCellRect(int position);
// The DeckShip.nv7 hull picture of a ship type of that size class.
int GetDeckShipPicture(int shipType, int sizeClass);
// The tip name of fitting codes 0-8; empty for any other code.
const char* GetFittingName(int fitting);
// A picture of the deck pack keyed on its top-left pixel; none when it cannot be read.
std::unique_ptr<CSurface> LoadDeckScreenPicture(int entry);

// What the embedding screen says about an occupied cell in posting mode: the remark (already
// expanded for the person), or empty for none.
class CDeckCellTalk {
public:
    virtual ~CDeckCellTalk() = default;
    virtual std::string CellRemark(int position, int person) = 0;
};

class CDeckShipView;

// The invisible button over one cabin cell.
class CDeckCabinButton final : public CPushButton {
public:
    int Create(int position, int cabinKind, int id, CView* parent);
    void SetCabinKind(int kind);
    void OnHover(int entered) override;
    int GetCabinPosition() const { return position_; }
    int GetCabinKind() const { return cabinKind_; }

private:
    CDeckShipView* Owner();
    int position_ = 32;
    int cabinKind_ = 24;
};

// A button with a 56 x 56 picture of its own (extra sails, fittings, figurehead); it keeps
// working while its picture is hidden, so an empty place can be clicked to add something.
class CDeckPictureButton : public CPushButton {
public:
    ~CDeckPictureButton() override;
    int CreatePicture(const SRect& rect, int id, std::uint32_t layer, CView* parent);
    void ShowPicture(bool on);
    bool IsPictureShown() const { return pictureShown_; }
    int Detach() override;
    CSurfaceSprite& GetSprite() { return sprite_; }

protected:
    void ShowTip(const char* text);
    CDeckShipView* Owner();

private:
    CSurfaceSprite sprite_;
    bool pictureShown_ = false;
};

class CDeckAddSailButton final : public CDeckPictureButton {
public:
    explicit CDeckAddSailButton(bool square) : square_(square) {}
    int Create(std::uint32_t layer, const SRect& rect, int id, CView* parent);
    void OnHover(int entered) override;
    bool IsSquare() const { return square_; }

private:
    bool square_;
};

class CDeckAddPartsButton final : public CDeckPictureButton {
public:
    int Create(int place, std::uint32_t layer, CView* parent);
    void SetFitting(int fitting);
    void OnHover(int entered) override;
    int GetPlace() const { return place_; }
    int GetFitting() const { return fitting_; }

private:
    int place_ = 5;
    int fitting_ = kNoFitting;
};

class CFigureHeadButton final : public CDeckPictureButton {
public:
    int Create(int item, std::uint32_t layer, CView* parent);
    void SetItem(int item);
    void OnHover(int entered) override;
    int GetItem() const { return item_; }

private:
    int item_ = edition::kItemNone;
};

// The frame that marks a chosen cell.
class CCabinBoxSprite final : public CSurfaceSprite {
public:
    using CSurfaceSprite::Create;
    int Create(SPoint topLeft, std::uint32_t layer);
};

class CDeckShipView final : public CSurfaceSpriteView {
public:
    ~CDeckShipView() override;
    using CSurfaceSprite::Create;
    using CSurfaceSpriteView::Create;
    // 1 on success; 0 when the view's surface cannot be made (nothing is built then).
    int Create(CShipBase& ship, int mode, std::uint32_t layer, CView* parent);
    void Release() override;
    int Detach() override;
    CView* FindNeighbour(CView* from, FocusDirection direction) override;
    CView* GetDefaultChild() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    void DrawCabinPicture(int position, int kind);
    void DrawMastPicture(int mast, bool square);
    void ShowExtraSquareSail(int mast, bool on);
    void ShowExtraLateenSail(int mast, bool on);
    CDeckAddSailButton* GetSailButton(int mast, bool square) const;
    void ShowFittings();
    CSurface* GetFittingPicture(int fitting) const;
    CDeckCabinButton* GetFocusedCabinButton();
    CDeckCabinButton* GetCabinButton(int position) const;
    CDeckAddPartsButton* GetFittingButton(int place) const;
    CFigureHeadButton* GetFigureheadButton() const { return figurehead_.get(); }
    // For each direction (up, right, down, left) the cell keyboard navigation moves to from
    // cell n; n itself where no other cell lies that way.
    void GetNeighbourCells(int position, std::array<int, 4>& out);

    CShipBase* GetShip() const { return ship_; }
    int GetMode() const { return mode_; }
    void SetCellTalk(CDeckCellTalk* talk) { talk_ = talk; }
    CDeckCellTalk* GetCellTalk() const { return talk_; }

private:
    void HideUnstaffedCabins();
    void BuildRemodelAddOns();
    void CopyPicture(CSurfaceBase* picture, SPoint at);

    CShipBase* ship_ = nullptr;
    int mode_ = kDeckPostingMode;
    CDeckCellTalk* talk_ = nullptr;
    std::array<std::unique_ptr<CDeckCabinButton>, kDeckCellCount> cabinButtons_;
    std::array<std::unique_ptr<CDeckAddSailButton>, 3> squareSails_;
    std::array<std::unique_ptr<CDeckAddSailButton>, 3> lateenSails_;
    std::array<std::unique_ptr<CDeckAddPartsButton>, 4> fittings_;
    std::unique_ptr<CFigureHeadButton> figurehead_;
    std::array<std::unique_ptr<CSurface>, kDeckCellCount> cabinPictures_;
    std::array<std::unique_ptr<CSurface>, 7> fittingPictures_;
};

}  // namespace nv7

#endif
