/*
 * Binds a maker to each of three facility numbers; the palace and the governor's house share one
 * maker, told apart by the number it receives.
 */
#include "base_edition/town/facility_bindings.h"

#include "base_edition/town/facility_palace.h"
#include "base_edition/town/facility_tavern.h"
#include "town/town_facility.h"

namespace nv7::base {

void BindFacilityScreens() {
    BindTownFacility(CBar::kFacility, MakeTavernFacility);
    BindTownFacility(CPalace::kPalace, MakePalaceFacility);
    BindTownFacility(CPalace::kGovernorsHouse, MakePalaceFacility);
}

}  // namespace nv7::base
