#pragma once
// The village table: the villages and the mask of those the player knows.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

// Not saved as a record; it answers CObject only.
class CVillage : public CObject, public CIndexedRecord {
public:
    ClassCode GetClassCode() const override { return ClassCode::Village; }
    int GetObjectIndex() const override { return GetIndex(); }
    std::string GetName() const override { return {}; }
    int GetNameLength() const override { return 16; }
    bool IsInUse() const override { return true; }
};

class CVillageElement : public CWorldElement {
public:
    static constexpr int kCount = 24;
    static constexpr int kNone = 25;

    bool IsKnown(int village) const { return (m_knownMask >> village) & 1u; }

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Village; }

    CVillage& GetVillage(int i) { return m_villages[i]; }
    const CVillage& GetVillage(int i) const { return m_villages[i]; }

private:
    CRecordArray<CVillage, kCount> m_villages;
    std::uint32_t m_knownMask = 0;
};

}  // namespace nv7
