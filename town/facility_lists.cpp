/*
 * Builds the lists of items and forces that facilities offer, tests for and takes away the
 * monopoly good, and turns the player's choice into a force number. The list functions walk a
 * table or an area's forces, filter the records and pass the survivors to Append, which guards the
 * caller's span. ChooseOtherForce gathers candidates, may let a crew member speak, then hands what
 * is left to PickForce. World state is looked up at each call, and TakeHeroMonopolyLoad is the one
 * function here that writes to it directly.
 */
#include "town/facility_lists.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/town_info.h"
#include "town/town_pickers.h"
#include "town/town_screens.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Indexed by facility number, so the order must not change; the sixth name depends on the edition.
constexpr std::array<std::string_view, kFacilityCount> kFacilityNames = {
    "廣場", "交易所", "造船廠", "碼頭", "酒館", edition::kIsBase ? "同業工會" : "同業公會",
    "王宮", "總督府", "旅館",   "遺跡", "教堂", "城門"};

// The store never lists the two proofs of supremacy.
constexpr int kProofKind = 8;
constexpr int kProofMapKind = 9;
constexpr int kStrongWant = 20;
constexpr int kStaffOfficer = 2;
constexpr int kForceLayer = 401;

// Lines when no force can be offered, and before the offer.
constexpr std::array<int, 9> kGuildNoForceLine = {1324, 1325, 1326, -1,  1327,
                                                  1328, 1329, 1330, 1331};
constexpr std::array<int, 9> kGuildOfferLine = {1293, -1, 1294, -1, -1, 1295, 1296, 1297, 1298};
// The base edition keeps its staff officer's offer in free places of its message file, where this
// edition's numbers hold its guild's and palace's lines.
constexpr std::array<int, 9> kTavernOfferLine =
    edition::kIsBase ? std::array<int, 9>{237, -1, 238, 239, 241, 242, 243, 245, -1}
                     : std::array<int, 9>{1098, -1, 1099, 1100, 1101, 1102, 1103, 1104, -1};

// Returns the new count. When the span is full the value is dropped and the count stays, so a
// count built this way never exceeds the span's size.
int Append(std::span<int> out, int count, int value) {
    if (count < static_cast<int>(out.size())) out[static_cast<std::size_t>(count++)] = value;
    return count;
}

// With no current town the search is widened to kAnyArea instead of failing.
int CurrentSeaArea() {
    const CTown* town = GetCurrentTown();
    return town != nullptr ? town->GetSeaAreaIndex() : kAnyArea;
}

}  // namespace

// The speaker is chosen once and used both to pick the line and to voice it. A missing line gives
// false without asking, so it reads as a refusal; CrewAsks in facility_talk answers true in that
// case.
bool CrewAskYesNoForSpeaker(int post, std::span<const int, 9> table, MessageArgs args) {
    const int speaker = GetFleetTable().GetPlayerFleetData().ChooseSpeaker(post);
    const int id = PickMessageForSpeaker(GetPersonTable().GetPersonRecord(speaker), table);
    return id != -1 && GetPresenter().TalkYesNoMessage(speaker, id, args);
}

// The sum is clamped before it is narrowed to 32 bits. 3,000,000,000 is shown as 2,147,483,647; a
// bare cast would wrap it to a negative number.
std::string DigitsText(std::int64_t n) {
    return FullWidthNumber(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX)));
}

std::string_view GetFacilityName(int facility) {
    return facility >= 0 && facility < kFacilityCount
               ? kFacilityNames[static_cast<std::size_t>(facility)]
               : std::string_view{};
}

// Facilities not named in the switch, and numbers outside the range, fall to 0.
int FacilityPanSide(int facility) {
    switch (facility) {
        case kFacilityPlaza:
        case kFacilityShipyard:
        case kFacilityHarbour:
        case kFacilityRuins:
        case kFacilityChurch:
        case kFacilityGate:
            return 2;
        case kFacilityExchange:
        case kFacilityTavern:
        case kFacilityGuild:
        case kFacilityInn:
            return 1;
        default:
            return 0;
    }
}

// The owner's kind is compared first, then each kind adds its own condition. The town argument
// matters only for town-owned items, and a kind without a case lists nothing.
int ListItemsByOwner(std::span<int> out, int ownerKind, int town) {
    int count = 0;
    const CItemElement& items = GetItemTable();
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = items.GetItem(i);
        const SItemOwner owner = item.GetOwner();
        if (owner.kind != ownerKind) continue;
        bool listed = false;
        switch (ownerKind) {
            case SItemOwner::Store:
                listed = item.GetKind() != kProofKind && item.GetKind() != kProofMapKind;
                break;
            case SItemOwner::Lent:
                listed = true;
                break;
            case SItemOwner::Town:
                listed = owner.index == town;
                break;
            default:
                break;
        }
        if (listed) count = Append(out, count, i);
    }
    // The unused tail is overwritten so that a caller walking the whole span meets the none value
    // and not leftovers from an earlier list.
    for (std::size_t i = static_cast<std::size_t>(count); i < out.size(); ++i)
        out[i] = edition::kItemNone;
    return count;
}

// The area's forces go into a local array with room for the whole force table, and only those
// passing the filter reach the caller. A familiarity of 0 or less counts as unknown.
int ListKnownForcesInArea(std::span<int> out) {
    std::array<int, edition::kForceCount> inArea{};
    const int found = ListForcesInArea(inArea, CurrentSeaArea());
    int count = 0;
    for (int i = 0; i < found; ++i) {
        const int n = inArea[static_cast<std::size_t>(i)];
        const CForce* force = GetForceTable().GetForceRecord(n);
        if (force == nullptr || n == HeroForceIndex() || force->GetLeaderFamiliarity() <= 0)
            continue;
        count = Append(out, count, n);
    }
    return count;
}

// An item must pass four tests: not reserved, placed in the world, not yet found, and in this very
// area. Unlike ListItemsByOwner, this leaves the span beyond the count untouched.
int ListLostItemsOfArea(std::span<int> out, int seaArea) {
    int count = 0;
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = GetItemTable().GetItem(i);
        if (!item.IsReserved() && item.IsInWorld() && !item.IsFound() &&
            item.GetSeaArea() == seaArea)
            count = Append(out, count, i);
    }
    return count;
}

// Only grade 1 counts; the same good in another grade is passed over. TakeHeroMonopolyLoad uses
// the same test, so the two must be changed together or a gift could be offered that cannot be
// taken.
bool HeroFleetCarriesMonopolyGood() {
    const int monopoly = GetTradingItemTable().GetMonopolyGood();
    const CFleet* fleet = GetHeroFleet();
    if (monopoly == edition::kTradeGoodNone || fleet == nullptr) return false;
    std::array<SShipLoad, kFleetShipPlaces * kShipLoadCount> cargo{};
    const int n = fleet->GetCargo(cargo);
    for (int i = 0; i < n; ++i) {
        const SShipLoad& load = cargo[static_cast<std::size_t>(i)];
        if (load.good == monopoly && load.grade == 1) return true;
    }
    return false;
}

bool TakeHeroMonopolyLoad() {
    const int monopoly = GetTradingItemTable().GetMonopolyGood();
    CFleet* fleet = GetHeroFleet();
    if (monopoly == edition::kTradeGoodNone || fleet == nullptr) return false;
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = fleet->GetShipRecords(ships);
    for (int i = 0; i < count; ++i) {
        CShip& ship = *ships[static_cast<std::size_t>(i)];
        for (int slot = 0; slot < kShipLoadCount; ++slot) {
            const SShipLoad& load = ship.GetLoad(slot);
            if (load.good == monopoly && load.grade == 1) {
                // The whole entry is replaced by a default one, so the entire load goes and not a
                // single unit. Returning at once leaves any further matching entries aboard.
                ship.SetLoadEntry(slot, SShipLoad{});
                return true;
            }
        }
    }
    return false;
}

// The player must hold a share in the town, the town must have the monopoly good in a product
// slot, and that slot's grade must be 1. The slot is checked against kNoProductSlot before it is
// used to read the grade.
bool TownProducesMonopolyGood(int townNumber) {
    const int monopoly = GetTradingItemTable().GetMonopolyGood();
    const CTown* town = GetTownTable().GetTownRecord(townNumber);
    if (monopoly == edition::kTradeGoodNone || town == nullptr || town->GetPlayerShare() <= 0)
        return false;
    const int slot = town->FindProductSlot(monopoly);
    return slot != kNoProductSlot && town->GetProductGrade(slot) == 1;
}

// One filled entry at kStrongWant or above is enough: level 20 counts, 19 does not.
bool TownWantsGoodsStrongly(const CTown& town) {
    for (const SWantedEntry& wanted : town.GetWantedEntries()) {
        if (!wanted.IsEmpty() && wanted.level >= kStrongWant) return true;
    }
    return false;
}

// Works in two passes: candidates come from the whole table or from the current sea area, then the
// hero's force, the excluded one and missing records are struck out. The leader's familiarity is
// tested only for the area list, so with `all` set unknown forces are offered too.
int ChooseOtherForce(int excluded, int purpose, bool all) {
    std::array<int, edition::kForceCount> candidates{};
    int found = 0;
    if (all) {
        for (int n = 0; n < edition::kForceCount; ++n)
            candidates[static_cast<std::size_t>(n)] = n;
        found = edition::kForceCount;
    } else {
        found = ListForcesInArea(candidates, CurrentSeaArea());
    }
    std::array<int, edition::kForceCount> offered{};
    int count = 0;
    for (int i = 0; i < found; ++i) {
        const int n = candidates[static_cast<std::size_t>(i)];
        const CForce* force = GetForceTable().GetForceRecord(n);
        if (force == nullptr || n == HeroForceIndex() || n == excluded) continue;
        if (!all && force->GetLeaderFamiliarity() < 1) continue;
        count = Append(offered, count, n);
    }
    // Only the guild has a line for an empty list; for other purposes the caller gets the none
    // value without a word being spoken.
    if (count == 0) {
        if (purpose == kChooseForGuild)
            CrewTalkMessageForSpeaker(kPostFirstMate, kGuildNoForceLine, {});
        return edition::kForceNone;
    }
    if (purpose == kChooseForGuild)
        CrewTalkMessageForSpeaker(kPostFirstMate, kGuildOfferLine, {});
    else if (purpose == kChooseForTavern)
        CrewTalkMessageForSpeaker(kStaffOfficer, kTavernOfferLine, {});
    // The span is cut to the forces actually offered. The rest of the array holds zeros, which
    // would otherwise show up as force 0.
    return PickForce(std::span<const int>(offered.data(), static_cast<std::size_t>(count)));
}

// The selection answers with a position in the list, not a force number: with forces 4, 9 and 12,
// answer 1 yields force 9. The start value -1 stands when there are no town screens, and any
// answer outside the list becomes the none value.
int PickForce(std::span<const int> forces) {
    int chosen = -1;
    if constexpr (edition::kIsBase) {
        // The base edition shows its own force list.
        bool extra = false;
        chosen = ChooseForceFromList(extra, forces, nullptr, kForceLayer);
    } else if (CTownScreens* screens = GetTownScreens()) {
        chosen = screens->ChooseForce(forces, kForceLayer);
    }
    return chosen >= 0 && chosen < static_cast<int>(forces.size())
               ? forces[static_cast<std::size_t>(chosen)]
               : edition::kForceNone;
}

}  // namespace nv7
