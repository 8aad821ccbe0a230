/*
 * Works out shipyard prices, supply shares and choices for its callers, reading types, ships and
 * towns from the world tables on each call and keeping no state in between. The results are meant
 * to be chained: the sum from RepairCost is what CarpenterRepairCost reduces, and the amounts
 * trimmed by CutSuppliesToCapacity are what ShareSuppliesByStores divides. Ship type numbers are
 * range-checked before the type table is indexed. No money moves here, but the keeper and the
 * companions do speak from here.
 */
#include "base_edition/refit/shipyard_rules.h"

#include <algorithm>

#include "base_edition/screens/ship_list_box.h"
#include "edition/edition.h"
#include "town/facility_talk.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr int kMastKind = 0;
constexpr int kRowersKind = 11;
constexpr int kStoresKind = 9;
constexpr int kCarpenterMinLevel = 25;
// Types listed for sale come as template numbers: 100 + the type.
constexpr int kFirstTemplate = 100;

enum : int {
    kMessageChooseType = 764,
    kMessagePlayerReassigned = 148,
    kMessageAskPlayerReassigned = 149,
};

// The hero's fixed companion who will not leave his place, and the line he says.
struct SCompanionRefusal {
    int hero;
    int person;
    int message;
};
// Hero 1 has two rows, so a lookup must match both hero and person; person 16 refuses under hero 1
// but not under hero 0.
constexpr std::array<SCompanionRefusal, 5> kCompanionRefusals{{
    {0, 5, 811},
    {1, 16, 813},
    {1, 24, 814},
    {2, 9, 812},
    {3, 10, 815},
}};
// The companion whose line names the player.
constexpr int kNamesThePlayer = 812;

const SCompanionRefusal* FindCompanionRefusal(int person) {
    const int hero = PlayerNumber();
    for (const SCompanionRefusal& r : kCompanionRefusals)
        if (r.hero == hero && r.person == person) return &r;
    return nullptr;
}

bool IsPersonNumber(int person) {
    return person >= 0 && person < edition::kPersonCount;
}

}  // namespace

int ListBuildableShipTypes(std::vector<int>& types, int town) {
    types.clear();
    const CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr) return 0;
    std::array<int, edition::kShipTypeCount> forSale{};
    const int n = record->ListShipTypesForSale(forSale, kAnySize);
    for (int i = 0; i < n; ++i) {
        // An entry of 103 stands for type 3; anything below 100 turns negative and is skipped
        // before it can index the type table.
        const int type = forSale[static_cast<std::size_t>(i)] - kFirstTemplate;
        if (type < 0 || type >= edition::kShipTypeCount) continue;
        if (CountTypeCabins(GetShipTypeTable().GetShipType(type), kRowersKind) != 0) continue;
        types.push_back(type);
    }
    return static_cast<int>(types.size());
}

int ChooseShipTypeFromKeeper(std::span<const int> types, int keeper) {
    if (!IsPersonNumber(keeper)) return edition::kShipTypeNone;
    PersonSays(keeper, kMessageChooseType);
    const int row = ChooseShipType(types);
    // The row is a position in the offered list, not a type: with types {2, 5, 9}, row 1 gives
    // type 5. A row outside the list counts as no choice.
    if (row < 0 || row >= static_cast<int>(types.size())) return edition::kShipTypeNone;
    const int type = types[static_cast<std::size_t>(row)];
    return type >= 0 && type < edition::kShipTypeCount ? type : edition::kShipTypeNone;
}

int CountMastPositions(int type) {
    if (type < 0 || type >= edition::kShipTypeCount) return 0;
    return CountTypeCabins(GetShipTypeTable().GetShipType(type), kMastKind);
}

std::int64_t NewShipPrice(int type, const CTown* town) {
    if (type < 0 || type >= edition::kShipTypeCount) return 0;
    const std::uint32_t value = GetShipTypeTable().GetShipType(type).GetShipValue();
    return ShipTypePriceInTown(value, town != nullptr ? town->GetCondition() : kConditionNormal);
}

std::int64_t SaleProceeds(std::int64_t value, int condition) {
    // A negative value sells for nothing. The percentages multiply before they divide, so only the
    // final fraction is dropped: 1004 in a recession gives 803.
    const std::int64_t v = std::max<std::int64_t>(value, 0);
    if (condition == kConditionBoom) return v * 120 / 100;
    if (condition == kConditionRecession) return v * 80 / 100;
    return v;
}

std::int64_t RepairCost(std::span<const int> ships) {
    std::int64_t cost = 0;
    for (const int number : ships) {
        const CShip* ship = GetShipTable().FindShip(number);
        if (ship == nullptr || !ship->IsShipPresent()) continue;
        // The clamp keeps a ship above its maximum from lowering the bill for the others. Ships at
        // 80 of 100 and 45 of 50 miss 25 points, which makes 250.
        cost += std::int64_t{std::max(ship->GetMaxDurability() - ship->GetDurability(), 0)} *
                kRepairCostPerPoint;
    }
    return cost;
}

std::int64_t CarpenterRepairCost(std::int64_t cost, int level) {
    if (cost <= 0) return 0;
    if (level < kCarpenterMinLevel) return cost;
    const std::int64_t percent = level / 5;
    // Only the marked-up part is truncated, so the price rounds up: cost 250 at level 27 gives
    // percent 5, 250 * 105 / 100 = 262, and 500 - 262 = 238 where the exact figure is 237.5.
    return std::max<std::int64_t>(2 * cost - cost * (100 + percent) / 100, 0);
}

void CutSuppliesToCapacity(int& water, int& food, int capacity) {
    water = std::max(water, 0);
    food = std::max(food, 0);
    const int c = std::max(capacity, 0);
    // What fits stays as it is: the rules below only ever take away.
    if (std::int64_t{water} + food <= c) return;
    // With capacity 100, water 80 and food 70 become 50 and 50, while water 30 and food 90 become
    // 30 and 70. An odd capacity loses a unit when both are halved.
    const int half = c / 2;
    if (water > half && food > half) {
        water = half;
        food = half;
    } else if (food > half) {
        food = c - water;
    } else {
        // Food is at most half here and the sum does not fit, so water must be the larger part and
        // the result cannot be negative.
        water = c - food;
    }
}

void ShareSuppliesByStores(std::span<CShip* const> ships, int water, int food) {
    std::int64_t rooms = 0;
    for (const CShip* ship : ships)
        if (ship != nullptr) rooms += CountShipCabins(*ship, kStoresKind);
    for (CShip* ship : ships) {
        if (ship == nullptr) continue;
        // Without a store room in the fleet there is nothing to divide by: nobody gets any.
        const std::int64_t own = CountShipCabins(*ship, kStoresKind);
        // The 64-bit room count keeps the product from overflowing. Shares round down and the
        // remainder is lost: 100 water over ships with 1 and 2 store rooms gives 33 and 66.
        ship->SetWater(rooms > 0 ? static_cast<int>(own * water / rooms) : 0);
        ship->SetFood(rooms > 0 ? static_cast<int>(own * food / rooms) : 0);
    }
}

std::array<int, 9> PersonalityLines(int first, int count) {
    std::array<int, 9> table{};
    table.fill(-1);
    // PersonalityLines(767, 4) puts 767 to 770 in slots 0-3 and leaves -1 in slots 4-8.
    for (int p = 0; p < count && p < static_cast<int>(table.size()); ++p)
        table[static_cast<std::size_t>(p)] = first + p;
    return table;
}

// The player is settled first and never reaches the companion table; when he is not allowed, the
// answer is 0 without a word. A refusing companion speaks his line as a side effect of this check.
int CanReassignPerson(int person, bool allowPlayer, bool askPlayer) {
    if (person == PlayerNumber()) {
        if (!allowPlayer) return 0;
        if (!askPlayer) return 1;
        GetPresenter().ShowMessageId(kMessagePlayerReassigned, {});
        return GetPresenter().AskYesNoId(kMessageAskPlayerReassigned, {}) ? 1 : 0;
    }
    const SCompanionRefusal* refusal = FindCompanionRefusal(person);
    if (refusal == nullptr) return 1;
    if (refusal->message == kNamesThePlayer)
        PersonSays(person, refusal->message, {PlayerFirstName()});
    else
        PersonSays(person, refusal->message);
    return 0;
}

// The same test as in CanReassignPerson, but silent, for callers that only need the answer.
bool RefusesNewPost(int person) {
    return FindCompanionRefusal(person) != nullptr;
}

}  // namespace nv7::base
