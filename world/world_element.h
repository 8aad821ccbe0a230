#pragma once
// The interface of each table part of the world object: new game, save, load and the periodic
// update on a world tick.

namespace nv7 {

class CSaveDataFile;
class SGameSeed;
class SCalendar;

// Element codes of the table parts.
enum class ElementCode : int {
    WorldData = 0,
    Person = 1,
    Item = 2,
    Force = 3,
    Town = 4,
    Remains = 5,
    Fleet = 6,
    MobileShip = 7,
    Ship = 8,
    ShipType = 9,
    Culture = 10,
    Scheme = 11,
    TradingItem = 12,
    Village = 13,
    Request = 14,
};

class CWorldElement {
public:
    virtual ~CWorldElement() = default;
    virtual void NewGame(const SGameSeed& seed) = 0;
    virtual bool Save(CSaveDataFile& file) = 0;
    virtual bool Load(CSaveDataFile& file) = 0;
    virtual ElementCode GetElementCode() const = 0;
    // Periodic work on a world tick; most tables have none.
    virtual void Update(const SCalendar& calendar) { (void)calendar; }
};

}  // namespace nv7
