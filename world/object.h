#pragma once
// The roots of every world record: CObject answers what a record is, CSaveObject adds the
// new-game set-up and the typed-field save and load.

#include <cstdint>
#include <string>

namespace nv7 {

class CSaveDataFile;
class SGameSeed;

// Class codes: the kind an ObjectRef carries for a record of that class.
enum class ClassCode : int {
    World = 0,
    Person = 1,
    PlayerPerson = 2,
    Item = 3,
    Force = 4,
    Town = 5,
    Adman = 6,
    Remains = 7,
    Fleet = 8,
    Ship = 9,
    ShipType = 10,
    PlayerFleetData = 11,
    Culture = 12,
    Scheme = 13,
    MobileShip = 14,
    ForceFailure = 15,
    EventEngine = 16,
    TradingItem = 17,
    BattleResult = 18,
    Village = 19,
    Request = 20,
};
inline constexpr int kClassCodeCount = 21;

class CObject {
public:
    virtual ~CObject() = default;
    virtual ClassCode GetClassCode() const = 0;
    virtual int GetObjectIndex() const = 0;
    // The record's display text (Big5).
    virtual std::string GetName() const = 0;
    // The longest name of the class, in bytes.
    virtual int GetNameLength() const = 0;
    virtual bool IsInUse() const = 0;
};

class CSaveObject : public CObject {
public:
    virtual void NewGame(const SGameSeed& seed) = 0;
    virtual bool Save(CSaveDataFile& file) = 0;
    virtual bool Load(CSaveDataFile& file) = 0;
};

// A record of a table: its number in the table is given by the table when it is built.
class CIndexedRecord {
public:
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

private:
    int m_index = 0;
};

}  // namespace nv7
