/*
 * Declares the world part that owns the town records and a single missionary record. Both record
 * types come from one shared record template and differ in their class code, and callers reach
 * them by reference through the part.
 */
#pragma once
// The town table and the missionary.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CTown : public CRecordBase<ClassCode::Town, 16> {};

// The missionary.
class CAdman : public CRecordBase<ClassCode::Adman, 6> {
public:
    // The name is fixed in code, so it is the same in every game.
    std::string GetName() const override { return "傳教士"; }
};

class CTownElement : public CWorldElement {
public:
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Town; }
    void Update(const SCalendar& calendar) override;

    // The index goes straight to the record array without a test here, so a caller that may hold
    // the town none must check it first.
    CTown& GetTown(int i) { return m_towns[i]; }
    const CTown& GetTown(int i) const { return m_towns[i]; }
    CAdman& GetAdman() { return m_adman; }
    const CAdman& GetAdman() const { return m_adman; }

private:
    CRecordArray<CTown, edition::kTownCount> m_towns;
    CAdman m_adman;
};

}  // namespace nv7
