/*
 * Lets the player move goods between a ship's holds and a list of five places to give away. The
 * cargo and the give list live in plaza_; this view keeps only the selected slot and the pictures,
 * and rebuilds both rows from plaza_ after each change. Clicks arrive in OnChildCommand as ids
 * whose range tells ship, hold or give place. Views borrow their surfaces, so views are always
 * taken down first, in the redraws as well as in Release.
 */
#include "base_edition/town/distribute_view.h"

#include <algorithm>

#include "base_edition/surface_text.h"
#include "base_edition/town/harbour_screens.h"
#include "base_edition/town/plaza_visit.h"
#include "core/ring_string.h"
#include "town/exchange/trade.h"
#include "town/exchange/trading_item_icon.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_title.h"
#include "world/town/trading_item.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr const char* kTradeWindowPack = "TradeWin.NV7";
constexpr int kBackgroundPicture = 1;
constexpr int kColumnFramePicture = 3;
constexpr int kShipFramePicture = 5;
constexpr const char* kButtonPack = "infobox.nv7";
constexpr int kOkPicture = 5;
constexpr int kCancelPicture = 0;
constexpr int kIconSize = 48;
constexpr SSize kColumnSize{54, 85};
// This area is measured in the whole view; the grade and price areas below are measured inside one
// column's face.
constexpr SRect kNameArea{16, 80, 176, 96};
constexpr SRect kGradeArea{3, 54, 51, 67};
constexpr SRect kPriceArea{3, 70, 51, 82};
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr ColorRef kGreen = MakeColorRef(0, 255, 0);
constexpr ColorRef kTipColour = MakeColorRef(0, 0, 0);
constexpr std::uint32_t kTipLayer = static_cast<std::uint32_t>(-4);
constexpr int kTipBelow = 2;

// Five holds start at 16, 72, 128, 184 and 240. The last frame ends at 291, clear of the give row,
// whose first frame starts at 301.
int HoldX(int i) {
    return 16 + 56 * i;
}
int GiveX(int j) {
    return 304 + 56 * j;
}

std::unique_ptr<CSurface> LoadPicture(int entry) {
    auto picture = std::make_unique<CSurface>();
    if (!picture->LoadPackImage(kTradeWindowPack, entry, false)) return nullptr;
    return picture;
}

// Null for a number outside the goods table, which the drawing code takes as an empty place.
const CTradingItem* GoodOf(int good) {
    return good >= 0 && good < edition::kTradeGoodCount
               ? &GetTradingItemTable().GetTradingItem(good)
               : nullptr;
}

}  // namespace

// ---- the pictures ----

int CDistributePictureButton::Create(CSurfaceBase* picture, std::uint32_t layer, const SRect& rect,
                                     int id, CView* parent) {
    // The button borrows the picture, so the caller has to keep the surface until the button is
    // detached.
    if (!CSimpleFlatSpriteView::Create(picture, layer, rect, id, parent)) return 0;
    ActivateView();
    return 1;
}

void CDistributePictureButton::OnHover(int entered) {
    CButton::OnHover(entered);
    // Tips appear only while the button sits directly in a distribution screen.
    if (dynamic_cast<CDistributeView*>(GetParent()) == nullptr) return;
    if (entered == 0) {
        HideTipBalloon();
        return;
    }
    const SPoint at = GetScreenPosition();
    // A record, used for ships, wins over plain text, used for goods. Its balloon hangs below the
    // 48 pixel icon, while the text balloon is placed at the icon's top.
    if (record_ != nullptr)
        ShowNameTipBalloon(*record_, {at.x, at.y + kIconSize}, kTipBelow, kTipColour, kTipLayer,
                           nullptr);
    else if (!tip_.empty())
        ShowTipBalloon(tip_.c_str(), at, 0, kTipColour, kTipLayer, nullptr);
}

// ---- the screen ----

CDistributeView::~CDistributeView() {
    CDistributeView::Release();
}

// The order matters: frames and ship views come before the selection, and the selection before
// ShowHolds and ShowGiveList, which use them all. A failed base creation returns 0 before anything
// is loaded.
int CDistributeView::Create(int town, std::uint32_t layer, SPoint position, int id, CView* parent) {
    town_ = town;
    layer_ = layer;
    const SRect rect{position.x, position.y, position.x + kSize.cx, position.y + kSize.cy};
    if (!CSurfaceSpriteView::Create(layer, rect, id, parent)) return 0;
    // Filling first makes the corner pixel magenta, so the key taken from it leaves every pixel
    // not drawn on later transparent.
    FillRect(nullptr, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    background_ = LoadPicture(kBackgroundPicture);
    SetBackground(background_.get());
    shipFrame_ = LoadPicture(kShipFramePicture);
    columnFrame_ = LoadPicture(kColumnFramePicture);

    // The occupied fleet slots side by side; each ship view keeps its slot as its id.
    ships_ = {};
    int n = 0;
    CFleet* fleet = GetHeroFleet();
    for (int k = 0; k < 5 && fleet != nullptr; ++k) {
        CShip* ship = fleet->GetFleetShip(k).GetShip();
        if (ship == nullptr) continue;
        ships_[static_cast<std::size_t>(k)] = ship;
        // Position and slot differ when a slot is empty: ships in slots 0, 2 and 3 stand at x 16,
        // 72 and 128, but keep the ids 0, 2 and 3 by which plaza_ is asked.
        const int x = 16 + 56 * n++;
        if (shipFrame_) {
            auto frame = std::make_unique<CSimpleFlatSpriteView>();
            if (frame->Create(shipFrame_.get(), layer + 1, {x - 3, 13, x + 51, 67}, -1, this))
                frame->ActivateView();
            shipFrames_.push_back(std::move(frame));
        }
        std::unique_ptr<CSurface> still = CreateStillPicture(*ship);
        auto view = std::make_unique<CDistributePictureButton>();
        view->SetNameTip(ship);
        view->Create(still.get(), layer + 1, {x, 16, x + kIconSize, 16 + kIconSize}, k, this);
        // Moving the pointer does not move the surface, so the address given to the view above
        // stays valid.
        shipPictures_.push_back(std::move(still));
        shipViews_[static_cast<std::size_t>(k)] = std::move(view);
    }
    // Written once, since the later redraws clear only kNameArea, which ends at x 176.
    WriteWhite(*this, {310, 82}, "發放品");

    selectionFrame_ = std::make_unique<CSurface>();
    if (selectionFrame_->Create({kIconSize, kIconSize})) {
        selectionFrame_->FillRect(nullptr, selectionFrame_->ColorToPixel(kMagenta));
        selectionFrame_->SetColorKey(selectionFrame_->MatchColor({0, 0}, -1));
        const SRect whole{0, 0, kIconSize, kIconSize};
        // A one pixel green outline on transparent ground, so that the ship's picture shows
        // through the marker.
        selectionFrame_->FrameRect(&whole, selectionFrame_->ColorToPixel(kGreen), 1);
    }
    selection_ = std::make_unique<CSimpleFlatSprite>(selectionFrame_.get());
    // Only slot 0 is tried; when it is empty the screen opens with no ship selected.
    selected_ = ships_[0] != nullptr ? 0 : kNoSlot;
    ShowHolds();
    ShowGiveList();

    ok_ = std::make_unique<CStandardGraphicalButton>();
    if (ok_->Create(layer + 2, {432, 192, 496, 208}, kOkId, this, kButtonPack, kOkPicture, -1, 0,
                    true))
        ok_->ActivateView();
    cancel_ = std::make_unique<CStandardGraphicalButton>();
    if (cancel_->Create(layer + 2, {512, 192, 576, 208}, kCancelId, this, kButtonPack,
                        kCancelPicture, -1, 0, true))
        cancel_->ActivateView();
    ScreenEffect().GetTipBalloon().EnterScreen();
    // Records that the balloon was entered, so Release leaves it once and only after a creation
    // that got this far.
    inScreen_ = true;
    return 1;
}

CShip* CDistributeView::SelectedShip() const {
    return selected_ >= 0 && selected_ < 5 ? ships_[static_cast<std::size_t>(selected_)] : nullptr;
}

int CDistributeView::SelectedHolds() const {
    const CShip* ship = SelectedShip();
    return ship != nullptr ? UsableHolds(*ship) : 0;
}

// Gives screen coordinates, which the selection marker needs as it is a sprite of its own and not
// a child view. Without a view for the slot the answer is {-1, -1}.
SPoint CDistributeView::GetShipViewPosition(int slot) {
    if (slot < 0 || slot >= 5 || !shipViews_[static_cast<std::size_t>(slot)]) return {-1, -1};
    return shipViews_[static_cast<std::size_t>(slot)]->GetScreenPosition();
}

// An empty or impossible slot becomes kNoSlot. Both rows are redrawn because both belong to the
// selected ship.
void CDistributeView::SelectSlot(int slot) {
    selected_ =
        slot >= 0 && slot < 5 && ships_[static_cast<std::size_t>(slot)] != nullptr ? slot : kNoSlot;
    ShowHolds();
    ShowGiveList();
}

// Views go first because they still refer to the surfaces released in the second loop.
void CDistributeView::ClearPictures(std::vector<std::unique_ptr<CDistributePictureButton>>& views,
                                    std::vector<std::unique_ptr<CSurface>>& surfaces) {
    for (auto& view : views)
        if (view) view->Detach();
    views.clear();
    for (auto& surface : surfaces)
        if (surface) surface->Release();
    surfaces.clear();
}

// The column's frame carries the goods' grade and what the town pays for them.
void CDistributeView::DrawColumnTexts(CSurface& face, int good, int grade) {
    face.FillRect(&kGradeArea, face.ColorToPixel(kMagenta));
    face.FillRect(&kPriceArea, face.ColorToPixel(kMagenta));
    if (columnFrame_) {
        face.CopySurface(columnFrame_.get(), &kGradeArea, &kGradeArea);
        face.CopySurface(columnFrame_.get(), &kPriceArea, &kPriceArea);
    }
    if (GoodOf(good) == nullptr) {
        WriteWhite(face, {kGradeArea.left, kGradeArea.top}, "-");
        WriteWhite(face, {kPriceArea.left, kPriceArea.top}, "-");
        return;
    }
    WriteWhite(face, {kGradeArea.left, kGradeArea.top}, "%s等級", FullWidthNumber(grade));
    // The price depends on the town, so town_ has to be set before the first column is drawn;
    // Create does that in its first statement.
    WriteWhite(face, {kPriceArea.left, kPriceArea.top}, "%6d",
               static_cast<std::int64_t>(GetCargoSellPrice(town_, good, grade)));
}

// Takes the old row down completely, frames before faces, then builds one column for each usable
// hold of the selected ship.
void CDistributeView::ShowHolds() {
    for (auto& frame : holdFrames_)
        if (frame) frame->Detach();
    holdFrames_.clear();
    for (CSurface& face : holdFaces_)
        face.Release();
    ClearPictures(holdViews_, holdIcons_);
    const CShip* ship = SelectedShip();
    if (ship == nullptr) {
        if (selection_) selection_->Hide();
        Invalidate();
        return;
    }
    FillRect(&kNameArea, ColorToPixel(kMagenta));
    const SPoint at = GetShipViewPosition(selected_);
    // The marker lies one pixel up and left of the ship's picture and one layer above it.
    if (selection_)
        selection_->Show({at.x - 1, at.y - 1, at.x - 1 + kIconSize, at.y - 1 + kIconSize},
                         layer_ + 2);
    WriteWhite(*this, {22, 82}, "%s", ShipTitle(ship->GetName()));
    // Ids 5-9 leave room for five holds; a sixth would get id 10, which means the first give
    // place. An empty hold still gets its frame.
    for (int i = 0; i < SelectedHolds(); ++i) {
        AddColumn(HoldX(i), plaza_.GetCargo(selected_, i), 5 + i,
                  holdFaces_[static_cast<std::size_t>(i)], holdFrames_, holdIcons_, holdViews_);
    }
    Invalidate();
}

// Shared by both rows, which differ in x, id and the containers passed in. Frame and icon are
// independent, so goods can be shown and clicked even when the frame picture did not load.
void CDistributeView::AddColumn(int x, const SPlazaCargoEntry& e, int id, CSurface& face,
                                std::vector<std::unique_ptr<CSimpleFlatSpriteView>>& frames,
                                std::vector<std::unique_ptr<CSurface>>& icons,
                                std::vector<std::unique_ptr<CDistributePictureButton>>& views) {
    if (columnFrame_ && face.Create(kColumnSize)) {
        face.CopySurface(columnFrame_.get(), nullptr, nullptr);
        DrawColumnTexts(face, e.good, e.grade);
        auto frame = std::make_unique<CSimpleFlatSpriteView>();
        // Hold 2 has x 128: its frame covers 125 to 179 and the icon 128 to 176, which leaves a
        // border of three pixels. The frame's id of -1 matches no command. The face must outlive
        // the frame, so it comes from the caller's array.
        if (frame->Create(&face, layer_ + 1, {x - 3, 101, x + 51, 186}, -1, this))
            frame->ActivateView();
        frames.push_back(std::move(frame));
    }
    const CTradingItem* good = GoodOf(e.good);
    // An empty place gets no button, so there is nothing to click on it.
    if (good == nullptr) return;
    std::unique_ptr<CSurface> icon = CreateTradingItemIcon48(*good);
    auto view = std::make_unique<CDistributePictureButton>();
    view->SetTip(good->GetName());
    view->Create(icon.get(), layer_ + 1, {x, 104, x + kIconSize, 104 + kIconSize}, id, this);
    icons.push_back(std::move(icon));
    views.push_back(std::move(view));
}

void CDistributeView::ShowGiveList() {
    for (auto& frame : giveFrames_)
        if (frame) frame->Detach();
    giveFrames_.clear();
    for (CSurface& face : giveFaces_)
        face.Release();
    ClearPictures(giveViews_, giveIcons_);
    // The five places always show their frames; their goods are the selected ship's.
    const bool ship = SelectedShip() != nullptr;
    for (int j = 0; j < 5; ++j) {
        const SPlazaCargoEntry e = ship ? plaza_.GetGive(selected_, j) : SPlazaCargoEntry{};
        AddColumn(GiveX(j), e, 10 + j, giveFaces_[static_cast<std::size_t>(j)], giveFrames_,
                  giveIcons_, giveViews_);
    }
    Invalidate();
}

// Moves the goods of one hold to the give list through plaza_. If plaza_ refuses, nothing has
// changed and the rows stay as they are.
void CDistributeView::SetAside(int hold) {
    if (SelectedShip() == nullptr || hold < 0 || hold >= SelectedHolds()) return;
    if (!plaza_.SetAside(selected_, hold)) return;
    ShowHolds();
    ShowGiveList();
}

void CDistributeView::TakeBack(int place) {
    if (SelectedShip() == nullptr) return;
    // The number of usable holds goes along because plaza_ is given only the slot and the place,
    // not the ship.
    if (!plaza_.TakeBack(selected_, place, SelectedHolds())) return;
    ShowHolds();
    ShowGiveList();
}

// Ids 0-4 are ships, 5-9 holds and 10-14 give places, so 12 takes back place 2. Moving goods
// rebuilds the rows and destroys the button that sent the command, so the child must not be used
// after these calls.
int CDistributeView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    if (id >= 0 && id < 5) {
        SelectSlot(id);
    } else if (id >= 5 && id < 10) {
        SetAside(id - 5);
    } else if (id >= 10 && id < 15) {
        TakeBack(id - 10);
    } else if (id == kOkId) {
        // Nothing given (nothing set aside, or the missionary declined): the screen stays.
        if (plaza_.DistributeGoods() == 0) return 1;
        // Both ways out reset the tables and redraw before ending the modal run, so neither leaves
        // goods set aside on the screen.
        plaza_.ResetDistributionTables();
        ShowHolds();
        ShowGiveList();
        EndModal(kOkId);
    } else if (id == kCancelId) {
        plaza_.ResetDistributionTables();
        ShowHolds();
        ShowGiveList();
        EndModal(kCancelId);
    } else {
        // Ids outside these ranges, such as the -1 of the frames, are reported as not handled.
        return 0;
    }
    return 1;
}

// May run more than once, as the destructor calls it again: the flag, the null checks and the
// emptied containers make a second pass do nothing in this class's part.
void CDistributeView::Release() {
    if (inScreen_) {
        HideTipBalloon();
        ScreenEffect().GetTipBalloon().LeaveScreen();
        inScreen_ = false;
    }
    for (auto* button : {&ok_, &cancel_}) {
        if (*button) (*button)->Release();
        button->reset();
    }
    // Frames are detached before their faces and frame pictures are released further down.
    for (auto* frames : {&holdFrames_, &giveFrames_, &shipFrames_}) {
        for (auto& frame : *frames)
            if (frame) frame->Detach();
        frames->clear();
    }
    for (CSurface& face : holdFaces_)
        face.Release();
    for (CSurface& face : giveFaces_)
        face.Release();
    ClearPictures(holdViews_, holdIcons_);
    ClearPictures(giveViews_, giveIcons_);
    for (auto& view : shipViews_) {
        if (view) view->Detach();
        view.reset();
    }
    for (auto& picture : shipPictures_)
        if (picture) picture->Release();
    shipPictures_.clear();
    // The marker is hidden and dropped before selectionFrame_, the surface it draws from.
    if (selection_) selection_->Hide();
    selection_.reset();
    // The view holds a plain pointer to background_, so it has to let go before the loop below
    // frees that surface.
    SetBackground(nullptr);
    for (auto* surface : {&background_, &shipFrame_, &columnFrame_, &selectionFrame_}) {
        if (*surface) (*surface)->Release();
        surface->reset();
    }
    ships_ = {};
    // The base goes last, after its children and the surfaces they used are gone.
    CSurfaceSpriteView::Release();
}

}  // namespace nv7::base
