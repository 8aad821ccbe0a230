/*
 * Runs a modal screen on which the player moves goods between ship holds and a shared pool. Create
 * copies the ships' loads into cells_ and fills pool_; clicks arrive in OnChildCommand, which
 * changes these copies and redraws the buttons from them. Confirming calls WriteBack, which puts
 * the copies into the ships and records the pool in committedPool_. Run then asks about goods left
 * over and reopens the screen if the player refuses. The functions at the end pick the mode, run
 * the view and detach it; after a battle, captured goods first fall into the pool.
 */
#include "screens/organize_load_view.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <string>

#include "core/bitmap.h"
#include "core/game_state.h"
#include "core/ring_string.h"
#include "game/nv7_game.h"
#include "town/exchange/trading_item_icon.h"
#include "ui/display/display_manager.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/indicate_frame.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/button.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr const char* kPack = "infobox2.nv7";
constexpr int kShipsPicture = 15;
constexpr int kPoolPicture = 16;
constexpr int kCellFrame = 17;
constexpr int kPoolFrame = 18;
constexpr int kTitleCargo = 19;
constexpr int kTitleSpoils = 20;
constexpr int kTitleHandOut = 21;
constexpr SPoint kShipsAt{16, 16};
constexpr SPoint kPoolAt{320, 64};
constexpr SRect kShipInfoRect{29, 88, 29 + 278, 88 + 83};
constexpr int kCellSize = 48;
// DropCapturedGoods shows this many frames after starting one good before it goes on to the next.
constexpr int kFramesPerDrop = 5;
constexpr int kLeftoverHarbour = 260;
constexpr int kLeftoverSpoils = 317;
constexpr int kShipsTowed = 323;
constexpr int kLeftoverTowed = 326;
constexpr std::uint8_t kAtSea = 98;
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr std::uint32_t kTipLayer = static_cast<std::uint32_t>(-4);

// Redraw, ShowTip and DropCapturedGoods make this check before they use a cell's good as an index
// into the trading item table.
bool IsGood(int good) {
    return good >= 0 && good < edition::kTradeGoodCount;
}

// A keyed surface sprite of a picture of the pack; false when the picture cannot be read.
bool LoadPictureSprite(CSurfaceSprite& sprite, int entry, int palette) {
    // The sprite takes its size from the picture, so the picture is loaded first. On false, Create
    // leaves that sprite unshown and goes on building the rest of the screen.
    CBitmap picture;
    if (!picture.LoadIndexedBitmap(kPack, entry, palette)) return false;
    const SBitmapSize size = picture.GetSize();
    if (!sprite.Create({size.width, size.height})) return false;
    sprite.DrawBitmap(&picture, nullptr, nullptr);
    return true;
}

// Places run in rows of five, 56 pixels apart across and 64 down. Place 7 is column 2 of row 1, so
// its cell starts at x = 336 + 112 = 448 and y = 112 + 64 = 176.
SRect PoolPlaceRect(int k) {
    const int x = 336 + 56 * (k % 5);
    const int y = 112 + 64 * (k / 5);
    return {x, y, x + kCellSize, y + kCellSize};
}

// The fill comes first because the colour key is then taken from the surface itself at {0, 0}.
// Drawing anything there before the key is set would make the wrong colour transparent.
void MakeKeyed(CSurface& surface) {
    surface.FillRect(nullptr, surface.ColorToPixel(kMagenta));
    surface.SetColorKey(surface.MatchColor({0, 0}, -1));
}

// Empty fleet places are left out, so an index in this list is not a fleet place. Without a hero
// fleet the list is empty.
std::vector<CShip*> HeroShips() {
    std::vector<CShip*> ships;
    if (CFleet* fleet = GetHeroFleet())
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (CShip* ship = fleet->GetFleetShip(place).GetShip()) ships.push_back(ship);
    return ships;
}

}  // namespace

// --- CShipLoadButton -----------------------------------------------------------------------

int CShipLoadButton::Create(std::uint32_t layer, const SRect& rect, int id, CView* parent) {
    // Redraw does nothing until the surface exists, so it has to follow the base Create. The
    // button stays hidden until the view activates it.
    if (!CSurfaceSpritePushButton::Create(layer, rect, id, parent, true)) return 0;
    SetVisible(0);
    Redraw();
    return 1;
}

// The button keeps its own copy of the cell. A change to cells_ or pool_ therefore shows on screen
// only after SetCell is called again.
void CShipLoadButton::SetCell(const SShipLoad& cell) {
    cell_ = cell;
    Redraw();
}

// Repaints from a blank keyed surface, so an empty cell, or one with a good outside the table,
// ends up wholly transparent and the frame behind it shows through.
int CShipLoadButton::Redraw() {
    if (!IsCreated()) return 0;
    MakeKeyed(*this);
    if (!cell_.IsEmpty() && IsGood(cell_.good)) {
        const CTradingItem& good = GetTradingItemTable().GetTradingItem(cell_.good);
        if (std::unique_ptr<CSurface> icon = CreateTradingItemIcon48(good))
            CopySurface(icon.get(), nullptr, nullptr);
        // The text is drawn after the icon so that it lies on top. If no icon could be made, the
        // grade or star still appears.
        CSurfaceTextArea text(this);
        text.BeginDraw();
        text.SetPen({32, 0});
        // The monopoly good shows a star in place of its grade number.
        const bool monopoly = cell_.IsMonopolyGood(GetTradingItemTable().GetMonopolyGood());
        text.LayoutText(monopoly ? "★" : FullWidthNumber(cell_.grade));
        text.EndDraw();
    }
    Invalidate();
    return 1;
}

void CShipLoadButton::ShowTip(bool on) {
    if (on && !cell_.IsEmpty() && IsGood(cell_.good)) {
        const CTradingItem& good = GetTradingItemTable().GetTradingItem(cell_.good);
        const SRect at = GetScreenRect();
        ShowNameTipBalloon(good, {at.left, at.top}, 0, MakeColorRef(0, 0, 0), kTipLayer, nullptr);
    } else {
        HideTipBalloon();
    }
}

void CShipLoadButton::OnHover(int entered) {
    CSurfaceSpritePushButton::OnHover(entered);
    ShowTip(entered != 0);
}

// --- CCapturedLoadSprite -------------------------------------------------------------------

void CCapturedLoadSprite::Start(SPoint from, SPoint to) {
    // Only sets the path and resets the count; the sprite moves at the first Update, so the caller
    // shows it at the starting point itself.
    start_ = from;
    end_ = to;
    step_ = 0;
}

// Steps 1 to 7 move along the line and step 7 lands on end_. Later calls keep the sprite there
// instead of running past it.
void CCapturedLoadSprite::Update() {
    ++step_;
    const SPoint at = step_ <= kSteps ? LerpPoint(start_, end_, step_, kSteps) : end_;
    MoveTo(at);
}

// --- COrganizeLoadView ---------------------------------------------------------------------

COrganizeLoadView::~COrganizeLoadView() {
    // The qualified name makes it plain that this class's own Detach runs. The runners have
    // usually detached already, in which case created_ is false and the base part is skipped.
    COrganizeLoadView::Detach();
}

// A slot outside the fleet has 0 cells, so loops that run up to this count, such as the one in
// UnloadShip, do nothing for it.
int COrganizeLoadView::HoldsOf(int slot) const {
    return slot >= 0 && slot < kFleetPlaces ? CargoCellsOf(ships_[static_cast<std::size_t>(slot)])
                                            : 0;
}

int COrganizeLoadView::Create(std::span<const SShipLoad> cells) {
    if (!CView::Create(0, nullptr)) return 0;
    // Set as soon as the base view exists, because Detach destroys the children only when this is
    // true.
    created_ = true;
    CFleet* fleet = GetHeroFleet();
    for (int s = 0; s < kFleetPlaces; ++s) {
        CShip* ship = fleet != nullptr ? fleet->GetFleetShip(s).GetShip() : nullptr;
        // The pointers belong to the ship records, not to this view. WriteBack later writes
        // through them, and a null marks a slot without a ship.
        ships_[static_cast<std::size_t>(s)] = ship;
        // The real ship's loads are compacted before they are copied, so the working cells start
        // in the same order as the ship's own entries.
        if (ship != nullptr) ship->CompactLoads();
        for (int c = 0; c < kShipLoadCount; ++c)
            cells_[static_cast<std::size_t>(s * kShipLoadCount + c)] =
                ship != nullptr ? ship->GetLoad(c) : SShipLoad{};
    }

    if (LoadPictureSprite(shipPicturesSprite_, kShipsPicture, kShipsPicture)) {
        for (int s = 0; s < kFleetPlaces; ++s) {
            const CShip* ship = ships_[static_cast<std::size_t>(s)];
            if (ship == nullptr) continue;
            if (std::unique_ptr<CSurface> still = CreateStillPicture(*ship)) {
                // These are coordinates inside the sprite, which itself stands at {16, 16}. Slot 2
                // is drawn at x = 128, which is 144 on screen, the left edge of that slot's button
                // (32 + 112).
                const SRect at{16 + 56 * s, 16, 64 + 56 * s, 64};
                shipPicturesSprite_.CopySurface(still.get(), &at, nullptr);
            }
        }
        shipPicturesSprite_.Show(
            {kShipsAt.x, kShipsAt.y, kShipsAt.x + shipPicturesSprite_.GetWidth(),
             kShipsAt.y + shipPicturesSprite_.GetHeight()},
            kLayer);
    }
    if (LoadPictureSprite(poolSprite_, kPoolPicture, kPoolPicture)) {
        // The harbour and the leaving ship share the cargo title; both kinds of spoils share
        // another.
        const int title = mode_ == kHandOut                           ? kTitleHandOut
                          : mode_ == kSpoils || mode_ == kTowedSpoils ? kTitleSpoils
                                                                      : kTitleCargo;
        CBitmap picture;
        if (picture.LoadIndexedBitmap(kPack, title, kTitleCargo)) {
            const SBitmapSize size = picture.GetSize();
            const SRect at{16, 16, 16 + size.width, 16 + size.height};
            poolSprite_.DrawBitmap(&picture, &at, nullptr);
        }
        CBitmap frame;
        if (frame.LoadIndexedBitmap(kPack, kPoolFrame, kPoolFrame)) {
            for (int k = 0; k < kPoolPlaces; ++k) {
                const SRect place = PoolPlaceRect(k);
                // The frame is 54 pixels square, 3 wider than the cell on each side, and is given
                // relative to the sprite. For place 0 that is x = 336 - 320 - 3 = 13 and y = 112 -
                // 64 - 3 = 45.
                const SRect at{place.left - kPoolAt.x - 3, place.top - kPoolAt.y - 3,
                               place.left - kPoolAt.x + 51, place.top - kPoolAt.y + 51};
                poolSprite_.DrawBitmap(&frame, &at, nullptr);
            }
        }
        poolSprite_.Show({kPoolAt.x, kPoolAt.y, kPoolAt.x + poolSprite_.GetWidth(),
                          kPoolAt.y + poolSprite_.GetHeight()},
                         kLayer);
    }
    {
        CBitmap frame;
        if (frame.LoadIndexedBitmap(kPack, kCellFrame, kCellFrame)) {
            // Kept as a surface because DrawShipInformation copies it again for each hold whenever
            // another ship is selected. A failed copy is reset to null, which is what that method
            // tests.
            cellFramePicture_ = std::make_unique<CSurface>();
            if (!cellFramePicture_->CreateFromBitmap(frame, false)) cellFramePicture_.reset();
        }
    }
    if (shipInfoSprite_.Create(
            {kShipInfoRect.right - kShipInfoRect.left, kShipInfoRect.bottom - kShipInfoRect.top})) {
        MakeKeyed(shipInfoSprite_);
        shipInfoSprite_.Show(kShipInfoRect, kLayer);
    }
    // Needs ships_, the frame picture and the information sprite, so it comes after all three.
    DrawShipInformation();

    for (int i = 0; i < kFleetPlaces; ++i) {
        auto* button = new CPushButton();
        button->Create({32 + 56 * i, 32, 80 + 56 * i, 80}, kFirstShipId + i, this);
        // A slot without a ship keeps its button but leaves it inactive; SelectShip refuses such a
        // slot as well.
        if (ships_[static_cast<std::size_t>(i)] != nullptr) button->ActivateView();
    }
    for (int j = 0; j < kShipLoadCount; ++j) {
        auto* button = new CShipLoadButton();
        if (!button->Create(kLayer, {32 + 56 * j, 120, 80 + 56 * j, 168}, kFirstShipCellId + j,
                            this)) {
            // A button that could not be created is freed here and its array entry stays null. The
            // methods that walk the arrays test for that.
            delete button;
            continue;
        }
        shipCellButtons_[static_cast<std::size_t>(j)] = button;
    }
    for (int k = 0; k < kPoolPlaces; ++k) {
        auto* button = new CShipLoadButton();
        if (!button->Create(kLayer, PoolPlaceRect(k), kFirstPoolId + k, this)) {
            delete button;
            continue;
        }
        button->ActivateView();
        poolButtons_[static_cast<std::size_t>(k)] = button;
    }
    ShowSelectedShipCells();
    // The goods handed in are held by no ship from the start, so they also form the first
    // committedPool_. Cancelling at once then still asks about them.
    FillPool(pool_, cells);
    committedPool_ = pool_;
    ShowPool();
    selectionFrame_.Create({32, 32, 80, 80}, kLayer);

    const struct {
        int id;
        SRect rect;
    } commands[] = {{kUnloadAllId, {32, 184, 96, 200}},
                    {kUnloadShipId, {240, 184, 304, 200}},
                    {kConfirmId, {464, 432, 528, 448}},
                    {kCancelId, {544, 432, 608, 448}}};
    for (const auto& c : commands) {
        auto* button = new CPushButton();
        button->Create(c.rect, c.id, this);
        button->ActivateView();
    }
    return 1;
}

// May run more than once, as both the runners and the destructor call it. The button arrays are
// cleared before DestroyChildren so that no pointer to a destroyed button remains.
int COrganizeLoadView::Detach() {
    HideTipBalloon();
    shipPicturesSprite_.Hide();
    shipPicturesSprite_.CSurface::Release();
    poolSprite_.Hide();
    poolSprite_.CSurface::Release();
    shipInfoSprite_.Hide();
    shipInfoSprite_.CSurface::Release();
    selectionFrame_.Release();
    cellFramePicture_.reset();
    shipCellButtons_.fill(nullptr);
    poolButtons_.fill(nullptr);
    if (!created_) return 0;
    created_ = false;
    DestroyChildren();
    return CView::Detach();
}

// Draws the selected ship's name and one frame per usable hold from scratch. Without a ship the
// sprite stays transparent.
void COrganizeLoadView::DrawShipInformation() {
    if (!shipInfoSprite_.IsCreated()) return;
    MakeKeyed(shipInfoSprite_);
    if (const CShip* ship = ships_[static_cast<std::size_t>(selectedShip_)]) {
        CSurfaceTextArea text(&shipInfoSprite_);
        text.BeginDraw();
        text.SetPen({5, 2});
        const std::string name = ship->GetShipName();
        text.LayoutText(name.c_str());
        text.EndDraw();
        if (cellFramePicture_ != nullptr)
            for (int i = 0; i < HoldsOf(selectedShip_); ++i) {
                // Hold 4 ends at 56 * 4 + 54 = 278, exactly the sprite's width, so five frames
                // fit. On screen each frame starts 3 pixels left of and above its cell button.
                const SRect at{56 * i, 29, 56 * i + 54, 83};
                shipInfoSprite_.CopySurface(cellFramePicture_.get(), &at, nullptr);
            }
    }
    shipInfoSprite_.Invalidate();
}

// Opens the buttons of the holds the selected ship has and closes the others, so a click cannot
// reach a hold that does not exist.
void COrganizeLoadView::ShowSelectedShipCells() {
    const int holds = HoldsOf(selectedShip_);
    for (int j = 0; j < kShipLoadCount; ++j) {
        CShipLoadButton* button = shipCellButtons_[static_cast<std::size_t>(j)];
        if (button == nullptr) continue;
        if (j >= holds) {
            // The focus goes to the pool before the cell it was on closes.
            if (button->IsFocused()) SetFocusById(kFirstPoolId, true);
            button->DeactivateView();
            continue;
        }
        // The cell is set before the button is activated, so it does not appear with the good of
        // the ship selected before.
        button->SetCell(GetWorkingCell(selectedShip_, j));
        button->ActivateView();
    }
}

void COrganizeLoadView::ShowPool() {
    for (int k = 0; k < kPoolPlaces; ++k)
        if (CShipLoadButton* button = poolButtons_[static_cast<std::size_t>(k)])
            button->SetCell(pool_[static_cast<std::size_t>(k)]);
}

// A good moved under the pointer: the view manager tells a button of the pointer only when it
// comes or goes, so the cell still under it names what it holds now (or hides the tip).
void COrganizeLoadView::RefreshHoveredTip() {
    const auto refresh = [](CShipLoadButton* button) {
        if (button != nullptr && button->IsHovered()) button->ShowTip(true);
    };
    for (CShipLoadButton* button : shipCellButtons_)
        refresh(button);
    for (CShipLoadButton* button : poolButtons_)
        refresh(button);
}

// The goods of the ship left behind stay as changed in cells_, since switching ships only changes
// what is displayed.
void COrganizeLoadView::SelectShip(int slot) {
    if (slot < 0 || slot >= kFleetPlaces || ships_[static_cast<std::size_t>(slot)] == nullptr)
        return;
    selectedShip_ = slot;
    DrawShipInformation();
    ShowSelectedShipCells();
    if (selectionFrame_.IsCreated())
        selectionFrame_.SetRect({32 + 56 * slot, 32, 80 + 56 * slot, 80});
}

// Takes one good out of the selected ship's working copy. Nothing changes if the cell is empty or
// the pool is full. The gap left in the hold stays until WriteBack closes it.
void COrganizeLoadView::MoveShipCellToPool(int cell) {
    if (cell < 0 || cell >= HoldsOf(selectedShip_)) return;
    SShipLoad& from = cells_[static_cast<std::size_t>(selectedShip_ * kShipLoadCount + cell)];
    const int place = FirstEmptyPlace(pool_);
    if (from.IsEmpty() || place < 0) return;
    pool_[static_cast<std::size_t>(place)] = from;
    from = SShipLoad{};
    // Sorting may move the good away from the place it was put in. The pool must be shown again
    // afterwards, because a click on pool button k is taken as pool_[k].
    SortPool(pool_);
    ShowSelectedShipCells();
    ShowPool();
    RefreshHoveredTip();
}

// Puts the good into the first empty hold of the selected ship. If no hold is free, the loop ends
// without changing anything.
void COrganizeLoadView::MovePoolToShip(int place) {
    if (place < 0 || place >= kPoolPlaces) return;
    SShipLoad& from = pool_[static_cast<std::size_t>(place)];
    if (from.IsEmpty()) return;
    for (int c = 0; c < HoldsOf(selectedShip_); ++c) {
        SShipLoad& hold = cells_[static_cast<std::size_t>(selectedShip_ * kShipLoadCount + c)];
        if (!hold.IsEmpty()) continue;
        hold = from;
        // The reference points into pool_, so the place has to be emptied before SortPool
        // rearranges it.
        from = SShipLoad{};
        SortPool(pool_);
        ShowSelectedShipCells();
        ShowPool();
        RefreshHoveredTip();
        return;
    }
}

// Stops when the pool is full and leaves the remaining goods aboard: with 23 of 25 places taken, a
// ship with four goods unloads two. It neither sorts nor redraws, so that the caller does both
// once after the last ship.
void COrganizeLoadView::UnloadShip(int slot) {
    for (int c = 0; c < HoldsOf(slot); ++c) {
        SShipLoad& cell = cells_[static_cast<std::size_t>(slot * kShipLoadCount + c)];
        const int place = FirstEmptyPlace(pool_);
        if (place < 0) return;
        if (cell.IsEmpty()) continue;
        pool_[static_cast<std::size_t>(place)] = cell;
        cell = SShipLoad{};
    }
}

// Each ship is emptied first, since otherwise an old entry behind the last one written would
// survive and its good would exist twice.
void COrganizeLoadView::WriteBack() {
    for (int s = 0; s < kFleetPlaces; ++s) {
        CShip* ship = ships_[static_cast<std::size_t>(s)];
        if (ship == nullptr) continue;
        for (int c = 0; c < kShipLoadCount; ++c)
            ship->SetLoadEntry(c, SShipLoad{});
        // Closes the gaps: working cells holding A, nothing, B become entries 0 and 1. cells_
        // itself keeps its gap.
        int next = 0;
        for (int c = 0; c < kShipLoadCount; ++c) {
            const SShipLoad& cell = GetWorkingCell(s, c);
            if (!cell.IsEmpty()) ship->SetLoadEntry(next++, cell);
        }
    }
    // What stands in the pool now is held by no ship.
    committedPool_ = pool_;
}

// The child's id alone decides the action. The ranges for holds, pool places and ships must stay
// apart, so raising a number of places may mean moving the first ids.
int COrganizeLoadView::OnChildCommand(CView*, int id, const STriggerState&) {
    if (id >= kFirstShipCellId && id < kFirstShipCellId + kShipLoadCount) {
        MoveShipCellToPool(id - kFirstShipCellId);
    } else if (id >= kFirstPoolId && id < kFirstPoolId + kPoolPlaces) {
        MovePoolToShip(id - kFirstPoolId);
    } else if (id >= kFirstShipId && id < kFirstShipId + kFleetPlaces) {
        SelectShip(id - kFirstShipId);
    } else if (id == kUnloadAllId || id == kUnloadShipId) {
        if (id == kUnloadAllId)
            for (int s = 0; s < kFleetPlaces; ++s)
                UnloadShip(s);
        else
            UnloadShip(selectedShip_);
        SortPool(pool_);
        ShowSelectedShipCells();
        ShowPool();
    } else if (id == kConfirmId) {
        // The ships are written before Run asks about leftovers. If the player then refuses, the
        // screen reopens with the ships already changed, and committedPool_ tells what a later
        // cancel would lose.
        WriteBack();
        EndModal(kConfirmId);
    } else if (id == kCancelId) {
        EndModal(kCancelId);
    }
    return 1;
}

bool COrganizeLoadView::AcceptLeftover(const CargoPool& pool) {
    // An empty place 0 is taken to mean an empty pool, which holds as long as the goods are kept
    // packed at the front. When handing out, the pool is the player's choice and not a loss, so
    // nothing is asked.
    if (FirstEmptyPlace(pool) == 0 || mode_ == kHandOut) return true;
    const int question = mode_ == kSpoils        ? kLeftoverSpoils
                         : mode_ == kTowedSpoils ? kLeftoverTowed
                                                 : kLeftoverHarbour;
    return GetPresenter().AskYesNoId(question, {});
}

int COrganizeLoadView::Run() {
    // Stays -1 if the game is not in play when the loop is first reached.
    int result = -1;
    while (GetGameState() == GameState::Playing) {
        result = RunModal(-1);
        if (result == kConfirmId && !AcceptLeftover(pool_)) continue;
        if (result == kCancelId) {
            // Nothing more is written: the goods of the pool as it last stood beside the ships
            // would be lost, so the player is asked about them as on confirm.
            if (!AcceptLeftover(committedPool_)) continue;
            // Callers read GetPool afterwards. Suppose the player moved a ship's good to the pool
            // and cancelled: the ship still holds it, and without this line TakeCapturedShips
            // would also stow it in a towed ship.
            pool_ = committedPool_;
        }
        break;
    }
    return result;
}

void COrganizeLoadView::DropCapturedGoods(std::span<const SShipLoad> goods) {
    // Goods beyond the 25 places of the pool are dropped from both the animation and the pool.
    const int n = static_cast<int>(std::min<std::size_t>(goods.size(), kPoolPlaces));
    {
        SuspendDispatch suspended;
        // Keeps the sprites alive, so goods that have already started stay on screen while the
        // next ones fall.
        std::vector<std::unique_ptr<CCapturedLoadSprite>> falling;
        for (int i = 0; i < n; ++i) {
            const SShipLoad& cell = goods[static_cast<std::size_t>(i)];
            if (!IsGood(cell.good)) continue;
            auto sprite = std::make_unique<CCapturedLoadSprite>();
            const CTradingItem& good = GetTradingItemTable().GetTradingItem(cell.good);
            std::unique_ptr<CSurface> icon = CreateTradingItemIcon48(good);
            if (!sprite->Create({kCellSize, kCellSize})) continue;
            if (icon != nullptr) sprite->CopySurface(icon.get(), nullptr, nullptr);
            const SRect place = PoolPlaceRect(i);
            // One cell height above the top edge, so the good comes in from outside the screen.
            const SPoint start{place.left, -kCellSize};
            sprite->Start(start, {place.left, place.top});
            sprite->Show({start.x, start.y, start.x + kCellSize, start.y + kCellSize}, kLayer + 1);
            falling.push_back(std::move(sprite));
            for (int f = 0; f < kFramesPerDrop; ++f)
                GetDisplay().DisplayFrame();
        }
        for (auto& sprite : falling)
            sprite->Hide();
    }
    // The sprites are hidden by now and the pool buttons take over. Captured goods belong to no
    // ship yet, so they are committed too and cancelling asks about them.
    FillPool(pool_, goods.first(static_cast<std::size_t>(n)));
    committedPool_ = pool_;
    ShowPool();
}

// --- The runners -----------------------------------------------------------------------------

void RunOrganizeLoadView(std::span<const SShipLoad> cells, bool fromHarbour) {
    // Comes before Create, which copies the ships by fleet place; rearranging the fleet later
    // would leave the view's slots out of step with it.
    if (CFleet* fleet = GetHeroFleet()) fleet->CompactShips();
    COrganizeLoadView view(fromHarbour ? COrganizeLoadView::kHarbour
                                       : COrganizeLoadView::kLeavingShip);
    if (!view.Create(cells)) {
        // The leaving ship's goods were taken out for the screen: put them where they fit.
        if (!fromHarbour) {
            const std::vector<CShip*> ships = HeroShips();
            StowIntoShips(cells, ships);
        }
        view.Detach();
        return;
    }
    view.ActivateView();
    // The result is not needed: confirming has already written the ships, and cancelling leaves
    // them as last written.
    view.Run();
    view.DeactivateView();
    view.Detach();
}

std::vector<SShipLoad> ChooseCargoToHandOut() {
    if (CFleet* fleet = GetHeroFleet()) fleet->CompactShips();
    COrganizeLoadView view(COrganizeLoadView::kHandOut);
    std::vector<SShipLoad> out;
    if (view.Create({})) {
        view.ActivateView();
        // On confirm the ships have already been written without these goods, so the returned list
        // is their only record and the caller must use it. After a cancel the list is empty and
        // the ships still hold everything.
        if (view.Run() == COrganizeLoadView::kConfirmId) out = NonEmptyCells(view.GetPool());
        view.DeactivateView();
    }
    view.Detach();
    return out;
}

void TakeCapturedShips(int beatenFleet) {
    CFleet* beaten = GetFleetTable().GetFleetRecord(beatenFleet);
    if (beaten == nullptr) return;
    const bool tows = CurrentHeroTowsShips() != 0;
    int holds = 0;
    std::vector<CShip*> towed;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CMobileShip* unit = beaten->GetFleetShip(place).GetMobileShip();
        // Counts only ships struck in the battle and not flagged as taken by another.
        if (unit == nullptr || unit->state != CMobileShip::kStateStruck ||
            (unit->flags & CMobileShip::kFlagTakenByOther) != 0)
            continue;
        const CShip* taken = unit->GetShipRecord();
        // Added up whether or not the hero tows, as it also limits the spoils: two struck ships
        // with 3 and 5 cells give 8.
        holds += CargoCellsOf(taken);
        if (!tows || taken == nullptr) continue;
        const int free = GetShipTable().FindFreeShip();
        CShip* copy = GetShipTable().FindShip(free);
        // Without a free ship record the ship is not towed, though its holds have been counted
        // already.
        if (copy == nullptr || free == edition::kShipNone) continue;
        if (!copy->BuildFromShip(taken->GetIndex(), kAtSea)) continue;
        copy->SetTaken(true);
        // The durability comes from the unit that fought, not from the ship record the copy was
        // built from.
        copy->SetDurability(unit->durability);
        towed.push_back(copy);
    }
    if (CFleet* hero = GetHeroFleet()) hero->CompactShips();
    std::array<SShipLoad, kFleetShipPlaces * kShipLoadCount> cargo{};
    const bool carries = beaten->GetCargo(cargo) > 0;
    // The screen opens if there is cargo to share. For a fleet of no force it opens even when
    // GetCargo finds nothing.
    if (holds > 0 && (carries || beaten->GetForceIndex() == edition::kForceNone)) {
        COrganizeLoadView view(tows ? COrganizeLoadView::kTowedSpoils : COrganizeLoadView::kSpoils);
        if (view.Create({})) {
            view.ActivateView();
            view.DropCapturedGoods(CollectCapturedGoods(*beaten, holds));
            view.Run();
            view.DeactivateView();
            // Whatever the player chose, what stays in the pool goes into the towed ships.
            StowIntoShips(view.GetPool(), towed);
        }
        view.Detach();
    }
    // Told after the cargo screen has closed, and also when that screen was not opened.
    if (!towed.empty()) GetPresenter().ShowMessageId(kShipsTowed, {});
}

}  // namespace nv7

#endif
