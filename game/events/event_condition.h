#pragma once
// Event conditions: one 32-bit word asks one question of the world (bits 28-31 the kind). A
// comparison answers 0 when the world's value is less than the condition's number, 1 when equal
// and 2 when greater; a yes/no question answers 1 yes and 0 no. A reference block of a trigger
// record lists conditions that must meet an expectation, and OR groups of which one member must
// meet its own.
//
// Numbers that name a table entry are checked: a fleet, force or ship that does not exist
// answers "no such thing" (0) rather than reaching past a table.

#include <cstdint>

namespace nv7 {

class CEventData;

enum ConditionKind : int {
    kConditionRandom = 0,
    kConditionFlag = 1,
    kConditionItemInWorld = 2,
    kConditionPersonPost = 3,
    kConditionItemHeld = 4,
    kConditionShipModel = 5,
    kConditionDate = 6,
    kConditionPerson = 7,
    kConditionHeroFleet = 8,
    kConditionFleet = 9,
    kConditionForce = 10,
    kConditionTown = 11,
    kConditionScheme = 12,
    kConditionCounter = 13,
    kConditionRuin = 14,
    kConditionTrue = 15,
};

// 0 when value < number, 1 when equal, 2 when greater.
int CompareForCondition(long long value, long long number);
// Bits 3-15 of the word times 10 to the power of bits 0-2.
long long DecodeScaledNumber(std::uint32_t word);
// Whether result r meets expectation kind 0-5 (6 and more: always).
bool CheckConditionResult(int r, int expectation);
// The fleet commanded by person x (k 0) or by force x's leader (k 1); the fleet none otherwise.
int FindFleetOfPersonOrForce(int k, int x);

// The condition's result 0, 1 or 2 against the world and the event state.
int EvaluateEventCondition(std::uint32_t word, const CEventData& data);

// Whether the condition reference block at `at` of the loaded file holds. A condition number
// outside the condition table is passed over in the lists and holds for no OR group.
bool CheckConditionRefs(const CEventData& data, std::uint32_t at, std::uint32_t limit);

}  // namespace nv7
