#pragma once
// The map view of the route map: one sea area's picture (or the world's) with the markers of
// villages, fleets and towns, the covers over unknown villages on the world map, the world
// map's area buttons and the sea routes drawn as lines. Markers that share a spot form a pile:
// a click on a pile opens a small cascading menu of the objects' names, and the tip names the
// pointed object with "等" behind it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "edition/edition.h"
#include "ui/display/pixel_information.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/menu.h"
#include "ui/views/view.h"
#include "world/geometry.h"
#include "world/object_ref.h"

namespace nv7 {

class CRouteMap;
class CSeaAreaMapObject;
class CSeaAreaFleetView;
class CObject;

inline constexpr SRect kRouteMapViewRect{16, 64, 624, 464};
inline constexpr const char* kRouteMarkerPack = "RouteMkr.nv7";
inline constexpr int kRouteForceNone = edition::kForceNone;

// Red for the highlighted routes (or any force's), a very dark green for the others.
ColorRef GetRouteColour(bool highlight, int force);

// The route lines of one area on a surface of the map view's size.
class CSeaAreaRouteSprite : public CSurfaceSprite {
public:
    using CSurfaceSprite::Create;
    int Create(const SRect& screenRect);
    // Draws the area's segments for the force (none: all, the hero's force's on top) and shows
    // the sprite when any was drawn; area 8 draws nothing. The count drawn.
    int DrawRoutes(int area, int force, std::uint32_t layer, const SRect& worldRect);
    void DrawSegment(int segment, const SRect& worldRect, ColorRef colour);

private:
    SRect screenRect_;
};

// The objects under a point of the map view, newest marker first; not owned.
using CPileMaster = std::vector<CSeaAreaMapObject*>;

// The pile menu: one entry per object and "取消", cascading 16 pixels right and 4 down per
// entry, kept on the screen.
class CPileMenuData : public CMenuData {
public:
    CPileMenuData(const CPileMaster& pile, SPoint anchor);
    int GetCount() override;
    const char* GetText(int i) override;
    int IsEnabled(int i) override;
    int GetCancelIndex() override;
    SPoint GetItemPosition(int k, int shown, SSize size) override;

private:
    const CPileMaster& pile_;
    SPoint anchor_;
    std::vector<std::string> names_;
};

// Town identifiers and fleet identifiers: the markers that enter a pile.
bool IsPileObjectId(int id);

class CSeaAreaMapView : public CRectView {
public:
    CSeaAreaMapView();
    ~CSeaAreaMapView() override;

    int Create(int area, std::uint32_t layer, int id, CRouteMap* parent);
    void OnShow() override;
    void OnHide() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // The teardown.
    int Detach() override;

    SPoint MapToView(SWorldPoint point) const;
    void PlaceFleets();
    void MarkForceTowns(int force);
    void SetRouteForce(int force);
    void ClearMap();

    // The pile under a point in view coordinates.
    void BuildPile(CPileMaster& pile, SPoint point);
    void SetObjectTip(CSeaAreaMapObject* object, SPoint anchor);
    void ShowObjectTip(CSeaAreaMapObject* object, const SPoint* anchor);
    void ShowAreaTip(int area, SPoint anchor);

    int GetArea() const { return area_; }
    int GetRouteForce() const { return routeForce_; }
    CSeaAreaRouteSprite* GetRouteSprite() const { return routeSprite_.get(); }
    CSeaAreaFleetView* GetFleetMarker(int fleet) const;
    CRouteMap* GetRouteMap() const { return routeMap_; }
    ObjectRef GetTipObject() const { return tipObject_; }
    bool GetTipSeveral() const { return tipSeveral_; }
    // The shown area's rectangle in map units.
    SRect WorldRect() const;

private:
    // Children are kept at the head of the view's list, as they are made.
    template <class T>
    T* AddMarker(std::unique_ptr<T> marker);
    void PlaceVillages();
    void PlaceWorldCovers();
    void PlaceTowns();
    CSeaAreaMapObject* FindMarkerOf(ObjectRef ref);

    int area_ = 9;
    std::uint32_t layer_ = 0;
    CRouteMap* routeMap_ = nullptr;
    std::unique_ptr<CSeaAreaRouteSprite> routeSprite_;
    int routeForce_ = kRouteForceNone;
    std::array<std::unique_ptr<CSurface>, 8> fleetPictures_;
    std::array<std::unique_ptr<CSurface>, 2> townPictures_;
    std::unique_ptr<CSurface> villagePicture_;
    std::array<CSeaAreaFleetView*, edition::kFleetCount> fleetMarkers_{};
    std::vector<std::unique_ptr<CView>> children_;
    ObjectRef tipObject_ = kNoObjectRef;
    bool tipSeveral_ = false;
};

}  // namespace nv7
