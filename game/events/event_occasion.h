#pragma once
// The moments of play at which the scenes ask the event engine for events: which group of
// trigger records to walk, with its parameters.

#include <cstdint>

#include "world/scene_desc.h"

namespace nv7 {

enum EventGroup : std::int32_t {
    kGroupItemFound = 0,    // p1 the item found by searching at sea
    kGroupBattleStart = 1,  // p1 fleet, p3 commander, p4 force, p5 creature kind
    kGroupBattleEnd = 2,    // as 1, with p2 the outcome
    kGroupFleetMet = 3,     // as 1
    kGroupBeforeTown = 4,   // p1 the town the hero is about to enter
    kGroupInTown = 5,       // p1 town
    kGroupAtSea = 6,        // p1 the town the hero's fleet last lay in
    kGroupTownVisit = 7,    // p1 town, p2 the entry mode (other than 13)
    kGroupNearTown = 8,     // p1 the town the player chose to approach
    kGroupIdle = 10,
};

// The entry mode of an ordinary arrival in town.
inline constexpr int kTownArrivalMode = 13;

struct SEventOccasion {
    std::int32_t group = kGroupIdle;
    std::int32_t p1 = 0;
    std::int32_t p2 = 0;
    std::int32_t p3 = 0;
    std::int32_t p4 = 0;
    std::int32_t p5 = 0;

    static SEventOccasion ItemFound(int item) { return {kGroupItemFound, item}; }
    // Groups 1 and 3 against a fleet: its commander, force and creature kind are looked up.
    static SEventOccasion BattleStart(int fleet);
    static SEventOccasion FleetMet(int fleet);
    // Group 2 with what the battle's place recorded of the enemy.
    static SEventOccasion BattleEnd(const SSceneDesc& battle, int outcome);
    static SEventOccasion BeforeTown(int town) { return {kGroupBeforeTown, town}; }
    static SEventOccasion InTown(int town) { return {kGroupInTown, town}; }
    static SEventOccasion AtSea(int lastTown) { return {kGroupAtSea, lastTown}; }
    static SEventOccasion TownVisit(int town, int mode) { return {kGroupTownVisit, town, mode}; }
    static SEventOccasion NearTown(int town) { return {kGroupNearTown, town}; }
};

// The creature kind of a fleet: its first ship's type - 34 when its commander is the creature
// marker and that place holds a ship, else 7.
int CreatureKindOf(int fleet);
// The place of a battle against a fleet: its force, commander and creature kind looked up
// (the none values for the fleet none).
SSceneDesc MakeBattlePlace(int fleet);

}  // namespace nv7
