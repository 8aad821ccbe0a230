#pragma once
// The route map as a town picker: the player gives a proxy fleet of his force its order by
// picking the target town, and the exchange's price information picks the town whose prices
// it shows (the market price map, which shows each town's viewing fee and marks the towns that
// want goods with a pulsing marker).

#include <memory>
#include <string>

#include "sea/maps/route_map.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

// The orders a proxy fleet of the hero's force is given from the order menu.
enum FleetOrderCode : int {
    kFleetOrderAreaDelegation = 1,
    kFleetOrderEnterPort = 3,
    kFleetOrderPatrol = 4,
    kFleetOrderAttackCity = 5,
};

class CSelectTownRouteMap : public CRouteMap {
public:
    ~CSelectTownRouteMap() override;
    // Area 9: the hero fleet's map area. Pushes a sprite screen and builds the map; 1.
    int Open(int area);
    // The picked town, or the town none when the map was closed or the game left play.
    int PickTown();
    void Close();

    int OnTownClicked(int /*town*/) override { return 0; }
    int OnFleetClicked(int fleet) override;
    int IsFleetSelectable(int /*fleet*/) override { return 0; }

private:
    bool open_ = false;
};

// The order menu of a proxy fleet over the town picker; without the cancel entry it ends only
// with an accepted order or when the game leaves play.
void RunFleetOrderMenu(int fleet, bool showCancel);
void ShowFleetOrderPrompt(int order);
// Writes the order when the town suits it (1); else says why not (0).
int ApplyFleetOrder(int fleet, int order, int town);

// The marker of a town that wants goods: it grows from 6 pixels inside its full size to its full
// size in five frames of six updates each, and starts again.
class CFashionSprite : public CSimpleFlatSprite {
public:
    CFashionSprite(CSurfaceBase* picture, int firstFrame)
        : CSimpleFlatSprite(picture), frame_(firstFrame) {}
    void SetHome(const SRect& home) { home_ = home; }
    void Update() override;
    int GetFrame() const { return frame_; }

private:
    int ticks_ = 0;
    int frame_ = 0;
    SRect home_;
};

class CMarketPriceRouteMap : public CSelectTownRouteMap {
public:
    CMarketPriceRouteMap();
    ~CMarketPriceRouteMap() override;

    int IsTownShown(int town, int area) override;
    int IsFleetShown(int fleet) override;
    std::string GetTipText(const CObject& object, const CLocator* locator, bool several) override;
    void OnTownPlaced(CSeaAreaTownView& marker) override;

private:
    std::unique_ptr<CSurface> fashion_;
};

// What seeing a town's prices costs: nothing in the town the fleet lies in, 200 where the hero's
// force holds no share, else 50.
int MarketViewingFee(int town, int fleetTown);

}  // namespace nv7
