/*
 * Shows one sea area, or the whole world, in the map window. Create copies the area's picture onto
 * the route map's background and adds the route lines and the village, fleet and town markers,
 * placed by mapping the area's world rectangle onto the view. A pressed town or fleet comes back
 * through OnChildCommand, which gathers the markers stacked at that point and, when there are
 * several, offers a menu before passing the command to the parent. The tip state remembers which
 * object is named, so an unchanged balloon is left alone. ClearMap takes everything down again,
 * views before the pictures they use.
 */
#include "sea/maps/sea_area_map_view.h"

#include <algorithm>
#include <cstdlib>

#include "sea/maps/route_map.h"
#include "sea/maps/sea_area_map_objects.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/balloon.h"
#include "world/fleet/fleet_element.h"
#include "world/routes/town_route.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/village_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr const char* kRouteMapPictures = "RouteMap.nv7";
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
constexpr SSize kMarkerSize{16, 16};
constexpr int kVillagePicture = 13;
constexpr int kFirstFleetPicture = 4;
constexpr int kRetreatOrder = 6;
constexpr int kTipPlacementAbove = 0;
constexpr int kTipPlacementBelow = 2;

// The view's size with its origin at (0, 0), because markers are placed relative to the view and
// not to the screen.
SRect ViewBounds() {
    return {0, 0, kRouteMapViewRect.right - kRouteMapViewRect.left,
            kRouteMapViewRect.bottom - kRouteMapViewRect.top};
}

// A centre of (100, 50) gives (92, 42)-(108, 58).
SRect MarkerRect(SPoint centre) {
    return {centre.x - kMarkerSize.cx / 2, centre.y - kMarkerSize.cy / 2,
            centre.x + kMarkerSize.cx / 2, centre.y + kMarkerSize.cy / 2};
}

std::unique_ptr<CSurface> LoadMarker(int entry) {
    auto picture = std::make_unique<CSurface>();
    if (!picture->LoadIndexedImage(kRouteMarkerPack, entry, 0, false)) return nullptr;
    // The top-left pixel decides which colour is transparent, so it has to be background in every
    // marker picture.
    picture->SetColorKey(picture->MatchColor({0, 0}, -1));
    return picture;
}

// Two markers stacked, the first on top: a town's plain and marked frames.
std::unique_ptr<CSurface> StackMarkers(int first, int second) {
    auto top = LoadMarker(first);
    auto bottom = LoadMarker(second);
    auto both = std::make_unique<CSurface>();
    if (!top || !bottom || !both->Create({kMarkerSize.cx, 2 * kMarkerSize.cy})) return nullptr;
    // Rows 0-15 become frame 0 and rows 16-31 frame 1, the frame SetMarked selects for a marked
    // town.
    const SRect upper{0, 0, kMarkerSize.cx, kMarkerSize.cy};
    const SRect lower{0, kMarkerSize.cy, kMarkerSize.cx, 2 * kMarkerSize.cy};
    both->CopySurface(top.get(), &upper, nullptr);
    both->CopySurface(bottom.get(), &lower, nullptr);
    // The surface has a single key, read from the upper frame's corner, so the lower frame's
    // background must have the same colour to be transparent.
    both->SetColorKey(both->MatchColor({0, 0}, -1));
    return both;
}

bool InRect(const SSeaArea& area, SWorldPoint p) {
    return area.Contains(p.x, p.y);
}

// A fleet the player sees on the map besides his own side's: met, just encountered, or lying
// in the town where the hero's fleet lies; never a retreating one.
bool IsNearbyFleet(const CFleet& fleet) {
    // Tested before the flags, so a known fleet on this order is left out as well.
    if (fleet.GetOrder() == kRetreatOrder) return false;
    if (fleet.GetFlags() & (CFleet::kKnown | CFleet::kEncounterMark)) return true;
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return false;
    const int town = hero->GetTownIndex();
    // The record test matters when the hero is in no town: without it, other fleets in no town
    // would compare equal to his.
    return GetTownTable().GetTownRecord(town) != nullptr && fleet.GetTownIndex() == town;
}

// One-pixel line by Bresenham's steps, clipped to the surface.
void DrawLine(platform::LockedPixels& pixels, SPoint a, SPoint b, std::uint16_t colour) {
    // dy is kept negative, so one error term serves both axes. From (0, 0) to (3, 1) it starts at
    // 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        // Clipping is per pixel: either end may lie outside the surface, and the walk still runs
        // its whole length.
        if (a.x >= 0 && a.x < pixels.width && a.y >= 0 && a.y < pixels.height)
            pixels.Row(a.y)[a.x] = colour;
        // Tested after plotting, so a line of no length still sets one pixel.
        if (a.x == b.x && a.y == b.y) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            a.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            a.y += sy;
        }
    }
}

}  // namespace

// A chosen force's routes share the red of the highlighted ones; the force's number does not
// change the colour. The dark colour is left for plain routes with no force chosen.
ColorRef GetRouteColour(bool highlight, int force) {
    return highlight || force != kRouteForceNone ? MakeColorRef(255, 64, 64)
                                                 : MakeColorRef(0, 32, 0);
}

// Towns and fleets can be stacked in a menu. The villages' numbers lie between the two ranges and
// are left out, so a village's command is passed straight on.
bool IsPileObjectId(int id) {
    namespace rc = route_command;
    return (id >= rc::kFirstTown && id < rc::kFirstVillage) ||
           (id >= rc::kFirstFleet && id < rc::kEnd);
}

// ---- the route lines ----

int CSeaAreaRouteSprite::Create(const SRect& screenRect) {
    screenRect_ = screenRect;
    if (!CSurface::Create({screenRect.right - screenRect.left, screenRect.bottom - screenRect.top}))
        return 0;
    FillRect(nullptr, ColorToPixel(kMagenta));
    // The key is read back from the filled surface, so it is the value the pixels really hold
    // after conversion to the display's format.
    SetColorKey(MatchColor({0, 0}, -1));
    return 1;
}

int CSeaAreaRouteSprite::DrawRoutes(int area, int force, std::uint32_t layer,
                                    const SRect& worldRect) {
    // An area without a record draws nothing and answers 0.
    if (GetSeaArea(area) == nullptr || !IsCreated()) return 0;
    FillRect(nullptr, ColorToPixel(kMagenta));
    // A surface that came back from a loss reads its fill as 0; the second fill takes.
    if (MatchColor({GetWidth() - 1, GetHeight() - 1}, -1) == 0)
        FillRect(nullptr, ColorToPixel(kMagenta));
    // The segments of this area are gathered once, so each drawing pass below tests only these.
    std::vector<int> listed;
    for (int n = 0; n < kRouteSegmentCount; ++n) {
        const SRouteSegment* segment = GetRouteSegment(n);
        if (segment != nullptr && segment->BothTownsInUse() && segment->TouchesSeaArea(area, false))
            listed.push_back(n);
    }
    int drawn = 0;
    // The test is a plain function pointer, so the lambdas passed in cannot capture; the force
    // reaches them as an argument instead.
    auto draw = [&](bool wanted(const SRouteSegment&, int), ColorRef colour, int f) {
        for (int n : listed) {
            if (!wanted(*GetRouteSegment(n), f)) continue;
            DrawSegment(n, worldRect, colour);
            ++drawn;
        }
    };
    // With no force chosen, the plain routes go first and the player's shared ones second, so that
    // the red lies on top where lines cross. With a force chosen, only the segments whose two
    // towns it shares are drawn.
    if (force == kRouteForceNone) {
        draw([](const SRouteSegment& s, int) { return !s.BothTownsPlayerShared(); },
             GetRouteColour(false, kRouteForceNone), force);
        draw([](const SRouteSegment& s, int) { return s.BothTownsPlayerShared(); },
             GetRouteColour(true, force), force);
    } else {
        draw([](const SRouteSegment& s, int f) { return s.BothTownsShared(f); },
             GetRouteColour(true, force), force);
    }
    // With nothing drawn the sprite is not shown, so after a Hide it stays hidden.
    if (drawn > 0) Show(screenRect_, layer);
    return drawn;
}

void CSeaAreaRouteSprite::DrawSegment(int segment, const SRect& worldRect, ColorRef colour) {
    const SRouteSegment* record = GetRouteSegment(segment);
    if (record == nullptr) return;
    std::array<SWorldPoint, kRouteWaypointCount> points{};
    const int count = record->GetWaypointPoints(points);
    platform::LockedPixels pixels;
    // The count is tested before the lock, so a route of fewer than two points returns without
    // holding the surface.
    if (count < 2 || !Lock(pixels)) return;
    const auto pixel = static_cast<std::uint16_t>(ColorToPixel(colour));
    const SRect surface = GetBounds();
    SPoint from = MapPointBetweenRects(worldRect, {points[0].x, points[0].y}, surface);
    for (int i = 1; i < count; ++i) {
        const auto& p = points[static_cast<std::size_t>(i)];
        const SPoint to = MapPointBetweenRects(worldRect, {p.x, p.y}, surface);
        DrawLine(pixels, from, to, pixel);
        // Each piece starts where the last one ended, so the line has no gaps; n points give n - 1
        // pieces.
        from = to;
    }
    Unlock();
    Invalidate();
}

// ---- the pile menu ----

CPileMenuData::CPileMenuData(const CPileMaster& pile, SPoint anchor)
    : pile_(pile), anchor_(anchor) {
    // An object without a record still gets an empty name, which keeps the names at the same
    // indices as the pile.
    for (CSeaAreaMapObject* object : pile_) {
        const CObject* record = object->GetMapObject();
        names_.push_back(record != nullptr ? record->GetName() : "");
    }
}

// One more than the pile, for the cancel entry behind it: three markers give four entries, with
// cancel at index 3.
int CPileMenuData::GetCount() {
    return static_cast<int>(pile_.size()) + 1;
}

const char* CPileMenuData::GetText(int i) {
    if (i >= 0 && i < static_cast<int>(names_.size()))
        return names_[static_cast<std::size_t>(i)].c_str();
    return "取消";
}

// A marker that cannot be selected stays listed but disabled; the cancel entry is enabled in every
// menu.
int CPileMenuData::IsEnabled(int i) {
    if (i >= 0 && i < static_cast<int>(pile_.size()))
        return pile_[static_cast<std::size_t>(i)]->IsMapSelectable();
    return 1;
}

int CPileMenuData::GetCancelIndex() {
    return static_cast<int>(pile_.size());
}

// Items form a staircase, 16 to the right and one height plus 4 down each. Three items of 100 x 20
// take 132 x 68, so on a display 640 wide an anchor at x 600 moves left to 508, and the last item
// starts at x 540.
SPoint CPileMenuData::GetItemPosition(int k, int shown, SSize size) {
    const int blockWidth = size.cx + 16 * (shown - 1);
    const int blockHeight = shown * size.cy + 4 * (shown - 1);
    CDisplayManager& display = GetDisplay();
    const int x = anchor_.x <= 0 ? 0 : std::min(anchor_.x, display.GetWidth() - blockWidth);
    const int y = anchor_.y <= 0 ? 0 : std::min(anchor_.y, display.GetHeight() - blockHeight);
    return {x + 16 * k, y + k * (size.cy + 4)};
}

// ---- the map view ----

CSeaAreaMapView::CSeaAreaMapView() = default;

CSeaAreaMapView::~CSeaAreaMapView() {
    ClearMap();
}

SRect CSeaAreaMapView::WorldRect() const {
    const SSeaArea* record = GetSeaAreaRecord(area_);
    if (record == nullptr) return {};
    return {record->left, record->top, record->right, record->bottom};
}

SPoint CSeaAreaMapView::MapToView(SWorldPoint point) const {
    // Without a record the world rectangle is empty and there is nothing to scale from.
    if (GetSeaAreaRecord(area_) == nullptr) return {};
    return MapPointBetweenRects(WorldRect(), {point.x, point.y}, ViewBounds());
}

template <class T>
T* CSeaAreaMapView::AddMarker(std::unique_ptr<T> marker) {
    // Taken before the move empties the pointer. The marker belongs to children_, and the raw
    // pointer holds until ClearMap.
    T* raw = marker.get();
    children_.push_back(std::move(marker));
    return raw;
}

int CSeaAreaMapView::Create(int area, std::uint32_t layer, int id, CRouteMap* parent) {
    const SSeaArea* record = GetSeaAreaRecord(area);
    if (record == nullptr) return 0;
    area_ = area;
    layer_ = layer;
    routeMap_ = parent;
    if (!CRectView::Create(kRouteMapViewRect, id, parent)) {
        // Back to the value ClearMap leaves, so a failed creation does not look like a shown area.
        area_ = 9;
        return 0;
    }
    if (parent != nullptr) {
        CSurface picture;
        // The view's rectangle is used as it stands because the background is addressed in screen
        // coordinates.
        if (picture.LoadLinkImage(kRouteMapPictures, area, false))
            parent->GetBackground().CopySurface(&picture, &kRouteMapViewRect, nullptr);
    }
    villagePicture_ = LoadMarker(kVillagePicture);
    PlaceVillages();
    if (area == kSeaAreaWholeWorld) PlaceWorldCovers();
    // Comes after the covers, so the picture and the black patches are repainted together.
    if (parent != nullptr) parent->GetBackground().Invalidate();
    routeSprite_ = std::make_unique<CSeaAreaRouteSprite>();
    if (routeSprite_->Create(kRouteMapViewRect)) {
        routeSprite_->DrawRoutes(GetSeaArea(area) != nullptr ? area : kSeaAreaNone, routeForce_,
                                 layer, WorldRect());
    } else {
        // The map goes on without route lines; SetRouteForce and ClearMap test for the missing
        // sprite.
        routeSprite_.reset();
    }
    // Picture i is entry 4 + i and serves the fleets of relation i. The markers keep plain
    // pointers to these pictures, so they are loaded before PlaceFleets.
    for (int i = 0; i < static_cast<int>(fleetPictures_.size()); ++i)
        fleetPictures_[static_cast<std::size_t>(i)] = LoadMarker(kFirstFleetPicture + i);
    PlaceFleets();
    // Index 0 is for towns and 1 for cities, each with its plain frame above its marked one.
    townPictures_[0] = StackMarkers(0, 1);
    townPictures_[1] = StackMarkers(2, 3);
    PlaceTowns();
    // Needs the town markers in place, and starts with the towns of the hero's own force.
    MarkForceTowns(kRouteForceNone);
    return 1;
}

void CSeaAreaMapView::PlaceVillages() {
    const SSeaArea* record = GetSeaAreaRecord(area_);
    const CVillageElement& villages = GetVillageTable();
    for (int v = 0; v < CVillageElement::kCount; ++v) {
        const SWorldPoint at = villages.GetVillage(v).GetPosition();
        if (!villages.IsKnown(v) || !InRect(*record, at)) continue;
        auto marker = std::make_unique<CSeaAreaVillageView>();
        if (!marker->Create(villagePicture_.get(), 1, layer_ + 1, MarkerRect(MapToView(at)),
                            route_command::kFirstVillage + v, this))
            continue;
        AddMarker(std::move(marker))->ActivateView();
    }
}

void CSeaAreaMapView::PlaceWorldCovers() {
    CSurface& background = routeMap_->GetBackground();
    for (const SMapCover& c : UnknownVillageCovers()) {
        const SPoint a = MapToView(c.at);
        const SPoint b = MapToView({c.at.x + c.size.x, c.at.y + c.size.y});
        // A cover too small to fill a pixel at this scale is skipped.
        if (a.x >= b.x || a.y >= b.y) continue;
        // MapToView answers in view coordinates, so the view's corner is added to reach the
        // background's.
        const SRect cover{a.x + kRouteMapViewRect.left, a.y + kRouteMapViewRect.top,
                          b.x + kRouteMapViewRect.left, b.y + kRouteMapViewRect.top};
        background.FillRect(&cover, background.ColorToPixel(kBlack));
    }
    // Areas 0-6 get the commands 15-21. The buttons use view coordinates, without the shift the
    // covers needed.
    for (int area = 6; area >= 0; --area) {
        const SSeaArea* record = GetSeaArea(area);
        const SPoint a = MapToView({record->left, record->top});
        const SPoint b = MapToView({record->right, record->bottom});
        auto button = std::make_unique<CSeaAreaAreaView>();
        if (!button->Create({a.x, a.y, b.x, b.y}, area, this)) continue;
        AddMarker(std::move(button))->ActivateView();
    }
}

void CSeaAreaMapView::PlaceFleets() {
    const SSeaArea* record = GetSeaAreaRecord(area_);
    if (record == nullptr) return;
    for (int f = edition::kFleetCount - 1; f >= 0; --f) {
        const CFleet& fleet = GetFleetTable().GetFleet(f);
        if (!fleet.IsInUse() || fleet.GetCommanderIndex() == kCreatureCommander) continue;
        if (routeMap_ != nullptr && !routeMap_->IsFleetShown(f)) continue;
        const SWorldPoint at = fleet.GetCurrentPosition();
        const bool ours =
            fleet.IsHeroFleet() || fleet.IsHeroForceFleet() || fleet.IsForceHeadedByHero();
        if (!InRect(*record, at) || !(ours || IsNearbyFleet(fleet))) continue;
        // Kept within 0-7 because it indexes the fleet pictures below.
        const int relation = std::clamp(fleet.GetRelationToHero(), 0, 7);
        // Routes lie on the base layer, towns and villages at +1, fleets at +2 and the hero's at
        // +3, so no other fleet covers his.
        const std::uint32_t layer = layer_ + (fleet.IsHeroFleet() ? 3 : 2);
        auto marker = std::make_unique<CSeaAreaFleetView>();
        if (!marker->Create(fleetPictures_[static_cast<std::size_t>(relation)].get(), 1, layer,
                            MarkerRect(MapToView(at)), route_command::kFirstFleet + f, this))
            continue;
        // An unselectable fleet is still drawn and still has its tip; a press on it just does
        // nothing.
        marker->SetMapSelectable(routeMap_ == nullptr || routeMap_->IsFleetSelectable(f));
        // A second, non-owning pointer for lookup by fleet number; it has to be cleared together
        // with children_.
        fleetMarkers_[static_cast<std::size_t>(f)] = AddMarker(std::move(marker));
        fleetMarkers_[static_cast<std::size_t>(f)]->ActivateView();
    }
}

void CSeaAreaMapView::PlaceTowns() {
    const int shownArea = GetSeaArea(area_) != nullptr ? area_ : kSeaAreaNone;
    std::vector<int> towns;
    // The route map alone decides which towns appear, so a derived map can show its own choice;
    // without a route map all are placed.
    for (int t = 0; t < edition::kTownCount; ++t)
        if (routeMap_ == nullptr || routeMap_->IsTownShown(t, shownArea)) towns.push_back(t);
    for (int t : towns) {
        const CTown& town = GetTownTable().GetTown(t);
        auto marker = std::make_unique<CSeaAreaTownView>();
        if (!marker->Create(townPictures_[town.IsCity() ? 1 : 0].get(), 2, layer_ + 1,
                            MarkerRect(MapToView(town.GetPosition())),
                            route_command::kFirstTown + t, this))
            continue;
        CSeaAreaTownView* placed = AddMarker(std::move(marker));
        // Called before activation, so a sprite attached here becomes visible together with its
        // marker.
        if (routeMap_ != nullptr) routeMap_->OnTownPlaced(*placed);
        placed->ActivateView();
    }
}

CSeaAreaFleetView* CSeaAreaMapView::GetFleetMarker(int fleet) const {
    return fleet >= 0 && fleet < edition::kFleetCount
               ? fleetMarkers_[static_cast<std::size_t>(fleet)]
               : nullptr;
}

void CSeaAreaMapView::MarkForceTowns(int force) {
    if (force == kRouteForceNone) force = HeroForceIndex();
    for (CView* c = HeadChild(); c != nullptr; c = c->NextSibling()) {
        if (c->GetId() < route_command::kFirstTown || c->GetId() >= route_command::kFirstVillage)
            continue;
        auto* marker = dynamic_cast<CSeaAreaTownView*>(c);
        if (marker == nullptr) continue;
        const CTown* town = GetTownTable().GetTownRecord(marker->GetTownIndex());
        // Any share above 0 counts. Unmatched towns are set back to the plain frame, so the marks
        // of an earlier force disappear.
        marker->SetMarked(town != nullptr && town->GetShare(force) > 0);
    }
}

void CSeaAreaMapView::SetRouteForce(int force) {
    if (force == routeForce_) return;
    // Kept even when there is no sprite, since a later Create draws with it.
    routeForce_ = force;
    if (!routeSprite_) return;
    // Read before Hide. If it is 0, the redraw falls back on the map's own layer.
    const std::uint32_t layer = routeSprite_->GetLayer();
    routeSprite_->Hide();
    routeSprite_->DrawRoutes(GetSeaArea(area_) != nullptr ? area_ : kSeaAreaNone, routeForce_,
                             layer != 0 ? layer : layer_, WorldRect());
}

void CSeaAreaMapView::OnShow() {
    HideTipBalloon();
}

void CSeaAreaMapView::OnHide() {
    HideTipBalloon();
}

int CSeaAreaMapView::Detach() {
    ClearMap();
    return 1;
}

void CSeaAreaMapView::ClearMap() {
    if (routeSprite_) {
        routeSprite_->Hide();
        routeSprite_.reset();
    }
    if (tipObject_ != kNoObjectRef) HideTipBalloon();
    tipObject_ = kNoObjectRef;
    tipSeveral_ = false;
    // The markers are detached and freed before the pictures, because they were created with plain
    // pointers to them.
    for (auto& child : children_)
        child->Detach();
    children_.clear();
    // These pointed at the markers just freed.
    fleetMarkers_.fill(nullptr);
    villagePicture_.reset();
    for (auto& picture : townPictures_)
        picture.reset();
    for (auto& picture : fleetPictures_)
        picture.reset();
    CRectView::Detach();
    area_ = 9;
}

// ---- piles and tips ----

void CSeaAreaMapView::BuildPile(CPileMaster& pile, SPoint point) {
    pile.clear();
    for (CView* c = HeadChild(); c != nullptr; c = c->NextSibling()) {
        if (!c->IsShown() || !IsPileObjectId(c->GetId())) continue;
        const SPoint at = c->GetPosition();
        // A child tests points in its own coordinates: for a marker at (92, 42), the view point
        // (100, 50) becomes (8, 8).
        if (!c->HitTest({point.x - at.x, point.y - at.y})) continue;
        if (auto* object = dynamic_cast<CSeaAreaMapObject*>(c)) pile.push_back(object);
    }
}

int CSeaAreaMapView::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    CView* parent = GetParent();
    if (parent == nullptr) return 0;
    if (!IsPileObjectId(id)) return parent->OnChildCommand(this, id, trigger);
    // The pointer's place on the view: where the press was, or the marker's centre for a key.
    auto* sender = dynamic_cast<CSeaAreaMapObject*>(child);
    SPoint point{};
    if (child != nullptr) {
        const SPoint at = child->GetPosition();
        // A key press has no pointer position, so the marker's centre stands in for it; a pointer
        // press is given relative to the marker and is shifted into the view.
        point = trigger.fromKeyboard != 0 || sender == nullptr
                    ? SPoint{at.x + kMarkerSize.cx / 2, at.y + kMarkerSize.cy / 2}
                    : SPoint{at.x + trigger.point.x, at.y + trigger.point.y};
    }
    CPileMaster pile;
    BuildPile(pile, point);
    // An empty pile, as when the point lies outside the sender, is handled like a single marker.
    // An unselectable one answers 1, so the map keeps running.
    if (pile.size() < 2) {
        if (sender != nullptr && sender->IsMapSelectable())
            return parent->OnChildCommand(this, id, trigger);
        return 1;
    }
    const SPoint anchor = sender != nullptr ? sender->GetScreenPosition() : GetScreenPosition();
    CPileMenuData menu(pile, anchor);
    const int choice = RunMenu(menu);
    // Cancel has the index pile.size(), so it ends here together with a negative choice, and
    // nothing is dispatched.
    if (choice < 0 || choice >= static_cast<int>(pile.size())) return 1;
    // The chosen marker's identifier goes on, which need not be that of the marker pressed.
    return parent->OnChildCommand(this, pile[static_cast<std::size_t>(choice)]->GetId(), trigger);
}

CSeaAreaMapObject* CSeaAreaMapView::FindMarkerOf(ObjectRef ref) {
    for (CView* c = HeadChild(); c != nullptr; c = c->NextSibling()) {
        auto* object = dynamic_cast<CSeaAreaMapObject*>(c);
        if (object == nullptr) continue;
        const CObject* record = object->GetMapObject();
        // Class code and index together identify a record, so a town and a fleet of the same
        // number are not confused.
        if (record != nullptr && MakeObjectRef(static_cast<int>(record->GetClassCode()),
                                               record->GetObjectIndex()) == ref)
            return object;
    }
    return nullptr;
}

void CSeaAreaMapView::ShowObjectTip(CSeaAreaMapObject* object, const SPoint* anchor) {
    // A null object means the one already named: its marker is looked up again, and the balloon
    // changes only if the pile there has become single or several.
    if (object == nullptr) {
        if (tipObject_ == kNoObjectRef) return;
        object = FindMarkerOf(tipObject_);
        if (object == nullptr) return;
    }
    const CObject* record = object->GetMapObject();
    if (record == nullptr) return;
    const SPoint at = object->GetPosition();
    CPileMaster pile;
    BuildPile(pile, {at.x + kMarkerSize.cx / 2, at.y + kMarkerSize.cy / 2});
    const bool several = pile.size() > 1;
    const ObjectRef ref =
        MakeObjectRef(static_cast<int>(record->GetClassCode()), record->GetObjectIndex());
    // Pointer moves arrive continually; without this test each would rebuild the same balloon.
    if (ref == tipObject_ && several == tipSeveral_) return;
    const auto* locator = dynamic_cast<const CLocator*>(record);
    const std::string text =
        routeMap_ != nullptr ? routeMap_->GetTipText(*record, locator, several) : record->GetName();
    const SRect clip = GetScreenRect();
    const SPoint where = anchor != nullptr ? *anchor : object->GetScreenPosition();
    // Two layers above the hero's fleet, the topmost marker, and clipped to the map window.
    ShowTipBalloon(text.c_str(), where, kTipPlacementAbove, kBlack, layer_ + 5, &clip);
    tipObject_ = ref;
    tipSeveral_ = several;
}

void CSeaAreaMapView::SetObjectTip(CSeaAreaMapObject* object, SPoint anchor) {
    if (object != nullptr) {
        ShowObjectTip(object, &anchor);
        return;
    }
    // Forgotten along with the balloon; otherwise ShowObjectTip would take the next visit to the
    // same marker for unchanged and show nothing.
    tipObject_ = kNoObjectRef;
    tipSeveral_ = false;
    HideTipBalloon();
}

void CSeaAreaMapView::ShowAreaTip(int area, SPoint anchor) {
    const SSeaArea* record = GetSeaArea(area);
    // An area without a record hides the balloon, which is how leaving an area button ends its
    // tip.
    if (record == nullptr) {
        HideTipBalloon();
        return;
    }
    const SRect clip = GetScreenRect();
    ShowTipBalloon(record->name, anchor, kTipPlacementBelow, kBlack, layer_ + 5, &clip);
}

}  // namespace nv7
