/*
 * Shows one ship's deck on a screen of its own, with sails, cabins and fitted parts painted in and
 * a balloon naming what the pointer rests on. CDeckLookView builds the ship view and the close
 * button, then has cabins and parts copied into the ship sprite's picture. Child views over the
 * same squares supply the balloon texts and find the ship through their parent. Painting and child
 * views compute their squares separately, so a change of layout has to be made in both. The
 * button's command ends the modal run.
 */
#include "base_edition/deck/deck_look_view.h"

#include <string>

#include "edition/edition.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/balloon.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr std::uint32_t kLookTipLayer = 0xFFFFFFFC;  // -4
constexpr ColorRef kLookBackground = 0x800000;
// Indices into sails_, in the order of the pictures from kFirstSailPicture: 0 is picture 30 and 3
// is picture 33.
constexpr int kLateenSail = 0;
constexpr int kSquareSail = 1;
constexpr int kExtraSquareSail = 2;
constexpr int kExtraLateenSail = 3;
constexpr int kFirstSailPicture = 30;

struct SPart {
    // A place in the ship's picture, as DrawParts uses it; CreateParts converts it for the child
    // view.
    SPoint at;
    int fitting;  // -1: the figurehead
    int picture;
    const char* tip;
};
// Parts 621-628; 622 and 628 share a square, the ram (made last) on top.
constexpr std::array<SPart, kPartCount> kParts{{{{16, 160}, -1, 0, nullptr},
                                                {{24, 48}, 0, 34, "船首帆"},
                                                {{568, 96}, 1, 35, "船尾帆"},
                                                {{568, 160}, 2, 36, "追加裝甲"},
                                                {{568, 224}, 3, 37, "追加裝甲"},
                                                {{96, 160}, 6, 38, "船首砲"},
                                                {{488, 96}, 7, 39, "船尾砲"},
                                                {{24, 48}, 8, 40, "撞角"}}};

CDeckLookShipView* LookShipOf(CView* view) {
    // Null when the parent is missing or of another class; the tip texts then come out empty.
    return view != nullptr ? dynamic_cast<CDeckLookShipView*>(view->GetParent()) : nullptr;
}

SRect Square(SPoint at) {
    return {at.x, at.y, at.x + kDeckCabinSide, at.y + kDeckCabinSide};
}

}  // namespace

void CDeckTipView::OnHover(int entered) {
    if (!entered) {
        HideTipBalloon();
        return;
    }
    const std::string text = TipText();
    // An empty text, as for a cabin kind without a record, opens no balloon.
    if (text.empty()) return;
    const SPoint at = GetScreenPosition();
    ShowTipBalloon(text.c_str(), {at.x, at.y + kDeckCabinSide}, 2, 0, kLookTipLayer, nullptr);
}

int CDeckLookCabinView::Create(int position, const SRect& rect, int id, CView* parent) {
    position_ = position;
    return CRectView::Create(rect, id, parent);
}

std::string CDeckLookCabinView::TipText() {
    const CDeckLookShipView* ship = LookShipOf(this);
    if (ship == nullptr) return {};
    const int kind = ship->GetCabinKind(position_);
    // Kind 0 is named after the rig of its mast instead of the cabin table.
    if (kind == 0) {
        const int mast = GetMastOfPosition(position_);
        return ship->GetShip()->IsSquareRigged(mast) ? "橫帆" : "大三角帆";
    }
    const SCabinKind* record = GetCabinKind(kind);
    return record != nullptr ? std::string(record->name) : std::string();
}

std::string CDeckAddPartsView::TipText() {
    const int part = GetId() - kFirstPartId;
    if (part < 0 || part >= kPartCount) return {};
    // The figurehead has a null tip in kParts, and a std::string must not be built from null, so
    // this case has to return before the table is read.
    if (part == 0) {
        const CDeckLookShipView* ship = LookShipOf(this);
        const CItem* item = ship != nullptr ? ship->GetFigureheadItem() : nullptr;
        return item != nullptr ? item->GetName() : std::string();
    }
    return kParts[static_cast<std::size_t>(part)].tip;
}

// --- CDeckLookShipView ---

CDeckLookShipView::~CDeckLookShipView() = default;

int CDeckLookShipView::Create(int ship, std::uint32_t layer, int id, CView* parent) {
    // The base comes first, because the ship, the cabin kinds and the offsets read below depend on
    // it.
    if (!CBaseDeckShipView::Create(ship, {0, 0, 640, 480}, false, layer, id, parent)) return 0;
    for (int i = 0; i < 4; ++i)
        sails_[static_cast<std::size_t>(i)] =
            LoadDeckPicture(kDeckScreenPack, kFirstSailPicture + i);
    for (int j = 0; j < kDeckCabinCount; ++j) {
        auto* cabin = new CDeckLookCabinView();
        // With id 23 the cabins take the ids from 24, the topsails from 187 and the staysails from
        // 287, while the parts count from kFirstPartId. Views are made for absent cabins, sails
        // and parts too, but are not activated.
        cabin->Create(j, Square(GetCabinOffset(j)), id + j + 1, this);
        if (GetCabinKind(j) != kNoCabinKind) cabin->ActivateView();
    }
    for (int m = 0; m < kMastCount; ++m) {
        const SPoint at = GetCabinOffset(GetMastPostSlot(m));
        auto* top = new CDeckTopSailView();
        // The topsail lies one square above the mast's post and the staysail one square to its
        // left, as DrawCabins paints them.
        top->Create({at.x, at.y - kDeckCabinSide, at.x + kDeckCabinSide, at.y}, id + 164 + m, this);
        if (GetShip()->HasExtraSquareSail(m)) top->ActivateView();
        auto* stay = new CDeckStaySailView();
        stay->Create({at.x - kDeckCabinSide, at.y, at.x, at.y + kDeckCabinSide}, id + 264 + m,
                     this);
        if (GetShip()->HasExtraLateenSail(m)) stay->ActivateView();
    }
    CreateParts(id);
    return 1;
}

bool CDeckLookShipView::HasPart(int part) const {
    // Callers pass the view's id, not the table index: kFirstPartId itself asks for the
    // figurehead.
    const int i = part - kFirstPartId;
    if (i < 0 || i >= kPartCount || GetShip() == nullptr) return false;
    const int fitting = kParts[static_cast<std::size_t>(i)].fitting;
    return fitting < 0 ? GetFigureheadItem() != nullptr : GetShip()->HasFitting(fitting);
}

const CItem* CDeckLookShipView::GetFigureheadItem() const {
    if (GetShip() == nullptr) return nullptr;
    const int item = GetShip()->GetFigureheadItem();
    // Numbers outside this range mean no figurehead and must not reach the item table.
    if (item < 0 || item >= edition::kItemNone) return nullptr;
    return &GetItemTable().GetItem(item);
}

CView* CDeckLookShipView::GetPartView(int part) const {
    const int i = part - kFirstPartId;
    return i >= 0 && i < kPartCount ? parts_[static_cast<std::size_t>(i)] : nullptr;
}

void CDeckLookShipView::CreateParts(int /*id*/) {
    for (int i = 0; i < kPartCount; ++i) {
        auto* view = new CDeckAddPartsView();
        const SPart& part = kParts[static_cast<std::size_t>(i)];
        SPoint at = part.at;
        // The table counts rows from the top of the picture, the child from the top of this view.
        // With the view at y 40, row 160 becomes 120; x is taken as it stands.
        at.y -= GetPosition().y;
        view->Create(Square(at), kFirstPartId + i, this);
        if (HasPart(kFirstPartId + i)) view->ActivateView();
        parts_[static_cast<std::size_t>(i)] = view;
    }
}

void CDeckLookShipView::DrawCabins() {
    CDeckShipSprite* sprite = GetSprite();
    if (sprite == nullptr) return;
    for (int n = 0; n < kDeckCabinCount; ++n) {
        const int kind = GetCabinKind(n);
        if (!IsDeckCabinKind(kind)) continue;
        const SRect square = Square(DeckCabinPoint(n));
        const int mast = GetMastOfPosition(n);
        // Mast 4 marks a position that carries no sail and gets its place tile; the other values
        // go on to the sails.
        if (mast == 4) {
            sprite->DrawPlaceTile(kind, square, nullptr, true);
            continue;
        }
        const bool squareRigged = GetShip()->IsSquareRigged(mast) != 0;
        sprite->CopyToPicture(sails_[squareRigged ? kSquareSail : kLateenSail].get(), square);
        // The extra sails go into the squares above and to the left, so they add to the mast's own
        // sail and do not replace it.
        if (GetShip()->HasExtraSquareSail(mast))
            sprite->CopyToPicture(
                sails_[kExtraSquareSail].get(),
                {square.left, square.top - kDeckCabinSide, square.right, square.top});
        if (GetShip()->HasExtraLateenSail(mast))
            sprite->CopyToPicture(
                sails_[kExtraLateenSail].get(),
                {square.left - kDeckCabinSide, square.top, square.left, square.bottom});
    }
}

void CDeckLookShipView::DrawDeckPicture(int picture, const SRect& square) {
    // The picture is loaded for this one copy and freed on return; one that cannot be read leaves
    // the square as it was. The sprite must exist, which DrawParts checks.
    if (auto surface = LoadDeckPicture(kDeckScreenPack, picture))
        GetSprite()->CopyToPicture(surface.get(), square);
}

void CDeckLookShipView::DrawParts() {
    if (GetSprite() == nullptr) return;
    for (int i = 0; i < kPartCount; ++i) {
        if (!HasPart(kFirstPartId + i)) continue;
        const SPart& part = kParts[static_cast<std::size_t>(i)];
        if (part.fitting < 0) {
            // HasPart has just found the item, so the pointer may be dereferenced. The item's
            // picture takes 32 by 32 and not a cabin square.
            if (auto picture = LoadSmallPicture(*GetFigureheadItem()))
                GetSprite()->CopyToPicture(picture.get(),
                                           {part.at.x, part.at.y, part.at.x + 32, part.at.y + 32});
        } else {
            DrawDeckPicture(part.picture, Square(part.at));
        }
    }
}

int CDeckLookShipView::Detach() {
    for (auto& sail : sails_)
        sail.reset();
    // These pointers are borrowed, so they are cleared before the base detaches and GetPartView
    // cannot hand out a view that is gone.
    parts_.fill(nullptr);
    return CBaseDeckShipView::Detach();
}

// --- CDeckLookView ---

CDeckLookView::~CDeckLookView() = default;

int RunDeckLookView(int ship, std::uint32_t layer) {
    CDeckLookView view;
    return view.Run(ship, layer);
}

int CDeckLookView::Run(int ship, std::uint32_t layer) {
    SSpriteScreenState state;
    state.clearBackground = 1;
    state.backgroundColor = kLookBackground;
    return RunOnOwnScreen(
        state, [&] { return Create(ship, layer); },
        [&] {
            // ship_ is used unchecked, so this step may run only after Create has answered 1. The
            // parts follow the cabins and cover them where they overlap.
            ship_->DrawCabins();
            ship_->DrawParts();
        });
}

int CDeckLookView::Create(int ship, std::uint32_t layer) {
    if (!CView::Create(-1, nullptr)) return 0;
    ship_ = std::make_unique<CDeckLookShipView>();
    if (!ship_->Create(ship, layer + 1, 23, this)) {
        // The ship view may have failed halfway, so it is detached before it is freed. ship_ is
        // then null, which Detach accepts.
        ship_->Detach();
        ship_.reset();
        return 0;
    }
    ship_->ActivateView();
    close_ = std::make_unique<CSurfaceSpriteStringButton>();
    // OnChildCommand waits for id 1, which the ship view's ids, from 23 up, do not touch. A button
    // that cannot be made does not fail the screen.
    if (close_->Create(layer + 7, {560, 464, 624, 480}, 1, this, "關閉", true))
        close_->ActivateView();
    return 1;
}

int CDeckLookView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    if (id == 1) EndModal(1);
    return 1;
}

int CDeckLookView::Detach() {
    // The null checks let this run after a Create that stopped early as well as after a full one.
    if (close_ != nullptr) close_->Release();
    close_.reset();
    if (ship_ != nullptr) ship_->Detach();
    ship_.reset();
    DestroyChildren();
    return CView::Detach();
}

}  // namespace nv7::base
