/*
 * Starts, saves and loads the fleet table: the fleets with their ship places, the hero's fleet
 * data, the proxy fleets' reports and the ocean slots. One Transfer per type serves both
 * directions, so writing and reading cannot drift apart in the order of fields. A shared counter
 * is raised when ship places change, and the proxy reports do their sums wide and keep them within
 * 32 bits.
 */
#include "world/fleet/fleet_element.h"

#include <algorithm>
#include <cstdint>

#include "core/change_counter.h"
#include "core/ring_string.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/save/save_data_file.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {
// One counter for all fleets. A caller that remembers its value can tell that something changed,
// but not which fleet.
CChangeCounter g_placesGeneration;
}  // namespace

std::uint32_t GetFleetPlacesGeneration() {
    return g_placesGeneration.Get();
}

void NoteFleetPlacesChange() {
    g_placesGeneration.Note();
}

void CFleetShip::SetShip(int n) {
    m_ship = static_cast<std::uint8_t>(n);
    // The battle unit belonged to the ship that was here before, so a new ship starts without one.
    m_unit = kNoBattleUnit;
    NoteFleetPlacesChange();
}

bool CFleetShip::Transfer(CSaveDataFile& file) {
    bool ok = file.TransferIndex(m_ship, edition::kShipCount, edition::kShipNone);
    // The call stands before "&& ok" so that it runs even after a failure; the other way round the
    // field would be skipped and later ones read from the wrong place.
    ok = file.TransferIndex(m_unit, kMobileShipCount, kNoBattleUnit) && ok;
    // Writing changes no place, so only reading raises the counter.
    if (file.IsReading()) NoteFleetPlacesChange();
    return ok;
}

LocatorHandle CFleet::GetLocatorHandle() const {
    return MakeLocatorHandle(static_cast<int>(LocatorKind::Fleet), GetIndex());
}

// The order of these calls is the layout of the save. Moving one, or adding one in the middle,
// makes existing saves unreadable.
bool CFleet::Transfer(CSaveDataFile& file) {
    bool ok = file.TransferIndex(m_commander, edition::kPersonCount + 1, edition::kPersonNone);
    if (file.IsReading()) NoteFleetPlacesChange();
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
        // The base edition keeps one byte for the account: the number of loads, which the sale
        // and the battles need (a unit price would not fit a byte, and nothing reads it back).
        // Without it a reloaded fleet would arrive with one load where it bought many.
        ok = file.Transfer(m_count) && ok;
        // The base save has no amount, so the value left from before the load must not survive.
        if (file.IsReading()) m_amount = 0;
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
    // What was worked out from the old route and ships is worked out again.
    m_legKnown = false;
    m_figures = SShipFigures{};
    return Transfer(file);
}

// Moves the second three values into the first three and clears the second: 1, 2, 3, 4, 5, 6
// becomes 4, 5, 6, 0, 0, 0.
void CProxyFleetReport::CloseMonth() {
    for (std::size_t i = 0; i < 3; ++i) {
        m_values[i] = m_values[i + 3];
        m_values[i + 3] = 0;
    }
}

void CProxyFleetReport::Add(int i, std::int64_t amount) {
    std::uint32_t& value = m_values[static_cast<std::size_t>(i)];
    // A negative amount counts as 0, so a value never falls here. The sum is made in 64 bits and
    // stops at the 32-bit maximum rather than wrapping to a small number.
    value = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
        std::int64_t{value} + std::max<std::int64_t>(amount, 0), 0, UINT32_MAX));
}

std::int64_t CProxyFleetReport::GetProfit() const {
    // Widening the income first keeps the unsigned values from wrapping: 100 - 50 - 80 gives -30.
    return std::int64_t{Get(kIncome)} - Get(kInvestment) - Get(kExpenses);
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

// Reports are stored from the first proxy fleet on, so the index is shifted. The hero fleets below
// it have none and give null.
CProxyFleetReport* CFleetElement::GetProxyFleetReport(int fleet) {
    if (fleet < kFirstProxyFleet || fleet >= edition::kFleetCount) return nullptr;
    return &m_reports[static_cast<std::size_t>(fleet - kFirstProxyFleet)];
}

namespace {

// What the world data asks of the fleet table: where the hero's fleet is now (the wind and the
// current there) and the sea event it runs (a calm stills the wind).
void BindWorldDataQueries() {
    SWorldDataContext context;
    // These queries look the hero and the event up when they are called, so they follow later
    // changes. Without a hero fleet the middle of the map stands in.
    context.heroFleetPosition = [] {
        const CFleet* hero = GetHeroFleet();
        return hero != nullptr ? hero->GetCurrentPosition()
                               : SWorldPoint{kMapWidth / 2, kMapHeight / 2};
    };
    context.playerSeaEvent = [] { return GetFleetTable().GetPlayerFleetData().GetSeaEvent(); };
    CWorldData::SetContext(context);
}

}  // namespace

void CFleetElement::NewGame(const SGameSeed& seed) {
    BindWorldDataQueries();
    m_fleets.NewGameAll(seed);
    m_playerFleetData.NewGame(seed);
    for (auto& report : m_reports)
        report.Clear();
    // Clears the slots of the game before, which would otherwise still point at its fleets.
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
        file.TransferIndex(slot.fleet, edition::kFleetCount, edition::kFleetNone);
        file.Transfer(slot.side);
        file.Transfer(slot.tacticA);
        file.Transfer(slot.tacticB);
        // Values are checked on reading only; one out of range marks the file as damaged, and the
        // reading goes on to keep its place.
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

CFleet* GetHeroFleet() {
    return GetFleetTable().GetFleetRecord(GetGameContext().CurrentHero());
}

}  // namespace nv7
