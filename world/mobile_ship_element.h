/*
 * Holds three fixed-size tables that are created, saved and loaded together as one world element.
 * Unit lookup checks its number and answers with a pointer, while gun and shell lookups return
 * references straight from their tables, so their callers must pass a number in range.
 */
#pragma once
// The battle-unit table: the battle units, their guns' reload states and the shells in flight.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CMobileShip : public CRecordBase<ClassCode::MobileShip, 18> {};

class CBattleGun : public CPlainSaveRecord {};

class CShell : public CPlainSaveRecord {};

class CMobileShipElement : public CWorldElement {
public:
    static constexpr int kUnitCount = 20;
    // Lies outside the unit table, so GetMobileShip(21) yields null; 20 does as well.
    static constexpr int kUnitNone = 21;
    static constexpr int kGunCount = 21;
    static constexpr int kShellCount = 100;

    // Battle unit 0-19; none for any other number.
    CMobileShip* GetMobileShip(int unit) {
        return unit >= 0 && unit < kUnitCount ? &m_units[unit] : nullptr;
    }

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::MobileShip; }

    CBattleGun& GetBattleGun(int i) { return m_guns[i]; }
    const CBattleGun& GetBattleGun(int i) const { return m_guns[i]; }
    CShell& GetShell(int i) { return m_shells[i]; }
    const CShell& GetShell(int i) const { return m_shells[i]; }

private:
    CRecordArray<CMobileShip, kUnitCount> m_units;
    CRecordArray<CBattleGun, kGunCount> m_guns;
    // These counts set how many records Save and Load handle, so changing one changes the saved
    // layout.
    CRecordArray<CShell, kShellCount> m_shells;
};

}  // namespace nv7
