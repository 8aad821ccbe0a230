#pragma once
// The crew's day at sea: life rises or falls with the running sea event, the person's condition
// and the cabin he works in; the hurt and the sick recover, helped by the ship's doctor; the
// healthy may tire or fall sick; and moods drift, calmed by the captain and the missionary.

#include <array>
#include <span>

#include "world/fleet/player_fleet_data.h"

namespace nv7 {

class CPerson;

// Moods, conditions and cabin kinds the crew's day and the sea events look at.
inline constexpr int kMoodHigh = 0;
inline constexpr int kMoodPlain = 3;
inline constexpr int kMoodUnhappy = 4;
inline constexpr int kMoodConfused = 5;
inline constexpr int kConditionSick = 5;
inline constexpr int kCabinMast = 0;
inline constexpr int kCabinDeck = 2;
inline constexpr int kCabinHelm = 4;
inline constexpr int kCabinSingleRoom = 12;
inline constexpr int kCabinRecreation = 16;

// Ten moods for each mood 0-4, one drawn by Random(10); 7 keeps the mood.
using MoodTable = std::array<std::array<int, 10>, 5>;
// The person takes the mood drawn from the table; a confused person keeps his.
void DrawMood(CPerson& person, const MoodTable& table);

// Runs the day for each crew entry {person, cabin kind} in order, with the running sea event
// (27: none). Called once a day for the hero's fleet at sea.
void ApplyCrewHealthDay(int event, std::span<const SCrewEntry> crew);

}  // namespace nv7
