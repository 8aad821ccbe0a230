/*
 * Charges the hero's force for a look at one town's market and runs a modal window with its prices
 * until it is closed. Create loads the pictures and the lasting buttons, BuildPage redraws what
 * depends on the shown town, and ShowKind refills the cells for one category, with DrawGoodPrices
 * writing into each cell's own frame. Clicks come back through OnChildCommand, which chooses the
 * redraw by command id. Cell frames and the town panel are sprites outside the window's child
 * views, so they take screen coordinates and are hidden separately.
 */
#include "town/exchange/price_information_view.h"

#include <algorithm>
#include <string>

#include "core/format.h"
#include "platform/window.h"
#include "sea/maps/select_town_route_map.h"
#include "town/exchange/exchange_pictures.h"
#include "town/exchange/trade.h"
#include "town/exchange/trading_item_icon.h"
#include "town/town_info.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/box_pictures.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "world/force/force_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr const char* kWindowPack = "TradeWin.NV7";
constexpr const char* kButtonPack = "TButton.NV7";
constexpr const char* kCloseButtonPack = "infobox.nv7";
constexpr int kBackgroundPicture = 2;
constexpr int kCellFramePicture = 6;
constexpr int kWantedPicture = 8;
constexpr int kClosePicture = 1;
// The base edition's number works out as 908 - 188 = 720.
constexpr int kMessageMoneyShort = ExchangeLine(908);
constexpr int kFirstDescription = 148;

constexpr std::uint32_t kCellLayer = 23;
constexpr std::uint32_t kButtonLayer = 24;
constexpr std::uint32_t kPanelLayer = 22;
constexpr std::int32_t kTipLayer = -4;
constexpr int kTipPlacement = 0;
constexpr SSize kPanelSize{144, 480};
constexpr SSize kFont{8, 16};
constexpr SSize kCellFont{6, 12};
constexpr int kCell = 48;
// A cell's frame: the good's icon, then its two lines of prices.
constexpr SSize kCellFrameSize{54, 85};
// The bottom edges of the icons in the three rows. A 48-pixel icon in the first row covers 64 to
// 112, and its frame runs from 61 to 146.
constexpr std::array<int, 3> kRowBase{112, 208, 304};

// Pixels of this colour are see-through in the window and in the town panel, so nothing meant to
// be seen may be drawn in it.
constexpr ColorRef kKey = MakeColorRef(255, 0, 255);
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
constexpr ColorRef kTipColour = MakeColorRef(0, 0, 0);
// A wanted level of 20 already prints in red, 19 still in white.
constexpr int kWantedRed = 20;

const CTown* Town(int town) {
    return GetTownTable().GetTownRecord(town);
}

}  // namespace

// Categories 0 to 18 each have a text; anything else gives null, which the hover tip takes as its
// cue to hide.
const char* GetArrivalText(int category) {
    switch (category) {
        case 0:
        case 1:
        case 5:
        case 8:
        case 17:
            return "每月到貨";
        case 2:
        case 3:
        case 4:
        case 11:
        case 14:
            return "奇數月到貨";
        case 7:
        case 9:
        case 12:
        case 15:
        case 16:
        case 18:
            return "偶數月到貨";
        case 6:
        case 10:
        case 13:
            return edition::kIsBase ? "3，6，9，12月到貨" : "３﹑６﹑９﹑１２月到貨";
        default:
            return nullptr;
    }
}

void ShowGoodDescription(int good) {
    // The base edition's message file keeps no descriptions of the goods: its numbers from 148
    // on are the dock's, the proxy fleets' and the shipyard's lines, which a good must not say.
    if constexpr (edition::kIsBase) return;
    // The range check keeps the sum inside the block of descriptions: good 3 gives message 151,
    // while a negative good would reach a number below 148.
    if (good < 0 || good >= edition::kTradeGoodCount) return;
    GetPresenter().ShowMessageId(kFirstDescription + good, {});
}

int ShowTownPrices(int town, int keeper) {
    const int fee = MarketViewingFee(town, GetCurrentTownIndex());
    CForce& force = GetForceTable().GetForce(HeroForceIndex());
    // Money equal to the fee is enough: with a fee of 500, 499 is refused and 500 leaves 0. The
    // check comes before the payment, so a refusal costs nothing.
    if (static_cast<std::int64_t>(force.GetMoney()) < fee) {
        GetPresenter().TalkMessage(keeper, kMessageMoneyShort, {});
        return 0;
    }
    force.AddMoney(-fee);
    CPriceInformationView screen;
    if (screen.Create(town, 0, kPanelLayer, -1, nullptr)) {
        screen.ActivateView();
        screen.ResetFocus();
        screen.RunModal(-1);
        screen.DeactivateView();
        screen.Release();
    }
    // The price map redraws its information boxes on this answer, since the force's money has
    // changed.
    return 1;
}

// ---- child views ----

void CPriceInfoTradingItemKindButton::OnHover(int entered) {
    // The tip belongs to the price window alone; under another parent the button keeps just its
    // ordinary hover behaviour.
    if (dynamic_cast<CPriceInformationView*>(GetParent()) != nullptr) {
        const char* text = entered ? GetArrivalText(GetKind()) : nullptr;
        if (text != nullptr)
            ShowTipBalloon(text, GetScreenPosition(), kTipPlacement, kTipColour,
                           static_cast<std::uint32_t>(kTipLayer), nullptr);
        else
            HideTipBalloon();
    }
    CButton::OnHover(entered);
}

void CPriceInformationTradingItemView::OnHover(int entered) {
    if (dynamic_cast<CPriceInformationView*>(GetParent()) != nullptr) {
        // The good is read back from the command id, 22 + good, so the id given at creation must
        // keep that form.
        const int good = GetGood();
        if (entered && good >= 0 && good < edition::kTradeGoodCount)
            ShowNameTipBalloon(GetTradingItemTable().GetTradingItem(good), GetScreenPosition(),
                               kTipPlacement, kTipColour, static_cast<std::uint32_t>(kTipLayer),
                               nullptr);
        else
            HideTipBalloon();
    }
    CButton::OnHover(entered);
}

// ---- the screen ----

CPriceInformationView::~CPriceInformationView() {
    // The children draw from surfaces held in this class's members, so they have to go before
    // those members are destroyed. After an explicit Release this call finds nothing left and
    // returns at once.
    CPriceInformationView::Release();
}

// Turns a rectangle of the window into one of the screen. With the window at (100, 50), a left
// edge of 181 becomes 281 and a top of 61 becomes 111.
SRect CPriceInformationView::ScreenRect(const SRect& rect) {
    const SPoint at = GetScreenPosition();
    return {at.x + rect.left, at.y + rect.top, at.x + rect.right, at.y + rect.bottom};
}

int CPriceInformationView::Create(int town, int category, std::uint32_t layer, int id,
                                  CView* parent) {
    // Without its pictures the window still shows the prices: plain plates stand in for the
    // background and the cells' frames that carry them.
    background_ = LoadPackPictureOrPlate(kWindowPack, kBackgroundPicture, {kWidth, kHeight});
    if (background_ == nullptr || Town(town) == nullptr ||
        !CSurfaceSpriteView::Create(layer, {0, 0, kWidth, kHeight}, id, parent)) {
        // With no background and no created surface, Release returns early and so does not call
        // LeaveScreen for a screen that was not entered.
        background_.reset();
        return 0;
    }
    // chosenTown_ keeps the town that was paid for, while shownTown_ changes with the toggle; the
    // way back depends on having both.
    chosenTown_ = shownTown_ = town;
    showingCurrent_ = false;
    currentKind_ = category;
    const std::uint32_t key = ColorToPixel(kKey);
    FillRect(nullptr, key);
    SetColorKey(key);
    // The picture lies under the window's own surface: whatever is cleared to the key shows it,
    // never what lies behind the window.
    SetBackground(background_.get());
    cellFrame_ = LoadPackPictureOrPlate(kWindowPack, kCellFramePicture, kCellFrameSize);
    wantedPicture_ = LoadExchangePicture(kButtonPack, kWantedPicture);
    for (int k = 0; k < kPriceCategories; ++k) {
        // Rows are 16 pixels apart and each button is 16 high, so they meet without gaps. Row 3
        // has its number at y 114 and its button from 112 to 128.
        const int y = 66 + 16 * k;
        auto* button = new CPriceInfoTradingItemKindButton();
        if (button->Create({16, y - 2, 112, y + 14}, price_command::kFirstKind + k, this))
            button->ActivateView();
        else
            delete button;
    }
    // Comes after the pictures are loaded, because the page copies cellFrame_ and its buttons
    // point at wantedPicture_.
    BuildPage();
    auto* close = new CStandardGraphicalButton();
    if (close->Create(kButtonLayer, {352, 352, 400, 368}, price_command::kClose, this,
                      kCloseButtonPack, kClosePicture, -1, 0, true))
        close->ActivateView();
    else
        delete close;
    // Paired with LeaveScreen in Release; a new early return after this line would have to keep
    // the pair intact.
    ScreenEffect().GetTipBalloon().EnterScreen();
    return 1;
}

// Each button is detached from the window before it is deleted, so the child list holds no dead
// pointer. The members are then cleared, which lets BuildPage call this on a page that has no
// buttons yet.
void CPriceInformationView::RemovePageButtons() {
    for (CSurfaceSpritePushButton*& button : wanted_) {
        if (button == nullptr) continue;
        button->DeactivateView();
        RemoveChild(button);
        delete button;
        button = nullptr;
    }
    if (toggle_ != nullptr) {
        toggle_->DeactivateView();
        RemoveChild(toggle_);
        delete toggle_;
        toggle_ = nullptr;
    }
}

// Rebuilds the page for shownTown_, both on opening and after a switch of town. The whole surface
// is cleared first, so ShowKind has to come after that, or its labels would be wiped.
void CPriceInformationView::BuildPage() {
    RemovePageButtons();
    HideTownPanel();
    FillRect(nullptr, ColorToPixel(kKey));
    ShowTownPanel();
    const CTown* town = Town(shownTown_);
    if (town == nullptr) return;
    {
        // The block ends this text area before ShowKind opens another one on the same surface.
        CSurfaceTextArea text(this);
        text.BeginDraw();
        text.SetFontSize(kFont);
        text.SetTextColor(kPanelWhite);
        text.SetRect({156, 16, 379, 32});
        text.HomePen();
        std::array<char, 64> title{};
        const std::string name = town->GetName();
        FormatInto(title, "%s物價資訊", std::string_view(name));
        text.DrawCenteredLine(title.data());
        text.SetRect({0, 0, kWidth, kHeight});
        for (int k = 0; k < kPriceCategories; ++k) {
            text.SetPen({80, 66 + 16 * k});
            text.Format("%3d", town->GetPriceLevel(k));
        }
        text.EndDraw();
    }
    // One button per wanted good: two entries wanting the same good share one.
    int made = 0;
    int previous = edition::kTradeGoodNone;
    for (int j = 0; j < 2; ++j) {
        const SWantedEntry* entry = town->GetWantedEntry(j);
        if (entry == nullptr || entry->IsEmpty() || entry->good == previous) continue;
        previous = entry->good;
        // The place follows the buttons made, the command id the entry's index. If entry 0 is
        // empty, entry 1's button stands at x 16 and still sends id 20.
        const int x = 16 + 56 * made;
        auto* button = new CSurfaceSpritePushButton();
        button->SetPictures(wantedPicture_.get(), nullptr);
        if (!button->Create(kButtonLayer, {x, 16, x + 40, 32}, price_command::kFirstWanted + j,
                            this, true)) {
            delete button;
            continue;
        }
        button->ActivateView();
        wanted_[static_cast<std::size_t>(j)] = button;
        ++made;
    }
    ShowKind(currentKind_);
    if constexpr (edition::kIsEnhanced) {
        // The switch is offered only when the player stands in a known town other than the one
        // chosen. Its label names where a press leads: back to the chosen town, or to the current
        // one.
        if (GetCurrentTownIndex() != chosenTown_ && Town(GetCurrentTownIndex()) != nullptr) {
            auto* toggle = new CSurfaceSpriteStringButton();
            if (toggle->Create(kButtonLayer, {288, 352, 336, 368}, price_command::kToggleTown, this,
                               showingCurrent_ ? "返回" : "現在地", true)) {
                toggle->ActivateView();
                toggle_ = toggle;
            } else {
                delete toggle;
            }
        }
    }
    Invalidate();
}

// Views go before the icons they draw, and frame sprites are hidden before the frames under them
// are freed. Cells that are already empty pass through unchanged.
void CPriceInformationView::RemoveCells() {
    for (SCell& cell : cells_) {
        if (cell.view != nullptr) {
            cell.view->DeactivateView();
            RemoveChild(cell.view);
            delete cell.view;
            cell.view = nullptr;
        }
        if (cell.frameSprite != nullptr) cell.frameSprite->Hide();
        cell.frameSprite.reset();
        cell.icon.reset();
        cell.frame.reset();
    }
}

// Fills the cells from the start with the tradable goods of one category, in table order. A
// category out of range leaves the present cells and labels as they are.
void CPriceInformationView::ShowKind(int category) {
    if (category < 0 || category >= kPriceCategories) return;
    RemoveCells();
    const CTradingItemElement& goods = GetTradingItemTable();
    int n = 0;
    // g walks the goods table while n counts the matches, so n is both the next free cell and, at
    // the end, the number of goods shown.
    for (int g = 0; g < edition::kTradeGoodCount && n < kPriceCells; ++g) {
        const CTradingItem& good = goods.GetTradingItem(g);
        if (!good.IsTradable() || good.category != category) continue;
        SCell& cell = cells_[static_cast<std::size_t>(n)];
        // Four cells to a row: the sixth match, n = 5, falls in column 1 of row 1, with x = 240
        // and b = 208.
        const int x = 184 + 56 * (n % 4);
        const int b = kRowBase[static_cast<std::size_t>(n / 4)];
        if (cellFrame_ != nullptr) {
            // Every cell gets its own copy of the frame, because the prices are drawn into it. If
            // the copy cannot be made, the icon still appears but without prices.
            cell.frame = std::make_unique<CSurface>();
            if (cell.frame->Create({cellFrame_->GetWidth(), cellFrame_->GetHeight()})) {
                cell.frame->CopySurface(cellFrame_.get(), nullptr, nullptr);
                cell.frameSprite = std::make_unique<CSimpleFlatSprite>(cell.frame.get());
                // The sprite wants screen coordinates, unlike the icon's view below, which is
                // placed relative to the window.
                cell.frameSprite->Show(ScreenRect({x - 3, b - 51, x + 51, b + 34}), kCellLayer);
            } else {
                cell.frame.reset();
            }
        }
        cell.icon = CreateTradingItemIcon48(good);
        if (cell.icon != nullptr) {
            auto* view = new CPriceInformationTradingItemView();
            if (view->Create(cell.icon.get(), kCellLayer, {x, b - kCell, x + kCell, b},
                             price_command::kFirstGood + g, this)) {
                view->ActivateView();
                cell.view = view;
            } else {
                delete view;
            }
        }
        DrawGoodPrices(g, n);
        ++n;
    }
    // Clears the heading and the row labels of the previous category. The cells are separate
    // sprites and views, so this does not erase the prices just drawn.
    const SRect page{128, 40, 400, 336};
    FillRect(&page, ColorToPixel(kKey));
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize(kFont);
    text.SetTextColor(kPanelWhite);
    text.DrawString({196, 42}, GetTradingItemKindLabel(category));
    text.DrawString({252, 42}, GetArrivalText(category));
    // Rounds up to whole rows: 4 goods give 1, 5 give 2, and an empty category gives 0 and no
    // labels.
    const int rows = (n + 3) / 4;
    for (int r = 0; r < rows; ++r) {
        text.DrawString({128, 115 + 96 * r}, "賣價");
        text.DrawString({128, 131 + 96 * r}, "買價");
    }
    text.EndDraw();
    Invalidate();
}

// Counts by icon, which RemoveCells clears, so cells left unused by the category shown do not
// count.
int CPriceInformationView::CountCells() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(),
                                          [](const SCell& c) { return c.icon != nullptr; }));
}

int CPriceInformationView::CountWantedButtons() const {
    return static_cast<int>(std::count_if(wanted_.begin(), wanted_.end(),
                                          [](const CSurfaceSpritePushButton* b) { return b; }));
}

// Writes the asking price on the upper line and what the town pays on the lower one. It needs the
// cell's frame to exist already, so ShowKind calls it after making the frame.
void CPriceInformationView::DrawGoodPrices(int good, int cellIndex) {
    if (cellIndex < 0 || cellIndex >= kPriceCells) return;
    SCell& cell = cells_[static_cast<std::size_t>(cellIndex)];
    const CTown* town = Town(shownTown_);
    if (cell.frame == nullptr || town == nullptr) return;
    CSurface& frame = *cell.frame;
    const SRect line1{3, 54, 51, 66};
    const SRect line2{3, 69, 51, 81};
    frame.FillRect(&line1, frame.ColorToPixel(kBlack));
    frame.FillRect(&line2, frame.ColorToPixel(kBlack));
    const ColorRef colour = town->GetWantedLevel(good) >= kWantedRed ? kPanelRed : kPanelWhite;
    CSurfaceTextArea text(&frame);
    text.BeginDraw();
    text.SetFontSize(kCellFont);
    bool product = false;
    for (int i = 0; i < kTradeProducts; ++i) {
        const int grade = town->GetProductGrade(i);
        // A slot counts only with a grade below 6; a good listed at grade 6 is treated below as
        // not made here.
        if (town->GetProduct(i, false) != good || grade >= 6) continue;
        product = true;
        text.SetTextColor(colour);
        text.SetRect({3, 54, 48, 66});
        text.HomePen();
        text.DrawCenteredLine(FormatNumber("%6d", town->GetBuyingPrice(good, grade)).c_str());
        text.SetRect(line2);
        text.HomePen();
        text.DrawCenteredLine(
            FormatNumber("%6d", GetCargoSellPrice(shownTown_, good, grade)).c_str());
    }
    if (!product) {
        // Not made here: the town pays its culture's price at the full rate.
        text.SetTextColor(kPanelWhite);
        text.SetRect(line1);
        text.HomePen();
        text.DrawCenteredLine("—");
        text.SetTextColor(colour);
        text.SetRect(line2);
        text.HomePen();
        text.DrawCenteredLine(FormatNumber("%6d", town->GetSellingPrice(good, 5)).c_str());
    }
    text.EndDraw();
    // The drawing changed only the frame's surface; the sprite showing it has to be told to
    // repaint.
    if (cell.frameSprite != nullptr) cell.frameSprite->Invalidate();
}

// Stands at the right edge of the client area, outside the window. The member takes the panel over
// only once it is drawn and shown; if the surface cannot be made, there is simply no panel.
void CPriceInformationView::ShowTownPanel() {
    HideTownPanel();
    auto panel = std::make_unique<CSurfaceSprite>();
    if (!panel->Create(kPanelSize)) return;
    const std::uint32_t key = panel->ColorToPixel(kKey);
    panel->FillRect(nullptr, key);
    panel->SetColorKey(key);
    DrawTownInformation(*panel, shownTown_, true, false);
    const int right = platform::kClientWidth;
    panel->Show({right - kPanelSize.cx, 0, right, kPanelSize.cy}, kPanelLayer);
    townPanel_ = std::move(panel);
}

void CPriceInformationView::HideTownPanel() {
    if (townPanel_ != nullptr) townPanel_->Hide();
    townPanel_.reset();
}

// Prefers the close button, and falls back to the base class's choice when that button could not
// be made or cannot be selected.
CView* CPriceInformationView::GetDefaultChild() {
    CView* close = FindChild(price_command::kClose);
    if (close != nullptr && close->IsShown() && close->IsSelectable()) return close;
    return CSurfaceSpriteView::GetDefaultChild();
}

int CPriceInformationView::OnChildCommand(CView*, int id, const STriggerState&) {
    using namespace price_command;
    if (id >= kFirstKind && id < kFirstKind + kPriceCategories) {
        currentKind_ = id;
        ShowKind(id);
    } else if (id == kFirstWanted || id == kFirstWanted + 1) {
        const CTown* town = Town(shownTown_);
        // The entry is looked up again in the shown town, so id 20 means entry 1 of whichever town
        // is on the page.
        const SWantedEntry* entry =
            town != nullptr ? town->GetWantedEntry(id - kFirstWanted) : nullptr;
        if (entry != nullptr && !entry->IsEmpty() && entry->good < edition::kTradeGoodCount)
            ShowKind(GetTradingItemTable().GetTradingItem(entry->good).category);
    } else if (id == kClose) {
        // Ends the RunModal call in ShowTownPrices, which then takes the window down.
        EndModal(kClose);
    } else if (id >= kFirstGood && id < kFirstGood + edition::kTradeGoodCount) {
        // This range is tested before the toggle's id 127. With more than 105 goods, good 105
        // would also have id 127 and the toggle would never be reached.
        ShowGoodDescription(id - kFirstGood);
    } else if (edition::kIsEnhanced && id == kToggleTown) {
        showingCurrent_ = !showingCurrent_;
        shownTown_ = showingCurrent_ ? GetCurrentTownIndex() : chosenTown_;
        BuildPage();
    }
    return id;
}

void CPriceInformationView::Release() {
    // Makes a second call harmless, so LeaveScreen runs once for each EnterScreen.
    if (background_ == nullptr && !IsCreated()) return;
    HideTipBalloon();
    ScreenEffect().GetTipBalloon().LeaveScreen();
    HideTownPanel();
    for (SCell& cell : cells_) {
        if (cell.frameSprite != nullptr) cell.frameSprite->Hide();
        cell.frameSprite.reset();
        // These pointers are only dropped here, because DestroyChildren takes care of the views.
        // The icons stay alive until after it, since the views were created on them.
        cell.view = nullptr;
    }
    wanted_ = {};
    toggle_ = nullptr;
    DestroyChildren();
    for (SCell& cell : cells_) {
        cell.icon.reset();
        cell.frame.reset();
    }
    cellFrame_.reset();
    wantedPicture_.reset();
    // The window lets go of the picture before it is freed.
    SetBackground(nullptr);
    background_.reset();
    CSurfaceSpriteView::Release();
}

}  // namespace nv7
