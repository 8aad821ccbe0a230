// The rules of the built-in trade goods and the cultures' prices of them.
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "tools/nv7world/validate.h"
#include "world/town/trading_item.h"
#include "worlddata/item_tables.h"

namespace nv7::world_tool {
namespace {

constexpr int kItemCount = 208;

std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

void CheckGoods(const WorldUnderTest& world, std::vector<std::string>& problems) {
    (void)world;  // the goods are built into the program, not read from the folder
    const auto goods = GetFixedTradingItems();
    int previousCategory = 0;
    for (std::size_t g = 0; g < goods.size(); ++g) {
        const STradingItemFixed& good = goods[g];
        if (good.category >= kTradingItemCategories || good.category < previousCategory) {
            problems.push_back(
                Format("good %zu: category %d breaks the grouping by category", g, good.category));
        }
        previousCategory = good.category;
        if (good.openingItem != kNoOpeningItem && good.openingItem >= kItemCount) {
            problems.push_back(Format("good %zu: opening item %d is no item", g, good.openingItem));
        }
        // A good no one trades at the start can only be opened by handing over its item.
        if ((good.flags & 1) == 0 && good.openingItem == kNoOpeningItem) {
            problems.push_back(Format("good %zu: not tradable and no item opens it", g));
        }
    }
}

// Every culture prices every good, and near the good's standard price: a town's price list
// starts from these.
void CheckCulturePrices(const WorldUnderTest& world, std::vector<std::string>& problems) {
    (void)world;
    const auto goods = GetFixedTradingItems();
    for (std::size_t c = 0; c < std::size(generated::kCulturePrices); ++c) {
        const auto& prices = generated::kCulturePrices[c];
        if (std::size(prices) != goods.size()) {
            problems.push_back(
                Format("culture %zu prices %zu goods of %zu", c, std::size(prices), goods.size()));
            continue;
        }
        for (std::size_t g = 0; g < goods.size(); ++g) {
            const int standard = goods[g].standardPrice;
            if (prices[g] * 2 < standard || prices[g] > standard * 2) {
                problems.push_back(
                    Format("culture %zu: price %d of good %zu is far from its "
                           "standard price %d",
                           c, prices[g], g, standard));
            }
        }
    }
}

}  // namespace

std::span<const ValidationRule> GoodsValidationRules() {
    static const ValidationRule rules[] = {
        {"trade goods", CheckGoods, kEnhancedOnly},
        {"culture prices", CheckCulturePrices, kEnhancedOnly},
    };
    return rules;
}

}  // namespace nv7::world_tool
