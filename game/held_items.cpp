/*
 * Answers which items and docked ships the hero's side holds, and handles taking equipment off.
 * The listing functions empty the caller's vector, fill it with table numbers and return its size.
 * CanChangeEquipment decides whether a person may give up an item, while ReturnItemToStore and
 * ReturnFigureheadItem change an item's owner and tell the player. Ownership is read from the item
 * table, except for the hero's equipment and the figureheads, which are found through the person
 * and the ships.
 */
#include "game/held_items.h"

#include <algorithm>
#include <array>
#include <utility>

#include "edition/edition.h"
#include "ui/text/message_window.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"
#if NV7_EDITION == NV7_ENHANCED
#include "world/town/request_element.h"
#endif

namespace nv7 {
namespace {

constexpr int kReturnedToStoreMessage = 344;
constexpr int kDiscardedMessage = 346;
constexpr int kAskDiscardMessage = 347;
// The one figurehead that cannot be stored: taking it off loses it.
constexpr int kLostFigureheadItem = 121;
constexpr int kNoSeatSkill = 11;

constexpr std::array<int, 7> kHeroEquipmentLines = {2543, 2544, 2545, 2546, 2547, 2548, 2549};
constexpr std::array<int, 9> kCrewEquipmentLines = {2512, -1, 2513, -1, 2514, 2515, 2516, -1, 2517};

// Gives null for a number outside the table, such as -1, and the callers use that to pass over
// slots and ships without an item. Loops that run over the table itself use the result unchecked.
const CItem* Item(int item) {
    if (item < 0 || item >= edition::kItemCount) return nullptr;
    return &GetItemTable().GetItem(item);
}

// Whether the person commands a fleet in use other than the hero's.
bool CommandsOtherFleet(int person) {
    const CFleet* hero = GetHeroFleet();
    const CFleetElement& fleets = GetFleetTable();
    for (int f = 0; f < edition::kFleetCount; ++f) {
        const CFleet& fleet = fleets.GetFleet(f);
        // Without a hero fleet the first test excludes nothing, and each fleet in use is
        // considered.
        if (&fleet != hero && fleet.IsInUse() && fleet.GetCommanderIndex() == person) return true;
    }
    return false;
}

// The owner must be a person of the hero's force, but neither the player nor the commander of
// another fleet; the items of such a commander are left out of the list.
bool IsCompanionItem(const SItemOwner& owner) {
    if (owner.kind != SItemOwner::Person) return false;
    const CPerson* person = GetPersonTable().GetPersonRecord(owner.index);
    return person != nullptr && !person->IsPlayer() && person->GetForce() == HeroForceIndex() &&
           !CommandsOtherFleet(owner.index);
}

}  // namespace

// The list follows the order of the groups below, whatever the order of the bits. The two flags
// may be null and are only ever set to true, so the caller has to clear them first.
int ListHeldItems(std::vector<int>& items, bool* personal, bool* figureheads, int groups) {
    items.clear();
    const auto mark = [](bool* flag) {
        if (flag != nullptr) *flag = true;
    };
    if (groups & kHeldByPlayer) {
        const CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
        for (int slot = 0; slot < kEquipmentSlots; ++slot) {
            if (Item(player.GetEquipment(slot)) == nullptr) continue;
            items.push_back(player.GetEquipment(slot));
            mark(personal);
        }
    }
    if (groups & kHeldByCompanions) {
        // Companions' items are found by owner over the whole table, so they come in item order,
        // not person by person.
        for (int item = 0; item < edition::kItemCount; ++item) {
            if (!IsCompanionItem(Item(item)->GetOwner())) continue;
            items.push_back(item);
            mark(personal);
        }
    }
    if (groups & kHeldAsFigureheads) {
        if (const CFleet* fleet = GetHeroFleet()) {
            for (int place = 0; place < kFleetShipPlaces; ++place) {
                const CShip* ship = GetShipTable().FindShip(fleet->GetShipIndex(place));
                if (ship == nullptr || Item(ship->GetFigureheadItem()) == nullptr) continue;
                items.push_back(ship->GetFigureheadItem());
                mark(figureheads);
            }
        }
    }
    if (groups & kHeldInStore) {
        for (int item = 0; item < edition::kItemCount; ++item)
            if (Item(item)->GetOwner().kind == SItemOwner::Store) items.push_back(item);
    }
    return static_cast<int>(items.size());
}

void SortItemsByKind(std::vector<int>& items) {
    const auto before = [](int a, int b) {
        const CItem* x = Item(a);
        const CItem* y = Item(b);
        // Numbers without an item go last, and two of them count as equal, as the sort needs a
        // consistent order. Otherwise kind and post rise while the effect falls: of two items
        // alike in both, effect 50 comes before 30.
        if (x == nullptr || y == nullptr) return x != nullptr && y == nullptr;
        if (x->GetKind() != y->GetKind()) return x->GetKind() < y->GetKind();
        if (x->GetRelatedPost() != y->GetRelatedPost())
            return x->GetRelatedPost() < y->GetRelatedPost();
        return x->GetEffectValue() > y->GetEffectValue();
    };
    // Equal items keep their order, as the exchange sort leaves them.
    std::stable_sort(items.begin(), items.end(), before);
}

// With a town given, lists the ships docked there. With kTownNone it goes through the discovered
// towns in table order, so the ships come out grouped by town.
int ListDockShips(std::vector<int>& ships, int town) {
    ships.clear();
    // One buffer serves each town in turn; its ships are copied out before the next search reuses
    // it.
    std::array<std::uint8_t, kSavedShipCount> found{};
    const auto collect = [&](int t) {
        const int n = GetShipTable().FindShipsDockedAt(found, t);
        for (int i = 0; i < n && i < kSavedShipCount; ++i)
            ships.push_back(found[static_cast<std::size_t>(i)]);
    };
    if (town != edition::kTownNone) {
        collect(town);
    } else {
        for (int t = 0; t < edition::kTownCount; ++t)
            if (GetTownTable().GetTown(t).IsDiscovered()) collect(t);
    }
    return static_cast<int>(ships.size());
}

// Unlike ListDockShips this does not ask whether the town is discovered. Ships come in ship order
// unless byTown is set.
int ListShipsInAnyDock(std::vector<int>& ships, bool byTown) {
    ships.clear();
    for (int s = 0; s < kSavedShipCount; ++s) {
        const CShip* ship = GetShipTable().FindShip(s);
        if (ship != nullptr && ship->IsShipPresent() && ship->GetDockTown() != edition::kTownNone)
            ships.push_back(s);
    }
    if (byTown) {
        // The exchanges can reverse ships of the same town: ships 0, 1 and 2 in towns 5, 5 and 3
        // come out as 2, 1, 0, where a stable sort would give 2, 0, 1.
        const auto town = [](int s) { return GetShipTable().GetShip(s).GetDockTown(); };
        // Each place takes the lowest town of the places after it, in exchanges.
        for (std::size_t i = 0; i < ships.size(); ++i)
            for (std::size_t j = i + 1; j < ships.size(); ++j)
                if (town(ships[j]) < town(ships[i])) std::swap(ships[i], ships[j]);
    }
    return static_cast<int>(ships.size());
}

// Returns 1 when the item in the slot may go: the person has no record, no cabin kind or one with
// skill 11, or still qualifies for the seat without it. Otherwise the person speaks a line of
// refusal and the result is 0.
int CanChangeEquipment(int person, int slot) {
    CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (record == nullptr) return 1;
    const int kind = GetFleetTable().GetPlayerFleetData().GetCabinKindOfPerson(person);
    const SCabinKind* cabin = GetCabinKind(kind);
    if (cabin == nullptr || cabin->skill == kNoSeatSkill ||
        record->QualifiesWithoutEquipment(kind, slot)) {
        return 1;
    }
    if (record->IsPlayer()) {
        HeroTalkMessageForHero(HeroMessageTable(kHeroEquipmentLines.data(), edition::kHeroCount));
    } else {
        TalkMessageForSpeaker(record, kCrewEquipmentLines);
    }
    return 0;
}

void ReturnItemToStore(int item) {
    CItem* record = Item(item) != nullptr ? &GetItemTable().GetItem(item) : nullptr;
    if (record == nullptr) return;
    // The owner changes before the message, so the item is already in the store when the player
    // reads it.
    record->MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    // Through the presenter, as the item uses speak, so that every message of an equipment
    // change reaches the player the same way and a script can answer it.
    const MessageArg args[] = {record->GetName()};
    GetPresenter().ShowMessageId(kReturnedToStoreMessage, args);
}

// Returns 1 when the figurehead was taken off, 0 when there is none or the player declines. The
// flag removed is true only for the item that ends up nowhere; one put in the store returns 1 with
// removed false.
int ReturnFigureheadItem(int ship, bool& removed) {
    removed = false;
    const CShip* record = GetShipTable().FindShip(ship);
    if (record == nullptr || Item(record->GetFigureheadItem()) == nullptr) return 0;
    const int item = record->GetFigureheadItem();
    CItem& figurehead = GetItemTable().GetItem(item);
    if (item != kLostFigureheadItem) {
        ReturnItemToStore(item);
        return 1;
    }
    // A no leaves here before any change of owner.
    if (!GetPresenter().AskYesNoId(kAskDiscardMessage, {})) return 0;
    const MessageArg args[] = {figurehead.GetName()};
    GetPresenter().ShowMessageId(kReturnedToStoreMessage, args);
    GetPresenter().ShowMessageId(kDiscardedMessage, {});
    figurehead.MoveToOwner(SItemOwner(SItemOwner::Nowhere, 0));
    removed = true;
    return 1;
}

#if NV7_EDITION == NV7_ENHANCED
bool CommissionInUse() {
    return GetRequestTable().GetAcceptedRequest().IsInUse();
}
// The request's item is read only while the request is in use; at other times the answer is
// kItemNone.
int CommissionItem() {
    return CommissionInUse() ? GetRequestTable().GetAcceptedRequest().GetItem()
                             : edition::kItemNone;
}
#else
// Outside the enhanced edition both functions give fixed answers, so callers need no edition check
// of their own.
bool CommissionInUse() {
    return false;
}
int CommissionItem() {
    return edition::kItemNone;
}
#endif

}  // namespace nv7
