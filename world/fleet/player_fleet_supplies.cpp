// The daily use of water and food on the hero's ships at sea.

#include <array>

#include "core/random.h"
#include "edition/edition.h"
#include "world/fleet/player_fleet_data.h"
#include "world/ship/cabin_kind.h"
#include "world/world.h"

namespace nv7 {

namespace {

// The first mate's line when a supply has run out on every ship, by his personality.
constexpr std::array<int, 9> kSupplyGoneLine =
    edition::kIsBase ? std::array<int, 9>{2113, 2114, 2115, 2116, 2117, 2118, 2119, 2120, 2121}
                     : std::array<int, 9>{659, 660, 661, 662, 663, 664, 665, 666, 667};
constexpr int kFigureheadThrifty = 1;

struct SShipSupply {
    CShip* ship = nullptr;       // the record, which keeps the stocks
    int sailors = 0;             // those aboard: the battle unit's while the fleet is at sea
    std::array<int, 2> stock{};  // water, food
    std::array<int, 2> need{};
};

// Tenths of a unit per sailor over a divisor; the tenths left over round up with their chance.
int DailyNeed(int sailors, int divisor) {
    int need = sailors * 10 / divisor;
    if (Random(10) < need % 10) need += 10;
    return need / 10;
}

}  // namespace

SSupplyShortfall CPlayerFleetData::ConsumeSupplies() {
    SSupplyShortfall result;
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return result;

    std::array<SShipSupply, kFleetShipPlaces> ships{};
    int count = 0;
    bool thrifty = false;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CFleetShip& slot = fleet->GetFleetShip(place);
        CShip* ship = slot.GetShip();
        if (ship == nullptr) continue;
        SShipSupply& s = ships[static_cast<std::size_t>(count++)];
        s.ship = ship;
        // The record keeps the crew of the last port; at sea the crew aboard is the unit's.
        s.sailors = slot.GetShipObject()->GetSailors();
        s.stock[0] = ship->GetWater();
        // Rats spoil a twentieth of the food before the day's share is taken.
        s.stock[1] = m_seaEvent == kSeaEventRats ? ship->GetFood() * 95 / 100 : ship->GetFood();
        thrifty = thrifty || ship->GetFigurehead() == kFigureheadThrifty;
    }

    const int cook = GetShipPostSkill(kPostCook, 6, 0);
    const int keeper = GetShipPostSkill(kPostKeeper, 0, 0);
    const bool rain = IsPrecipitationEvent(m_seaEvent);
    for (int i = 0; i < count; ++i) {
        SShipSupply& s = ships[static_cast<std::size_t>(i)];
        int divisor = Random(500) < cook ? 12 : 10;
        if (rain) divisor += 10;
        s.need[0] = DailyNeed(s.sailors, divisor);
        divisor = Random(500) < cook ? 12 : 10;
        if (Random(500) < keeper) divisor += 8;
        if (thrifty) divisor += 2;
        s.need[1] = DailyNeed(s.sailors, divisor);
    }

    for (std::size_t supply = 0; supply < 2; ++supply) {
        bool heldBefore = false;
        int shortfall = 0;
        for (int i = 0; i < count; ++i) {
            SShipSupply& s = ships[static_cast<std::size_t>(i)];
            heldBefore = heldBefore || s.stock[supply] > 0;
            if (s.stock[supply] >= s.need[supply]) {
                s.stock[supply] -= s.need[supply];
            } else {
                shortfall += s.need[supply] - s.stock[supply];
                s.stock[supply] = 0;
            }
        }
        // The ships that still hold some make up what the others lacked, in place order.
        int reported = shortfall;
        for (int i = 0; i < count && shortfall > 0; ++i) {
            SShipSupply& s = ships[static_cast<std::size_t>(i)];
            if (s.stock[supply] >= shortfall) {
                s.stock[supply] -= shortfall;
                reported = shortfall;
                shortfall = 0;
            } else {
                shortfall -= s.stock[supply];
                s.stock[supply] = 0;
                reported = shortfall;
            }
        }
        bool emptyAfter = true;
        for (int i = 0; i < count; ++i) {
            SShipSupply& s = ships[static_cast<std::size_t>(i)];
            if (supply == 0)
                s.ship->SetWater(s.stock[supply]);
            else
                s.ship->SetFood(s.stock[supply]);
            emptyAfter = emptyAfter && s.stock[supply] == 0;
        }
        (supply == 0 ? result.water : result.food) = reported;
        if (heldBefore && emptyAfter) {
            const MessageArg args[] = {GetSupplyName(supply == 1)};
            CrewTalkMessageForSpeaker(kPostFirstMate, kSupplyGoneLine, args);
        }
    }
    return result;
}

}  // namespace nv7
