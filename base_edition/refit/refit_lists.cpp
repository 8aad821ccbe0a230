/*
 * Builds the shipyard's modal windows for choosing or showing ships. CRefitShipListView supplies
 * the shared steps: the window and its pictures, the list, the close button, the modal run and the
 * handling of a chosen row. The other windows put these together in Create and turn the outcome
 * into a row, a mark count, a ship number or an id in Run. Marks are written straight into the
 * caller's span and the ship references are not copied, so both must outlive the window. Run
 * expects a Create that succeeded.
 */
#include "base_edition/refit/refit_lists.h"

#include <algorithm>
#include <string>

#include "base_edition/refit/refit_rules.h"
#include "base_edition/screens/present_ship.h"
#include "core/game_state.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/facility_dialogue.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/box_pictures.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_title.h"
#include "world/ship/ship_type_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr int kMoneyBoxPicture = 10;
constexpr SRect kMoneyBox{464, 304, 592, 336};
constexpr int kDecidePicture = 5;
constexpr int kOkPicture = 1;
constexpr SRect kDecideRect{504, 368, 568, 384};
constexpr SRect kCancelRect{504, 392, 568, 408};
constexpr int kPlainRowsPicture = 0;
constexpr int kMarkedRowsPicture = 3;
constexpr int kHoldRowPicture = 2;
constexpr int kRepairRowPicture = 5;
constexpr int kRepairWindowPicture = 4;
constexpr std::uint32_t kRepairMarkLayer = 402;

enum : int {
    kMessageChooseOneToSell = 135,
    kMessageAskSellLoaded = 136,
    kMessageNoRepairChosen = 137,
    kMessageAskSellManned = 138,
    kMessageTooManyMarked = 156,
    kMessageChooseOne = 161,
    kMessageOwnShip = 785,
};

// A button that is only a place over the window's picture.
class CPlainPushButton final : public CPushButton {};

// The picture number also selects the kind of button: 0 or more is a picture from the info box
// pack, -1 an invisible place, anything lower a button with the text "取消". A created button stays
// with its parent; one that fails is deleted here, and the window goes on without it.
void AddButton(CView* parent, std::uint32_t layer, const SRect& rect, int id, int picture) {
    if (picture >= 0) {
        auto* button = new CStandardGraphicalButton();
        if (button->Create(layer, rect, id, parent, kInfoBoxPack, picture, -1, 0, true))
            button->ActivateView();
        else
            delete button;
    } else if (picture == -1) {
        auto* button = new CPlainPushButton();
        if (button->Create(rect, id, parent))
            button->ActivateView();
        else
            delete button;
    } else {
        auto* button = new CSurfaceSpriteStringButton();
        if (button->Create(layer, rect, id, parent, "取消", true))
            button->ActivateView();
        else
            delete button;
    }
}

// Opens and closes its own text area on each call, so callers can mix texts and pictures in any
// order.
void WriteText(CSurface& surface, SPoint pen, const char* format, const char* text) {
    CSurfaceTextArea area(&surface);
    area.BeginDraw();
    area.SetTextColor(kWhite);
    area.SetPen(pen);
    area.Format(format, text);
    area.EndDraw();
}

void CopyPicture(CSurface& target, CSurface* picture, SPoint at) {
    if (picture == nullptr) return;
    const SRect dest{at.x, at.y, at.x + picture->GetWidth(), at.y + picture->GetHeight()};
    target.CopySurface(picture, &dest, nullptr);
}

// Ship types from kListedShipTypes upward give null, which CopyPicture accepts by drawing nothing.
std::unique_ptr<CSurface> StillPictureOf(const CShip& ship) {
    return ship.GetTypeNumber() < kListedShipTypes ? CreateStillPicture(ship) : nullptr;
}

}  // namespace

// ---- CRefitShipListView ----

CRefitShipListView::~CRefitShipListView() {
    CRefitShipListView::Release();
}

CView* CRefitShipListView::GetDefaultChild() {
    // defaultId_ is set by AddCloseButton, so before that call the base class decides.
    if (CView* child = FindChild(defaultId_)) return child;
    return CView::GetDefaultChild();
}

int CRefitShipListView::CreateWindow(const SRect& rect, int picture, std::uint32_t layer) {
    // Reset ahead of everything else, so a window that ends without a choice reports -1.
    chosen_ = -1;
    if (!CSurfaceSpriteView::Create(layer, rect, -1, nullptr)) return 0;
    ClearTransparent(*this);
    // The window rectangle is in screen coordinates but the picture is drawn in the window's own,
    // hence the origin {0, 0} with only the size carried over.
    DrawPicture(kDockWindowPack, picture, {0, 0, rect.right - rect.left, rect.bottom - rect.top});
    return 1;
}

void CRefitShipListView::DrawPicture(const char* pack, int picture, const SRect& at) {
    auto surface = std::make_unique<CSurface>();
    // A picture that fails to load leaves the surface as it was, and the window carries on.
    if (!surface->LoadPackImage(pack, picture, false)) return;
    CopySurface(surface.get(), &at, nullptr);
    Invalidate();
}

void CRefitShipListView::DrawMoney(SPoint at) {
    WriteText(*this, at, "%16s", RefitDigits(HeroMoney()));
    Invalidate();
}

void CRefitShipListView::CreateList(std::span<const ObjectRef> ids, const SRefitListLayout& layout,
                                    std::uint32_t layer) {
    const int count = static_cast<int>(ids.size());
    // Limits only the painted row backgrounds; the list itself receives the full count.
    const int shown = std::clamp(count, 0, kShownShipRows);
    const int h = layout.rowSize.cy;
    for (int i = 0; i < shown; ++i)
        DrawPicture(kDockListPack, layout.rowPicture,
                    {layout.firstRow.x, layout.firstRow.y + h * i,
                     layout.firstRow.x + layout.rowSize.cx, layout.firstRow.y + h * (i + 1)});
    list_ = std::make_unique<CSelectShipListBox>();
    list_->SetRowMode(layout.rowMode);
    // Hands over the address of the caller's references, which must stay in place while the list
    // exists.
    list_->SetRows(ids.data(), nullptr);
    // The bar is added to the right of the row width. An empty list still gets the height of one
    // row, so its rectangle is never flat.
    const SRect rect{layout.firstRow.x, layout.firstRow.y,
                     layout.firstRow.x + layout.rowSize.cx + kListBarWidth,
                     layout.firstRow.y + h * std::max(shown, 1)};
    // On failure list_ is null, and the code that uses the list tests for that.
    if (list_->Create(h, kListBarWidth, count, 0, layer, rect, kListId, this))
        list_->ActivateView();
    else
        list_.reset();
}

void CRefitShipListView::AddCloseButton(const SRefitListLayout& layout, int id,
                                        std::uint32_t layer) {
    // Serves twice: GetDefaultChild looks for this id, and OnRowCommand treats it as leaving
    // without a choice.
    defaultId_ = id;
    AddButton(this, layer + 1, layout.close, id, layout.closePicture);
}

int CRefitShipListView::RunWindow() {
    ActivateView();
    RunModal(-1);
    DeactivateView();
    return GetModalResult();
}

// Returns 1 when it has dealt with the id, so a caller can pass other ids on. The row is read
// before the modal run ends, since Run returns chosen_ afterwards.
int CRefitShipListView::OnRowCommand(int id) {
    if (id == kListId) {
        chosen_ = list_ != nullptr ? list_->GetSelectedRow() : -1;
        EndModal(id);
        return 1;
    }
    if (id == defaultId_) {
        chosen_ = -1;
        EndModal(id);
        return 1;
    }
    return 0;
}

void CRefitShipListView::Release() {
    if (!IsCreated()) return;
    // The list is this window's member, not the tree's to delete.
    if (list_ != nullptr) list_->Release();
    list_.reset();
    DestroyChildren();
    CSurfaceSpriteView::Release();
    WaitInputRelease();
}

int CRefitShipListView::Detach() {
    // The result is kept first, because Release then takes the whole window down.
    const int result = CView::Detach();
    Release();
    return result;
}

// ---- CSelectShipView ----

CSelectShipView::~CSelectShipView() {
    CRefitShipListView::Release();
}

// In a multiple choice `marked` holds row indices, with -1 for a free place. Marks already in it
// are kept and counted: {3, -1, 1} starts with a count of 2, and a maximum of 5 is cut to the
// three places there are.
int CSelectShipView::Create(std::span<const ObjectRef> ids, bool plainRows, bool multiple,
                            std::span<int> marked, int maximum, bool check, bool showMoney,
                            std::uint32_t layer) {
    ids_ = ids;
    multiple_ = multiple;
    // A single choice works with an empty span, so the caller's marks are left untouched.
    marked_ = multiple ? marked : std::span<int>{};
    maximum_ = std::clamp(maximum, 0, static_cast<int>(marked_.size()));
    check_ = check;
    markCount_ = static_cast<int>(
        std::count_if(marked_.begin(), marked_.end(), [](int row) { return row >= 0; }));
    if (!CreateWindow(kLayout.window, kLayout.picture, layer)) return 0;
    SRefitListLayout layout = kLayout;
    layout.rowPicture = plainRows ? kPlainRowsPicture : kMarkedRowsPicture;
    CreateList(ids, layout, layer);
    if (CSelectShipListBox* list = GetList()) {
        list->SetMultipleChoice(multiple);
        // The list gets the span itself before the redraw, so marks brought in by the caller show
        // from the start.
        list->SetMarkedRows(marked_);
        list->RedrawRows();
    }
    if (multiple) AddButton(this, layer + 1, kDecideRect, kDecideId, kDecidePicture);
    AddCloseButton(kLayout, kCloseId, layer);
    if (showMoney) {
        DrawPicture(kDockWindowPack, kMoneyBoxPicture, kMoneyBox);
        DrawMoney(kLayout.money);
    }
    return 1;
}

// Marks keep their places and a new one takes the first free place. From {2, 0, -1}, clicking row
// 2 gives {-1, 0, -1}, and clicking row 4 then gives {4, 0, -1}. The caller must therefore skip -1
// entries anywhere and not read the order as the order of clicks.
void CSelectShipView::ToggleShipMark(int row) {
    if (row < 0 || row >= static_cast<int>(ids_.size())) return;
    const auto at = std::find(marked_.begin(), marked_.end(), row);
    if (at != marked_.end()) {
        *at = -1;
        --markCount_;
        return;
    }
    // Taking a mark away has already returned above, so these questions come only when a ship is
    // being marked.
    if (check_) {
        const auto* ship =
            dynamic_cast<const CShip*>(ResolveObjectRef(ids_[static_cast<std::size_t>(row)]));
        if (ship != nullptr) {
            // A ship captained by the player is refused outright; loads and sailors are only asked
            // about, and a "no" to either leaves the ship unmarked.
            if (ship->GetCaptain() == PlayerNumber()) {
                GetPresenter().TalkMessage(RefitKeeper(), kMessageOwnShip, {});
                return;
            }
            if (ship->CountLoads() > 0 && !GetPresenter().AskYesNoId(kMessageAskSellLoaded, {}))
                return;
            if (ship->GetSailors() > 0 && !GetPresenter().AskYesNoId(kMessageAskSellManned, {}))
                return;
        }
    }
    if (markCount_ >= maximum_) {
        if (!check_) GetPresenter().ShowMessageId(kMessageTooManyMarked, {});
        return;
    }
    const auto free = std::find(marked_.begin(), marked_.end(), -1);
    if (free == marked_.end()) return;
    *free = row;
    ++markCount_;
}

int CSelectShipView::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    switch (id) {
        case kListId:
            // In a multiple choice a click changes the mark and the window stays open. In a single
            // choice the case breaks out to OnRowCommand, which stores the row and ends the
            // window.
            if (multiple_) {
                if (CSelectShipListBox* list = GetList()) {
                    ToggleShipMark(list->GetSelectedRow());
                    list->RedrawRows();
                }
                return 0;
            }
            break;
        case kDecideId:
            // Deciding without a mark is answered with a message, and the window stays open.
            if (multiple_ && markCount_ == 0) {
                GetPresenter().ShowMessageId(check_ ? kMessageChooseOneToSell : kMessageChooseOne,
                                             {});
                return 0;
            }
            EndModal(kDecideId);
            return 0;
        case kCloseId:
            if (multiple_) {
                // Cancelling wipes the marks in the caller's span as well, including those it came
                // with, so Run returns 0.
                markCount_ = 0;
                std::fill(marked_.begin(), marked_.end(), -1);
                EndModal(kCloseId);
                return 0;
            }
            break;
        default:
            return CRefitShipListView::OnChildCommand(child, id, trigger);
    }
    OnRowCommand(id);
    return 0;
}

int CSelectShipView::Run() {
    RunWindow();
    // The meaning depends on the mode: the number of marks, or the chosen row with -1 for none.
    return multiple_ ? markCount_ : chosen_;
}

// ---- the simple members ----

int CRefitChoiceView::Create(std::span<const ObjectRef> ids, std::uint32_t layer) {
    if (!CreateWindow(layout_.window, layout_.picture, layer)) return 0;
    CreateList(ids, layout_, layer);
    AddCloseButton(layout_, kCloseId, layer);
    // A negative x in the layout means the window shows no money.
    if (layout_.money.x >= 0) DrawMoney(layout_.money);
    return 1;
}

int CRefitChoiceView::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    if (OnRowCommand(id)) return 0;
    return CRefitShipListView::OnChildCommand(child, id, trigger);
}

int CRefitChoiceView::Run() {
    RunWindow();
    return chosen_;
}

// ---- CSelectRemodelHoldCabinFleetShipView ----

int CSelectRemodelHoldCabinFleetShipView::Create(std::uint32_t layer) {
    ship_ = edition::kShipNone;
    if (!CreateWindow(CCabinCopyView::kLayout.window, 0, layer)) return 0;
    const CFleet* fleet = GetHeroFleet();
    int made = 0;
    for (int place = 0; fleet != nullptr && place < kFleetShipPlaces; ++place) {
        const CShip* ship = FindPresentShip(fleet->GetShipIndex(place));
        if (ship == nullptr) continue;
        // Rows are packed although places may be empty: with ships in places 0 and 3, d is 96 and
        // 160, and the rows span 56 to 120 and 120 to 184.
        const int d = 96 + 64 * made++;
        const SRect row{104, d - 40, 520, d + 24};
        DrawPicture(kDockListPack, kHoldRowPicture, row);
        CopyPicture(*this, StillPictureOf(*ship).get(), {112, d - 32});
        const std::string name = ship->GetShipName();
        WriteText(*this, {184, d - 32}, "%s", ShipTitle(name).c_str());
        WriteText(*this, {232, d}, "%s", RefitDigits(CountShipCabins(*ship, 7)));
        WriteText(*this, {312, d}, "%s", RefitDigits(CountShipCabins(*ship, 8)));
        WriteText(*this, {400, d}, "%4s", RefitDigits(CountShipCabins(*ship, 9)));
        WriteText(*this, {488, d}, "%s", RefitDigits(CountShipCabins(*ship, 10)));
        // The button's id is the fleet place, not the row, so a click leads straight back to the
        // ship whatever gaps lie before it.
        AddButton(this, layer + 1, row, place, -1);
    }
    SRefitListLayout layout = CCabinCopyView::kLayout;
    AddCloseButton(layout, kCancelId, layer);
    return 1;
}

CView* CSelectRemodelHoldCabinFleetShipView::GetDefaultChild() {
    if (CView* child = FindChild(kCancelId)) return child;
    return CView::GetDefaultChild();
}

int CSelectRemodelHoldCabinFleetShipView::OnChildCommand(CView* child, int id,
                                                         const STriggerState& trigger) {
    // This test comes first, so kCancelId has to lie outside the fleet places.
    if (id >= 0 && id < kFleetShipPlaces) {
        const CFleet* fleet = GetHeroFleet();
        // The place is turned into a ship number at the click. If the hero has no fleet by then,
        // the answer is the same as for cancelling.
        ship_ = fleet != nullptr ? fleet->GetShipIndex(id) : edition::kShipNone;
        EndModal(id);
        return 0;
    }
    if (id == kCancelId) {
        ship_ = edition::kShipNone;
        EndModal(id);
        return 0;
    }
    return CRefitShipListView::OnChildCommand(child, id, trigger);
}

int CSelectRemodelHoldCabinFleetShipView::Run() {
    RunWindow();
    return ship_;
}

// ---- CDrawFleetMemberShipView ----

int CDrawFleetMemberShipView::Create(std::span<const int> ships, std::uint32_t layer) {
    if (!CreateWindow(CSelectShipView::kLayout.window, 0, layer)) return 0;
    int made = 0;
    for (const int number : ships) {
        const CShip* ship = FindPresentShip(number);
        // There is no scrolling here: missing ships take up no row, and ships beyond
        // kShownShipRows are left out.
        if (ship == nullptr || made >= kShownShipRows) continue;
        const int d = 16 + 88 * made++;
        DrawPicture(kDockListPack, kPlainRowsPicture, {16, d, 440, d + 88});
        CopyPicture(*this, StillPictureOf(*ship).get(), {24, d + 8});
        CSurfaceTextArea area(this);
        area.BeginDraw();
        area.SetPen({16, d});
        DrawShipRowGeneral(*ship, area);
        area.EndDraw();
    }
    AddButton(this, layer + 1, kCancelRect, kCloseId, kOkPicture);
    return 1;
}

int CDrawFleetMemberShipView::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    if (id == kCloseId) {
        EndModal(id);
        return 0;
    }
    return CRefitShipListView::OnChildCommand(child, id, trigger);
}

void CDrawFleetMemberShipView::Run() {
    RunWindow();
}

// ---- CFleetShipRepairView ----

CFleetShipRepairView::~CFleetShipRepairView() {
    CFleetShipRepairView::Release();
}

// marks is indexed by row, not by the position in ships; GetRowEntry translates between them. The
// marks are zeroed before the window is made, so even a failed Create leaves none set.
int CFleetShipRepairView::Create(std::span<const int> ships, std::span<int, 5> marks,
                                 std::uint32_t layer) {
    marks_ = marks;
    std::fill(marks_.begin(), marks_.end(), 0);
    rowEntries_.fill(-1);
    rows_ = markCount_ = 0;
    if (!CreateWindow({72, 8, 632, 360}, kRepairWindowPicture, layer)) return 0;
    DrawMoney({426, 251});
    // rowEntries_ and the marks have five places, so further ships are ignored.
    const int count = std::min<int>(static_cast<int>(ships.size()), 5);
    for (int i = 0; i < count; ++i) {
        const CShip* ship = FindPresentShip(ships[static_cast<std::size_t>(i)]);
        if (ship == nullptr) continue;
        // A skipped entry keeps its place: the rows stand where their entries are.
        const SRect row{16, 16 + 64 * i, 392, 80 + 64 * i};
        DrawPicture(kDockListPack, kRepairRowPicture, row);
        CopyPicture(*this, StillPictureOf(*ship).get(), {row.left + 16, row.top + 8});
        const std::string name = ship->GetShipName();
        WriteText(*this, {row.left + 73, row.top + 10}, "%s", name.c_str());
        WriteText(*this, {row.left + 153, row.top + 42}, "%6s", RefitDigits(ship->GetDurability()));
        WriteText(*this, {row.left + 313, row.top + 42}, "%6s",
                  RefitDigits(ship->GetMaxDurability()));
        // If entry 1 has no ship, entries 0 and 2 become rows 0 and 1. Row 1 is then drawn at y 16
        // + 64 * 2 = 144, and GetRowEntry(1) returns 2.
        rowEntries_[static_cast<std::size_t>(rows_)] = i;
        AddButton(this, layer + 1, row, rows_++, -1);
    }
    // One surface serves the sprites of all marked rows.
    markSurface_ = CreateShipMarkSurface();
    AddButton(this, layer + 1, {464, 288, 528, 304}, kDecideId, kDecidePicture);
    AddButton(this, layer + 1, {464, 312, 528, 328}, kCancelId, kCancelPicture);
    return 1;
}

int CFleetShipRepairView::GetRowEntry(int row) const {
    return row >= 0 && row < rows_ ? rowEntries_[static_cast<std::size_t>(row)] : -1;
}

SPoint CFleetShipRepairView::GetMarkPosition(int row) const {
    // A row gets its sprite only when it is marked, so {-1, -1} also stands for a row without a
    // mark.
    if (row < 0 || row >= 5 || markSprites_[static_cast<std::size_t>(row)] == nullptr)
        return {-1, -1};
    const SRect& r = markSprites_[static_cast<std::size_t>(row)]->GetScreenRect();
    return {r.left, r.top};
}

CView* CFleetShipRepairView::GetDefaultChild() {
    if (CView* child = FindChild(kCancelId)) return child;
    return CView::GetDefaultChild();
}

int CFleetShipRepairView::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    // Row ids are tested first, so kDecideId and kCancelId must lie beyond the last possible row.
    if (id >= 0 && id < rows_) {
        const auto k = static_cast<std::size_t>(id);
        auto& sprite = markSprites_[k];
        if (marks_[k] != 0) {
            marks_[k] = 0;
            --markCount_;
            if (sprite != nullptr) sprite->Hide();
            sprite.reset();
        } else {
            marks_[k] = 1;
            ++markCount_;
            const int entry = rowEntries_[k];
            const SRect window = GetScreenRect();
            // Sprites are placed on the screen, so the window's corner is added. The entry sets
            // the height because the rows stand at their entries: with the window at {72, 8},
            // entry 2 gives {104, 160}, the corner of that ship's picture.
            const SPoint at{window.left + 16 + 16, window.top + 16 + 64 * entry + 8};
            // Without a mark surface the row still counts as marked; only the sign is missing.
            if (markSurface_ != nullptr) {
                sprite = std::make_unique<CSimpleFlatSprite>(markSurface_.get());
                sprite->Show(
                    {at.x, at.y, at.x + markSurface_->GetWidth(), at.y + markSurface_->GetHeight()},
                    kRepairMarkLayer);
                sprite->SetVisible(1);
            }
        }
        return 0;
    }
    if (id == kDecideId) {
        if (markCount_ == 0) {
            GetPresenter().ShowMessageId(kMessageNoRepairChosen, {});
            return 0;
        }
        EndModal(id);
        return 0;
    }
    if (id == kCancelId) {
        // Cancelling leaves the marks as they are, so the caller must look at Run's result before
        // using them.
        EndModal(id);
        return 0;
    }
    return CRefitShipListView::OnChildCommand(child, id, trigger);
}

void CFleetShipRepairView::Release() {
    // The sprites were made from markSurface_ by bare pointer, so they go before it. This part
    // stands ahead of the IsCreated test in the base Release and copes with null sprites, so it
    // may run on a window that was never created.
    for (auto& sprite : markSprites_) {
        if (sprite != nullptr) sprite->Hide();
        sprite.reset();
    }
    markSurface_.reset();
    CRefitShipListView::Release();
}

int CFleetShipRepairView::Run() {
    RunWindow();
    // Any ending other than the decide button counts as cancelling.
    return GetModalResult() == kDecideId ? kDecideId : kCancelId;
}

}  // namespace nv7::base
