#pragma once
// The culture table: the sea area, market traits and base prices of each culture's towns.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CCulture : public CRecordBase<ClassCode::Culture, 16> {
public:
    std::string GetName() const override;
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;

    int GetSeaArea() const { return m_seaArea; }
    int GetTrait(int which) const { return which == 0 ? m_trait0 : m_trait1; }
    // The base selling price of a trade good in the culture's towns; 0 for no such good.
    int GetPrice(int good) const;
    void SetPrice(int good, int price);

private:
    std::uint8_t m_seaArea = 8;
    std::uint8_t m_trait0 = 0;
    std::uint8_t m_trait1 = 0;
    std::array<std::uint16_t, edition::kTradeGoodCount> m_prices{};
};

class CCultureElement : public CWorldElement {
public:
    static constexpr int kCount = 21;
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
