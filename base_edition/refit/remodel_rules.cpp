/*
 * Holds the checks, prices and ship changes behind the refit screens, and shows or asks nothing
 * itself. The checks answer with a message number or 0, and the caller shows it. Mast work is
 * saved first, done on the ship itself, priced by comparing the saved rigs with the present ones,
 * and undone from the same record on cancel. A copied layout can leave cargo, supplies or crew
 * without room, so the copy ends by cutting them.
 */
#include "base_edition/refit/remodel_rules.h"

#include <algorithm>

#include "base_edition/screens/ship_list_box.h"
#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/town/town.h"
#include "world/world.h"

namespace nv7::base {
namespace {

// Rig variants of ship types: (lateen variant, square variant), searched in this order.
constexpr std::array<std::pair<int, int>, 6> kRigPairs{
    {{18, 19}, {17, 18}, {16, 17}, {11, 12}, {10, 11}, {1, 2}}};
// The families of rig variants, by the square masts counted from the bow.
struct SRigFamily {
    int first;
    int last;
};
// A type's distance from the first of its family is its number of square masts: 16 has none, 18
// has two, 19 has three. The pairs above link neighbours within these ranges.
constexpr std::array<SRigFamily, 3> kRigFamilies{{{16, 19}, {10, 12}, {1, 2}}};

constexpr int kCarpenterCabin = 13;
constexpr int kFirstCopiedPosition = 9;
constexpr int kFirstFixedKind = 21;
constexpr int kCopyTargetLimit = kSavedShipCount;

// The square masts a type's default rig counts from the bow; -1 outside the families.
int FamilySquareMasts(int type) {
    for (const SRigFamily& f : kRigFamilies)
        if (type >= f.first && type <= f.last) return type - f.first;
    return -1;
}

// Which places are closed to batteries depends on the size class; sizes other than 0 and 1 share
// the last range.
bool PlaceForbidsBattery(int size, int position) {
    switch (size) {
        case 0:
            return position == 16;
        case 1:
            return position >= 22 && position <= 24;
        default:
            return position >= 25 && position <= 30;
    }
}

// Multiplies before dividing, because 12 / 10 in integers is 1. A price of 3000 becomes 3600 in a
// boom and 2400 in a recession.
std::int64_t ByCondition(std::int64_t price, int condition) {
    switch (condition) {
        case kConditionWar:
            return price * 2;
        case kConditionBoom:
            return price * 12 / 10;
        case kConditionRecession:
            return price * 8 / 10;
        default:
            return price;
    }
}

}  // namespace

SMastRigs SaveMastRigs(const CShip& ship) {
    SMastRigs saved;
    for (int m = 0; m < kMastCount; ++m)
        saved.rig[static_cast<std::size_t>(m)] = ship.GetRig(m);
    // Saved along with the rigs, since changing a mast can move the type too.
    saved.type = ship.GetTypeNumber();
    return saved;
}

void RestoreMastRigs(CShip& ship, const SMastRigs& saved) {
    for (int m = 0; m < kMastCount; ++m) {
        const int rig = saved.rig[static_cast<std::size_t>(m)];
        ship.SetSquareRig(m, (rig & kRigSquare) != 0);
        ship.SetExtraSquareSail(m, (rig & kRigExtraSquare) != 0);
        ship.SetExtraLateenSail(m, (rig & kRigExtraLateen) != 0);
    }
    // Written directly and not through ConvertShipType, which moves the type by one step only.
    ship.SetTypeNumber(saved.type);
}

// A type can stand on either side of the table: 17 becomes 18 with direction 0 and 16 with
// direction 1.
void ConvertShipType(CShip& ship, int direction) {
    const int type = ship.GetTypeNumber();
    for (const auto& [lateen, square] : kRigPairs) {
        if (direction == 0 && lateen == type) {
            ship.SetTypeNumber(square);
            return;
        }
        if (direction == 1 && square == type) {
            ship.SetTypeNumber(lateen);
            return;
        }
    }
}

int CountSquareMastsFromBow(const CShipBase& ship) {
    int n = 0;
    // Stops at the first gap, so masts rigged square, lateen, square count as 1.
    while (n < kMastCount && ship.HasMast(n) && ship.IsSquareRigged(n))
        ++n;
    return n;
}

void FollowRigWithType(CShip& ship) {
    const int square = CountSquareMastsFromBow(ship);
    // One step per pass; a family has at most three steps.
    for (int guard = 0; guard < kMastCount; ++guard) {
        // With one square mast left, type 19 counts 3 and steps to 18 and then to 17, which counts
        // 1 and ends the loop. A type outside the families counts -1 and returns at once.
        const int counted = FamilySquareMasts(ship.GetTypeNumber());
        if (counted <= square) return;
        ConvertShipType(ship, 1);
    }
}

void CapSuppliesToStores(CShip& ship, int storesRooms) {
    const int room = std::max(storesRooms, 0) * kSupplyPerStoresRoom;
    int water = ship.GetWater();
    int food = ship.GetFood();
    // While the sum fits nothing is cut, however uneven the split.
    if (water + food <= room) return;
    // Each supply may claim half the room, and what one leaves unused goes to the other. With one
    // stores room (100), water 80 and food 30 become 70 and 30, while 80 and 60 become 50 and 50.
    const int half = room / 2;
    if (water > half && food < half)
        water = 2 * half - food;
    else if (water < half && food > half)
        food = 2 * half - water;
    else
        water = food = half;
    ship.SetWater(water);
    ship.SetFood(food);
}

int CheckHoldChange(const CShip& ship, int position, int to) {
    const int from = ship.GetCabinKind(position);
    // The kind that would be lost is checked before the new one. The last stores room must stay,
    // and a hold may go only while holds outnumber loads: 3 holds with 3 loads give 217, with 2
    // loads they pass.
    if (from == kCabinStores && ship.CountCabins(kCabinStores) <= 1) return 202;
    if (from == kCabinHold && ship.CountCabins(kCabinHold) <= ship.CountLoads()) return 217;
    // The count is taken before the change, so sailors' cabins and batteries can reach 4 and holds
    // 5. Stores rooms have no upper limit here.
    switch (to) {
        case kCabinSailors:
            return ship.CountCabins(kCabinSailors) < 4 ? 0 : 203;
        case kCabinBattery:
            if (ship.CountCabins(kCabinBattery) >= 4) return 204;
            return PlaceForbidsBattery(ship.GetSizeClass(), position) ? 205 : 0;
        case kCabinHold:
            return ship.CountCabins(kCabinHold) < 5 ? 0 : 206;
        default:
            return 0;
    }
}

int CheckRoomChange(const CShip& ship, int to) {
    return to != kFirstOfficerRoom && ship.CountCabins(to) > 0 ? 214 : 0;
}

std::int64_t GunBatteryCharge(int gunType, int now, int before) {
    if (now == before) return 0;
    const bool half = now < before;
    // Both prices must use the same half flag. Going from 4 batteries to 2 gives the half price of
    // 2 less the half price of 4; a full price on one side would spoil the difference.
    return std::int64_t{GetGunPrice(gunType, std::max(now, 0), half)} -
           GetGunPrice(gunType, std::max(before, 0), half);
}

std::int64_t MastRemodelPrice(const SMastRigs& saved, const CShip& ship, int condition) {
    std::int64_t price = 0;
    for (int m = 0; m < kMastCount; ++m) {
        const int was = saved.rig[static_cast<std::size_t>(m)];
        const int now = ship.GetRig(m);
        if ((was & kRigSquare) != (now & kRigSquare)) price += kMastChangePrice;
        // Only a gained sail is charged, and taking one off is free. One mast changed to square
        // with one new extra sail costs 2000 + 1000 = 3000, or 6000 in war.
        for (const int extra : {kRigExtraSquare, kRigExtraLateen})
            if ((now & extra) != 0 && (was & extra) == 0) price += kExtraSailPrice;
    }
    return ByCondition(price, condition);
}

CPerson* SkilledCarpenter() {
    // Callers take null as no carpenter at all: no discount and no experience.
    const int person = GetFleetTable().GetPlayerFleetData().GetPersonInCabinKind(kCarpenterCabin);
    if (person < 0 || person >= edition::kPersonNone) return nullptr;
    CPerson* carpenter = GetPersonTable().GetPersonRecord(person);
    return carpenter != nullptr && carpenter->GetLevel() >= kCarpenterMinLevel ? carpenter
                                                                               : nullptr;
}

int ListCopyTargets(std::vector<int>& out, int town, int source) {
    out.clear();
    if (const CFleet* fleet = GetHeroFleet())
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            const int ship = fleet->GetShipIndex(place);
            if (ship >= 0 && ship < edition::kShipNone && ship != source) out.push_back(ship);
        }
    // Marks where the fleet's ships end in the list.
    const std::size_t fleetShips = out.size();
    for (int n = 0; n < kCopyTargetLimit; ++n) {
        const CShip& ship = GetShipTable().GetShip(n);
        if (!ship.IsShipPresent() || n == source) continue;
        if (!IsHeroFleetShip(n) && ship.GetDockTown() != town) continue;
        // Only the fleet part is searched, because the numbers this loop adds rise and cannot
        // repeat. The iterator is taken anew on each pass, since push_back may move the storage.
        const auto listed = out.begin() + static_cast<std::ptrdiff_t>(fleetShips);
        if (std::find(out.begin(), listed, n) != listed) continue;
        out.push_back(n);
    }
    return static_cast<int>(out.size());
}

void ApplyCabinCopy(const CShip& source, CShip& target) {
    for (int p = kFirstCopiedPosition; p < kCabinPositionCount; ++p) {
        const int from = source.GetCabinKind(p);
        const int to = target.GetCabinKind(p);
        if (from < kFirstFixedKind && to < kFirstFixedKind && from != to)
            target.SetCabinKind(p, from);
    }
    // All loads are lifted out and the slots cleared before any is written back, which closes the
    // gaps between them.
    std::vector<SShipLoad> kept;
    for (int slot = 0; slot < kShipLoadCount; ++slot) {
        if (!target.GetLoad(slot).IsEmpty()) kept.push_back(target.GetLoad(slot));
        target.SetLoadEntry(slot, SShipLoad{});
    }
    // Counted after the cabins have been copied. With three loads and two holds the third load is
    // lost.
    const int holds = std::min(target.CountCabins(kCabinHold), kShipLoadCount);
    for (int slot = 0; slot < holds && slot < static_cast<int>(kept.size()); ++slot)
        target.SetLoadEntry(slot, kept[static_cast<std::size_t>(slot)]);
    CapSuppliesToStores(target, source.CountCabins(kCabinStores));
    const int maximum = source.GetMaxSailors();
    if (target.GetSailors() > maximum) target.SetSailors(maximum);
}

}  // namespace nv7::base
