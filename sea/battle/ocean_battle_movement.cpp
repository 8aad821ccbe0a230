// How the battle units move: the computer fleets' flagships steer by their tactics, fleeing
// units run from the hero's fleet, and every unit turns at its size's rate and runs at the speed
// of its sails, the wind, the current and its rowers (a sea creature at its own), stepping round
// land.

#include "sea/battle/ocean_battle.h"

#include <algorithm>

#include "core/random.h"
#include "sea/battle/battle_rules.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_view_sink.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/ship/gun_type.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_object.h"
#include "world/world.h"

namespace nv7 {
namespace {

int CreaturePhaseCount(int type) {
    if (type == 34) return 6;
    if (type == 37) return 8;
    return 5;
}

// The speed of a ship (or of the slippery type 38) in fine units per step.
int ShipSpeed(const CMobileShip& unit, std::uint8_t heading) {
    int square = unit.GetMainSquareSailPower() + unit.GetForeMizzenSquareSailPower();
    const int lateen = unit.GetMainLateenSailPower() + unit.GetForeMizzenLateenSailPower();
    SDirection wind;
    int windStrength = 0;
    GetWorld().GetWind(&wind, &windStrength);
    SDirection current;
    int c = 0;
    GetWorld().GetCurrent(&current, &c);
    // The wind test compares the raw bytes, without wrapping.
    if (std::abs(static_cast<int>(heading) - static_cast<int>(wind.value)) < 32) square /= 4;
    std::int64_t p = square + lateen;
    if constexpr (edition::kIsBase) {
        if (unit.IsSlowType()) p = p / 8 + 5;
    }
    const std::int64_t cosine =
        SDirection{static_cast<std::uint8_t>(current.value - heading)}.Cos();
    const std::int64_t sum = p * p + std::int64_t{c} * c + p * c * cosine / 256;
    const std::int64_t root = IntSqrt(static_cast<std::uint64_t>(std::max<std::int64_t>(sum, 0)));
    if constexpr (edition::kIsBase) return static_cast<int>(root);
    return static_cast<int>((root + unit.GetRowingPower()) * 8 / 30);
}

int CreatureSpeed(int type) {
    const std::uint32_t age =
        GetWorld().GetTickCount() - GetFleetTable().GetPlayerFleetData().GetSeaEventTick();
    const int phase =
        static_cast<int>((age / 4) % static_cast<std::uint32_t>(CreaturePhaseCount(type)));
    const int base = GetCreatureSpeedBase(type);
    if constexpr (edition::kIsBase) return phase <= 2 ? Random(8 * base) : Random(40);
    return phase <= 2 ? Random(4 * base) : Random(20);
}

}  // namespace

void COceanBattle::SteerEnemyFlagships() {
    CFleetElement& fleets = GetFleetTable();
    CMobileShipElement& units = GetMobileShipTable();
    for (int slot = 1; slot < kOceanFleetSlots; ++slot) {
        CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (fleet == nullptr || !fleet->IsInUse()) continue;
        CMobileShip* unit = fleet->GetFleetShip(0).GetMobileShip();
        if (unit == nullptr || !unit->IsInAction()) continue;
        SOceanFleetSlot& s = fleets.GetOceanSlot(slot);
        std::uint8_t desired = 0;
        if (unit->flags & CMobileShip::kFlagFleeing) {
            desired = FleeHeading(*unit).value;
        } else {
            const int opposing = units.GetOpposingMainFleet(s.IsPlayerSide());
            const CMobileShip* target = PickTarget(s.tacticB, opposing, unit->finePosition);
            if (target != nullptr) {
                const SWorldPoint d = FineDelta(unit->finePosition, target->finePosition);
                const STacticView view{DirectionOfFineVector(d).value, FineVectorLengthSq(d),
                                       GetGunRange(unit->GetGunType()), target->heading};
                desired = DesiredHeading(s.tacticA, view);
            }
        }
        MoveBattleUnit(*unit, desired);
        units.PushTrack(slot, {unit->heading, unit->finePosition.x, unit->finePosition.y});
    }
}

void COceanBattle::MoveBattleUnit(CMobileShip& unit, std::uint8_t desired) {
    const int rate = GetTurnRate(unit.GetSizeClass());
    const std::uint8_t old = unit.heading;
    std::uint8_t heading = old;
    TurnHeadingTowards(heading, desired, rate);
    const int type = unit.GetTypeNumber();
    int speed = !unit.IsCreature() || type == kSlipperyCreatureType ? ShipSpeed(unit, heading)
                                                                    : CreatureSpeed(type);
    const auto blocked = [this](SWorldPoint fine) {
        return m_map.IsBlocked(fine.x / kFineScale, fine.y / kFineScale) != 0;
    };
    const auto target = [&unit](std::uint8_t h, int v) {
        SWorldPoint p = unit.finePosition;
        p.MoveFine(VectorFromDirection(SDirection{h}, v));
        return p;
    };
    SWorldPoint to = target(heading, speed);
    const bool landAhead = blocked(to);
    if (landAhead) {
        std::uint8_t tried = old;
        for (int i = 1; i <= 2 * rate - 1; ++i) {
            tried = LandTryHeading(old, i);
            if constexpr (edition::kIsBase) speed /= 2;
            to = target(tried, speed);
            if (!blocked(to)) break;
        }
        heading = tried;
    }
    unit.heading = heading;
    SWorldPoint motion{};
    if (!blocked(to)) {
        motion = FineDelta(unit.finePosition, to);
        unit.finePosition = to;
    }
    // Land held the unit back when it lay ahead: the unit stayed where every heading was shut,
    // or was turned off its course (in the base edition at half the speed a heading tried). A
    // ship running from the hero along a coast is turned back and forth like that at every step.
    MarkHeldByLand(unit, landAhead);
    if (View() != nullptr) View()->SetUnitMotion(unit.GetIndex(), motion.x, motion.y);
}

}  // namespace nv7
