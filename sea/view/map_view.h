#pragma once
// The sea view: the window onto the sea inside the ocean scene (464 x 432 at (16, 32) of the
// screen), owning every layer of the sea picture:
//   layer 1    the sky
//   layer 200  the far ships (the sea drawn over them leaves what rises above the horizon)
//   layer 201  the sea (3-D or software, by the "3dRendering" setting), then the search circle
//   layer 202  the near ships
//   layer 203  the weather
//   layer 400  the still picture
// The view always looks north with the player's fleet 192 map units from the top and 128 from
// the left of its 256 x 256 map-unit sea picture. It turns the pointer into sea positions for
// tips and clicks, and it is what the voyage and the battle show things through (the sea-view
// sink); the panel's part of the sink is passed on to the panel the scene binds.

#include <memory>

#include "sea/view/sea_view_sink.h"
#include "ui/views/view.h"
#include "world/geometry.h"

namespace nv7 {

class C3DMapData;
class CDrawShipManager;
class CEffectSprite;
class CMapFlatSprite;
class CMapSolidSprite;
class COceanMapData;
class COceanStillSprite;
class CSearchCircleSolidSprite;
class CShipSprite;
class CSkySprite;

inline constexpr SRect kSeaViewRect{16, 32, 480, 464};
inline constexpr const char* kSearchPack = "Search.nv7";

// What a click on the sea does, in the order the rule tries: a battle unit clicked goes to the
// scene; a click on the approached town or village re-arms its entry question; unless the
// fleet lies at anchor, a click on the sea (not on the fleet's own point) steers toward it.
struct SMapClick {
    int unit = 21;
    bool rearmTown = false;
    bool rearmVillage = false;
    bool steer = false;
    SDirection course;
};
SMapClick DecideMapClick(const C3DMapData& projection, SPoint screen, int approachedTown,
                         int approachedVillage, bool anchored);

// What a click on the sea asks of the scene that owns the view (the ocean scene): a battle unit
// clicked, the town and village whose entry question it has asked, the course it steers to.
// The view is given its owner at creation in place of searching its parents for it.
class CSeaViewOwner {
public:
    virtual ~CSeaViewOwner() = default;
    virtual void OnMapObjectClicked(int unit) = 0;
    virtual int GetApproachedTown() const = 0;
    virtual void SetApproachedTown(int town) = 0;
    virtual int GetApproachedVillage() const = 0;
    virtual void SetApproachedVillage(int village) = 0;
    virtual void SetCourse(int heading) = 0;
};

// Voyage flag of the player's fleet data set while the fleet lies at anchor.
inline constexpr int kVoyageFlagAnchored = 1;

class CMapView : public CRectView, public CSeaViewSink {
public:
    static constexpr int kTiltSteps = 18;

    CMapView();
    ~CMapView() override;

    // The view and its layers in order: projection (tilt 0), ship records, the sea of the
    // display mode, sky, far and near ships, weather. Any failure releases everything built
    // and answers 0. Clicks go to the owner (none: a click changes nothing).
    int Create(const SRect& rect, int id, CView* parent, const COceanMapData* map,
               CSeaViewOwner* owner);
    int Detach() override;
    int IsSelectable() override { return 0; }
    int OnButtonDown(SPoint point) override;

    // The panel's part of the sink (speed bar, wheel, ship state, discovery card).
    void BindPanel(CSeaViewSink* panel) { panel_ = panel; }

    // Once per displayed frame while the scene runs.
    void UpdateFrame() override;
    // The aurora: the view tilts up over 18 frames, and back down.
    void LookUpAtSky() override;
    void LookBackAtSea() override;
    void SetLayersVisible(bool visible) override;
    void ShowSearchCircle(int radius) override;
    void HideSearchCircle() override;

    // The rest of the sink.
    void SetUnitMotion(int unit, int dx, int dy) override;
    void SetSpeed(int speed) override;
    int GetMaxSpeed() const override;
    void ShowCourse(int heading) override;
    void InvalidateShipState() override;
    void ScrollSky(int dx) override;
    void InvalidateWeather() override;
    void ReloadWeatherEffect() override;
    void ShowStill(int entry) override;
    void HideStill() override;
    void RunDiscoveryCard(int area) override;
    void ShowClash(int dx, int dy) override;
    void ShowDamage(int unit, int hull, int sailors) override;
    void ShowTownDamage(int amount) override;
    void ShowSinking(int unit) override;
    void ResetBattleDisplays() override;
    void ShowStillPicture(std::unique_ptr<CSurface> picture) override;

    // The ship sprites are drawn again.
    void InvalidateShips();

    C3DMapData* GetMapData() const { return mapData_.get(); }
    CDrawShipManager* GetShipManager() const { return shipManager_.get(); }
    CMapSolidSprite* GetSolidSea() const { return solidSea_.get(); }
    CMapFlatSprite* GetFlatSea() const { return flatSea_.get(); }
    CSkySprite* GetSky() const { return sky_.get(); }
    CShipSprite* GetFarShips() const { return farShips_.get(); }
    CShipSprite* GetNearShips() const { return nearShips_.get(); }
    CEffectSprite* GetWeather() const { return weather_.get(); }
    CSearchCircleSolidSprite* GetSearchCircle() const { return searchCircle_.get(); }
    COceanStillSprite* GetStill() const { return still_.get(); }
    CSeaViewOwner* GetOwner() const { return owner_; }

private:
    void Tilt(int step);
    // One displayed frame of a modal effect; false when the game is ending.
    static bool NextFrame();
    void ReleaseLayers();

    std::unique_ptr<C3DMapData> mapData_;
    std::unique_ptr<CMapSolidSprite> solidSea_;
    std::unique_ptr<CMapFlatSprite> flatSea_;
    std::unique_ptr<CSearchCircleSolidSprite> searchCircle_;
    std::unique_ptr<CSkySprite> sky_;
    std::unique_ptr<CShipSprite> farShips_;
    std::unique_ptr<CShipSprite> nearShips_;
    std::unique_ptr<CEffectSprite> weather_;
    std::unique_ptr<CDrawShipManager> shipManager_;
    std::unique_ptr<COceanStillSprite> still_;
    CSeaViewOwner* owner_ = nullptr;
    CSeaViewSink* panel_ = nullptr;
};

}  // namespace nv7
