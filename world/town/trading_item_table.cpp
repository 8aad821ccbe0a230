// The built-in fixed records of the trade goods, generated from worlddata/trade_goods.tsv. The
// base edition knows the first goods of the list, numbered alike, so that the goods' numbers in
// the town products, culture prices and items mean the same good in both editions.

#include <array>

#include "world/town/trading_item.h"
#include "worlddata/world_tables.h"

namespace nv7 {
namespace {

static_assert(std::size(generated::kTradeGoods) == edition::enhanced::kTradeGoodCount);
static_assert(edition::base::kTradeGoodCount <= edition::enhanced::kTradeGoodCount);

constexpr std::array<STradingItemFixed, kTradingItemCount> MakeTable() {
    std::array<STradingItemFixed, kTradingItemCount> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const generated::STradeGoodSeed& seed = generated::kTradeGoods[i];
        table[i] = {seed.name,        seed.standardPrice, seed.category,
                    seed.openingItem, seed.gradeStep,     seed.flags};
    }
    return table;
}

constexpr auto kTable = MakeTable();

}  // namespace

std::span<const STradingItemFixed, kTradingItemCount> GetFixedTradingItems() {
    return kTable;
}

}  // namespace nv7
