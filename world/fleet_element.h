#pragma once
// The fleet table: the fleets, the four ocean fleet slots, the player's fleet data and the
// proxy fleets' reports.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "edition/edition.h"
#include "world/locator.h"
#include "world/player_fleet_data.h"
#include "world/record_table.h"
#include "world/town_route.h"
#include "world/world_element.h"

namespace nv7 {

class CPerson;

inline constexpr int kFleetShipPlaces = 5;
// A place or slot answer that means "none" for the five ship places.
inline constexpr int kNoShipPlace = 6;
inline constexpr int kNoBattleUnit = 21;
// The event fleet: the world tick never moves it.
inline constexpr int kEventFleet = 62;
// Proxy fleets are the last six records.
inline constexpr int kProxyFleetCount = 6;
inline constexpr int kFirstProxyFleet = edition::kFleetCount - kProxyFleetCount;
inline constexpr int kOceanFleetSlots = 4;

// One ship place of a fleet: a ship record and the battle unit that stands for it in the ocean.
class CFleetShip {
public:
    virtual ~CFleetShip() = default;
    CFleetShip() = default;
    CFleetShip(const CFleetShip&) = default;
    CFleetShip& operator=(const CFleetShip&) = default;

    int GetShipIndex() const { return m_ship; }
    int GetMobileShipIndex() const { return m_unit; }
    bool IsEmpty() const { return m_ship == edition::kShipNone; }
    // Ship n, battle unit cleared.
    void SetShip(int n);
    void SetMobileShip(int unit) { m_unit = static_cast<std::uint8_t>(unit); }
    void Clear() { SetShip(edition::kShipNone); }

    bool Transfer(CSaveDataFile& file);

private:
    std::uint8_t m_ship = static_cast<std::uint8_t>(edition::kShipNone);
    std::uint8_t m_unit = kNoBattleUnit;
};

class CFleet : public CRecordBase<ClassCode::Fleet, 26>, public CLocator {
public:
    enum Flag : std::uint8_t {
        kFree = 0x01,
        kKnown = 0x02,
        kEncounterMark = 0x04,
        kAtSea = 0x08,
        kWipedOut = 0x10,
    };

    bool IsInUse() const override { return !(m_flags & kFree); }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;

    SWorldPoint GetPosition() const override { return {m_x, m_y}; }
    LocatorHandle GetLocatorHandle() const override;
    void SetPosition(SWorldPoint p) {
        m_x = p.x;
        m_y = p.y;
    }

    // The commander's person number (the none person when there is none).
    int GetCommanderIndex() const { return m_commander; }
    void SetCommander(int person) { m_commander = static_cast<std::uint8_t>(person); }
    // The commander's force; the none force without a commander.
    int GetForceIndex() const;
    bool IsHeroFleet() const;
    bool IsHeroForceFleet() const;
    // The commander is 39 or above and not the none person.
    bool HasOutsideCommander() const;

    // Names and the generic sailor who speaks for the fleet.
    std::string GetName() const override;
    // "第%s艦隊" with the ordinal in its force + 1 in full-width digits.
    std::string GetOrdinalName() const;
    // In-use fleets of the same force before it in the table; -1 without a force.
    int GetOrdinalInForce() const;
    // The commander's record; none without a commander.
    CPerson* GetCommander() const;
    // The sailor of the culture of its force's home town; 167 without a force or home town.
    int GetSailorPerson() const;
    CPerson* GetSailorRecord() const;

    CFleetShip& GetFleetShip(int place) { return m_ships[static_cast<std::size_t>(place)]; }
    const CFleetShip& GetFleetShip(int place) const {
        return m_ships[static_cast<std::size_t>(place)];
    }
    // Ship number in a place (the none ship when the place is empty).
    int GetShipIndex(int place) const { return GetFleetShip(place).GetShipIndex(); }
    // Ship numbers of the occupied places in place order (from place 1 when skipping the
    // flagship); the count.
    int ListShipIndices(std::span<int, kFleetShipPlaces> out, bool skipFlagship) const;
    // The first empty place 0-4; kNoShipPlace when full.
    int FindEmptySlot() const;

    // The port the fleet lies in, the town none while at sea.
    int GetTownIndex() const;
    // The town byte itself: the port, or the last port while at sea.
    int GetTownByte() const { return m_town; }
    void SetTownByte(int town) { m_town = static_cast<std::uint8_t>(town); }
    int GetFatigue() const { return m_fatigue; }
    void SetFatigue(int f) { m_fatigue = static_cast<std::uint8_t>(f); }
    int GetOrder() const { return m_order; }
    int GetOrderTarget() const { return m_target; }
    void SetOrder(int code, int town) {
        m_order = static_cast<std::uint8_t>(code);
        m_target = static_cast<std::uint8_t>(town);
    }

    std::uint8_t GetFlags() const { return m_flags; }
    bool TestFlag(std::uint8_t bit) const { return (m_flags & bit) != 0; }
    void SetFlag(std::uint8_t bit, bool on) {
        m_flags = static_cast<std::uint8_t>(on ? (m_flags | bit) : (m_flags & ~bit));
    }
    void SetInUse(bool on) { SetFlag(kFree, !on); }
    bool IsAtSea() const { return TestFlag(kAtSea); }

    CTownNavigator& GetTownNavigator() { return m_navigator; }
    const CTownNavigator& GetTownNavigator() const { return m_navigator; }

private:
    bool Transfer(CSaveDataFile& file);

    std::uint8_t m_commander = static_cast<std::uint8_t>(edition::kPersonNone);
    std::array<CFleetShip, kFleetShipPlaces> m_ships{};
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    std::uint8_t m_town = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_fatigue = 0;
    std::uint8_t m_order = 10;
    std::uint8_t m_target = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_goods = static_cast<std::uint8_t>(edition::kTradeGoodNone);
    std::uint8_t m_grade = 1;
    std::uint16_t m_amount = 0;
    std::uint8_t m_count = 0;
    std::uint8_t m_flags = kFree;
    CTownNavigator m_navigator;
};

// A fleet the ocean scene shows, with its side and the tactics of its commander.
struct SOceanFleetSlot {
    std::uint8_t fleet = static_cast<std::uint8_t>(edition::kFleetNone);
    std::uint8_t side = 5;
    std::uint8_t tacticA = 6;
    std::uint8_t tacticB = 4;

    bool IsPlayerSide() const { return side < 2; }
    bool IsEnemySide() const { return side == 2 || side == 3; }
    bool IsIdle() const { return side == 5; }
};

// What a proxy fleet spent, earned and invested last month and this month.
class CProxyFleetReport {
public:
    void CloseMonth();
    void Clear() { m_values = {}; }
    std::uint32_t Get(int i) const { return m_values[static_cast<std::size_t>(i)]; }
    void Add(int i, std::uint32_t amount) { m_values[static_cast<std::size_t>(i)] += amount; }
    bool Transfer(CSaveDataFile& file);

private:
    // Last month's expenses, income, investment; then this month's.
    std::array<std::uint32_t, 6> m_values{};
};

class CFleetElement : public CWorldElement {
public:
    // The post-tick check of lost ships; answers whether the game state is still "playing".
    bool CheckLostShips();

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Fleet; }
    void Update(const SCalendar& calendar) override;

    CFleet& GetFleet(int i) { return m_fleets[i]; }
    const CFleet& GetFleet(int i) const { return m_fleets[i]; }
    // The fleet record of number n; null outside the table.
    CFleet* GetFleetRecord(int n);
    CPlayerFleetData& GetPlayerFleetData() { return m_playerFleetData; }
    const CPlayerFleetData& GetPlayerFleetData() const { return m_playerFleetData; }
    SOceanFleetSlot& GetOceanSlot(int i) { return m_oceanSlots[static_cast<std::size_t>(i)]; }
    const SOceanFleetSlot& GetOceanSlot(int i) const {
        return m_oceanSlots[static_cast<std::size_t>(i)];
    }
    // The report of proxy fleet n; null for any other fleet.
    CProxyFleetReport* GetProxyFleetReport(int fleet);

    // In-use fleets of the force, in number order; the count.
    int ListFleetsOfForce(int force, std::span<int> out) const;
    int CountFleetsOfForce(int force) const;
    void ReleaseForceFleets(int force);
    // The in-use fleet the person commands; the fleet none when none.
    int FindActiveFleetOfCommander(int person) const;
    // Any fleet the person commands; the fleet none when none.
    int FindFleetOfCommander(int person) const;

private:
    bool Transfer(CSaveDataFile& file);

    CRecordArray<CFleet, edition::kFleetCount> m_fleets;
    std::array<SOceanFleetSlot, kOceanFleetSlots> m_oceanSlots{};
    CPlayerFleetData m_playerFleetData;
    std::array<CProxyFleetReport, kProxyFleetCount> m_reports{};
};

// The fleet the hero plays with (its number is the hero's).
CFleet* GetHeroFleet();

}  // namespace nv7
