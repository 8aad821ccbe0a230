#include "base_edition/town/town_bindings.h"

#include "base_edition/town/facility_palace.h"
#include "base_edition/town/facility_tavern.h"
#include "base_edition/town/harbour_screens.h"
#include "base_edition/town/harbour_supply.h"
#include "base_edition/town/plaza_visit.h"
#include "base_edition/town/ruins_visit.h"
#include "base_edition/town/town_visit.h"
#include "town/harbour.h"
#include "town/remains_facility.h"
#include "town/town_facility.h"
#include "town/town_scene.h"
#include "world/town/town.h"

namespace nv7::base {

void BindTownFacilities() {
    SetTownSceneMaker(MakeTownScene);
    BindTownFacility(CBar::kFacility, MakeTavernFacility);
    BindTownFacility(CPalace::kPalace, MakePalaceFacility);
    BindTownFacility(CPalace::kGovernorsHouse, MakePalaceFacility);
    BindTownFacility(kFacilityPlaza, MakePlazaFacility);
    // The harbour master offers half stores; more is bought on the supply screen.
    SetHarbourArrivalRunner([](nv7::CTownScene&) { SupplyToHalf(true); });
    SetHarbourSupplyRunner(OpenSupply);
    SetHarbourCargoRunner([](nv7::CTownScene&) { DistributeCargo(); });
    SetRuinsDiscoveryRunner(DiscoverRuinsVisit);
}

}  // namespace nv7::base
