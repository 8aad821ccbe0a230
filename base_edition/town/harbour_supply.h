#pragma once
// The base harbour's supply rules: the offer to bring water and food to half the stores on
// entering, the purchases of ten days of water or food shared among the ships, the state the
// supply screen saves so that cancelling it gives everything back, and whether the fleet carries
// goods. Water and food share each ship's stores: 100 units a store room.

#include <array>
#include <cstdint>

namespace nv7::base {

inline constexpr int kSupplySlots = 5;

struct SFleetSupplies {
    int water = 0;
    int food = 0;
    // Store rooms over the fleet; the capacity is 100 a room.
    int stores = 0;
    int Capacity() const { return stores * 100; }
};

SFleetSupplies SumFleetSupplies();
// The total of sailors over the fleet.
int SumFleetSailors();
// Days the water and food last: one unit of each per ten sailors a day; 0 without sailors.
int DaysOfSupply();

// Brings every ship to half its stores of each; with ask the keeper offers it and the player
// may decline. 1 when the supplies were changed.
int SupplyToHalf(bool ask);
// One purchase of ten days (the sailors' number of units), or of the days the money pays for.
// 1 when something was bought.
int BuyWater();
int BuyFood();

// The water and food of the five slots' ships and the money, to give back on cancel.
struct SSupplyState {
    std::array<int, kSupplySlots> water{};
    std::array<int, kSupplySlots> food{};
    std::int64_t money = 0;
};
SSupplyState SaveSupplyState();
void RestoreSupplyState(const SSupplyState& state);

// Any cargo slot of any ship of the fleet holds goods.
bool FleetHasCargo();

}  // namespace nv7::base
