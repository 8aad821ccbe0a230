/*
 * Rules of the sea battle as small functions: choosing a target, steering by tactic, gun reach and
 * power, and the losses from hits and duels. The target pickers read the fleet table and may
 * return null, while most of the rest work from their arguments alone, with any draw passed in by
 * the caller. DesiredHeading dispatches to the tactic functions and is the one that can change its
 * caller's tactic. Headings are bytes, 256 to the full circle, so sums wrap instead of needing a
 * range check.
 */
#include "sea/battle/battle_rules.h"

#include <algorithm>
#include <cstdlib>

#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/gun_type.h"
#include "world/ship/mobile_ship_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kQuarterTurn = 64;
constexpr int kHalfTurn = 128;

std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(v);
}

// The quarter turn of a broadside: to the side the target shows.
std::uint8_t QuarterTurn(const STacticView& v) {
    // The difference must be cut to a byte before the comparison. For direction 10 and target
    // heading 250 it is -240, which wraps to 240 and selects 10 + 64 = 74; uncut, it would pass as
    // below 128 and turn the other way.
    return Byte(static_cast<std::uint8_t>(v.targetHeading - v.direction) <= kHalfTurn
                    ? v.direction - kQuarterTurn
                    : v.direction + kQuarterTurn);
}

std::int64_t Squared(int n) {
    return std::int64_t{n} * n;
}

// Null stands both for a place without a unit and for a unit out of action, so the pickers need
// one test.
CMobileShip* FleetUnitInAction(const CFleet& fleet, int place) {
    CMobileShip* unit = fleet.GetFleetShip(place).GetMobileShip();
    return unit != nullptr && unit->IsInAction() ? unit : nullptr;
}

}  // namespace

std::int64_t FineDistanceSq(SWorldPoint a, SWorldPoint b) {
    return FineVectorLengthSq(FineDelta(a, b));
}

int GetCreatureSpeedBase(int shipType) {
    switch (shipType) {
        case 34:
            return 20;
        case 35:
            return 10;
        case 36:
            return 30;
        case 37:
            return 50;
        default:
            return 0;
    }
}

// The vector runs from the hero's fleet to the unit, so the heading leads away from him. Without a
// hero fleet both ends are the unit's position and the vector is zero.
SDirection FleeHeading(const CMobileShip& unit) {
    const CFleet* hero = GetHeroFleet();
    const SWorldPoint from = hero != nullptr ? hero->GetCurrentPosition() : unit.GetPosition();
    return DirectionOfVector(MapDelta(from, unit.GetPosition()));
}

// Place 0 only: when the flagship is out of action the result is null, even if other ships still
// fight.
CMobileShip* PickFlagshipTarget(int fleetIndex) {
    const CFleet* fleet = GetFleetTable().GetFleetRecord(fleetIndex);
    return fleet != nullptr ? FleetUnitInAction(*fleet, 0) : nullptr;
}

CMobileShip* PickWeakestTarget(int fleetIndex) {
    const CFleet* fleet = GetFleetTable().GetFleetRecord(fleetIndex);
    if (fleet == nullptr) return nullptr;
    CMobileShip* best = nullptr;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        CMobileShip* unit = FleetUnitInAction(*fleet, place);
        // The strict comparison leaves a tie with the earlier place.
        if (unit != nullptr && (best == nullptr || unit->durability < best->durability))
            best = unit;
    }
    return best;
}

CMobileShip* PickNearestTarget(int fleetIndex, SWorldPoint point) {
    const CFleet* fleet = GetFleetTable().GetFleetRecord(fleetIndex);
    if (fleet == nullptr) return nullptr;
    CMobileShip* best = nullptr;
    std::int64_t bestSq = 0;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        CMobileShip* unit = FleetUnitInAction(*fleet, place);
        if (unit == nullptr) continue;
        const std::int64_t d = FineDistanceSq(point, unit->finePosition);
        // The null test lets the first unit in, as bestSq still holds 0 then and no distance could
        // be below it.
        if (best == nullptr || d < bestSq) {
            best = unit;
            bestSq = d;
        }
    }
    return best;
}

CMobileShip* PickTarget(int choice, int fleet, SWorldPoint point) {
    if (choice == 0) return PickFlagshipTarget(fleet);
    if (choice == 1) return PickWeakestTarget(fleet);
    return PickNearestTarget(fleet, point);
}

// Distances are compared squared, which spares a root. Range 12 gives close = 12 - 2 = 10, so the
// turn starts below 100; at exactly 100 the heading stays on v.direction.
std::uint8_t TacticBroadside(const STacticView& v) {
    const int close = v.range - v.range / 5;
    return v.distanceSq < Squared(close) ? QuarterTurn(v) : v.direction;
}

std::uint8_t TacticChase(const STacticView& v) {
    return v.direction;
}

std::uint8_t TacticStandOff(const STacticView& v) {
    // One and a half ranges: range 12 gives 18, so beyond 324 the unit circles with a quarter
    // turn, and up to 324 it heads opposite to v.direction.
    const int far = v.range + v.range / 2;
    return v.distanceSq > Squared(far) ? QuarterTurn(v) : Byte(v.direction + kHalfTurn);
}

std::uint8_t TacticCloseAndTurn(const STacticView& v) {
    const int close = v.range - v.range / 5;
    return v.distanceSq < Squared(close) ? Byte(v.direction + kHalfTurn) : v.direction;
}

std::uint8_t TacticKeepOrRun(const STacticView& v, bool& escaped) {
    const int far = v.range + v.range / 2;
    escaped = v.distanceSq > Squared(far);
    return escaped ? Byte(v.direction + kHalfTurn) : v.direction;
}

std::uint8_t DesiredHeading(std::uint8_t& tactic, const STacticView& v) {
    switch (tactic) {
        case 0:
            return TacticBroadside(v);
        case 1:
            return TacticChase(v);
        case 2:
            return TacticStandOff(v);
        case 3:
            return TacticCloseAndTurn(v);
        default: {
            bool escaped = false;
            const std::uint8_t h = TacticKeepOrRun(v, escaped);
            // Values other than 0 to 3 all land here. Once the distance passes one and a half
            // ranges the caller's tactic becomes 4, which leads to this same branch on later
            // calls.
            if (escaped) tactic = 4;
            return h;
        }
    }
}

// Tries 0, 1, 2, 3, 4 give old, old + 1, old - 1, old + 2, old - 2; tries 0 to 255 meet each
// heading exactly once.
std::uint8_t LandTryHeading(std::uint8_t old, int i) {
    // The tries swing to either side: after i rounds the heading stands at old + (i + 1) / 2
    // for odd i and old - i / 2 for even i.
    return Byte(i % 2 == 1 ? old + (i + 1) / 2 : old - i / 2);
}

// The bonus jumps at the upper limit: accuracy 101 adds 1, 300 adds 4 and 301 already adds 10.
int GunReach(int range, int accuracy) {
    if (accuracy <= 100) return range - 12;
    if (accuracy <= 300) return range + accuracy / 75;
    return range + accuracy / 30;
}

int UnitGunReach(const CMobileShip& unit) {
    constexpr int kGunnerPost = 9;
    constexpr int kAccuracy = 6;
    return GunReach(GetGunRange(unit.GetGunType()), unit.GetSkill(kGunnerPost, kAccuracy));
}

int ArcPower(int relative, int gunPower, int broadsideFactor, bool bowGun, bool sternGun) {
    // The mask folds negative angles into the circle, so -32 becomes 224 and still counts as
    // broadside.
    relative &= 0xff;
    if ((relative >= 32 && relative <= 96) || (relative >= 160 && relative <= 224))
        return gunPower * broadsideFactor;
    if (relative >= 97 && relative <= 159) return sternGun ? gunPower : 0;
    // What remains is the bow arc, 225 to 255 and 0 to 31, which wraps through zero and is
    // therefore left for last.
    return bowGun ? gunPower : 0;
}

// The entries are squares, of radii 9, 10, 11 and 12, 14, 16, to be held against squared
// distances.
int GetHitRadiusSq(int sizeClass) {
    static constexpr int kEnhanced[3] = {81, 100, 121};
    static constexpr int kBase[3] = {144, 196, 256};
    const int i = std::clamp(sizeClass, 0, 2);
    return edition::kIsBase ? kBase[i] : kEnhanced[i];
}

int HitSailorLoss(int draw, int sailors) {
    if constexpr (edition::kIsBase) return std::min(draw, sailors);
    // One sailor survives here: a draw of 8 against 5 sailors takes 4, where the base edition
    // takes all 5. The outer max keeps a crew of 0 from yielding -1.
    return std::max(0, std::min(draw, sailors - 1));
}

int WoundedCabinKind(int draw) {
    static constexpr int kByFive[20] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 5,
                                        6,  4,  3,  1,  0,  0,  7,  8,  2,  2};
    // Each entry covers five draws, so a kind listed twice comes up twice as often: 70 to 79 give
    // kind 0, 90 to 99 kind 2.
    return kByFive[std::clamp(draw, 0, 99) / 5];
}

int DuelDrawBound(int skillA, int skillB) {
    // Every full 100 points of difference, whichever side leads, lowers the bound by one: 250
    // apart gives 8, and from 900 on it stays at 1.
    return std::max(1, 10 - std::abs(skillA - skillB) / 100);
}

int DuelSailorLoss(int leadership, int sailors) {
    // Leadership 200 with 100 sailors loses 300 * 100 / 500 = 60; from 500 upwards nobody is lost.
    const std::int64_t loss = std::int64_t{500 - leadership} * sailors / 500;
    return static_cast<int>(std::clamp<std::int64_t>(loss, 0, sailors));
}

}  // namespace nv7
