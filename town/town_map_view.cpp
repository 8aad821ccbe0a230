/*
 * Lays out the town map from two fixed rectangle tables and turns the player's choice into one
 * number. The points and command buttons are children of one modal view; a click or shortcut ends
 * its modal run with the child's id, which the scene reads as a facility or a command. Hovering a
 * point shows its name and starts a frame counter that, after a delay, asks the scene to pan step
 * by step until it reports no movement. Create must come first, ActivateFacilities then shows what
 * the current town has, and Detach releases it all.
 */
#include "town/town_map_view.h"

#include <string>

#include "town/facility_lists.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "world/town/town.h"

namespace nv7 {
namespace {

constexpr const char* kPointPack = "mappoint.nv7";
constexpr const char* kCommandPack = "combtn.nv7";
// Facility 3 takes pack entry 3 in the normal layout and 3 + 12 = 15 in the alternate one.
constexpr int kAlternatePictures = 12;
constexpr int kTipPlacementBelow = 2;
constexpr std::int32_t kTipLayer = -4;
constexpr ColorRef kTipColour = MakeColorRef(0, 0, 0);

// Indexed by facility number. Points 6 and 7 share a spot here, and so do 9, 10 and 11.
constexpr SRect kNormalPoints[kFacilityCount] = {
    {403, 40, 483, 104}, {16, 130, 104, 202},  {404, 116, 484, 212}, {405, 213, 485, 293},
    {16, 28, 96, 100},   {16, 216, 96, 312},   {225, 1, 281, 81},    {225, 0, 279, 88},
    {16, 313, 104, 401}, {399, 304, 487, 400}, {408, 306, 480, 402}, {384, 309, 488, 397}};
constexpr SRect kAlternatePoints[kFacilityCount] = {
    {398, 28, 486, 100}, {16, 130, 96, 194},   {411, 116, 483, 188}, {402, 213, 482, 277},
    {16, 28, 88, 92},    {16, 216, 104, 288},  {208, 0, 296, 56},    {208, 0, 296, 56},
    {16, 313, 104, 417}, {399, 304, 487, 400}, {408, 306, 480, 402}, {404, 309, 484, 397}};

}  // namespace

SRect MapPointRect(int facility, bool alternate) {
    if (facility < 0 || facility >= kFacilityCount) return {};
    return (alternate ? kAlternatePoints : kNormalPoints)[facility];
}

bool UsesAlternateMapLayout(bool baseEdition, int town, int culture) {
    return baseEdition ? town >= 58 && town <= 60 : culture == 18;
}

std::vector<std::pair<int, int>> OverlappingMapPoints(std::uint32_t facilities, bool alternate) {
    std::vector<std::pair<int, int>> pairs;
    const auto has = [&](int f) { return (facilities >> f & 1u) != 0; };
    for (int a = 0; a < kFacilityCount; ++a) {
        if (!has(a)) continue;
        const SRect ra = MapPointRect(a, alternate);
        for (int b = a + 1; b < kFacilityCount; ++b) {
            if (!has(b)) continue;
            const SRect rb = MapPointRect(b, alternate);
            // The comparisons are strict, so rectangles that merely touch do not count as
            // overlapping.
            if (ra.left < rb.right && rb.left < ra.right && ra.top < rb.bottom &&
                rb.top < ra.bottom)
                pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

SRect TownCommandRect(int k) {
    // Buttons are 80 wide with a gap of 16: k = 2 spans 208 to 288. The caller keeps k in range.
    const int left = 16 + 96 * k;
    return {left, 456, left + 80, 472};
}

// ---- map points ----

int CMapPointView::Create(int facility, bool alternate, std::uint32_t layer, const SRect& rect,
                          int id, CView* parent) {
    facility_ = facility;
    // A picture missing from the pack leaves the point without a face; it is still a point.
    if (LoadPackImage(kPointPack, facility + (alternate ? kAlternatePictures : 0), false))
        SetColorKey(MatchColor({0, 0}, -1));
    const int created = CModelFlatSpriteView::Create(layer, rect, id, parent);
    // Every facility gets a point, but a town has only some of them, so each stays hidden until
    // ActivateFacilities picks it.
    SetVisible(0);
    return created;
}

void CMapPointView::OnHover(int entered) {
    CButton::OnHover(entered);
    // Null when the parent is not a town view; the tip still works then, without the pan.
    auto* town = dynamic_cast<CTownSceneView*>(GetParent());
    if (entered) {
        const std::string name(GetFacilityName(facility_));
        ShowTipBalloon(name.c_str(), GetScreenPosition(), kTipPlacementBelow, kTipColour,
                       static_cast<std::uint32_t>(kTipLayer), nullptr);
        if (town != nullptr && town->GetSylphid() != nullptr) town->GetSylphid()->Begin(facility_);
    } else {
        HideTipBalloon();
        if (town != nullptr && town->GetSylphid() != nullptr) town->GetSylphid()->Stop();
    }
}

// ---- the pan ----

void CTownMoveSylphid::Begin(int facility) {
    // Starting over clears the count, so moving to another point waits the full delay again.
    target_ = facility;
    counter_ = 0;
    panning_ = 0;
    done_ = 0;
    Start();
}

void CTownMoveSylphid::OnFrame() {
    if (done_) return;
    // With a delay of 34, the 34th frame sets panning_ and also makes the first step below.
    if (!panning_ && ++counter_ >= kTownPanDelay) panning_ = 1;
    if (panning_ && !scene_.PanTowardFacility(target_)) done_ = 1;
}

// ---- the map ----

CTownSceneView::~CTownSceneView() {
    // After an earlier Detach the flag is false and the pointers are empty, so only the base
    // class's part runs again.
    CTownSceneView::Detach();
}

int CTownSceneView::Create(bool alternate, CTownScene& scene) {
    if (!CView::Create(-1, nullptr)) return 0;
    for (int i = 0; i < kFacilityCount; ++i) {
        auto point = std::make_unique<CMapPointView>();
        // The child id is the facility number itself, so the modal result needs no translation.
        point->Create(i, alternate, kTownMapLayer, MapPointRect(i, alternate), i, this);
        points_[static_cast<std::size_t>(i)] = std::move(point);
    }
    for (int k = 0; k < kTownCommandCount; ++k) {
        auto button = std::make_unique<CStandardGraphicalButton>();
        // Button k = 3 gets id 15 and pictures 6 and 7.
        button->Create(kTownMapLayer, TownCommandRect(k), kFirstTownCommand + k, this, kCommandPack,
                       2 * k, 2 * k + 1, 0, true);
        buttons_[static_cast<std::size_t>(k)] = std::move(button);
    }
    sylphid_ = std::make_unique<CTownMoveSylphid>(scene);
    ScreenEffect().GetTipBalloon().EnterScreen();
    inScreen_ = true;
    return 1;
}

void CTownSceneView::ActivateFacilities() {
    const CTown* town = GetCurrentTown();
    for (int i = 0; i < kFacilityCount; ++i) {
        CMapPointView* point = points_[static_cast<std::size_t>(i)].get();
        // Without a current town no point is activated, but the command buttons and the view still
        // are.
        if (point != nullptr && town != nullptr && town->HasFacility(i)) point->ActivateView();
    }
    for (auto& button : buttons_)
        if (button) button->ActivateView();
    ActivateView();
}

// Hides the controls but keeps the objects, so ActivateFacilities can bring them back.
void CTownSceneView::DeactivateFacilities() {
    for (auto& point : points_)
        if (point) point->DeactivateView();
    for (auto& button : buttons_)
        if (button) button->DeactivateView();
    DeactivateView();
}

int CTownSceneView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    // Accepts ids 0 to 16, the last being 12 + 5 - 1.
    if (id < 0 || id > kFirstTownCommand + kTownCommandCount - 1) return 0;
    EndModal(id);
    return 1;
}

int CTownSceneView::OnShortcut(int n) {
    if (n < 0 || n >= kTownCommandCount) return 0;
    WaitInputRelease();
    // Takes the same path as a click: n = 1 ends the modal run with 13.
    OnChildCommand(GetCommandButton(n), kFirstTownCommand + n, ShortcutTrigger());
    return 1;
}

int CTownSceneView::Detach() {
    // The flag pairs LeaveScreen with the one EnterScreen made in Create.
    if (inScreen_) {
        ScreenEffect().GetTipBalloon().LeaveScreen();
        HideTipBalloon();
        inScreen_ = false;
    }
    if (sylphid_) {
        // Stopped and dropped before the points, so a hover event during their release finds no
        // pan to start.
        sylphid_->Stop();
        sylphid_.reset();
    }
    for (auto& point : points_) {
        if (point) point->Release();
        point.reset();
    }
    for (auto& button : buttons_) {
        if (button) button->Release();
        button.reset();
    }
    return CView::Detach();
}

CMapPointView* CTownSceneView::GetPoint(int facility) const {
    return facility >= 0 && facility < kFacilityCount
               ? points_[static_cast<std::size_t>(facility)].get()
               : nullptr;
}

CStandardGraphicalButton* CTownSceneView::GetCommandButton(int k) const {
    return k >= 0 && k < kTownCommandCount ? buttons_[static_cast<std::size_t>(k)].get() : nullptr;
}

}  // namespace nv7
