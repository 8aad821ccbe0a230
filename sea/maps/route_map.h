#pragma once
// The route map: the full-screen map of one sea area (or of the whole world) in its frame, with
// the towns, villages and fleets on it, the sea routes, buttons to the neighbouring areas, the
// strip of the forces present, boxes for the fleet's place, the date and the money, and a
// command bar along the top. Every click on it becomes one numbered command dispatched to an
// overridable handler; a handler answering 0 ends the map's modal run with that command.
//
// The map runs as a dialog (the plain area map from the ocean and the town, the town picker of
// the fleet orders, the market price map) and, derived, as the sea-area scene. Switching areas
// rebuilds only the per-area part: title, boxes, frame buttons, map view and force strip.
//
// Identifiers outside the command table are ignored, and every sentinel (no town, no fleet, no
// force, no area) is tested before a table is indexed.

#include <cstdint>
#include <memory>
#include <string>

#include "edition/edition.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/view.h"
#include "world/geometry.h"

namespace nv7 {

class CObject;
class CLocator;
class CSeaAreaMapView;
class CSeaAreaTownView;
class CGeneralCommandView;
class CNextAreaView;
class CForceSelectView;

// The command identifiers of the map's buttons and markers.
namespace route_command {
inline constexpr int kPosts = 0;
inline constexpr int kInformation = 1;
inline constexpr int kCrew = 2;
inline constexpr int kSystem = 3;
inline constexpr int kEnterPort = 4;
inline constexpr int kSail = 5;
inline constexpr int kFirstNeighbour = 6;  // 6-13: north, then clockwise
inline constexpr int kWholeWorld = 14;
inline constexpr int kFirstArea = 15;  // 15-21: the world map's area buttons
inline constexpr int kFirstForce = 22;
inline constexpr int kFirstTown = kFirstForce + edition::kForceCount;
inline constexpr int kFirstVillage = kFirstTown + edition::kTownCount;
inline constexpr int kVillageCount = 24;
inline constexpr int kFirstFleet = kFirstVillage + kVillageCount;
inline constexpr int kEnd = kFirstFleet + edition::kFleetCount;
}  // namespace route_command

// The screens of other parts of the game that the map opens. Until the program binds them, the
// deck and force panels do nothing and a town's panel is an empty box with its close button.
class CRouteMapScreens {
public:
    virtual ~CRouteMapScreens() = default;
    virtual void RunDeckPersonnelView() = 0;
    // The force's panel at (160, 0); area 8 from the whole-world map.
    virtual void RunForceInformationView(int force, int area, std::uint32_t layer) = 0;
    // The town's information panel at (496, 0), without a parent; none: the map shows an empty
    // panel in its place.
    virtual std::unique_ptr<CRectView> CreateTownInformationView(int town, std::uint32_t layer) = 0;
};
CRouteMapScreens* BindRouteMapScreens(CRouteMapScreens* screens);
CRouteMapScreens* GetRouteMapScreens();

// The town panel of the map with its buttons: the bound town information view, or an empty box;
// a press of one of its buttons ends its modal run with the button's identifier. The panel is
// modal: while it runs, nothing of the map behind it takes the pointer, so a click on another
// town's marker does nothing until the panel is closed.
class CRouteMapTownPanel {
public:
    CRouteMapTownPanel(int town, std::uint32_t layer);
    ~CRouteMapTownPanel();
    CRouteMapTownPanel(const CRouteMapTownPanel&) = delete;
    CRouteMapTownPanel& operator=(const CRouteMapTownPanel&) = delete;
    CView& View();
    // A text button over the panel at the rectangle (panel coordinates) at layer + 1.
    CView* AddTextButton(int id, const SRect& rect, const char* caption);
    // The close button: picture 1 of the info-box pack at (88, 448)-(136, 464), layer + 1.
    CView* AddCloseButton();
    void Activate();
    int RunModal();

private:
    struct SParts;
    std::unique_ptr<SParts> parts_;
};

class CRouteMap : public CView {
public:
    CRouteMap();
    ~CRouteMap() override;

    // Builds the whole map; 1, or 0 when the view cannot be created. The caller activates it,
    // runs it and detaches it.
    int Create(int area, std::uint32_t baseLayer, int id);

    // --- CView ---
    int NavigateFocus(std::uint32_t buttons) override { return NavigateByOrder(buttons); }
    CView* GetDefaultChild() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // The teardown.
    int Detach() override;

    // --- The map's own operations ---
    virtual void BuildCommandButtons(CGeneralCommandView& bar);
    virtual int IsDialog() { return 1; }
    virtual int OnPostsCommand();
    virtual int OnInformationCommand();
    virtual int OnCrewCommand();
    virtual int OnSystemCommand();
    virtual int OnSail() { return 1; }
    virtual int OnEnterPort() { return 0; }
    virtual int ShowArea(int area);
    virtual int OnTownClicked(int town);
    virtual int OnVillageClicked(int /*village*/) { return 1; }
    virtual int OnFleetClicked(int fleet);
    virtual int OnForceClicked(int force);
    virtual int IsTownShown(int town, int area);
    virtual int IsFleetShown(int /*fleet*/) { return 1; }
    virtual int IsFleetSelectable(int /*fleet*/) { return 1; }
    // The object's name, "等" behind it when several lie there, and for a town or a village
    // given with its locator a line with its latitude and longitude.
    virtual std::string GetTipText(const CObject& object, const CLocator* locator, bool several);
    virtual void OnTownPlaced(CSeaAreaTownView& /*marker*/) {}

    // The command's handler; 1 to keep the map running, 0 to end it, -1 for no command.
    int DispatchCommand(int id);

    void ShowMapArea(int area, std::uint32_t layer);
    void ClearMapArea();
    void SwitchArea(int area);
    void Teardown();
    void UpdateInfoBoxes();
    // One command button (0-5) on the bar at layer + 7: form 0 the dialogs' close button, form 3
    // the scene's buttons; commands above 5 add nothing.
    int AddCommandButton(CGeneralCommandView& bar, int command, std::uint32_t layer, int form);
    void FocusCommandBar();

    int GetArea() const { return area_; }
    std::uint32_t GetBaseLayer() const { return baseLayer_; }
    CSeaAreaMapView* GetMapView() const { return mapView_.get(); }
    CForceSelectView* GetForceStrip() const { return forceStrip_.get(); }
    CGeneralCommandView* GetCommandBar() const { return commandBar_.get(); }
    CNextAreaView* GetNextAreaView() const { return nextArea_.get(); }
    CSurfaceSprite& GetBackground() { return background_; }
    CSurfaceSprite* GetPlaceBox() const { return placeBox_.get(); }
    CSurfaceSprite* GetMoneyBox() const { return moneyBox_.get(); }
    // Whether the game is still being played (1), as the handlers answer it.
    static int StillPlaying();

private:
    void BuildNeighbourButtons(int area, std::uint32_t layer);
    void DrawPlaceBox();
    void DrawDateBox();
    void DrawMoneyBox();

    int area_ = 9;
    std::unique_ptr<CGeneralCommandView> commandBar_;
    std::unique_ptr<CSeaAreaMapView> mapView_;
    std::unique_ptr<CNextAreaView> nextArea_;
    std::unique_ptr<CForceSelectView> forceStrip_;
    std::unique_ptr<CSurface> verticalFace_;
    std::unique_ptr<CSurface> horizontalFace_;
    CSurfaceSprite background_;
    std::unique_ptr<CSurfaceSprite> title_;
    std::unique_ptr<CSurfaceSprite> placeBox_;
    std::unique_ptr<CSurfaceSprite> dateBox_;
    std::unique_ptr<CSurfaceSprite> moneyBox_;
    std::uint32_t baseLayer_ = 0;
    bool built_ = false;
};

// The plain area map of the hero's fleet, run to its end.
void RunSeaAreaMap();
// The map area (0-7) of a fleet; the none fleet means the hero's.
int GetFleetMapArea(int fleet);
// The map area of a town (anything outside 0-96 for none) and a map point: the town's sea area
// while the point lies in its rectangle, else the area the point lies in, else the whole world.
int AreaForPlace(int town, SWorldPoint point);

}  // namespace nv7
