#pragma once
// The dock's three arrangement screens on the ship arrangement view:
// - the fleet change: ships between the hero's fleet and the town's dock, the sailors shared out
//   on the way; cancelling puts back the fleet and every ship's sailors as they were, confirming
//   keeps them, a ship that leaves loses its captain and the hero captains only the flagship;
// - the formation: the order of the hero's ships, written only on confirmation, when every ship
//   has a place again;
// - the proxy fleet: the ships a commander leads for the hero, chosen from the dock; the screen
//   never writes the world, it hands the caller the ships packed from the first entry.
// A new flagship needs the player's yes first.

#include <array>
#include <span>

#include "screens/ship_arrange_view.h"
#include "world/ship/ship_element.h"

namespace nv7 {

class CShipChangeView final : public CShipArrangeView {
public:
    static constexpr SRect kSailorsRect{400, 420, 464, 436};

    int Create();
    // 1 when the hero's fleet has another flagship afterwards.
    int Run();
    void OnShipMoved(CShipMoveButton& button) override;
    void Apply() override;
    void Close() override;
    void OnExtraButton() override;

    // The arrangement shown written to the hero's fleet; the former fleet back in its slots;
    // every ship of the fleet into the dock of the town the fleet lies in.
    void StoreFleet();
    void RestoreFleet();
    void ReturnHeroShipsToDock();

private:
    void EnableButtons();

    CSurfaceSpritePushButton* sailorsButton_ = nullptr;
    std::array<int, kSlots> savedFleet_{};
    int savedFlagship_ = edition::kShipNone;
    std::array<int, kSavedShipCount> savedSailors_{};
};

class CChangeFormationView final : public CShipArrangeView {
public:
    int Create();
    int Run();
    void OnShipMoved(CShipMoveButton& button) override;
    void Apply() override;

    // The button of slot `slot` goes back to the row of its ship's old slot; the slots after it
    // move up.
    void ReturnShipToRow(CShipMoveButton& button, int slot);

private:
    std::array<int, kSlots> startShips_{};
    int savedFlagship_ = edition::kShipNone;
};

class CChangeProxyFleetView final : public CShipArrangeView {
public:
    CChangeProxyFleetView() : proxyShips_(unset_) {}
    int Create(int commander, std::span<int, kSlots> ships, bool newFleet);
    int Run(int commander, std::span<int, kSlots> ships, bool newFleet);
    void OnShipMoved(CShipMoveButton& button) override;
    void Apply() override;

private:
    // Nothing in the screen depends on whether the fleet is new; the caller's flag is kept.
    std::array<int, kSlots> unset_{};
    std::span<int, kSlots> proxyShips_;
    bool newFleet_ = false;
};

int RunShipChangeView();
int RunChangeFormationView();
// 1 when confirmed: `ships` then holds the new fleet packed from its first entry, the rest the
// ship none; 0 leaves `ships` as it was.
int RunChangeProxyFleetView(int commander, std::span<int, 5> ships, bool newFleet);

}  // namespace nv7
