#include "screens/management_screens.h"

#include "game/management_screens.h"

namespace nv7 {
namespace {

// Each screen built so far replaces the object-picker default of the interface.
class CProgramManagementScreens final : public ManagementScreens {
public:
    // --- People and panels

    // --- Items, cargo and supplies
};

}  // namespace

void BindProgramManagementScreens() {
    static CProgramManagementScreens screens;
    BindManagementScreens(&screens);
}

}  // namespace nv7
