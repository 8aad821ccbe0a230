#pragma once
// The base harbour's two screens. The supply screen buys water and food by the harbour's rules
// and shows each ship's stores, the days they last and the money; cancelling gives everything
// back. The cargo screen moves goods between the holds of the fleet's ships through a temporary
// warehouse of 25 places; goods still in the warehouse when the player confirms are lost.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base_edition/town/harbour_supply.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"
#include "world/ship/ship_element.h"

namespace nv7::base {

// The holds the screens use: the ship's cargo-hold cabins, never more than its five entries.
int UsableHolds(const CShip& ship);

// The 25 places goods wait in while the player rearranges the holds.
class CTmpWarehouse {
public:
    static constexpr int kPlaces = 25;
    struct SPlace {
        SShipLoad load;
        int count = 0;
        bool IsEmpty() const { return count <= 0 || load.IsEmpty(); }
    };

    void Clear() { places_ = {}; }
    // The grade of the goods moved out of the hold; -1 when the hold is empty, unusable or the
    // warehouse full (the goods then stay).
    int UnloadToWarehouse(CShip& ship, int hold);
    // The place's goods into the first empty usable hold; false when none is empty.
    bool LoadFromWarehouse(CShip& ship, int place);
    bool IsEmpty() const;
    const SPlace& Place(int i) const { return places_[static_cast<std::size_t>(i)]; }

private:
    std::array<SPlace, kPlaces> places_{};
};

// The supply screen: ids 0 half stores, 1 water, 2 food, 3 back to as it was, 4 done, 5 cancel.
class CSupplyView final : public CSurfaceSpriteView {
public:
    static constexpr SRect kScreenRect{168, 8, 600, 392};

    explicit CSupplyView(const SSupplyState& saved) : saved_(saved) {}
    ~CSupplyView() override;
    using CSurfaceSpriteView::Create;
    int Create(std::uint32_t layer, int id, CView* parent);
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void Release() override;
    void Redraw();

private:
    void DrawPrices();
    void DrawFleetRows();
    void DrawDaysAndMoney();

    const SSupplyState& saved_;
    std::unique_ptr<CSurface> background_;
    std::unique_ptr<CSurface> rowPicture_;
    std::array<std::unique_ptr<CPushButton>, 6> buttons_;
};

// A picture that takes clicks and names what it shows while the pointer rests on it.
class CHarbourPictureButton final : public CSimpleFlatSpriteView, public CPushButton {
public:
    int Create(CSurfaceBase* picture, std::uint32_t layer, const SRect& rect, int id, CView* parent,
               std::string tip);
    void OnHover(int entered) override;
    int SetFocusMark(int on) override { return CButton::SetFocusMark(on); }

private:
    std::string tip_;
};

// The fleet's ships, their holds' goods and the warehouse's places are such pictures.
using CFleetShipButton = CHarbourPictureButton;
using CFleetShipCargoView = CHarbourPictureButton;
using CTmpWarehouseView = CHarbourPictureButton;

// The cargo screen: ids 0-4 choose a fleet ship, 5-9 unload a hold, 10-34 load from a
// warehouse place, 35 confirms.
class CPortLoadOrganizeView final : public CSurfaceSpriteView {
public:
    static constexpr SRect kScreenRect{0, 8, 576, 472};
    static constexpr int kNoSlot = 6;
    static constexpr int kOkId = 35;

    ~CPortLoadOrganizeView() override;
    using CSurfaceSpriteView::Create;
    int Create(std::uint32_t layer, int id, CView* parent);
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void Release() override;

    void SelectSlot(int slot);
    void ShowShipCargo();
    void ShowWarehouse();
    int GetSelectedSlot() const { return selected_; }
    int CountHoldFrames() const { return static_cast<int>(holdFrames_.size()); }
    CTmpWarehouse& Warehouse() { return warehouse_; }

private:
    CShip* SelectedShip() const;
    void ClearPictures(std::vector<std::unique_ptr<CHarbourPictureButton>>& views,
                       std::vector<std::unique_ptr<CSurface>>& surfaces);

    CTmpWarehouse warehouse_;
    int selected_ = 0;
    std::array<CShip*, 5> ships_{};
    std::unique_ptr<CSurface> background_;
    std::unique_ptr<CSurface> holdFrame_;
    std::unique_ptr<CSurface> selectionFrame_;
    std::unique_ptr<CSimpleFlatSprite> selection_;
    std::vector<std::unique_ptr<CSurface>> shipPictures_;
    std::vector<std::unique_ptr<CHarbourPictureButton>> shipButtons_;
    std::array<CSurface, 5> frameFaces_;
    std::vector<std::unique_ptr<CSimpleFlatSpriteView>> holdFrames_;
    std::vector<std::unique_ptr<CSurface>> holdIcons_;
    std::vector<std::unique_ptr<CHarbourPictureButton>> holdViews_;
    std::vector<std::unique_ptr<CSurface>> placeIcons_;
    std::vector<std::unique_ptr<CHarbourPictureButton>> placeViews_;
    std::unique_ptr<CStandardGraphicalButton> ok_;
    std::uint32_t layer_ = 9;
    bool inScreen_ = false;
};

}  // namespace nv7::base

namespace nv7 {
class CTownScene;
}

namespace nv7::base {

// The harbour's "補給": the supply screen over the state saved as it opens; the header is
// redrawn after it.
void OpenSupply(CTownScene& scene);
// The harbour's "分配貨物" (and the shipyard's after a sale): the cargo screen, or the keeper's
// word that there is nothing aboard.
void DistributeCargo();

}  // namespace nv7::base
