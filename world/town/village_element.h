#pragma once
// The village table: the villages of the coasts and the mask of those the player knows.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/locator.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

// Not saved as a record; only whether the player knows it is saved, by the table.
class CVillage : public CObject, public CIndexedRecord, public CLocator {
public:
    ClassCode GetClassCode() const override { return ClassCode::Village; }
    int GetObjectIndex() const override { return GetIndex(); }
    std::string GetName() const override { return m_name; }
    int GetNameLength() const override { return 16; }
    bool IsInUse() const override { return true; }
    SWorldPoint GetPosition() const override { return m_position; }
    LocatorHandle GetLocatorHandle() const override;

    // Name, position, and the two cover rectangles given in units of 16 map units.
    void Set(const char* name, SWorldPoint position, const std::int32_t (&covers)[8], int seaArea,
             int grade);
    int GetSeaArea() const { return m_seaArea; }
    int GetGrade() const { return m_grade; }
    bool IsKnown() const;
    void SetKnown(bool known);
    // Route-map cover rectangle 0 or 1 in map units; false when it is absent (width 0 or less).
    bool GetMapCover(int which, SWorldPoint& position, SWorldPoint& size) const;

private:
    std::string m_name;
    SWorldPoint m_position{};
    std::array<std::int32_t, 8> m_covers{};
    int m_seaArea = 0;
    int m_grade = 0;
};

class CVillageElement : public CWorldElement {
public:
    static constexpr int kCount = 24;
    static constexpr int kNone = 25;

    CVillageElement();

    bool IsKnown(int village) const {
        return village >= 0 && village < kCount && ((m_knownMask >> village) & 1u);
    }
    void SetKnown(int village, bool known);
    std::uint32_t GetKnownMask() const { return m_knownMask; }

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
