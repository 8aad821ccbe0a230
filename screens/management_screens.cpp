#include "screens/management_screens.h"

#include "edition/edition.h"
#include "game/management_screens.h"
#include "town/request_information_view.h"
#include "world/request_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

#if NV7_EDITION == NV7_ENHANCED
constexpr std::uint32_t kCommissionLayer = 401;
#endif

// Each screen built so far replaces the object-picker default of the interface.
class CProgramManagementScreens final : public ManagementScreens {
public:
    // --- People and panels

    // --- Items, cargo and supplies

    // --- Commissions
#if NV7_EDITION == NV7_ENHANCED
    // The request card of the commission in hand.
    void ShowCommission() override {
        const CRequest& held = GetRequestTable().GetAcceptedRequest();
        if (held.IsInUse()) ShowRequestInformation(false, held, nullptr, kCommissionLayer);
    }
#endif
};

}  // namespace

void BindProgramManagementScreens() {
    static CProgramManagementScreens screens;
    BindManagementScreens(&screens);
}

}  // namespace nv7
