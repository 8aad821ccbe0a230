#include "screens/management_screens.h"

#include "edition/edition.h"
#include "game/event_still.h"
#include "game/management_screens.h"
#include "screens/item_information_view.h"
#include "screens/item_use.h"
#include "screens/organize_load_view.h"
#include "screens/select_item_view.h"
#include "screens/supply_rate_view.h"
#include "world/item.h"
#include "world/item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Each screen built so far replaces the object-picker default of the interface.
class CProgramManagementScreens final : public ManagementScreens {
public:
    // --- People and panels

    // --- Items, cargo and supplies
    int ChooseItem(std::span<const int> items, int& filter, int mode,
                   std::uint32_t layer) override {
        return nv7::ChooseItem(items, filter, mode, layer);
    }
    int RunItemInformationView(std::span<const int> items, int first,
                               std::uint32_t layer) override {
        return nv7::RunItemInformationView(items, first, nullptr, layer);
    }
    void ShowItemInformation(int item, std::uint32_t layer) override {
        nv7::ShowItemInformation(item, nullptr, layer);
    }
    void ShowTreasureMap(int item) override {
        if (item < 0 || item >= edition::kItemCount) return;
        const SWorldPoint at = GetItemTable().GetItem(item).GetPosition();
        nv7::ShowTreasureMap(at.x, at.y, {0, 0});
    }
#if NV7_EDITION == NV7_ENHANCED
    void RunOrganizeLoadView(std::span<const SShipLoad> cells, bool fromHarbour) override {
        nv7::RunOrganizeLoadView(cells, fromHarbour);
    }
    std::vector<SShipLoad> ChooseCargoToHandOut() override {
        return nv7::ChooseCargoToHandOut();
    }
    void TakeCapturedShips(int beatenFleet) override {
        nv7::TakeCapturedShips(beatenFleet);
    }
    void RunSupplyRateView(std::uint32_t layer) override {
        nv7::RunSupplyRateView(layer);
    }
#endif
};

}  // namespace

void BindProgramManagementScreens() {
    static CProgramManagementScreens screens;
    BindManagementScreens(&screens);
    // The event pictures show an item's card as the item screens draw it.
    EventPictureCalls().drawItemCard = [](CSurface& surface, int item) {
        return DrawItemCard(surface, item);
    };
}

}  // namespace nv7
