#include "town/exchange/exchange_facility.h"

#include "sea/maps/route_map.h"
#include "sea/maps/select_town_route_map.h"
#include "town/exchange/price_information_view.h"
#include "town/exchange/trade.h"
#include "town/exchange/trading_view.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "world/presenter.h"
#include "world/town/town.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kExchange = 1;
// The base edition's 19 is the route map's prompt for a port to enter.
constexpr int kMessagePriceService = edition::kIsBase ? 92 : 19;
constexpr int kFleetArea = 9;

// The base program keeps one deal for its whole run, the enhanced program one per visit; each
// visit starts from a cleared deal either way.
[[maybe_unused]] CTrade& ProgramTrade() {
    static CTrade trade;
    return trade;
}

class CExchangeFacility final : public CTownFacility, private CTradeHost {
public:
    int Run(CTownScene& scene) override {
        scene_ = &scene;
        if constexpr (edition::kIsBase) {
            ProgramTrade().Run(this);
            // The deal outlives this visit's facility: it keeps no pointer to it.
            ProgramTrade().SetHost(nullptr);
        } else {
            CTrade trade;
            trade.Run(this);
        }
        scene_ = nullptr;
        return 0;
    }

private:
    bool TownRefusesVisit() override { return nv7::TownRefusesVisit() != 0; }
    void PassDays(int days) override { scene_->PassDays(days); }
    void RefreshTownHeader() override { scene_->RefreshTownHeader(); }
    void RunTradingWindow(CTrade& trade) override { nv7::RunTradingWindow(trade); }
    void ShowPriceMap(CTrade& /*trade*/) override { RunPriceMap(); }

    CTownScene* scene_ = nullptr;
};

}  // namespace

void RunPriceMap() {
    const CTown* town = GetCurrentTown();
    const int keeper =
        town != nullptr ? town->GetFacilityKeeperNumber(kExchange) : edition::kPersonNone;
    GetPresenter().TalkMessage(keeper, kMessagePriceService, {});
    CMarketPriceRouteMap map;
    map.Open(kFleetArea);
    while (CRouteMap::StillPlaying()) {
        const int picked = map.PickTown();
        if (picked == edition::kTownNone) break;
        if (ShowTownPrices(picked, keeper)) map.UpdateInfoBoxes();
    }
    map.Close();
}

std::unique_ptr<CTownFacility> MakeExchangeFacility(int /*facility*/) {
    return std::make_unique<CExchangeFacility>();
}

}  // namespace nv7
