// The base edition's trade object and its two cargo tables.

#include "base_edition/trade_tables.h"

#include <algorithm>

#include "world/fleet_element.h"
#include "world/ship_element.h"

namespace nv7::base {

namespace {

constexpr int kCargoHoldCabin = 10;

CShip* FleetShip(int slot) {
    // Null covers both a missing fleet and a slot without a ship; both callers skip such slots.
    CFleet* fleet = GetHeroFleet();
    return fleet != nullptr ? fleet->GetFleetShip(slot).GetShip() : nullptr;
}

}  // namespace

CTrade& GetTrade() {
    // The object is built on the first call and keeps its tables between visits until BeginVisit
    // resets them.
    static CTrade trade;
    return trade;
}

const STradeTableEntry& CTrade::At(const Table& table, int ship, int hold) {
    // Reads outside the 5 x 5 table get an unused entry instead of failing. It is static so that
    // the returned reference stays valid.
    static const STradeTableEntry kEmpty{};
    return IsPlace(ship, hold)
               ? table[static_cast<std::size_t>(ship)][static_cast<std::size_t>(hold)]
               : kEmpty;
}

STradeTableEntry* CTrade::AtMutable(Table& table, int ship, int hold) {
    // Null tells the writers to ignore a place outside the table.
    return IsPlace(ship, hold)
               ? &table[static_cast<std::size_t>(ship)][static_cast<std::size_t>(hold)]
               : nullptr;
}

void CTrade::SetFlag(Table& table, int ship, int hold, int value) {
    if (STradeTableEntry* e = AtMutable(table, ship, hold))
        e->flag = static_cast<std::uint16_t>(value);
}

void CTrade::Clear(Table& table, int ship, int hold) {
    if (STradeTableEntry* e = AtMutable(table, ship, hold)) *e = STradeTableEntry{};
}

void CTrade::Set(Table& table, int ship, int hold, int good, int grade, int sourceHold) {
    if (STradeTableEntry* e = AtMutable(table, ship, hold)) {
        // Leaving the flag alone means a reused slot keeps its old flag unless Clear or SetFlag is
        // called.
        e->good = static_cast<std::uint16_t>(good);
        e->grade = static_cast<std::uint16_t>(grade);
        e->sourceHold = static_cast<std::uint16_t>(sourceHold);
    }
}

void CTrade::BeginVisit() {
    // Both tables are reset first because missing ships are skipped and SetCargoSlot does not
    // touch flags; old entries would otherwise survive.
    holds_ = Table{};
    sales_ = Table{};
    for (int s = 0; s < kTradeShips; ++s) {
        const CShip* ship = FleetShip(s);
        if (ship == nullptr) continue;
        for (int j = 0; j < kTradeHolds; ++j) {
            const SShipLoad& load = ship->GetLoad(j);
            if (!load.IsEmpty() && load.good < edition::kTradeGoodCount)
                SetCargoSlot(s, j, load.good, load.grade, j);
        }
    }
}

void CTrade::StoreCargo() const {
    for (int s = 0; s < kTradeShips; ++s) {
        CShip* ship = FleetShip(s);
        if (ship == nullptr) continue;
        // A ship with three cargo cabins gets entries 0 to 2 written; one with eight is capped at
        // the table's five.
        const int holds = std::min(ship->CountCabins(kCargoHoldCabin), kTradeHolds);
        for (int j = 0; j < holds; ++j) {
            const STradeTableEntry& e = Hold(s, j);
            // Source hold and flag end with the visit; good and grade are narrowed to bytes.
            ship->SetLoadEntry(j, IsUsed(e) ? SShipLoad{static_cast<std::uint8_t>(e.good),
                                                        static_cast<std::uint8_t>(e.grade), 0}
                                            : SShipLoad{});
        }
    }
}

}  // namespace nv7::base
