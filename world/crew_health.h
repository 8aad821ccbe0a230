#pragma once
// The crew's day at sea: life rises or falls with the running sea event, the person's condition
// and the cabin he works in; the hurt and the sick recover, helped by the ship's doctor; the
// healthy may tire or fall sick; and moods drift, calmed by the captain and the missionary.

#include <span>

#include "world/player_fleet_data.h"

namespace nv7 {

// Runs the day for each crew entry {person, cabin kind} in order, with the running sea event
// (27: none). Called once a day for the hero's fleet at sea.
void ApplyCrewHealthDay(int event, std::span<const SCrewEntry> crew);

}  // namespace nv7
