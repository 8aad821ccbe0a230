// A fleet's cargo. The fleets of the hero's force carry it in their ships' cargo entries, each
// ship offering as many entries as it has cargo holds; every other fleet keeps one account of
// count loads of a single good and grade.

#include <algorithm>
#include <array>
#include <vector>

#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr SShipLoad kEmptyLoad{};

// The cargo entries a ship offers: one per cargo hold, at most its load slots.
int OfferedEntries(const CShip& ship) {
    return std::min(ship.CountCabins(kCabinCargoHold), kShipLoadCount);
}

}  // namespace

// Returns the number of loads written, not the number held: a count of 5 with room for 3 gives 3.
// Ships are read through all their slots, also those beyond the holds they have now.
int CFleet::GetCargo(std::span<SShipLoad> out) const {
    std::size_t count = 0;
    if (IsHeroForceFleet()) {
        std::array<CShip*, kFleetShipPlaces> ships{};
        const int n = GetShipRecords(ships);
        for (int i = 0; i < n; ++i) {
            for (int slot = 0; slot < kShipLoadCount && count < out.size(); ++slot) {
                const SShipLoad& load = ships[static_cast<std::size_t>(i)]->GetLoad(slot);
                if (!load.IsEmpty()) out[count++] = load;
            }
        }
        return static_cast<int>(count);
    }
    // The good, not the count, marks an empty account. ClearCargo leaves m_count as it was, so
    // m_count means nothing until this test has passed.
    if (m_goods == edition::kTradeGoodNone) return 0;
    const SShipLoad load{m_goods, m_grade, m_amount};
    while (count < out.size() && count < m_count)
        out[count++] = load;
    return static_cast<int>(count);
}

// Counts loads, whatever the amount in each.
int CFleet::CountCargo(int good) const {
    if (!IsHeroForceFleet())
        return m_goods != edition::kTradeGoodNone && m_goods == good ? m_count : 0;
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int n = GetShipRecords(ships);
    int count = 0;
    for (int i = 0; i < n; ++i)
        for (int slot = 0; slot < kShipLoadCount; ++slot)
            if (ships[static_cast<std::size_t>(i)]->GetLoad(slot).good == good) ++count;
    return count;
}

int CFleet::CountCargoHolds() const {
    return CountCabins(kCabinCargoHold);
}

void CFleet::LoadCargo(int good, int grade, int amount, int n) {
    // Limits are applied before the casts, so 300 loads become 255 and do not wrap to 44.
    n = std::clamp(n, 0, 255);
    m_goods = static_cast<std::uint8_t>(good);
    m_grade = static_cast<std::uint8_t>(grade);
    m_amount = static_cast<std::uint16_t>(std::clamp(amount, 0, 0xffff));
    m_count = static_cast<std::uint8_t>(n);
    // The account is filled for any fleet, but for the hero's force the ships' entries are what
    // the other methods read, so they must be filled too.
    if (!IsHeroForceFleet()) return;
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = GetShipRecords(ships);
    // Fills from slot 0 of the first ship, over whatever was there. With 5 loads and ships
    // offering 3 and 4 entries, the first takes 3 and the second 2; loads beyond the last entry
    // are dropped.
    for (int i = 0; i < count && n > 0; ++i) {
        CShip& ship = *ships[static_cast<std::size_t>(i)];
        for (int slot = 0; slot < OfferedEntries(ship) && n > 0; ++slot, --n)
            ship.SetLoad(slot, good, grade, amount);
    }
}

// Empties both the ships and the account, so it holds whichever way the fleet keeps its cargo.
void CFleet::ClearCargo() {
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = GetShipRecords(ships);
    for (int i = 0; i < count; ++i)
        for (int slot = 0; slot < kShipLoadCount; ++slot)
            ships[static_cast<std::size_t>(i)]->SetLoadEntry(slot, kEmptyLoad);
    m_goods = static_cast<std::uint8_t>(edition::kTradeGoodNone);
}

void CFleet::RemoveCargo(int n) {
    if (n <= 0) return;
    if (!IsHeroForceFleet()) {
        if (m_goods == edition::kTradeGoodNone) return;
        // Taking all or more empties the account. This also keeps the subtraction below from going
        // under zero and wrapping in its byte.
        if (n >= m_count) {
            m_goods = static_cast<std::uint8_t>(edition::kTradeGoodNone);
            m_count = 0;
        } else {
            m_count = static_cast<std::uint8_t>(m_count - n);
        }
        return;
    }
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = GetShipRecords(ships);
    for (int i = 0; i < count && n > 0; ++i) {
        CShip& ship = *ships[static_cast<std::size_t>(i)];
        for (int slot = 0; slot < OfferedEntries(ship) && n > 0; ++slot, --n)
            ship.SetLoadEntry(slot, kEmptyLoad);
    }
}

// A positive n brings loads in and a negative one takes loads of that good away. The two kinds of
// fleet part ways here, so four cases follow.
void CFleet::ChangeCargo(int good, int grade, int n) {
    n = std::clamp(n, -kCargoChangeLimit, kCargoChangeLimit);
    if (n == 0) return;
    const bool hero = IsHeroForceFleet();
    if (n < 0 && !hero) {
        // The account knows one good only; a request for another good takes nothing.
        if (m_goods == edition::kTradeGoodNone || m_goods != good) return;
        RemoveCargo(-n);
        return;
    }
    if (n > 0 && !hero) {
        // With room for a single good and grade, the incoming loads replace the account.
        m_goods = static_cast<std::uint8_t>(good);
        m_grade = static_cast<std::uint8_t>(grade);
        m_amount = 0;
        m_count = static_cast<std::uint8_t>(n);
        return;
    }
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = GetShipRecords(ships);
    // Takes loads of the good from the first ship on, and stops quietly when fewer are aboard. The
    // emptied slots stay as gaps until an addition stows everything again.
    if (n < 0) {
        int left = -n;
        for (int i = 0; i < count && left > 0; ++i) {
            CShip& ship = *ships[static_cast<std::size_t>(i)];
            for (int slot = 0; slot < kShipLoadCount && left > 0; ++slot) {
                if (ship.GetLoad(slot).good != good) continue;
                ship.SetLoadEntry(slot, kEmptyLoad);
                --left;
            }
        }
        return;
    }
    // Gather what the ships hold, add the new loads and stow it all again from the flagship on;
    // what no hold takes is lost.
    std::vector<SShipLoad> loads;
    // All loads are copied out before any slot is written, because the stowing below overwrites
    // the same entries.
    for (int i = 0; i < count; ++i)
        for (int slot = 0; slot < kShipLoadCount; ++slot)
            if (const SShipLoad& l = ships[static_cast<std::size_t>(i)]->GetLoad(slot);
                !l.IsEmpty())
                loads.push_back(l);
    const SShipLoad added{static_cast<std::uint8_t>(good), static_cast<std::uint8_t>(grade), 0};
    // The new loads go to the end of the list, so they are the first to be lost when the holds are
    // too few.
    loads.insert(loads.end(), static_cast<std::size_t>(n), added);
    std::size_t next = 0;
    for (int i = 0; i < count; ++i) {
        CShip& ship = *ships[static_cast<std::size_t>(i)];
        const int offered = OfferedEntries(ship);
        // Runs over all slots, not only the offered ones, so that nothing stays behind outside the
        // holds. With 4 loads and ships offering 3 and 2, the first ship gets three, the second
        // one and an empty entry.
        for (int slot = 0; slot < kShipLoadCount; ++slot) {
            const bool stow = slot < offered && next < loads.size();
            ship.SetLoadEntry(slot, stow ? loads[next++] : kEmptyLoad);
        }
    }
}

}  // namespace nv7
