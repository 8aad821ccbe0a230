#include "base_edition/refit/refit_bindings.h"

#include "base_edition/refit/remodel_menu.h"
#include "base_edition/refit/shipyard_visit.h"
#include "town/shipyard.h"
#include "town/town_facility.h"
#include "world/town/town.h"

namespace nv7::base {

void BindRefitScreens() {
    // The base shipyard's own visit stands in for the shared one; of town/shipyard.cpp it uses
    // only the list of damaged ships.
    // not-run: town/shipyard.cpp CShipyard::Run CShipyard::RepairFleet CShipyard::BuyShip
    // not-run: town/shipyard.cpp CShipyard::BuyStandardHull CShipyard::OrderSpecialShip
    // not-run: town/shipyard.cpp CShipyard::DeliverNewShip CShipyard::EditShipName
    // not-run: town/shipyard.cpp CShipyard::SellShip CShipyard::RepairShip CShipyard::Remodel
    BindTownFacility(kFacilityShipyard, MakeShipyardFacility);
    SetShipyardRemodelRunner(&CRemodel::Run);
}

}  // namespace nv7::base
