/*
 * Shows one ship's deck as a scrolling picture and lays a small view over every cabin place to
 * handle hover, focus, tips and commands. The sprite keeps the whole deck off screen; place tiles
 * and marks are painted into that picture, and drawing copies out the part behind a fixed window.
 * The ship view is as wide as the picture and slides with it, so its cabin children stay over
 * their painted places. Scroll changes reach the ship view as a command, which shifts view and
 * picture by one offset and then tells the deck screen. Create does not paint the cabins:
 * DrawCabins has to be called after it, and Detach takes everything down.
 */
#include "base_edition/deck/deck_ship_view.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/format.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/exchange/trading_item_icon.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/indicate_frame.h"
#include "ui/sprites/screen_effect.h"
#include "ui/sprites/smoke.h"
#include "world/fleet/fleet_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr int kLoadMarkPicture = 46;
// The frames round a chosen cabin: magenta keyed, a 2-pixel edge in blue or green.
constexpr int kFrameSide = 60;
constexpr ColorRef kFrameKey = 0xFF00FF;
// The high byte is blue and the low byte red, so 0xFF0000 is the blue frame (style 0) and 0x65B107
// the green one (style 1).
constexpr std::array<ColorRef, 2> kFrameColours{0xFF0000, 0x65B107};
constexpr std::uint32_t kTipLayer = 410;

std::unique_ptr<CSurface> CreateSuppliesGaugeSurface() {
    const int picture = GetSuppliesGaugePicture();
    if (picture == kNoDeckPicture) return nullptr;
    return LoadDeckPicture(kDeckScreenPack, picture);
}

std::unique_ptr<CSurface> CreateLoadMarkSurface() {
    return LoadDeckPicture(kDeckScreenPack, kLoadMarkPicture);
}

// Makes the colour of the upper left pixel transparent wherever it occurs in the surface, so that
// pixel must hold background and no part of the drawing.
void KeyOnCorner(CSurface& surface) {
    surface.SetColorKey(surface.MatchColor({0, 0}, -1));
}

}  // namespace

// Returns a picture number, from which DrawPlaceTile subtracts kFirstTilePicture to index the
// tiles without a range check, so a new result must stay among the loaded pictures. Kinds 9 and 10
// share picture 18 unless alternate is set; DrawCabins tells them apart by the overlay. Kinds 11,
// 12 and anything outside 0 to 20 fall through to 21.
int TileForCabinKind(int kind, bool alternate) {
    if (kind >= 0 && kind <= 8) return 9 + kind;
    if (kind == 9) return alternate ? 19 : 18;
    if (kind == 10) return alternate ? 20 : 18;
    if (kind >= 13 && kind <= 20) return 9 + kind;
    return 21;
}

// Starts from the size class, 4 when the ship has no type record, and moves on by 3 for types 24
// to 26 and by 6 for types 27 to 29. A type 25 ship of size class 1 uses picture 4.
int GetDeckPictureVariant(const CShip& ship) {
    const int size = ship.GetShipType() != nullptr ? ship.GetSizeClass() : 4;
    const int type = ship.GetTypeNumber();
    if (type >= 24 && type <= 26) return size + 3;
    if (type >= 27 && type <= 29) return size + 6;
    return size;
}

// Works on the whole percentage, rounded down, and each limit belongs to the lower step: 410 of
// 500 is 82 and gives 45, while 400 of 500 is exactly 80 and gives 44. Less than one per cent,
// such as 4 of 500, counts as empty and has no picture. The wide type keeps the multiplication by
// 100 from overflowing.
int SuppliesGaugePictureFor(long long supplies, int capacity) {
    if (capacity <= 0) return kNoDeckPicture;
    const long long fill = supplies * 100 / capacity;
    if (fill <= 0) return kNoDeckPicture;
    if (fill > 80) return 45;
    if (fill > 60) return 44;
    if (fill > 40) return 43;
    if (fill > 20) return 42;
    return 41;
}

int GetSuppliesGaugePicture() {
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return kNoDeckPicture;
    int water = 0;
    int food = 0;
    fleet->GetSupplies(water, food);
    return SuppliesGaugePictureFor(static_cast<long long>(water) + food,
                                   fleet->GetSupplyCapacity());
}

// Gives the place's upper left corner in the deck picture. The masts are not numbered from left to
// right: mast 1 stands leftmost. The other places lie in rows 64 pixels apart and 80 pixels from
// place to place; each constant brings the row back to its left edge, so 4, 11 and 18 all start at
// x 16, and the shorter last row starts with 25 at x 64. An unknown position gives the corner (0,
// 0).
SPoint DeckCabinPoint(int position) {
    static constexpr std::array<SPoint, 4> kMasts{{{160, 96}, {24, 48}, {280, 96}, {400, 96}}};
    if (position >= 0 && position <= 3) return kMasts[static_cast<std::size_t>(position)];
    if (position >= 4 && position <= 10) return {80 * position - 304, 160};
    if (position >= 11 && position <= 17) return {80 * position - 864, 224};
    if (position >= 18 && position <= 24) return {80 * position - 1424, 288};
    if (position >= 25 && position <= 30) return {80 * position - 1936, 352};
    return {};
}

// Returns null when the image cannot be loaded; the painting code takes a null surface as nothing
// to draw.
std::unique_ptr<CSurface> LoadDeckPicture(const char* pack, int entry, bool mirror) {
    auto surface = std::make_unique<CSurface>();
    if (!surface->LoadPackImage(pack, entry, mirror)) return nullptr;
    KeyOnCorner(*surface);
    return surface;
}

// --- CDeckShipSprite ---

CDeckShipSprite::~CDeckShipSprite() {
    ReleaseSurfaces();
}

int CDeckShipSprite::Create(const CShip& ship, const SRect& window, std::uint32_t layer) {
    window_ = window;
    layer_ = layer;
    auto whole = std::make_unique<CSurface>();
    // A ship picture that fails to load does not fail Create: the deck stays black and the cabin
    // tiles can still be painted on it.
    const bool loaded = whole->LoadPackImage(kDeckShipPack, GetDeckPictureVariant(ship), false);
    if (window.Height() <= kDeckPictureHeight) {
        picture_ = std::make_unique<CSurface>();
        if (!picture_->Create({kDeckPictureWidth, kDeckPictureHeight})) return 0;
        picture_->FillRect(nullptr, picture_->ColorToPixel(0));
        if (loaded) picture_->CopySurface(whole.get(), nullptr, nullptr);
    } else {
        // A taller window (the whole screen) shows the picture's last 16 rows stretched over
        // its own last 32 rows, so the hull reaches the bottom edge.
        picture_ = std::make_unique<CSurface>();
        if (!picture_->Create({std::max(window.right, kDeckPictureWidth), window.bottom})) return 0;
        picture_->FillRect(nullptr, picture_->ColorToPixel(0));
        if (loaded) {
            const SRect upper{window.left, window.top, window.right, kDeckPictureHeight};
            const SRect upperSource{0, 0, window.Width(), kDeckPictureHeight - window.top};
            picture_->CopySurface(whole.get(), &upper, &upperSource);
            // This copy has to follow the upper one, which has already written plain rows down to
            // the picture's end. With a window bottom of 480, source rows from 448 on are spread
            // over rows 448 to 479, each shown twice.
            const SRect lower{window.left, window.bottom - 32, window.right, window.bottom};
            const SRect lowerSource{0, 448, window.Width(), kDeckPictureHeight};
            picture_->CopySurface(whole.get(), &lower, &lowerSource);
        }
    }
    for (int i = 0; i < kTileCount; ++i)
        tiles_[static_cast<std::size_t>(i)] =
            LoadDeckPicture(kDeckScreenPack, kFirstTilePicture + i);
    ShowSprite(layer_);
    return 1;
}

// Cuts the area to repaint three times: by the window, by where the scrolled picture lies on the
// screen, and by the picture's real size. Returns 0 as soon as nothing is left.
int CDeckShipSprite::Draw(CRenderTarget& target) {
    if (picture_ == nullptr) return 0;
    SRect update;
    if (!target.GetUpdateRect(window_, &update)) return 0;
    const int bottom = window_.bottom >= 465 ? 480 : kDeckPictureHeight;
    const int left = window_.left - scrollOffset_;
    const SRect place{left, 0, left + kDeckPictureWidth, bottom};
    SRect dest;
    if (!IntersectRects(update, place, &dest)) return 0;
    // Turns a screen column into a picture column. With the window's left at 16 and an offset of
    // 32 the shift is 16, so screen column 16 shows picture column 32. Rows need no shift, because
    // the picture is always laid from the top of the screen.
    const int shift = scrollOffset_ - window_.left;
    SRect source{dest.left + shift, dest.top, dest.right + shift, dest.bottom};
    SRect limited;
    if (!IntersectRects(source, picture_->GetBounds(), &limited)) return 0;
    // The destination is worked back from the limited source, so both keep the same size and the
    // blit never stretches.
    dest = {limited.left - shift, limited.top, limited.right - shift, limited.bottom};
    return target.Blit(picture_.get(), &dest, &limited,
                       picture_->HasColorKey() ? kBlitKeySource : 0);
}

// Marks the window, not the picture's place, since the picture never shows outside the window
// whatever the scroll offset.
void CDeckShipSprite::Invalidate() {
    if (GetList() != nullptr && IsDrawable()) AddDirtyRect(window_);
}

// Paints into the kept picture for good, in picture coordinates; what was there is not saved.
// Nothing is marked for repainting here, so the change needs an Invalidate to be sure of reaching
// the screen. A null source is ignored, which covers tiles that failed to load.
void CDeckShipSprite::CopyToPicture(CSurfaceBase* source, const SRect& rect) {
    if (picture_ == nullptr || source == nullptr) return;
    picture_->CopySurface(source, &rect, nullptr);
}

void CDeckShipSprite::DrawPlaceTile(int kind, const SRect& rect, CSurfaceBase* overlay,
                                    bool alternate) {
    const int tile = TileForCabinKind(kind, alternate) - kFirstTilePicture;
    CopyToPicture(tiles_[static_cast<std::size_t>(tile)].get(), rect);
    if (overlay != nullptr) {
        // The overlay is centred across the place and stands on its bottom edge, so it also fits a
        // rectangle larger than a cabin square.
        const int left = rect.left + (rect.Width() - kDeckCabinSide) / 2;
        CopyToPicture(overlay,
                      {left, rect.bottom - kDeckCabinSide, left + kDeckCabinSide, rect.bottom});
    }
}

// May run twice, from the ship view's Detach and again from the destructor. Once the picture is
// gone, Draw returns 0.
void CDeckShipSprite::ReleaseSurfaces() {
    picture_.reset();
    for (auto& tile : tiles_)
        tile.reset();
    HideSprite();
}

// --- CBaseDeckShipView ---

CBaseDeckShipView::~CBaseDeckShipView() = default;

// Fails for a number outside the ship table's range, for the none number and for a ship that is
// not present. The members are set only after that check, so a refused ship leaves the view as it
// was.
int CBaseDeckShipView::Create(int ship, const SRect& rect, bool scrollable, std::uint32_t layer,
                              int id, CView* parent) {
    CShip* record =
        ship >= 0 && ship < edition::kShipNone ? GetShipTable().FindShip(ship) : nullptr;
    if (record == nullptr || !record->IsShipPresent()) return 0;
    ship_ = record;
    shipNumber_ = ship;
    // As wide as the whole picture and not just the window, so that cabins scrolled out of sight
    // still have a place in the view; HitTest keeps the pointer to the window. A scrollable view
    // is one unit taller, for the bar's strip.
    const SRect own{rect.left, rect.top, rect.left + kDeckPictureWidth,
                    rect.bottom + (scrollable ? kDeckScrollUnit : 0)};
    const int created = CRectView::Create(own, id, parent);
    if (!created) return 0;
    sprite_ = std::make_unique<CDeckShipSprite>();
    if (!sprite_->Create(*record, rect, layer + 1)) {
        sprite_.reset();
        return 0;
    }
    sprite_->Invalidate();
    for (int n = 0; n < kDeckCabinCount; ++n) {
        const SPoint at = GetCabinOffset(n);
        // The ids run from the view's own id + 1, and CDeckShipView::OnChildCommand counts back
        // from them. The array holds plain pointers for lookup; the cabins end with
        // DestroyChildren in Detach.
        auto* cabin = new CDeckCabinView();
        cabin->Create(n, {at.x, at.y, at.x + kDeckCabinSide, at.y + kDeckCabinSide}, id + n + 1,
                      this);
        cabinViews_[static_cast<std::size_t>(n)] = cabin;
    }
    FillCabinGoods();
    return created;
}

// Pairs holds (kind 10) with loaded slots, both in rising order. If slot 0 is empty, slot 1 holds
// good 5 and slot 2 good 7, the first hold shows 5 and the second 7. Further holds show none, and
// loads beyond the number of holds are not shown. This is a copy for display, so later changes to
// the ship's load do not appear by themselves.
void CBaseDeckShipView::FillCabinGoods() {
    cabinGoods_.fill(edition::kTradeGoodNone);
    int slot = 0;
    for (int n = 0; n < kDeckCabinCount && slot < kShipLoadCount; ++n) {
        if (GetCabinKind(n) != 10) continue;
        // The hold takes the first loaded slot from the counter on; the slots read are used up.
        while (slot < kShipLoadCount) {
            const SShipLoad& load = ship_->GetLoad(slot++);
            if (!load.IsEmpty()) {
                cabinGoods_[static_cast<std::size_t>(n)] = load.good;
                break;
            }
        }
    }
}

int CBaseDeckShipView::GetCabinGood(int position) const {
    return position >= 0 && position < kDeckCabinCount
               ? cabinGoods_[static_cast<std::size_t>(position)]
               : edition::kTradeGoodNone;
}

int CBaseDeckShipView::GetCabinKind(int position) const {
    return ship_ != nullptr ? ship_->GetCabinKind(position) : kNoCabinKind;
}

CDeckCabinView* CBaseDeckShipView::GetCabinView(int position) const {
    return position >= 0 && position < kDeckCabinCount
               ? cabinViews_[static_cast<std::size_t>(position)]
               : nullptr;
}

CView* CBaseDeckShipView::FindNeighbour(CView* from, FocusDirection direction) {
    CStraightViewSeeker seeker;
    return FindViewInDirection(seeker, from, direction);
}

// The point is relative to the view, which slides and is wider than what can be seen, so it is
// turned into a screen point and tested against the sprite's fixed window. The right and bottom
// edges lie outside.
int CBaseDeckShipView::HitTest(SPoint point) {
    if (sprite_ == nullptr) return 0;
    const SPoint at = GetScreenPosition();
    const SPoint screen{at.x + point.x, at.y + point.y};
    const SRect& window = sprite_->GetWindow();
    return screen.x >= window.left && screen.x < window.right && screen.y >= window.top &&
           screen.y < window.bottom;
}

int CBaseDeckShipView::Detach() {
    DestroyChildren();
    // The children are gone by now; emptying the array makes GetCabinView return null instead of a
    // destroyed view.
    cabinViews_.fill(nullptr);
    CView::Detach();
    if (sprite_ != nullptr) {
        sprite_->ReleaseSurfaces();
        sprite_.reset();
    }
    return 1;
}

// Picture rows equal screen rows, while a child's place counts from the view's top, so the view's
// y is taken off: place 4 at row 160 in a view at y 16 gets 144. The view's left is the picture's
// left, so x stays.
SPoint CBaseDeckShipView::GetCabinOffset(int position) {
    const SPoint at = DeckCabinPoint(position);
    return {at.x, at.y - GetPosition().y};
}

SPoint CBaseDeckShipView::GetCabinPoint(int position) {
    CDeckCabinView* cabin = GetCabinView(position);
    return cabin != nullptr ? cabin->GetScreenPosition() : SPoint{};
}

SRect CBaseDeckShipView::GetShipRect() const {
    return sprite_ != nullptr ? sprite_->GetWindow() : SRect{};
}

std::uint32_t CBaseDeckShipView::GetShipLayer() const {
    return sprite_ != nullptr ? sprite_->GetDeckLayer() : 0;
}

// Acts only when this very cabin holds the hover, so a hover elsewhere is left alone.
void CBaseDeckShipView::ClearCabinHover(int position) {
    CDeckCabinView* cabin = GetCabinView(position);
    if (cabin != nullptr && ViewManager().GetHover() == cabin) ViewManager().ClearHover();
}

// Repaints the places from the present cabin kinds. The gauge and the load mark are copied into
// the picture, so they can be freed on return. A place whose kind is not a deck cabin kind is
// skipped and keeps what the picture already shows there.
void CBaseDeckShipView::DrawCabins() {
    if (sprite_ == nullptr) return;
    const std::unique_ptr<CSurface> gauge = CreateSuppliesGaugeSurface();
    const std::unique_ptr<CSurface> mark = CreateLoadMarkSurface();
    const int top = sprite_->GetWindow().top;
    for (int n = 0; n < kDeckCabinCount; ++n) {
        const int kind = GetCabinKind(n);
        if (!IsDeckCabinKind(kind)) continue;
        SRect square = cabinViews_[static_cast<std::size_t>(n)]->GetRect();
        // Undoes the subtraction in GetCabinOffset: with the window's top at 16, a cabin at 144 in
        // the view is painted at picture row 160.
        square = {square.left, square.top + top, square.right, square.bottom + top};
        CSurfaceBase* overlay = nullptr;
        if (kind == 9)
            overlay = gauge.get();
        else if (GetCabinGood(n) != edition::kTradeGoodNone)
            overlay = mark.get();
        sprite_->DrawPlaceTile(kind, square, overlay, false);
    }
}

// The view and the sprite must take the same offset, or the cabins would no longer lie over their
// painted tiles. The sprite's window itself stays put.
void CBaseDeckShipView::MovePicture(int offset) {
    if (sprite_ == nullptr) return;
    const SRect& window = sprite_->GetWindow();
    MoveTo({window.left - offset, window.top});
    sprite_->SetScrollOffset(offset);
    sprite_->Invalidate();
}

void CBaseDeckShipView::SetPictureOffset(int offset) {
    MovePicture(offset);
    // Told last, so that the deck screen finds the cabins at their new places when it moves its
    // own things along.
    if (auto* deck = dynamic_cast<CBaseDeckView*>(GetParent())) deck->OnShipScrolled();
}

// Returns 0 when create fails, otherwise the command that ended the modal run. Prepare runs
// between creation and activation. Detach and the pop are reached on both paths, and Detach comes
// first, while the pushed screen is still in place.
int CBaseDeckView::RunOnOwnScreen(const SSpriteScreenState& state,
                                  const std::function<int()>& create,
                                  const std::function<void()>& prepare) {
    CDisplayManager& display = GetDisplay();
    display.PushSpriteScreen(&state);
    int result = 0;
    if (create()) {
        prepare();
        ActivateView();
        result = RunModal(-1);
        DeactivateView();
    }
    Detach();
    display.PopSpriteScreen();
    return result;
}

// --- CDeckCabinView ---

CDeckCabinView::~CDeckCabinView() = default;

int CDeckCabinView::Create(int position, const SRect& rect, int id, CView* parent) {
    position_ = position;
    return CRectView::Create(rect, id, parent);
}

CBaseDeckShipView* CDeckCabinView::GetShipView() {
    return dynamic_cast<CBaseDeckShipView*>(GetParent());
}

// Takes off any earlier frame first, so a null surface simply leaves the cabin without one. The
// frame starts 2 pixels above and left of the cabin to lie round it; OnMoved uses the same
// distance.
void CDeckCabinView::ShowFrame(CSurfaceBase* surface, std::uint32_t layer) {
    HideFrame();
    if (surface == nullptr) return;
    const SPoint at = GetScreenPosition();
    frame_ = std::make_unique<CSimpleFlatSprite>(surface);
    frame_->Show({at.x - 2, at.y - 2, at.x - 2 + kFrameSide, at.y - 2 + kFrameSide}, layer);
}

void CDeckCabinView::HideFrame() {
    if (frame_ != nullptr) frame_->Hide();
    frame_.reset();
}

void CDeckCabinView::ShowGoodIcon(int good) {
    HideGoodIcon();
    CBaseDeckShipView* ship = GetShipView();
    if (ship == nullptr || good < 0 || good >= edition::kTradeGoodNone) return;
    goodIcon_ = CreateTradingItemIcon48(GetTradingItemTable().GetTradingItem(good));
    if (goodIcon_ == nullptr) return;
    const SPoint at = GetScreenPosition();
    icon_ = std::make_unique<CSimpleFlatSprite>(goodIcon_.get());
    icon_->Show({at.x + 4, at.y + 4, at.x + 52, at.y + 52}, ship->GetShipLayer() + 1);
}

// The sprite goes before the surface it draws from.
void CDeckCabinView::HideGoodIcon() {
    if (icon_ != nullptr) icon_->Hide();
    icon_.reset();
    goodIcon_.reset();
}

// Builds the tip line by line: the kind's name, then on the player's flagship (ship 0 of the
// fleet) the first name of the person posted here, then the supplies for kind 9 or the good's name
// for kind 10. The posts are kept for the flagship, hence the test on the ship number.
void CDeckCabinView::ShowTip(int good, const SRect* clip) {
    CBaseDeckShipView* ship = GetShipView();
    if (ship == nullptr) return;
    const int kind = ship->GetCabinKind(position_);
    const SCabinKind* record = GetCabinKind(kind);
    std::string text = record != nullptr ? std::string(record->name) : std::string();
    const CFleet* fleet = GetHeroFleet();
    if (fleet != nullptr && ship->GetShipNumber() == fleet->GetShipIndex(0)) {
        const int person = GetFleetTable().GetPlayerFleetData().GetPostPerson(position_);
        if (person != edition::kPersonNone) {
            if (const CPerson* who = GetPersonTable().GetPersonRecord(person))
                text += "\n" + who->GetFirstName();
        }
    }
    if (kind == 9 && ship->ShowsSupplies() && fleet != nullptr) {
        int water = 0;
        int food = 0;
        fleet->GetSupplies(water, food);
        std::array<char, 96> line{};
        const std::string w = FullWidthNumber(water);
        const std::string f = FullWidthNumber(food);
        FormatInto(line, "\n水 %s  糧食 %s", w.c_str(), f.c_str());
        text += line.data();
    } else if (kind == 10 && good >= 0 && good < edition::kTradeGoodNone) {
        text += "\n" + GetTradingItemTable().GetTradingItem(good).GetName();
    }
    const SPoint at = GetScreenPosition();
    ShowTipBalloon(text.c_str(), {at.x, at.y + kDeckCabinSide}, 2, 0, kTipLayer, clip);
}

// Works only inside a CDeckShipView and otherwise does nothing. The hidden width is rounded up to
// whole scroll units, so the cabin comes fully into view: with 16-pixel units, 40 hidden pixels
// give (40 + 15) / 16 = 3 units.
void CDeckCabinView::ScrollIntoView() {
    auto* ship = dynamic_cast<CDeckShipView*>(GetShipView());
    if (ship == nullptr) return;
    const SRect window = ship->GetShipRect();
    const SRect rect = GetScreenRect();
    const int position =
        ship->GetScrollBar() != nullptr ? ship->GetScrollBar()->GetScrollPosition() : 0;
    if (rect.left < window.left)
        ship->ScrollTo(position - (window.left - rect.left + 15) / kDeckScrollUnit);
    else if (rect.right > window.right)
        ship->ScrollTo(position + (rect.right - window.right + 15) / kDeckScrollUnit);
}

// Remark is true when the pointer enters the cabin and false when it gains the focus. The person
// can be the none number for a place without a post.
void CDeckCabinView::NotifyDeckView(bool remark) {
    CBaseDeckShipView* ship = GetShipView();
    if (ship == nullptr) return;
    auto* deck = dynamic_cast<CBaseDeckView*>(ship->GetParent());
    if (deck == nullptr) return;
    const int person = GetFleetTable().GetPlayerFleetData().GetPostPerson(position_);
    deck->OnCabinPointed(person, position_, remark, GetScreenPosition());
}

void CDeckCabinView::ClearDeckView() {
    CBaseDeckShipView* ship = GetShipView();
    if (ship == nullptr) return;
    if (auto* deck = dynamic_cast<CBaseDeckView*>(ship->GetParent())) deck->OnCabinLeft();
}

void CDeckCabinView::OnHover(int entered) {
    CBaseDeckShipView* ship = GetShipView();
    // Leaving is handled before the test for RespondsToPlaces, so the frame, tip and icon go away
    // even if the ship has stopped responding in the meantime.
    if (!entered) {
        HideIndicateFrame(HoverFrame(), this);
        HideTipBalloon();
        HideGoodIcon();
        ClearDeckView();
        ScreenEffect().GetSmokeManager().Clear();
        return;
    }
    if (ship == nullptr || !ship->RespondsToPlaces()) return;
    // The hover and focus marks are two separate frames. Style 2 stands for a cabin that has both
    // states; alone, hover uses 1 and focus 0.
    HoverFrame().ShowStyle(GetScreenRect(), IsFocused() ? 2 : 1, this, ship->GetShipLayer());
    const int good = ship->GetCabinGood(position_);
    if (good != edition::kTradeGoodNone)
        ShowGoodIcon(good);
    else
        HideGoodIcon();
    const SRect window = ship->GetShipRect();
    ShowTip(good, &window);
    NotifyDeckView(true);
}

int CDeckCabinView::SetFocusMark(int on) {
    CView::SetFocusMark(on);
    CBaseDeckShipView* ship = GetShipView();
    if (!on) {
        HideIndicateFrame(FocusFrame(), this);
        ClearDeckView();
        ScreenEffect().GetSmokeManager().Clear();
        return 1;
    }
    FocusFrame().ShowStyle(GetScreenRect(), IsHovered() ? 2 : 0, this,
                           ship != nullptr ? ship->GetShipLayer() : kIndicateFrameLayer);
    if (ship != nullptr && ship->RespondsToPlaces()) {
        // Scrolling comes first because NotifyDeckView passes on the cabin's screen position,
        // which scrolling changes.
        ScrollIntoView();
        NotifyDeckView(false);
    }
    return 1;
}

// The frame is a sprite in screen coordinates and does not follow the view by itself, so each
// scroll has to carry it along.
void CDeckCabinView::OnMoved() {
    CRectView::OnMoved();
    if (frame_ != nullptr) {
        const SPoint at = GetScreenPosition();
        frame_->MoveTo({at.x - 2, at.y - 2});
    }
}

int CDeckCabinView::Detach() {
    HideGoodIcon();
    HideFrame();
    return CView::Detach();
}

// --- CDeckShipScrollBarView ---

int CDeckShipScrollBarView::Create(CBaseDeckShipView* owner, int total, int visible, int position,
                                   std::uint32_t layer, const SRect& rect, int id, CView* parent) {
    owner_ = owner;
    return CScrollBarView::Create(kHorizontal, total, visible, position, layer, rect, id, parent);
}

void CDeckShipScrollBarView::OnChanged() {
    CScrollBarView::OnChanged();
    // The bar has no parent view, so it reports to its owner directly, with the same command that
    // ScrollTo sends.
    if (owner_ != nullptr)
        owner_->OnChildCommand(this, owner_->GetId() + CDeckShipView::kScrollBarId, NoTrigger());
}

// --- CDeckShipView ---

CDeckShipView::~CDeckShipView() = default;

// Only places with a deck cabin kind are activated. The result is the scroll bar's.
int CDeckShipView::Create(int ship, const SRect& rect, std::uint32_t layer, int id, CView* parent) {
    if (!CBaseDeckShipView::Create(ship, rect, true, layer, id, parent)) return 0;
    for (int n = 0; n < kDeckCabinCount; ++n)
        if (IsDeckCabinKind(GetCabinKind(n))) GetCabinView(n)->ActivateView();
    scrollBar_ = std::make_unique<CDeckShipScrollBarView>();
    // Created without a parent and in screen coordinates, since a child of this view would slide
    // away with the deck. The total is the full view width in units, the visible part the window's
    // width rounded up.
    const int created = scrollBar_->Create(
        this, Width() / kDeckScrollUnit, (rect.Width() + 15) / kDeckScrollUnit, 0, layer + 8,
        {rect.left, rect.bottom, rect.right, rect.bottom + kDeckScrollUnit}, id + kScrollBarId,
        nullptr);
    if (created) scrollBar_->ActivateView();
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        auto frame = std::make_unique<CSurface>();
        if (!frame->Create({kFrameSide, kFrameSide})) continue;
        frame->FillRect(nullptr, frame->ColorToPixel(kFrameKey));
        // The key must be read before the edge is drawn: afterwards the corner pixel would have
        // the edge's colour, and the edge itself would turn transparent.
        KeyOnCorner(*frame);
        const SRect edge{0, 0, kFrameSide, kFrameSide};
        frame->FrameRect(&edge, frame->ColorToPixel(kFrameColours[i]), 2);
        frames_[i] = std::move(frame);
    }
    return created;
}

int CDeckShipView::GetScrollOffset() const {
    return scrollBar_ != nullptr ? scrollBar_->GetScrollPosition() * kDeckScrollUnit : 0;
}

// The command goes out even when SetPosition reports no change, so the picture and the deck screen
// are brought up to date on every call.
void CDeckShipView::ScrollTo(int units) {
    if (scrollBar_ == nullptr) return;
    if (scrollBar_->SetPosition(units)) scrollBar_->PlaceThumb();
    OnChildCommand(scrollBar_.get(), GetId() + kScrollBarId, NoTrigger());
}

// Style 0 shows the blue frame, 1 the green one and 3 takes the frame off; any other value changes
// nothing.
void CDeckShipView::SetCabinFrame(int position, int style) {
    CDeckCabinView* cabin = GetCabinView(position);
    if (cabin == nullptr) return;
    if (style == 0 || style == 1)
        cabin->ShowFrame(frames_[static_cast<std::size_t>(style)].get(), GetShipLayer() + 1);
    else if (style == 3)
        cabin->HideFrame();
}

int CDeckShipView::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    // Reverses the numbering from Create and hands the place to the parent as command 24 and up.
    // In a view with id 100, cabin 4 has id 105, so n is 4 and the parent gets 28, with this view
    // as the sender.
    const int n = id - GetId() - 1;
    if (n >= 0 && n < kDeckCabinCount) {
        if (CView* parent = GetParent()) parent->OnChildCommand(this, n + 24, trigger);
        return 1;
    }
    if (id == GetId() + kScrollBarId) {
        SetPictureOffset(GetScrollOffset());
        return 1;
    }
    return CBaseDeckShipView::OnChildCommand(child, id, trigger);
}

int CDeckShipView::Detach() {
    // DestroyChildren does not reach the bar, which has no parent, so it is taken down here.
    if (scrollBar_ != nullptr) {
        scrollBar_->DeactivateView();
        scrollBar_->Detach();
        scrollBar_.reset();
    }
    for (auto& frame : frames_)
        frame.reset();
    return CBaseDeckShipView::Detach();
}

}  // namespace nv7::base
