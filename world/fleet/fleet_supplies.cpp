// A fleet's crews, the condition of its ships, its water and food, fatigue and rowing.

#include <algorithm>
#include <array>

#include "world/fleet/fleet_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kRefitCostPerPoint = 10;
constexpr int kRefitCostPerSailor = 20;

// Sums over the ships of GetLiveShips, so a figure comes from the battle unit where there is one.
// A fleet without ships gives 0.
template <class F>
int SumLive(const CFleet& fleet, F&& value) {
    std::array<CShipBase*, kFleetShipPlaces> ships{};
    const int count = fleet.GetLiveShips(ships);
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += value(*ships[static_cast<std::size_t>(i)]);
    return sum;
}

// A fleet without present ships passes, so IsFullyManned and IsFullyRepaired are true for it.
template <class F>
bool AllLive(const CFleet& fleet, F&& test) {
    std::array<CShipBase*, kFleetShipPlaces> ships{};
    const int count = fleet.GetLiveShips(ships);
    for (int i = 0; i < count; ++i)
        if (!test(*ships[static_cast<std::size_t>(i)])) return false;
    return true;
}

int WaterShare() {
    return GetPersonTable().GetPlayerPerson().GetWaterShare();
}

}  // namespace

int CFleet::GetSailorCount() const {
    return SumLive(*this, [](const CShipBase& s) { return s.GetSailors(); });
}

int CFleet::GetRequiredSailors() const {
    return SumLive(*this, [](const CShipBase& s) { return s.GetRequiredSailors(); });
}

int CFleet::GetSailorCapacity() const {
    return SumLive(*this, [](const CShipBase& s) { return s.GetMaxSailors(); });
}

int CFleet::FindShipWithoutSailors() const {
    // The marker that SetEventShip gives a creature fleet exempts it from needing a crew.
    if (m_commander == kCreatureCommander) return kNoShipPlace;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CShipBase* ship = GetFleetShip(place).GetShipObject();
        if (ship != nullptr && ship->IsShipPresent() && ship->GetSailors() <= 0) return place;
    }
    return kNoShipPlace;
}

bool CFleet::IsFullyManned() const {
    return AllLive(*this,
                   [](const CShipBase& s) { return s.GetSailors() >= s.GetRequiredSailors(); });
}

bool CFleet::IsFullyRepaired() const {
    return AllLive(*this,
                   [](const CShipBase& s) { return s.GetDurability() >= s.GetMaxDurability(); });
}

// The percentage is of a ship's capacity, not of its present crew. With room for 80 and 30 aboard,
// -25 takes 20 and leaves 10, while -50 would reach -10 and is held at 1. Only exactly -100
// empties a ship.
void CFleet::ChangeSailorsPercent(int percent) {
    std::array<CShipBase*, kFleetShipPlaces> ships{};
    const int count = GetLiveShips(ships);
    for (int i = 0; i < count; ++i) {
        CShipBase& ship = *ships[static_cast<std::size_t>(i)];
        if (percent == -100) {
            ship.SetSailors(0);
            continue;
        }
        const std::int64_t capacity = ship.GetMaxSailors();
        const std::int64_t sailors = ship.GetSailors() + percent * capacity / 100;
        // The upper bound is at least 1 because std::clamp requires a lower bound no greater than
        // the upper, which a ship without crew space would break.
        ship.SetSailors(static_cast<int>(
            std::clamp<std::int64_t>(sailors, 1, std::max<std::int64_t>(capacity, 1))));
    }
}

// Large ships weigh more: 50 of 100 and 300 of 300 give 350 * 100 / 400 = 87, not the 75 of
// averaged percentages. A maximum of 0 gives 0 instead of a division by zero.
int CFleet::GetDurabilityPercent() const {
    const std::int64_t durability =
        SumLive(*this, [](const CShipBase& s) { return s.GetDurability(); });
    const std::int64_t maximum =
        SumLive(*this, [](const CShipBase& s) { return s.GetMaxDurability(); });
    return maximum > 0 ? static_cast<int>(durability * 100 / maximum) : 0;
}

void CFleet::ChangeDurabilityPercent(int percent) {
    std::array<CShipBase*, kFleetShipPlaces> ships{};
    const int count = GetLiveShips(ships);
    for (int i = 0; i < count; ++i) {
        CShipBase& ship = *ships[static_cast<std::size_t>(i)];
        // The division drops the fraction: on a maximum of 90, -5 takes 4 points and -1 takes
        // none.
        ship.AddDurability(static_cast<int>(std::int64_t{percent} * ship.GetMaxDurability() / 100));
    }
}

// Repairs and mans the ships at once and returns the price; charging or booking it is left to the
// caller. A hull at 70 of 100 costs 300. With 20 sailors, 40 required and room for 80, the crew
// rises to (80 + 40) / 2 = 60 for 800, so this ship costs 1100.
std::int64_t CFleet::RefitInPort() {
    std::array<CShipBase*, kFleetShipPlaces> ships{};
    const int count = GetLiveShips(ships);
    std::int64_t cost = 0;
    for (int i = 0; i < count; ++i) {
        CShipBase& ship = *ships[static_cast<std::size_t>(i)];
        const int maximum = ship.GetMaxDurability();
        if (ship.GetDurability() < maximum) {
            cost += std::int64_t{kRefitCostPerPoint} * (maximum - ship.GetDurability());
            ship.SetDurability(maximum);
        }
        const int required = ship.GetRequiredSailors();
        if (ship.GetSailors() < required) {
            const int manned = (ship.GetMaxSailors() + required) / 2;
            // If a ship's room is below its required crew, the midpoint can lie under the present
            // crew; the bound keeps that from lowering the cost.
            cost += std::int64_t{kRefitCostPerSailor} * std::max(0, manned - ship.GetSailors());
            ship.SetSailors(manned);
        }
    }
    return cost;
}

int CFleet::CountCabins(int kind) const {
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = GetShipRecords(ships);
    int cabins = 0;
    for (int i = 0; i < count; ++i)
        cabins += ships[static_cast<std::size_t>(i)]->CountCabins(kind);
    return cabins;
}

// The result is 0 without water, 1 with water but no food and 3 with both. Water is tested first,
// so a fleet that lacks both gives 0.
int CFleet::GetSupplies(int& water, int& food) const {
    GetSupplyTotals(water, food);
    if (water < 1) return 0;
    if (food < 1) return 1;
    return 3;
}

int CFleet::GetSupplyCapacity() const {
    return kSupplyPerStores * CountCabins(kCabinStores);
}

// Returns the capacity, which water and food share. Both totals are reset here, so callers need
// not clear them.
int CFleet::GetSupplyTotals(int& water, int& food) const {
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = GetShipRecords(ships);
    water = 0;
    food = 0;
    for (int i = 0; i < count; ++i) {
        water += ships[static_cast<std::size_t>(i)]->GetWater();
        food += ships[static_cast<std::size_t>(i)]->GetFood();
    }
    return GetSupplyCapacity();
}

void CFleet::FillSupplies() {
    if (IsHeroForceFleet()) FillStores();
}

void CFleet::FillStores() {
    const int share = WaterShare();
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = GetShipRecords(ships);
    for (int i = 0; i < count; ++i) {
        CShip& ship = *ships[static_cast<std::size_t>(i)];
        const int capacity = kSupplyPerStores * ship.CountCabins(kCabinStores);
        const int water = capacity * share / 100;
        ship.SetWater(water);
        // Food takes whatever water leaves, so rounding the water down does not leave the stores
        // part empty.
        ship.SetFood(capacity - water);
    }
}

// Water and food are a pool that runs through the ships in order of place. With addHeld a ship's
// own load joins the pool only at its turn, so after an early return the later ships still hold
// theirs. What remains after the last ship is dropped.
void CFleet::DistributeSupplies(int water, int food, bool addHeld) {
    const int share = WaterShare();
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = GetShipRecords(ships);
    for (int i = 0; i < count; ++i) {
        CShip& ship = *ships[static_cast<std::size_t>(i)];
        if (addHeld) {
            water += ship.GetWater();
            food += ship.GetFood();
        }
        const int stores = ship.CountCabins(kCabinStores);
        const int capacity = kSupplyPerStores * stores;
        const int waterPart = share * stores;
        const int foodPart = capacity - waterPart;
        if (water >= waterPart && food >= foodPart) {
            ship.SetWater(waterPart);
            ship.SetFood(foodPart);
            water -= waterPart;
            food -= foodPart;
        } else if (food >= foodPart) {
            // Short of water: all of it, and food to fill the stores.
            const int taken = std::clamp(capacity - water, 0, food);
            // With parts of 40 water and 60 food and a pool of 10 and 200, the ship takes 10 water
            // and 90 food, and 110 food goes on to the next.
            ship.SetWater(water);
            ship.SetFood(taken);
            water = 0;
            food -= taken;
            if (food == 0) return;
        } else if (water < waterPart) {
            ship.SetWater(water);
            ship.SetFood(food);
            return;
        } else {
            // Short of food: all of it, and water to fill the stores.
            const int taken = std::clamp(capacity - food, 0, water);
            ship.SetFood(food);
            ship.SetWater(taken);
            food = 0;
            water -= taken;
            if (water == 0) return;
        }
    }
}

// A negative d rests the fleet. The sum is made in 64 bits so that it cannot overflow before the
// clamp, and the result of 0 to 100 fits the byte.
void CFleet::AddFatigue(int d) {
    m_fatigue =
        static_cast<std::uint8_t>(std::clamp<std::int64_t>(std::int64_t{m_fatigue} + d, 0, 100));
}

// The battle test looks at the scene, not at this fleet, so in a battle scene tired fleets row
// too. Outside battle, rowing stops adding to fatigue in SailAwayDay once it reaches 50.
bool CFleet::IsRowing() const {
    return m_fatigue < 50 || GetGameContext().CurrentSceneDesc().IsBattle();
}

int CFleet::CountRowingShips(int& ships) const {
    const SShipFigures& figures = ShipFigures();
    ships = figures.shipCount;
    return figures.rowingShips;
}

}  // namespace nv7
