// The four ocean fleet slots: the fleets the ocean scene shows, on which side they stand, and
// the battle units that stand for their ships while they are there.

#include <array>

#include "world/fleet/fleet_battle_entry.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/ship/mobile_ship_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

bool IsOceanSlot(int i) {
    return i >= 0 && i < kOceanFleetSlots;
}

bool IsEmptySlot(const SOceanFleetSlot& slot) {
    return slot.fleet == edition::kFleetNone;
}

// Slot 3 is kept for fleets that pursue the hero, flee or wander.
bool MayTakeLastSlot(const CFleet& fleet) {
    const int order = fleet.GetOrder();
    return order == kOrderPursue || order == kOrderFlee || order == kOrderWander;
}

}  // namespace

// A number outside the nine rows falls back to row 0, which SetOceanSlot also picks for a fleet
// without a commander. Personality 4, for example, gives the pair 1 and 2.
std::array<std::uint8_t, 2> GetPersonalityTactics(int personality) {
    static constexpr std::array<std::array<std::uint8_t, 2>, 9> kTactics{
        {{0, 2}, {0, 1}, {3, 1}, {3, 2}, {1, 2}, {3, 0}, {0, 1}, {3, 0}, {3, 0}}};
    if (personality < 0 || personality >= static_cast<int>(kTactics.size())) return kTactics[0];
    return kTactics[static_cast<std::size_t>(personality)];
}

// ---- the fleet's side ----

void CFleet::PlaceInOcean(int oceanSlot) {
    if (!IsOceanSlot(oceanSlot)) return;
    CMobileShipElement& units = GetMobileShipTable();
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        CFleetShip& s = GetFleetShip(place);
        // A ship that already holds a unit is passed over, so a repeated call fills only the
        // places still without one.
        if (s.IsEmpty() || s.GetMobileShip() != nullptr) continue;
        const int unit = units.FindFreeUnit(oceanSlot);
        CMobileShip* record = units.GetMobileShip(unit);
        // With no unit left for this slot, the places after this one would find none either, so
        // the loop ends and those ships stay without a unit.
        if (record == nullptr) break;
        if (!record->InitFromFleet(GetIndex(), place)) continue;
        if (!IsHeroForceFleet()) record->InitCrew();
        // The link is recorded only once the unit is set up; RecallFromOcean finds the units to
        // give back by it.
        s.SetMobileShip(unit);
    }
}

void CFleet::RecallFromOcean() {
    for (CFleetShip& s : m_ships) {
        CMobileShip* unit = s.GetMobileShip();
        if (unit == nullptr) continue;
        // The unit's state has to go back to the ship before the unit is cleared. Dropping the
        // link afterwards lets PlaceInOcean give the ship a new unit later.
        unit->StoreToShip();
        unit->Clear();
        s.SetMobileShip(kNoBattleUnit);
    }
}

// ---- the slots ----

int CFleetElement::FindOceanSlot(int fleet) const {
    // A number out of range is turned away before the search, so it cannot match the marker an
    // empty slot holds in place of a fleet.
    if (fleet < 0 || fleet >= edition::kFleetCount) return kNoOceanSlot;
    for (int i = 0; i < kOceanFleetSlots; ++i)
        if (GetOceanSlot(i).fleet == fleet) return i;
    return kNoOceanSlot;
}

// Looks for the main enemy alone: a slot on the side kSideEnemyAlly does not count. BattleSideOf
// relies on this to tell whether that role is still open.
int CFleetElement::FindEnemyOceanSlot() const {
    for (int i = 0; i < kOceanFleetSlots; ++i) {
        const SOceanFleetSlot& slot = GetOceanSlot(i);
        if (!IsEmptySlot(slot) && slot.side == kSideEnemy) return i;
    }
    return kNoOceanSlot;
}

CFleet* CFleetElement::GetOceanSlotFleet(int i) {
    if (!IsOceanSlot(i)) return nullptr;
    return GetFleetRecord(GetOceanSlot(i).fleet);
}

bool CFleetElement::AreOceanEnemies(int a, int b) const {
    if (!IsOceanSlot(a) || !IsOceanSlot(b)) return false;
    const SOceanFleetSlot& x = GetOceanSlot(a);
    const SOceanFleetSlot& y = GetOceanSlot(b);
    if (IsEmptySlot(x) || IsEmptySlot(y) || x.IsIdle() || y.IsIdle()) return false;
    return (x.IsPlayerSide() && y.IsEnemySide()) || (x.IsEnemySide() && y.IsPlayerSide());
}

int CFleetElement::SetOceanSlot(int i, int fleet, int side) {
    CFleet* record = GetFleetRecord(fleet);
    if (!IsOceanSlot(i) || record == nullptr) return 0;
    if (!record->IsAtSea() && side != kSideIdle) record->LeavePort();
    // This test comes before the slot is touched, so a fleet refused here does not push out the
    // one already there.
    if (record->CompactShips() == 0) return 0;
    SOceanFleetSlot& slot = GetOceanSlot(i);
    // A fleet that already holds this slot only changes side; its units and tactics stay as they
    // are.
    if (slot.fleet == fleet) {
        slot.side = static_cast<std::uint8_t>(side);
        return 1;
    }
    if (!IsEmptySlot(slot)) ClearOceanSlot(i);
    // One fleet's ships take the units of one slot only.
    RemoveFromOcean(fleet);
    const CPerson* commander = record->GetCommander();
    const auto tactics = GetPersonalityTactics(commander ? commander->GetPersonality() : 0);
    slot.fleet = static_cast<std::uint8_t>(fleet);
    slot.side = static_cast<std::uint8_t>(side);
    slot.tacticA = tactics[0];
    slot.tacticB = tactics[1];
    // This must follow RemoveFromOcean: a ship still linked to a unit of its old slot would be
    // skipped and get none here.
    record->PlaceInOcean(i);
    return 1;
}

void CFleetElement::ClearOceanSlot(int i) {
    if (!IsOceanSlot(i)) return;
    SOceanFleetSlot& slot = GetOceanSlot(i);
    if (IsEmptySlot(slot)) return;
    // The recall needs the fleet number, so it comes before the slot is reset.
    if (CFleet* record = GetFleetRecord(slot.fleet)) record->RecallFromOcean();
    slot = SOceanFleetSlot{};
}

int CFleetElement::RemoveFromOcean(int fleet) {
    const int slot = FindOceanSlot(fleet);
    if (slot == kNoOceanSlot) return 0;
    ClearOceanSlot(slot);
    return 1;
}

int CFleetElement::PutIntoSlot(int i, int fleet, int side) {
    if (!SetOceanSlot(i, fleet, side)) return 0;
    const CFleet& record = GetFleet(fleet);
    // Position and heading are read after SetOceanSlot, which may have taken the fleet out of
    // port.
    const SWorldPoint p = record.GetPosition();
    GetMobileShipTable().SetTrack(i,
                                  {record.GetHeading().value, p.x * kFineScale, p.y * kFineScale});
    return 1;
}

// Slot 0 is left out of the clearing. A fleet found in a later slot stays where it is and takes
// the new side; otherwise it goes into slot 1, leaving slot 0 if it was there.
int CFleetElement::SetOnlyOceanFleet(int fleet, int side) {
    if (GetFleetRecord(fleet) == nullptr) return 0;
    bool present = false;
    for (int i = 1; i < kOceanFleetSlots; ++i) {
        SOceanFleetSlot& slot = GetOceanSlot(i);
        if (slot.fleet == fleet) {
            slot.side = static_cast<std::uint8_t>(side);
            present = true;
        } else {
            ClearOceanSlot(i);
        }
    }
    return present ? 1 : PutIntoSlot(1, fleet, side);
}

int CFleetElement::AddToOcean(int fleet, int side, bool replaceIdle) {
    const CFleet* record = GetFleetRecord(fleet);
    if (record == nullptr) return 0;
    // The base edition fills free slots only.
    if constexpr (edition::kIsBase) replaceIdle = false;
    if (const int held = FindOceanSlot(fleet); held != kNoOceanSlot) {
        GetOceanSlot(held).side = static_cast<std::uint8_t>(side);
        return 1;
    }
    for (int i = 1; i < kOceanFleetSlots; ++i) {
        const SOceanFleetSlot& slot = GetOceanSlot(i);
        if (!IsEmptySlot(slot) && !(replaceIdle && slot.IsIdle())) continue;
        // With slots 1 and 2 taken and slot 3 free, a patrolling fleet is refused here, while a
        // pursuing one gets in. Asking to replace idle fleets lifts this limit.
        if (i == kOceanFleetSlots - 1 && !replaceIdle && !MayTakeLastSlot(*record)) continue;
        if (PutIntoSlot(i, fleet, side)) return 1;
    }
    return 0;
}

int CFleetElement::PutIntoOcean(int fleet, int side) {
    if (AddToOcean(fleet, side, false)) return 1;
    // When no slot could be had, slot 1 is taken over and the fleet in it is recalled.
    return PutIntoSlot(1, fleet, side);
}

// The first fleet to come in while no main enemy is present takes that role, whatever its force.
// Later ones are sorted by force: those without one, or at war with the hero's, join the enemy's
// allies, the rest the hero's.
int BattleSideOf(const CFleet& fleet) {
    if (GetFleetTable().FindEnemyOceanSlot() == kNoOceanSlot) return kSideEnemy;
    const CForce* force = fleet.GetForce();
    return force == nullptr || force->IsAtWarWith(HeroForceIndex()) ? kSideEnemyAlly : kSideAlly;
}

int PutFleetIntoBattle(int fleet) {
    CFleetElement& fleets = GetFleetTable();
    if constexpr (!edition::kIsBase) return fleets.BringIntoBattle(fleet);
    CFleet* record = fleets.GetFleetRecord(fleet);
    if (record == nullptr) return 0;
    record->SetInUse(true);
    return fleets.PutIntoOcean(fleet, BattleSideOf(*record));
}

int CFleetElement::BringIntoBattle(int fleet) {
    CFleet* record = GetFleetRecord(fleet);
    if (record == nullptr) return 0;
    record->SetInUse(true);
    const int held = FindOceanSlot(fleet);
    // A fleet already taking part keeps its side; an idle one keeps its slot and units and only
    // gets a side below.
    if (held != kNoOceanSlot && !GetOceanSlot(held).IsIdle()) return 1;

    // The side is settled before any slot is cleared, as clearing could remove the main enemy that
    // BattleSideOf looks for.
    const int side = BattleSideOf(*record);
    if (held != kNoOceanSlot) {
        GetOceanSlot(held).side = static_cast<std::uint8_t>(side);
        return 1;
    }

    int target = kNoOceanSlot;
    for (int i = 1; i < kOceanFleetSlots && target == kNoOceanSlot; ++i)
        if (IsEmptySlot(GetOceanSlot(i))) target = i;
    // All taken: make room from the idle fleets, else from those of the same side, else from
    // the allies on either side.
    const auto clearWhere = [&](auto test) {
        // Every matching slot is cleared, not just the first, and the highest becomes the target:
        // with slots 1 and 3 idle, both are emptied and the fleet goes into 3.
        for (int i = 1; i < kOceanFleetSlots; ++i) {
            if (!test(GetOceanSlot(i))) continue;
            ClearOceanSlot(i);
            target = i;
        }
    };
    if (target == kNoOceanSlot) clearWhere([](const SOceanFleetSlot& s) { return s.IsIdle(); });
    if (target == kNoOceanSlot)
        clearWhere([side](const SOceanFleetSlot& s) { return s.side == side; });
    if (target == kNoOceanSlot) {
        clearWhere([](const SOceanFleetSlot& s) {
            return s.side == kSideAlly || s.side == kSideEnemyAlly;
        });
    }
    if (target == kNoOceanSlot) return 0;
    return PutIntoSlot(target, fleet, side);
}

}  // namespace nv7
