/*
 * Builds the base town screen's clickable layer and the surfaces it draws from. The pictures are
 * loaded once and lent as plain pointers to the views, so they must stay loaded until the view
 * using them is detached. The root view lays out the system strip, a point for each facility the
 * current town has, and five command buttons; a click or shortcut ends its modal loop with the id
 * of what was chosen. A point also follows the pointer: hovering shows the facility's name and,
 * after a delay, pans the town picture through the shared scene.
 */
#include "base_edition/town/town_windows.h"

#include <algorithm>
#include <string>

#include "core/ring_string.h"
#include "town/facility_lists.h"
#include "town/town_info.h"
#include "town/town_map_view.h"
#include "town/town_scene.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7::base {
namespace {

constexpr const char* kPointPack = "mappoint.nv7";
constexpr const char* kCommandPack = "combtn.nv7";
constexpr const char* kTownWindowPack = "TownWin.NV7";
constexpr const char* kDockWindowPack = "Dock_Win.NV7";
constexpr int kSystemWindowPicture = 0;
constexpr int kMoneyBoxPicture = 11;
constexpr int kSecondSetPictures = 12;
constexpr std::uint32_t kSystemWindowLayer = 3;
constexpr SRect kSystemWindowRect{0, 440, 497, 480};
constexpr SSize kMoneySize{176, 16};
constexpr SPoint kMoneyPen{43, 0};
constexpr int kTipPlacementBelow = 2;
// The cast wraps to 4294967292, three below the largest 32-bit value.
constexpr std::uint32_t kTipLayer = static_cast<std::uint32_t>(-4);
constexpr ColorRef kTipColour = MakeColorRef(0, 0, 0);
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);

constexpr SRect kSecondSetPoints[kMapPointSlots] = {
    {398, 28, 486, 90},  {16, 130, 96, 194},   {411, 116, 483, 188}, {402, 213, 482, 277},
    {16, 28, 88, 92},    {16, 216, 104, 288},  {208, 0, 296, 57},    {208, 0, 296, 57},
    {16, 313, 104, 417}, {399, 304, 487, 400}, {408, 306, 480, 402}, {404, 309, 484, 397}};

// Left to right: the sea-area map, the deck, the information menu, the crew, the system menu.
struct SCommandColumn {
    // The id is what the button reports when chosen; normal and pressed are picture numbers in the
    // command pack.
    int id;
    int normal;
    int pressed;
};
constexpr SCommandColumn kCommands[5] = {
    {15, 6, 7}, {14, 2, 3}, {12, 0, 1}, {13, 8, 9}, {16, 4, 5}};
// These ids start right after the last facility number, 11, so one modal result can carry either
// kind. The range test in OnChildCommand relies on the table using exactly 12 to 16.
constexpr int kFirstCommandId = 12;
constexpr int kLastCommandId = 16;

}  // namespace

bool UsesSecondSet(int town) {
    return town >= 58 && town <= 60;
}

SRect BaseMapPointRect(int facility, bool secondSet) {
    // The check covers both layouts and keeps the read of the twelve-entry table in range.
    if (facility < 0 || facility >= kMapPointSlots) return {};
    // Other towns place their points as the enhanced town map's normal layout does.
    return secondSet ? kSecondSetPoints[facility] : MapPointRect(facility, false);
}

SRect BaseCommandRect(int k) {
    // Columns are 80 pixels wide with 16 between them: column 0 spans 16 to 96 and column 4 spans
    // 400 to 480.
    const int left = 16 + 96 * k;
    return {left, 456, left + 80, 472};
}

int BaseCommandId(int k) {
    return k >= 0 && k < 5 ? kCommands[k].id : -1;
}

void ShowFacilityTip(int facility, SPoint anchor) {
    const std::string name(GetFacilityName(facility));
    // A facility without a name hides the tip too, so a tip from an earlier point does not linger.
    if (facility == kNoFacility || name.empty()) {
        HideTipBalloon();
        return;
    }
    ShowTipBalloon(name.c_str(), anchor, kTipPlacementBelow, kTipColour, kTipLayer, nullptr);
}

// ---- the map points ----

int CMapPointView::Create(CSurfaceBase* picture, int facility, bool secondSet, CView* parent) {
    facility_ = facility;
    // The facility number doubles as the view id, which is how a click reaches OnChildCommand as a
    // number from 0 to 11.
    return CSimpleFlatSpriteView::Create(picture, kMapPointLayer,
                                         BaseMapPointRect(facility, secondSet), facility, parent);
}

void CMapPointView::OnHover(int entered) {
    CButton::OnHover(entered);
    // Under another kind of parent the point still reacts as a button, but shows no tip and never
    // starts the pan count, because hovered_ stays at kNoFacility.
    if (dynamic_cast<CTownSceneView*>(GetParent()) == nullptr) return;
    if (entered) {
        ShowFacilityTip(facility_, GetScreenPosition());
        hovered_ = facility_;
    } else {
        ShowFacilityTip(kNoFacility, {});
        hovered_ = kNoFacility;
    }
}

void CMapPointView::Update() {
    // Once started, a pan no longer depends on the pointer. It runs until the scene reports
    // nothing left to move or ClearPan is called; if the pointer is still on the point then, the
    // count starts again from zero.
    if (panning_) {
        if (!scene_.PanTowardFacility(facility_)) ClearPan();
        return;
    }
    if (hovered_ == kNoFacility) {
        counter_ = 0;
        return;
    }
    // The count passes 33 on the 34th hovered update, and the first pan step follows on the update
    // after that.
    if (++counter_ > kPanAfterFrames) panning_ = true;
}

// ---- the system strip and the money ----

int CSystemWindowView::Create(CSurfaceBase* surface, CView* parent) {
    // The id -1 lies outside both ranges that OnChildCommand accepts, so the strip can't end the
    // round.
    return CSimpleFlatSpriteView::Create(surface, kSystemWindowLayer, kSystemWindowRect, -1,
                                         parent);
}

CMoneyInformationView::~CMoneyInformationView() {
    // The qualified call names this class's own version, since virtual dispatch no longer reaches
    // further derived code in a destructor. It runs while background_ still exists.
    CMoneyInformationView::Release();
}

int CMoneyInformationView::Create(std::uint32_t layer, SPoint position, int id, CView* parent) {
    const SRect rect{position.x, position.y, position.x + kMoneySize.cx,
                     position.y + kMoneySize.cy};
    if (!CSurfaceSpriteView::Create(layer, rect, id, parent)) return 0;
    // The fill precedes the key so that the corner used for matching already holds magenta.
    FillRect(nullptr, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    background_ = std::make_unique<CSurface>();
    // Without its picture the box is only the sum.
    if (!background_->LoadPackImage(kDockWindowPack, kMoneyBoxPicture, false)) background_.reset();
    // After a failed load this passes null, and the box is drawn without a background.
    SetBackground(background_.get());
    return 1;
}

void CMoneyInformationView::ShowMoney(std::int64_t money) {
    if (!IsCreated()) return;
    // Refilling with the key colour wipes the previous sum; otherwise the new digits would be
    // drawn over the old ones.
    FillRect(nullptr, ColorToPixel(kMagenta));
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetTextColor(kWhite);
    text.SetPen(kMoneyPen);
    // FullWidthNumber is given a 32-bit value, so larger sums are clamped rather than wrapped:
    // 3000000000 is shown as 2147483647.
    text.Format("%16s", FullWidthNumber(static_cast<std::int32_t>(
                            std::clamp<std::int64_t>(money, INT32_MIN, INT32_MAX))));
    text.EndDraw();
    Invalidate();
}

void CMoneyInformationView::Release() {
    // The base view is made to forget the background before the surface is destroyed, so it does
    // not keep a dangling pointer. The null check lets Release run again from the destructor.
    SetBackground(nullptr);
    if (background_) {
        background_->Release();
        background_.reset();
    }
    CSurfaceSpriteView::Release();
}

// ---- the pictures of one stay ----

void STownWindowPictures::Load(bool secondSet) {
    Release();
    for (int f = 0; f < kMapPointSlots; ++f) {
        // In the second set the pictures follow the first twelve, so facility 3 uses picture 15
        // instead of 3.
        auto point = std::make_unique<CSurface>();
        // A picture missing from the pack leaves the point without a face; it is still a point.
        if (point->LoadPackImage(kPointPack, f + (secondSet ? kSecondSetPictures : 0), false))
            point->SetColorKey(point->MatchColor({0, 0}, -1));
        points[static_cast<std::size_t>(f)] = std::move(point);
    }
    systemWindow = std::make_unique<CSurface>();
    systemWindow->LoadPackImage(kTownWindowPack, kSystemWindowPicture, false);
}

void STownWindowPictures::Release() {
    for (auto& point : points) {
        if (point) point->Release();
        point.reset();
    }
    if (systemWindow) systemWindow->Release();
    systemWindow.reset();
}

// ---- the root view ----

CTownSceneView::~CTownSceneView() {
    CTownSceneView::Detach();
}

int CTownSceneView::Create(bool secondSet, CTownScene& scene, STownWindowPictures& pictures) {
    // Failing here leaves inScreen_ false, so Detach will not send the balloon a LeaveScreen that
    // had no EnterScreen.
    if (!CView::Create(-1, nullptr)) return 0;
    system_ = std::make_unique<CSystemWindowView>();
    if (system_->Create(pictures.systemWindow.get(), this)) system_->ActivateView();
    const CTown* town = GetCurrentTown();
    pointCount_ = 0;
    // Without a current town no points are made, but the strip and the command buttons still are.
    for (int f = 0; f < kMapPointSlots && town != nullptr; ++f) {
        if (!town->HasFacility(f)) continue;
        auto point = std::make_unique<CMapPointView>(scene);
        if (point->Create(pictures.points[static_cast<std::size_t>(f)].get(), f, secondSet, this))
            point->ActivateView();
        // Slots are packed, so a slot is not a facility number: a town with facilities 0, 3 and 5
        // fills slots 0 to 2. The point is stored even if its Create failed, which keeps every
        // slot below pointCount_ non-null for the loops that use them unchecked.
        points_[static_cast<std::size_t>(pointCount_++)] = std::move(point);
    }
    for (int k = 0; k < 5; ++k) {
        auto button = std::make_unique<CStandardGraphicalButton>();
        if (button->Create(kCommandLayer, BaseCommandRect(k), kCommands[k].id, this, kCommandPack,
                           kCommands[k].normal, kCommands[k].pressed, 0, true))
            button->ActivateView();
        buttons_[static_cast<std::size_t>(k)] = std::move(button);
    }
    ScreenEffect().GetTipBalloon().EnterScreen();
    inScreen_ = true;
    return 1;
}

int CTownSceneView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    if (id >= 0 && id < kMapPointSlots) {
        // Pans are stopped before the loop ends, so no point goes on moving the picture once a
        // facility is chosen.
        for (int slot = 0; slot < pointCount_; ++slot)
            points_[static_cast<std::size_t>(slot)]->ClearPan();
        EndModal(id);
        return 1;
    }
    if (id >= kFirstCommandId && id <= kLastCommandId) {
        // A result of 13 here means a command, although kNoFacility has the same value.
        EndModal(id);
        return 1;
    }
    return 0;
}

int CTownSceneView::OnShortcut(int n) {
    if (n < 0 || n >= 5) return 0;
    // Input is released before the modal loop ends, so the key press is not still held when the
    // command begins. The shortcut then takes the same path as a click: n = 0 reports id 15.
    WaitInputRelease();
    OnChildCommand(GetCommandButton(n), kCommands[n].id, ShortcutTrigger());
    return 1;
}

int CTownSceneView::Detach() {
    // The flag pairs each LeaveScreen with one EnterScreen, which matters because the destructor
    // detaches again after an explicit call.
    if (inScreen_) {
        ScreenEffect().GetTipBalloon().LeaveScreen();
        HideTipBalloon();
        inScreen_ = false;
    }
    // Children are taken down before CView::Detach, while their parent view is still in place.
    for (auto& point : points_) {
        if (point) point->Detach();
        point.reset();
    }
    pointCount_ = 0;
    for (auto& button : buttons_) {
        if (button) button->Release();
        button.reset();
    }
    if (system_) system_->Detach();
    system_.reset();
    return CView::Detach();
}

CMapPointView* CTownSceneView::GetPoint(int slot) const {
    return slot >= 0 && slot < pointCount_ ? points_[static_cast<std::size_t>(slot)].get()
                                           : nullptr;
}

CMapPointView* CTownSceneView::FindPoint(int facility) const {
    // The search goes by facility number because packed slots can't be indexed by it; null means
    // the town has no such point.
    for (int slot = 0; slot < pointCount_; ++slot)
        if (points_[static_cast<std::size_t>(slot)]->GetFacility() == facility)
            return points_[static_cast<std::size_t>(slot)].get();
    return nullptr;
}

CStandardGraphicalButton* CTownSceneView::GetCommandButton(int k) const {
    return k >= 0 && k < 5 ? buttons_[static_cast<std::size_t>(k)].get() : nullptr;
}

}  // namespace nv7::base
