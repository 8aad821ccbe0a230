#pragma once
// The management screens as the programs bind them for the scenes, towns and battles below.

#include <functional>

namespace nv7 {

// The base program's deck screen and cheer, which live in base_edition/ (built only into nv7)
// and fill these slots at start-up; empty slots keep the interface's defaults.
struct SDeckScreenSlots {
    std::function<void()> runDeckView;
    std::function<void()> runCheer;
    std::function<void()> runBooty;
};
SDeckScreenSlots& DeckScreenSlots();

// Binds the program's management screens (once, at start-up).
void BindProgramManagementScreens();

}  // namespace nv7
