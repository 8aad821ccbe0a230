#pragma once
// The ship table: ships 0-99 belong to fleets and are saved; 100 and up are fixed ships set up
// from built-in data at every new game (shipyard models, other fleet ships, the heroes' first
// flagships and the sea creatures). Ships 0-7 also remember the fixed ship they were built from.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/ship/ship_object.h"
#include "world/world_element.h"

namespace nv7 {

class CPerson;

inline constexpr int kShipLoadCount = 5;
inline constexpr int kSavedShipCount = 100;
inline constexpr int kFirstFreeShip = 8;  // records 0-7 are built only by number
inline constexpr int kShipNameLength = 18;

// One cargo slot.
struct SShipLoad {
    std::uint8_t good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
    std::uint8_t grade = 1;
    std::uint16_t amount = 0;

    bool IsEmpty() const { return good == edition::kTradeGoodNone; }
    // The slot holds the monopoly good `monopolyGood` in grade 1 and some amount.
    bool IsMonopolyGood(int monopolyGood) const {
        return !IsEmpty() && good == monopolyGood && grade == 1 && amount != 0;
    }
    friend bool operator==(const SShipLoad&, const SShipLoad&) = default;
};

class CShip : public CRecordBase<ClassCode::Ship, kShipNameLength>, public CShipBase {
public:
    // CObject and CSaveObject
    std::string GetName() const override { return GetShipName(); }
    bool IsInUse() const override { return IsShipPresent(); }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return TransferFields(file); }
    bool Load(CSaveDataFile& file) override { return TransferFields(file); }

    // CShipObject
    bool IsShipPresent() const override { return m_type != edition::kShipTypeNone; }
    std::string GetShipName() const override;
    int GetTypeNumber() const override { return m_type; }
    std::uint32_t GetShipValue() const override { return ComputeRecordValue(); }
    int GetRig(int mast) const override;
    int GetFittings() const override { return m_fittings & ~kTakenMark; }
    int GetCabinKind(int position) const override;
    int GetGunType() const override { return m_gunType; }
    int GetFigurehead() const override { return m_figurehead; }
    int GetDurability() const override { return m_durability; }
    int GetSailors() const override { return m_sailors; }
    int GetObjectKind() const override { return 0; }
    ShipRef GetShipRef() const override { return MakeShipRef(0, GetIndex()); }
    void SetDurability(int value) override;
    void Release() override;
    void SetSailors(int value) override;
    int GetShipNumber() const override { return GetIndex(); }

    // The captain; a ship without one answers the generic sailor of the hero's fleet, who speaks
    // for it.
    int GetCaptain() const;
    // That person's record (the player's own for the player's number); none when there is none.
    CPerson* GetCaptainRecord() const;
    // The captain as stored, the person table's none value when the ship has none.
    int GetStoredCaptain() const { return m_captain; }
    void SetCaptain(int person) { m_captain = static_cast<std::uint8_t>(person); }
    // The item of the mounted figurehead; the item table's none value when there is none.
    int GetFigureheadItem() const;
    int GetDockTown() const { return m_dockTown; }
    void SetDockTown(int town) { m_dockTown = static_cast<std::uint8_t>(town); }
    int GetWater() const { return m_water; }
    int GetFood() const { return m_food; }
    void SetWater(int value);
    void SetFood(int value);
    bool IsTaken() const { return (m_fittings & kTakenMark) != 0; }
    void SetTaken(bool on);
    int GetGunValue() const;

    // Figurehead := none; durability is cut to the new maximum. Returns the code that was
    // mounted (the item table maps it to an item).
    int RemoveFigurehead();
    void SetFigurehead(int code) { m_figurehead = static_cast<std::uint8_t>(code); }
    void SetCabinKind(int position, int kind);
    // A refit that changes the rig moves the ship to the type of its new rig; a number outside
    // the type table is ignored.
    void SetTypeNumber(int type);
    void SetSquareRig(int mast, bool on) { SetRigBit(mast, kRigSquare, on); }
    void SetExtraSquareSail(int mast, bool on) { SetRigBit(mast, kRigExtraSquare, on); }
    void SetExtraLateenSail(int mast, bool on) { SetRigBit(mast, kRigExtraLateen, on); }
    void SetFitting(int bit, bool on);
    void SetGunType(int gunType) { m_gunType = static_cast<std::uint8_t>(gunType); }
    // Copies at most 18 bytes, never half of a double-byte character.
    void SetName(std::string_view name);

    int BuildFrom(const CShipObject& design, int dockTown);
    int BuildFromType(int type, int dockTown);
    int BuildFromShip(int ship, int dockTown);

    const SShipLoad& GetLoad(int slot) const;
    void SetLoad(int slot, int good, int grade, int amount);
    void SetLoadEntry(int slot, const SShipLoad& load);
    int CountLoads() const;
    int CompactLoads();

private:
    bool TransferFields(CSaveDataFile& file);
    void SetRigBit(int mast, int bit, bool on);
    void SetUpFixed();

    std::array<char, kShipNameLength + 1> m_name{};
    std::uint8_t m_captain = static_cast<std::uint8_t>(edition::kPersonNone);
    std::uint8_t m_type = static_cast<std::uint8_t>(edition::kShipTypeNone);
    std::array<std::uint8_t, kMastCount> m_rigs{};
    std::uint16_t m_fittings = 0;
    std::array<std::uint8_t, kCabinPositionCount> m_cabins{};
    std::uint8_t m_gunType = 7;
    std::uint8_t m_figurehead = kNoFigurehead;
    std::uint16_t m_durability = 0;
    std::uint16_t m_water = 0;
    std::uint16_t m_food = 0;
    std::array<SShipLoad, kShipLoadCount> m_loads{};
    std::uint16_t m_sailors = 0;
    std::uint8_t m_dockTown = static_cast<std::uint8_t>(edition::kTownNone);
};

class CShipElement : public CWorldElement {
public:
    static constexpr int kModelCount = 8;

    std::uint8_t GetShipModel(int ship) const { return m_models[static_cast<std::size_t>(ship)]; }
    void SetShipModel(int ship, std::uint8_t model) {
        m_models[static_cast<std::size_t>(ship)] = model;
    }

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Ship; }

    CShip& GetShip(int i) { return m_ships[i]; }
    const CShip& GetShip(int i) const { return m_ships[i]; }
    // Ship 0 .. count-1; null outside.
    CShip* FindShip(int i);

    // The first record 8-99 not in use; the none value when all are.
    int FindFreeShip() const;
    // Records 8-99 taken in a sea battle lose the mark and are released; whether there was one.
    bool ReleaseMarkedShips();
    // Records 8-99 taken in a sea battle lose the mark and dock at the town.
    bool DockMarkedShips(int town);
    // Ships 0-99 in use docked at the town; returns the count.
    int FindShipsDockedAt(std::array<std::uint8_t, kSavedShipCount>& out, int town) const;
    // The first ship 0-99 in use with that captain; the none value when there is none.
    int FindShipByCaptain(int person) const;
    // The first ship in use with that figurehead; the none value when there is none.
    int FindShipByFigurehead(int code) const;
    // The fixed ships 100-193 of a type; returns the count.
    int ListFixedShipsOfType(int type, std::array<std::uint8_t, 94>& out) const;

private:
    CRecordArray<CShip, edition::kShipCount> m_ships;
    std::array<std::uint8_t, kModelCount> m_models{};
};

}  // namespace nv7
