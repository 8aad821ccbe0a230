#include "town/exchange_facility.h"

#include "town/town_info.h"
#include "town/town_scene.h"
#include "town/trade.h"
#include "town/trading_view.h"

namespace nv7 {
namespace {

class CExchangeFacility final : public CTownFacility, private CTradeHost {
public:
    int Run(CTownScene& scene) override {
        scene_ = &scene;
        CTrade trade;
        trade.Run(this);
        scene_ = nullptr;
        return 0;
    }

private:
    bool TownRefusesVisit() override { return nv7::TownRefusesVisit() != 0; }
    void PassDays(int days) override { scene_->PassDays(days); }
    void RefreshTownHeader() override { scene_->RefreshTownHeader(); }
    void RunTradingWindow(CTrade& trade) override { nv7::RunTradingWindow(trade); }
    // The price information screen is not built yet: its command leaves the player in the
    // exchange's menu.
    void ShowPriceMap(CTrade& /*trade*/) override {}

    CTownScene* scene_ = nullptr;
};

}  // namespace

std::unique_ptr<CTownFacility> MakeExchangeFacility(int /*facility*/) {
    return std::make_unique<CExchangeFacility>();
}

}  // namespace nv7
