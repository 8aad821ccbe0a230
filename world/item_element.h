#pragma once
// The item table.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CItem : public CRecordBase<ClassCode::Item, 24> {};

class CItemElement : public CWorldElement {
public:
    // Whether the item counts as collected by the player for the system data's record.
    bool IsCollectedByPlayer(int item) const;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Item; }
    void Update(const SCalendar& calendar) override;

    CItem& GetItem(int i) { return m_items[i]; }
    const CItem& GetItem(int i) const { return m_items[i]; }

private:
    CRecordArray<CItem, edition::kItemCount> m_items;
};

}  // namespace nv7
