/*
 * Owns the layers of the sea view and passes the scene's calls on to them. Create builds the
 * projection first, then the ship manager and the sprites that point at them; UpdateFrame brings
 * them up to date. Layers are optional pointers, tested before use, so a call for one that does
 * not exist has no effect. Tilts and clashes run their own frames through NextFrame and stop early
 * when the game quits. Clicks are sorted by DecideMapClick, which changes nothing itself, and
 * acted on in OnButtonDown.
 */
#include "sea/view/map_view.h"

#include "core/game_state.h"
#include "core/settings.h"
#include "edition/edition.h"
#include "sea/ocean/ocean_still_sprite.h"
#include "sea/view/draw_ship_manager.h"
#include "sea/view/sea_projection.h"
#include "sea/view/sea_sprites.h"
#include "sea/view/ship_sprite.h"
#include "sea/view/sky_sprite.h"
#include "sea/view/weather_sprite.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/town/village_element.h"
#include "world/world.h"

namespace nv7 {

// A ship under the pointer takes the click alone. A click on the approached town or village rearms
// it and can still steer, as the answers are independent; being anchored blocks only the steering.
SMapClick DecideMapClick(const C3DMapData& projection, SPoint screen, int approachedTown,
                         int approachedVillage, bool anchored) {
    SMapClick click;
    click.unit = projection.FindShipAt(screen);
    if (click.unit != kNoMobileShip) return click;
    const int town = projection.FindTownAt(screen);
    click.rearmTown = town != edition::kTownNone && town == approachedTown;
    const int village = projection.FindVillageAt(screen);
    click.rearmVillage = village != CVillageElement::kNone && village == approachedVillage;
    if (anchored) return click;
    SPoint picture = screen;
    if (!projection.ScreenPointToMap(picture)) return click;
    // A click on the fleet's own point would give a zero vector, which has no direction, so the
    // course is left alone.
    if (picture.x == kFleetPictureX && picture.y == kFleetPictureY) return click;
    click.steer = true;
    click.course = DirectionOfFineVector({picture.x - kFleetPictureX, picture.y - kFleetPictureY});
    return click;
}

CMapView::CMapView() = default;

CMapView::~CMapView() {
    ReleaseLayers();
}

// Each layer is made only when the ones before it succeeded, and a failure ends in Detach, which
// releases what was built so far.
int CMapView::Create(const SRect& rect, int id, CView* parent, const COceanMapData* map,
                     CSeaViewOwner* owner) {
    owner_ = owner;
    if (!CRectView::Create(rect, id, parent)) {
        Detach();
        return 0;
    }
    const SRect screen = GetScreenRect();
    mapData_ = std::make_unique<C3DMapData>(screen);
    if (!mapData_->Setup(0)) {
        Detach();
        return 0;
    }
    shipManager_ = std::make_unique<CDrawShipManager>(mapData_.get());
    int made = 0;
    // Only one of the two seas is made here, so code that touches them tests both pointers.
    if (Settings().rendering3d) {
        solidSea_ = std::make_unique<CMapSolidSprite>(mapData_.get());
        made = solidSea_->Create(screen, map);
    } else {
        flatSea_ = std::make_unique<CMapFlatSprite>(mapData_.get());
        made = flatSea_->Create(screen, map);
    }
    if (made) {
        sky_ = std::make_unique<CSkySprite>();
        made = sky_->Create({screen.left, screen.top, screen.right, screen.top + 48});
    }
    if (made) {
        farShips_ = std::make_unique<CShipSprite>(CShipSprite::kFar, shipManager_.get());
        made = farShips_->Create(screen);
    }
    if (made) {
        nearShips_ = std::make_unique<CShipSprite>(CShipSprite::kNear, shipManager_.get());
        made = nearShips_->Create(screen);
    }
    if (made) {
        weather_ = std::make_unique<CEffectSprite>();
        made = weather_->Create(screen);
    }
    if (!made) {
        Detach();
        return 0;
    }
    return 1;
}

// Detach and the destructor both come here, so it must bear running twice: each pointer is tested
// or simply reset, and is null afterwards.
void CMapView::ReleaseLayers() {
    mapData_.reset();
    shipManager_.reset();
    if (solidSea_) solidSea_->Release();
    solidSea_.reset();
    if (flatSea_) flatSea_->Release();
    flatSea_.reset();
    if (searchCircle_) searchCircle_->Hide();
    searchCircle_.reset();
    sky_.reset();
    if (weather_) weather_->Release();
    weather_.reset();
    for (auto* ships : {&nearShips_, &farShips_}) {
        if (*ships) (*ships)->Release();
        ships->reset();
    }
    still_.reset();
}

int CMapView::Detach() {
    const int detached = CView::Detach();
    ReleaseLayers();
    return detached;
}

bool CMapView::NextFrame() {
    // The step's answer tells whether a view took input, not whether the game goes on.
    ViewManager().StepFrame();
    return !IsQuitting();
}

void CMapView::UpdateFrame() {
    if (!mapData_) return;
    if (sky_) sky_->Update(*mapData_);
    if (solidSea_) solidSea_->UpdatePicture();
    if (flatSea_) flatSea_->UpdatePicture();
    if (shipManager_) shipManager_->Update();
    if (weather_) {
        weather_->UpdateEffect();
        weather_->Invalidate();
    }
}

// Callers check mapData_ first. The haze is set again after each Setup, and the layers are then
// updated to the new projection.
void CMapView::Tilt(int step) {
    // A step whose projection fails keeps the previous one.
    mapData_->Setup(step);
    mapData_->SetHaze(1);
    UpdateFrame();
}

void CMapView::LookUpAtSky() {
    if (!mapData_) return;
    if (sky_) sky_->SetAuroraMode(true);
    for (int step = 0; step < kTiltSteps; ++step) {
        Tilt(step);
        if (!NextFrame()) break;
    }
}

// Runs the tilt backwards to step 0, the projection Create starts with. The aurora stays until the
// view is down, and is switched off even when quitting breaks the loop.
void CMapView::LookBackAtSea() {
    if (!mapData_) return;
    for (int step = kTiltSteps - 1; step >= 0; --step) {
        Tilt(step);
        if (!NextFrame()) break;
    }
    if (sky_) sky_->SetAuroraMode(false);
}

// The search circle and the still are not among these layers. A sprite shown again goes to the
// layer it reports itself.
void CMapView::SetLayersVisible(bool visible) {
    CSprite* layers[] = {solidSea_.get(), flatSea_.get(),   sky_.get(),
                         farShips_.get(), nearShips_.get(), weather_.get()};
    for (CSprite* sprite : layers) {
        if (!sprite) continue;
        if (visible)
            sprite->ShowSprite(sprite->GetLayer());
        else
            sprite->HideSprite();
    }
}

// A circle already up is taken down first, so there is one at most. It covers the view from the
// horizon down; if Show fails the sprite is dropped, and the weather layer is invalidated all the
// same.
void CMapView::ShowSearchCircle(int radius) {
    if (!mapData_) return;
    HideSearchCircle();
    const SRect screen = GetScreenRect();
    searchCircle_ = std::make_unique<CSearchCircleSolidSprite>(*mapData_, radius);
    if (!searchCircle_->Show({screen.left, mapData_->GetHorizonY(), screen.right, screen.bottom}))
        searchCircle_.reset();
    InvalidateWeather();
}

void CMapView::HideSearchCircle() {
    if (!searchCircle_) return;
    searchCircle_->Hide();
    searchCircle_.reset();
    InvalidateWeather();
}

// A step of (0, 0) is passed on as none, which clears the wake.
void CMapView::SetUnitMotion(int unit, int dx, int dy) {
    if (!shipManager_ || unit < 0 || unit >= kMobileShipCount) return;
    const SWorldPoint displacement{dx, dy};
    shipManager_->GetUnit(unit).SetMotion(dx == 0 && dy == 0 ? nullptr : &displacement);
}

void CMapView::SetSpeed(int speed) {
    if (panel_) panel_->SetSpeed(speed);
}

int CMapView::GetMaxSpeed() const {
    return panel_ ? panel_->GetMaxSpeed() : 0;
}

void CMapView::ShowCourse(int heading) {
    if (panel_) panel_->ShowCourse(heading);
}

void CMapView::InvalidateShipState() {
    if (panel_) panel_->InvalidateShipState();
}

void CMapView::RunDiscoveryCard(int area) {
    if (panel_) panel_->RunDiscoveryCard(area);
}

void CMapView::ScrollSky(int dx) {
    if (sky_) sky_->Scroll(dx);
}

void CMapView::InvalidateWeather() {
    if (weather_) weather_->Invalidate();
}

void CMapView::ReloadWeatherEffect() {
    if (weather_) weather_->ReloadEffect();
}

// When loading fails no still is left, not even the previous one.
void CMapView::ShowStill(int entry) {
    still_ = std::make_unique<COceanStillSprite>();
    if (!still_->Load(kSearchPack, entry)) still_.reset();
}

void CMapView::HideStill() {
    if (still_) still_->Release();
    still_.reset();
}

void CMapView::ShowStillPicture(std::unique_ptr<CSurface> picture) {
    still_ = std::make_unique<COceanStillSprite>();
    if (!still_->Attach(std::move(picture))) still_.reset();
}

void CMapView::InvalidateShips() {
    if (farShips_) farShips_->Invalidate();
    if (nearShips_) nearShips_->Invalidate();
}

// Does not return until the clash's eight frames have run or the game quits.
void CMapView::ShowClash(int dx, int dy) {
    if (!shipManager_) return;
    shipManager_->ShowClash(
        {dx, dy}, [this] { InvalidateShips(); }, NextFrame);
}

void CMapView::ShowDamage(int unit, int hull, int sailors) {
    if (shipManager_) shipManager_->PostUnitLoss(unit, hull, sailors);
}

void CMapView::ShowTownDamage(int amount) {
    if (shipManager_) shipManager_->ShowTownDamageNumber(amount);
}

// The base edition only sets the mark and returns at once; otherwise the caller is held for up to
// 24 frames, three columns of eight.
void CMapView::ShowSinking(int unit) {
    if (!shipManager_ || unit < 0 || unit >= kMobileShipCount) return;
    CMobileShipInfo& info = shipManager_->GetUnit(unit);
    // The base edition plays the sinking inside its per-frame update.
    if constexpr (edition::kIsBase) {
        info.StartSinking();
        return;
    }
    info.ShowSinking(unit, shipManager_->GetPictures(), [this] {
        InvalidateShips();
        return NextFrame();
    });
}

void CMapView::ResetBattleDisplays() {
    if (shipManager_) shipManager_->Reset();
}

// The point is relative to the view, so the view's screen position is added: a press at (10, 20)
// in a view at (0, 48) is tested at (10, 68). A unit hit is reported and ends the handling; a
// rearm and a new course can both follow from one press.
int CMapView::OnButtonDown(SPoint point) {
    if (!mapData_ || !owner_) return 1;
    const SPoint at = GetScreenPosition();
    const bool anchored = GetFleetTable().GetPlayerFleetData().TestFlag(kVoyageFlagAnchored) != 0;
    const SMapClick click =
        DecideMapClick(*mapData_, {at.x + point.x, at.y + point.y}, owner_->GetApproachedTown(),
                       owner_->GetApproachedVillage(), anchored);
    if (click.unit != kNoMobileShip) {
        owner_->OnMapObjectClicked(click.unit);
        return 1;
    }
    // Forgetting the approached place makes the scene ask its entry question again.
    if (click.rearmTown) owner_->SetApproachedTown(edition::kTownNone);
    if (click.rearmVillage) owner_->SetApproachedVillage(CVillageElement::kNone);
    if (click.steer) owner_->SetCourse(click.course.value);
    return 1;
}

}  // namespace nv7
