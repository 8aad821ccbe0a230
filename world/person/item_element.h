#pragma once
// The item table: the items, and where the seven proofs of the hero's quest lie this game.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "edition/edition.h"
#include "world/person/item.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CItemElement : public CWorldElement {
public:
    static constexpr int kProofCount = 7;

    // Whether the item counts as collected by the player for the system data's record.
    bool IsCollectedByPlayer(int item) const;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Item; }
    // Last tick of a month: the income of the lent items goes to the hero's force.
    void Update(const SCalendar& calendar) override;
    // The income of the lent items this month.
    long long GetLentIncome() const;
    // Whether the person may use the item: an item of no cabin, a person whose items count
    // everywhere, or one seated in the item's cabin kind on the hero's flagship.
    bool IsUsableBy(int item, int person) const;

    CItem& GetItem(int i) { return m_items[i]; }
    const CItem& GetItem(int i) const { return m_items[i]; }

    // The item number of proof k (0-6) for a hero.
    static int ProofItem(int hero, int proof) { return (hero >= 4 ? 192 : 148) + proof; }
    std::uint8_t GetProofPlacement(int proof) const { return m_placement[proof]; }
    // Puts every proof at the candidate place its placement byte picks.
    void PlaceProofs();

private:
    template <class Self>
    static bool TransferAll(Self& self, CSaveDataFile& file);

    CRecordArray<CItem, edition::kItemCount> m_items;
    std::array<std::uint8_t, kProofCount> m_placement{};
};

// Removes item 191 and every item of kind 6 or 11 from a list, keeping the order of the rest;
// returns the new count.
int FilterSaleableItems(std::span<int> items, int count);

namespace base {
// Whether proof n (item 148 + n) is in the player's store.
bool PlayerHoldsItemFromSet(int n);
}  // namespace base

}  // namespace nv7
