#pragma once
// The items the player holds and the small item services of the person, item and ship screens:
// whether an equipment slot may change, returning items to the player's store, and the ships
// lying in the docks of the discovered towns.

#include <vector>

namespace nv7 {

// Which held items ListHeldItems collects, in this order.
enum HeldItemGroups : int {
    kHeldByPlayer = 1,       // the player's own equipment slots (personal)
    kHeldByCompanions = 2,   // persons of the hero's force who command no other fleet (personal)
    kHeldAsFigureheads = 4,  // figureheads of the hero's fleet's ships
    kHeldInStore = 8,        // the player's store
    kHeldAll = 15,
};

// The items of the groups; personal / figureheads are set when a group of that sort gave one.
int ListHeldItems(std::vector<int>& items, bool* personal, bool* figureheads, int groups);
// Kind ascending, then related post ascending, then effect value descending.
void SortItemsByKind(std::vector<int>& items);
// The ships docked in the town, or (the town none) in every discovered town in town order.
int ListDockShips(std::vector<int>& ships, int town);
// The base program's list of docked ships: every ship record in use that lies in any town's
// dock, by record number or, with byTown, in rising order of dock town.
int ListShipsInAnyDock(std::vector<int>& ships, bool byTown);

// 1 when the person may change the item in the slot; else the player is told why and 0.
int CanChangeEquipment(int person, int slot);
// The item goes to the player's store, with the message that says so.
void ReturnItemToStore(int item);
// The ship's figurehead item goes back to the store (item 121 only after a question, and then
// nowhere: removed is set). 1 when something happened.
int ReturnFigureheadItem(int ship, bool& removed);

// The commission the player accepted (the base edition has none) and the item it asks for, or
// the item none.
bool CommissionInUse();
int CommissionItem();

}  // namespace nv7
