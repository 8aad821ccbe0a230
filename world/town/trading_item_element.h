#pragma once
// The trade-goods table: one record per good, set up from the built-in fixed records at every
// new game, and the monopoly good of the year. Only the goods' flags and the monopoly good are
// saved; everything else comes back from the fixed records.

#include <cstdint>
#include <span>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/town/trading_item.h"
#include "world/world_element.h"

namespace nv7 {

// What the yearly choice of the monopoly good asks of the town table; bound by it. Unbound, no
// town offers a candidate.
struct STradingItemContext {
    int (*townPlayerShare)(int town) = nullptr;  // the hero force's share 0-100
    // The good of product slot 0-4 when it is available, else the no-good value.
    int (*townAvailableProduct)(int town, int slot) = nullptr;
    int (*townProductGrade)(int town, int slot) = nullptr;  // 1-5
};

// Not saved as a record; it answers CObject only.
class CTradingItem : public CObject, public CIndexedRecord {
public:
    static constexpr std::uint8_t kFlagTradable = 0x01;

    ClassCode GetClassCode() const override { return ClassCode::TradingItem; }
    int GetObjectIndex() const override { return GetIndex(); }
    std::string GetName() const override { return name != nullptr ? name : ""; }
    int GetNameLength() const override { return 16; }
    bool IsInUse() const override { return true; }

    // Copies the good's fixed record (by its index) into the record.
    void SetupFromFixed();
    bool IsTradable() const { return (flags & kFlagTradable) != 0; }
    void SetTradable() { flags |= kFlagTradable; }

    const char* name = "";
    std::uint16_t standardPrice = 0;
    std::uint16_t gradeStep = 0;
    std::uint8_t category = 0;
    std::uint8_t openingItem = kNoOpeningItem;
    std::uint8_t flags = 0;
};

class CTradingItemElement : public CWorldElement {
public:
    // The base edition's numbers 130-132 hold its shipyard's lines.
    static constexpr int kMessageMonopolyNew = edition::kIsBase ? 1927 : 130;
    static constexpr int kMessageMonopolyEnded = edition::kIsBase ? 1928 : 131;
    static constexpr int kMessageMonopolyKept = edition::kIsBase ? 1929 : 132;
    static constexpr int kProductSlots = 5;

    static void SetContext(const STradingItemContext& context);

    std::uint8_t GetMonopolyGood() const { return m_monopolyGood; }
    void SetMonopolyGood(int good) { m_monopolyGood = static_cast<std::uint8_t>(good); }

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::TradingItem; }
    // The yearly choice of the monopoly good (the world runs it on the first tick of a year).
    void Update(const SCalendar& calendar) override;

    // The goods produced in grade 1 in towns where the hero's force holds a full share, each
    // once, in town and slot order. Returns the count.
    int CollectMonopolyCandidates(std::span<std::uint8_t, kTradingItemCount> out) const;
    // Chooses among the candidates and tells the player; none ends the monopoly.
    void ChooseMonopolyGood(std::span<const std::uint8_t> candidates);

    CTradingItem& GetTradingItem(int i) { return m_goods[i]; }
    const CTradingItem& GetTradingItem(int i) const { return m_goods[i]; }

private:
    CRecordArray<CTradingItem, kTradingItemCount> m_goods;
    std::uint8_t m_monopolyGood = static_cast<std::uint8_t>(kNoTradingItem);
};

}  // namespace nv7
