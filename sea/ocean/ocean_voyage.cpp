// The voyage's movement: the player's fleet by wind and current once a step, away from land
// ahead; the course, the sails and the flagship's turning; the departure from a town; and the
// moves of auto-move.

#include "sea/ocean/ocean_voyage.h"

#include <algorithm>
#include <cstdlib>

#include "core/random.h"
#include "sea/ocean/ship_steering.h"
#include "sea/sea_world.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_view_sink.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kSailsFillEffect = 17;
constexpr int kWheelEffect = 18;
// The sails stand in the running position at these angles and below / above.
constexpr int kRunningSailsTo = 42;
// Angles count 256 to the full turn, so 214 is 256 - 42, the same limit on the other side of zero.
constexpr int kRunningSailsFrom = 214;
// Fore and mizzen sails blanketed when the wind comes from dead astern (|H - W| below this).
constexpr int kBlanketAngle = 32;
constexpr int kBecalmedDrive = 96;
constexpr int kDriveBase = 192;
constexpr int kRowingFatigue = 50;
constexpr int kFigureheadSwift = 0;
constexpr int kFigureheadHeavy = 7;
// Enough for the whole circle: the alternating steps in MoveFleet reach 127 headings on either
// side and, on the last try, the opposite one.
constexpr int kMostCourseTries = 255;
constexpr int kHelmsman = 6;
constexpr int kSeamanship = 2;
constexpr int kSailHandlersCabin = 0;

bool OrdinarySailing() {
    return CurrentPlace().kind == SceneKind::Ocean && CurrentPlace().p1 == 0 &&
           CurrentPlace().p2 == 0;
}

SWorldPoint ToMap(SWorldPoint fine) {
    return {fine.x / kFineScale, fine.y / kFineScale};
}

// The fine position moved by the offset, x wrapped.
SWorldPoint Moved(SWorldPoint fine, SWorldPoint offset) {
    fine.MoveFine(offset);
    return fine;
}

}  // namespace

COceanVoyage::COceanVoyage(const COceanMapData& map, const SVoyageBinding& binding)
    : m_map(map), m_binding(binding) {}

// The course starts out equal to the flagship's heading, so the first step does not turn the ship.
// Clearing the flags also switches off auto-trim and forgets the running position of the sails.
void COceanVoyage::Reset() {
    m_flags = 0;
    const CMobileShip* unit = GetPresentFlagshipUnit();
    m_courseHeading = unit != nullptr ? unit->heading : 0;
    m_paused = false;
}

void COceanVoyage::SetFlag(std::uint8_t bit, bool on) {
    m_flags = static_cast<std::uint8_t>(on ? (m_flags | bit) : (m_flags & ~bit));
}

bool COceanVoyage::IsHeroFleetInOpenSea() const {
    const SWorldPoint p = HeroFleetPosition();
    return m_map.IsClearOfLand(p.x, p.y) != 0;
}

// ---- movement ----

const char* COceanVoyage::WeatherText() {
    const int weather = GetWorld().GetWeather();
    if (weather == 2 || weather == 3) return "天氣‧陰";
    if (weather == 4) return "天氣‧晴朗";
    return "天氣‧晴";
}

void COceanVoyage::AutoSetSails(int heading, int windDirection) {
    // The cast wraps the difference into 0 to 255, and the sails take half of it on the wind's
    // side: a wind 64 off the heading sets 32, one at 192 (64 to the other side) sets 256 - 32 =
    // 224.
    const int d = static_cast<std::uint8_t>(windDirection - heading);
    PlayerFleetData().SetSailAngle(
        static_cast<std::uint8_t>(d <= 128 ? d / 2 : 256 - (256 - d) / 2));
}

// While paused or without a view the call is dropped and the old course stays, so a caller cannot
// count on it having been taken. The wheel is heard on about one call in 32, in ordinary sailing.
void COceanVoyage::SetCourse(int heading) {
    if (m_paused || m_binding.view == nullptr) return;
    m_courseHeading = static_cast<std::uint8_t>(heading);
    m_binding.view->ShowCourse(m_courseHeading);
    if (OrdinarySailing() && Random(32) == 0) GetPresenter().PlayEffect(kWheelEffect, 2, 1);
}

// Changes the course in place, without the pause test of SetCourse and without showing the new
// course on the view.
void COceanVoyage::TurnCourseTowards(int target, int steps) {
    TurnHeadingTowards(m_courseHeading, target, steps);
}

void COceanVoyage::TurnSails(int delta) {
    if (m_paused || delta == 0) return;
    PlayerFleetData().SetSailAngle(TurnSailAngle(PlayerFleetData().GetSailAngle(), delta));
    if (m_binding.view != nullptr) m_binding.view->InvalidateShipState();
}

void COceanVoyage::SteerTo(int course) {
    CMobileShip* unit = GetPresentFlagshipUnit();
    if (unit == nullptr) return;
    // The helmsman's skill adds to the turn rate of the size class: a skill of 85 adds 2 to each
    // step.
    const int steps = GetTurnRate(unit->GetSizeClass()) +
                      PlayerFleetData().GetShipPostSkill(kHelmsman, kSeamanship, 0) / 40;
    const int turned = TurnHeadingTowards(unit->heading, course, steps);
    // With every sail handler's seat taken the yards are braced round against the turn, so the
    // sails keep their direction to the wind.
    if (turned != 0 && PlayerFleetData().FindFreeSlotOfCabinKind(kSailHandlersCabin) == kNoPostSlot)
        TurnSails(-turned);
    if (m_binding.view != nullptr) m_binding.view->InvalidateShipState();
}

// One step of the flagship: sail and current give a speed, crew and figureheads adjust it, and the
// ship moves along its heading if the destination is clear. Quantities stay in 64 bits until the
// final cap, as the products of power, cosines and wind strength grow large.
void COceanVoyage::MoveFleet() {
    CFleet* hero = GetHeroFleet();
    CMobileShip* unit = GetPresentFlagshipUnit();
    if (hero == nullptr || unit == nullptr) return;
    CPlayerFleetData& data = PlayerFleetData();
    // A stopped fleet returns before SteerTo, so it does not turn either; the zero motion and
    // speed tell the view that it stands still.
    if (data.TestFlag(CPlayerFleetData::kStopped)) {
        if (m_binding.view != nullptr) {
            m_binding.view->SetUnitMotion(unit->GetIndex(), 0, 0);
            m_binding.view->SetSpeed(0);
        }
        return;
    }
    std::int64_t mainSquare = unit->GetMainSquareSailPower();
    std::int64_t mainLateen = unit->GetMainLateenSailPower();
    std::int64_t foreSquare = unit->GetForeMizzenSquareSailPower();
    std::int64_t foreLateen = unit->GetForeMizzenLateenSailPower();
    SDirection windDirection;
    int strength = 0;
    GetWorld().GetWind(&windDirection, &strength);
    if constexpr (edition::kIsBase) {
        // The base edition's world gives the grid's wind as it is; the voyage stills it in a
        // calm and adds its own three.
        strength = data.GetSeaEvent() == kSeaEventCalm ? 0 : strength + 3;
    }
    const int wind = windDirection.value;
    const int heading = unit->heading;
    // Must come before the sail angle is read below, or the step would use the trim of the step
    // before.
    if (m_flags & kFlagAutoTrim) AutoSetSails(heading, wind);
    const int blanket = std::abs(heading - wind);
    if (blanket < kBlanketAngle) {
        foreSquare = foreSquare * blanket / kBlanketAngle;
        foreLateen = foreLateen * blanket / kBlanketAngle;
    }
    const std::int64_t square = mainSquare + foreSquare;
    const std::int64_t lateen = mainLateen + foreLateen;
    const int angle = data.GetSailAngle();
    const std::int64_t cosAngle = SDirection{static_cast<std::uint8_t>(angle)}.Cos();
    const std::int64_t cosRelative =
        SDirection{static_cast<std::uint8_t>(angle + heading - wind)}.Cos();
    std::int64_t drive = 0;
    if (angle <= kRunningSailsTo || angle >= kRunningSailsFrom) {
        // In the running position square and lateen sails pull together, the lateen share not
        // depending on the sail angle. Outside it the square sails give nothing and the lateen
        // power is scaled by both cosines.
        drive = (cosAngle * square + lateen * 128) * cosRelative * strength / 131072;
        // The flag remembers the position, so the sound marks the moment the sails enter it and is
        // not repeated at each step.
        if (!(m_flags & kFlagRunningSails)) {
            if (!CurrentPlace().IsBattle()) GetPresenter().PlayEffect(kSailsFillEffect, 2, 1);
            m_flags |= kFlagRunningSails;
        }
    } else {
        drive = cosAngle * cosRelative * lateen * strength / 131072;
        m_flags &= static_cast<std::uint8_t>(~kFlagRunningSails);
    }
    // Sails that pull backwards or not at all still give 96, so the wind does not drive the ship
    // astern. A drive of 100 with a lateen power of 50 becomes 100 + 50 + 192 = 342. Half sail
    // halves the result, the minimum included.
    drive = drive > 0 ? drive + lateen + kDriveBase : kBecalmedDrive;
    if (data.TestFlag(CPlayerFleetData::kHalfSail)) drive /= 2;
    SDirection currentDirection;
    int current = 0;
    GetWorld().GetCurrent(&currentDirection, &current);
    const std::int64_t cosCurrent =
        SDirection{static_cast<std::uint8_t>(currentDirection.value - heading)}.Cos();
    // The law of cosines gives the length of drive and current added as vectors. A following
    // current lengthens it and a contrary one shortens it; the ship still moves along its heading,
    // so the current changes speed and not direction.
    const std::int64_t sum =
        drive * drive + std::int64_t{current} * current + cosCurrent * current * drive / 256;
    std::int64_t v = IntSqrt(static_cast<std::uint64_t>(std::max<std::int64_t>(sum, 0)), 1);
    const bool battle = CurrentPlace().IsBattle();
    // In battle the crew rows however tired it is; elsewhere rowing stops once fatigue reaches 50.
    if (battle || hero->GetFatigue() < kRowingFatigue) v += unit->GetRowingPower();
    const std::int64_t sailors = unit->GetSailors();
    const std::int64_t required = unit->GetRequiredSailors();
    // A short crew costs up to half the speed: 20 sailors where 40 are required leave 60 / 80,
    // three quarters. The test on required also prevents a division by zero.
    if (required > 0 && sailors < required) v = v * (sailors + required) / (2 * required);
    // Both figureheads can act together, one after the other: a speed of 100 becomes 110, then 88.
    if (HeroFleetCarries(kFigureheadSwift)) v += v / 10;
    if (HeroFleetCarries(kFigureheadHeavy)) v = v * 4 / 5;
    // The view gets the speed before battle cuts it to a third, so in battle the figure shown is
    // larger than the distance moved.
    if (m_binding.view != nullptr) m_binding.view->SetSpeed(static_cast<int>(v));
    if (battle) v /= 3;
    const std::int32_t speed = static_cast<std::int32_t>(std::min<std::int64_t>(v, kFineMapWidth));
    const SWorldPoint offset =
        VectorFromDirection(SDirection{static_cast<std::uint8_t>(heading)}, speed);
    const SWorldPoint moved = Moved(unit->finePosition, offset);
    const SWorldPoint map = ToMap(moved);
    // The destination is tested before anything is written, so a blocked ship keeps its place. On
    // a clear one the fleet's map position, the flagship's fine position and the head of the track
    // change together and must stay in agreement.
    if (!m_map.IsBlocked(map.x, map.y)) {
        hero->SetPosition(map);
        unit->finePosition = moved;
        GetMobileShipTable().SetTrackHead(0, {unit->heading, moved.x, moved.y});
        if (m_binding.view != nullptr) {
            m_binding.view->ScrollSky(-offset.x);
            m_binding.view->InvalidateWeather();
            m_binding.view->SetUnitMotion(unit->GetIndex(), offset.x, offset.y);
        }
    } else if (heading == m_courseHeading) {
        // Land dead ahead: the nearest heading that is clear, tried to starboard and to port
        // alternately, becomes the course; the ship waits while it turns.
        std::uint8_t tried = static_cast<std::uint8_t>(heading);
        // The growing steps swing around the heading: from 100 they try 101, 99, 102, 98 and so
        // on, each at this step's distance. If all are blocked, the last one tried, the opposite
        // heading, becomes the course.
        for (int i = 1; i <= kMostCourseTries; ++i) {
            tried = static_cast<std::uint8_t>(tried + (i % 2 == 1 ? i : -i));
            const SWorldPoint ahead =
                ToMap(Moved(unit->finePosition, VectorFromDirection(SDirection{tried}, speed)));
            if (!m_map.IsBlocked(ahead.x, ahead.y)) break;
        }
        SetCourse(tried);
        if (m_binding.view != nullptr) {
            m_binding.view->SetSpeed(0);
            m_binding.view->SetUnitMotion(unit->GetIndex(), 0, 0);
        }
    }
    // Turning comes last, so this step used the old heading and the new one counts from the next.
    // It also runs when land blocked the way, which is how the ship gets clear.
    SteerTo(m_courseHeading);
}

// The heading points from the town's anchor to the fleet, that is, away from the town. Ship and
// course get the same value, so no turn is pending, and the track is set afresh from the
// flagship's position.
void COceanVoyage::Depart(int town) {
    CFleet* hero = GetHeroFleet();
    CMobileShip* unit = GetPresentFlagshipUnit();
    if (hero == nullptr || unit == nullptr) return;
    SWorldPoint from = hero->GetPosition();
    if (const CTown* record = GetTownTable().GetTownRecord(town)) from = TownAnchor(*record);
    const SDirection heading = DirectionOfVector(MapDelta(from, hero->GetPosition()));
    PlayerFleetData().SetSailAngle(0);
    unit->heading = heading.value;
    SetCourse(heading.value);
    GetMobileShipTable().SetTrack(0, {heading.value, unit->finePosition.x, unit->finePosition.y});
}

// Here the fleet's position and heading are already given, and the flagship, its sails, its track
// and the view are brought into line with them; no wind speed or land test is involved.
void COceanVoyage::AutoMoveFleet() {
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
    // Taken before finePosition is overwritten, since the view needs the distance from the old
    // place.
    const SWorldPoint offset = FineDelta(unit->finePosition, fine);
    unit->heading = heading.value;
    unit->finePosition = fine;
    if (m_binding.view != nullptr) {
        m_binding.view->ScrollSky(-offset.x);
        m_binding.view->SetUnitMotion(unit->GetIndex(), offset.x, offset.y);
    }
    SetCourse(heading.value);
    if (m_binding.view == nullptr) return;
    // The speed shown is the length of the move, such as 50 for an offset of 30 and 40. A move
    // beyond the view's maximum on either axis shows that maximum instead.
    int speed = m_binding.view->GetMaxSpeed();
    if (std::abs(offset.x) <= speed && std::abs(offset.y) <= speed)
        speed = static_cast<int>(IntSqrt(static_cast<std::uint64_t>(VectorLengthSq(offset)), 1));
    m_binding.view->SetSpeed(speed);
    m_binding.view->InvalidateShipState();
}

}  // namespace nv7
