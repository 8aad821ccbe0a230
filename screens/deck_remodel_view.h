#pragma once
// The shipyard's remodel screen: the ship's cross-section (the deck view in remodel mode, drawn
// from the working copy) with boxes over the places that can change, the money, cost, days, name
// and gun panels, and the rename, gun, confirm and cancel buttons. The rules live in
// CShipRemodel; this screen turns clicks into its changes and redraws what they touch.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <array>
#include <cstdint>
#include <memory>

#include "screens/deck_remodel_rules.h"
#include "screens/deck_ship_view.h"
#include "ui/sprites/select_surface_sprite.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

// A panel picture of the deck pack with a text layer of the same size over it.
class CRemodelTextSurfaceSprite final : public CSurfaceSprite {
public:
    ~CRemodelTextSurfaceSprite() override;
    using CSurfaceSprite::Create;
    // The panel at its picture's size, or a plain plate of `usual` (the picture's size in the
    // game's data) when the picture cannot be read; 0 when no surface can be made.
    int Create(int picture, SSize usual, SPoint at, std::uint32_t layer);
    void Release() override;
    // The text layer cleared to its key, for the caller to write on.
    CSurfaceSprite& ClearText();
    CSurfaceSprite& Text() { return text_; }

private:
    CSurfaceSprite text_;
};

// The gun types the town sells, one button each, and a close button.
class CSelectGunTypeView final : public CSurfaceSpriteView {
public:
    static constexpr int kCloseId = 2;
    static constexpr int kFirstTypeId = 3;

    ~CSelectGunTypeView() override;
    using CSurfaceSpriteView::Create;
    // `offered` types 0 .. offered - 1; the frame marks the ship's type only where it has a
    // button. 0 when the surface cannot be made.
    int Create(const CShipBase& ship, int offered, std::uint32_t layer);
    void Release() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    bool HasFrame() { return frame_.IsCreated() != 0; }

    // The chosen type 0-5, or 7 when nothing was chosen.
    static int Run(const CShipBase& ship, std::uint32_t layer);

private:
    CSelectSurfaceSprite frame_;
};

class CDeckRemodelView final : public CView {
public:
    static constexpr int kConfirmId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kRenameId = 3;
    static constexpr int kGunsId = 4;

    ~CDeckRemodelView() override;
    // 0 when the ship record is not in use or the deck view cannot be made.
    int Create(int ship, std::uint32_t layer);
    void Release();
    int Detach() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // Runs modally; 1 after a confirmed remodel, 2 when cancelled.
    int Run(int ship, std::uint32_t layer);

    CShipRemodel& Remodel() { return remodel_; }
    CDeckShipView& ShipView() { return shipView_; }
    bool IsBoxShown(int position) const;

private:
    void CreateBoxes(std::uint32_t layer);
    void CreatePanels(std::uint32_t layer);
    void CreateButtons(std::uint32_t layer);
    void UpdateRigBoxes();
    void UpdateStoreBoxes();
    void ShowArmour2(bool on);
    void ShowLateenPlace(int mast, bool on);
    void RefreshCell(int position);
    void RefreshRig(int mast);
    void ChooseFigurehead();
    void DrawMoney();
    void DrawCost();
    void DrawDays();
    void DrawName();
    void DrawGun();
    void Recompute();
    void ShowTipAgain(CView* child);

    CShipRemodel remodel_;
    CDeckShipView shipView_;
    std::array<std::unique_ptr<CCabinBoxSprite>, kDeckCellCount> cabinBoxes_;
    std::array<std::unique_ptr<CCabinBoxSprite>, 3> squareSailBoxes_;
    std::array<std::unique_ptr<CCabinBoxSprite>, 3> lateenSailBoxes_;
    std::array<std::unique_ptr<CCabinBoxSprite>, 4> fittingBoxes_;
    std::unique_ptr<CCabinBoxSprite> figureheadBox_;
    CRemodelTextSurfaceSprite moneySprite_;
    CRemodelTextSurfaceSprite costSprite_;
    CRemodelTextSurfaceSprite daysSprite_;
    CRemodelTextSurfaceSprite nameSprite_;
    CRemodelTextSurfaceSprite gunSprite_;
    // "變更船名", "購買大砲", "確定", "取消": children of the cross-section, released before it.
    std::array<std::unique_ptr<CSurfaceSpriteStringButton>, 4> buttons_;
};

// The remodel of ship record `ship` on a sprite screen of its own; the caller reads the outcome
// from the record.
void RunDeckRemodelView(int ship);

}  // namespace nv7

#endif
