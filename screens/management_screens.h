#pragma once
// The management screens as the programs bind them for the scenes, towns and battles below.

#include <cstdint>
#include <span>

#include "core/rect.h"

namespace nv7 {

// Binds the program's management screens (once, at start-up).
void BindProgramManagementScreens();

// The base program's own forms of some of these screens live in base_edition/ (built only into
// nv7): its program sets each runner at start-up, and each setter answers the runner it
// replaces. An operation whose runner is not bound keeps the interface's default.

// The deck posting screen, the crew's cheer after a complete victory and the booty window of a
// boarding win.
using DeckScreenRunner = void (*)();
DeckScreenRunner SetDeckViewRunner(DeckScreenRunner runner);
DeckScreenRunner SetDeckCheerRunner(DeckScreenRunner runner);
DeckScreenRunner SetBootyRunner(DeckScreenRunner runner);

// The sortable person list from firstRow: the chosen row, or -1; the persons end in the list's
// order.
using PersonListRunner = int (*)(std::span<int> persons, int firstRow, std::uint32_t layer);
PersonListRunner SetPersonListRunner(PersonListRunner runner);

// The person panel over the persons from start, its top-left at the point (none: centred).
using PersonPanelRunner = void (*)(std::span<const int> persons, int start, const SPoint* at,
                                   std::uint32_t layer);
PersonPanelRunner SetPersonPanelRunner(PersonPanelRunner runner);
// Runs the bound person panel; false when none is bound.
bool ShowPersonPanel(std::span<const int> persons, int start, const SPoint* at,
                     std::uint32_t layer);

// The hero's ships in action (the flagship left out when asked), each row naming its captain:
// the chosen ship, or the ship none.
using FleetShipListRunner = int (*)(bool leaveOutFlagship);
FleetShipListRunner SetFleetShipListRunner(FleetShipListRunner runner);

// The fleets, each row naming the commander beside the fleet: the chosen row, or -1.
using FleetListRunner = int (*)(std::span<const int> fleets, std::uint32_t layer);
FleetListRunner SetFleetListRunner(FleetListRunner runner);

// The items, each row with the item's kind, and in the guild's lists what it asks (mode 1) or
// pays (mode 2): the chosen item, or the item none.
using ItemListRunner = int (*)(std::span<const int> items, int mode, std::uint32_t layer);
ItemListRunner SetItemListRunner(ItemListRunner runner);

}  // namespace nv7
