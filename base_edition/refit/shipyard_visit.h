#pragma once
// The base program's shipyard (facility 2): one object that lives as long as the program and is
// run with the town scene of each visit. On entry the keeper offers to repair the whole fleet;
// then its menu buys a new ship of a type the town builds, sells marked ships of the fleet and
// the dock, repairs marked ships, opens the refit menu or the dock, or leaves.
//
// The books: a new ship is paid for once it is built, and lies in the fleet or the town's dock;
// a sale pays the ships' value, sends the figureheads to the store, lets the player move cargo
// off the sold ships, and gives their sailors to the crew screen; the fleet's water and food are
// cut only to what the remaining ships' store rooms hold. Every loop ends as soon as play ends.

#include <array>
#include <memory>
#include <span>
#include <string>

#include "town/town_facility.h"

namespace nv7 {
class CTownScene;
}

namespace nv7::base {

class CShipyard {
public:
    static constexpr int kLeave = 5;

    virtual ~CShipyard() = default;

    // One visit: the fleet repair offer, then the menu until "離開造船廠" or the end of play.
    void Run(CTownScene& scene);

    // The six entries; "離開造船廠" (5) also when nothing was chosen.
    static int ShipyardMenu();
    void RepairFleet();
    void BuyShip();
    void SellShips();
    void RepairShips();

protected:
    // The screens the commands open; a test answers them from a script.
    // The row of the chosen captain in `persons` (sorted as shown), -1 when cancelled.
    virtual int ChooseCaptainRow(std::span<int> persons);
    // The name pad over the name; 1 when confirmed.
    virtual int EditShipName(std::string& name);
    // The repair window over the ships: `marks` says which rows are marked; 1 when decided.
    virtual int ChooseShipsToRepair(std::span<const int> ships, std::span<int, 5> marks);
    // The cargo screen before sold ships leave the fleet.
    virtual void DistributeCargo();
    // The refit menu ("改造") and the dock ("船塢").
    virtual void RunRemodel(CTownScene& scene);
    virtual void RunDock(CTownScene& scene);

private:
    void PassDays(int days);
    void RefreshHeader();
    // The chosen captain for the new ship, or none (205) when he is to be passed over; false when
    // the ship is to stay in the dock.
    bool ChooseNewCaptain(std::span<int> candidates, int& captain);

    CTownScene* scene_ = nullptr;
};

// The program's shipyard object.
CShipyard& TheShipyard();
// What the town scene runs for facility 2: a visit of the program's shipyard.
std::unique_ptr<CTownFacility> MakeShipyardFacility(int facility);

}  // namespace nv7::base
