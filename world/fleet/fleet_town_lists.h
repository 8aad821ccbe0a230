#pragma once
// The lists of towns a fleet picks its next target from (route neighbours, towns where its
// force holds a share, towns that sell or want a good) and the pick itself, which never draws
// from an empty list.

#include <array>
#include <span>

#include "core/random.h"
#include "edition/edition.h"

namespace nv7 {

using TownList = std::array<int, edition::kTownCount>;

// A random town of the first of the lists that is not empty; the town none (and no draw) when
// all are.
template <class... Lists>
int PickFromFirstFilled(const Lists&... lists) {
    int chosen = edition::kTownNone;
    const auto pick = [&chosen](const std::span<const int> towns) {
        if (chosen != edition::kTownNone || towns.empty()) return;
        chosen = towns[static_cast<std::size_t>(Random(static_cast<int>(towns.size())))];
    };
    (pick(lists), ...);
    return chosen;
}

// The first `count` towns of the list.
inline std::span<const int> TownsOf(const TownList& list, int count) {
    return std::span<const int>(list.data(), static_cast<std::size_t>(count > 0 ? count : 0));
}

// The route neighbours of the town (in the area, 8 any) / those where the force holds a share /
// those with room for the force.
std::span<const int> Neighbours(TownList& out, int town, int area);
std::span<const int> NeighboursWithShare(TownList& out, int town, int force, int area);
std::span<const int> NeighboursWithRoom(TownList& out, int town, int force, int area);
// The towns other than `except` where the force holds a share (in the area, 8 any).
std::span<const int> TownsWithShare(TownList& out, int except, int force, int area);

bool IsTown(int town);

}  // namespace nv7
