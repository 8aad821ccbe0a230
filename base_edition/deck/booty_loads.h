#pragma once
// The books of the booty window after a boarding win: the goods each of the hero's five ships
// will carry, the goods the player throws away, and what is left of the beaten fleet's cargo.
// Moves change only these copies; the ships and the enemy fleet change when they are applied.
//
// A ship uses as many of its five cargo entries as it has cargo holds, never more than five.
// The enemy list holds at most 25 goods, and a ship's share of it never reaches past its end.
// The beaten fleet keeps its whole cargo count less the goods the player took, whether or not
// all of it fitted into the list.

#include <array>

#include "world/ship/ship_element.h"

namespace nv7 {
class CFleet;
class CMobileShip;
}  // namespace nv7

namespace nv7::base {

inline constexpr int kBootyShips = 5;
inline constexpr int kNoBootyShip = 6;
inline constexpr int kBootyEntries = 25;

class CShipLoadManager {
public:
    // Whether the battle unit (none for an empty place) is kept; its own goods fill the cargo.
    bool SetShip(CMobileShip* unit);
    CMobileShip* GetShip() const { return unit_; }
    int GetUsableCount() const { return usable_; }
    // Entry i of the cargo or the thrown-away row; none outside the usable count.
    SShipLoad* GetLoad(int i);
    SShipLoad* GetThrown(int i);
    bool HasOrigin(int i) const;
    // Takes an enemy good into the first free cargo entry; none, empty or no room: nothing.
    void PutLoad(SShipLoad* entry);
    // A taken good goes back where it came from; an own good into the thrown-away row.
    void TakeBack(int i);
    // A thrown-away good back into the first free cargo entry.
    void Restore(int i);
    // Writes the cargo into the ship record, compacted, the rest of its five entries emptied.
    void Apply();

private:
    int FirstEmpty(const std::array<SShipLoad, kShipLoadCount>& row) const;

    CMobileShip* unit_ = nullptr;
    int usable_ = 0;
    std::array<SShipLoad, kShipLoadCount> cargo_{};
    std::array<SShipLoad*, kShipLoadCount> origins_{};
    std::array<SShipLoad, kShipLoadCount> thrown_{};
};

class CEnemyShipLoadManager {
public:
    // The first ship slot taken by boarding, kNoBootyShip when none.
    int SetFleet(CFleet* fleet);
    // The ship's i-th good in the list; none past its share.
    SShipLoad* GetEntry(int ship, int i);
    CMobileShip* GetShip(int ship) const;
    int GetEntryCount() const { return count_; }
    // What is left goes back to the fleet: its cargo count less the goods taken.
    void Apply();

private:
    CFleet* fleet_ = nullptr;
    SShipLoad firstGood_{};
    int fleetCount_ = 0;
    std::array<SShipLoad, kBootyEntries> entries_{};
    int count_ = 0;
    std::array<CMobileShip*, kBootyShips> units_{};
    std::array<int, kBootyShips> first_{};
    std::array<int, kBootyShips> shares_{};
};

}  // namespace nv7::base
