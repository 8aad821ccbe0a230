#include "world/person/item_links.h"

#include <algorithm>
#include <cstdint>

#include "edition/edition.h"
#include "world/game_context.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {
CItemLinks g_defaultLinks;
CItemLinks* g_links = nullptr;
}  // namespace

// The default links answer from the world's own tables.

int CItemLinks::FindEquippingPerson(int item) {
    const int person = GetPersonTable().FindEquipper(item);
    return person == edition::kPersonNone ? -1 : person;
}

void CItemLinks::RemoveFromPerson(int person, int item) {
    CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (!record) return;
    const int slot = record->FindEquipment(item);
    if (slot != kSlotNone) record->SetEquipment(slot, edition::kItemNone);
}

int CItemLinks::ChooseSlot(int person, int item, bool replace) {
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    // A person whose state a save does not keep could not keep the item either.
    if (!record || !record->KeepsFullState()) return kSlotNone;
    return record->GetEquipmentSlotFor(item, replace);
}

void CItemLinks::PutInSlot(int person, int slot, int item) {
    if (CPerson* record = GetPersonTable().GetPersonRecord(person))
        record->SetEquipment(slot, item);
}

int CItemLinks::FindShipWithFigurehead(int code) {
    const int ship = GetShipTable().FindShipByFigurehead(code);
    return ship == edition::kShipNone ? -1 : ship;
}

void CItemLinks::RemoveFigurehead(int ship) {
    if (ship < 0 || ship >= edition::kShipCount) return;
    GetShipTable().GetShip(ship).RemoveFigurehead();
    // A ship in the ocean keeps its durability in its battle unit: the cut to the new maximum
    // is made there too, or the record would take the old figure back when the fleet comes in.
    CMobileShipElement& units = GetMobileShipTable();
    for (int i = 0; i < CMobileShipElement::kUnitCount; ++i) {
        CMobileShip* unit = units.GetMobileShip(i);
        if (unit == nullptr || !unit->IsInUse() || unit->GetShipNumber() != ship) continue;
        const int max = std::max(0, unit->GetMaxDurability());
        if (unit->durability > max) unit->durability = static_cast<std::uint16_t>(max);
    }
}

void CItemLinks::SetFigurehead(int ship, int code) {
    if (ship >= 0 && ship < edition::kShipCount) GetShipTable().GetShip(ship).SetFigurehead(code);
}

int CItemLinks::GetHero() {
    return GetGameContext().CurrentHero();
}

int CItemLinks::AddHeroAreaPower(int seaArea, int amount) {
    CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    if (!force) return 0;
    const int before = force->GetAreaPower(seaArea);
    force->AddAreaPower(seaArea, amount);
    return force->GetAreaPower(seaArea) - before;
}

void CItemLinks::AddHeroMoney(long long amount) {
    if (CForce* force = GetForceTable().GetForceRecord(HeroForceIndex())) force->AddMoney(amount);
}

void CItemLinks::SetEventFlag(int flag) {
    // Without the event engine there are no flags to set; the programs bind links whose flags
    // are the event engine's (game/events/event.h).
    (void)flag;
}

CItemLinks& GetItemLinks() {
    return g_links ? *g_links : g_defaultLinks;
}

CItemLinks* BindItemLinks(CItemLinks* links) {
    CItemLinks* previous = g_links;
    g_links = links;
    return previous;
}

}  // namespace nv7
