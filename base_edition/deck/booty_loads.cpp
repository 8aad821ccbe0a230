/*
 * Moves goods between rows of entries by copying one into the first free place and emptying the
 * place it left. For a good taken from the enemy, the ship's manager keeps the address of the
 * enemy entry, so that taking it back refills that very entry. The enemy's manager hands out those
 * addresses from one list divided among the boarded ships. Refilling that list makes the kept
 * addresses stale, so the ships must be set anew along with it.
 */
#include "base_edition/deck/booty_loads.h"

#include <algorithm>

#include "world/fleet/fleet_element.h"
#include "world/ship/mobile_ship_element.h"

namespace nv7::base {
namespace {

constexpr SShipLoad kEmpty{};

// A ship with 3 holds gets 3 entries, one with 7 gets 5.
int UsableEntries(const CMobileShip& unit) {
    return std::clamp(unit.CountCabins(kCabinCargoHold), 0, kShipLoadCount);
}

}  // namespace

// --- CShipLoadManager ---

bool CShipLoadManager::SetShip(CMobileShip* unit) {
    // A unit whose ship is not present is treated like no unit: nothing is usable and GetShip
    // gives null.
    unit_ = unit != nullptr && unit->IsShipPresent() ? unit : nullptr;
    usable_ = unit_ != nullptr ? UsableEntries(*unit_) : 0;
    cargo_.fill(kEmpty);
    origins_.fill(nullptr);
    thrown_.fill(kEmpty);
    const CShip* ship = unit_ != nullptr ? unit_->GetShipRecord() : nullptr;
    if (ship != nullptr) {
        // Closes the gaps: loads in slots 1 and 3 become entries 0 and 1. A load past the usable
        // count stays out of GetLoad's reach, but Apply still writes it back.
        std::size_t n = 0;
        for (int slot = 0; slot < kShipLoadCount; ++slot)
            if (const SShipLoad& load = ship->GetLoad(slot); !load.IsEmpty()) cargo_[n++] = load;
    }
    return unit_ != nullptr;
}

SShipLoad* CShipLoadManager::GetLoad(int i) {
    return i >= 0 && i < usable_ ? &cargo_[static_cast<std::size_t>(i)] : nullptr;
}

SShipLoad* CShipLoadManager::GetThrown(int i) {
    return i >= 0 && i < usable_ ? &thrown_[static_cast<std::size_t>(i)] : nullptr;
}

bool CShipLoadManager::HasOrigin(int i) const {
    return i >= 0 && i < usable_ && origins_[static_cast<std::size_t>(i)] != nullptr;
}

// Searches the usable entries alone, so a ship without holds has no room; -1 means full.
int CShipLoadManager::FirstEmpty(const std::array<SShipLoad, kShipLoadCount>& row) const {
    for (int i = 0; i < usable_; ++i)
        if (row[static_cast<std::size_t>(i)].IsEmpty()) return i;
    return -1;
}

void CShipLoadManager::PutLoad(SShipLoad* entry) {
    if (entry == nullptr || entry->IsEmpty()) return;
    const int free = FirstEmpty(cargo_);
    if (free < 0) return;
    cargo_[static_cast<std::size_t>(free)] = *entry;
    // Marks the good as taken from the enemy; TakeBack reads this to choose between the enemy list
    // and the thrown-away row.
    origins_[static_cast<std::size_t>(free)] = entry;
    *entry = kEmpty;
}

void CShipLoadManager::TakeBack(int i) {
    SShipLoad* load = GetLoad(i);
    if (load == nullptr || load->IsEmpty()) return;
    // A reference, so that clearing it below clears the row's own element.
    SShipLoad*& origin = origins_[static_cast<std::size_t>(i)];
    if (origin != nullptr) {
        *origin = *load;
        origin = nullptr;
        *load = kEmpty;
        return;
    }
    const int free = FirstEmpty(thrown_);
    if (free < 0) return;
    thrown_[static_cast<std::size_t>(free)] = *load;
    *load = kEmpty;
}

void CShipLoadManager::Restore(int i) {
    SShipLoad* thrown = GetThrown(i);
    if (thrown == nullptr || thrown->IsEmpty()) return;
    const int free = FirstEmpty(cargo_);
    if (free < 0) return;
    cargo_[static_cast<std::size_t>(free)] = *thrown;
    // A restored good is the ship's own, so a later TakeBack throws it away again.
    origins_[static_cast<std::size_t>(free)] = nullptr;
    *thrown = kEmpty;
}

void CShipLoadManager::Apply() {
    CShip* ship = unit_ != nullptr ? unit_->GetShipRecord() : nullptr;
    if (ship == nullptr) return;
    int slot = 0;
    for (const SShipLoad& load : cargo_)
        if (!load.IsEmpty()) ship->SetLoadEntry(slot++, load);
    for (; slot < kShipLoadCount; ++slot)
        ship->SetLoadEntry(slot, kEmpty);
}

// --- CEnemyShipLoadManager ---

int CEnemyShipLoadManager::SetFleet(CFleet* fleet) {
    fleet_ = fleet;
    entries_.fill(kEmpty);
    units_.fill(nullptr);
    first_.fill(0);
    shares_.fill(0);
    count_ = 0;
    fleetCount_ = 0;
    if (fleet == nullptr) return kNoBootyShip;
    count_ = std::clamp(fleet->GetCargo(entries_), 0, kBootyEntries);
    fleetCount_ = fleet->GetCargoCount();
    // Copied before any move, because the player may empty entry 0 and Apply still needs a good to
    // load the fleet with.
    firstGood_ = count_ > 0 ? entries_[0] : kEmpty;
    int running = 0;
    int firstKept = kNoBootyShip;
    for (int slot = 0; slot < kBootyShips; ++slot) {
        CMobileShip* unit = fleet->GetFleetShip(slot).GetMobileShip();
        // Only a ship in the struck state gets a share of the list; the places of the others stay
        // null.
        if (unit == nullptr || !unit->IsShipPresent() || unit->state != CMobileShip::kStateStruck)
            continue;
        const auto s = static_cast<std::size_t>(slot);
        units_[s] = unit;
        // Shares follow one another: with 4 and 5 usable entries the first ship has entries 0 to
        // 3, the second 4 to 8, and the next starts at 9.
        first_[s] = std::min(running, kBootyEntries);
        shares_[s] = std::min(UsableEntries(*unit), kBootyEntries - first_[s]);
        running = first_[s] + shares_[s];
        if (firstKept == kNoBootyShip) firstKept = slot;
    }
    return firstKept;
}

SShipLoad* CEnemyShipLoadManager::GetEntry(int ship, int i) {
    if (ship < 0 || ship >= kBootyShips) return nullptr;
    const auto s = static_cast<std::size_t>(ship);
    if (units_[s] == nullptr || i < 0 || i >= shares_[s]) return nullptr;
    return &entries_[static_cast<std::size_t>(first_[s] + i)];
}

CMobileShip* CEnemyShipLoadManager::GetShip(int ship) const {
    return ship >= 0 && ship < kBootyShips ? units_[static_cast<std::size_t>(ship)] : nullptr;
}

void CEnemyShipLoadManager::Apply() {
    if (fleet_ == nullptr || count_ == 0) return;
    int taken = 0;
    for (int i = 0; i < count_; ++i)
        taken += entries_[static_cast<std::size_t>(i)].IsEmpty();
    // The fleet may carry more than the list shows. A count of 30 with 4 of the 25 listed goods
    // taken leaves 26.
    const int kept = std::max(fleetCount_, count_) - taken;
    if (kept <= 0)
        fleet_->ClearCargo();
    else
        fleet_->LoadCargo(firstGood_.good, firstGood_.grade, firstGood_.amount, kept);
}

}  // namespace nv7::base
