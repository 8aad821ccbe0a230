#pragma once
// The harbour (facility 3): the harbour master tops up the fleet's water and food for money on
// entry, then the harbour menu sets out (after the departure check), opens the dock or the cargo
// screen. Run answers 0 to set sail, 1 to auto-move through the sea-area map, 2 to stay; the
// town scene turns the first two into the ocean and sea-area scenes.
//
// The supply arithmetic is integer and truncating as the harbour master has always reckoned; a
// fleet without stores rooms is offered nothing and nothing is divided by its capacity, and a
// fleet without sailors gets no days-of-supplies estimate.

#include <memory>

#include "town/town_facility.h"

namespace nv7 {

class CTownScene;

class CPort : public CTownFacility {
public:
    // 0 set sail, 1 auto-move, 2 stay in town.
    int Run(CTownScene& scene) override;
    // 0 when the player changed the water share (the offer is made again), else 1.
    int OfferSupplies();
    // 0 after the supply-share screen ran, 1 when the player declined.
    int AskSupplyShare();

private:
    CTownScene* scene_ = nullptr;
};

// Spreads the totals over the hero fleet's ships by their stores rooms.
void StowSupplies(int water, int food);
// The harbour menu's entry, or -1.
int ChooseHarbourCommand();
// 0 set sail, 1 auto-move, 2 stay.
int PrepareDeparture();
// The departure menu's entry, or -1.
int ChooseDepartureMode();
// Price of one unit at the current town.
int PortWaterPrice();
int PortFoodPrice();

std::unique_ptr<CTownFacility> MakeHarbourFacility(int facility);

// The base harbour's own steps, set by its program at start-up; each setter answers the runner it
// replaces. Its harbour master offers half stores on arrival in place of topping them up, its
// "補給" opens its supply screen, and its cargo screen takes the place of the management
// screens'. Without them the harbour keeps its own offer and cargo screen, and "補給" opens
// nothing.
using HarbourStepRunner = void (*)(CTownScene& scene);
HarbourStepRunner SetHarbourArrivalRunner(HarbourStepRunner runner);
HarbourStepRunner SetHarbourSupplyRunner(HarbourStepRunner runner);
HarbourStepRunner SetHarbourCargoRunner(HarbourStepRunner runner);

}  // namespace nv7
