// What the pointer is over on the sea view: battle units, towns and villages, for clicks and
// tip texts. Nothing is found while the hero's fleet has no flagship unit to measure from.

#include "core/ring_string.h"
#include "edition/edition.h"
#include "sea/sea_world.h"
#include "sea/view/sea_projection.h"
#include "ui/sprites/balloon.h"
#include "ui/views/input_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town.h"
#include "world/town/village_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Radii are kept squared to match DistanceSq, and callers accept equality: a unit (5, 6) away
// gives 61 and is hit, (8, 0) gives 64 and is still hit, (6, 6) gives 72 and is missed.
constexpr int kShipPickRadiusSq = 64;
constexpr int kPlacePickRadiusSq = 256;

int DistanceSq(SPoint a, SPoint b) {
    const int dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

SPoint PointerPoint() {
    return {InputManager().x, InputManager().y};
}

// The picture point of a unit, and whether it lies inside the picture.
bool UnitPicturePoint(SWorldPoint fleet, const CMobileShip& unit, SPoint& out) {
    out = MapPositionToPicture(fleet, unit.GetPosition());
    return IsInsidePicture(out);
}

SPoint TownCentre(SWorldPoint fleet, const CTown& town) {
    return MapPositionToPicture(fleet, TownAnchor(town));
}

SPoint VillageCentre(SWorldPoint fleet, const CVillage& village) {
    return MapPositionToPicture(fleet, VillageAnchor(village));
}

const char* kUnknown = "？？？";
// Tips lie over everything of the screen.
constexpr std::uint32_t kTipLayer = static_cast<std::uint32_t>(-4);

// text and anchor are read only when found is true, so the callers can pass them as a failed
// search left them.
int ShowTip(bool found, const std::string& text, SPoint anchor) {
    if (!found) return 0;
    ShowTipBalloon(text.c_str(), anchor, 0, 0, kTipLayer, nullptr);
    return 1;
}

}  // namespace

// The view rectangle is half-open: its right and bottom edges count as outside. On a false return
// picture may hold the raw screen point, because it is copied in before the conversion, so it must
// not be used then.
bool C3DMapData::PointerToPicture(SPoint screen, SPoint& picture) const {
    if (screen.x < rect_.left || screen.x >= rect_.right || screen.y < rect_.top ||
        screen.y >= rect_.bottom)
        return false;
    picture = screen;
    return ScreenPointToMap(picture) != 0;
}

// Distances are measured on the flat picture, not on the screen, so a distant unit near the
// horizon offers a smaller target in pixels than one close by. The lowest table index within the
// radius wins, even if a later unit is nearer. A missing hero position and a pointer off the sea
// give the same result as a miss.
int C3DMapData::FindShipAt(SPoint screen) const {
    SWorldPoint fleet;
    SPoint pointer;
    if (!GetHeroFleetMapPosition(fleet) || !PointerToPicture(screen, pointer)) return kNoMobileShip;
    for (int i = 0; i < kMobileShipCount; ++i) {
        const CMobileShip* unit = GetMobileShipTable().GetMobileShip(i);
        SPoint at;
        // The order matters: UnitPicturePoint fills at before DistanceSq reads it, and the null
        // test guards both calls on the unit.
        if (unit && unit->IsInAction() && UnitPicturePoint(fleet, *unit, at) &&
            DistanceSq(at, pointer) <= kShipPickRadiusSq)
            return i;
    }
    return kNoMobileShip;
}

int C3DMapData::FindTownAt(SPoint screen) const {
    SWorldPoint fleet;
    SPoint pointer;
    if (!GetHeroFleetMapPosition(fleet) || !PointerToPicture(screen, pointer))
        return edition::kTownNone;
    for (int i = 0; i < edition::kTownCount; ++i) {
        const CTown& town = GetTownTable().GetTown(i);
        if (!town.IsInUse() || !town.IsDiscovered()) continue;
        SPoint at = TownCentre(fleet, town);
        if (!IsInsidePicture(at) || DistanceSq(at, pointer) > kPlacePickRadiusSq) continue;
        // Only the return value counts here; at is a local copy that the call overwrites with
        // screen coordinates, so the distance test has to come first.
        if (MapPointToScreen(at)) return i;
    }
    return edition::kTownNone;
}

int C3DMapData::FindVillageAt(SPoint screen) const {
    SWorldPoint fleet;
    SPoint pointer;
    if (!GetHeroFleetMapPosition(fleet) || !PointerToPicture(screen, pointer))
        return CVillageElement::kNone;
    for (int i = 0; i < CVillageElement::kCount; ++i) {
        if (!GetVillageTable().IsKnown(i)) continue;
        SPoint at = VillageCentre(fleet, GetVillageTable().GetVillage(i));
        if (!IsInsidePicture(at) || DistanceSq(at, pointer) > kPlacePickRadiusSq) continue;
        if (MapPointToScreen(at)) return i;
    }
    return CVillageElement::kNone;
}

int C3DMapData::FindShipAtPointer() const {
    return FindShipAt(PointerPoint());
}

int C3DMapData::FindTownAtPointer() const {
    return FindTownAt(PointerPoint());
}

int C3DMapData::FindVillageAtPointer() const {
    return FindVillageAt(PointerPoint());
}

int C3DMapData::ShowHoverTip() const {
    SPoint picture;
    if (!PointerToPicture(PointerPoint(), picture)) return 0;
    // The || chain stops at the first tip shown, so one call puts up at most one balloon, and a
    // fleet lying over a town hides the town's tip.
    return ShowFleetTip(picture) || ShowTownTip(picture) || ShowVillageTip(picture) ? 1 : 0;
}

int C3DMapData::ShowFleetTip(SPoint picture) const {
    std::string text;
    SPoint anchor;
    // The search runs in its own statement because ShowTip takes anchor by value; nested in that
    // call's arguments, the anchor could be copied before the search had set it.
    const bool found = FleetTipAt(picture, text, anchor);
    return ShowTip(found, text, anchor);
}

int C3DMapData::ShowTownTip(SPoint picture) const {
    std::string text;
    SPoint anchor;
    const bool found = TownTipAt(picture, text, anchor);
    return ShowTip(found, text, anchor);
}

int C3DMapData::ShowVillageTip(SPoint picture) const {
    std::string text;
    SPoint anchor;
    const bool found = VillageTipAt(picture, text, anchor);
    return ShowTip(found, text, anchor);
}

// Units are reached through the ocean slots and each fleet's places, not by table index as in
// FindShipAt, so where units overlap the tip may name a different one from the click.
bool C3DMapData::FleetTipAt(SPoint picture, std::string& text, SPoint& anchor) const {
    SWorldPoint position;
    if (!GetHeroFleetMapPosition(position)) return false;
    CFleetElement& fleets = GetFleetTable();
    for (int slot = 0; slot < kOceanSlotCount; ++slot) {
        const CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (!fleet) continue;
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            const CMobileShip* unit = fleet->GetFleetShip(place).GetMobileShip();
            SPoint at;
            if (!unit || !unit->IsInAction() || !UnitPicturePoint(position, *unit, at) ||
                DistanceSq(at, picture) > kShipPickRadiusSq)
                continue;
            anchor = at;
            if (!MapPointToScreen(anchor)) return false;
            const CForce* force = fleet->GetForce();
            // The hero's own force counts as headed by itself.
            const bool friendly = force && (force->IsHeroForce() || force->IsHeadedByHeroForce());
            // Fog or an empty lookout seat hides everything about a fleet that is not friendly,
            // creatures included, since this test comes before the creature one. Friendly fleets
            // stay readable in both cases.
            if (!friendly && (IsLookoutSeatEmpty() || IsSeaFog())) {
                text = kUnknown;
            } else if (fleet->GetCommanderIndex() == kCreatureCommander) {
                text = unit->GetShipName();
            } else {
                // A fleet without a force is labelled as pirates. A force whose leader has
                // familiarity 0 shows the unknown mark on the first line, but the ship's name
                // still follows on the second.
                const std::string forceName = !force ? std::string("海盜")
                                              : force->GetLeaderFamiliarity() == 0
                                                  ? std::string(kUnknown)
                                                  : force->GetName();
                text = RingStrings().Format("%s\n%s", forceName, unit->GetShipName());
            }
            return true;
        }
    }
    return false;
}

bool C3DMapData::TownTipAt(SPoint picture, std::string& text, SPoint& anchor) const {
    SWorldPoint position;
    if (!GetHeroFleetMapPosition(position)) return false;
    for (int i = 0; i < edition::kTownCount; ++i) {
        const CTown& town = GetTownTable().GetTown(i);
        if (!town.IsInUse() || !town.IsDiscovered()) continue;
        const SPoint at = TownCentre(position, town);
        // Towns on or beyond the horizon row get no tip, a test FindTownAt does not make: with the
        // horizon at row 64, a town at y 64 is skipped and one at y 65 can be shown.
        if (!IsInsidePicture(at) || at.y <= GetHorizonRow() ||
            DistanceSq(at, picture) > kPlacePickRadiusSq)
            continue;
        anchor = at;
        if (!MapPointToScreen(anchor)) return false;
        // Fog hides town details in every edition, an empty lookout seat only in the base one;
        // fleet and village tips make no such distinction.
        const bool hidden = IsSeaFog() || (edition::kIsBase && IsLookoutSeatEmpty());
        if (hidden) {
            text = kUnknown;
        } else {
            // The percent sign shown after the share is a full-width character, not the ASCII one
            // that opens a format field, so it needs no escaping.
            const char* format =
                edition::kIsBase ? "%s  %6s％\n武裝度%8s" : "%s  %6s﹪\n武裝度 %8s";
            const std::string share = FullWidthNumber(town.GetShare(HeroForceIndex()));
            const std::string armament = FullWidthNumber(town.GetDegree(1));
            text = RingStrings().Format(format, town.GetName(), share, armament);
        }
        return true;
    }
    return false;
}

bool C3DMapData::VillageTipAt(SPoint picture, std::string& text, SPoint& anchor) const {
    SWorldPoint position;
    if (!GetHeroFleetMapPosition(position)) return false;
    for (int i = 0; i < CVillageElement::kCount; ++i) {
        if (!GetVillageTable().IsKnown(i)) continue;
        const CVillage& village = GetVillageTable().GetVillage(i);
        const SPoint at = VillageCentre(position, village);
        if (!IsInsidePicture(at) || DistanceSq(at, picture) > kPlacePickRadiusSq) continue;
        anchor = at;
        if (!MapPointToScreen(anchor)) return false;
        // The village is found and anchored before visibility is considered, so poor sight changes
        // the text to the unknown mark but does not suppress the balloon.
        text = IsLookoutSeatEmpty() || IsSeaFog() ? std::string(kUnknown) : village.GetName();
        return true;
    }
    return false;
}

}  // namespace nv7
