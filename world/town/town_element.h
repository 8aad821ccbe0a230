#pragma once
// The town table: the towns in number order, then the wandering missionary; the look-ups over
// all towns that fleets, forces and schemes use, and the town update of each day and month.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/town/town.h"
#include "world/world_element.h"

namespace nv7 {

// The wandering missionary (person 89, base edition 74): he plants a wanted good in the town he
// stands in.
class CAdman : public CRecordBase<ClassCode::Adman, 6> {
public:
    std::string GetName() const override { return "傳教士"; }
    bool IsInUse() const override { return m_good != edition::kTradeGoodNone; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return Transfer(file); }
    bool Load(CSaveDataFile& file) override { return Transfer(file); }

    int GetTownIndex() const { return m_town; }
    void SetTown(int town);
    int GetGood() const { return m_good; }
    void SetGood(int good);
    // Puts his good into the second wanted entry of his town at that level, when the town is
    // normal and neither offers nor wants it already.
    bool PlaceWantedGood(int level);

private:
    bool Transfer(CSaveDataFile& file);

    std::uint8_t m_town = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
};

class CTownElement : public CWorldElement {
public:
    static constexpr int kMessageIncome = 90;

    // The towns stand at their places from the start: the route network and the tools ask for
    // positions before any game begins.
    CTownElement();

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Town; }
    // The market's day and month: wants, the missionary, conditions, price levels,
    // investments, restocking and the month's income, each at its phase of the calendar.
    void Update(const SCalendar& calendar) override;

    CTown& GetTown(int i) { return m_towns[i]; }
    const CTown& GetTown(int i) const { return m_towns[i]; }
    // Town n; none outside the table.
    CTown* GetTownRecord(int n);
    const CTown* GetTownRecord(int n) const;
    CAdman& GetAdman() { return m_adman; }
    const CAdman& GetAdman() const { return m_adman; }

    // Every list holds towns in use in number order and answers its count; area 8 means any
    // area, `except` is a town left out and a force none asks for no share.
    using TownPredicate = std::function<bool(const CTown&)>;
    int SelectTowns(std::span<int> out, const TownPredicate& predicate) const;
    int SelectTownsInArea(std::span<int> out, int area) const;
    int CountTownsWithShare(int force, int area) const;
    int ListTownsWithShare(std::span<int> out, int except, int force, int area) const;
    int ListTownsSellingGood(std::span<int> out, int except, int force, int good, int area) const;
    int ListTownsWantingGood(std::span<int> out, int except, int force, int good, int area) const;
    int ListNeighbourTownsInArea(std::span<int> out, int town, int area) const;
    int ListNeighbourTownsWithShare(std::span<int> out, int town, int force, int area) const;
    int ListNeighbourTownsWithRoom(std::span<int> out, int town, int force, int area) const;
    // Every town within 3333 map units of the point on both axes erodes the force's share.
    bool ErodeInfluenceNear(int force, SWorldPoint point, int gainer);

    // The steps of the update, in the order it runs them.
    void PlantRandomWant();
    void GrowWants();
    void MoveMissionary();
    void SpreadWants();
    void UpdateConditions();
    void UpdatePriceLevels();
    void DevelopAndRestock(int month);
    void PayIncome();

private:
    CRecordArray<CTown, edition::kTownCount> m_towns;
    CAdman m_adman;
};

// A random town in use of the sea area (8 any); the town none when there is none.
int RandomTownInArea(int area);
int ListCitiesInArea(std::span<int> out, int area);
// The town lies within 3333 map units of the point on both axes (across the east-west wrap).
bool IsTownNearPoint(const CTown& town, SWorldPoint point);

}  // namespace nv7
