#include "base_edition/refit/refit_bindings.h"

#include "base_edition/refit/remodel_menu.h"
#include "base_edition/refit/shipyard_visit.h"
#include "town/shipyard.h"
#include "town/town_facility.h"
#include "world/town/town.h"

namespace nv7::base {

void BindRefitScreens() {
    BindTownFacility(kFacilityShipyard, MakeShipyardFacility);
    SetShipyardRemodelRunner(&CRemodel::Run);
}

}  // namespace nv7::base
