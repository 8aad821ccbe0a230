/*
 * Keeps the culture records as one world element, so that they are started, saved and loaded
 * together; GetCulture hands out references into the element's own array.
 */
#pragma once
// The culture table.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CCulture : public CRecordBase<ClassCode::Culture, 16> {};

class CCultureElement : public CWorldElement {
public:
    static constexpr int kCount = 21;
    // Two past the last record, 20, so it never names a record.
    static constexpr int kNone = 22;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Culture; }

    CCulture& GetCulture(int i) { return m_cultures[i]; }
    const CCulture& GetCulture(int i) const { return m_cultures[i]; }

private:
    CRecordArray<CCulture, kCount> m_cultures;
};

}  // namespace nv7
