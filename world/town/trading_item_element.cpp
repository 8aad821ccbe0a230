/*
 * Sets the trade goods up from the built-in records and, on each Update, draws one good as the
 * player's monopoly. Candidates are read from the towns through the function pointers given to
 * SetContext, so these must be bound before any can be found. CollectMonopolyCandidates lists the
 * goods, then ChooseMonopolyGood draws one and reports the outcome. Load restores only the flags
 * and the monopoly good, so the records must have been set up by NewGame.
 */
#include "world/town/trading_item_element.h"

#include "core/random.h"
#include "world/calendar.h"
#include "world/presenter.h"
#include "world/save/save_data_file.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

STradingItemContext& Context() {
    // One context serves every element. As a function-local static it is built at first use,
    // whatever the order in which other static objects start.
    static STradingItemContext context;
    return context;
}

constexpr int kFullShare = 100;

}  // namespace

void CTradingItem::SetupFromFixed() {
    const auto fixed = GetFixedTradingItems();
    const int i = GetIndex();
    // The record must have its index by now; with one outside the table it is left as it was.
    if (i < 0 || i >= static_cast<int>(fixed.size())) return;
    const STradingItemFixed& f = fixed[static_cast<std::size_t>(i)];
    name = f.name;
    standardPrice = f.standardPrice;
    category = f.category;
    openingItem = f.openingItem;
    gradeStep = f.gradeStep;
    flags = f.flags;
}

void CTradingItemElement::SetContext(const STradingItemContext& context) {
    Context() = context;
}

void CTradingItemElement::NewGame(const SGameSeed& seed) {
    (void)seed;
    for (CTradingItem& good : m_goods)
        good.SetupFromFixed();
    m_monopolyGood = static_cast<std::uint8_t>(kNoTradingItem);
}

bool CTradingItemElement::Save(CSaveDataFile& file) {
    for (CTradingItem& good : m_goods)
        file.WriteU8(good.flags);
    file.WriteU8(m_monopolyGood);
    return true;
}

bool CTradingItemElement::Load(CSaveDataFile& file) {
    // Read in the order Save writes: one flags byte per good, then the monopoly good. No count is
    // stored, so a different number of goods would shift what follows.
    for (CTradingItem& good : m_goods)
        file.ReadU8(good.flags);
    file.ReadU8(m_monopolyGood);
    file.CheckIndex(m_monopolyGood, kTradingItemCount, kNoTradingItem);
    return true;
}

int CTradingItemElement::CollectMonopolyCandidates(
    std::span<std::uint8_t, kTradingItemCount> out) const {
    const STradingItemContext& c = Context();
    if (c.townPlayerShare == nullptr || c.townAvailableProduct == nullptr ||
        c.townProductGrade == nullptr) {
        return 0;
    }
    std::array<bool, kTradingItemCount> listed{};
    int count = 0;
    for (int town = 0; town < edition::kTownCount; ++town) {
        if (c.townPlayerShare(town) < kFullShare) continue;
        for (int slot = 0; slot < kProductSlots; ++slot) {
            const int good = c.townAvailableProduct(town, slot);
            // A product slot's good comes from town data; anything outside the table is skipped.
            if (good < 0 || good >= kTradingItemCount) continue;
            if (c.townProductGrade(town, slot) != 1) continue;
            if (listed[static_cast<std::size_t>(good)]) continue;
            // Listing each good once also keeps count within kTradingItemCount, so out cannot
            // overflow.
            listed[static_cast<std::size_t>(good)] = true;
            out[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(good);
        }
    }
    return count;
}

void CTradingItemElement::ChooseMonopolyGood(std::span<const std::uint8_t> candidates) {
    Presenter& presenter = GetPresenter();
    if (candidates.empty()) {
        // Nothing is shown when there was no monopoly to end.
        if (m_monopolyGood != kNoTradingItem) presenter.ShowMessageId(kMessageMonopolyEnded, {});
        m_monopolyGood = static_cast<std::uint8_t>(kNoTradingItem);
        return;
    }
    const int pick =
        candidates[static_cast<std::size_t>(Random(static_cast<int>(candidates.size())))];
    const MessageArg name(GetTradingItem(pick).GetName());
    // The draw is compared with the previous good before the member is overwritten below;
    // afterwards every choice would read as kept.
    presenter.ShowMessageId(pick == m_monopolyGood ? kMessageMonopolyKept : kMessageMonopolyNew,
                            {&name, 1});
    m_monopolyGood = static_cast<std::uint8_t>(pick);
}

void CTradingItemElement::Update(const SCalendar& calendar) {
    (void)calendar;
    std::array<std::uint8_t, kTradingItemCount> candidates{};
    const int count = CollectMonopolyCandidates(candidates);
    ChooseMonopolyGood(
        std::span<const std::uint8_t>(candidates.data(), static_cast<std::size_t>(count)));
}

}  // namespace nv7
