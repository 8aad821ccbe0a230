#pragma once
// The shipyard (facility 2): on entry the shipwright offers to repair the whole fleet; then the
// player buys a standard hull of a type the town builds or orders a copy of a ship he owns, sells
// ships of the fleet or the dock, repairs one ship, remodels one, or opens the dock.
//
// The books: a new hull is paid for only once it lies in the fleet or the dock; a sold ship's
// figurehead goes back to the store, its cargo to the cargo screen, its supplies and sailors to
// the remaining ships, and only what none of them can take is lost.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "town/town_facility.h"

namespace nv7 {

class CFleet;
class CPerson;
class CShip;
class CTownScene;

// The base edition's refit menu takes the place of "改造": its program sets the runner at
// start-up, and the setter answers the runner it replaces. Without one, the remodel goes through
// the management screens.
using ShipyardRemodelRunner = void (*)(CTownScene& scene);
ShipyardRemodelRunner SetShipyardRemodelRunner(ShipyardRemodelRunner runner);

class CShipyard : public CTownFacility {
public:
    int Run(CTownScene& scene) override;

    void RepairFleet();
    void BuyShip();
    void BuyStandardHull();
    void OrderSpecialShip();
    // 1 when the new record now holds a copy of the source ship, named, in the fleet or the dock.
    int DeliverNewShip(int newShip, int sourceShip);
    void SellShip();
    void RepairShip();
    void Remodel();

    // The fleet's ships below their maximum durability.
    static int ListDamagedShips(const CFleet& fleet, std::vector<int>& out);

protected:
    // The name pad over the name; 1 when confirmed.
    virtual int EditShipName(std::string& name);

private:
    void PassDays(int days);
    void RefreshHeader();
    void DrawMoney();

    CTownScene* scene_ = nullptr;
};

// The ships of the fleet and the dock whose type this town builds.
int ListSpecialOrderShips(std::vector<int>& out);
// Days of work to copy the ship: how far it deviates from its type's standard.
int CountCustomWork(const CShip& ship);
// The carpenter's discount on cost; his record when he gave one, else none.
CPerson* ApplyCarpenterDiscount(std::int64_t& cost);

// The steps of a sale.
void TakeShipOffFleet(int ship);
void UnloadShipCargo(CShip& ship);
void SpreadSoldShipSupplies(const std::vector<int>& dock, int water, int food);
void SpreadSoldShipSailors(const std::vector<int>& dock, int sailors);

std::unique_ptr<CTownFacility> MakeShipyardFacility(int facility);

}  // namespace nv7
