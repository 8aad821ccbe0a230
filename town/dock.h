#pragma once
// The dock: the fleet-organisation screen reached from the harbour and the shipyard. Ships are
// exchanged between the hero's fleet and the town's dock, captains appointed (the player taking
// a ship makes it his flagship), the order of the fleet changed, and proxy fleets of the hero's
// force formed for 100,000, reorganised and dissolved for their balance and the 100,000 back.

#include <span>
#include <vector>

namespace nv7 {

class CTownScene;

class CMpDock {
public:
    virtual ~CMpDock() = default;
    void Run(CTownScene& scene);

    void AppointCaptains();
    // The accepted person captains the ship; the crew is seated again when the player took it.
    void AppointCaptainOf(std::span<const int> candidates, int ship);
    void FormProxyFleet();
    void OrganizeProxyFleet();
    void DissolveProxyFleet();

protected:
    // The proxy fleet's order menu over the town picker.
    virtual void RunFleetOrderMenu(int fleet, bool showCancel);

private:
    CTownScene* scene_ = nullptr;
};

// The dock menu's entry (its visibility worked out now), or -1.
int ChooseDockCommand();
// A proxy fleet of the town chosen for purpose 0 (organise) or 1 (dissolve); the fleet none.
int ChooseProxyFleetAt(int town, int purpose);

// The base program's dock has its own commands and windows, which take the place of this one's:
// its program sets the runner at start-up, and the setter answers the runner it replaces.
using DockRunner = void (*)(CTownScene& scene);
DockRunner SetDockRunner(DockRunner runner);

}  // namespace nv7
