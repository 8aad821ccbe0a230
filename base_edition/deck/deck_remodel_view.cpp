/*
 * Holds the common ground of the screens that alter a ship's cabins: the ship with its sails and
 * posted crew, the side panel, a column of cabin kinds to choose from, and the decide and cancel
 * buttons. RunScreen creates the ship view, the figures and the panel picture, then runs the
 * caller's build step. Clicks travel up through OnChildCommand until they reach the screen as
 * plain command ids or as a chosen kind. The ship's record and the posts are changed in place, so
 * Create saves both when the screen first opens and RestoreCabins writes them back.
 */
#include "base_edition/deck/deck_remodel_view.h"

#include "base_edition/deck/deck_crew.h"
#include "base_edition/refit/refit_rules.h"
#include "base_edition/refit/remodel_rules.h"
#include "edition/edition.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

// The four sail constants below are offsets from this picture: lateen 30, square 31, extra square
// 32, extra lateen 33. They also index sails_.
constexpr int kFirstSailPicture = 30;
constexpr int kLateenSail = 0;
constexpr int kSquareSail = 1;
constexpr int kExtraSquareSail = 2;
constexpr int kExtraLateenSail = 3;
constexpr int kTownFramePicture = 2;
constexpr ColorRef kBlack = 0x000000;
// A ColorRef has blue in its high byte and red in its low one, as on Windows.
constexpr ColorRef kFrameBlue = 0xFF0000;
constexpr int kKindFrameSide = 60;
constexpr std::uint32_t kTipLayer = 0xFFFFFFFC;  // -4
constexpr int kShipViewId = 23;

enum : int {
    kMessagePostedHere = 201,
    kMessageAskGoAhead = 213,
};

SRect Square(SPoint at) {
    return {at.x, at.y, at.x + kDeckCabinSide, at.y + kDeckCabinSide};
}

}  // namespace

int GetRemodelSpeaker() {
    return RefitKeeper();
}

// --- CDeckRemodalShipView ---

CDeckRemodalShipView::~CDeckRemodalShipView() = default;

int CDeckRemodalShipView::Create(int ship, const SRect& rect, std::uint32_t layer, int id,
                                 CView* parent) {
    const int created = CDeckShipView::Create(ship, rect, layer, id, parent);
    if (!created) return 0;
    layer_ = layer;
    for (int i = 0; i < 4; ++i)
        sails_[static_cast<std::size_t>(i)] =
            LoadDeckPicture(kDeckScreenPack, kFirstSailPicture + i);
    // All these sprites show the one extra lateen picture and hold a plain pointer to it, so
    // sails_ has to outlive them.
    for (auto& sprite : lateen_)
        sprite = std::make_unique<CSimpleFlatSprite>(sails_[kExtraLateenSail].get());
    return created;
}

// Paints the cabins into the ship's picture from the current kinds and rigging. It has to be
// called again after a cabin or a sail changes.
void CDeckRemodalShipView::DrawCabins() {
    CDeckShipSprite* sprite = GetSprite();
    CShip* ship = GetShip();
    if (sprite == nullptr || ship == nullptr) return;
    for (int n = 0; n < kDeckCabinCount; ++n) {
        const int kind = GetCabinKind(n);
        if (!IsDeckCabinKind(kind)) continue;
        const SRect square = Square(DeckCabinPoint(n));
        const int mast = GetMastOfPosition(n);
        // 4 means that the position belongs to no mast and gets its cabin tile. At a mast's
        // position the sail is drawn in place of the tile.
        if (mast == 4) {
            sprite->DrawPlaceTile(kind, square, nullptr, true);
            continue;
        }
        const bool squareRigged = ship->IsSquareRigged(mast) != 0;
        sprite->CopyToPicture(sails_[squareRigged ? kSquareSail : kLateenSail].get(), square);
        // The extra square sail takes the square directly above the mast's own, one cabin side
        // higher.
        if (ship->HasExtraSquareSail(mast))
            sprite->CopyToPicture(
                sails_[kExtraSquareSail].get(),
                {square.left, square.top - kDeckCabinSide, square.right, square.top});
    }
    PlaceLateenSails();
    sprite->Invalidate();
}

// The extra lateen sails are sprites of their own and not part of the ship's picture, so they are
// placed by screen position and must be placed again whenever the view moves.
void CDeckRemodalShipView::PlaceLateenSails() {
    CShip* ship = GetShip();
    for (int m = 0; m < kMastCount; ++m) {
        auto& sprite = lateen_[static_cast<std::size_t>(m)];
        // Without a surface, as when the picture did not load, there is nothing to show for this
        // mast.
        if (sprite == nullptr || sprite->GetSurface() == nullptr) continue;
        const int position = GetMastPostSlot(m);
        // The mast must be there, carry the extra sail and have a deck cabin kind at its post. If
        // one of these no longer holds, a sail already on the screen is hidden.
        const bool shown = ship != nullptr && ship->HasMast(m) && ship->HasExtraLateenSail(m) &&
                           IsDeckCabinKind(GetCabinKind(position));
        if (!shown) {
            if (sprite->IsShown()) sprite->Hide();
            continue;
        }
        const SPoint at = GetCabinPoint(position);
        // The square directly left of the mast's cabin: with the cabin at x = 200 the sail ends at
        // 200 and begins one cabin side before it.
        const SRect rect{at.x - kDeckCabinSide, at.y, at.x, at.y + kDeckCabinSide};
        // Show is for a sprite that is not yet on the screen; one that is there only gets its new
        // place.
        if (sprite->IsShown())
            sprite->SetRect(rect);
        else
            sprite->Show(rect, layer_ + 2);
        sprite->SetVisible(1);
    }
}

SPoint CDeckRemodalShipView::GetLateenSailPosition(int mast) const {
    if (mast < 0 || mast >= kMastCount) return {-1, -1};
    const auto& sprite = lateen_[static_cast<std::size_t>(mast)];
    if (sprite == nullptr || !sprite->IsShown()) return {-1, -1};
    return {sprite->GetScreenRect().left, sprite->GetScreenRect().top};
}

void CDeckRemodalShipView::OnMoved() {
    // The base class deals with the move first, so that the sails are placed by the cabins' new
    // points.
    CDeckShipView::OnMoved();
    PlaceLateenSails();
}

// Moves the good's icon from a hold to the first other hold that shows none, counting from
// position 0. With holds at 5, 9 and 12 and a good already in 9, the icon of 5 goes to 12. When no
// hold is free the icon is just hidden.
void CDeckRemodalShipView::MoveHoldGoods(int position) {
    const int good = GetCabinGood(position);
    CDeckCabinView* from = GetCabinView(position);
    if (from == nullptr || good == edition::kTradeGoodNone) return;
    for (int n = 0; n < kDeckCabinCount; ++n) {
        if (n == position || GetCabinKind(n) != kCabinHold) continue;
        if (GetCabinGood(n) != edition::kTradeGoodNone) continue;
        if (CDeckCabinView* to = GetCabinView(n)) to->ShowGoodIcon(good);
        break;
    }
    from->HideGoodIcon();
}

int CDeckRemodalShipView::Detach() {
    // The sprites go before the pictures they point to.
    for (auto& sprite : lateen_) {
        if (sprite != nullptr && sprite->IsShown()) sprite->Hide();
        sprite.reset();
    }
    for (auto& sail : sails_)
        sail.reset();
    return CDeckShipView::Detach();
}

// --- CDeckRemodalCharaMgr ---

void CDeckRemodalCharaMgr::PlacePostedFigures(std::uint32_t layer) {
    // Starts from an empty list, so a second call does not add the same person twice.
    Clear();
    for (int slot = 0; slot < kDeckCabinCount; ++slot) {
        const int person = Posts().GetPostPerson(slot);
        // A number below 0 or from kPersonNone on marks an empty post.
        if (person < 0 || person >= edition::kPersonNone) continue;
        if (CDeckCharacter* figure = Add(person, Posts().FindPersonSlot(person), layer))
            figure->SetPose(kPostPose, false);
    }
}

void CDeckRemodalCharaMgr::RemoveFigure(int person) {
    const int i = FindFigure(person);
    // FindFigure answers with an index past the end when the person has no figure.
    if (i >= GetCount()) return;
    // The figure stays in the list, hidden and without a cabin, so the indexes of the other
    // figures do not change.
    SetFigureVisible(person, false);
    SetPosition(i, kNoDeckCabin);
}

// --- CRemodalCabinView ---

int CRemodalCabinView::Create(int kind, std::uint32_t layer, const SRect& rect, int id,
                              CView* parent) {
    kind_ = kind;
    face_ = LoadDeckPicture(kDeckScreenPack, TileForCabinKind(kind, true));
    // One picture serves both button states; the frame in the column is what marks the chosen
    // kind.
    SetPictures(face_.get(), face_.get());
    return CSurfaceSpritePushButton::Create(layer, rect, id, parent, true);
}

void CRemodalCabinView::OnHover(int entered) {
    CSurfaceSpritePushButton::OnHover(entered);
    if (!entered) {
        HideTipBalloon();
        return;
    }
    const SCabinKind* record = GetCabinKind(kind_);
    if (record == nullptr) return;
    const SPoint at = GetScreenPosition();
    const std::string name(record->name);
    ShowTipBalloon(name.c_str(), {at.x, at.y + kDeckCabinSide}, 2, 0, kTipLayer, nullptr);
}

void CRemodalCabinView::Release() {
    CSurfaceSpritePushButton::Release();
    // The button holds plain pointers to the face, so they are cleared before the face is freed.
    SetPictures(nullptr, nullptr);
    face_.reset();
}

// --- CDeckRemodalCabinView ---

CDeckRemodalCabinView::~CDeckRemodalCabinView() = default;

int CDeckRemodalCabinView::Create(const std::array<int, 9>& kinds, std::uint32_t layer,
                                  const SRect& rect, int firstId, CDeckRemodalView* parent) {
    if (!CRectView::Create(rect, firstId, parent)) return 0;
    screen_ = parent;
    firstId_ = firstId;
    layer_ = layer;
    buttons_.fill(nullptr);
    for (int i = 0; i < 9; ++i) {
        const int kind = kinds[static_cast<std::size_t>(i)];
        // An unused entry leaves its place in the column empty; the later kinds do not move up.
        if (kind == kNoCabinKind) continue;
        // Two columns, 64 pixels from row to row. Entry 5 is odd and in row 2, so it stands at x =
        // 80, y = 80 + 128 = 208; entry 8 stands alone in the fifth row at y = 336.
        const int x = i % 2 == 0 ? 16 : 80;
        const int y = 80 + 64 * (i / 2);
        auto* button = new CRemodalCabinView();
        if (button->Create(kind, layer, {x, y, x + kDeckCabinSide, y + kDeckCabinSide},
                           firstId + i + 1, this)) {
            button->ActivateView();
            // buttons_ only points to the button. Once created it belongs to this view's children
            // and is freed by DestroyChildren, while one that failed is deleted here.
            buttons_[static_cast<std::size_t>(i)] = button;
        } else {
            delete button;
        }
    }
    frameSurface_ = std::make_unique<CSurface>();
    if (frameSurface_->Create({kKindFrameSide, kKindFrameSide})) {
        // All but the two-pixel edge stays transparent, so the cabin picture shows through the
        // frame. If the surface cannot be made, frame_ stays null and SelectKind does nothing.
        ClearTransparent(*frameSurface_);
        const SRect edge{0, 0, kKindFrameSide, kKindFrameSide};
        frameSurface_->FrameRect(&edge, frameSurface_->ColorToPixel(kFrameBlue), 2);
        frame_ = std::make_unique<CSimpleFlatSprite>(frameSurface_.get());
    }
    const struct {
        int id;
        SRect rect;
        const char* caption;
    } pushes[] = {{firstId + kRemodelDecideId, {40, 416, 104, 432}, "決定"},
                  {firstId + kRemodelCancelId, {40, 440, 104, 456}, "取消"}};
    for (const auto& p : pushes) {
        auto* button = new CSurfaceSpriteStringButton();
        if (button->Create(layer, p.rect, p.id, this, p.caption, true))
            button->ActivateView();
        else
            delete button;
    }
    // Puts the frame on the first button that exists. The screen is not told through OnKindChosen,
    // so it has to take its own starting kind from the same list.
    for (CRemodalCabinView* button : buttons_)
        if (button != nullptr) {
            SelectKind(button->GetKind());
            break;
        }
    return 1;
}

void CDeckRemodalCabinView::SelectKind(int kind) {
    if (frame_ == nullptr) return;
    for (CRemodalCabinView* button : buttons_) {
        // A kind that has no button leaves the frame where it is.
        if (button == nullptr || button->GetKind() != kind) continue;
        const SPoint at = button->GetScreenPosition();
        // The frame begins 2 pixels left of and above the button, so that its edge runs around the
        // picture.
        const SRect rect{at.x - 2, at.y - 2, at.x - 2 + kKindFrameSide, at.y - 2 + kKindFrameSide};
        if (frame_->IsShown())
            frame_->SetRect(rect);
        else
            frame_->Show(rect, layer_ + 7);
        frame_->SetVisible(1);
        return;
    }
}

SPoint CDeckRemodalCabinView::GetFramePosition() const {
    if (frame_ == nullptr || !frame_->IsShown()) return {-1, -1};
    return {frame_->GetScreenRect().left, frame_->GetScreenRect().top};
}

int CDeckRemodalCabinView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    // Ids in the column count from firstId_. With firstId_ = 100 the third button is 103, which
    // gives n = 3 and buttons_[2]. Decide and cancel were shifted the same way, so the screen
    // receives their plain ids.
    const int n = id - firstId_;
    if (n >= 1 && n <= 9) {
        CRemodalCabinView* button = buttons_[static_cast<std::size_t>(n - 1)];
        if (button != nullptr) {
            SelectKind(button->GetKind());
            if (screen_ != nullptr) screen_->OnKindChosen(button->GetKind());
        }
        return 1;
    }
    return screen_ != nullptr ? screen_->OnChildCommand(this, n, trigger) : 0;
}

int CDeckRemodalCabinView::Detach() {
    if (frame_ != nullptr && frame_->IsShown()) frame_->Hide();
    frame_.reset();
    frameSurface_.reset();
    // The pointers are dropped before DestroyChildren frees the buttons behind them.
    buttons_.fill(nullptr);
    DestroyChildren();
    return CView::Detach();
}

// --- CDeckRemodalButtonView ---

CDeckRemodalButtonView::~CDeckRemodalButtonView() = default;

int CDeckRemodalButtonView::Create(CView* parent, std::uint32_t layer) {
    if (!CRectView::Create({512, 352, 640, 480}, 0, parent)) return 0;
    const struct {
        int id;
        SRect rect;
        const char* caption;
    } pushes[] = {{kRemodelDecideId, {32, 32, 96, 48}, "決定"},
                  {kRemodelCancelId, {32, 64, 96, 80}, "取消"}};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = std::make_unique<CSurfaceSpriteStringButton>();
        if (buttons_[i]->Create(layer, pushes[i].rect, pushes[i].id, this, pushes[i].caption, true))
            buttons_[i]->ActivateView();
    }
    return 1;
}

// These buttons carry the plain command ids already, so the id goes to the parent unchanged, the
// same value the kind column sends.
int CDeckRemodalButtonView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    CView* parent = GetParent();
    return parent != nullptr ? parent->OnChildCommand(this, id, trigger) : 0;
}

int CDeckRemodalButtonView::Detach() {
    // Unlike the buttons in the kind column, these are owned by the view's own pointers, so they
    // are released here and not by DestroyChildren.
    for (auto& button : buttons_) {
        if (button != nullptr) button->Release();
        button.reset();
    }
    return CView::Detach();
}

// --- CDeckRemodalView ---

CDeckRemodalView::~CDeckRemodalView() = default;

int CDeckRemodalView::Create(int ship, int panelPicture, std::uint32_t layer) {
    if (ship < 0 || ship >= edition::kShipNone) return 0;
    CShip& record = GetShipTable().GetShip(ship);
    if (!record.IsShipPresent()) return 0;
    // Set before IsFlagshipView is asked, which compares this ship with the first ship of the
    // hero's fleet.
    ship_ = &record;
    layer_ = layer;
    if (!CView::Create(0, nullptr)) return 0;
    shipView_ = std::make_unique<CDeckRemodalShipView>();
    if (shipView_->Create(ship, kRemodelShipRect, layer, kShipViewId, this))
        shipView_->ActivateView();
    // Posts are looked up for the flagship alone; another ship is shown without figures.
    if (IsFlagshipView()) {
        figures_ = std::make_unique<CDeckRemodalCharaMgr>();
        figures_->PlacePostedFigures(layer + 4);
        if (shipView_->GetSprite() != nullptr) figures_->PlaceFigures(*shipView_);
    }
    // A screen run again after a refused decide keeps what it saved when it first opened, so
    // that a later cancel still brings back the ship as it came in.
    if (!saved_) {
        // For a ship other than the flagship each slot keeps kPersonNone, and RestoreCabins then
        // leaves the posts alone.
        savedPosts_.fill(edition::kPersonNone);
        if (IsFlagshipView())
            for (int slot = 0; slot < kDeckCabinCount; ++slot)
                savedPosts_[static_cast<std::size_t>(slot)] = Posts().GetPostPerson(slot);
        for (int p = 0; p < kDeckCabinCount; ++p)
            savedKinds_[static_cast<std::size_t>(p)] = record.GetCabinKind(p);
        saved_ = true;
    }
    CreatePicture(panelPicture);
    return 1;
}

void CDeckRemodalView::CreatePicture(int panelPicture) {
    picture_ = std::make_unique<CSurface>();
    if (!picture_->Create({640, 480})) {
        picture_.reset();
        return;
    }
    // The picture covers the whole screen, so it starts out transparent and the ship can be seen
    // through the middle.
    ClearTransparent(*picture_);
    // The side picture is laid over this black panel further down. When it cannot be loaded, the
    // black remains as the ground for the buttons.
    const SRect panel{496, 0, 640, 480};
    picture_->FillRect(&panel, picture_->ColorToPixel(kBlack));
    CSurface frame;
    // Only the left, top and bottom strips of the town frame are taken; the right side, from x =
    // 480 on, belongs to the side picture.
    if (frame.LoadPackImage(kTownWindowPack, kTownFramePicture, false))
        for (const SRect strip :
             {SRect{0, 0, 16, 480}, SRect{16, 0, 480, 16}, SRect{16, 448, 480, 480}})
            picture_->CopySurface(&frame, &strip, &strip);
    CSurface side;
    if (side.LoadPackImage(kDeckScreenPack, panelPicture, false)) {
        const SRect source{0, 0, 160, 480};
        const SRect dest{480, 0, 640, 480};
        picture_->CopySurface(&side, &dest, &source);
    }
    // Layers counted from layer_: the extra lateen sails at 2, this picture at 3 and the figures
    // at 4.
    pictureSprite_ = std::make_unique<CSimpleFlatSprite>(picture_.get());
    pictureSprite_->Show({0, 0, 640, 480}, layer_ + 3);
    pictureSprite_->SetVisible(1);
}

// The name becomes part of the panel picture and stays until CreatePicture makes a new one, so a
// second name at the same point would be written over the first.
void CDeckRemodalView::WriteShipName(SPoint at) {
    if (picture_ == nullptr || ship_ == nullptr) return;
    CSurfaceTextArea area(picture_.get());
    area.SetFontSize({6, 12});
    area.BeginDraw();
    area.SetTextColor(0xFFFFFF);
    const std::string name = ship_->GetShipName();
    area.DrawString(at, name);
    area.EndDraw();
    if (pictureSprite_ != nullptr) pictureSprite_->Invalidate();
}

bool CDeckRemodalView::IsFlagshipView() const {
    const CFleet* fleet = GetHeroFleet();
    return fleet != nullptr && ship_ != nullptr && fleet->GetShipIndex(0) == ship_->GetIndex();
}

// Compares with the kinds saved at the first opening, so a cabin altered and then set back counts
// as unchanged.
bool CDeckRemodalView::HasCabinsChanged() const {
    if (ship_ == nullptr) return false;
    for (int p = 0; p < kDeckCabinCount; ++p)
        if (ship_->GetCabinKind(p) != savedKinds_[static_cast<std::size_t>(p)]) return true;
    return false;
}

void CDeckRemodalView::RestoreCabins() {
    if (ship_ == nullptr) return;
    for (int p = 0; p < kDeckCabinCount; ++p) {
        const int kind = savedKinds_[static_cast<std::size_t>(p)];
        // Positions that had no cabin when the screen opened are not written.
        if (kind != kNoCabinKind) ship_->SetCabinKind(p, kind);
    }
    if (IsFlagshipView())
        for (int slot = 0; slot < kDeckCabinCount; ++slot) {
            const int person = savedPosts_[static_cast<std::size_t>(slot)];
            if (person != edition::kPersonNone) Posts().SetPostPerson(slot, person);
        }
    // The tiles and sails are painted into the ship's picture, so the restored kinds show only
    // after a redraw.
    if (shipView_ != nullptr) shipView_->DrawCabins();
}

// Answers whether the cabin at the position may be changed: true when nobody is posted there or
// the player agrees to lose the post. On a no, neither the post nor the figure has been touched.
bool CDeckRemodalView::ClearPostAt(int position) {
    if (!IsFlagshipView()) return true;
    const int person = Posts().GetPostPerson(position);
    if (person < 0 || person >= edition::kPersonNone) return true;
    GetPresenter().ShowMessageId(kMessagePostedHere, {});
    if (!GetPresenter().AskYesNoId(kMessageAskGoAhead, {})) return false;
    if (figures_ != nullptr) {
        figures_->RemoveFigure(person);
        if (shipView_ != nullptr) figures_->PlaceFigures(*shipView_);
    }
    Posts().ClearPost(position);
    return true;
}

void CDeckRemodalView::OnShipScrolled() {
    // The figures do not move with the ship's picture and have to be put at their cabins' new
    // places.
    if (figures_ != nullptr && shipView_ != nullptr) figures_->PlaceFigures(*shipView_);
}

int CDeckRemodalView::RunScreen(int ship, int panelPicture, std::uint32_t layer,
                                const std::function<int()>& build) {
    SSpriteScreenState state;
    // build is not called when Create answers 0, so it can count on ship_ and shipView_ being set.
    return RunOnOwnScreen(
        state, [&] { return Create(ship, panelPicture, layer) && build(); },
        [&] {
            if (shipView_ != nullptr) shipView_->DrawCabins();
        });
}

// Takes the screen down but leaves saved_ and the saved kinds and posts as they are, which is what
// lets a later Create on the same object keep them.
int CDeckRemodalView::Detach() {
    if (figures_ != nullptr) figures_->DeleteAll();
    figures_.reset();
    if (shipView_ != nullptr) {
        shipView_->DeactivateView();
        shipView_->Detach();
    }
    shipView_.reset();
    // The sprite goes first because it draws from picture_.
    if (pictureSprite_ != nullptr && pictureSprite_->IsShown()) pictureSprite_->Hide();
    pictureSprite_.reset();
    picture_.reset();
    DestroyChildren();
    return CView::Detach();
}

}  // namespace nv7::base
