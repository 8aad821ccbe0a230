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

// The shared bodies the facilities bound here stand in for, which this program never runs (the
// message check leaves their lines out of this edition's):
// not-run: town/tavern.cpp CBar::Run CBar::ChooseCommand CBar::HaveDrink CBar::TreatDrinks
// not-run: town/tavern_plans.cpp CBar::ConfirmPlan CBar::CarryOutPlan ChoosePlanTown
// not-run: town/tavern_plans.cpp CBar::PlanGuideFleet CBar::PlanForgedDocuments
// not-run: town/tavern_plans.cpp CBar::PlanSlander CBar::PlanBribe
// not-run: town/tavern_talk.cpp CBar::TellForceRumour CBar::TellUndiscoveredTown
// not-run: town/tavern_talk.cpp CBar::TellTreasureRumour CBar::TalkAboutWantedItem
// not-run: town/tavern_talk.cpp CBar::TalkAsTrusted TownPersonOwnLine CBar::TellTopic
// not-run: town/tavern_talk.cpp BarmaidTellsTreasure CBar::BarmaidTellsHunters
// not-run: town/tavern_talk.cpp CBar::BarmaidTellsFleetCourses CBar::BarmaidTellsFleetsInPort
// not-run: town/tavern_talk.cpp CBar::BarmaidTellsConditions CBar::BarmaidTellsVillage
// not-run: town/palace.cpp CPalace::Run CPalace::ChooseCommand CPalace::MakeContract
// not-run: town/palace.cpp CPalace::UseLetter CPalace::GiveGift
// The harbour's arrival, supply and cargo runners stand in for these:
// not-run: town/harbour.cpp CPort::OfferSupplies CPort::AskSupplyShare ShowCargoScreen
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
