/*
 * Runs the item table as a whole: new game, save and load, the monthly income of lent items, and
 * the question who may use what. The positions of the proofs are not saved. Seven placement bytes
 * are, and PlaceProofs turns them into positions after NewGame and again after Load. The free
 * functions at the end read the same table through GetItemTable.
 */
#include "world/person/item_element.h"

#include <algorithm>

#include "core/random.h"
#include "core/ring_string.h"
#include "world/person/fixed_items.h"
#include "world/person/item_links.h"
#include "world/presenter.h"
#include "world/save/save_data_file.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {
constexpr int kMessageLentIncome = 91;
constexpr int kUnsaleableItem = 191;
}  // namespace

void CItemElement::NewGame(const SGameSeed& seed) {
    m_items.NewGameAll(seed);
    for (auto& place : m_placement)
        place = static_cast<std::uint8_t>(Random(8));
    // Has to follow both steps above: it overwrites the positions that the items' records gave and
    // needs the bytes just drawn.
    PlaceProofs();
}

void CItemElement::PlaceProofs() {
    for (int k = 0; k < kProofCount; ++k) {
        // A damaged byte never reaches here (the load refuses it), but keep the pick in range.
        const auto place = GetProofPlace(k, m_placement[static_cast<std::size_t>(k)] & 7);
        // Both hero groups' proofs go to the same place: for proof 2 these are items 150 and 194.
        // Numbers past the end of the edition's table are skipped.
        for (const int hero : {0, 4}) {
            const int item = ProofItem(hero, k);
            if (item < edition::kItemCount) m_items[item].SetPosition(place[0], place[1]);
        }
    }
}

template <class Self>
bool CItemElement::TransferAll(Self& self, CSaveDataFile& file) {
    bool ok = true;
    for (auto& item : self.m_items)
        ok = item.Save(file) && ok;  // Save and Load share one path through Transfer
    for (auto& place : self.m_placement)
        ok = file.TransferIndex(place, 8, 8) && ok;
    return ok;
}

bool CItemElement::Save(CSaveDataFile& file) {
    return TransferAll(*this, file);
}

bool CItemElement::Load(CSaveDataFile& file) {
    const bool ok = TransferAll(*this, file);
    PlaceProofs();
    return ok;
}

long long CItemElement::GetLentIncome() const {
    long long sum = 0;
    for (const auto& item : m_items) {
        // Divided item by item, so each one drops its own remainder: two lent items worth 99 bring
        // 1 + 1 = 2, not 198 / 50 = 3.
        if (item.IsLent()) sum += item.GetValue() / 50;
    }
    return sum;
}

void CItemElement::Update(const SCalendar& calendar) {
    // The base edition's world calls this on every tick; the income is the month's last.
    if (!calendar.IsLastTickOfMonth()) return;
    const long long income = GetLentIncome();
    if (income == 0) return;
    // The cap of eight digits is for the message alone; the full income is paid below.
    const auto shown = static_cast<std::int32_t>(std::min<long long>(income, 99999999));
    const MessageArg args[] = {std::string_view(FullWidthNumber(shown))};
    GetPresenter().ShowMessageId(kMessageLentIncome, args);
    GetItemLinks().AddHeroMoney(income);
}

bool CItemElement::IsUsableBy(int item, int person) const {
    if (item < 0 || item >= edition::kItemCount) return false;
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (record == nullptr) return false;
    const int related = m_items[item].GetRelatedPost();
    if (related == kNoCabinKind || record->ItemsCountEverywhere()) return true;
    return GetFleetTable().GetPlayerFleetData().IsSeatedInCabinKind(person, related);
}

bool CItemElement::IsCollectedByPlayer(int item) const {
    if (item < 0 || item >= edition::kItemCount) return false;
    return m_items[item].IsFound() || m_items[item].IsInStore();
}

int FilterSaleableItems(std::span<int> items, int count) {
    count = std::clamp(count, 0, static_cast<int>(items.size()));
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const int item = items[static_cast<std::size_t>(i)];
        if (item == kUnsaleableItem) continue;
        // Numbers outside the table have no kind to look up and stay in the list.
        if (item >= 0 && item < edition::kItemCount) {
            const int kind = GetItemTable().GetItem(item).GetKind();
            if (kind == 6 || kind == 11) continue;
        }
        // Packs the list in place. kept never runs ahead of i, so no entry is overwritten before
        // it was read.
        items[static_cast<std::size_t>(kept++)] = item;
    }
    return kept;
}

namespace base {
bool PlayerHoldsItemFromSet(int n) {
    const int item = 148 + n;
    // The range tests come first, so the table is not read for a bad n.
    return n >= 0 && item < edition::kItemCount && GetItemTable().GetItem(item).IsInStore();
}
}  // namespace base

}  // namespace nv7
