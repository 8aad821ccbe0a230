/*
 * Builds and draws the ship's cross-section and turns hovers and presses on it into tips and
 * commands. CDeckShipView::Create paints hull and room pictures into one surface and lays a button
 * over each cell whose kind is 0-22; remodel mode then adds sails, fittings and figurehead, which
 * keep pictures in sprites of their own one layer higher. Buttons reach the view through their
 * parent pointer to learn its mode, ship and pictures, and their commands pass through the view to
 * its parent. The ship is held by plain pointer, so it must outlive the view's use of it. Release
 * detaches the buttons before the surface they belong to goes.
 */
#include "screens/deck_ship_view.h"

#if NV7_EDITION == NV7_ENHANCED

#include "screens/screen_colours.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/sprite.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Entries of the deck pack. 0-30 are loaded into cabinPictures_ at creation, so the extra room and
// the two masts (28-30) are found there by index; the two sails are loaded by each sail button
// when it is made.
constexpr int kExtraRoomPicture = 28;
constexpr int kLateenMastPicture = 29;
constexpr int kSquareMastPicture = 30;
constexpr int kSquareSailPicture = 31;
constexpr int kLateenSailPicture = 32;
constexpr int kFirstFittingPicture = 21;
constexpr int kPostingBarPicture = 46;
constexpr int kPostingTitlePicture = 47;
// Must not exceed the size of cabinPictures_, which is declared with kDeckCellCount, also 31; the
// two counts are otherwise unrelated. It has to stay above 30, the highest entry read from that
// array.
constexpr int kCabinPictureCount = 31;
constexpr int kTipBelowPlacement = 2;
constexpr int kSpeechSide = 2;

// Corners of fitting places 0-3, in the same order as the codes in ShowFittings. Place 0 lies
// exactly on cabin cell 3, one of the cells whose button the remodel switches off.
constexpr std::array<SPoint, 4> kFittingCorners{{{24, 48}, {488, 96}, {568, 160}, {568, 224}}};

SRect CellAt(SPoint at) {
    return {at.x, at.y, at.x + kDeckCellSide, at.y + kDeckCellSide};
}

// Takes the key from the surface's own pixel at (0, 0), so it has to run after the picture is in
// place and needs a picture whose corner is background.
void KeyOnCorner(CSurface& surface) {
    surface.SetColorKey(surface.MatchColor({0, 0}, -1));
}

// Every tip of the deck sits 56 pixels below its button.
void ShowDeckTip(CView& button, const char* text) {
    const SPoint at = button.GetScreenPosition();
    ShowTipBalloon(text, {at.x, at.y + kDeckCellSide}, kTipBelowPlacement, kTipColour, kTipLayer,
                   nullptr);
}

}  // namespace

// Rows are laid out by hand. Positions 0-2 are the masts, 120 apart; the lower rows step 80, which
// leaves 24 pixels between cells. Position 4 gives 80 * 4 - 304 = 16 and position 10 gives 496,
// both at y 160; the last row starts further in, position 25 at 80 * 25 - 1928 = 72.
SPoint DeckCellPoint(int position) {
    if (position >= 0 && position <= 2) return {160 + 120 * position, 96};
    if (position == 3) return {24, 48};
    if (position >= 4 && position <= 10) return {80 * position - 304, 160};
    if (position >= 11 && position <= 17) return {80 * position - 864, 224};
    if (position >= 18 && position <= 24) return {80 * position - 1424, 288};
    if (position >= 25 && position <= 30) return {80 * position - 1928, 352};
    return {};
}

SRect DeckCellRect(int position) {
    return CellAt(DeckCellPoint(position));
}

// Three ranges of types have hulls of their own: 24-29 map to pictures 3-8, 20-23 to 9-12 and
// 30-33 to 13-16. Type 26, for example, gives 5. Any other type uses its size class directly as
// the picture number, unchecked.
int GetDeckShipPicture(int shipType, int sizeClass) {
    if (shipType >= 24 && shipType <= 29) return shipType - 21;
    if (shipType >= 20 && shipType <= 23) return shipType - 11;
    if (shipType >= 30 && shipType <= 33) return shipType - 17;
    return sizeClass;
}

// Codes 4 and 5 carry the same name on purpose of lookup by code: the array index is the fitting
// code, so entries cannot be merged or reordered.
const char* GetFittingName(int fitting) {
    static constexpr std::array<const char*, 9> kNames{"船首帆",     "船尾帆",   "追加裝甲１",
                                                       "追加裝甲２", "追加船艙", "追加船艙",
                                                       "船首砲",     "船尾砲",   "撞角"};
    if (fitting < 0 || fitting >= static_cast<int>(kNames.size())) return "";
    return kNames[static_cast<std::size_t>(fitting)];
}

// Loads afresh on each call and hands ownership to the caller. Callers test for null and go on
// without the picture.
std::unique_ptr<CSurface> LoadDeckScreenPicture(int entry) {
    auto surface = std::make_unique<CSurface>();
    if (!surface->LoadPackImage(kDeckScreenPack, entry, false)) return nullptr;
    KeyOnCorner(*surface);
    return surface;
}

// ---- the cabin button ----

int CDeckCabinButton::Create(int position, int cabinKind, int id, CView* parent) {
    position_ = position;
    cabinKind_ = cabinKind;
    return CRectView::Create(DeckCellRect(position), id, parent);
}

// Null when the parent is not a deck view, so callers check before using it.
CDeckShipView* CDeckCabinButton::Owner() {
    return dynamic_cast<CDeckShipView*>(GetParent());
}

// Kind 24 is also the initial value and means nothing to draw: the number is stored and the
// picture already on the surface stays. Otherwise the view repaints this cell, but the button's
// active state is not touched.
void CDeckCabinButton::SetCabinKind(int kind) {
    cabinKind_ = kind;
    if (kind == 24) return;
    if (CDeckShipView* view = Owner()) view->DrawCabinPicture(position_, kind);
}

// Builds the tip in steps: the cabin kind's name, replaced by the rig on a mast cell in remodel
// mode, then in posting mode a second line with the first name of the person posted there. The
// base class is told of the hover on each path, including the early returns.
void CDeckCabinButton::OnHover(int entered) {
    if (!entered) {
        // Both balloons are hidden on leaving, since entering may have opened the speech balloon
        // as well as the tip.
        HideTipBalloon();
        HideSpeechBalloon();
        CButton::OnHover(entered);
        return;
    }
    CDeckShipView* view = Owner();
    // The rat game gets no tips, and a button without a deck view has no mode to ask.
    if (view == nullptr || view->GetMode() == kDeckRatGameMode) {
        CButton::OnHover(entered);
        return;
    }
    const SCabinKind* record = nv7::GetCabinKind(cabinKind_);
    std::string tip = record != nullptr ? std::string(record->name) : std::string();
    // A mast cell names its mast's rig.
    if (view->GetMode() == kDeckRemodelMode && cabinKind_ == 0 && view->GetShip() != nullptr)
        tip = view->GetShip()->IsSquareRigged(GetMastOfPosition(position_)) ? "四角帆" : "三角帆";
    // Posts are looked up by cabin position, not by kind. Outside posting mode the person stays
    // kPersonNone, which skips both the name and the remark below.
    const int person = view->GetMode() == kDeckPostingMode
                           ? GetFleetTable().GetPlayerFleetData().GetPostPerson(position_)
                           : edition::kPersonNone;
    std::string remark;
    if (person != edition::kPersonNone) {
        if (const CPerson* record2 = GetPersonTable().GetPersonRecord(person))
            tip += "\n" + record2->GetFirstName();
        if (view->GetCellTalk() != nullptr)
            remark = view->GetCellTalk()->CellRemark(position_, person);
    }
    ShowDeckTip(*this, tip.c_str());
    // The remark comes from the embedding screen through CDeckCellTalk; with no talk object set,
    // or an empty answer, the tip stands alone.
    if (!remark.empty())
        ShowSpeechBalloon(remark.c_str(), GetScreenRect(), kSpeechSide, kTipColour, nullptr,
                          kTipLayer);
    CButton::OnHover(entered);
}

// ---- the picture buttons ----

CDeckPictureButton::~CDeckPictureButton() {
    // Takes the picture off the screen even when the button is destroyed without Detach.
    sprite_.Hide();
}

int CDeckPictureButton::CreatePicture(const SRect& rect, int id, std::uint32_t layer,
                                      CView* parent) {
    if (!CRectView::Create(rect, id, parent)) return 0;
    // Failure to make the picture surface still returns 1: the button exists and can be pressed,
    // it just has no picture.
    if (!sprite_.CSurface::Create({rect.right - rect.left, rect.bottom - rect.top})) return 1;
    // The sprite is placed in screen coordinates while rect is relative to the parent, hence the
    // conversion through GetScreenPosition. It starts hidden until ShowPicture turns it on.
    const SPoint at = GetScreenPosition();
    sprite_.Show({at.x, at.y, at.x + rect.right - rect.left, at.y + rect.bottom - rect.top}, layer);
    sprite_.SetVisible(0);
    return 1;
}

// The flag is kept apart from the sprite because the sail and fitting buttons use it to decide
// whether a hover shows a tip.
void CDeckPictureButton::ShowPicture(bool on) {
    pictureShown_ = on;
    sprite_.SetVisible(on ? 1 : 0);
}

// The sprite is hidden before its surface is released, and only then does the button leave its
// parent.
int CDeckPictureButton::Detach() {
    sprite_.Hide();
    sprite_.CSurface::Release();
    return CPushButton::Detach();
}

CDeckShipView* CDeckPictureButton::Owner() {
    return dynamic_cast<CDeckShipView*>(GetParent());
}

void CDeckPictureButton::ShowTip(const char* text) {
    if (text != nullptr && *text != '\0') ShowDeckTip(*this, text);
}

int CDeckAddSailButton::Create(std::uint32_t layer, const SRect& rect, int id, CView* parent) {
    if (!CreatePicture(rect, id, layer, parent)) return 0;
    if (auto picture = LoadDeckScreenPicture(square_ ? kSquareSailPicture : kLateenSailPicture))
        GetSprite().CopySurface(picture.get(), nullptr, nullptr);
    KeyOnCorner(GetSprite());
    return 1;
}

void CDeckAddSailButton::OnHover(int entered) {
    if (!entered)
        HideTipBalloon();
    else if (IsPictureShown())
        ShowTip(square_ ? "上帆" : "斜帆");
    CButton::OnHover(entered);
}

// The place fixes both the corner and the command id: place 2 sits at (568, 160) with id 98. A
// place outside 0-3 is refused before it can index the corners.
int CDeckAddPartsButton::Create(int place, std::uint32_t layer, CView* parent) {
    if (place < 0 || place > 3) return 0;
    place_ = place;
    return CreatePicture(CellAt(kFittingCorners[static_cast<std::size_t>(place)]),
                         kFirstFittingId + place, layer, parent);
}

// Called again whenever the ship's fittings are redrawn. The pictures belong to the view and are
// copied into this button's sprite; the key is matched anew after each copy because it is read
// from the new picture's corner.
void CDeckAddPartsButton::SetFitting(int fitting) {
    fitting_ = fitting;
    if (fitting == kNoFitting) {
        ShowPicture(false);
        return;
    }
    if (CDeckShipView* view = Owner()) {
        if (CSurface* picture = view->GetFittingPicture(fitting)) {
            GetSprite().CopySurface(picture, nullptr, nullptr);
            KeyOnCorner(GetSprite());
        }
    }
    GetSprite().Invalidate();
    ShowPicture(true);
}

void CDeckAddPartsButton::OnHover(int entered) {
    if (!entered)
        HideTipBalloon();
    else if (IsPictureShown())
        ShowTip(GetFittingName(fitting_));
    CButton::OnHover(entered);
}

// The fixed rectangle is the same as that of cabin cell 4, whose own button is switched off in
// remodel mode.
int CFigureHeadButton::Create(int item, std::uint32_t layer, CView* parent) {
    if (!CreatePicture({16, 160, 72, 216}, kFigureheadButtonId, layer, parent)) return 0;
    SetItem(item);
    return 1;
}

// An item number outside the table is turned into kItemNone, so item_ is either that or a valid
// index. OnHover relies on this when it looks up the name.
void CFigureHeadButton::SetItem(int item) {
    item_ = item;
    if (item < 0 || item >= edition::kItemCount) {
        item_ = edition::kItemNone;
        ShowPicture(false);
        return;
    }
    if (auto picture = LoadLargePicture(GetItemTable().GetItem(item)))
        GetSprite().CopySurface(picture.get(), nullptr, nullptr);
    GetSprite().Invalidate();
    ShowPicture(true);
}

void CFigureHeadButton::OnHover(int entered) {
    if (!entered)
        HideTipBalloon();
    else if (item_ != edition::kItemNone)
        ShowTip(GetItemTable().GetItem(item_).GetName().c_str());
    CButton::OnHover(entered);
}

int CCabinBoxSprite::Create(SPoint topLeft, std::uint32_t layer) {
    if (!CSurface::Create({kDeckCellSide, kDeckCellSide})) return 0;
    // The surface is filled with magenta and keyed on it before the frame is copied in, so if the
    // frame cannot be loaded the sprite is wholly key colour and shows nothing.
    FillRect(nullptr, ColorToPixel(kScreenMagenta));
    KeyOnCorner(*this);
    if (auto box = LoadDeckScreenPicture(kCabinBoxPicture))
        CopySurface(box.get(), nullptr, nullptr);
    Show(CellAt(topLeft), layer);
    return 1;
}

// ---- the view ----

CDeckShipView::~CDeckShipView() {
    // Named with its class because virtual calls in a destructor do not reach further than this
    // class anyway.
    CDeckShipView::Release();
}

// Ship and mode are stored first, since the steps below and the buttons read them. The paint order
// matters, as later copies cover earlier ones: black, hull, posting bar and title, then the rooms.
int CDeckShipView::Create(CShipBase& ship, int mode, std::uint32_t layer, CView* parent) {
    ship_ = &ship;
    mode_ = mode;
    if (!CSurfaceSpriteView::Create(layer, {0, 0, 640, 480}, kDeckViewId, parent)) return 0;
    for (int i = 0; i < kCabinPictureCount; ++i)
        cabinPictures_[static_cast<std::size_t>(i)] = LoadDeckScreenPicture(i);
    for (int i = 0; i < static_cast<int>(fittingPictures_.size()); ++i)
        fittingPictures_[static_cast<std::size_t>(i)] =
            LoadDeckScreenPicture(kFirstFittingPicture + i);
    // Black remains wherever the hull picture does not reach, and over the whole screen if it
    // cannot be loaded.
    FillRect(nullptr, ColorToPixel(MakeColorRef(0, 0, 0)));
    CSurface hull;
    if (hull.LoadPackImage(kDeckShipPack,
                           GetDeckShipPicture(ship.GetTypeNumber(), ship.GetSizeClass()), false)) {
        const SRect bounds = hull.GetBounds();
        CopySurface(&hull, &bounds, nullptr);
    }
    if (mode == kDeckPostingMode) {
        if (auto bar = LoadDeckScreenPicture(kPostingBarPicture)) {
            const SRect at{16, 424, 16 + bar->GetWidth(), 424 + bar->GetHeight()};
            CopySurface(bar.get(), &at, nullptr);
        }
        // Loaded directly rather than through LoadDeckScreenPicture, so no colour key is set on
        // it.
        CSurface title;
        if (title.LoadPackImage(kDeckScreenPack, kPostingTitlePicture, false)) {
            const SRect at{256, 0, 256 + title.GetWidth(), title.GetHeight()};
            CopySurface(&title, &at, nullptr);
        }
    }
    // A cell whose button cannot be made is skipped together with its picture. Ids run from 55 to
    // 85, and GetNeighbourCells turns them back into positions by subtracting 55.
    for (int n = 0; n < kDeckCellCount; ++n) {
        const int kind = ship.GetCabinKind(n);
        if (kind < 0 || kind > 22) continue;
        auto button = std::make_unique<CDeckCabinButton>();
        if (!button->Create(n, kind, kFirstCabinButtonId + n, this)) continue;
        button->ActivateView();
        DrawCabinPicture(n, kind);
        cabinButtons_[static_cast<std::size_t>(n)] = std::move(button);
    }
    // Rat game mode matches neither branch and keeps the buttons of all cells built above active.
    if (mode == kDeckPostingMode || mode == kDeckAnimeMode)
        HideUnstaffedCabins();
    else if (mode == kDeckRemodelMode)
        BuildRemodelAddOns();
    return 1;
}

// Deactivates the buttons but keeps them in the array, so GetCabinButton still returns them and
// the room pictures stay drawn.
void CDeckShipView::HideUnstaffedCabins() {
    for (auto& button : cabinButtons_)
        if (button && !IsStaffedCabinKind(button->GetCabinKind())) button->DeactivateView();
}

void CDeckShipView::BuildRemodelAddOns() {
    // Cells 3 and 4 lie exactly under fitting place 0 and the figurehead: cell 4 is at x 80 * 4 -
    // 304 = 16, y 160. Without this two buttons would compete for the same spot.
    for (const int n : {3, 4, 5, 6, 7, 8, 14, 15})
        if (CDeckCabinButton* button = GetCabinButton(n)) button->DeactivateView();
    // One layer above the view, so the add-on sprites are drawn over the cross-section.
    const std::uint32_t layer = GetLayer() + 1;
    // The square sail place is one cell above the mast and the lateen place one cell to its left:
    // mast 1 at (280, 96) gives (280, 40) and (224, 96). Masts the ship lacks leave null entries,
    // which GetSailButton passes on.
    for (int mast = 0; mast < 3; ++mast) {
        if (!ship_->HasMast(mast)) continue;
        const SPoint at = DeckCellPoint(mast);
        auto square = std::make_unique<CDeckAddSailButton>(true);
        auto lateen = std::make_unique<CDeckAddSailButton>(false);
        const auto m = static_cast<std::size_t>(mast);
        if (square->Create(layer, CellAt({at.x, at.y - kDeckCellSide}), kFirstSquareSailId + mast,
                           this)) {
            square->ActivateView();
            squareSails_[m] = std::move(square);
        }
        if (lateen->Create(layer, CellAt({at.x - kDeckCellSide, at.y}), kFirstLateenSailId + mast,
                           this)) {
            lateen->ActivateView();
            lateenSails_[m] = std::move(lateen);
        }
        // Paints the rig over whatever room picture Create put in the mast's cell.
        DrawMastPicture(mast, ship_->IsSquareRigged(mast) != 0);
        ShowExtraSquareSail(mast, ship_->HasExtraSquareSail(mast));
        ShowExtraLateenSail(mast, ship_->HasExtraLateenSail(mast));
    }
    for (int place = 0; place < 4; ++place) {
        auto button = std::make_unique<CDeckAddPartsButton>();
        if (!button->Create(place, layer, this)) continue;
        button->ActivateView();
        fittings_[static_cast<std::size_t>(place)] = std::move(button);
    }
    ShowFittings();
    // The figurehead is read through CShip; a ship object of another class is treated as having
    // none, but still gets the button.
    const auto* ship = dynamic_cast<const CShip*>(ship_);
    const int item = ship != nullptr ? ship->GetFigureheadItem() : edition::kItemNone;
    figurehead_ = std::make_unique<CFigureHeadButton>();
    if (figurehead_->Create(item < 0 ? edition::kItemNone : item, layer, this))
        figurehead_->ActivateView();
    else
        figurehead_.reset();
}

// Draws in the view's own coordinates but reports the dirty area in screen coordinates, so the
// view's origin is added. A missing picture changes nothing and marks nothing dirty.
void CDeckShipView::CopyPicture(CSurfaceBase* picture, SPoint at) {
    if (picture == nullptr) return;
    const SRect cell = CellAt(at);
    CopySurface(picture, &cell, nullptr);
    const SPoint origin = GetScreenPosition();
    AddDirtyRect(
        {origin.x + cell.left, origin.y + cell.top, origin.x + cell.right, origin.y + cell.bottom});
}

// Kinds 0-20 equal their picture number. Kinds 21 and 22 share picture 28, because entries 21-27
// of the pack are the fitting pictures. Other kinds leave the cell as it is.
void CDeckShipView::DrawCabinPicture(int position, int kind) {
    if (position < 0 || position >= kDeckCellCount) return;
    int picture = -1;
    if (kind >= 0 && kind <= 20)
        picture = kind;
    else if (kind == 21 || kind == 22)
        picture = kExtraRoomPicture;
    if (picture < 0) return;
    CopyPicture(cabinPictures_[static_cast<std::size_t>(picture)].get(), DeckCellPoint(position));
}

void CDeckShipView::DrawMastPicture(int mast, bool square) {
    if (mast < 0 || mast > 2) return;
    CopyPicture(
        cabinPictures_[static_cast<std::size_t>(square ? kSquareMastPicture : kLateenMastPicture)]
            .get(),
        DeckCellPoint(mast));
}

CDeckAddSailButton* CDeckShipView::GetSailButton(int mast, bool square) const {
    if (mast < 0 || mast > 2) return nullptr;
    const auto m = static_cast<std::size_t>(mast);
    return square ? squareSails_[m].get() : lateenSails_[m].get();
}

// Does nothing for a mast the ship lacks or outside remodel mode, where no sail buttons exist.
void CDeckShipView::ShowExtraSquareSail(int mast, bool on) {
    if (CDeckAddSailButton* button = GetSailButton(mast, true)) button->ShowPicture(on);
}

void CDeckShipView::ShowExtraLateenSail(int mast, bool on) {
    if (CDeckAddSailButton* button = GetSailButton(mast, false)) button->ShowPicture(on);
}

// Places 0 and 1 can hold different fittings and take the code from the ship; places 2 and 3 hold
// either the fitting of their own number or none.
void CDeckShipView::ShowFittings() {
    if (ship_ == nullptr) return;
    const std::array<int, 4> codes{ship_->GetBowFitting(), ship_->GetSternFitting(),
                                   ship_->HasFitting(2) ? 2 : kNoFitting,
                                   ship_->HasFitting(3) ? 3 : kNoFitting};
    for (std::size_t place = 0; place < fittings_.size(); ++place)
        if (fittings_[place]) fittings_[place]->SetFitting(codes[place]);
}

// The result belongs to the view and is null when that picture could not be loaded.
CSurface* CDeckShipView::GetFittingPicture(int fitting) const {
    // Fittings 0, 4 and 5 (and any code without a picture of its own) share the first one.
    int index = 0;
    switch (fitting) {
        case 1:
            index = 1;
            break;
        case 2:
            index = 2;
            break;
        case 3:
            index = 3;
            break;
        case 6:
            index = 4;
            break;
        case 7:
            index = 5;
            break;
        case 8:
            index = 6;
            break;
        default:
            break;
    }
    return fittingPictures_[static_cast<std::size_t>(index)].get();
}

CDeckCabinButton* CDeckShipView::GetCabinButton(int position) const {
    if (position < 0 || position >= kDeckCellCount) return nullptr;
    return cabinButtons_[static_cast<std::size_t>(position)].get();
}

CDeckAddPartsButton* CDeckShipView::GetFittingButton(int place) const {
    if (place < 0 || place > 3) return nullptr;
    return fittings_[static_cast<std::size_t>(place)].get();
}

CDeckCabinButton* CDeckShipView::GetFocusedCabinButton() {
    return dynamic_cast<CDeckCabinButton*>(GetFocusChild());
}

// Staying on the starting view when nothing lies that way is what lets GetNeighbourCells report
// the cell itself.
CView* CDeckShipView::FindNeighbour(CView* from, FocusDirection direction) {
    CStraightViewSeeker seeker;
    CView* found = FindViewInDirection(seeker, from, direction);
    return found != nullptr ? found : from;
}

// Filling with the position first means a cell without a button answers with itself in all four
// directions.
void CDeckShipView::GetNeighbourCells(int position, std::array<int, 4>& out) {
    out.fill(position);
    CDeckCabinButton* from = GetCabinButton(position);
    if (from == nullptr) return;
    for (int d = 0; d < 4; ++d) {
        CView* to = FindNeighbour(from, static_cast<FocusDirection>(d));
        if (to != nullptr) out[static_cast<std::size_t>(d)] = to->GetId() - kFirstCabinButtonId;
    }
}

// Id 2 is the cancel button in the remodel screen, whose buttons are children of this view, so
// focus starts there when such a child exists.
CView* CDeckShipView::GetDefaultChild() {
    if (CView* close = FindChild(2)) return close;
    return CView::GetDefaultChild();
}

// With no parent to decide, the command is answered with 1 here.
int CDeckShipView::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    CView* parent = GetParent();
    return parent != nullptr ? parent->OnChildCommand(child, id, trigger) : 1;
}

// Each button is detached before it is destroyed, so the view's base class is released after its
// children have gone. Empty slots are skipped, which allows for masts and add-ons that were never
// built.
void CDeckShipView::Release() {
    for (auto& picture : cabinPictures_)
        picture.reset();
    for (auto& picture : fittingPictures_)
        picture.reset();
    auto detach = [](auto& button) {
        if (button) button->Detach();
        button.reset();
    };
    for (auto& button : cabinButtons_)
        detach(button);
    for (auto& button : squareSails_)
        detach(button);
    for (auto& button : lateenSails_)
        detach(button);
    for (auto& button : fittings_)
        detach(button);
    detach(figurehead_);
    CSurfaceSpriteView::Release();
}

int CDeckShipView::Detach() {
    CDeckShipView::Release();
    return 1;
}

}  // namespace nv7

#endif
