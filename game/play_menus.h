#pragma once
// The two pop-up menus the scenes offer in play: the information menu (crew, ships, docked and
// towed ships, fleets, held treasures, the commission) and the system menu (save, load, end
// game, options, the sea's display quality), and the question before the game is left.
//
// Every screen these menus open runs at sprite layer 401. The lists and information views of the
// management screens are reached through ManagementScreens; until the programs bind those
// screens, the lists show the records' names in the object picker.

#include <cstdint>
#include <span>

namespace nv7 {

inline constexpr std::uint32_t kMenuScreenLayer = 401;

class ManagementScreens {
public:
    virtual ~ManagementScreens() = default;
    virtual void ShowPersonList(std::span<const int> persons, std::uint32_t layer) = 0;
    virtual void ShowShipList(std::span<const int> ships) = 0;
    // The position of the chosen fleet in the list, or -1.
    virtual int ChooseFleet(std::span<const int> fleets, std::uint32_t layer) = 0;
    virtual void RunFleetInformationView(int fleet, std::uint32_t layer) = 0;
    // The chosen item, or the item none; filter: the item kind the tabs start at.
    virtual int ChooseItem(std::span<const int> items, int& filter, std::uint32_t layer) = 0;
    virtual int RunItemInformationView(std::span<const int> items, int first,
                                       std::uint32_t layer) = 0;
    // The information of the commission in use.
    virtual void ShowCommission() = 0;
};

// The bound screens; the name lists of the object picker while none is bound.
ManagementScreens& GetManagementScreens();
// Binds screens (none: the name lists); returns the previous binding.
ManagementScreens* BindManagementScreens(ManagementScreens* screens);

void RunInformationMenu();
// The ocean scene passes 1: the sea's display quality is not changed while sailing.
void RunSystemMenu(int noSeaSettings);
// 1 to go ahead and leave the game: at once when not playing, else after the question (a
// message box over the window when there is one).
int ConfirmQuit(bool overWindow);
// Music and sound volumes and the hero's and the force's names.
void RunOptionsMenu();
void RunDisplayQualityMenu();

}  // namespace nv7
