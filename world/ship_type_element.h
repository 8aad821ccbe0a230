/*
 * Keeps the type records in one table of fixed size and lets callers reach them by number, while
 * the element's overrides start, save and load them together.
 */
#pragma once
// The ship-type table.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CShipType : public CRecordBase<ClassCode::ShipType, 16> {};

class CShipTypeElement : public CWorldElement {
public:
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::ShipType; }

    // The reference leads into the table itself, so changes made through it stay.
    CShipType& GetShipType(int i) { return m_types[i]; }
    const CShipType& GetShipType(int i) const { return m_types[i]; }

private:
    CRecordArray<CShipType, edition::kShipTypeCount> m_types;
};

}  // namespace nv7
