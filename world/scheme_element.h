/*
 * Keeps a fixed set of 24 scheme records as one element of the world, which starts, saves and
 * loads them together. GetScheme hands out references into that array, so changes made through
 * them are what the next Save writes.
 */
#pragma once
// The scheme table.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CScheme : public CRecordBase<ClassCode::Scheme, 10> {};

class CSchemeElement : public CWorldElement {
public:
    static constexpr int kCount = 24;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Scheme; }
    void Update(const SCalendar& calendar) override;

    CScheme& GetScheme(int i) { return m_schemes[i]; }
    const CScheme& GetScheme(int i) const { return m_schemes[i]; }

private:
    CRecordArray<CScheme, kCount> m_schemes;
};

}  // namespace nv7
