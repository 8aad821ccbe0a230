// What the forces do with their fleets: the ships they buy and the fleets they call home.

#include <array>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Orders of fleets that are away attacking, patrolling or roaming.
constexpr std::array kRecalledOrders{0, 4, 5, 8, 9};
// Below this, a leader's attribute 3 plus a draw of 20 buys a random type.
constexpr int kShrewdBuyerThreshold = 70;
// A force buys only while the price is below this part of its money.
constexpr std::int64_t kPurchaseMoneyFactor = 20;

// The type a force buys for the sea area: a random candidate, or with a shrewd leader the one of
// the highest value (a later type must be strictly higher); the type none when none is built
// there.
int ChoosePurchaseType(const CForce& force, int area) {
    std::array<std::uint8_t, edition::kShipTypeCount> types{};
    const CShipTypeElement& table = GetShipTypeTable();
    const int count = table.ListTypesOfArea(area, &types);
    if (count <= 0) return edition::kShipTypeNone;
    const CPerson* leader = force.GetLeader();
    if (leader == nullptr || leader->GetAttribute(3) + Random(20) < kShrewdBuyerThreshold)
        return types[static_cast<std::size_t>(Random(count))];
    int best = types[0];
    for (int i = 1; i < count; ++i) {
        const int type = types[static_cast<std::size_t>(i)];
        if (table.GetShipType(type).GetShipValue() > table.GetShipType(best).GetShipValue())
            best = type;
    }
    return best;
}

void BuyShipForFleet(CFleet& fleet, CForce& force) {
    int town = force.GetHomeTownIndex();
    // The enhanced edition lets a fleet of a force without a home town buy in its own waters.
    if (town == edition::kTownNone && edition::kIsEnhanced) town = fleet.GetTownByte();
    const CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr) return;
    const int type = ChoosePurchaseType(force, record->GetSeaAreaIndex());
    if (type == edition::kShipTypeNone) return;
    const int ship = PickTemplateShipOfType(type);
    const CShip* shipRecord = GetShipTable().FindShip(ship);
    if (shipRecord == nullptr) return;
    const std::int64_t price = shipRecord->GetShipValue();
    if (kPurchaseMoneyFactor * price < static_cast<std::int64_t>(force.GetMoney()) &&
        fleet.AddShip(ship, kNoShipPlace))
        force.AddMoney(-price);
}

}  // namespace

void CForce::RecallFleets() {
    CFleetElement& fleets = GetFleetTable();
    for (int n = 0; n < edition::kFleetCount; ++n) {
        CFleet& fleet = fleets.GetFleet(n);
        if (!fleet.IsInUse() || fleet.GetForceIndex() != GetIndex()) continue;
        for (const int order : kRecalledOrders) {
            if (fleet.GetOrder() == order) {
                fleet.OrderReturnHome();
                break;
            }
        }
    }
}

void CForceElement::BuyShipsForFleets() {
    const int hero = HeroForceIndex();
    CFleetElement& fleets = GetFleetTable();
    for (int n = 0; n < edition::kFleetCount; ++n) {
        CFleet& fleet = fleets.GetFleet(n);
        if (!fleet.IsInUse() || fleet.FindEmptySlot() == kNoShipPlace) continue;
        // The base edition's fleets buy even while the ocean scene shows them.
        if (edition::kIsEnhanced && fleet.IsInOceanScene()) continue;
        const int force = fleet.GetForceIndex();
        if (force == hero) continue;
        if (CForce* record = GetForceRecord(force)) BuyShipForFleet(fleet, *record);
    }
}

}  // namespace nv7
