/*
 * Decides what a ship can still take and what changes cost, from the ship, the town and one event
 * flag, keeping no state of its own. Menu parts and fitting bits are separate numberings: a part
 * is first turned into its bit, then GetFittingState looks at what is fitted and leaves the rest
 * to AddableState. Prices and gun sales come from small tables and the town's degrees. The last
 * functions pass the keeper's lines to the presenter and prepare sums for display.
 */
#include "base_edition/refit/refit_rules.h"

#include <algorithm>
#include <array>

#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/events/event.h"
#include "town/facility_talk.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_object.h"
#include "world/town/town.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr std::int64_t kPartBasePrice = 1000;
// Bits 3 and 5 are missing because they are second steps, reached through the parts of bits 2 and
// 4.
constexpr std::array<int, kEquipmentParts> kPartBits{0, 1, 2, 4, 6, 7, 8};
constexpr std::array<int, kGunTypeCount> kGunGrades{1, 2, 3, 4, 5, 5};
constexpr std::array<int, kGunTypeCount> kArmamentThresholds{1, 1, 2000, 3500, 5000, 7000};
constexpr int kDevelopmentDegree = 0;
constexpr int kArmamentDegree = 1;

bool Has(const CShipBase& ship, int bit) {
    return ship.HasFitting(bit);
}

// Expects a bit that is not fitted yet; size class and rival fittings decide. Bits 0 and 8 exclude
// each other.
int AddableState(const CShipBase& ship, int bit, int detailed) {
    const int size = ship.GetSizeClass();
    switch (bit) {
        case 0:
            return !Has(ship, 8) && size > 0 ? 0 : -1;
        case 1:
            return size == 2 ? 0 : -1;
        case 2:
            return 0;
        case 3:
            // A detailed query gets here only without bit 2, since GetFittingState has already
            // answered 1 otherwise, so the event flag counts only for plain queries.
            if (detailed && !Has(ship, 2)) return 0;
            return TheEvent().GetFlagSet().Test(kSecondArmourFlag) ? 0 : -1;
        case 4:
            return size > 0 ? 0 : -1;
        case 5:
            return size == 2 ? 0 : -1;
        case 6:
        case 7:
            return 0;
        case 8:
            return !Has(ship, 0) ? 0 : -1;
        default:
            return -1;
    }
}

}  // namespace

int PartToFittingBit(int part) {
    return part >= 0 && part < kEquipmentParts ? kPartBits[static_cast<std::size_t>(part)]
                                               : kNoPart;
}

int GetFittingState(const CShipBase& ship, int bit, int detailed) {
    // Also turns away kNoPart, which equals kFittingBits.
    if (bit < 0 || bit >= kFittingBits) return -1;
    if (Has(ship, bit)) return bit == 3 ? 2 : 1;
    if (detailed) {
        if (bit == 2 && Has(ship, 3)) return 2;
        if (bit == 3 && Has(ship, 2)) return 1;
    }
    return AddableState(ship, bit, detailed);
}

const char* FittingStateMark(int state) {
    switch (state) {
        case 2:
            return "◎";
        case 1:
            return "○";
        case -1:
            return "—";
        default:
            return nullptr;
    }
}

bool IsPartOffered(const CShipBase& ship, int part) {
    // Must come before the lookup, which would turn the stop entry into kNoPart and refuse it.
    if (part == kEquipmentParts) return true;
    const int bit = PartToFittingBit(part);
    if (bit == kNoPart) return false;
    if (GetFittingState(ship, bit, 0) == 0) return true;
    // A two-step part stays on offer after its first step while the second can be added: with bit
    // 4 fitted, a ship of size class 2 is still offered bit 5.
    return (bit == 2 || bit == 4) && GetFittingState(ship, bit + 1, 0) == 0;
}

// Multiplies before dividing to keep whole numbers exact. Development 7500 in war gives 1000, 800,
// then 1600; development 3000 in recession gives 1200, then 960.
std::int64_t GetPartPrice(int part, const CTown* town) {
    if (part < 0 || part >= kEquipmentParts) return 0;
    std::int64_t price = kPartBasePrice;
    const int development = town != nullptr ? town->GetDegree(kDevelopmentDegree) : 4000;
    if (development >= 7000)
        price = price * 80 / 100;
    else if (development < 4000)
        price = price * 120 / 100;
    switch (town != nullptr ? town->GetCondition() : kConditionNormal) {
        case kConditionWar:
            return price * 200 / 100;
        case kConditionBoom:
            return price * 120 / 100;
        case kConditionRecession:
            return price * 80 / 100;
        default:
            return price;
    }
}

int GetRequiredSailorsWithPart(const CShipBase* ship, int part) {
    if (ship == nullptr) return 0;
    const int extra = part == 0 || part == 1 ? 4 : part == 4 || part == 5 ? 2 : 0;
    return ship->GetRequiredSailors() + extra;
}

int GetGunGrade(int gunType) {
    return gunType >= 0 && gunType < kGunTypeCount ? kGunGrades[static_cast<std::size_t>(gunType)]
                                                   : 0;
}

int GetGunArmamentThreshold(int gunType) {
    return gunType >= 0 && gunType < kGunTypeCount
               ? kArmamentThresholds[static_cast<std::size_t>(gunType)]
               : 0;
}

bool TownSellsGunType(const CTown* town, int gunType) {
    // The range check matters: an unknown type has threshold 0, which a degree of 0 would meet.
    if (town == nullptr || gunType < 0 || gunType >= kGunTypeCount) return false;
    return town->GetDegree(kArmamentDegree) >= GetGunArmamentThreshold(gunType);
}

std::int64_t GunBatteryDifference(int gunType, int before, int after) {
    const std::int64_t now = GetGunPrice(gunType, std::clamp(before, 0, 4), false);
    const std::int64_t then = GetGunPrice(gunType, std::clamp(after, 0, 4), false);
    return then - now;
}

const char* RefitDigits(std::int64_t n) {
    // Clamped before the cast, so a large sum shows as the limit instead of wrapping.
    return FullWidthNumber(static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX)));
}

void KeeperTalk(int keeper, int id, MessageArgs args) {
    GetPresenter().TalkMessage(keeper, id, args);
}

bool KeeperAsksYesNo(int keeper, int id, MessageArgs args) {
    return GetPresenter().TalkYesNoMessage(keeper, id, args);
}

int RefitKeeper() {
    constexpr int kStandInKeeper = 148;
    const int keeper = FacilityKeeper(kFacilityShipyard);
    if (keeper >= 0 && keeper < edition::kPersonNone) return keeper;
    return PlayerNumber() == kStandInKeeper ? edition::kPersonCount : kStandInKeeper;
}

std::int64_t Discounted(std::int64_t price, int percent) {
    const std::int64_t pct = std::clamp(percent, 0, 100);
    // The discount is rounded down, so the payer bears the fraction: 999 at 15 percent takes off
    // 149 and leaves 850.
    return std::max<std::int64_t>(0, price - price * pct / 100);
}

}  // namespace nv7::base
