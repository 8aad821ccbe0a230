/*
 * Declares the world part that holds one record per trade good and the number of the monopoly
 * good. The records carry no saved data of their own: they answer the common object interface from
 * fixed values and from their index in the array.
 */
#pragma once
// The trade-goods table and the monopoly good.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

// Not saved as a record; it answers CObject only.
class CTradingItem : public CObject, public CIndexedRecord {
public:
    ClassCode GetClassCode() const override { return ClassCode::TradingItem; }
    // The object index is the good's place in the record array.
    int GetObjectIndex() const override { return GetIndex(); }
    std::string GetName() const override { return {}; }
    int GetNameLength() const override { return 16; }
    bool IsInUse() const override { return true; }
};

class CTradingItemElement : public CWorldElement {
public:
    std::uint8_t GetMonopolyGood() const { return m_monopolyGood; }

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::TradingItem; }
    void Update(const SCalendar& calendar) override;

    // No range test is made here; valid numbers run from 0 to kTradeGoodCount - 1.
    CTradingItem& GetTradingItem(int i) { return m_goods[i]; }
    const CTradingItem& GetTradingItem(int i) const { return m_goods[i]; }

private:
    CRecordArray<CTradingItem, edition::kTradeGoodCount> m_goods;
    // Starts as the none value, which the cast narrows to a byte, so a caller must compare with
    // kTradeGoodNone before using it as an index.
    std::uint8_t m_monopolyGood = static_cast<std::uint8_t>(edition::kTradeGoodNone);
};

}  // namespace nv7
