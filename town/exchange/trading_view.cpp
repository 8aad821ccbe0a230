/*
 * Shows a trade deal as a window of clickable cells and turns each click into a call on CTrade,
 * which holds the deal itself. A cell's id carries both its kind and its slot; Activate passes it
 * to OnChildCommand, which asks the trade to act and then redraws the parts concerned from the
 * trade's new state. The window's cells own the pictures, while sprites and child views only point
 * at them, so views and sprites must go before the pictures they show. RunTradingWindow sets the
 * order: begin the deal, create the window, run it as a modal view, release it.
 */
#include "town/exchange/trading_view.h"

#include <algorithm>
#include <string>

#include "core/format.h"
#include "core/game_state.h"
#include "core/ring_string.h"
#include "town/exchange/exchange_pictures.h"
#include "town/exchange/trade.h"
#include "town/exchange/trading_item_icon.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/box_pictures.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/presenter.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/ship/ship_title.h"
#include "world/ship/ship_type_element.h"
#include "world/town/town.h"
#include "world/town/trading_item.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr const char* kWindowPack = "TradeWin.NV7";
constexpr const char* kButtonPack = "TButton.NV7";
constexpr int kBackgroundPicture = 0;
constexpr int kCellFramePicture = 3;
constexpr int kCountBoxPicture = 4;
constexpr int kShipFramePicture = 5;
// TButton.NV7: sell all, reset, decide, leave, the purser's toggle (grades, prices paid).
constexpr std::array<int, 6> kButtonPictures{0, 1, 2, 3, 9, 10};
constexpr int kPricesPaidPicture = 5;  // index in kButtonPictures
constexpr int kGradesPicture = 4;

// Frames and icons share this layer; the marker and buttons lie one higher, so the marker's
// outline is not covered by the icon it surrounds.
constexpr std::uint32_t kCellLayer = 23;
// Above the window's cells in both editions: the base edition's own layer for them (11) lies
// under the window's layer (22), where they could be neither seen nor told apart.
constexpr std::uint32_t kButtonLayer = 24;
constexpr std::uint32_t kMarkerLayer = 24;
// Cast to an unsigned value where the tips are shown, so -4 is passed on as 4294967292.
constexpr std::int32_t kTipLayer = -4;
constexpr int kTipPlacementAbove = 0;
constexpr int kTipPlacementBelow = 2;

// Pixels left in this colour are transparent, both in the window's own surface and in the ship
// marker.
constexpr ColorRef kKey = MakeColorRef(255, 0, 255);
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);
constexpr ColorRef kLightBlue = MakeColorRef(128, 128, 255);
constexpr ColorRef kPaleBlue = MakeColorRef(128, 192, 255);
constexpr ColorRef kYellow = MakeColorRef(255, 255, 0);
constexpr ColorRef kGreen = MakeColorRef(0, 255, 0);
constexpr ColorRef kTipColour = MakeColorRef(0, 0, 0);

constexpr SSize kCellFont{6, 12};
constexpr SSize kLabelFont{8, 16};
// Both text lines are in the frame's own coordinates. The icon sits 3 pixels in from the frame's
// corner and covers rows 3 to 50, so the first line at row 54 lies clear beneath it.
constexpr SRect kLine1{3, 54, 51, 67};
constexpr SRect kLine2{3, 70, 51, 82};
constexpr int kCell = 48;
// Distance from one cell's left edge to the next: cell 2 of a row that starts at 16 stands at 16 +
// 56 * 2 = 128. Frames are 54 wide, which leaves 2 pixels between neighbours.
constexpr int kPitch = 56;
// A cell's frame: its icon, then its two lines of text.
constexpr SSize kCellFrameSize{54, 85};
constexpr const char* kNone = "—";

constexpr std::array<int, 9> kPurserRemarks{ExchangeLine(897), -1,
                                            ExchangeLine(898), ExchangeLine(899),
                                            ExchangeLine(900), ExchangeLine(901),
                                            ExchangeLine(902), ExchangeLine(903),
                                            ExchangeLine(904)};
constexpr int kMessageAskReset = ExchangeLine(893);
constexpr int kMessageReset = ExchangeLine(894);
constexpr int kMessageKept = ExchangeLine(895);

// Guards the goods table: an index must pass this before GetTradingItem is called with it.
bool IsGood(int good) {
    return good >= 0 && good < edition::kTradeGoodCount;
}

// A copy of a picture the cell draws its texts on.
std::unique_ptr<CSurface> CopyPicture(CSurface* picture) {
    // Each cell needs a copy of its own because its texts are drawn into the picture. A null
    // source gives a null frame, which the drawing methods test for.
    if (picture == nullptr) return nullptr;
    auto copy = std::make_unique<CSurface>();
    if (!copy->Create({picture->GetWidth(), picture->GetHeight()})) return nullptr;
    copy->CopySurface(picture, nullptr, nullptr);
    return copy;
}

void FillColour(CSurface& surface, const SRect& rect, ColorRef colour) {
    surface.FillRect(&rect, surface.ColorToPixel(colour));
}

// "★" for the monopoly good at grade 1 (a unit that was paid for), else "N等級".
std::string GradeText(int good, int grade, bool paid) {
    // The star needs all three conditions. A monopoly good of grade 1 that cost nothing shows its
    // grade number like any other.
    const int monopoly = GetTradingItemTable().GetMonopolyGood();
    if (good == monopoly && grade == 1 && paid) return "★";
    std::array<char, 32> out{};
    FormatInto(out, "%s等級", FullWidthNumber(grade));
    return out.data();
}

// Null when the cell has no parent or the parent is some other kind of view, so the caller must
// test it.
CTradingView* TradingParent(CView* view) {
    return dynamic_cast<CTradingView*>(view->GetParent());
}

}  // namespace

// ---- cells ----

int CTradingCellView::Create(CSurfaceBase* picture, std::uint32_t layer, const SRect& rect, int id,
                             CView* parent) {
    return CSimpleFlatSpriteView::Create(picture, layer, rect, id, parent);
}

// The ranges are tested from the highest down, since an id in a high range also passes the lower
// tests. A ship's id is returned unchanged, which relies on the ship range starting at 0, as
// OnChildCommand does too.
int CTradingCellView::GetSlot() const {
    const int id = GetId();
    if (id >= trading_command::kFirstProduct) return id - trading_command::kFirstProduct;
    if (id >= trading_command::kFirstSold) return id - trading_command::kFirstSold;
    if (id >= trading_command::kFirstCargo) return id - trading_command::kFirstCargo;
    return id;
}

// The id range decides which tip is shown. Ship tips hang from the icon's lower edge, the others
// stand at its upper edge.
void CTradingCellView::OnHover(int entered) {
    if (CTradingView* window = TradingParent(this)) {
        if (!entered) {
            HideTipBalloon();
        } else {
            const SRect r = GetScreenRect();
            const int id = GetId();
            const int slot = GetSlot();
            const CTrade& trade = window->GetTrade();
            const int ship = window->GetSelectedShip();
            if (id < trading_command::kFirstCargo) {
                window->ShowShipTip(slot, {r.left, r.top + kCell});
            } else if (id < trading_command::kFirstSold) {
                // The selected ship is tested before it is used as an index; without a valid one
                // the good is none and ShowGoodTip hides the balloon.
                window->ShowGoodTip(
                    ship < kTradeShips ? trade.GetCargo(ship, slot).good : edition::kTradeGoodNone,
                    {r.left, r.top});
            } else if (id < trading_command::kFirstProduct) {
                window->ShowGoodTip(
                    ship < kTradeShips ? trade.GetSold(ship, slot).good : edition::kTradeGoodNone,
                    {r.left, r.top});
            } else {
                // The cell's number is an entry in the trade's product list, while the tip wants
                // the town's product slot, so it is translated first.
                window->ShowProductTip(trade.GetProductSlot(slot), {r.left, r.top});
            }
        }
    }
    CButton::OnHover(entered);
}

// The command may delete this very cell, as when a sold unit leaves its hold. The parent's result
// is returned directly and no member may be touched after the call.
int CTradingCellView::Activate(const STriggerState& trigger) {
    CView* parent = GetParent();
    return parent != nullptr ? parent->OnChildCommand(this, GetId(), trigger) : GetId();
}

// ---- the window ----

CTradingView::~CTradingView() {
    // Release tests whether there is anything to take down, so this is harmless after an explicit
    // Release. The class name is written out because a destructor does not dispatch to derived
    // classes.
    CTradingView::Release();
}

// Converts window coordinates to screen coordinates, which the sprites use: with the window at
// (100, 50), {16, 80, 176, 96} becomes {116, 130, 276, 146}.
SRect CTradingView::ScreenRect(const SRect& rect) const {
    const SPoint at = const_cast<CTradingView*>(this)->GetScreenPosition();
    return {at.x + rect.left, at.y + rect.top, at.x + rect.right, at.y + rect.bottom};
}

int CTradingView::Create(CTrade& trade, int town, std::uint32_t layer, SPoint position, int id,
                         CView* parent) {
    // Without its pictures the window still trades: plain plates stand in for the background and
    // the cells' frames that carry their texts.
    background_ = LoadPackPictureOrPlate(kWindowPack, kBackgroundPicture, {kWidth, kHeight});
    // Returns 0 on failure and 1 on success. Only the background and the view itself are
    // essential; other pictures may be missing, and the code that uses them tests for null.
    if (background_ == nullptr) return 0;
    if (!CSurfaceSpriteView::Create(
            layer, {position.x, position.y, position.x + kWidth, position.y + kHeight}, id,
            parent)) {
        // Dropped so that the test at the top of Release finds a window that was never created.
        background_.reset();
        return 0;
    }
    // The trade and town must be set before the Build and Draw calls below, which read them.
    trade_ = &trade;
    town_ = town;
    showPricePaid_ = false;
    selectedShip_ = 0;
    const std::uint32_t key = ColorToPixel(kKey);
    // The whole surface takes the key colour first, so that whatever the background leaves
    // uncovered stays transparent.
    FillRect(nullptr, key);
    SetColorKey(key);
    CopySurface(background_.get(), nullptr, nullptr);

    shipFrame_ = LoadExchangePicture(kWindowPack, kShipFramePicture);
    countBox_ = LoadExchangePicture(kWindowPack, kCountBoxPicture);
    for (std::size_t i = 0; i < kButtonPictures.size(); ++i)
        buttonPictures_[i] = LoadExchangePicture(kButtonPack, kButtonPictures[i]);
    std::unique_ptr<CSurface> cellFrame =
        LoadPackPictureOrPlate(kWindowPack, kCellFramePicture, kCellFrameSize);
    // Every hold gets its own frame copies, one for the cargo and one for the sold goods. The
    // loaded original is local and is freed when Create returns.
    for (int k = 0; k < kTradeHolds; ++k) {
        cargo_[static_cast<std::size_t>(k)].frame = CopyPicture(cellFrame.get());
        sold_[static_cast<std::size_t>(k)].frame = CopyPicture(cellFrame.get());
    }
    for (SCell& product : products_)
        product.frame = CopyPicture(cellFrame.get());

    BuildShipsRow();
    // The sold goods' frames are shown once here and stay up, whereas DrawShipCargo hides and
    // shows the cargo frames to suit each ship's holds.
    for (int m = 0; m < kTradeHolds; ++m)
        ShowFrame(sold_[static_cast<std::size_t>(m)], {301 + kPitch * m, 101});
    DrawLabels();
    BuildProducts();

    // A transparent square with a green border one pixel wide. If its surface cannot be made there
    // is no marker sprite either, and ShowShipMarker and HideShipMarker allow for that.
    marker_ = std::make_unique<CSurface>();
    if (marker_->Create({kCell, kCell})) {
        const std::uint32_t markerKey = marker_->ColorToPixel(kKey);
        marker_->FillRect(nullptr, markerKey);
        marker_->SetColorKey(markerKey);
        marker_->FrameRect(nullptr, marker_->ColorToPixel(kGreen), 1);
        markerSprite_ = std::make_unique<CSimpleFlatSprite>(marker_.get());
    } else {
        marker_.reset();
    }

    DrawShipCargo();
    DrawSoldGoods();
    DrawTotals();
    BuildButtons();
    // Paired with LeaveScreen in Release.
    ScreenEffect().GetTipBalloon().EnterScreen();
    return 1;
}

// Closes the row up over empty deal slots. With ships in slots 0, 2 and 3, the row positions are
// 0, 1 and 2 and the icons stand at x 16, 72 and 128.
void CTradingView::BuildShipsRow() {
    int n = 0;
    for (int slot = 0; slot < kTradeShips; ++slot) {
        SCell& cell = ships_[static_cast<std::size_t>(slot)];
        rowPosition_[static_cast<std::size_t>(slot)] = kNoShip;
        const CShip* ship = CTrade::GetDealShip(slot);
        if (ship == nullptr) continue;
        rowPosition_[static_cast<std::size_t>(slot)] = n;
        const int x = 16 + kPitch * n;
        if (shipFrame_ != nullptr) {
            cell.frameSprite = std::make_unique<CSimpleFlatSprite>(shipFrame_.get());
            cell.frameSprite->Show(ScreenRect({x - 3, 13, x + 51, 67}), kCellLayer);
        }
        cell.icon = CreateStillPicture(*ship);
        // The id is built from the deal slot and not from the place in the row, so a click selects
        // the right ship even when the row has been closed up.
        ShowIcon<CFleetShipView>(cell, trading_command::kFirstShip + slot, {x, 16});
        ++n;
    }
}

// A product keeps the place of its entry, so an entry without a valid good leaves a gap in the row
// instead of being closed up.
void CTradingView::BuildProducts() {
    for (int i = 0; i < kTradeProducts; ++i) {
        SCell& cell = products_[static_cast<std::size_t>(i)];
        const int good = trade_->GetProductGood(i);
        if (!IsGood(good)) continue;
        const int x = 16 + kPitch * i;
        ShowFrame(cell, {x - 3, 221});
        cell.icon = CreateTradingItemIcon48(GetTradingItemTable().GetTradingItem(good));
        // The count box becomes part of the icon's own pixels; DrawProductPrice later writes the
        // remaining number inside it.
        if (cell.icon != nullptr && countBox_ != nullptr) {
            const SRect box{26, 28, 26 + countBox_->GetWidth(), 28 + countBox_->GetHeight()};
            cell.icon->CopySurface(countBox_.get(), &box, nullptr);
        }
        ShowIcon<CSpecialProductView>(cell, trading_command::kFirstProduct + i, {x, 224});
        const int grade = trade_->GetProductGrade(i);
        // The grade line is written once here, while DrawProductPrice repaints only the second
        // line of the frame.
        if (cell.frame != nullptr) {
            // A product offered is always one paid for: its grade text follows the cargo's rule.
            const std::string line1 = GradeText(good, grade, true);
            CSurfaceTextArea text(cell.frame.get());
            text.BeginDraw();
            text.SetFontSize(kCellFont);
            text.SetTextColor(kWhite);
            FillColour(*cell.frame, kLine1, kBlack);
            text.SetRect(kLine1);
            text.HomePen();
            text.DrawCenteredLine(line1.c_str());
            text.EndDraw();
        }
        DrawProductPrice(i);
    }
}

void CTradingView::BuildButtons() {
    using namespace trading_command;
    struct SButton {
        int id;
        int picture;
        SRect rect;
    };
    // The second number is an index into buttonPictures_, not an entry of the pack: the toggle's
    // index 4 stands for pack entry 9.
    const SButton buttons[] = {{kSellAll, 0, {192, 80, 288, 96}},
                               {kReset, 1, {512, 240, 576, 256}},
                               {kDecide, 2, {512, 264, 576, 280}},
                               {kLeave, 3, {512, 288, 576, 304}}};
    // A button that cannot be created is deleted here. One that is created belongs to the window's
    // children and is destroyed with them, but its pictures stay owned by buttonPictures_ and must
    // outlive it.
    const auto add = [&](const SButton& b) -> CSurfaceSpritePushButton* {
        auto* button = new CSurfaceSpritePushButton();
        button->SetPictures(buttonPictures_[static_cast<std::size_t>(b.picture)].get(), nullptr);
        if (!button->Create(kButtonLayer, b.rect, b.id, this, true)) {
            delete button;
            return nullptr;
        }
        button->ActivateView();
        return button;
    };
    for (const SButton& b : buttons)
        add(b);
    // The purser's display toggle only with a purser aboard; the base edition has none.
    if (edition::kIsEnhanced && CTrade::GetPurser() != nullptr)
        toggle_ = add({kTogglePricePaid, kGradesPicture, {512, 216, 576, 232}});
}

// Drawn once, straight into the window's surface; the redraw methods do not repeat these texts.
void CTradingView::DrawLabels() {
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize(kLabelFont);
    text.SetTextColor(kWhite);
    const struct {
        SPoint at;
        const char* text;
    } labels[] = {{{310, 82}, "賣出品"},
                  {{22, 202}, "特產品"},
                  {{352, 257}, "總收入"},
                  {{352, 273}, "總支出"},
                  {{352, 290}, "剩餘金額"}};
    for (const auto& label : labels)
        text.DrawString(label.at, label.text);
    text.EndDraw();
}

// The view type sets the kind of cell, and the rest is the same for all. The view only borrows the
// icon, which must therefore stay alive as long as the view does.
template <typename View>
void CTradingView::ShowIcon(SCell& cell, int id, SPoint at) {
    if (cell.icon == nullptr) return;
    auto* view = new View();
    if (!view->Create(cell.icon.get(), kCellLayer, {at.x, at.y, at.x + kCell, at.y + kCell}, id,
                      this)) {
        // The cell keeps its icon but has no view, so code that uses the view has to test it for
        // null.
        delete view;
        return;
    }
    view->ActivateView();
    cell.view = view;
}

void CTradingView::RemoveIcon(SCell& cell) {
    if (cell.view != nullptr) {
        // The tip of a cell that goes away goes with it. A cell may go away from its own
        // command (a unit sold by clicking it): nothing of it is used once the command returns.
        if (cell.view->IsHovered()) HideTipBalloon();
        cell.view->DeactivateView();
        // The view leaves the child list before it is deleted, so the window keeps no pointer to
        // it. Its icon is freed last, because the view draws from it.
        RemoveChild(cell.view);
        delete cell.view;
        cell.view = nullptr;
    }
    cell.icon.reset();
}

// The sprite is made the first time the frame is shown and used again afterwards, so a hidden
// frame comes back without new allocation.
void CTradingView::ShowFrame(SCell& cell, SPoint at) {
    if (cell.frame == nullptr) return;
    if (cell.frameSprite == nullptr)
        cell.frameSprite = std::make_unique<CSimpleFlatSprite>(cell.frame.get());
    cell.frameSprite->Show(
        ScreenRect({at.x, at.y, at.x + kCellFrameSize.cx, at.y + kCellFrameSize.cy}), kCellLayer);
}

// Both lines are blacked out first, because the frame keeps its pixels between redraws and a
// shorter text would leave parts of the old one.
void CTradingView::DrawCellLines(SCell& cell, const char* line1, ColorRef colour1,
                                 const char* line2, ColorRef colour2) {
    if (cell.frame == nullptr) return;
    CSurface& frame = *cell.frame;
    FillColour(frame, kLine1, kBlack);
    FillColour(frame, kLine2, kBlack);
    CSurfaceTextArea text(&frame);
    text.BeginDraw();
    text.SetFontSize(kCellFont);
    text.SetTextColor(colour1);
    text.SetRect(kLine1);
    text.HomePen();
    text.DrawCenteredLine(line1);
    text.SetTextColor(colour2);
    text.SetRect(kLine2);
    text.HomePen();
    text.DrawCenteredLine(line2);
    text.EndDraw();
    if (cell.frameSprite != nullptr) cell.frameSprite->Invalidate();
}

// Turns a deal slot into its place in the closed-up row; kNoShip means that the slot is out of
// range or has no ship.
int CTradingView::GetRowPosition(int ship) const {
    return ship >= 0 && ship < kTradeShips ? rowPosition_[static_cast<std::size_t>(ship)] : kNoShip;
}

// Rebuilds the whole cargo row. All icons are removed and all frames hidden first, so going from a
// ship with more holds to one with fewer leaves no cells behind.
void CTradingView::DrawShipCargo() {
    for (SCell& cell : cargo_) {
        RemoveIcon(cell);
        if (cell.frameSprite != nullptr) cell.frameSprite->Hide();
    }
    if (selectedShip_ >= kTradeShips) return;
    // Clears the strip that carries the ship's name before the new name is written.
    RestoreBackground({16, 80, 176, 96});
    const CShip* ship = CTrade::GetDealShip(selectedShip_);
    if (ship == nullptr) {
        HideShipMarker();
        Invalidate();
        return;
    }
    ShowShipMarker(GetRowPosition(selectedShip_), kMarkerLayer);
    {
        CSurfaceTextArea text(this);
        text.BeginDraw();
        text.SetFontSize(kLabelFont);
        text.SetTextColor(kWhite);
        text.SetPen({22, 82});
        const std::string name = ship->GetName();
        text.Format("%s", std::string_view(ShipTitle(name)));
        text.EndDraw();
    }
    const int holds = CTrade::CountDealHolds(selectedShip_);
    const int town = town_;
    for (int k = 0; k < kTradeHolds; ++k) {
        SCell& cell = cargo_[static_cast<std::size_t>(k)];
        const int x = 16 + kPitch * k;
        // Only holds the ship really has get a frame: with 5 holds, cells 0 to 4 are framed and
        // the rest stay hidden.
        if (k < holds) ShowFrame(cell, {x - 3, 101});
        const STradeCargo& unit = trade_->GetCargo(selectedShip_, k);
        // A good past the goods table (a damaged save) shows as an empty hold.
        if (unit.IsEmpty() || !IsGood(unit.good)) {
            if (k < holds) DrawCellLines(cell, kNone, kWhite, kNone, kWhite);
            continue;
        }
        cell.icon = CreateTradingItemIcon48(GetTradingItemTable().GetTradingItem(unit.good));
        ShowIcon<CShipCargoView>(cell, trading_command::kFirstCargo + k, {x, 104});
        const std::string grade = GradeText(unit.good, unit.grade, unit.pricePaid > 0);
        const std::string paid = FormatNumber("%6d", unit.pricePaid);
        const std::string sale =
            FormatNumber("%6d", GetCargoSellPrice(town, unit.good, unit.grade));
        // A unit bought in this deal shows its grade and cost in light blue whatever the toggle
        // says. Any other shows its selling price below, and above it either the grade or the
        // price paid, with a fixed word in place of a price of 0.
        if (unit.boughtHere)
            DrawCellLines(cell, grade.c_str(), kLightBlue, paid.c_str(), kLightBlue);
        else if (showPricePaid_)
            DrawCellLines(cell, unit.pricePaid > 0 ? paid.c_str() : "戰利品", kPaleBlue,
                          sale.c_str(), kWhite);
        else
            DrawCellLines(cell, grade.c_str(), kWhite, sale.c_str(), kWhite);
    }
    Invalidate();
}

// Rewrites the cells without hiding their frames; an empty place shows a dash on both lines.
void CTradingView::DrawSoldGoods() {
    for (SCell& cell : sold_)
        RemoveIcon(cell);
    if (selectedShip_ >= kTradeShips) return;
    const int town = town_;
    for (int m = 0; m < kTradeHolds; ++m) {
        SCell& cell = sold_[static_cast<std::size_t>(m)];
        const SShipLoad& unit = trade_->GetSold(selectedShip_, m);
        if (unit.IsEmpty() || !IsGood(unit.good)) {
            DrawCellLines(cell, kNone, kWhite, kNone, kWhite);
        } else {
            cell.icon = CreateTradingItemIcon48(GetTradingItemTable().GetTradingItem(unit.good));
            ShowIcon<CWarehouseView>(cell, trading_command::kFirstSold + m,
                                     {304 + kPitch * m, 104});
            const std::string sale =
                FormatNumber("%6d", GetCargoSellPrice(town, unit.good, unit.grade));
            if (showPricePaid_) {
                // In a sold unit the amount field carries the price once paid for it, and it
                // follows the same rule as pricePaid in the cargo row: 0 shows the fixed word.
                const std::string paid = FormatNumber("%6d", unit.amount);
                DrawCellLines(cell, unit.amount > 0 ? paid.c_str() : "戰利品", kPaleBlue,
                              sale.c_str(), kWhite);
            } else {
                const std::string grade = GradeText(unit.good, unit.grade, unit.amount > 0);
                DrawCellLines(cell, grade.c_str(), kWhite, sale.c_str(), kWhite);
            }
        }
        if (cell.frameSprite != nullptr) cell.frameSprite->Invalidate();
    }
    Invalidate();
}

// A part of the window made again as Create made it (the background picture over the colour
// key), so that a text drawn again over it leaves nothing of the old one and the town does not
// show through where the picture is solid.
void CTradingView::RestoreBackground(const SRect& part) {
    FillColour(*this, part, kKey);
    if (background_ != nullptr) CopySurface(background_.get(), &part, &part);
}

void CTradingView::DrawTotals() {
    RestoreBackground({408, 256, 528, 304});
    const std::int64_t money = GetForceTable().GetForce(HeroForceIndex()).GetMoney();
    // A preview only, and nothing is written to the force: 1000 in hand with 300 income and 450
    // expense shows 850.
    const std::int64_t left = money + trade_->GetIncome() - trade_->GetExpense();
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize(kLabelFont);
    text.SetTextColor(kWhite);
    const std::pair<int, std::int64_t> rows[] = {
        {257, trade_->GetIncome()}, {273, trade_->GetExpense()}, {290, left}};
    for (const auto& [y, n] : rows) {
        text.SetPen({416, y});
        text.Format("%8d", n);
    }
    text.EndDraw();
    Invalidate();
}

// Repaints the remaining count on the icon and the price on the frame, both yellow once the price
// has been negotiated.
void CTradingView::DrawProductPrice(int entry) {
    // OnChildCommand passes the result of a search here, so an entry out of range must end
    // quietly.
    if (entry < 0 || entry >= kTradeProducts) return;
    SCell& cell = products_[static_cast<std::size_t>(entry)];
    // Entry and slot are different numbers: the remaining count is asked for by entry, the price
    // and the negotiated state by slot.
    const int slot = trade_->GetProductSlot(entry);
    if (slot < 0 || slot >= kTradeProducts) return;
    const ColorRef colour = trade_->IsNegotiated(slot) ? kYellow : kWhite;
    if (cell.icon != nullptr) {
        // Clears only the inside of the count box, in the icon's coordinates, before the new
        // number is drawn.
        FillColour(*cell.icon, {28, 30, 46, 46}, kBlack);
        CSurfaceTextArea text(cell.icon.get());
        text.BeginDraw();
        text.SetFontSize(kCellFont);
        text.SetTextColor(colour);
        text.SetPen({32, 34});
        text.Format("%2d", trade_->GetProductRemaining(entry));
        text.EndDraw();
        if (cell.view != nullptr) cell.view->Invalidate();
    }
    if (cell.frame != nullptr) {
        FillColour(*cell.frame, kLine2, kBlack);
        CSurfaceTextArea text(cell.frame.get());
        text.BeginDraw();
        text.SetFontSize(kCellFont);
        text.SetTextColor(colour);
        text.SetRect(kLine2);
        text.HomePen();
        const std::string price = FormatNumber("%6d", trade_->GetOffer(slot).price);
        text.DrawCenteredLine(price.c_str());
        text.EndDraw();
        if (cell.frameSprite != nullptr) cell.frameSprite->Invalidate();
    }
}

void CTradingView::ShowShipMarker(int rowPosition, std::uint32_t layer) {
    if (markerSprite_ == nullptr || rowPosition < 0 || rowPosition >= kTradeShips) {
        HideShipMarker();
        return;
    }
    // Only the upper left corner of this rectangle is used. The marker starts one pixel up and
    // left of the icon: row position 1 has its icon at x 16 + 56 = 72 and the marker at 71.
    const SRect ship = ScreenRect({16 + kPitch * rowPosition, 16, 0, 0});
    markerSprite_->Show({ship.left - 1, ship.top - 1, ship.left - 1 + kCell, ship.top - 1 + kCell},
                        layer);
}

void CTradingView::HideShipMarker() {
    if (markerSprite_ != nullptr) markerSprite_->Hide();
}

// An empty rectangle stands for a marker that is missing or hidden.
SRect CTradingView::GetMarkerRect() const {
    if (markerSprite_ == nullptr || !markerSprite_->IsShown()) return {};
    return markerSprite_->GetScreenRect();
}

// ---- tips ----

void CTradingView::ShowShipTip(int ship, SPoint point) {
    const CShip* record = ship >= 0 && ship < kTradeShips ? CTrade::GetDealShip(ship) : nullptr;
    if (record == nullptr) {
        HideTipBalloon();
        return;
    }
    // A ship without a type record still gets its tip, with the second line left empty.
    const CShipType* type = record->GetShipType();
    const std::string typeName = type != nullptr ? type->GetName() : std::string();
    std::array<char, 96> out{};
    const std::string name = record->GetName();
    FormatInto(out, "%s\n%s", std::string_view(ShipTitle(name)), std::string_view(typeName));
    ShowTipBalloon(out.data(), point, kTipPlacementBelow, kTipColour,
                   static_cast<std::uint32_t>(kTipLayer), nullptr);
}

void CTradingView::ShowGoodTip(int good, SPoint point) {
    if (!IsGood(good)) {
        HideTipBalloon();
        return;
    }
    const CTradingItem& item = GetTradingItemTable().GetTradingItem(good);
    const CTown* town = GetTownTable().GetTownRecord(town_);
    // The percentage belongs to the good's category, so two goods of one category show the same
    // figure in the same town. Without a town record it reads 0.
    const int level = town != nullptr ? town->GetPriceLevel(item.category) : 0;
    std::array<char, 96> out{};
    const std::string name = item.GetName();
    FormatInto(out, "%s\n%s    %3d％", std::string_view(name),
               GetTradingItemKindName(item.category), level);
    ShowTipBalloon(out.data(), point, kTipPlacementAbove, kTipColour,
                   static_cast<std::uint32_t>(kTipLayer), nullptr);
}

void CTradingView::ShowProductTip(int slot, SPoint point) {
    const CTown* town = GetTownTable().GetTownRecord(town_);
    if (town == nullptr || slot < 0 || slot >= kTradeProducts) {
        HideTipBalloon();
        return;
    }
    // The good is read from the town's slot; if the slot holds no valid good, ShowGoodTip hides
    // the balloon.
    ShowGoodTip(town->GetProduct(slot, true), point);
}

// ---- input ----

CView* CTradingView::FindNeighbour(CView* from, FocusDirection direction) {
    CStraightViewSeeker seeker;
    return FindViewInDirection(seeker, from, direction);
}

CView* CTradingView::GetDefaultChild() {
    // The leave button is preferred as long as it can take the focus; otherwise the base class
    // chooses.
    CView* leave = FindChild(trading_command::kLeave);
    if (leave != nullptr && leave->IsShown() && leave->IsSelectable()) return leave;
    return CSurfaceSpriteView::GetDefaultChild();
}

// For changes that can touch every part of the deal, such as a reset. The ship row and the labels
// are left out because they are drawn once in Create.
void CTradingView::RedrawAll() {
    DrawSoldGoods();
    DrawShipCargo();
    for (int i = 0; i < kTradeProducts; ++i)
        DrawProductPrice(i);
    DrawTotals();
}

// The id range picks the action. Buying, selling and taking back redraw only when the trade
// reports success, so a refused action leaves the window as it was.
int CTradingView::OnChildCommand(CView*, int id, const STriggerState&) {
    using namespace trading_command;
    const CTown* town = GetTownTable().GetTownRecord(town_);
    const int keeper = town != nullptr ? town->GetFacilityKeeperNumber(1) : edition::kPersonNone;
    if (id >= kFirstShip && id < kFirstCargo) {
        // The id itself serves as the deal slot, which holds as long as the ship ids start at 0.
        selectedShip_ = id;
        DrawShipCargo();
        DrawSoldGoods();
    } else if (id >= kFirstCargo && id < kFirstSold) {
        const int hold = id - kFirstCargo;
        if (selectedShip_ >= kTradeShips) return id;
        // A copy, taken before the sale, because the hold no longer describes this unit afterwards
        // and the code below still needs its good and where it came from.
        const STradeCargo unit = trade_->GetCargo(selectedShip_, hold);
        if (!trade_->SellCargo(selectedShip_, hold)) return id;
        // Giving up a unit bought in this deal affects the town's product entry and not the sold
        // row, so the two cases redraw different parts.
        if (unit.boughtHere) {
            DrawShipCargo();
            DrawProductPrice(trade_->FindProductEntry(unit.good));
        } else {
            DrawSoldGoods();
            DrawShipCargo();
        }
        DrawTotals();
    } else if (id >= kFirstSold && id < kFirstProduct) {
        // The ship test comes first, so the trade is never called with a ship index past the last
        // slot.
        if (selectedShip_ < kTradeShips && trade_->TakeBackSold(selectedShip_, id - kFirstSold)) {
            DrawSoldGoods();
            DrawShipCargo();
            DrawTotals();
        }
    } else if (id >= kFirstProduct && id < kFirstProduct + kTradeProducts) {
        const int entry = id - kFirstProduct;
        if (selectedShip_ < kTradeShips && trade_->BuyProduct(selectedShip_, entry)) {
            DrawProductPrice(entry);
            DrawShipCargo();
            DrawTotals();
        }
    } else if (edition::kIsEnhanced && id == kTogglePricePaid) {
        // Changes only what the cells print, not the deal. The button's picture follows the new
        // state, and the button may be missing if it could not be created.
        showPricePaid_ = !showPricePaid_;
        if (toggle_ != nullptr) {
            toggle_->SetPictures(
                buttonPictures_[showPricePaid_ ? kPricesPaidPicture : kGradesPicture].get(),
                nullptr);
            toggle_->Redraw();
        }
        DrawSoldGoods();
        DrawShipCargo();
    } else if (id == kReset) {
        // The deal is cleared only after a yes; a no brings a reply and leaves every cell as it
        // is.
        if (GetPresenter().TalkYesNoMessage(keeper, kMessageAskReset, {})) {
            GetPresenter().TalkMessage(keeper, kMessageReset, {});
            trade_->Reset();
            RedrawAll();
        } else {
            GetPresenter().TalkMessage(keeper, kMessageKept, {});
        }
    } else if (id == kDecide) {
        // Only a result of 0 closes the window. After any other the player stays in it, and
        // everything is drawn again from the trade's present state.
        if (trade_->Settle() == 0)
            EndModal(kDecide);
        else
            RedrawAll();
    } else if (id == kSellAll) {
        if (selectedShip_ < kTradeShips && trade_->SellAllCargo(selectedShip_)) {
            DrawSoldGoods();
            DrawShipCargo();
            DrawTotals();
        }
    } else if (id == kLeave) {
        // The deal is dropped.
        trade_->Reset();
        EndModal(kLeave);
    }
    return id;
}

// ---- teardown ----

void CTradingView::Release() {
    // Allows repeated calls: a window that was never created, or is already released, has nothing
    // to take down.
    if (background_ == nullptr && !IsCreated()) return;
    HideTipBalloon();
    ScreenEffect().GetTipBalloon().LeaveScreen();
    HideShipMarker();
    // First pass: the frame sprites go while their surfaces still exist, and the view pointers are
    // cleared because DestroyChildren is about to delete those views.
    for (auto* cells : {&ships_, &cargo_, &sold_, &products_}) {
        for (SCell& cell : *cells) {
            if (cell.frameSprite != nullptr) cell.frameSprite->Hide();
            cell.frameSprite.reset();
            cell.view = nullptr;
        }
    }
    // The toggle is one of the children too, so its pointer is dropped before they are destroyed.
    toggle_ = nullptr;
    DestroyChildren();
    // Second pass: with the views and sprites gone, nothing points at the icons and frames any
    // more and they can be freed.
    for (auto* cells : {&ships_, &cargo_, &sold_, &products_}) {
        for (SCell& cell : *cells) {
            cell.icon.reset();
            cell.frame.reset();
        }
    }
    // The sprite refers to the marker's surface, so it goes first.
    markerSprite_.reset();
    marker_.reset();
    for (auto& picture : buttonPictures_)
        picture.reset();
    countBox_.reset();
    shipFrame_.reset();
    background_.reset();
    // The base class comes last, after everything that was placed on the window is gone.
    CSurfaceSpriteView::Release();
}

void RunTradingWindow(CTrade& trade) {
    // The deal must begin before the window is created, because Create already draws the cargo,
    // the sold goods and the totals from it.
    trade.BeginDeal();
    if (trade.CanPurserNegotiate()) CrewTalkMessageForSpeaker(kPurserPost, kPurserRemarks, {});
    CTradingView window;
    // If the window cannot be created the visit simply goes back to its menu, with the new deal
    // begun and nothing traded.
    if (!window.Create(trade, GetTradeTownIndex(), CTradingView::kLayer, {0, 0}, -1, nullptr))
        return;
    window.ActivateView();
    window.ResetFocus();
    // Runs as a modal view, and stops when play stops too: the deal is then neither settled
    // nor reset, and the next window begins a new one.
    window.RunModal(-1);
    window.DeactivateView();
    // Takes the window down before returning; the destructor's own call then finds nothing left to
    // do.
    window.Release();
}

}  // namespace nv7
