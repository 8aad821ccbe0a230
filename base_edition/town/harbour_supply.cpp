/*
 * Works out and applies the fleet's purchases of water and food. Nothing is cached: the functions
 * ask for the hero's ships and add up what they hold at that moment. A purchase first settles
 * amount and price, then takes the money, then writes the new stores; a refusal returns 0 before
 * money or stores change. SaveSupplyState and RestoreSupplyState bracket a run of purchases, and
 * restoring relies on the ships keeping their order in between.
 */
#include "base_edition/town/harbour_supply.h"

#include <algorithm>

#include "core/ring_string.h"
#include "town/facility_dialogue.h"
#include "town/harbour.h"
#include "town/town_info.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr int kHarbour = 3;
enum : int {
    kMessageTooPoor = 142,
    kMessageAskDays = 147,
    kMessageFoodOverHalf = 807,
    kMessageWaterOverHalf = 816,
    kMessageSupplyCost = 817,
    kMessageFreeSupply = 818,
};

using ShipList = std::array<CShip*, kFleetShipPlaces>;

// The count bounds the callers' loops; without a fleet it is 0 and they do nothing.
int FleetShips(ShipList& ships) {
    const CFleet* fleet = GetHeroFleet();
    return fleet != nullptr ? fleet->GetShipRecords(ships) : 0;
}

int ShipCapacity(const CShip& ship) {
    return ship.CountCabins(kCabinStores) * kSupplyPerStores;
}

void Pay(std::int64_t cost) {
    if (cost > 0) ChangeHeroMoney(-cost);
}

// Water or food: the purchase is the same but for the store it fills and its price.
int BuySupply(bool water) {
    const SFleetSupplies sum = SumFleetSupplies();
    const std::int64_t capacity = sum.Capacity();
    // Water and food compete for the same rooms, so full means the two together; a fleet without
    // store rooms stops here too.
    if (sum.water + sum.food >= capacity) return 0;
    ShipList ships{};
    const int n = FleetShips(ships);
    if (n <= 0) return 0;
    const std::int64_t sailors = std::max(1, SumFleetSailors());
    // Fewer than ten sailors would make this 0 and break the division by price * day below.
    const std::int64_t day = std::max<std::int64_t>(1, sailors / 10);
    const std::int64_t price = water ? PortWaterPrice() : PortFoodPrice();
    std::int64_t amount = std::min<std::int64_t>(sailors, capacity - sum.water - sum.food);
    std::int64_t cost = price * amount;
    const std::int64_t money = HeroMoney();
    // Too little money for the full ten days: the keeper offers the whole days it covers. With 55
    // sailors a day is 5 units; at price 2 the full 55 cost 110, and 47 coins pay for 47 / 10 = 4
    // days, 20 units for 40. The reduced amount is below the first one, so it still fits the free
    // room.
    if (money < cost) {
        if (money < price * day) {
            GetPresenter().ShowMessageId(kMessageTooPoor, {});
            return 0;
        }
        const std::int64_t days = money / (price * day);
        const MessageArg arg[] = {
            FullWidthNumber(static_cast<std::int32_t>(std::min<std::int64_t>(days, INT32_MAX)))};
        if (!KeeperAsks(kHarbour, kMessageAskDays, arg)) return 0;
        amount = day * days;
        cost = price * amount;
    }
    Pay(cost);
    const std::int64_t own = water ? sum.water : sum.food;
    const std::int64_t other = water ? sum.food : sum.water;
    const auto store = [water](CShip& ship, std::int64_t value) {
        if (water)
            ship.SetWater(static_cast<int>(value));
        else
            ship.SetFood(static_cast<int>(value));
    };
    const auto otherOf = [water](const CShip& ship) {
        return water ? ship.GetFood() : ship.GetWater();
    };
    // The purchase fills the fleet, so each ship gets what its other store leaves free and no odd
    // units are lost to the sharing below.
    if (own + amount >= capacity - other) {
        for (int i = 0; i < n; ++i)
            store(*ships[static_cast<std::size_t>(i)],
                  std::max(0, ShipCapacity(*ships[static_cast<std::size_t>(i)]) -
                                  otherOf(*ships[static_cast<std::size_t>(i)])));
        return 1;
    }
    // Shared out in rounds; fewer units than ships are left over and lost.
    std::int64_t total = own + amount;
    for (int i = 0; i < n; ++i)
        store(*ships[static_cast<std::size_t>(i)], 0);
    std::array<std::int64_t, kFleetShipPlaces> held{};
    // A full ship's unused share goes into the next round. With room for 30 and 100 and a total of
    // 90, the first round gives 30 and 45, the next ones 7, 4, 2 and 1 to the second ship, and the
    // last unit is lost.
    while (total >= n) {
        const std::int64_t share = total / n;
        std::int64_t took = 0;
        for (int i = 0; i < n; ++i) {
            const CShip& ship = *ships[static_cast<std::size_t>(i)];
            std::int64_t& mine = held[static_cast<std::size_t>(i)];
            const std::int64_t room =
                std::max<std::int64_t>(0, ShipCapacity(ship) - mine - otherOf(ship));
            const std::int64_t take = std::min(share, room);
            mine += take;
            took += take;
        }
        total -= took;
        // Every ship full: the rest has nowhere to go.
        if (took == 0) break;
    }
    for (int i = 0; i < n; ++i)
        store(*ships[static_cast<std::size_t>(i)], held[static_cast<std::size_t>(i)]);
    return 1;
}

}  // namespace

SFleetSupplies SumFleetSupplies() {
    SFleetSupplies sum;
    ShipList ships{};
    const int n = FleetShips(ships);
    for (int i = 0; i < n; ++i) {
        const CShip& ship = *ships[static_cast<std::size_t>(i)];
        sum.water += ship.GetWater();
        sum.food += ship.GetFood();
        sum.stores += ship.CountCabins(kCabinStores);
    }
    return sum;
}

int SumFleetSailors() {
    ShipList ships{};
    const int n = FleetShips(ships);
    int sailors = 0;
    for (int i = 0; i < n; ++i)
        sailors += ships[static_cast<std::size_t>(i)]->GetSailors();
    return sailors;
}

int DaysOfSupply() {
    // A fleet without sailors counts one: its supplies last, they are not nothing.
    const int sailors = std::max(1, SumFleetSailors());
    const SFleetSupplies sum = SumFleetSupplies();
    // The scarcer store decides, and 64 bits keep the product from overflowing: 300 water, 200
    // food and 40 sailors give 200 * 10 / 40 = 50 days.
    return static_cast<int>(static_cast<std::int64_t>(std::min(sum.water, sum.food)) * 10 /
                            sailors);
}

// Payment comes after the last question, so declining at any point changes nothing. A player too
// poor is told so just without ask; with ask the offer is silently dropped.
int SupplyToHalf(bool ask) {
    const SFleetSupplies sum = SumFleetSupplies();
    const std::int64_t w = sum.water;
    const std::int64_t f = sum.food;
    const std::int64_t c = sum.Capacity();
    const std::int64_t h = c / 2;
    const std::int64_t waterPrice = PortWaterPrice();
    const std::int64_t foodPrice = PortFoodPrice();
    std::int64_t cost = 0;
    if (f >= h)
        cost = (h - w) * waterPrice;
    else if (w >= h)
        cost = (h - f) * foodPrice;
    else
        cost = (h - f) * foodPrice + (h - w) * waterPrice;
    // A store over half earns no refund, and just the other one is paid for. With capacity 200, 40
    // water and 130 food, the cost is that of 60 water.
    if (f > h)
        cost = std::max<std::int64_t>(0, (h - w) * waterPrice);
    else if (w > h)
        cost = std::max<std::int64_t>(0, (h - f) * foodPrice);
    if (HeroMoney() < cost) {
        if (!ask) GetPresenter().ShowMessageId(kMessageTooPoor, {});
        return 0;
    }
    if (ask) {
        if (w + f == c) return 0;
        const MessageArg arg[] = {FullWidthNumber(static_cast<std::int32_t>(cost))};
        const bool yes = cost == 0 ? KeeperAsks(kHarbour, kMessageFreeSupply)
                                   : KeeperAsks(kHarbour, kMessageSupplyCost, arg);
        if (!yes) return 0;
    }
    if (f > h) {
        if (!KeeperAsks(kHarbour, kMessageFoodOverHalf)) return 0;
    } else if (w > h) {
        if (!KeeperAsks(kHarbour, kMessageWaterOverHalf)) return 0;
    }
    Pay(cost);
    ShipList ships{};
    const int n = FleetShips(ships);
    for (int i = 0; i < n; ++i) {
        CShip& ship = *ships[static_cast<std::size_t>(i)];
        // Both stores are set outright, not topped up: a ship above half loses what lies over it,
        // even when another ship is below.
        const int half = ShipCapacity(ship) / 2;
        ship.SetWater(half);
        ship.SetFood(half);
    }
    return 1;
}

int BuyWater() {
    return BuySupply(true);
}

int BuyFood() {
    return BuySupply(false);
}

// Entry i belongs to the ship at position i of the fleet's list; slots without a ship stay 0.
SSupplyState SaveSupplyState() {
    SSupplyState state;
    ShipList ships{};
    const int n = FleetShips(ships);
    for (int i = 0; i < n && i < kSupplySlots; ++i) {
        state.water[static_cast<std::size_t>(i)] = ships[static_cast<std::size_t>(i)]->GetWater();
        state.food[static_cast<std::size_t>(i)] = ships[static_cast<std::size_t>(i)]->GetFood();
    }
    state.money = HeroMoney();
    return state;
}

void RestoreSupplyState(const SSupplyState& state) {
    ShipList ships{};
    const int n = FleetShips(ships);
    for (int i = 0; i < n && i < kSupplySlots; ++i) {
        ships[static_cast<std::size_t>(i)]->SetWater(state.water[static_cast<std::size_t>(i)]);
        ships[static_cast<std::size_t>(i)]->SetFood(state.food[static_cast<std::size_t>(i)]);
    }
    // Booking the difference gives back whatever was spent since: 500 saved and 380 left make
    // +120.
    ChangeHeroMoney(state.money - HeroMoney());
}

bool FleetHasCargo() {
    ShipList ships{};
    const int n = FleetShips(ships);
    for (int i = 0; i < n; ++i)
        for (int slot = 0; slot < kShipLoadCount; ++slot)
            if (!ships[static_cast<std::size_t>(i)]->GetLoad(slot).IsEmpty()) return true;
    return false;
}

}  // namespace nv7::base
