/*
 * Shows the booty window and turns its buttons into moves of goods. CBootyBooks holds the ships'
 * and the enemy's loads with the two selected ships, and CBootyView draws them and passes each
 * pressed id to the books. The ids run in blocks, one for each row of cells, and the same blocks
 * give a button its place, its tip and its command. The world's ships and fleet stay as they were
 * until the player decides; redo simply loads the books from them again.
 */
#include "base_edition/deck/booty_view.h"

#include <string>

#include "base_edition/deck/deck_ship_view.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/exchange/trading_item_icon.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/balloon.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/button.h"
#include "ui/views/sprite_button.h"
#include "world/fleet/fleet_element.h"
#include "world/presenter.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr SPoint kWindowAt{16, 92};
constexpr std::uint32_t kButtonLayer = 402;
constexpr int kCell = 48;
// A cell of 48 and a gap of 8, so cell 2 of the hero's row starts at 16 + 2 * 56 = 128.
constexpr int kStep = 56;
constexpr int kOwnX = 16;
constexpr int kEnemyX = 320;
constexpr int kShipRowY = 16;
constexpr int kCargoRowY = 96;
constexpr int kThrownRowY = 208;
constexpr int kCancelMessage = 233;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kTipColour = 0xFFFFFF;
constexpr std::uint32_t kTipLayer = 501;
constexpr int kTipBelow = 2;
constexpr int kTipAbove = 0;

// The picture under a button reaches 3 pixels left, up and right and 4 down.
SRect Widened(int x, int y) {
    return {x - 3, y - 3, x + kCell + 3, y + kCell + 4};
}

// The command ids are matched first; the rest is told apart by upper bounds, which works because
// the blocks are tested in rising order. The id kBootyTake + 2 falls through to the last line and
// gets x = 320 + 2 * 56 = 432, y = 96.
SRect ButtonRect(int id) {
    const auto cell = [](int x0, int y, int i) {
        return SRect{x0 + kStep * i, y, x0 + kStep * i + kCell, y + kCell};
    };
    if (id == kBootyCancel) return {528, 264, 592, 280};
    if (id == kBootyDecide) return {528, 232, 592, 248};
    if (id == kBootyRedo) return {528, 200, 592, 216};
    if (id < kBootyEnemyShip) return cell(kOwnX, kShipRowY, id - kBootyOwnShip);
    if (id < kBootyTakeBack) return cell(kEnemyX, kShipRowY, id - kBootyEnemyShip);
    if (id < kBootyRestore) return cell(kOwnX, kCargoRowY, id - kBootyTakeBack);
    if (id < kBootyTake) return cell(kOwnX, kThrownRowY, id - kBootyRestore);
    return cell(kEnemyX, kCargoRowY, id - kBootyTake);
}

// A struck ship still counts as shown; a sunk one does not.
bool IsBootyShipShown(const CMobileShip* unit) {
    return unit != nullptr && unit->IsShipPresent() && unit->state != CMobileShip::kStateSunk;
}

// An empty name, which means no tip, also covers a good number past the edition's table.
std::string GoodName(const SShipLoad* load) {
    if (load == nullptr || load->IsEmpty() || load->good >= edition::kTradeGoodCount) return {};
    return GetTradingItemTable().GetTradingItem(load->good).GetName();
}

// A ship or goods cell of the window: it tells the window of its press, and names what it
// holds while the pointer is over it.
class CBootyCellButton final : public CPushButton {
public:
    explicit CBootyCellButton(CBootyView& owner) : owner_(owner) {}
    void OnHover(int entered) override {
        CPushButton::OnHover(entered);
        if (!entered) {
            HideTipBalloon();
            return;
        }
        const std::string tip = TipText();
        // A cell with nothing to name takes away a balloon that may still be up.
        if (tip.empty()) {
            HideTipBalloon();
            return;
        }
        const SPoint at = GetScreenPosition();
        // Ids below kBootyTakeBack are ships, whose tip starts at the cell's lower edge; the tip
        // of a good starts from its upper one.
        const bool ship = GetId() < kBootyTakeBack;
        ShowTipBalloon(tip.c_str(), ship ? SPoint{at.x, at.y + kCell} : at,
                       ship ? kTipBelow : kTipAbove, kTipColour, kTipLayer, nullptr);
    }

private:
    // Looks the name up in the books at each hover, so the tip follows the goods as they are moved
    // and the ships as they are selected.
    std::string TipText() {
        CBootyBooks& books = owner_.GetBooks();
        const int id = GetId();
        if (id < kBootyEnemyShip) {
            const CMobileShip* unit = books.GetOwn(id - kBootyOwnShip).GetShip();
            return IsBootyShipShown(unit) ? unit->GetShipName() : std::string();
        }
        if (id < kBootyTakeBack) {
            const CMobileShip* unit = books.GetEnemy().GetShip(id - kBootyEnemyShip);
            return IsBootyShipShown(unit) ? unit->GetShipName() : std::string();
        }
        CShipLoadManager* own = books.SelectedOwn();
        if (id < kBootyRestore) return own ? GoodName(own->GetLoad(id - kBootyTakeBack)) : "";
        if (id < kBootyTake) return own ? GoodName(own->GetThrown(id - kBootyRestore)) : "";
        return GoodName(books.GetEnemy().GetEntry(books.GetSelectedEnemy(), id - kBootyTake));
    }

    // The window must outlive its buttons; its Release destroys them as its children.
    CBootyView& owner_;
};

}  // namespace

// --- CBootyBooks ---

bool CBootyBooks::LoadCargo() {
    // Serves both the opening and redo. Every book is filled afresh from the world, which drops
    // the moves made so far, and the selection goes back to the first ship present.
    selectedOwn_ = kNoBootyShip;
    CFleet* hero = GetHeroFleet();
    for (int slot = 0; slot < kBootyShips; ++slot) {
        CMobileShip* unit = hero != nullptr ? hero->GetFleetShip(slot).GetMobileShip() : nullptr;
        if (own_[static_cast<std::size_t>(slot)].SetShip(unit) && selectedOwn_ == kNoBootyShip)
            selectedOwn_ = slot;
    }
    selectedEnemy_ = kNoBootyShip;
    CFleetElement& fleets = GetFleetTable();
    CFleet* beaten = nullptr;
    // The first fleet on the enemy side among the ocean slots is taken as the beaten one.
    for (int slot = 0; slot < kOceanFleetSlots && beaten == nullptr; ++slot) {
        CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (fleet != nullptr && fleets.GetOceanSlot(slot).side == kSideEnemy) beaten = fleet;
    }
    // Without a fleet in use the enemy's books are still reset, or goods of an earlier load would
    // remain. The answer is then false, and the window does not open.
    if (beaten != nullptr && beaten->IsInUse())
        selectedEnemy_ = enemy_.SetFleet(beaten);
    else
        enemy_.SetFleet(nullptr);
    return selectedEnemy_ != kNoBootyShip;
}

// kNoBootyShip is 6 and so fails the range test; callers must expect null.
CShipLoadManager* CBootyBooks::SelectedOwn() {
    return selectedOwn_ >= 0 && selectedOwn_ < kBootyShips
               ? &own_[static_cast<std::size_t>(selectedOwn_)]
               : nullptr;
}

// Answers -1 while the window stays open, 0 for a confirmed cancel and 1 once the books are
// applied.
int CBootyBooks::Command(int id) {
    if (id == kBootyCancel) return GetPresenter().AskYesNoId(kCancelMessage, {}) ? 0 : -1;
    if (id == kBootyDecide) {
        // Goods may have been moved on several ships, so each one is written, not just the
        // selected one.
        for (CShipLoadManager& own : own_)
            own.Apply();
        enemy_.Apply();
        return 1;
    }
    if (id == kBootyRedo) {
        LoadCargo();
    } else if (id >= kBootyOwnShip && id < kBootyEnemyShip) {
        selectedOwn_ = id - kBootyOwnShip;
    } else if (id >= kBootyEnemyShip && id < kBootyTakeBack) {
        selectedEnemy_ = id - kBootyEnemyShip;
    } else if (CShipLoadManager* own = SelectedOwn()) {
        // The id less its block's start is the entry's index. Entries that are null or empty are
        // ignored by the books, so a press on a blank cell does nothing.
        if (id >= kBootyTakeBack && id < kBootyRestore)
            own->TakeBack(id - kBootyTakeBack);
        else if (id >= kBootyRestore && id < kBootyTake)
            own->Restore(id - kBootyRestore);
        else if (id >= kBootyTake && id < kBootyCommandEnd)
            own->PutLoad(enemy_.GetEntry(selectedEnemy_, id - kBootyTake));
    }
    return -1;
}

// --- CBootyView ---

CBootyView::~CBootyView() {
    // Named with its class because a destructor does not reach an override in a derived class.
    CBootyView::Release();
}

int CBootyView::SetUp() {
    // The cargo comes first, since without a boarded ship there is nothing to show. The pictures
    // must be loaded before the window is created, as picture 0 gives its size.
    if (!books_.LoadCargo()) return 0;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i] = LoadDeckPicture(kBootyPack, static_cast<int>(i));
        if (pictures_[i] == nullptr) return 0;
    }
    const SRect rect{kWindowAt.x, kWindowAt.y, kWindowAt.x + pictures_[0]->GetWidth(),
                     kWindowAt.y + pictures_[0]->GetHeight()};
    if (!CSurfaceSpriteView::Create(kLayer, rect, 0, nullptr)) return 0;
    static constexpr std::array<const char*, 3> kCaptions{"取消", "決定", "重新修改"};
    for (int id = kBootyCancel; id <= kBootyRedo; ++id) {
        auto* button = new CSurfaceSpriteStringButton();
        // The id is also the index of the caption, so the three command ids must stay 0, 1 and 2
        // in the order of the captions.
        if (!button->Create(kButtonLayer, ButtonRect(id), id, this,
                            kCaptions[static_cast<std::size_t>(id)], true)) {
            // A button that was not created is deleted by hand; Release then destroys those made
            // before it.
            delete button;
            Release();
            return 0;
        }
        button->ActivateView();
        if (id == kBootyCancel) cancel_ = button;
    }
    for (int id = kBootyOwnShip; id < kBootyCommandEnd; ++id) {
        auto* button = new CBootyCellButton(*this);
        button->Create(ButtonRect(id), id, this);
        button->ActivateView();
    }
    ResetFocus();
    Refresh();
    return 1;
}

// Icons are made on first use and kept until Release. The type is checked against both the cache
// and the edition's table; null means no icon, and the caller draws none.
CSurface* CBootyView::ShipIcon(int type) {
    if (type < 0 || type >= static_cast<int>(shipIcons_.size()) || type >= edition::kShipTypeCount)
        return nullptr;
    auto& icon = shipIcons_[static_cast<std::size_t>(type)];
    if (icon == nullptr) icon = CreateStillPicture(GetShipTypeTable().GetShipType(type));
    return icon.get();
}

CSurface* CBootyView::GoodIcon(int good) {
    if (good < 0 || good >= static_cast<int>(goodIcons_.size()) || good >= edition::kTradeGoodCount)
        return nullptr;
    auto& icon = goodIcons_[static_cast<std::size_t>(good)];
    if (icon == nullptr) icon = CreateTradingItemIcon48(GetTradingItemTable().GetTradingItem(good));
    return icon.get();
}

void CBootyView::DrawShipRow(int first, int x0, int nameX) {
    CSurfaceTextArea text(this);
    text.SetFontSize({6, 12});
    text.SetTextColor(kWhite);
    text.BeginDraw();
    // The first id of the row tells the hero's ships from the enemy's.
    const bool own = first == kBootyOwnShip;
    const int selected = own ? books_.GetSelectedOwn() : books_.GetSelectedEnemy();
    for (int i = 0; i < kBootyShips; ++i) {
        const CMobileShip* unit = own ? books_.GetOwn(i).GetShip() : books_.GetEnemy().GetShip(i);
        if (!IsBootyShipShown(unit)) continue;
        const int x = x0 + kStep * i;
        const SRect under = Widened(x, kShipRowY);
        CopySurface(pictures_[1].get(), &under, nullptr);
        const SRect cell{x, kShipRowY, x + kCell, kShipRowY + kCell};
        if (CSurface* icon = ShipIcon(unit->GetTypeNumber())) CopySurface(icon, &cell, nullptr);
        // Just the selected ship gets a frame and its name beneath the row. A hidden ship was
        // passed over above, so it gets neither even when selected.
        if (i != selected) continue;
        FrameRect(&cell, ColorToPixel(kWhite), 1);
        text.DrawString({nameX, 74}, unit->GetShipName());
    }
    text.EndDraw();
}

void CBootyView::DrawGoodsCell(const SShipLoad* load, int x, int top, int stripTop, int textTop) {
    // Null means the ship has no such entry, and the background stays bare. An entry that exists
    // but is empty still gets its cell and strip.
    if (load == nullptr) return;
    const SRect under = Widened(x, top);
    CopySurface(pictures_[2].get(), &under, nullptr);
    const SRect strip{under.left, stripTop, under.right, stripTop + 19};
    CopySurface(pictures_[3].get(), &strip, nullptr);
    if (load->IsEmpty()) return;
    const SRect cell{x, top, x + kCell, top + kCell};
    if (CSurface* icon = GoodIcon(load->good)) CopySurface(icon, &cell, nullptr);
    CSurfaceTextArea text(this);
    text.SetFontSize({6, 12});
    text.SetTextColor(kWhite);
    text.BeginDraw();
    std::string grade(FullWidthNumber(load->grade));
    grade += "等級";
    text.DrawString({x, textTop}, grade);
    text.EndDraw();
}

void CBootyView::Refresh() {
    if (!IsCreated() || pictures_[0] == nullptr) return;
    // The background is copied over the whole window first, which wipes the frames, names and
    // icons of the last drawing.
    CopySurface(pictures_[0].get(), nullptr, nullptr);
    DrawShipRow(kBootyOwnShip, kOwnX, 16);
    DrawShipRow(kBootyEnemyShip, kEnemyX, 320);
    if (CShipLoadManager* own = books_.SelectedOwn()) {
        for (int i = 0; i < kShipLoadCount; ++i) {
            const int x = kOwnX + kStep * i;
            // The strip follows the cell's picture: 96 + 48 + 4 = 148, so it starts at 149, with
            // the text 5 lower at 154. The thrown-away row gives 260, 261 and 266 in the same way.
            DrawGoodsCell(own->GetLoad(i), x, kCargoRowY, 149, 154);
            DrawGoodsCell(own->GetThrown(i), x, kThrownRowY, 261, 266);
        }
    }
    // When no enemy ship is selected, or its place holds no boarded ship, GetEntry gives null and
    // these cells stay bare.
    for (int i = 0; i < kShipLoadCount; ++i)
        DrawGoodsCell(books_.GetEnemy().GetEntry(books_.GetSelectedEnemy(), i), kEnemyX + kStep * i,
                      kCargoRowY, 149, 154);
    Invalidate();
}

int CBootyView::OnChildCommand(CView*, int id, const STriggerState&) {
    const int result = books_.Command(id);
    if (result >= 0) {
        EndModal(result);
        return 1;
    }
    // A cancel that was answered with no changes nothing in the books, so it needs no redraw.
    if (id >= kBootyRedo) Refresh();
    return 1;
}

// Also runs after a SetUp that stopped halfway, and again from the destructor. The children and
// the view go only if the view was created, while pictures and icons are let go in either case.
void CBootyView::Release() {
    HideTipBalloon();
    cancel_ = nullptr;
    if (IsCreated()) {
        DestroyChildren();
        CSurfaceSpriteView::Release();
    }
    for (auto& picture : pictures_)
        picture.reset();
    for (auto& icon : shipIcons_)
        icon.reset();
    for (auto& icon : goodIcons_)
        icon.reset();
}

void RunBootyView() {
    CBootyView view;
    // Ends without a window when there is nothing to plunder or a picture is missing.
    if (!view.SetUp()) return;
    view.ActivateView();
    // The result can be dropped, because the books were already applied when the player decided.
    view.RunModal(0);
    view.DeactivateView();
}

}  // namespace nv7::base
