#pragma once
// The books of the cargo screen: the 25-place pool of goods that no ship holds, its order, the
// cells a ship may use, the goods taken from a beaten fleet and the random spoils of a fleet
// that belongs to no force. Kept apart from the screen so that every move of goods can be
// checked without drawing: a unit of goods is always in a ship, in the pool, or lost where the
// screen says so.

#include <array>
#include <span>
#include <vector>

#include "world/ship/ship_element.h"

namespace nv7 {

class CFleet;
class CShipBase;

inline constexpr int kPoolPlaces = 25;
using CargoPool = std::array<SShipLoad, kPoolPlaces>;

// The cargo cells a ship uses: its cargo holds, never more than its five cells.
int CargoCellsOf(const CShipBase* ship);
// By good, then grade, empties last (a selection sort, as the pool has always been ordered).
void SortPool(std::span<SShipLoad> cells);
// The first empty place, or -1.
int FirstEmptyPlace(std::span<const SShipLoad> cells);
// The cells put into the pool's first places, the rest emptied; cells beyond 25 stay in `cells`
// past the returned count (nothing is dropped silently). Returns how many went in.
int FillPool(CargoPool& pool, std::span<const SShipLoad> cells);
// Every non-empty cell, in order.
std::vector<SShipLoad> NonEmptyCells(std::span<const SShipLoad> cells);
// Stows the cells into the ships' free cargo cells, ship after ship; the cells that found no
// place are returned.
std::vector<SShipLoad> StowIntoShips(std::span<const SShipLoad> cells,
                                     std::span<CShip* const> ships);

// The beaten fleet's goods, at most `limit` entries with their amounts cleared (what is taken is
// the goods, not their count), or random spoils when it carries none and serves no force; sorted.
std::vector<SShipLoad> CollectCapturedGoods(const CFleet& beaten, int limit);
// Random spoils of `count` entries in runs of one good and grade. A draw that finds no tradable
// good of its category is tried again a bounded number of times; after that fewer entries come.
std::vector<SShipLoad> MakeRandomSpoils(int count);

}  // namespace nv7
