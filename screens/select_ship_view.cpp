/*
 * Shows a full-screen list of ships and reports which row the player picked. A runner pushes a
 * sprite screen, creates the modal view from a request, runs it and pops the screen again. The
 * view owns an invisible frame with the close button and tabs, a list box, and the drawer that
 * paints the list's rows. The drawer reads the selected tab from the frame whenever it paints, so
 * switching tabs needs only a redraw. The list box holds pointers into the view's references and
 * drawer, so the children have to be destroyed before either is freed.
 */
#include "screens/select_ship_view.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/bitmap.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/exchange/trading_item_icon.h"
#include "ui/display/display_manager.h"
#include "ui/display/surface.h"
#include "ui/figures/offscreen_gun_picture.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/text_area.h"
#include "ui/views/button.h"
#include "world/fleet/fleet_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/ship/gun_type.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr const char* kDeckScreenPack = "deckscrn.nv7";
constexpr int kBackgroundPicture = 10;
constexpr int kFirstRowPicture = 11;
constexpr int kEmptyHoldPicture = 13;
constexpr int kFirstFittingPicture = 21;
constexpr int kFirstSailPicture = 33;
constexpr int kSaleMode = 2;
constexpr std::uint32_t kListLayer = 401;
constexpr SRect kCloseRect{560, 440, 624, 456};
constexpr SRect kFirstTabRect{24, 8, 264, 24};
constexpr const char* kTabCaptions[] = {"船內裝資訊", "船外裝資訊"};

using Picture = std::unique_ptr<CSurface>;

// A picture of the deck screens' archive, keyed on its top-left colour; none when missing.
Picture LoadDeckScreenPicture(int entry) {
    auto picture = std::make_unique<CSurface>();
    if (!picture->LoadPackImage(kDeckScreenPack, entry, false)) return nullptr;
    // The key is read from the picture's own corner pixel, so it can be set only once the image is
    // loaded.
    picture->SetColorKey(picture->MatchColor({0, 0}, -1));
    return picture;
}

// The cache entry `index` of `cache`, made on first use; none for an index the cache does not
// cover, so that a damaged or unexpected value draws nothing.
template <std::size_t N, typename Make>
CSurface* Cached(std::array<Picture, N>& cache, int index, Make make) {
    if (index < 0 || index >= static_cast<int>(N)) return nullptr;
    Picture& slot = cache[static_cast<std::size_t>(index)];
    // A maker that returns none leaves the slot empty, so a picture that could not be loaded is
    // tried again at the next draw rather than remembered as missing.
    if (!slot) slot = make(index);
    return slot.get();
}

// Accepts whatever Cached returns: with no picture, the pixels already under the rectangle, such
// as the row background, stay as they are.
void CopyAt(CSurface& surface, CSurface* picture, const SRect& rect) {
    if (picture != nullptr) surface.CopySurface(picture, &rect, nullptr);
}

// Turns an offset within a row into a rectangle on the surface. With the row's corner at (16,
// 112), left 64, top 24 and size 32 give {80, 136, 112, 168}.
SRect Square(SPoint at, int left, int top, int size) {
    return {at.x + left, at.y + top, at.x + left + size, at.y + top + size};
}

// The text goes in as an argument and not as the format, so a percent sign in a ship's name is
// printed as it stands.
void WriteAt(CTextArea& area, SPoint at, int dx, int dy, const std::string& text) {
    area.SetPen({at.x + dx, at.y + dy});
    area.Format("%s", text);
}

// A word, a space of one character and the rest, as the price and the dock line read.
void WriteSpaced(CTextArea& area, SPoint pen, const std::string& first, const std::string& rest) {
    area.SetPen(pen);
    area.Format("%s", first);
    // The pen is read back after the first word, so the second one follows a name of any length
    // without measuring it.
    const SPoint after = area.GetPen();
    area.SetPen({after.x + area.GetCharSize().cx, after.y});
    area.Format("%s", rest);
}

// Turns away a record that is not a ship as well as a ship that is not present; DrawLine then
// leaves the row unpainted.
const CShip* ShipOfRecord(CObject* record) {
    const auto* ship = dynamic_cast<const CShip*>(record);
    return ship != nullptr && ship->IsShipPresent() ? ship : nullptr;
}

// Which of the seven fitting pictures each place shows, in the order of the fittings it checks.
struct SFittingChoice {
    int fitting;
    int picture;
};
// The order of the entries is their priority. A ship with fittings 0 and 8 shows picture 0 at the
// bow, and one with only fitting 8 shows picture 6.
constexpr SFittingChoice kBowFittings[] = {{0, 0}, {6, 4}, {8, 6}};
constexpr SFittingChoice kSternFittings[] = {{1, 1}, {7, 5}};
// Fitting 3 stands before fitting 2, so a ship with both shows picture 3.
constexpr SFittingChoice kArmourFittings[] = {{3, 3}, {2, 2}};

template <std::size_t N>
int FittingPicture(const CShip& ship, const SFittingChoice (&choices)[N]) {
    for (const SFittingChoice& c : choices)
        if (ship.HasFitting(c.fitting)) return c.picture;
    // A negative number makes DrawFittings leave the place blank.
    return -1;
}

}  // namespace

SShipRowFigures GetShipRowFigures(const CShip& ship, int priceMode) {
    SShipRowFigures figures{ship.GetDurability(), ship.GetSailors()};
    // A ship fighting in a battle unit shows the unit's figures.
    CMobileShipElement& units = GetMobileShipTable();
    for (int unit = 0; unit < CMobileShipElement::kUnitCount; ++unit) {
        const CMobileShip* live = units.GetMobileShip(unit);
        // Units not in use are passed over even if their ship number matches; the first unit in
        // use with this ship's number settles the figures.
        if (live != nullptr && live->IsInUse() && live->GetShipNumber() == ship.GetIndex()) {
            figures = {live->GetDurability(), live->GetSailors()};
            break;
        }
    }
    // This comes after the search, so a ship for sale shows no sailors even when a battle unit
    // supplied the figures.
    if (priceMode == kSaleMode) figures.sailors = 0;
    return figures;
}

std::uint32_t GetShipRowPrice(const CShip& ship, const CTown& town, int priceMode) {
    // The doubling is done in 64 bits and then capped, so a doubled value of 6,000,000,000 becomes
    // 4,294,967,295 instead of wrapping round to a small price.
    std::uint64_t wide = ship.GetShipValue();
    if (priceMode == kSaleMode) wide *= 2;
    auto price = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(wide, std::numeric_limits<std::uint32_t>::max()));
    // The town's condition is applied last, to the capped 32-bit price, which the call changes in
    // place.
    town.ApplyConditionToPrice(price);
    return price;
}

// --- CSelectShipDrawLine -------------------------------------------------------------------

CSelectShipDrawLine::CSelectShipDrawLine(const CTagButtonManager& tabs,
                                         const ShipListRequest& request)
    : tabs_(tabs),
      town_(request.town >= 0 ? GetTownTable().GetTownRecord(request.town) : nullptr),
      priceMode_(request.priceMode),
      flagship_(edition::kShipNone) {
    const CFleet* fleet =
        request.fleet >= 0 ? GetFleetTable().GetFleetRecord(request.fleet) : nullptr;
    // For the hero's own fleet the flagship stays the ship none, and DrawWhereabouts goes on to
    // the dock and captain lines. For another fleet the flagship's row names the commander and the
    // other rows leave that line blank.
    if (fleet != nullptr && !fleet->IsHeroFleet()) {
        flagship_ = fleet->GetShipIndex(0);
        commander_ = fleet->GetCommander();
    }
}

int CSelectShipDrawLine::CountLoadedPictures() const {
    int n = emptyHold_ ? 1 : 0;
    // The caches are arrays of different lengths, so the counter is generic. The empty-hold
    // picture is a single pointer and is counted separately above.
    const auto count = [&n](const auto& cache) {
        for (const Picture& p : cache)
            n += p ? 1 : 0;
    };
    count(rowBackgrounds_);
    count(stills_);
    count(figureheads_);
    count(fittings_);
    count(goods_);
    count(sails_);
    count(guns_);
    return n;
}

// Paints a row in layers: the tab's background, the still picture, then the tab's figures over
// them. All offsets are counted from the row's top-left corner, so the same code serves each row.
void CSelectShipDrawLine::DrawLine(CObject* record, CTextArea& area, CSurface& surface,
                                   const SRect& rect) {
    const CShip* ship = ShipOfRecord(record);
    if (ship == nullptr) return;
    // Any selection other than 1 counts as the first tab, which keeps the index inside the
    // two-entry background cache.
    const int tab = tabs_.GetSelected() == 1 ? 1 : 0;
    const SPoint at{rect.left, rect.top};
    CopyAt(surface,
           Cached(rowBackgrounds_, tab,
                  [](int t) {
                      return LoadBoxPicture(kInfoBox2Pack, kFirstRowPicture + t,
                                            kFirstRowPicture + t);
                  }),
           rect);
    // The slot is keyed on the type number alone, so the first ship of a type to be drawn supplies
    // the still for the later ones of that type.
    CopyAt(
        surface,
        Cached(stills_, ship->GetTypeNumber(), [ship](int) { return CreateStillPicture(*ship); }),
        {at.x + 8, at.y + 8, at.x + 56, at.y + 56});
    if (tab == 0)
        DrawInterior(*ship, area, surface, at);
    else
        DrawExterior(*ship, area, surface, at);
}

void CSelectShipDrawLine::DrawInterior(const CShip& ship, CTextArea& area, CSurface& surface,
                                       SPoint at) {
    // Only the present crew comes from these figures, so it follows a battle unit or the sale
    // mode; the required and the maximum crew are read from the ship itself.
    const SShipRowFigures figures = GetShipRowFigures(ship, priceMode_);
    WriteAt(area, at, 16, 66, ship.GetShipName());
    area.SetPen({at.x + 100, at.y + 11});
    area.Format("%8s", FullWidthNumber(ship.GetWater()));
    area.SetPen({at.x + 100, at.y + 43});
    area.Format("%8s", FullWidthNumber(ship.GetFood()));
    area.SetPen({at.x + 228, at.y + 11});
    area.Format("%4s", FullWidthNumber(ship.CountCabins(kCabinStores)));
    area.SetPen({at.x + 226, at.y + 42});
    area.Format("%2s", FullWidthNumber(ship.CountCabins(kCabinGunBattery)));
    area.SetPen({at.x + 226, at.y + 67});
    area.Format("%2s", FullWidthNumber(ship.CountCabins(kCabinSailorsRoom)));
    area.SetPen({at.x + 312, at.y + 11});
    area.Format("%6s", FullWidthNumber(ship.GetRequiredSailors()));
    area.SetPen({at.x + 376, at.y + 11});
    area.Format("%6s", FullWidthNumber(figures.sailors));
    area.SetPen({at.x + 440, at.y + 11});
    area.Format("%6s", FullWidthNumber(ship.GetMaxSailors()));

    // No guns (7) or a byte outside the gun types: no gun line.
    const int gun = ship.GetGunType();
    // One test guards both the picture and the name, so GetGunTypeName is called only with 0 to 5.
    if (gun >= 0 && gun < kGunPictures) {
        CopyAt(surface, Cached(guns_, gun, [](int g) { return LoadGunPicture(g); }),
               {at.x + 252, at.y + 38, at.x + 284, at.y + 70});
        area.SetPen({at.x + 300, at.y + 35});
        area.Format("%s砲%s門", GetGunTypeName(gun), FullWidthNumber(ship.GetGunCount()));
    }

    // The card has five cells; a ship with more holds shows its first five.
    const int holds = std::min(ship.CountCabins(kCabinCargoHold), kShownHolds);
    for (int k = 0; k < holds; ++k) {
        const SShipLoad& load = ship.GetLoad(k);
        // Cells are 24 pixels wide and 36 apart, so the five left edges lie 304, 340, 376, 412 and
        // 448 pixels from the row's corner.
        const SRect cell = Square(at, 304 + 36 * k, 56, 24);
        // Empty holds are dealt with first, so the good number of an empty load is not used as an
        // index.
        if (load.IsEmpty()) {
            if (!emptyHold_)
                emptyHold_ = LoadBoxPicture(kInfoBox2Pack, kEmptyHoldPicture, kEmptyHoldPicture);
            CopyAt(surface, emptyHold_.get(), cell);
            continue;
        }
        // Cached tests the good against its 105 entries before it calls the maker, so
        // GetTradingItem is asked only for goods 0 to 104.
        CopyAt(
            surface,
            Cached(goods_, load.good,
                   [](int good) {
                       return CreateTradingItemIcon24(GetTradingItemTable().GetTradingItem(good));
                   }),
            cell);
    }
}

void CSelectShipDrawLine::DrawExterior(const CShip& ship, CTextArea& area, CSurface& surface,
                                       SPoint at) {
    const CShipType* type = ship.GetShipType();
    // Without a type record the name is empty and the suffix stands alone.
    WriteAt(area, at, 16, 66, (type != nullptr ? type->GetName() : std::string()) + "型");
    CopyAt(surface,
           Cached(figureheads_, ship.GetFigurehead(),
                  [](int code) {
                      // The cache is keyed on the figurehead's code, but the picture belongs to an
                      // item. A code whose item lies outside the item table yields no picture, and
                      // as its slot stays empty it is looked up again at the next draw.
                      const int item = ItemOfFigurehead(code);
                      return item >= 0 && item < edition::kItemCount
                                 ? LoadSmallPicture(GetItemTable().GetItem(item))
                                 : nullptr;
                  }),
           Square(at, 64, 24, 32));
    for (int mast = 0; mast < kMastCount; ++mast) {
        if (!ship.HasMast(mast)) continue;
        // Adds 2 for a square rig, 1 for an extra square sail and 2 for an extra lateen sail, so
        // the sum stays within the six sail pictures. A square-rigged mast with an extra square
        // sail gives 3, which is archive entry 36.
        const int sail = 2 * (ship.IsSquareRigged(mast) != 0 ? 1 : 0) +
                         (ship.HasExtraSquareSail(mast) ? 1 : 0) +
                         2 * (ship.HasExtraLateenSail(mast) ? 1 : 0);
        CopyAt(surface,
               Cached(sails_, sail,
                      [](int s) { return LoadDeckScreenPicture(kFirstSailPicture + s); }),
               Square(at, 142 + 55 * mast, 8, 48));
    }
    DrawFittings(ship, surface, at);

    area.SetPen({at.x + 416, at.y + 10});
    area.Format("%3d＋%3d", ship.GetMainSquareSailPower(), ship.GetForeMizzenSquareSailPower());
    area.SetPen({at.x + 416, at.y + 34});
    area.Format("%3d＋%3d", ship.GetMainLateenSailPower(), ship.GetForeMizzenLateenSailPower());
    area.SetPen({at.x + 392, at.y + 67});
    // The present durability may come from a battle unit, while the maximum below is the ship's
    // own.
    area.Format("%3d", GetShipRowFigures(ship, priceMode_).durability);
    area.SetPen({at.x + 432, at.y + 67});
    area.Format("%3d", ship.GetMaxDurability());
    DrawWhereabouts(ship, area, {at.x + 168, at.y + 66});
}

// Each of the three places shows one picture at most. Picture numbers 0 to 6 index the cache and
// stand for archive entries 21 to 27.
void CSelectShipDrawLine::DrawFittings(const CShip& ship, CSurface& surface, SPoint at) {
    const auto draw = [&](int picture, const SRect& rect) {
        if (picture < 0) return;
        CopyAt(surface,
               Cached(fittings_, picture,
                      [](int k) { return LoadDeckScreenPicture(kFirstFittingPicture + k); }),
               rect);
    };
    draw(FittingPicture(ship, kBowFittings), Square(at, 103, 24, 32));
    draw(FittingPicture(ship, kSternFittings), Square(at, 307, 24, 32));
    draw(FittingPicture(ship, kArmourFittings), Square(at, 468, 56, 24));
}

// Writes the first line that applies: the price when a town was given, the commander for another
// fleet, the dock, the towing notice, or the captain. The order of the tests decides what a ship
// shows when several would fit.
void CSelectShipDrawLine::DrawWhereabouts(const CShip& ship, CTextArea& area, SPoint pen) {
    if (town_ != nullptr) {
        char digits[64];
        // The price is cast to a signed 32-bit number, so it is capped at 2,147,483,647 first;
        // 3,000,000,000 would otherwise come out negative.
        FormatInto(digits, sizeof digits, "%16s",
                   FullWidthNumber(static_cast<std::int32_t>(
                       std::min<std::uint32_t>(GetShipRowPrice(ship, *town_, priceMode_),
                                               std::numeric_limits<std::int32_t>::max()))));
        WriteSpaced(area, pen, "價格", digits);
        return;
    }
    if (flagship_ != edition::kShipNone) {
        // Only the fleet's flagship names its commander.
        if (ship.GetIndex() == flagship_ && commander_ != nullptr) {
            area.SetPen(pen);
            area.Format("%s", commander_->GetFirstName());
        }
        // Returning here also for the fleet's other ships keeps them from falling through to the
        // dock and captain lines.
        return;
    }
    const int dock = ship.GetDockTown();
    if (const CTown* town =
            dock != edition::kTownNone ? GetTownTable().GetTownRecord(dock) : nullptr) {
        WriteSpaced(area, pen, town->GetName(), "繫留");
        return;
    }
    area.SetPen(pen);
    // This test comes before the captain's, so a ship under tow shows the notice even if it has a
    // captain.
    if (ship.IsTaken()) area.Format("%s", "拖航中");
    // A ship without a captain names nobody (not the sailor who speaks for it).
    else if (const CPerson* captain = ship.GetStoredCaptain() != edition::kPersonNone
                                          ? ship.GetCaptainRecord()
                                          : nullptr)
        area.Format("%s", captain->GetName());
}

// --- CSelectShipFrameView ------------------------------------------------------------------

CSelectShipFrameView::~CSelectShipFrameView() {
    // The tab buttons are children of this view, so they are destroyed before the faces made for
    // them are released.
    DestroyChildren();
    tabs_.ReleaseFaces();
}

int CSelectShipFrameView::Create(int tab, std::uint32_t layer, CView* parent) {
    if (!CRectView::Create({0, 0, 640, 480}, kId, parent)) return 0;
    // A close button that cannot be made does not fail the frame; GetDefaultChild and
    // GetCancelView then fall back on the base class.
    auto* close = new CPushButton();
    if (close->Create(kCloseRect, kCloseId, this))
        close->ActivateView();
    else
        delete close;
    tabs_.Create(2, kTabCaptions, 0, layer, kFirstTabRect, kFirstTabId, this);
    tabs_.Select(tab == 1 ? 1 : 0);
    return 1;
}

// The button is looked up by its id at each call, so no stored pointer can outlive it.
// GetCancelView works the same way.
CView* CSelectShipFrameView::GetDefaultChild() {
    CView* close = FindChild(kCloseId);
    return close != nullptr ? close : CRectView::GetDefaultChild();
}

CView* CSelectShipFrameView::GetCancelView() {
    CView* close = FindChild(kCloseId);
    return close != nullptr ? close : CRectView::GetCancelView();
}

int CSelectShipFrameView::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    // Tab ids start at 2, so ids 2 and 3 select tabs 0 and 1. The selection has to change before
    // the command goes on, because the parent answers it by redrawing rows that read the selected
    // tab.
    if (id >= kFirstTabId) tabs_.Select(id - kFirstTabId);
    if (CView* parent = GetParent()) return parent->OnChildCommand(child, id, trigger);
    return 1;
}

int CSelectShipFrameView::Detach() {
    DestroyChildren();
    tabs_.ReleaseFaces();
    return CRectView::Detach();
}

// --- CSelectShipView -----------------------------------------------------------------------

CSelectShipView::~CSelectShipView() {
    CSelectShipView::Release();
}

int CSelectShipView::Create(const ShipListRequest& request, std::uint32_t layer) {
    objectRefs_.clear();
    // The references keep the order of the request, so a row number of the list is also an index
    // into request.ships.
    for (const int ship : request.ships)
        objectRefs_.push_back(MakeObjectRef(static_cast<int>(ClassCode::Ship), ship));
    if (!CSurfaceSpriteView::Create(layer, {0, 0, 640, 480}, -1, nullptr)) return 0;
    DrawBoxPicture(*this, kInfoBox2Pack, kBackgroundPicture, kBackgroundPicture);

    auto* frame = new CSelectShipFrameView();
    if (!frame->Create(request.tab, layer, this)) {
        delete frame;
        Release();
        return 0;
    }
    frame->ActivateView();
    // The drawer keeps a reference to the frame's tabs, so the frame is made first and has to
    // exist as long as rows are drawn.
    drawer_ = std::make_unique<CSelectShipDrawLine>(frame->GetTabs(), request);

    const int count = static_cast<int>(objectRefs_.size());
    // The list is only as tall as its rows: three ships end it at 24 + 3 * 88 = 288, five or more
    // at 464. An empty request still gets a rectangle one row high.
    const int shown = std::clamp(count, 1, kShownRows);
    auto* list = new CObjectListBox();
    // The list box gets plain pointers to the array and the drawer, so objectRefs_ must not grow
    // or be cleared while the list exists.
    list->SetRows(objectRefs_.data(), drawer_.get());
    if (list->Create(
            kRowHeight, 16, count, 0, layer,
            {kListRect.left, kListRect.top, kListRect.right, kListRect.top + kRowHeight * shown},
            kListId, this))
        list->ActivateView();
    else
        delete list;
    return 1;
}

int CSelectShipView::Run() {
    ActivateView();
    const int result = RunModal(-1);
    DeactivateView();
    // OnChildCommand ends the run with 0 for a chosen row and 1 for the close button; any result
    // but 0 is reported as no choice.
    if (result != 0) return -1;
    CObjectListBox* list = GetList();
    return list != nullptr ? list->GetSelectedRow() : -1;
}

// May run several times, as Detach, the runner and the destructor each call it; IsCreated keeps
// the children and the surface from being taken down twice.
void CSelectShipView::Release() {
    if (IsCreated()) {
        DestroyChildren();
        CSurfaceSpriteView::Release();
    }
    // Freed only after the children are gone, because the list box points to both the drawer and
    // the references.
    drawer_.reset();
    objectRefs_.clear();
}

int CSelectShipView::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

// Names the frame and not the button itself; the frame's own GetDefaultChild then leads on to the
// close button.
CView* CSelectShipView::GetDefaultChild() {
    CView* frame = FindChild(CSelectShipFrameView::kId);
    return frame != nullptr ? frame : CSurfaceSpriteView::GetDefaultChild();
}

CView* CSelectShipView::GetCancelView() {
    CView* frame = FindChild(CSelectShipFrameView::kId);
    return frame != nullptr ? frame : CSurfaceSpriteView::GetCancelView();
}

CObjectListBox* CSelectShipView::GetList() {
    return dynamic_cast<CObjectListBox*>(FindChild(kListId));
}

// The frame holds the selection, so this has to be asked before Release; without a frame the
// answer is tab 0.
int CSelectShipView::GetShownTab() {
    auto* frame = dynamic_cast<CSelectShipFrameView*>(FindChild(CSelectShipFrameView::kId));
    return frame != nullptr ? frame->GetTabs().GetSelected() : 0;
}

void CSelectShipView::SelectTab(int tab) {
    if (auto* frame = dynamic_cast<CSelectShipFrameView*>(FindChild(CSelectShipFrameView::kId)))
        frame->GetTabs().Select(tab);
    // A row reads the selected tab only when it is painted, so the visible rows have to be redrawn
    // after the change.
    if (CObjectListBox* list = GetList()) list->RedrawRows();
}

int CSelectShipView::OnChildCommand(CView*, int id, const STriggerState&) {
    switch (id) {
        case kListId:
            // A show-only list ignores the rows.
            if (chooseMode_) EndModal(0);
            return 1;
        // The close button and the tabs are the frame's children; their commands arrive here
        // because the frame passes them on.
        case CSelectShipFrameView::kCloseId:
            PlayViewEffect(kEffectCancelled);
            EndModal(1);
            return 1;
        case CSelectShipFrameView::kFirstTabId:
        case CSelectShipFrameView::kFirstTabId + 1:
            // The frame has already selected the tab by now, so a redraw is enough.
            if (CObjectListBox* list = GetList()) list->RedrawRows();
            return 1;
        default:
            return 1;
    }
}

// --- Runners -------------------------------------------------------------------------------

namespace {

int RunShipList(ShipListRequest& request, bool chooseMode) {
    CDisplayManager& display = GetDisplay();
    display.PushSpriteScreen(nullptr);
    int row = -1;
    {
        CSelectShipView view(chooseMode);
        if (view.Create(request, kListLayer)) {
            row = view.Run();
            // Read before Release destroys the frame. If the view could not be created, the
            // request keeps the tab it came with.
            request.tab = view.GetShownTab();
        }
        // The view is released and leaves its scope before the sprite screen it was made on is
        // popped.
        view.Release();
    }
    display.PopSpriteScreen();
    // A row outside the request counts as no choice, so a caller may use any result of 0 or more
    // as an index into request.ships.
    return row >= 0 && row < static_cast<int>(request.ships.size()) ? row : -1;
}

}  // namespace

int ChooseShip(ShipListRequest& request) {
    return RunShipList(request, true);
}

// The row is dropped; what the caller gets back is the tab in the request.
void ShowShipList(ShipListRequest& request) {
    RunShipList(request, false);
}

int ChooseFleetShip(int tab, bool leaveOutFlagship) {
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return edition::kShipNone;
    // The request only refers to this array, so it has to live until ChooseShip returns.
    std::array<int, kFleetShipPlaces> ships{};
    const int count = hero->ListShipIndices(ships, leaveOutFlagship, true);
    if (count <= 0) return edition::kShipNone;
    ShipListRequest request;
    request.ships = std::span<const int>(ships.data(), static_cast<std::size_t>(count));
    // The tab is a copy, so the one the player last looked at does not go back to the caller here.
    request.tab = tab;
    const int row = ChooseShip(request);
    return row >= 0 ? ships[static_cast<std::size_t>(row)] : edition::kShipNone;
}

}  // namespace nv7
