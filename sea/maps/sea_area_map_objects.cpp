/*
 * Ties the map's markers to the world records they stand for. A marker's view identifier is its
 * command number, and subtracting the first number of its range gives the town, village, fleet or
 * area index. Pointer movement is passed on to the parent map view, which shows and hides the
 * tips. A town marker can also own an extra sprite, which follows its visibility and goes when the
 * marker is detached or destroyed.
 */
#include "sea/maps/sea_area_map_objects.h"

#include "sea/maps/route_map.h"
#include "sea/maps/sea_area_map_view.h"
#include "world/fleet/fleet_element.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/village_element.h"
#include "world/world.h"

namespace nv7 {

// ---- markers ----

int CSeaAreaMapObject::Create(CSurfaceBase* picture, int frames, std::uint32_t layer,
                              const SRect& rect, int id, CSeaAreaMapView* parent) {
    if (!CSimpleFlatSpriteView::Create(picture, layer, rect, id, parent)) return 0;
    if (frames > 1) SetFrame(0, frames);
    return 1;
}

CSeaAreaMapView* CSeaAreaMapObject::GetMapView() const {
    return dynamic_cast<CSeaAreaMapView*>(GetParent());
}

void CSeaAreaMapObject::OnHover(int entered) {
    // Entering shows nothing yet: the tip comes with the first pointer move inside the marker.
    if (entered) return;
    if (CSeaAreaMapView* map = GetMapView()) map->SetObjectTip(nullptr, {});
}

void CSeaAreaMapObject::OnPointerMove(SPoint point) {
    CButton::OnPointerMove(point);
    // A move outside the marker must not bring its tip back.
    if (!HitTest(point)) return;
    CSeaAreaMapView* map = GetMapView();
    if (map == nullptr) return;
    const SRect r = GetScreenRect();
    map->SetObjectTip(this, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

CSeaAreaTownView::~CSeaAreaTownView() {
    DetachSprite();
}

CObject* CSeaAreaTownView::GetMapObject() {
    return GetTownTable().GetTownRecord(GetTownIndex());
}

int CSeaAreaTownView::GetTownIndex() const {
    return GetId() - route_command::kFirstTown;
}

void CSeaAreaTownView::OnShow() {
    CSeaAreaMapObject::OnShow();
    if (attached_) attached_->SetVisible(1);
}

void CSeaAreaTownView::OnHide() {
    CSeaAreaMapObject::OnHide();
    if (attached_) attached_->SetVisible(0);
}

int CSeaAreaTownView::Detach() {
    const int r = CSeaAreaMapObject::Detach();
    DetachSprite();
    return r;
}

void CSeaAreaTownView::AttachSprite(SPoint offset, std::unique_ptr<CModelFlatSprite> sprite,
                                    SSize size) {
    DetachSprite();
    if (!sprite) return;
    attached_ = std::move(sprite);
    // The place is taken once from the marker's screen rectangle, so the marker has to be created
    // first.
    const SRect marker = CModelFlatSprite::GetScreenRect();
    const SPoint at{marker.left + offset.x, marker.top + offset.y};
    attached_->Show({at.x, at.y, at.x + size.cx, at.y + size.cy}, GetLayer());
    // On a marker not yet activated the sprite starts hidden and appears with OnShow.
    attached_->SetVisible(CView::IsShown());
}

void CSeaAreaTownView::DetachSprite() {
    if (!attached_) return;
    attached_->Hide();
    attached_.reset();
}

CObject* CSeaAreaVillageView::GetMapObject() {
    const int village = GetId() - route_command::kFirstVillage;
    // GetVillage gives a reference, so the index is tested before the lookup.
    if (village < 0 || village >= CVillageElement::kCount) return nullptr;
    return &GetVillageTable().GetVillage(village);
}

CObject* CSeaAreaFleetView::GetMapObject() {
    return GetFleetTable().GetFleetRecord(GetId() - route_command::kFirstFleet);
}

// ---- the world map's area buttons ----

int CSeaAreaAreaView::Create(const SRect& rect, int area, CSeaAreaMapView* parent) {
    return CRectView::Create(rect, route_command::kFirstArea + area, parent);
}

int CSeaAreaAreaView::GetAreaIndex() const {
    return GetId() - route_command::kFirstArea;
}

void CSeaAreaAreaView::OnHover(int entered) {
    CButton::OnHover(entered);
    auto* map = dynamic_cast<CSeaAreaMapView*>(GetParent());
    if (map == nullptr) return;
    if (entered) {
        map->ShowAreaTip(GetAreaIndex(), GetScreenPosition());
    } else {
        // The none area has no record, which ShowAreaTip takes as the order to hide.
        map->ShowAreaTip(kSeaAreaNone, {});
    }
}

}  // namespace nv7
