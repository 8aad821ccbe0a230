#include "screens/management_screens.h"

#include "game/management_screens.h"

namespace nv7 {
namespace {

// Each screen built so far replaces the object-picker default of the interface.
class CProgramManagementScreens final : public ManagementScreens {
public:
    // --- People and panels

    // --- Items, cargo and supplies

    // --- Deck (the base program's, through its slots)
    void RunDeckPersonnelView() override {
        if (DeckScreenSlots().runDeckView)
            DeckScreenSlots().runDeckView();
        else
            ManagementScreens::RunDeckPersonnelView();
    }
    void RunDeckCharaAnime() override {
        if (DeckScreenSlots().runCheer)
            DeckScreenSlots().runCheer();
        else
            ManagementScreens::RunDeckCharaAnime();
    }
};

}  // namespace

SDeckScreenSlots& DeckScreenSlots() {
    static SDeckScreenSlots slots;
    return slots;
}

void BindProgramManagementScreens() {
    static CProgramManagementScreens screens;
    BindManagementScreens(&screens);
}

}  // namespace nv7
