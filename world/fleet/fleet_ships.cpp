// The five ship places of a fleet: which ships they hold, adding, removing and losing ships,
// and the choice of a new flagship.

#include <algorithm>
#include <array>

#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_data.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// The first mate's line on a new flagship, by his personality. The base edition's 2721-2895
// are its items' descriptions: there the first two personalities' words serve every one.
constexpr std::array<int, 9> kNewFlagshipLine =
    edition::kIsBase ? std::array<int, 9>{2719, 2720, -1, -1, -1, -1, -1, -1, -1}
                     : std::array<int, 9>{2719, 2720, 2721, -1, 2722, 2723, 2724, 2725, 2726};

// AddShip relies on this test to turn away the kNoShipPlace that FindEmptySlot gives for a full
// fleet.
bool IsPlace(int place) {
    return place >= 0 && place < kFleetShipPlaces;
}

}  // namespace

// ---- one place ----

CShip* CFleetShip::GetShip() const {
    if (IsEmpty()) return nullptr;
    return GetShipTable().FindShip(m_ship);
}

CMobileShip* CFleetShip::GetMobileShip() const {
    return GetMobileShipTable().GetMobileShip(m_unit);
}

// The battle unit wins over the ship record, so while a unit exists callers read and change its
// hull and crew, not the record's. The emptiness test comes first, so an empty place gives null
// whatever its unit number.
CShipBase* CFleetShip::GetShipObject() const {
    if (IsEmpty()) return nullptr;
    if (CMobileShip* unit = GetMobileShip()) return unit;
    return GetShip();
}

// Follows the same preference as GetShipObject. The first argument tells whether the number is a
// unit's (1) or a ship's (0).
ShipRef CFleetShip::GetShipRef() const {
    if (IsEmpty()) return kNoShipRef;
    if (GetMobileShip() != nullptr) return MakeShipRef(1, m_unit);
    return MakeShipRef(0, m_ship);
}

// Frees the record and the unit but leaves the place's own numbers standing, so the caller must
// clear the place afterwards, as LoseShip does. The result is 1 only if a unit was released; it
// does not tell whether there was a ship.
int CFleetShip::ReleaseShip() {
    if (CShip* ship = GetShip()) ship->Release();
    CMobileShip* unit = GetMobileShip();
    if (unit == nullptr) return 0;
    unit->Release();
    return 1;
}

// A ship without a battle unit counts as in action.
bool CFleetShip::IsOutOfAction() const {
    const CMobileShip* unit = GetMobileShip();
    return unit != nullptr &&
           (unit->state == CMobileShip::kStateStruck || unit->state == CMobileShip::kStateSunk);
}

// ---- the places of a fleet ----

int CFleet::ListShipIndices(std::span<int, kFleetShipPlaces> out, bool skipFlagship,
                            bool skipOutOfAction) const {
    // Hits are packed to the front: with ships in places 0, 2 and 4 and skipFlagship set, entries
    // 0 and 1 hold the ships of places 2 and 4 and the result is 2. Entries past the count keep
    // their old contents.
    int count = 0;
    for (int place = skipFlagship ? 1 : 0; place < kFleetShipPlaces; ++place) {
        const CFleetShip& s = GetFleetShip(place);
        if (s.IsEmpty() || (skipOutOfAction && s.IsOutOfAction())) continue;
        out[static_cast<std::size_t>(count++)] = s.GetShipIndex();
    }
    return count;
}

// Copies whole places, so the battle unit's number travels with the ship's. The rest of out is
// left alone, which is why CompactShips hands in an empty array.
int CFleet::CopyShipSlots(std::array<CFleetShip, kFleetShipPlaces>& out,
                          bool skipOutOfAction) const {
    int count = 0;
    for (const CFleetShip& s : m_ships) {
        if (s.IsEmpty() || (skipOutOfAction && s.IsOutOfAction())) continue;
        out[static_cast<std::size_t>(count++)] = s;
    }
    return count;
}

int CFleet::ListShipRefs(std::span<ShipRef, kFleetShipPlaces> out, bool skipOutOfAction) const {
    int count = 0;
    for (const CFleetShip& s : m_ships) {
        if (s.IsEmpty() || (skipOutOfAction && s.IsOutOfAction())) continue;
        out[static_cast<std::size_t>(count++)] = s.GetShipRef();
    }
    return count;
}

int CFleet::CountShips() const {
    return static_cast<int>(std::count_if(m_ships.begin(), m_ships.end(),
                                          [](const CFleetShip& s) { return !s.IsEmpty(); }));
}

// Gives records even where a battle unit exists, as the counts of cabins and stores need. For hull
// and crew use GetLiveShips, which prefers the unit.
int CFleet::GetShipRecords(std::array<CShip*, kFleetShipPlaces>& out) const {
    int count = 0;
    for (const CFleetShip& place : m_ships) {
        CShip* ship = place.GetShip();
        if (ship != nullptr && ship->IsShipPresent()) out[static_cast<std::size_t>(count++)] = ship;
    }
    return count;
}

int CFleet::GetLiveShips(std::array<CShipBase*, kFleetShipPlaces>& out) const {
    int count = 0;
    for (const CFleetShip& place : m_ships) {
        CShipBase* ship = place.GetShipObject();
        if (ship != nullptr && ship->IsShipPresent()) out[static_cast<std::size_t>(count++)] = ship;
    }
    return count;
}

int CFleet::FindEmptySlot() const {
    for (int place = 0; place < kFleetShipPlaces; ++place)
        if (GetFleetShip(place).IsEmpty()) return place;
    return kNoShipPlace;
}

int CFleet::GetLastShipSlot() const {
    for (int place = kFleetShipPlaces - 1; place >= 0; --place)
        if (!GetFleetShip(place).IsEmpty()) return place;
    return kNoShipPlace;
}

// Closes gaps and keeps the order: ships in places 1 and 3 end in 0 and 1, so the first of them
// becomes the flagship.
int CFleet::CompactShips() {
    std::array<CFleetShip, kFleetShipPlaces> packed{};
    const int count = CopyShipSlots(packed, false);
    m_ships = packed;
    return count;
}

// An occupied place is refused, not overwritten, and nothing has changed when the result is 0.
int CFleet::AddShip(int ship, int place) {
    CShip* record = GetShipTable().FindShip(ship);
    if (record == nullptr) return 0;
    if (place == kNoShipPlace) place = FindEmptySlot();
    if (!IsPlace(place) || !GetFleetShip(place).IsEmpty()) return 0;
    GetFleetShip(place).SetShip(ship);
    record->SetDockTown(edition::kTownNone);
    return 1;
}

CShip* CFleet::RemoveShipToTown(int place, int town) {
    if (!IsPlace(place)) return nullptr;
    CFleetShip& slot = GetFleetShip(place);
    // The record must be looked up before the place is cleared, since the place holds the number
    // that leads to it.
    CShip* ship = slot.GetShip();
    // A ship that leaves the fleet in the ocean takes the hull and crew of its battle unit, and
    // the unit is freed for the fleet's other ships.
    if (CMobileShip* unit = slot.GetMobileShip()) {
        unit->StoreToShip();
        unit->Clear();
    }
    slot.Clear();
    if (ship != nullptr) ship->SetDockTown(town);
    return ship;
}

void CFleet::LoseShip(int place) {
    if (!IsPlace(place)) return;
    // ReleaseShip finds the record and the unit through the place, so clearing first would leave
    // both unreleased.
    GetFleetShip(place).ReleaseShip();
    GetFleetShip(place).Clear();
}

std::uint32_t CFleet::LoseShipForValue(int place) {
    if (!IsPlace(place)) return 0;
    const CShipBase* ship = GetFleetShip(place).GetShipObject();
    // The value is read while the place still leads to the ship; an empty place is worth 0.
    const std::uint32_t value = ship != nullptr ? ship->GetShipValue() : 0;
    LoseShip(place);
    return value;
}

// Puts the ship with the highest durability in place 0 and returns 1 only if that moved a ship.
// Durabilities of 40, 60 and 60 pick place 1, as a tie keeps the earlier place, and the old
// flagship takes place 1 in exchange.
int CFleet::ChooseNewFlagship() {
    int best = kNoShipPlace;
    int bestDurability = 0;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CShipBase* ship = GetFleetShip(place).GetShipObject();
        if (ship == nullptr || !ship->IsShipPresent()) continue;
        // The first present ship is taken whatever its durability, so one at 0 can still be
        // chosen.
        if (best == kNoShipPlace || ship->GetDurability() > bestDurability) {
            best = place;
            bestDurability = ship->GetDurability();
        }
    }
    if (best == kNoShipPlace || best == 0) return 0;
    std::swap(m_ships[0], m_ships[static_cast<std::size_t>(best)]);
    if (IsHeroFleet()) {
        CShip* flagship = GetFleetShip(0).GetShip();
        const std::string name = flagship != nullptr ? flagship->GetShipName() : std::string{};
        const MessageArg args[] = {name};
        CrewTalkMessageForSpeaker(kPostFirstMate, kNewFlagshipLine, args);
        // The posts belonged to the old flagship's cabins; the player takes his own seat and
        // the new flagship's command.
        GetFleetTable().GetPlayerFleetData().ResetPosts();
        if (flagship != nullptr) flagship->SetCaptain(GetGameContext().CurrentHero());
    }
    return 1;
}

// Returns whether the fleet was in use before the call. The places are emptied without releasing a
// ship, then the creature number is counted on from FirstCreatureShip. A number outside the
// creature types leaves the fleet without ships, though still commanded and in use.
bool CFleet::SetEventShip(int creature) {
    const bool wasInUse = IsInUse();
    for (CFleetShip& place : m_ships)
        place.Clear();
    const int creatures = edition::kShipTypeCount - kFirstCreatureType;
    if (creature >= 0 && creature < creatures)
        GetFleetShip(0).SetShip(FirstCreatureShip() + creature);
    // The creature marker commands the creatures, as the battle's rules expect.
    SetCommander(kCreatureCommander);
    SetInUse(true);
    return wasInUse;
}

}  // namespace nv7
