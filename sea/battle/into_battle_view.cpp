/*
 * Lets the player point at an opponent: RunIntoBattleView builds the picker on the stack, Create
 * lays buttons over the ships and towns it can project, and RunModal waits for a command. A
 * button's id carries its target, so OnChildCommand can pass the choice straight to the rules of
 * battle_target.h. The result stays in fleet_ and town_, both none after a cancel or a refusal,
 * and is read once the run has ended.
 */
#include "sea/battle/into_battle_view.h"

#include <algorithm>
#include <cmath>

#include "core/ring_string.h"
#include "sea/battle/battle_target.h"
#include "sea/sea_world.h"
#include "sea/view/draw_ship_manager.h"
#include "sea/view/sea_projection.h"
#include "ui/sprites/balloon.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr SRect kCancelRect{512, 416, 624, 432};
constexpr std::uint32_t kCancelLayer = 101;
// Tips lie over everything of the screen.
constexpr std::uint32_t kTipLayer = static_cast<std::uint32_t>(-4);
constexpr const char* kUnknown = "？？？";
constexpr int kCitySize = 48;
constexpr int kPortSize = 32;

// Rectangles that don't meet come out inverted: a button from 650 to 680 in a view ending at 640
// gets left 650 and right 640. AddButton drops these.
SRect Clip(const SRect& r, const SRect& view) {
    return {std::max(r.left, view.left), std::max(r.top, view.top), std::min(r.right, view.right),
            std::min(r.bottom, view.bottom)};
}

}  // namespace

// ---- buttons ----

int CIntoBattleViewButton::Create(const SRect& rect, int id, CView* parent, bool concealed) {
    concealed_ = concealed;
    return CRectView::Create(rect, id, parent);
}

std::string CIntoBattleViewButton::GetTipText() const {
    if (concealed_) return kUnknown;
    if (!IsUnit()) {
        const CTown* town = GetTownTable().GetTownRecord(GetTarget());
        if (town == nullptr) return "";
        const std::string share = FullWidthNumber(town->GetShare(HeroForceIndex()));
        return RingStrings().Format("%s\n%6s﹪", town->GetName(), share);
    }
    const CMobileShip* unit = GetMobileShipTable().GetMobileShip(GetTarget());
    // Units are numbered fleet by fleet, so the division gives the ocean slot; with five places to
    // a fleet, unit 7 is in slot 1.
    const CFleet* fleet = GetFleetTable().GetOceanSlotFleet(GetTarget() / kFleetShipPlaces);
    if (unit == nullptr || fleet == nullptr) return "";
    // Creatures must be caught before the force is looked at, or one without a force would get the
    // pirates' name.
    if (fleet->GetCommanderIndex() == kCreatureCommander) return unit->GetShipName();
    const CForce* force = fleet->GetForce();
    const std::string forceName = force == nullptr                     ? std::string("海盜")
                                  : force->GetLeaderFamiliarity() == 0 ? std::string(kUnknown)
                                                                       : force->GetName();
    return RingStrings().Format("%s\n%s", forceName, unit->GetShipName());
}

void CIntoBattleViewButton::OnHover(int entered) {
    if (!entered) {
        HideTipBalloon();
        return;
    }
    const std::string text = GetTipText();
    ShowTipBalloon(text.c_str(), const_cast<CIntoBattleViewButton*>(this)->GetScreenPosition(), 0,
                   0, kTipLayer, nullptr);
}

// ---- the picker ----

CIntoBattleView::~CIntoBattleView() {
    // After an earlier Detach the button list is empty and cancel_ is null, so those steps do
    // nothing the second time.
    CIntoBattleView::Detach();
}

void CIntoBattleView::AddButton(SRect rect, const SRect& view, int id, bool concealed) {
    rect = Clip(rect, view);
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    auto button = std::make_unique<CIntoBattleViewButton>();
    if (!button->Create(rect, id, this, concealed)) return;
    button->ActivateView();
    buttons_.push_back(std::move(button));
}

int CIntoBattleView::Create(const C3DMapData& map, CSeaViewSink* sink) {
    sink_ = sink;
    fleet_ = edition::kFleetNone;
    town_ = edition::kTownNone;
    if (!CView::Create(-1, nullptr)) return 0;
    const SRect view = map.GetViewRect();
    const bool concealed = IsLookoutSeatEmpty();
    const int horizon = map.GetHorizonRow();
    const CMobileShip* flagship = GetPresentFlagshipUnit();
    // Without a flagship there is no point to measure from: no ship buttons are made, but the
    // cancel button still follows.
    for (int u = 0; flagship != nullptr && u < kMobileShipCount; ++u) {
        const CMobileShip* unit = GetMobileShipTable().GetMobileShip(u);
        if (unit == nullptr || !unit->IsShipPresent()) continue;
        const SWorldPoint d = FineDelta(flagship->finePosition, unit->finePosition);
        // The test is made in fine units, so the row difference is scaled, in 64 bits. With the
        // horizon at row 100 and the fleet at row 300, a ship 200 rows or more ahead is skipped.
        if (static_cast<std::int64_t>(horizon - kFleetPictureY) * kFineScale >= d.y) continue;
        SFloatPoint p = FineOffsetToPicture(d);
        float size = static_cast<float>(GetDisplaySize(*unit));
        if (!map.MapToScreen(p, nullptr, &size)) continue;
        // MapToScreen has turned p and size into screen values. The box sits high on its point: a
        // size of 64 gives 32 to each side, 40 up and 24 down.
        const SRect r{static_cast<int>(p.x - size / 2), static_cast<int>(p.y - 0.625f * size),
                      static_cast<int>(p.x + size / 2), static_cast<int>(p.y + 0.375f * size)};
        // The unit index must stay at 30 or below, or the id would reach kFirstTownId and be read
        // as a town.
        AddButton(r, view, CIntoBattleViewButton::kFirstUnitId + u, concealed);
    }
    SWorldPoint fleet;
    for (int t = 0; GetHeroFleetMapPosition(fleet) && t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        if (!town.IsInUse()) continue;
        const SWorldPoint d = MapDelta(fleet, TownAnchor(town));
        if (horizon - kFleetPictureY >= d.y) continue;
        SFloatPoint p{static_cast<float>(kFleetPictureX + d.x),
                      static_cast<float>(kFleetPictureY + d.y)};
        float size = static_cast<float>(town.IsCity() ? kCitySize : kPortSize);
        if (!map.MapToScreen(p, nullptr, &size)) continue;
        const SRect r{static_cast<int>(p.x - size / 2), static_cast<int>(p.y - 0.375f * size),
                      static_cast<int>(p.x + size / 2), static_cast<int>(p.y + 0.375f * size)};
        AddButton(r, view, CIntoBattleViewButton::kFirstTownId + t, concealed);
    }
    cancel_ = std::make_unique<CSurfaceSpriteStringButton>();
    if (cancel_->Create(kCancelLayer, kCancelRect, 0, this, "取消", true)) {
        cancel_->ActivateView();
    } else {
        cancel_.reset();
    }
    ActivateView();
    SetFocus(cancel_.get());
    return 1;
}

CView* CIntoBattleView::GetDefaultChild() {
    return cancel_.get();
}

int CIntoBattleView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    // The cancel button and a refused choice end the run with nothing chosen.
    int chosen = 0;
    // Town ids would pass the unit test too, so the higher range comes first: id 34 is town 2, id
    // 5 is unit 4, and 0 is the cancel button.
    if (id >= CIntoBattleViewButton::kFirstTownId) {
        chosen = PickTown(id - CIntoBattleViewButton::kFirstTownId) != edition::kTownNone;
    } else if (id >= CIntoBattleViewButton::kFirstUnitId) {
        chosen = PickFleet(id - CIntoBattleViewButton::kFirstUnitId) != edition::kFleetNone;
    }
    EndModal(chosen);
    return 1;
}

int CIntoBattleView::PickFleet(int unit) {
    // The nv7:: is needed because the member of the same name hides the free function. A refusal
    // stores the none value.
    fleet_ = nv7::PickFleet(sink_, unit);
    return fleet_;
}

int CIntoBattleView::PickTown(int town) {
    town_ = nv7::PickTown(sink_, town);
    return town_;
}

int CIntoBattleView::Detach() {
    HideTipBalloon();
    for (auto& button : buttons_)
        button->Detach();
    buttons_.clear();
    if (cancel_) cancel_->Release();
    cancel_.reset();
    return CView::Detach();
}

SAttackTarget RunIntoBattleView(const C3DMapData* map, CSeaViewSink* sink) {
    SAttackTarget target;
    if (map == nullptr || sink == nullptr) return target;
    CIntoBattleView picker;
    if (!picker.Create(*map, sink)) return target;
    picker.RunModal(0);
    // One command ends the run, so at most one of the two is set.
    target = {picker.GetChosenFleet(), picker.GetChosenTown()};
    picker.Detach();
    return target;
}

}  // namespace nv7
