/*
 * Shows one ship of a list on a modal panel and offers choosers that return a row or ship number.
 * For the panel, ships_ holds references and index_ the one shown; SetIndex moves it and calls
 * Refresh, which sets the buttons, repaints through DrawPanel and invalidates the sprite. Two
 * objects feed the drawing: the referenced ship, which may be a battle unit, gives hull, crew,
 * sails and guns, while its ship record gives captain, supplies, cargo and figurehead. The runners
 * at the end build the reference lists, run the view and release it.
 */
#include "base_edition/screens/ship_information_view.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "base_edition/deck/deck_look_view.h"
#include "base_edition/screens/person_panel.h"
#include "core/bitmap.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/management_screens.h"
#include "platform/window.h"
#include "screens/screen_colours.h"
#include "town/exchange/trading_item_icon.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/select_object_view.h"
#include "ui/views/sprite_button.h"
#include "world/fleet/fleet_element.h"
#include "world/person/person.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/gun_type.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr const char* kBoxPack = "infobox2.nv7";
constexpr const char* kButtonPack = "infobox.nv7";
constexpr int kPanelPicture = 20;
constexpr int kHoldPicture = 21;
constexpr int kCabinStores = 9;
constexpr int kCabinHold = 10;
// As an unsigned layer, -4 becomes 4294967292, close to the top of the range.
constexpr std::uint32_t kTipLayer = static_cast<std::uint32_t>(-4);

// Guards the lookups in the trading item table; the value for no goods must fail this test for an
// empty box to stay silent.
bool IsGoods(int goods) {
    return goods >= 0 && goods < edition::kTradeGoodCount;
}

// All the panel's buttons share the row from y 272 to 288 and differ in left and right edge. One
// that cannot be created is deleted and simply missing, which ShowChild allows for.
void AddButton(CView& parent, std::uint32_t layer, int id, const char* pack, int picture, int left,
               int right, bool shown) {
    auto* button = new CStandardGraphicalButton();
    if (!button->Create(layer, {left, 272, right, 288}, id, &parent, pack, picture, -1, 0, true)) {
        delete button;
        return;
    }
    if (shown) button->ActivateView();
}

// Acts only on a real change, so Refresh can call it for each ship without activating a button
// that is already shown. A missing child is ignored.
void ShowChild(CView& parent, int id, bool on) {
    CView* child = parent.FindChild(id);
    if (child == nullptr || child->IsShown() == on) return;
    if (on)
        child->ActivateView();
    else
        child->DeactivateView();
}

// At sea a ship of the hero's fleet is shown as it is aboard: its place's battle unit holds the
// crew and the hull, while the record keeps those of the last port until the fleet comes in.
// Any other ship, and every ship in port, is shown by its record.
ShipRef ShipAsItStands(int ship) {
    // Nothing here tests for sea or port: the slot's own GetShipRef supplies the reference. Empty
    // slots are ruled out before their ship index is compared.
    if (const CFleet* hero = GetHeroFleet())
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (const CFleetShip& slot = hero->GetFleetShip(place);
                !slot.IsEmpty() && slot.GetShipIndex() == ship)
                return slot.GetShipRef();
    // Reached when there is no hero fleet or none of its places holds this ship.
    return MakeShipRef(0, ship);
}

}  // namespace

// Leaving the area and entering one without goods end the same way, with the balloon hidden, so no
// name from another box lingers.
void CShipLoadView::OnHover(int entered) {
    if (!entered || !IsGoods(goods_)) {
        HideTipBalloon();
        return;
    }
    ShowNameTipBalloon(GetTradingItemTable().GetTradingItem(goods_), GetScreenPosition(), 0,
                       MakeColorRef(0, 0, 0), kTipLayer, nullptr);
}

// goods_ is set before the view is activated, so a hover that follows already finds the new goods.
void CShipLoadView::SetGoods(int goods) {
    goods_ = goods;
    if (IsGoods(goods))
        ActivateView();
    else
        DeactivateView();
}

CShipInformationView::~CShipInformationView() {
    CShipInformationView::Release();
}

// Boxes are 48 pixels square, the size of the cargo icons, with 20 between them. Box 0 spans x 16
// to 64 and box 4 spans 288 to 336, inside the panel's 352.
SRect CShipInformationView::LoadBox(int n) {
    return {16 + 68 * n, 208, 64 + 68 * n, 256};
}

// Copies the references, so the caller's span may end after this call. The surface comes first,
// then the children, then the first drawing, because DrawPanel paints on the surface and looks the
// cargo areas up by id.
int CShipInformationView::Create(std::span<const ShipRef> ships, int first, int id, CView* parent,
                                 const SPoint* position, std::uint32_t layer) {
    if (ships.empty()) return 0;
    ships_.assign(ships.begin(), ships.end());
    const SPoint at = position != nullptr ? *position
                                          : SPoint{platform::kClientWidth / 2 - kWidth / 2,
                                                   platform::kClientHeight / 2 - kHeight / 2};
    if (!CSurfaceSpriteView::Create(layer, {at.x, at.y, at.x + kWidth, at.y + kHeight}, id, parent))
        return 0;
    // Deck and close are shown from the start. The other four stay hidden until Refresh knows the
    // ship and its place in the list.
    AddButton(*this, layer, kDeckId, kBoxPack, 36, 16, 48, true);
    AddButton(*this, layer, kFigureheadId, kBoxPack, 44, 64, 112, false);
    AddButton(*this, layer, kPreviousId, kButtonPack, 2, 128, 152, false);
    AddButton(*this, layer, kNextId, kButtonPack, 3, 168, 192, false);
    AddButton(*this, layer, kCaptainId, kBoxPack, 37, 208, 272, false);
    AddButton(*this, layer, kCloseId, kButtonPack, 1, 288, 336, true);
    for (int i = 0; i < kLoadBoxes; ++i) {
        auto* load = new CShipLoadView();
        load->Create(LoadBox(i), kFirstLoadId + i, this);
        load->SetGoods(edition::kTradeGoodNone);
    }
    // SetIndex returns early when the index does not change. Starting from -1, which its clamp can
    // never produce, makes sure that the first ship is drawn.
    index_ = -1;
    SetIndex(first);
    return 1;
}

// Resolves the reference afresh on each call instead of keeping a pointer. The result is null for
// an index outside the list, for a reference that resolves to nothing and for an object that is
// not a ship.
CShipBase* CShipInformationView::ShownShip() const {
    if (index_ < 0 || index_ >= GetCount()) return nullptr;
    return dynamic_cast<CShipBase*>(ResolveShipObject(ships_[static_cast<std::size_t>(index_)]));
}

// Goes from the ship shown, which may be a battle unit, to the ship record of the same number.
// Null when that record is not present, the same test as in FindPresentShip.
CShip* CShipInformationView::ShownRecord() const {
    const CShipBase* ship = ShownShip();
    if (ship == nullptr) return nullptr;
    CShip* record = GetShipTable().FindShip(ship->GetShipNumber());
    return record != nullptr && record->IsShipPresent() ? record : nullptr;
}

// Stops at the ends instead of wrapping, so -1 stays on ship 0. An empty list is refused first
// because the clamp needs an upper bound of at least 0.
void CShipInformationView::SetIndex(int i) {
    if (GetCount() < 1) return;
    i = std::clamp(i, 0, GetCount() - 1);
    if (i == index_) return;
    index_ = i;
    Refresh();
}

void CShipInformationView::Refresh() {
    CView* focus = GetFocusChild();
    const bool previous = index_ > 0;
    const bool next = index_ < GetCount() - 1;
    // A hidden arrow hands its focus to the other one.
    if (focus != nullptr && focus->GetId() == kPreviousId && !previous && next)
        SetFocusById(kNextId, false);
    if (focus != nullptr && focus->GetId() == kNextId && !next && previous)
        SetFocusById(kPreviousId, false);
    // The arrows are switched after the focus has moved. With two ships, stepping to the second
    // hides the next arrow, and a focus on it has already gone to the previous one; with one ship
    // both are hidden and the focus is not moved.
    ShowChild(*this, kPreviousId, previous);
    ShowChild(*this, kNextId, next);
    const CShip* record = ShownRecord();
    // A figurehead that maps to no item has nothing to show.
    ShowChild(*this, kFigureheadId,
              record != nullptr && record->GetFigureheadItem() != edition::kItemNone);
    // DrawPanel applies the same three conditions to the captain's name, so name and button appear
    // together; change both. A null record leaves captain null, which stops the test before record
    // is used.
    const CPerson* captain = record != nullptr ? record->GetCaptainRecord() : nullptr;
    ShowChild(*this, kCaptainId,
              captain != nullptr && record->GetStoredCaptain() != edition::kPersonNone &&
                  captain->IsInPlayerForce());
    DrawPanel();
    CModelFlatSprite::Invalidate();
}

void CShipInformationView::DrawPanel() {
    CBitmap background;
    if (background.LoadIndexedBitmap(kBoxPack, kPanelPicture, 0))
        DrawBitmap(&background, nullptr, nullptr);
    else
        FillRect(nullptr, ColorToPixel(MakeColorRef(0, 0, 0)));
    // Cargo areas are cleared before the early return below, so a ship that cannot be shown does
    // not keep the previous ship's goods under the pointer.
    for (int i = 0; i < kLoadBoxes; ++i)
        if (auto* load = dynamic_cast<CShipLoadView*>(FindChild(kFirstLoadId + i)))
            load->SetGoods(edition::kTradeGoodNone);
    const CShipBase* ship = ShownShip();
    const CShip* record = ShownRecord();
    // Both objects are needed from here on; without either one the panel stays a bare background.
    if (ship == nullptr || record == nullptr) return;
    if (std::unique_ptr<CSurface> still = CreateStillPicture(*ship)) {
        const SRect to{288, 72, 336, 120};
        CopySurface(still.get(), &to, nullptr);
    }
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    text.DrawString({20, 19}, ship->GetShipName());
    if (const CShipType* type = ship->GetShipType()) {
        text.SetPen({212, 19});
        text.Format("%s級", type->GetName().c_str());
    }
    const CPerson* captain = record->GetCaptainRecord();
    if (captain != nullptr && record->GetStoredCaptain() != edition::kPersonNone &&
        captain->IsInPlayerForce()) {
        text.SetPen({20, 42});
        text.Format("%s%s", captain->GetFirstAndLastName().c_str(), GetShipPostName(kPostCaptain));
    }
    const auto number = [&text](SPoint pen, const char* format, std::int32_t value) {
        text.SetPen(pen);
        text.Format(format, FullWidthNumber(value));
    };
    // Current and maximum values come from the ship shown, so a battle unit gives its own hull and
    // crew here instead of the record's.
    number({76, 75}, "%6s", ship->GetDurability());
    number({132, 75}, "%6s", ship->GetMaxDurability());
    number({76, 99}, "%6s", ship->GetSailors());
    number({132, 99}, "%6s", ship->GetMaxSailors());
    // Food before water, as the panel's labels read.
    const std::string food = FullWidthNumber(record->GetFood());
    const std::string water = FullWidthNumber(record->GetWater());
    text.SetPen({76, 122});
    text.Format("%8s+%8s", food.c_str(), water.c_str());
    // Each stores cabin counts for 100, so three of them show 300.
    number({204, 122}, "%s", ship->CountCabins(kCabinStores) * 100);
    // Both numbers are copied into strings before Format, so neither text depends on how long
    // FullWidthNumber's result stays valid across the second call.
    const auto pair = [&text](SPoint pen, int first, int second) {
        const std::string a = FullWidthNumber(first);
        const std::string b = FullWidthNumber(second);
        text.SetPen(pen);
        text.Format("%s+%s", a.c_str(), b.c_str());
    };
    pair({92, 154}, ship->GetMainSquareSailPower(), ship->GetForeMizzenSquareSailPower());
    pair({268, 154}, ship->GetMainLateenSailPower(), ship->GetForeMizzenLateenSailPower());
    // A ship without a gun type leaves the gun row blank.
    if (ship->GetGunType() != kNoGunType) {
        const std::string guns = FullWidthNumber(ship->GetGunCount());
        text.SetPen({84, 179});
        text.Format("%s砲%s門", GetGunTypeName(ship->GetGunType()).c_str(), guns.c_str());
    }
    // Text drawing ends before the hold pictures and cargo icons are put on the same surface.
    text.EndDraw();

    CBitmap hold;
    if (hold.LoadIndexedBitmap(kBoxPack, kHoldPicture, 0)) {
        // A ship with seven holds gets five pictures, since there are no more boxes.
        const int holds = std::min(ship->CountCabins(kCabinHold), kLoadBoxes);
        for (int h = 0; h < holds; ++h) {
            const SRect box = LoadBox(h);
            // Centres the picture in its box: one 40 pixels wide would start (48 - 40) / 2 = 4
            // pixels in, at x 20 for the first box.
            const int left = box.left + (box.right - box.left - hold.Width()) / 2;
            const int top = box.top + (box.bottom - box.top - hold.Height()) / 2;
            const SRect to{left, top, left + hold.Width(), top + hold.Height()};
            DrawBitmap(&hold, &to, nullptr);
        }
    }
    // Runs after the hold pictures so that the icons lie on top of them. The loop is bounded both
    // by the boxes and by the record's load slots, and slot i goes to box i, so an empty slot
    // leaves a gap.
    for (int i = 0; i < kLoadBoxes && i < kShipLoadCount; ++i) {
        const int goods = record->GetLoad(i).good;
        if (!IsGoods(goods)) continue;
        if (auto icon = CreateTradingItemIcon48(GetTradingItemTable().GetTradingItem(goods))) {
            const SRect box = LoadBox(i);
            CopySurface(icon.get(), &box, nullptr);
        }
        // Done even when no icon could be made, so the box still names its goods on hover.
        if (auto* load = dynamic_cast<CShipLoadView*>(FindChild(kFirstLoadId + i)))
            load->SetGoods(goods);
    }
}

int CShipInformationView::OnChildCommand(CView* /*child*/, int id,
                                         const STriggerState& /*trigger*/) {
    // Looked up again for each command, and it can be null, so the deck, figurehead and captain
    // cases each test it.
    CShip* record = ShownRecord();
    switch (id) {
        case kDeckId:
            if (record != nullptr) RunDeckLookView(record->GetIndex(), GetLayer());
            return 1;
        case kFigureheadId: {
            if (record == nullptr) return 1;
            const int item = record->GetFigureheadItem();
            if (item == edition::kItemNone) return 1;
            // Decides which item view opens: RunItemInformationView for a ship that the hero's
            // fleet lists as in action, ShowItemInformation for any other. Without a hero fleet it
            // stays false.
            bool inAction = false;
            if (const CFleet* hero = GetHeroFleet()) {
                std::array<int, kFleetShipPlaces> ships{};
                const int n = hero->ListShipIndices(ships, /*skipFlagship=*/false,
                                                    /*skipOutOfAction=*/true);
                // Only the first n entries were filled in; searching the whole array could match
                // the zeros behind them with ship index 0.
                inAction = std::find(ships.begin(), ships.begin() + n, record->GetIndex()) !=
                           ships.begin() + n;
            }
            if (inAction)
                GetManagementScreens().RunItemInformationView({&item, 1}, 0, GetLayer());
            else
                GetManagementScreens().ShowItemInformation(item, GetLayer());
            // Reads the record again once the item view has returned, so the figurehead button and
            // the panel match what it holds by then.
            Refresh();
            return 1;
        }
        case kPreviousId:
            SetIndex(index_ - 1);
            return 1;
        case kNextId:
            SetIndex(index_ + 1);
            return 1;
        case kCaptainId:
            if (record != nullptr) {
                // The span points at this local, which lasts through the call because
                // ShowPersonInformation returns after its modal run.
                const int captain = record->GetStoredCaptain();
                ShowPersonInformation({&captain, 1}, 0, nullptr, GetLayer());
            }
            return 1;
        default:
            // The close button's id arrives here and ends the modal run with that id.
            EndModal(id);
            return 1;
    }
}

void CShipInformationView::OnShow() {
    CSurfaceSpriteView::OnShow();
    // inScreen_ keeps the balloon's EnterScreen and LeaveScreen calls in pairs, even if OnShow or
    // OnHide comes twice in a row.
    if (!inScreen_) ScreenEffect().GetTipBalloon().EnterScreen();
    inScreen_ = true;
}

void CShipInformationView::OnHide() {
    CSurfaceSpriteView::OnHide();
    if (inScreen_) {
        HideTipBalloon();
        ScreenEffect().GetTipBalloon().LeaveScreen();
    }
    inScreen_ = false;
}

int CShipInformationView::Detach() {
    DestroyChildren();
    return CSurfaceSpriteView::Detach();
}

// Does nothing on a view that is not created, which lets the destructor call it after a runner
// already has. Children are destroyed before the base class releases the surface.
void CShipInformationView::Release() {
    if (!IsCreated()) return;
    DestroyChildren();
    CSurfaceSpriteView::Release();
}

void RunShipInformationView(std::span<const ShipRef> ships, int first, const SPoint* position,
                            std::uint32_t layer) {
    if (ships.empty()) return;
    // Opened without a parent and with id -1, as a panel of its own. Release is called on both
    // paths, including a failed Create.
    auto panel = std::make_unique<CShipInformationView>();
    if (panel->Create(ships, first, -1, nullptr, position, layer)) {
        panel->ActivateView();
        panel->RunModal(-1);
        panel->DeactivateView();
    }
    panel->Release();
}

void ShowShipInformation(std::span<const int> ships, int first, const SPoint* position,
                         std::uint32_t layer) {
    if (ships.empty()) return;
    // Keeps the order and length of the list, so first means the same position in refs as in
    // ships.
    std::vector<ShipRef> refs;
    refs.reserve(ships.size());
    for (const int ship : ships)
        refs.push_back(ShipAsItStands(ship));
    RunShipInformationView(refs, first, position, layer);
}

int ChooseObjectRow(std::span<const ObjectRef> refs, int firstRow, ShipRowFunction drawRow,
                    const SPoint* position, std::uint32_t layer) {
    if (refs.empty()) return -1;
    CSelectObjectView list;
    // Stays -1 if the list cannot be created, which callers see just like a cancelled choice.
    int row = -1;
    if (list.Create(refs.data(), static_cast<int>(refs.size()), nullptr, firstRow, position, layer,
                    true)) {
        // The row function can be set only once Create has made the list box, so the list is
        // redrawn to replace the rows it had before. A null drawRow keeps the list box's own
        // drawing.
        if (CObjectListBox* box = list.GetList(); box != nullptr && drawRow != nullptr) {
            box->SetRowFunction(drawRow);
            list.RedrawList();
        }
        row = list.Run();
    }
    list.Release();
    return row;
}

// References are made one for one and in order, so the row returned is also a position in ships.
int ChooseShipFromList(std::span<const int> ships, int firstRow, ShipRowFunction drawRow,
                       const SPoint* position, std::uint32_t layer) {
    if (ships.empty()) return -1;
    std::vector<ObjectRef> refs;
    refs.reserve(ships.size());
    for (const int ship : ships)
        refs.push_back(MakeObjectRef(static_cast<int>(ClassCode::Ship), ship));
    return ChooseObjectRow(refs, firstRow, drawRow, position, layer);
}

// Turns the chosen row back into a ship index. A fleet with no ship to offer gives a count of 0,
// which ChooseShipFromList answers with -1, and that ends as kShipNone here.
int ChooseFleetShip(ShipRowFunction drawRow, const SPoint* position, std::uint32_t layer,
                    bool leaveOutFlagship) {
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return edition::kShipNone;
    std::array<int, kFleetShipPlaces> ships{};
    const int count =
        hero->ListShipIndices(ships, /*skipFlagship=*/leaveOutFlagship, /*skipOutOfAction=*/true);
    // Just the filled part of the array is passed on, so the unused zeros at its end do not show
    // up as rows for ship 0.
    const int row =
        ChooseShipFromList(std::span<const int>(ships.data(), count), 0, drawRow, position, layer);
    return row >= 0 && row < count ? ships[static_cast<std::size_t>(row)] : edition::kShipNone;
}

}  // namespace nv7::base
