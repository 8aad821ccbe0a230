#pragma once
// The exchange's trade window: the hero's ships in a row, the cargo of the selected ship, the
// goods put on sale from it, the town's special products with their prices and counts, and the
// deal's totals. Clicking a cell moves one unit; holding a product buys unit after unit. The
// window only draws and calls the deal's operations: every rule lives in CTrade, which the
// window borrows from the exchange for one deal.
//
// The base edition's window has no purser's display toggle and numbers its four buttons
// otherwise.

#include <array>
#include <cstdint>
#include <memory>

#include "edition/edition.h"
#include "town/exchange/trade.h"
#include "ui/display/surface.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CSurfaceSpritePushButton;

namespace trading_command {
// Cells: fleet ship slots, cargo positions, sold positions, product list entries.
inline constexpr int kFirstShip = 0;
inline constexpr int kFirstCargo = 5;
inline constexpr int kFirstSold = 10;
inline constexpr int kFirstProduct = 15;
inline constexpr int kTogglePricePaid = 21;
inline constexpr int kReset = edition::kIsBase ? 21 : 22;
inline constexpr int kDecide = edition::kIsBase ? 22 : 23;
inline constexpr int kSellAll = edition::kIsBase ? 23 : 24;
inline constexpr int kLeave = edition::kIsBase ? 24 : 25;
}  // namespace trading_command

// A 48 x 48 cell of the window showing a surface the window owns. Its id tells the command;
// resting on it shows its tip while its parent is a trade window.
class CTradingCellView : public CSimpleFlatSpriteView, public virtual CButton {
public:
    int Create(CSurfaceBase* picture, std::uint32_t layer, const SRect& rect, int id,
               CView* parent);
    void OnHover(int entered) override;
    // Cargo, sold and product cells send their command without the click sound.
    int Activate(const STriggerState& trigger) override;
    int GetSlot() const;
};

class CFleetShipView final : public CTradingCellView, public CPushButton {
public:
    // The click sound of an ordinary button.
    int Activate(const STriggerState& trigger) override { return CButton::Activate(trigger); }
};
class CShipCargoView final : public CTradingCellView, public CPushButton {};
class CWarehouseView final : public CTradingCellView, public CPushButton {};
// Repeats while held: first after 450 ms, then every 150 ms.
class CSpecialProductView final : public CTradingCellView, public CRepeatButton {};

class CTradingView final : public CSurfaceSpriteView {
public:
    static constexpr int kWidth = 592;
    static constexpr int kHeight = 320;
    static constexpr int kLayer = 22;
    static constexpr int kNoShip = 6;

    ~CTradingView() override;

    // Over the exchange's deal (not owned) in town `town`, at the window position. 0 when the
    // background or the surface cannot be made.
    int Create(CTrade& trade, int town, std::uint32_t layer, SPoint position, int id,
               CView* parent);
    void Release() override;
    int IsModal() override { return 1; }
    CView* FindNeighbour(CView* from, FocusDirection direction) override;
    CView* GetDefaultChild() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    void DrawShipCargo();
    void DrawSoldGoods();
    void DrawTotals();
    void DrawProductPrice(int entry);
    void ShowShipMarker(int rowPosition, std::uint32_t layer);
    void HideShipMarker();

    // Tips at a screen point; ship none, good none and slot none hide the tip.
    void ShowShipTip(int ship, SPoint point);
    void ShowGoodTip(int good, SPoint point);
    void ShowProductTip(int slot, SPoint point);

    int GetSelectedShip() const { return selectedShip_; }
    // The row position of fleet ship slot `ship`; 6 for an empty slot.
    int GetRowPosition(int ship) const;
    bool IsShowingPricePaid() const { return showPricePaid_; }
    CTrade& GetTrade() { return *trade_; }
    // Where the marker sprite stands; an empty rectangle while it is hidden.
    SRect GetMarkerRect() const;

private:
    struct SCell {
        std::unique_ptr<CSurface> frame;  // its own copy of the cell frame, texts drawn on it
        std::unique_ptr<CSurface> icon;
        std::unique_ptr<CSimpleFlatSprite> frameSprite;
        CTradingCellView* view = nullptr;  // a child; destroyed with the window's children
    };

    void BuildShipsRow();
    void BuildProducts();
    void BuildButtons();
    // The cell's icon view over its icon surface; none when the picture is missing.
    template <typename View>
    void ShowIcon(SCell& cell, int id, SPoint at);
    void RemoveIcon(SCell& cell);
    void ShowFrame(SCell& cell, SPoint at);
    // The two text lines of a cell frame, cleared to black; colours as red, green, blue.
    void DrawCellLines(SCell& cell, const char* line1, ColorRef colour1, const char* line2,
                       ColorRef colour2);
    void DrawLabels();
    void RestoreBackground(const SRect& part);
    void RedrawAll();
    SRect ScreenRect(const SRect& rect) const;

    int town_ = edition::kTownNone;
    CTrade* trade_ = nullptr;
    bool showPricePaid_ = false;
    int selectedShip_ = 0;
    std::unique_ptr<CSurface> shipFrame_;
    std::unique_ptr<CSurface> countBox_;
    std::unique_ptr<CSurface> background_;
    std::array<std::unique_ptr<CSurface>, 6> buttonPictures_;
    std::unique_ptr<CSurface> marker_;
    std::unique_ptr<CSimpleFlatSprite> markerSprite_;
    std::array<SCell, kTradeShips> ships_;
    std::array<int, kTradeShips> rowPosition_{};
    std::array<SCell, kTradeHolds> cargo_;
    std::array<SCell, kTradeHolds> sold_;
    std::array<SCell, kTradeProducts> products_;
    CSurfaceSpritePushButton* toggle_ = nullptr;
};

// One trade window over a fresh deal of the exchange: the deal begins, the purser makes his
// remark when he can negotiate, and the window runs until it is closed or play stops.
void RunTradingWindow(CTrade& trade);

}  // namespace nv7
