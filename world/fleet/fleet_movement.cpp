// A fleet's movement on the world tick: out of port towards its target, along the waypoints of
// its planned route at the speed its sails, the wind and its commander give it, and into the
// ports it reaches, where a town at war with it is attacked.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <utility>

#include "core/random.h"
#include "world/battle/offscreen_battle.h"
#include "world/climate.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kMinimumSpeed = 4;
// A head wind: the wind against the heading lies within these byte angles.
constexpr int kHeadWindFrom = 96;
constexpr int kHeadWindTo = 160;
// The cabin kind that stands for "no post" in a commander's sailing skill.
constexpr int kNoPostCabin = 24;
constexpr int kSeamanship = 2;

// The point `step` of `steps` from a to b, the short way across the date line (d is
// MapDelta(a, b)).
SWorldPoint LerpMapPoint(SWorldPoint a, SWorldPoint b, SWorldPoint d, std::int64_t step,
                         std::int64_t steps) {
    if (steps <= 0) return b;
    return WrapMapPosition({static_cast<std::int32_t>(a.x + DivideTruncating(d.x * step, steps)),
                            static_cast<std::int32_t>(a.y + DivideTruncating(d.y * step, steps))});
}

// The distance from a to b, given a guess at it (see IntSqrtNear).
std::int64_t MapDistanceNear(SWorldPoint a, SWorldPoint b, std::int64_t guess) {
    return IntSqrtNear(static_cast<std::uint64_t>(VectorLengthSq(MapDelta(a, b))),
                       static_cast<std::uint32_t>(std::clamp<std::int64_t>(guess, 0, INT32_MAX)));
}

// The rowers' part of the speed: r rowing ships of n add r x 3 / n, while the crew rows (as
// IsRowing has it: fresh enough, or in a battle).
int RowingBonus(const CFleet& fleet, bool battle, int rowing, int ships) {
    if (fleet.GetFatigue() >= 50 && !battle) return 0;
    return rowing > 0 && ships > 0 ? rowing * 3 / ships : 0;
}

// A computer commander's seamanship without a post, as GetSkillInCabin works it out from his
// experience, attributes, mood, condition and equipment; remembered for each fleet with all of
// those, as the speed asks for it on every tick. (For one of the player's force, where he sits
// counts too: it is worked out each time.)
struct SSeamanshipMemo {
    // The fields the skill is worked from, packed a byte each (the experiences whole) so that
    // the test on every tick is three comparisons.
    struct SFields {
        std::uint64_t standing = 0;  // force, condition, mood and the first five attributes
        std::uint64_t kit = 0;       // the sixth attribute and the equipment
        std::uint64_t experience = 0;
        friend bool operator==(const SFields&, const SFields&) = default;
    };

    const CPerson* commander = nullptr;  // none: nothing worked out yet
    int hero = -1;
    SFields fields;
    bool playerForce = false;
    int skill = 0;

    static SFields Read(const CPerson& person) {
        const auto byte = [](int value, int place) {
            return std::uint64_t{static_cast<std::uint8_t>(value)} << (8 * place);
        };
        // Written out in full, so that the compiler may read neighbouring bytes of the record at once.
        SFields f;
        f.standing = byte(person.GetForce(), 0) | byte(person.GetCondition(), 1) |
                     byte(person.GetMood(), 2) | byte(person.GetAttribute(0), 3) |
                     byte(person.GetAttribute(1), 4) | byte(person.GetAttribute(2), 5) |
                     byte(person.GetAttribute(3), 6) | byte(person.GetAttribute(4), 7);
        f.kit = byte(person.GetAttribute(5), 0) | byte(person.GetEquipment(0), 1) |
                byte(person.GetEquipment(1), 2) | byte(person.GetEquipment(2), 3) |
                byte(person.GetEquipment(3), 4) | byte(person.GetEquipment(4), 5);
        f.experience = std::uint64_t{static_cast<std::uint32_t>(person.GetFirstExperience())} |
                       std::uint64_t{static_cast<std::uint32_t>(person.GetSecondExperience())}
                           << 32;
        return f;
    }

    bool Holds(const CPerson& person, int currentHero) const {
        return commander == &person && hero == currentHero && fields == Read(person);
    }

    void Take(const CPerson& person, int currentHero) {
        commander = &person;
        hero = currentHero;
        fields = Read(person);
        playerForce = person.GetForce() == HeroForceOf(currentHero);
        skill = playerForce ? 0 : person.GetSkillInCabin(kSeamanship, kNoPostCabin);
    }
};

int CommanderSeamanship(const CFleet& fleet, const CPerson& commander, int hero) {
    static std::array<SSeamanshipMemo, edition::kFleetCount> memos;
    SSeamanshipMemo& memo = memos[static_cast<std::size_t>(fleet.GetIndex())];
    if (!memo.Holds(commander, hero)) memo.Take(commander, hero);
    if (memo.playerForce) return commander.GetSkillInCabin(kSeamanship, kNoPostCabin);
    return memo.skill;
}

// GetPersonRecord with the hero known, for the commander the speed asks for on every tick.
const CPerson* CommanderRecord(int person, int hero) {
    if (person < 0 || person >= edition::kPersonCount) return nullptr;
    const CPersonElement& persons = GetPersonTable();
    if (person == hero) return &persons.GetPlayerPerson();
    return &persons.GetPerson(person);
}

bool InOceanBattle() {
    return GetGameContext().CurrentSceneDesc().IsBattle();
}

// The month of the tick being run, without working the date out again.
int WindMonth() {
    const SCalendar& calendar = GetWorldCalendar();
    return calendar.ticks == GetWorld().GetTickCount() ? calendar.month : GetWorld().GetMonth();
}

bool IsAgainst(SDirection wind, SDirection heading) {
    const int against = static_cast<std::uint8_t>(wind.value - heading.value);
    return against >= kHeadWindFrom && against <= kHeadWindTo;
}

// The wind a fleet last sailed in, with the climate cell it blows over: a fleet takes many
// ticks to cross a cell, and the test that it is still in it costs less than the lookup.
constexpr std::int32_t kWindCellWidth = kMapWidth / kClimateColumns;
constexpr std::int32_t kWindCellHeight = kMapHeight / kClimateRows;
static_assert(kMapWidth % kClimateColumns == 0 && kMapHeight % kClimateRows == 0,
              "the climate cells tile the map exactly");

struct SWindMemo {
    bool known = false;  // false: nothing remembered, or a position off the map
    bool laterMonths = false;
    SWorldPoint corner;  // the cell's top-left corner
    SDirection direction;
};

SDirection FleetWind(int fleet, SWorldPoint position, int month) {
    static std::array<SWindMemo, edition::kFleetCount> memos;
    const bool later = month < 0 || month > 5;  // the second grid, as GetWindAt picks it
    const auto within = [](std::int32_t value, std::int32_t from, std::int32_t size) {
        return static_cast<std::uint64_t>(std::int64_t{value} - from) <
               static_cast<std::uint64_t>(size);
    };
    if (fleet < 0 || fleet >= edition::kFleetCount)
        return CClimate::GetWindAt(position, month).direction;
    SWindMemo& memo = memos[static_cast<std::size_t>(fleet)];
    if (memo.known && memo.laterMonths == later &&
        within(position.x, memo.corner.x, kWindCellWidth) &&
        within(position.y, memo.corner.y, kWindCellHeight))
        return memo.direction;
    memo.direction = CClimate::GetWindAt(position, month).direction;
    memo.laterMonths = later;
    memo.known = within(position.x, 0, kMapWidth) && within(position.y, 0, kMapHeight);
    memo.corner = {position.x / kWindCellWidth * kWindCellWidth,
                   position.y / kWindCellHeight * kWindCellHeight};
    return memo.direction;
}

}  // namespace

bool IsHeadWind(SWorldPoint position, SDirection heading) {
    return IsAgainst(CClimate::GetWindAt(position, WindMonth()).direction, heading);
}

const CFleet::SShipFigures& CFleet::ShipFigures() const {
    // The places' ship numbers a byte each, the loop written out (every fleet at sea asks on
    // every tick).
    const auto numbersOf = [this]<std::size_t... places>(std::index_sequence<places...>) {
        return ((std::uint64_t{static_cast<std::uint8_t>(m_ships[places].GetShipIndex())}
                 << (8 * places)) |
                ...);
    };
    static_assert(kFleetShipPlaces * 8 <= 64, "a byte for each place fits the word");
    const std::uint64_t numbers = numbersOf(std::make_index_sequence<kFleetShipPlaces>{});
    const std::uint32_t generation = GetShipDesignGeneration();
    if (m_figures.generation == generation && m_figures.shipNumbers == numbers) return m_figures;
    return WorkOutShipFigures(numbers, generation);
}

// Apart from the test above, so that the test is small enough to go inline into the speed.
const CFleet::SShipFigures& CFleet::WorkOutShipFigures(std::uint64_t numbers,
                                                       std::uint32_t generation) const {
    SShipFigures figures;
    figures.generation = generation;
    figures.shipNumbers = numbers;
    std::int64_t sums[4] = {};
    std::int64_t weights = 0;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CShip* ship = GetShipTable().FindShip(GetFleetShip(place).GetShipIndex());
        if (ship == nullptr || !ship->IsShipPresent()) continue;
        // The flagship counts twice.
        const int weight = place == 0 ? 2 : 1;
        sums[0] += std::int64_t{weight} * ship->GetMainSquareSailPower();
        sums[1] += std::int64_t{weight} * ship->GetForeMizzenSquareSailPower();
        sums[2] += std::int64_t{weight} * ship->GetMainLateenSailPower();
        sums[3] += std::int64_t{weight} * ship->GetForeMizzenLateenSailPower();
        weights += weight;
        ++figures.shipCount;
        if (ship->CountCabins(kCabinRowers) > 0) ++figures.rowingShips;
        if (place == 0) figures.flagshipMasts = ship->CountMasts();
    }
    const auto average = [weights](std::int64_t sum) {
        return weights > 0 ? static_cast<int>(sum / weights) : 0;
    };
    figures.mainSquare = average(sums[0]);
    figures.foreSquare = average(sums[1]);
    figures.mainLateen = average(sums[2]);
    figures.foreLateen = average(sums[3]);
    m_figures = figures;
    return m_figures;
}

void CFleet::GetSailPowers(int& mainSquare, int& foreSquare, int& mainLateen,
                           int& foreLateen) const {
    const SShipFigures& figures = ShipFigures();
    mainSquare = figures.mainSquare;
    foreSquare = figures.foreSquare;
    mainLateen = figures.mainLateen;
    foreLateen = figures.foreLateen;
}

int CFleet::GetSpeed() const {
    return GetSpeedAlong(CurrentLeg(), GetGameContext().CurrentHero(), InOceanBattle());
}

int CFleet::GetSpeedAlong(const SLeg& leg, int hero, bool battle) const {
    const SShipFigures& figures = ShipFigures();
    const std::int64_t square = figures.mainSquare + figures.foreSquare;
    const std::int64_t lateen = figures.mainLateen + figures.foreLateen;
    const auto limit = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, kMinimumSpeed, kMapWidth));
    };
    // The speed in a head wind and in any other.
    int headWindSpeed = 0;
    int otherWindSpeed = 0;
    if (GetIndex() == hero) {
        const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
        const std::int64_t skills = data.GetSailHandlersSkill(kSeamanship) +
                                    data.GetShipPostSkill(6, kSeamanship, 0) +
                                    data.GetShipPostSkill(4, 3, 0);
        const std::int64_t rowing =
            RowingBonus(*this, battle, figures.rowingShips, figures.shipCount);
        const std::int64_t sailors = GetSailorCount();
        const std::int64_t required = GetRequiredSailors();
        const auto speed = [&](std::int64_t sails) {
            std::int64_t v = sails * skills / 400 / (figures.flagshipMasts + 2) + rowing;
            if (required > 0 && sailors < required) v = v * (sailors + required) / required / 2;
            return limit(v);
        };
        headWindSpeed = speed(square / 40 + lateen / 24);
        otherWindSpeed = speed(lateen / 16 + square / 8);
    } else {
        const CPerson* commander = CommanderRecord(m_commander, hero);
        const std::int64_t seamanship =
            commander != nullptr ? CommanderSeamanship(*this, *commander, hero) : 0;
        const std::int64_t rowing =
            RowingBonus(*this, battle, figures.rowingShips, figures.shipCount);
        const auto speed = [&](std::int64_t sails) {
            if (commander != nullptr) sails = sails * seamanship / 500;
            return limit(sails + rowing);
        };
        // A tenth of all the sails' power is at least what either wind gives of it: when that
        // makes no more than the least speed, so does either wind (the speed grows with the sails
        // where nothing is negative).
        if (square >= 0 && lateen >= 0 && seamanship >= 0 &&
            speed((square + lateen) / 10) == kMinimumSpeed)
            return kMinimumSpeed;
        headWindSpeed = speed(square / 50 + lateen / 30);
        otherWindSpeed = speed(lateen / 20 + square / 10);
    }
    // The wind and the heading count only where they change the speed: most fleets make the
    // least speed in any wind.
    if (headWindSpeed == otherWindSpeed) return headWindSpeed;
    const SDirection wind = FleetWind(GetIndex(), GetPosition(), WindMonth());
    return IsAgainst(wind, GetHeadingAlong(leg)) ? headWindSpeed : otherWindSpeed;
}

void CFleet::Step() {
    if (IsAtSea()) {
        MoveAlongRoute();
        return;
    }
    // The hero's own fleet goes to sea only by the player's command.
    if (m_target == edition::kTownNone || m_target == m_town || IsHeroFleet()) return;
    if (IsHeroForceFleet() && !IsFullyManned()) return;
    SetSail(m_town);
}

bool CFleet::SetSail(int from) {
    if (!PlanRoute(from, m_target)) return false;
    LeavePort();
    return true;
}

const CFleet::SLeg& CFleet::CurrentLeg() const {
    const CTownNavigator& navigator = GetNavigator();
    const std::uint32_t key = static_cast<std::uint32_t>(navigator.GetSegment() & 0xff) |
                              static_cast<std::uint32_t>(navigator.GetLastIndex() & 0xff) << 8 |
                              static_cast<std::uint32_t>(navigator.GetNextIndex() & 0xff) << 16;
    if (m_legKnown && m_leg.key == key) return m_leg;
    SLeg leg;
    leg.key = key;
    leg.valid = navigator.GetSegment() != kNoRouteSegment && navigator.GetNextWaypointPoint(leg.to);
    leg.from = GetPosition();
    navigator.GetLastWaypointPoint(leg.from);
    leg.delta = MapDelta(leg.from, leg.to);
    leg.length = IntSqrt(static_cast<std::uint64_t>(VectorLengthSq(leg.delta)), 1);
    m_leg = leg;
    m_legKnown = true;
    return m_leg;
}

SDirection CFleet::GetHeadingAlong(const SLeg& leg) const {
    if (!leg.valid) return {};
    const std::int64_t ahead = std::clamp<std::int64_t>(leg.length - leg.sailed, 0, INT32_MAX);
    return DirectionOfVector(MapDelta(GetPosition(), leg.to), static_cast<std::uint32_t>(ahead));
}

int CFleet::MoveAlongRoute() {
    // The scene and the hero are read once for the step: nothing before the speed is worked out
    // changes them.
    const bool battle = InOceanBattle();
    if (battle && IsInOceanScene()) return 0;
    // The leg is the one the fleet keeps (m_leg): the speed's heading and the step both work on
    // it, and only passing a waypoint changes it.
    const SLeg& leg = CurrentLeg();
    if (!leg.valid) {
        ArriveWithoutRoute();
        return 0;
    }
    std::int64_t a = GetSpeedAlong(leg, GetGameContext().CurrentHero(), battle);
    while (true) {
        const std::int64_t w = MapDistanceNear(leg.from, GetPosition(), leg.sailed);
        if (a + w < leg.length) {
            SetPosition(LerpMapPoint(leg.from, leg.to, leg.delta, a + w, leg.length));
            m_leg.sailed = a + w;
            return 1;
        }
        SetPosition(leg.to);
        GetNavigator().Advance();
        const std::int64_t passed = std::max<std::int64_t>(leg.length - w, 1);
        // The next leg takes the place of the one passed.
        if (!CurrentLeg().valid) {
            ReachSegmentEnd();
            return 0;
        }
        a -= passed;
        if (a <= 0) return 1;
    }
}

void CFleet::ArriveWithoutRoute() {
    if (IsHeroFleet()) return;
    const CTown* target = GetTownTable().GetTownRecord(m_target);
    if (m_order == kOrderPatrol && target != nullptr && target->IsNearArrivalPoint(GetPosition()))
        return;
    const CTown* port = GetTownTable().GetTownRecord(m_town);
    if (port == nullptr) return;
    SetPosition(port->GetArrivalPoint());
    const int town = m_town;
    if (!ConfrontTown(town)) return;
    EnterPort(town);
    if (town == m_target) {
        OnReachTarget();
    } else if (m_target != edition::kTownNone && (!IsHeroForceFleet() || IsFullyManned())) {
        SetSail(town);
    }
}

void CFleet::ReachSegmentEnd() {
    const int end = GetNavigator().CRouteNavigator::GetDestinationTown();
    if (GetTownTable().GetTownRecord(end) == nullptr) {
        GetNavigator().SetIdle();
        return;
    }
    if (IsHeroFleet()) {
        EnterPort(end);
        LeavePort();
        return;
    }
    if (!ConfrontTown(end)) return;
    EnterPort(end);
    if (IsHeroForceFleet() && !IsFullyManned()) return;
    if (end == m_target) {
        GetNavigator().SetIdle();
        OnReachTarget();
    } else if (GetNavigator().GetDestinationTown() != m_target) {
        SetSail(end);
    } else if (GetNavigator().NextSegment()) {
        LeavePort();
    }
}

bool CFleet::ConfrontTown(int town) {
    CTown* record = GetTownTable().GetTownRecord(town);
    if (m_order == kOrderRetreat || record == nullptr) return IsInUse();
    const CForce* force = GetForce();
    if (force != nullptr) {
        const int ruler = record->GetRulingForce();
        if (ruler != edition::kForceNone && force->IsAtWarWith(ruler))
            ResolveTownAttack(*this, town, ruler);
    } else if (m_order == kOrderPiracy && record->GetPlayerShare() > 0 &&
               record->CountShareHolders() == 1) {
        if (Random(300) >= record->GetDegree(kArmament) / 100 + 200)
            ResolveTownAttack(*this, town, edition::kForceNone);
    }
    return IsInUse();
}

}  // namespace nv7
