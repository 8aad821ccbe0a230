#pragma once
// The two pop-up menus the scenes offer in play: the information menu (crew, ships, docked and
// towed ships, fleets, held treasures, the commission) and the system menu (save, load, end
// game, options, the sea's display quality), and the question before the game is left.
//
// Every screen these menus open runs at sprite layer 401. The lists and information views of the
// management screens are reached through ManagementScreens; until the programs bind those
// screens, the lists show the records' names in the object picker.

#include <cstdint>

#include "game/management_screens.h"

namespace nv7 {

inline constexpr std::uint32_t kMenuScreenLayer = 401;

void RunInformationMenu();
// The ocean scene passes 1: the sea's display quality is not changed while sailing.
void RunSystemMenu(int noSeaSettings);
// 1 to go ahead and leave the game: at once when not playing, else after the question (a
// message box over the window when there is one).
int ConfirmQuit(bool overWindow);
// Music and sound volumes and the hero's and the force's names.
void RunOptionsMenu();
void RunDisplayQualityMenu();

// The base program's information menu lists the fleet's ships, the ships lying in docks and the
// held treasures on screens of its own: its program sets the runners at start-up, and each
// setter answers the runner it replaces. A runner answers 0 when it had nothing to show, and the
// menu then disables its entry. Without them the menu shows the management screens' lists.
using InformationListRunner = int (*)();
InformationListRunner SetFleetShipsListRunner(InformationListRunner runner);
InformationListRunner SetDockShipsListRunner(InformationListRunner runner);
InformationListRunner SetTreasureListRunner(InformationListRunner runner);

}  // namespace nv7
