// Auto-move: the fleet simulation sails the hero's fleet along the route planned between towns,
// and the ocean scene shows the movement, asks at the destination whether to put in, and ends
// the auto-move there or where the route cannot go on for want of water or food.

#include <cstdlib>
#include <string>

#include "core/ring_string.h"
#include "sea/ocean/ocean_scene.h"
#include "sea/ocean/ocean_scene_port.h"
#include "sea/ocean/voyage_talk.h"
#include "sea/sea_world.h"
#include "sea/view/sea_view_sink.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_object.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kNoOutcome = 5;
constexpr VoyageLine kAskToEnter = LineOf(70, 76);
constexpr VoyageLine kSuppliesOut = LineOf(674, 678);

}  // namespace

// Returns 1 only when the hero enters the destination town; every other way out gives 0, even when
// a battle starts or the auto-move ends.
int COceanScene::RunAutoMove() {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return 0;
    CTownNavigator& navigator = hero->GetNavigator();
    if (navigator.HasArrived()) {
        const int town = navigator.GetDestinationTown();
        const CTown* record = GetTownTable().GetTownRecord(town);
        const std::string name = record != nullptr ? record->GetName() : std::string();
        if (CrewAsks(m_view, kPostFirstMate, kAskToEnter, {name}) && m_port != nullptr &&
            record != nullptr) {
            // A result other than 1 can leave a battle as the current place, so the place is read
            // again after the request. That battle is started at once and the arrival is not
            // closed here.
            if (m_port->RequestScene(SSceneDesc::ForTown(town, 13)) == 1) return 1;
            const SSceneDesc& place = GetGameContext().CurrentSceneDesc();
            if (place.IsBattle()) {
                StartBattle(place.p2, hero->GetIndex(), nullptr);
                return 0;
            }
        }
        m_approachedTown = town;
        EndBattle(kNoOutcome);
        return 0;
    }
    // Nothing to do until the current segment has been sailed to its end; supplies are checked
    // only at that point.
    if (navigator.GetSegment() == kNoRouteSegment || navigator.GetNextIndex() != kPastSegmentEnd)
        return 0;
    int water = 0;
    int food = 0;
    hero->GetSupplyTotals(water, food);
    if (water >= 1 && food >= 1) {
        navigator.NextSegment();
        return 0;
    }
    const std::string waterName = GetSupplyName(false);
    const std::string foodName = GetSupplyName(true);
    // Names just what ran out: water 0 and food 12 gives the water name alone, and both below 1
    // gives the two names joined.
    const std::string reason =
        water < 1 && food < 1 ? std::string(RingStrings().Format("%s和%s", waterName, foodName))
                              : (water < 1 ? waterName : foodName);
    CrewSays(m_view, kPostFirstMate, kSuppliesOut, {reason, "自動移動"});
    m_approachedTown = NoTown();
    EndBattle(kNoOutcome);
    return 0;
}

// Brings the flagship unit and the view into line with where the simulation has put the hero's
// fleet. Without a view the unit, its track and the course are still updated.
void COceanScene::AutoMoveFleet() {
    CFleet* hero = GetHeroFleet();
    CMobileShip* unit = GetPresentFlagshipUnit();
    if (hero == nullptr || unit == nullptr) return;
    const SDirection heading = hero->GetHeading();
    SDirection wind;
    GetWorld().GetWind(&wind, nullptr);
    AutoSetSails(heading.value, wind.value);
    const SWorldPoint p = hero->GetPosition();
    const SWorldPoint fine{p.x * kFineScale, p.y * kFineScale};
    GetMobileShipTable().PushTrack(0, {heading.value, fine.x, fine.y});
    // Must be taken before finePosition is overwritten, or the step would come out as no movement.
    const SWorldPoint offset = FineDelta(unit->finePosition, fine);
    unit->heading = heading.value;
    unit->finePosition = fine;
    if (m_view != nullptr) {
        m_view->ScrollSky(-offset.x);
        m_view->SetUnitMotion(unit->GetIndex(), offset.x, offset.y);
    }
    SetCourse(heading.value);
    if (m_view == nullptr) return;
    int speed = m_view->GetMaxSpeed();
    // A step within the maximum on both axes shows its real length, so an offset of (3, 4) gives
    // 5; a longer one shows the maximum speed.
    if (std::abs(offset.x) <= speed && std::abs(offset.y) <= speed)
        speed = static_cast<int>(IntSqrt(static_cast<std::uint64_t>(VectorLengthSq(offset)), 1));
    m_view->SetSpeed(speed);
    m_view->InvalidateShipState();
}

}  // namespace nv7
