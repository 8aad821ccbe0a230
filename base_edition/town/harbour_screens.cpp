/*
 * Runs the harbour's two modal screens, one for buying water and food, one for shifting cargo
 * between the fleet's ships. Both put their text on a magenta-keyed surface over a background
 * picture, so wiping an area back to magenta lets the picture show again. The supply screen
 * changes the fleet as its buttons are pressed and undoes this from a state saved before it
 * opened. The cargo screen moves loads between the ships' holds and a temporary warehouse, also at
 * once, and asks before closing if goods are still there. Each opener creates its view, runs it
 * modally and releases it.
 */
#include "base_edition/town/harbour_screens.h"

#include <algorithm>

#include "base_edition/surface_text.h"
#include "core/ring_string.h"
#include "town/exchange/trading_item_icon.h"
#include "town/facility_dialogue.h"
#include "town/harbour.h"
#include "town/town_scene.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_title.h"
#include "world/town/trading_item.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr const char* kDockWindowPack = "Dock_Win.NV7";
constexpr const char* kDockListPack = "DockList.NV7";
constexpr int kSupplyBackground = 3;
constexpr int kCargoBackground = 8;
constexpr int kFleetRowPicture = 4;
constexpr int kHoldFramePicture = 10;
constexpr int kHarbour = 3;
constexpr int kMessageGoodsLeft = 810;
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr ColorRef kGreen = MakeColorRef(0, 255, 0);
constexpr ColorRef kTipColour = MakeColorRef(0, 0, 0);
// The cast wraps to 4294967292, the fourth value from the top of the unsigned range.
constexpr std::uint32_t kTipLayer = static_cast<std::uint32_t>(-4);
constexpr int kIconSize = 48;

// A transparent surface of the size, keyed on its magenta.
bool MakeKeyed(CSurface& surface, SSize size) {
    // The fill comes before the key, because the key is matched at the corner {0, 0}, which must
    // already hold magenta.
    if (!surface.Create(size)) return false;
    surface.FillRect(nullptr, surface.ColorToPixel(kMagenta));
    surface.SetColorKey(surface.MatchColor({0, 0}, -1));
    return true;
}

// Null when the entry cannot be loaded; code that copies from the result tests it first.
std::unique_ptr<CSurface> LoadPicture(const char* pack, int entry) {
    auto picture = std::make_unique<CSurface>();
    if (!picture->LoadPackImage(pack, entry, false)) return nullptr;
    return picture;
}

// The screen's own surface, keyed on magenta for the texts, over its background picture.
bool CreateOverBackground(CSurfaceSpriteView& view, std::uint32_t layer, const SRect& rect, int id,
                          CView* parent, int picture, std::unique_ptr<CSurface>& background) {
    // The qualified call picks the base class's Create even if a derived view overrides it. The
    // view gets a bare pointer to the background, so the caller's unique_ptr must outlive that
    // use; a picture that fails to load leaves it null and the screen still opens.
    if (!view.CSurfaceSpriteView::Create(layer, rect, id, parent)) return false;
    view.FillRect(nullptr, view.ColorToPixel(kMagenta));
    view.SetColorKey(view.MatchColor({0, 0}, -1));
    background = LoadPicture(kDockWindowPack, picture);
    view.SetBackground(background.get());
    return true;
}

// Needed before rewriting a text in place, or the old characters would stay visible under the new
// ones.
void ClearArea(CSurface& surface, const SRect& area) {
    surface.FillRect(&area, surface.ColorToPixel(kMagenta));
}

// Clamped before narrowing so that a large sum does not wrap: 3000000000 is written as 2147483647.
std::string FullWidth(std::int64_t n) {
    return FullWidthNumber(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX)));
}

// Null both for an empty load and for a good number past the table's trade goods, so callers draw
// either case as having no goods.
const CTradingItem* GoodOf(const SShipLoad& load) {
    if (load.IsEmpty() || load.good >= edition::kTradeGoodCount) return nullptr;
    return &GetTradingItemTable().GetTradingItem(load.good);
}

// Fills the places from the front and leaves the rest null, which SelectSlot relies on to reject a
// slot without a ship. Records beyond the fifth are left out, and having no hero fleet gives 0.
int FleetShipsOf(std::array<CShip*, 5>& out) {
    std::array<CShip*, kFleetShipPlaces> ships{};
    const CFleet* fleet = GetHeroFleet();
    const int n = fleet != nullptr ? fleet->GetShipRecords(ships) : 0;
    out = {};
    const int count = std::min(n, 5);
    for (int i = 0; i < count; ++i)
        out[static_cast<std::size_t>(i)] = ships[static_cast<std::size_t>(i)];
    return count;
}

}  // namespace

// The clamp keeps hold numbers inside the ship's load entries, however many cargo cabins it has.
int UsableHolds(const CShip& ship) {
    return std::clamp(ship.CountCabins(kCabinCargoHold), 0, kShipLoadCount);
}

// ---- the warehouse ----

int CTmpWarehouse::UnloadToWarehouse(CShip& ship, int hold) {
    // Gives the grade of the load moved, or -1 when nothing moved: a bad hold number, an empty
    // hold or a full warehouse. Loads are not stacked; each takes the first empty place with a
    // count of 1, even when the same good is already stored.
    if (hold < 0 || hold >= UsableHolds(ship) || ship.GetLoad(hold).IsEmpty()) return -1;
    auto free =
        std::find_if(places_.begin(), places_.end(), [](const SPlace& p) { return p.IsEmpty(); });
    if (free == places_.end()) return -1;
    free->load = ship.GetLoad(hold);
    free->count = 1;
    // Emptied only after the load has been copied to its place, or the goods would be lost.
    ship.SetLoadEntry(hold, SShipLoad{});
    return free->load.grade;
}

// Puts one load in the ship's first empty usable hold. A bad or empty place, or a ship with no
// free hold, gives false and changes nothing.
bool CTmpWarehouse::LoadFromWarehouse(CShip& ship, int place) {
    if (place < 0 || place >= kPlaces || places_[static_cast<std::size_t>(place)].IsEmpty())
        return false;
    for (int hold = 0; hold < UsableHolds(ship); ++hold) {
        if (!ship.GetLoad(hold).IsEmpty()) continue;
        SPlace& p = places_[static_cast<std::size_t>(place)];
        ship.SetLoadEntry(hold, p.load);
        // A place stored with count 1 drops to 0 here and becomes empty at once, ready for the
        // next unload. The load has to be in the hold before this reset.
        if (--p.count <= 0) p = SPlace{};
        return true;
    }
    return false;
}

bool CTmpWarehouse::IsEmpty() const {
    return std::all_of(places_.begin(), places_.end(), [](const SPlace& p) { return p.IsEmpty(); });
}

// ---- the supply screen ----

CSupplyView::~CSupplyView() {
    // Also reached after RunHarbourScreen has released the view; the buttons and pictures are null
    // by then, so that second pass skips them.
    CSupplyView::Release();
}

int CSupplyView::Create(std::uint32_t layer, int id, CView* parent) {
    if (!CreateOverBackground(*this, layer, kScreenRect, id, parent, kSupplyBackground,
                              background_))
        return 0;
    rowPicture_ = LoadPicture(kDockListPack, kFleetRowPicture);
    Redraw();
    // The row number doubles as the command id that OnChildCommand switches on. Button 5, for
    // example, spans 352 to 368 from top to bottom.
    for (int n = 0; n < 6; ++n) {
        auto button = std::make_unique<CPushButton>();
        const SRect rect{320, 232 + 24 * n, 416, 248 + 24 * n};
        if (button->Create(rect, n, this)) button->ActivateView();
        buttons_[static_cast<std::size_t>(n)] = std::move(button);
    }
    return 1;
}

// The prices are written without clearing their area first, so this counts on a freshly filled
// surface. Commands redraw just the fleet rows, days and money.
void CSupplyView::Redraw() {
    DrawPrices();
    DrawFleetRows();
    DrawDaysAndMoney();
    Invalidate();
}

void CSupplyView::DrawPrices() {
    WriteWhite(*this, {378, 74}, "%s", FullWidth(PortWaterPrice()));
    WriteWhite(*this, {378, 90}, "%s", FullWidth(PortFoodPrice()));
}

void CSupplyView::DrawFleetRows() {
    // Wipes the room for five rows, down to 336, whatever the number of ships.
    ClearArea(*this, {8, 16, 264, 16 + 64 * 5});
    std::array<CShip*, 5> ships{};
    const int n = FleetShipsOf(ships);
    for (int k = 0; k < n; ++k) {
        const CShip& ship = *ships[static_cast<std::size_t>(k)];
        // The third ship (k = 2) has its row at 144 and its picture from 152 to 200.
        const int y = 16 + 64 * k;
        if (rowPicture_) {
            const SRect dest{8, y, 264, y + 64};
            CopySurface(rowPicture_.get(), &dest, nullptr);
        }
        // The still picture is copied onto the screen's surface, so it can be released straight
        // away.
        if (std::unique_ptr<CSurface> still = CreateStillPicture(ship)) {
            const SRect dest{24, y + 8, 24 + kIconSize, y + 8 + kIconSize};
            CopySurface(still.get(), &dest, nullptr);
            still->Release();
        }
        WriteWhite(*this, {89, y + 10}, "%s", ShipTitle(ship.GetName()));
        WriteWhite(*this, {104, y + 42}, "%8s", FullWidth(ship.GetWater()));
        WriteWhite(*this, {200, y + 42}, "%8s", FullWidth(ship.GetFood()));
    }
}

void CSupplyView::DrawDaysAndMoney() {
    ClearArea(*this, {328, 152, 392, 168});
    // Capped so that at most three digits go into the narrow box cleared above.
    WriteWhite(*this, {343, 154}, "%6s", FullWidth(std::min(DaysOfSupply(), 999)));
    ClearArea(*this, {288, 192, 416, 224});
    WriteWhite(*this, {305, 210}, "%16s", FullWidth(HeroMoney()));
}

// Purchases take effect immediately, so leaving with 4 simply keeps them. Command 3 goes back to
// the saved state and stays on the screen, while 5 goes back and closes. The closing commands
// return early, skipping the redraw; an unknown id gives 0 for not handled.
int CSupplyView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    switch (id) {
        case 0:
            SupplyToHalf(false);
            break;
        case 1:
            BuyWater();
            break;
        case 2:
            BuyFood();
            break;
        case 3:
            RestoreSupplyState(saved_);
            break;
        case 4:
            EndModal(4);
            return 1;
        case 5:
            RestoreSupplyState(saved_);
            EndModal(5);
            return 1;
        default:
            return 0;
    }
    DrawFleetRows();
    DrawDaysAndMoney();
    Invalidate();
    return 1;
}

// The background is taken off the view before its surface is freed, since the view holds a bare
// pointer to it. The base class is released last, once the children are detached.
void CSupplyView::Release() {
    for (auto& button : buttons_) {
        if (button) button->Detach();
        button.reset();
    }
    SetBackground(nullptr);
    for (auto* surface : {&background_, &rowPicture_}) {
        if (*surface) (*surface)->Release();
        surface->reset();
    }
    CSurfaceSpriteView::Release();
}

// ---- the pictures with tips ----

int CHarbourPictureButton::Create(CSurfaceBase* picture, std::uint32_t layer, const SRect& rect,
                                  int id, CView* parent, std::string tip) {
    // The picture is passed on as a bare pointer, so the caller must keep the surface alive as
    // long as the button.
    tip_ = std::move(tip);
    if (!CSimpleFlatSpriteView::Create(picture, layer, rect, id, parent)) return 0;
    ActivateView();
    return 1;
}

void CHarbourPictureButton::OnHover(int entered) {
    CButton::OnHover(entered);
    // Tips belong to the cargo screen; under another parent the button behaves as a plain one.
    // Entering a button with an empty tip hides the balloon, just as leaving does.
    if (dynamic_cast<CPortLoadOrganizeView*>(GetParent()) == nullptr) return;
    if (entered && !tip_.empty())
        ShowTipBalloon(tip_.c_str(), GetScreenPosition(), 0, kTipColour, kTipLayer, nullptr);
    else
        HideTipBalloon();
}

// ---- the cargo screen ----

CPortLoadOrganizeView::~CPortLoadOrganizeView() {
    CPortLoadOrganizeView::Release();
}

// Child ids carry the meaning of a click: 0-4 a ship, 5-9 a hold, from 10 a warehouse place, and
// kOkId to finish.
int CPortLoadOrganizeView::Create(std::uint32_t layer, int id, CView* parent) {
    layer_ = layer;
    if (!CreateOverBackground(*this, layer, kScreenRect, id, parent, kCargoBackground, background_))
        return 0;
    holdFrame_ = LoadPicture(kDockListPack, kHoldFramePicture);
    warehouse_.Clear();
    const int n = FleetShipsOf(ships_);
    for (int i = 0; i < n; ++i) {
        const CShip& ship = *ships_[static_cast<std::size_t>(i)];
        std::unique_ptr<CSurface> still = CreateStillPicture(ship);
        auto button = std::make_unique<CHarbourPictureButton>();
        const SRect rect{192 + 72 * i, 24, 192 + 72 * i + kIconSize, 24 + kIconSize};
        button->Create(still.get(), layer + 1, rect, i, this, ShipTitle(ship.GetName()));
        // Moving the unique_ptr leaves the surface where it is, so the pointer given to the button
        // stays valid.
        shipPictures_.push_back(std::move(still));
        shipButtons_.push_back(std::move(button));
    }
    selectionFrame_ = std::make_unique<CSurface>();
    // Only the one-pixel edges are green; the keyed magenta inside lets the ship's picture show
    // through.
    if (MakeKeyed(*selectionFrame_, {kIconSize, kIconSize})) {
        const std::uint32_t green = selectionFrame_->ColorToPixel(kGreen);
        const SRect edges[4] = {{0, 0, kIconSize, 1},
                                {0, kIconSize - 1, kIconSize, kIconSize},
                                {0, 0, 1, kIconSize},
                                {kIconSize - 1, 0, kIconSize, kIconSize}};
        for (const SRect& edge : edges)
            selectionFrame_->FillRect(&edge, green);
    }
    selection_ = std::make_unique<CSimpleFlatSprite>(selectionFrame_.get());
    // Set before the first drawing. With no ships, slot 0 is null and ShowShipCargo draws an empty
    // screen.
    selected_ = 0;
    ShowShipCargo();
    ShowWarehouse();
    ok_ = std::make_unique<CStandardGraphicalButton>();
    if (ok_->Create(layer + 1, {496, 440, 560, 456}, kOkId, this, "infobox.nv7", 5, -1, 0, true))
        ok_->ActivateView();
    // Paired with LeaveScreen in Release; inScreen_ records that the balloon was entered, so it is
    // left once.
    ScreenEffect().GetTipBalloon().EnterScreen();
    inScreen_ = true;
    return 1;
}

CShip* CPortLoadOrganizeView::SelectedShip() const {
    return selected_ >= 0 && selected_ < 5 ? ships_[static_cast<std::size_t>(selected_)] : nullptr;
}

// A slot out of range or without a ship clears the selection, and later clicks on goods then move
// nothing.
void CPortLoadOrganizeView::SelectSlot(int slot) {
    selected_ =
        slot >= 0 && slot < 5 && ships_[static_cast<std::size_t>(slot)] != nullptr ? slot : kNoSlot;
    ShowShipCargo();
}

void CPortLoadOrganizeView::ClearPictures(
    std::vector<std::unique_ptr<CHarbourPictureButton>>& views,
    std::vector<std::unique_ptr<CSurface>>& surfaces) {
    // Views go before surfaces, because they draw from bare pointers to them.
    for (auto& view : views)
        if (view) view->Detach();
    views.clear();
    for (auto& surface : surfaces)
        if (surface) surface->Release();
    surfaces.clear();
}

// Rebuilds the frames and icons from the ship's loads instead of updating them, so it can be
// called after any move.
void CPortLoadOrganizeView::ShowShipCargo() {
    for (auto& frame : holdFrames_)
        if (frame) frame->Detach();
    holdFrames_.clear();
    ClearPictures(holdViews_, holdIcons_);
    ClearArea(*this, {32, 48, 176, 64});
    const CShip* ship = SelectedShip();
    if (ship == nullptr) {
        if (selection_) selection_->Hide();
        Invalidate();
        return;
    }
    // Ship buttons were added in the order of ships_, so a slot holding a ship has its button at
    // the same index.
    const SPoint at = shipButtons_[static_cast<std::size_t>(selected_)]->GetScreenPosition();
    // The marker sits one pixel up and left: for a button at (192, 24) it covers (191, 23) to
    // (239, 71).
    if (selection_)
        selection_->Show({at.x - 1, at.y - 1, at.x - 1 + kIconSize, at.y - 1 + kIconSize},
                         layer_ + 1);
    WriteWhite(*this, {32, 50}, "%s", ShipTitle(ship->GetName()));
    for (int j = 0; j < UsableHolds(*ship); ++j) {
        const SShipLoad& load = ship->GetLoad(j);
        const CTradingItem* good = GoodOf(load);
        // Each hold's frame is a copy of the frame picture carrying its goods' grade.
        CSurface& face = frameFaces_[static_cast<std::size_t>(j)];
        // The frame sprite keeps a pointer to this member surface. The old frames were dropped at
        // the top, so none still uses the pixels released here.
        face.Release();
        auto frame = std::make_unique<CSimpleFlatSpriteView>();
        if (holdFrame_ && face.Create({72, 54})) {
            face.CopySurface(holdFrame_.get(), nullptr, nullptr);
            if (good != nullptr) WriteWhite(face, {57, 3}, "%s", FullWidth(load.grade));
            if (frame->Create(&face, layer_ + 1, {189 + 72 * j, 85, 261 + 72 * j, 139}, -1, this))
                frame->ActivateView();
        }
        holdFrames_.push_back(std::move(frame));
        // An empty hold keeps its frame but gets no icon, so positions in holdViews_ need not
        // match hold numbers. The id is therefore made from j.
        if (good == nullptr) continue;
        std::unique_ptr<CSurface> icon = CreateTradingItemIcon48(*good);
        auto view = std::make_unique<CHarbourPictureButton>();
        view->Create(icon.get(), layer_ + 1, {192 + 72 * j, 88, 240 + 72 * j, 136}, 5 + j, this,
                     good->GetName());
        holdIcons_.push_back(std::move(icon));
        holdViews_.push_back(std::move(view));
    }
    Invalidate();
}

void CPortLoadOrganizeView::ShowWarehouse() {
    ClearPictures(placeViews_, placeIcons_);
    ClearArea(*this, {192, 152, 544, 424});
    for (int i = 0; i < CTmpWarehouse::kPlaces; ++i) {
        const CTmpWarehouse::SPlace& place = warehouse_.Place(i);
        const CTradingItem* good = place.IsEmpty() ? nullptr : GoodOf(place.load);
        if (good == nullptr) continue;
        // Places run in rows of five: place 7 is column 2, row 1, with its icon at (336, 208) and
        // id 17. The area cleared above ends at 424, the bottom of the fifth row.
        const int c = i % 5;
        const int r = i / 5;
        std::unique_ptr<CSurface> icon = CreateTradingItemIcon48(*good);
        auto view = std::make_unique<CHarbourPictureButton>();
        view->Create(icon.get(), layer_ + 1,
                     {192 + 72 * c, 152 + 56 * r, 240 + 72 * c, 200 + 56 * r}, 10 + i, this,
                     good->GetName());
        placeIcons_.push_back(std::move(icon));
        placeViews_.push_back(std::move(view));
        WriteWhite(*this, {246 + 72 * c, 152 + 56 * r}, "%s", FullWidth(place.load.grade));
    }
    Invalidate();
}

int CPortLoadOrganizeView::OnChildCommand(CView* /*child*/, int id,
                                          const STriggerState& /*trigger*/) {
    if (id >= 0 && id < 5) {
        SelectSlot(id);
        return 1;
    }
    CShip* ship = SelectedShip();
    // Hold ids must stay below 10, where the warehouse places begin; a sixth hold would be taken
    // for place 0.
    if (id >= 5 && id < 10) {
        // The result is not needed: if the warehouse is full, nothing moves and the redraw shows
        // the same goods.
        if (ship != nullptr) warehouse_.UnloadToWarehouse(*ship, id - 5);
    } else if (id >= 10 && id < 10 + CTmpWarehouse::kPlaces) {
        if (ship != nullptr) warehouse_.LoadFromWarehouse(*ship, id - 10);
    } else if (id == kOkId) {
        // Goods left in the warehouse are lost when the player confirms.
        if (warehouse_.IsEmpty() || KeeperAsks(kHarbour, kMessageGoodsLeft)) EndModal(kOkId);
        return 1;
    } else {
        return 0;
    }
    ShowShipCargo();
    ShowWarehouse();
    return 1;
}

void CPortLoadOrganizeView::Release() {
    // Guards the balloon's leave call, as the destructor runs Release again.
    if (inScreen_) {
        HideTipBalloon();
        ScreenEffect().GetTipBalloon().LeaveScreen();
        inScreen_ = false;
    }
    if (ok_) ok_->Release();
    ok_.reset();
    for (auto& frame : holdFrames_)
        if (frame) frame->Detach();
    holdFrames_.clear();
    // Released after the frames that draw from them are gone.
    for (CSurface& face : frameFaces_)
        face.Release();
    ClearPictures(holdViews_, holdIcons_);
    ClearPictures(placeViews_, placeIcons_);
    ClearPictures(shipButtons_, shipPictures_);
    if (selection_) selection_->Hide();
    selection_.reset();
    SetBackground(nullptr);
    for (auto* surface : {&background_, &holdFrame_, &selectionFrame_}) {
        if (*surface) (*surface)->Release();
        surface->reset();
    }
    // These point at the fleet's own ships, so they are dropped without being freed.
    ships_ = {};
    CSurfaceSpriteView::Release();
}

}  // namespace nv7::base

namespace nv7::base {
namespace {

constexpr std::uint32_t kHarbourScreenLayer = 9;
constexpr int kMessageSupplyOpens = 808;
constexpr int kMessageCargoOpens = 809;
constexpr int kMessageNoCargo = 820;

// Shown, run until it ends itself or play ends, hidden and released.
template <class View>
int RunHarbourScreen(View& view, int before) {
    view.ActivateView();
    // Spoken with the view already showing; a negative number means no words.
    if (before >= 0) KeeperSays(kHarbour, before);
    const int result = view.RunModal(-1);
    view.DeactivateView();
    view.Release();
    return result;
}

}  // namespace

void OpenSupply(CTownScene& scene) {
    // Taken before the screen opens, so that its undo and cancel commands return to the state on
    // entry.
    const SSupplyState saved = SaveSupplyState();
    KeeperSays(kHarbour, kMessageSupplyOpens);
    CSupplyView view(saved);
    if (view.Create(kHarbourScreenLayer, -1, nullptr)) RunHarbourScreen(view, -1);
    // Refreshed however the screen was left, since purchases may have changed what the header
    // shows.
    scene.RefreshTownHeader();
}

void DistributeCargo() {
    // Without cargo there is nothing to move, so the keeper says so and no screen is created.
    if (!FleetHasCargo()) {
        KeeperSays(kHarbour, kMessageNoCargo);
        return;
    }
    CPortLoadOrganizeView view;
    // The opening words go through RunHarbourScreen and are heard over the cargo screen, whereas
    // OpenSupply has them spoken before its view exists.
    if (view.Create(kHarbourScreenLayer, -1, nullptr)) RunHarbourScreen(view, kMessageCargoOpens);
}

}  // namespace nv7::base
