/*
 * Holds the fleet records and moves them between the game and its save file. One Transfer per type
 * serves both saving and loading, so the field order is written down once. CFleetElement passes
 * the file through the fleets, the player's data, the proxy reports and the ocean slots; each
 * fleet passes it on to its ships and its navigator. Range checks on reading mark the file damaged
 * and leave the value as read.
 */
#include "world/fleet_element.h"

#include "engine/ring_string.h"
#include "world/force_element.h"
#include "world/game_context.h"
#include "world/person.h"
#include "world/save_data_file.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

void CFleetShip::SetShip(int n) {
    m_ship = static_cast<std::uint8_t>(n);
    // The unit stood for the previous ship, so SetMobileShip must come after SetShip, not before.
    // Clear goes through here too and frees both.
    m_unit = kNoBattleUnit;
}

bool CFleetShip::Transfer(CSaveDataFile& file) {
    bool ok = file.TransferIndex(m_ship, edition::kShipCount, edition::kShipNone);
    ok = file.TransferIndex(m_unit, kMobileShipCount, kNoBattleUnit) && ok;
    return ok;
}

LocatorHandle CFleet::GetLocatorHandle() const {
    return MakeLocatorHandle(static_cast<int>(LocatorKind::Fleet), GetIndex());
}

bool CFleet::Transfer(CSaveDataFile& file) {
    bool ok = file.TransferIndex(m_commander, edition::kPersonCount + 1, edition::kPersonNone);
    // The transfer stands left of && ok, so it still runs after an earlier failure and every later
    // field keeps its turn.
    for (auto& ship : m_ships)
        ok = ship.Transfer(file) && ok;
    ok = file.Transfer(m_x) && ok;
    ok = file.Transfer(m_y) && ok;
    ok = file.TransferIndex(m_town, edition::kTownCount, edition::kTownNone) && ok;
    ok = file.Transfer(m_fatigue) && ok;
    ok = file.Transfer(m_order) && ok;
    ok = file.TransferIndex(m_target, edition::kTownCount, edition::kTownNone) && ok;
    ok = file.TransferIndex(m_goods, edition::kTradeGoodCount, edition::kTradeGoodNone) && ok;
    ok = file.Transfer(m_grade) && ok;
    if constexpr (edition::kFleetAmountIsWord) {
        ok = file.Transfer(m_amount) && ok;
        ok = file.Transfer(m_count) && ok;
    } else {
        // The base edition keeps the amount in a byte and no entry count.
        auto amount = static_cast<std::uint8_t>(m_amount);
        // The amount goes through a byte in both directions; the assignment below is what brings a
        // loaded value into m_amount.
        ok = file.Transfer(amount) && ok;
        m_amount = amount;
    }
    ok = file.Transfer(m_flags) && ok;
    if (file.IsReading() && (m_fatigue > 100 || m_order > 11)) file.MarkDamaged();
    ok = (file.IsWriting() ? m_navigator.Save(file) : m_navigator.Load(file)) && ok;
    return ok;
}

bool CFleet::Save(CSaveDataFile& file) {
    return Transfer(file);
}

bool CFleet::Load(CSaveDataFile& file) {
    return Transfer(file);
}

void CProxyFleetReport::CloseMonth() {
    for (std::size_t i = 0; i < 3; ++i) {
        // This month's three figures move to last month's places: {1, 2, 3, 4, 5, 6} becomes {4,
        // 5, 6, 0, 0, 0}.
        m_values[i] = m_values[i + 3];
        m_values[i + 3] = 0;
    }
}

bool CProxyFleetReport::Transfer(CSaveDataFile& file) {
    bool ok = true;
    for (auto& v : m_values)
        ok = file.Transfer(v) && ok;
    return ok;
}

CFleet* CFleetElement::GetFleetRecord(int n) {
    if (n < 0 || n >= edition::kFleetCount) return nullptr;
    return &m_fleets[n];
}

CProxyFleetReport* CFleetElement::GetProxyFleetReport(int fleet) {
    if (fleet < kFirstProxyFleet || fleet >= edition::kFleetCount) return nullptr;
    // Proxy fleets end the table, so fleet kFleetCount - 6 has report 0 and fleet kFleetCount - 1
    // has report 5.
    return &m_reports[static_cast<std::size_t>(fleet - kFirstProxyFleet)];
}

void CFleetElement::NewGame(const SGameSeed& seed) {
    m_fleets.NewGameAll(seed);
    m_playerFleetData.NewGame(seed);
    for (auto& report : m_reports)
        report.Clear();
    m_oceanSlots.fill(SOceanFleetSlot{});
}

bool CFleetElement::Transfer(CSaveDataFile& file) {
    if (file.IsWriting())
        m_fleets.SaveAll(file);
    else
        m_fleets.LoadAll(file);
    if (file.IsWriting())
        m_playerFleetData.Save(file);
    else
        m_playerFleetData.Load(file);
    for (auto& report : m_reports)
        report.Transfer(file);
    for (auto& slot : m_oceanSlots) {
        // Side, tacticA and tacticB may reach 5, 6 and 4, the values an idle slot starts with, so
        // an unused slot passes the check below.
        file.TransferIndex(slot.fleet, edition::kFleetCount, edition::kFleetNone);
        file.Transfer(slot.side);
        file.Transfer(slot.tacticA);
        file.Transfer(slot.tacticB);
        if (file.IsReading() && (slot.side > 5 || slot.tacticA > 6 || slot.tacticB > 4))
            file.MarkDamaged();
    }
    return true;
}

bool CFleetElement::Save(CSaveDataFile& file) {
    return Transfer(file);
}

bool CFleetElement::Load(CSaveDataFile& file) {
    return Transfer(file);
}

void CFleetElement::Update(const SCalendar& calendar) {
    (void)calendar;
}

bool CFleetElement::CheckLostShips() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

CFleet* GetHeroFleet() {
    return GetFleetTable().GetFleetRecord(GetGameContext().CurrentHero());
}

}  // namespace nv7
