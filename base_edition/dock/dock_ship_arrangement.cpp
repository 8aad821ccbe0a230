/*
 * Runs the ship exchange as a modal screen and carries its outcome into the hero's fleet. Deciding
 * clears the captains of ships that left and stores the new escorts; cancelling puts back the
 * ships and sailors remembered by Create. Storing and restoring both first send the escorts to the
 * town's dock and then add the wanted ones, leaving the flagship in slot 0.
 */
#include "base_edition/dock/dock_ship_arrangement.h"

#include <array>

#include "base_edition/dock/dock_arrange_views.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr int kFleetPlaces = 5;

bool IsPresentShip(int ship) {
    const CShip* record = GetShipTable().FindShip(ship);
    return record != nullptr && record->IsShipPresent();
}

std::array<int, kFleetPlaces> HeroFleetSlots() {
    std::array<int, kFleetPlaces> slots{};
    slots.fill(edition::kShipNone);
    if (const CFleet* hero = GetHeroFleet())
        for (int k = 0; k < kFleetPlaces; ++k)
            slots[static_cast<std::size_t>(k)] = hero->GetShipIndex(k);
    return slots;
}

}  // namespace

int CDockShipArrangeView::Run(std::uint32_t layer) {
    // A screen that could not be made keeps -1, which matches neither result below, so nothing is
    // stored or restored.
    int result = -1;
    if (Create(layer)) {
        ActivateView();
        result = RunModal(-1);
        DeactivateView();
    }
    if (result == kDecideId) {
        ClearLeavingCaptains();
        StoreFleet();
    } else if (result == kCancelId) {
        RestoreFleet();
        RestoreSailors();
    }
    // Comes last because it empties the button arrays that the steps above still read.
    Release();
    return result;
}

void CDockShipArrangeView::ReturnEscortShipsToDock() {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return;
    const int town = hero->GetTownIndex();
    if (town == edition::kTownNone) return;
    // The flagship stays.
    for (int slot = 1; slot < kFleetPlaces; ++slot)
        hero->RemoveShipToTown(slot, town);
}

void CDockShipArrangeView::StoreFleet() {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr || hero->GetTownIndex() == edition::kTownNone) return;
    ReturnEscortShipsToDock();
    // Escort place f becomes slot f + 1; gaps left in the column are closed afterwards.
    for (int f = 0; f < kEscortPlaces; ++f)
        if (const CArrangeShipView* button = fleetButtons_[static_cast<std::size_t>(f)])
            hero->AddShip(button->GetShip(), f + 1);
    hero->CompactShips();
}

void CDockShipArrangeView::RestoreFleet() {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr || hero->GetTownIndex() == edition::kTownNone) return;
    ReturnEscortShipsToDock();
    // The saved slots were recorded already packed, so they are refilled as they stand, without
    // compacting.
    for (int slot = 1; slot < kFleetPlaces; ++slot) {
        const int ship = savedShips_[static_cast<std::size_t>(slot)];
        if (IsPresentShip(ship)) hero->AddShip(ship, slot);
    }
}

void CDockShipArrangeView::RestoreSailors() {
    if (const CFleet* hero = GetHeroFleet())
        if (CShip* flagship = GetShipTable().FindShip(hero->GetShipIndex(0)))
            flagship->SetSailors(savedFlagshipSailors_);
    // Covers the ships of both columns, wherever their buttons have moved since opening.
    for (const CArrangeShipView* button : buttons_)
        if (button != nullptr && IsPresentShip(button->GetShip()))
            GetShipTable().GetShip(button->GetShip()).SetSailors(button->GetSavedSailors());
}

void CDockShipArrangeView::ClearLeavingCaptains() {
    for (int slot = 1; slot < kFleetPlaces; ++slot) {
        const int ship = savedShips_[static_cast<std::size_t>(slot)];
        if (!IsPresentShip(ship)) continue;
        bool stays = false;
        // If B and C were escorts and the column now holds C and D, only B loses its captain.
        for (const CArrangeShipView* button : fleetButtons_)
            stays = stays || (button != nullptr && button->GetShip() == ship);
        if (!stays) GetShipTable().GetShip(ship).SetCaptain(edition::kPersonNone);
    }
}

int RunDockShipArrangement(int layer) {
    const std::array<int, 5> before = HeroFleetSlots();
    {
        CDockShipArrangeView view;
        view.Run(static_cast<std::uint32_t>(layer));
    }
    // Compares the fleet itself, not the screen's result, so a gap closed on opening counts as a
    // change even after a cancel.
    return HeroFleetSlots() != before ? 1 : 0;
}

}  // namespace nv7::base
