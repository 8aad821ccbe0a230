/*
 * Each list function has the town table fill the caller's array and returns a span over the filled
 * front of that same array, so the span holds only while the array lives and is not filled again.
 */
#include "world/fleet/fleet_town_lists.h"

#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {

std::span<const int> Neighbours(TownList& out, int town, int area) {
    return TownsOf(out, GetTownTable().ListNeighbourTownsInArea(out, town, area));
}

std::span<const int> NeighboursWithShare(TownList& out, int town, int force, int area) {
    return TownsOf(out, GetTownTable().ListNeighbourTownsWithShare(out, town, force, area));
}

std::span<const int> NeighboursWithRoom(TownList& out, int town, int force, int area) {
    return TownsOf(out, GetTownTable().ListNeighbourTownsWithRoom(out, town, force, area));
}

std::span<const int> TownsWithShare(TownList& out, int except, int force, int area) {
    return TownsOf(out, GetTownTable().ListTownsWithShare(out, except, force, area));
}

// A number counts as a town when the town table has a record for it.
bool IsTown(int town) {
    return GetTownTable().GetTownRecord(town) != nullptr;
}

}  // namespace nv7
