/*
 * Checks the built-in records of the trade goods and the names of their categories, without
 * setting up a world. One pass over the records tests the rules that hold for each good and
 * gathers counts, which are then compared with the figures of the edition in use.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "edition/edition.h"
#include "world/town/trading_item.h"

namespace nv7 {
namespace {

TEST(TradingItemTable, FixedRecordsKeepTheirRules) {
    const auto goods = GetFixedTradingItems();
    std::set<std::string> names;
    std::set<int> openingItems;
    int withItem = 0;
    int untradable = 0;
    // Starting at 0 lets the first record pass the order check. After the loop it holds the
    // category of the last good, which is the highest one because the order never falls.
    int previousCategory = 0;
    for (const STradingItemFixed& g : goods) {
        // An assertion and not an expectation, because the next line builds a std::string from the
        // name and that must not be null.
        ASSERT_NE(g.name, nullptr);
        EXPECT_TRUE(names.insert(g.name).second) << "names are unique";
        EXPECT_GE(g.standardPrice, 1000);
        EXPECT_LE(g.standardPrice, 9500);
        EXPECT_GE(g.gradeStep, 300);
        EXPECT_LE(g.gradeStep, 1900);
        EXPECT_LT(g.category, kTradingItemCategories);
        EXPECT_GE(g.category, previousCategory) << "grouped by category in index order";
        previousCategory = g.category;
        if (g.openingItem != kNoOpeningItem) {
            EXPECT_LT(g.openingItem, 20);
            ++withItem;
        }
        // Bit 0 of the flags marks a good as tradable from the start, so only this bit is tested.
        if ((g.flags & 1) == 0) {
            ++untradable;
            // Every good no one can trade at the start has an item that opens it.
            EXPECT_NE(g.openingItem, kNoOpeningItem) << g.name;
        }
    }
    // The base edition knows the first 100 goods: the miscellany of category 18 is not among them.
    EXPECT_EQ(previousCategory, edition::kIsBase ? 17 : kTradingItemCategories - 1);
    EXPECT_EQ(goods[0].name, std::string("小麥"));
    EXPECT_EQ(goods[0].standardPrice, 1100);
    EXPECT_EQ(goods[0].gradeStep, 500);
    EXPECT_EQ(goods[0].flags & 1, 1);
    EXPECT_EQ(goods[12].name, std::string("蜂蜜"));
    EXPECT_EQ(goods[12].standardPrice, 1800);
    EXPECT_EQ(goods[12].category, 1);
    EXPECT_EQ(goods[12].openingItem, 3);
    EXPECT_EQ(goods[12].gradeStep, 1000);
    EXPECT_EQ(goods[12].flags & 1, 0);
    if constexpr (edition::kIsEnhanced) {
        // Each of the 12 closed goods has an opening item, so the other 25 - 12 = 13 goods with an
        // item are tradable from the start as well.
        EXPECT_EQ(withItem, 25);
        EXPECT_EQ(untradable, 12);
        // Together with the count of 12 above, this list names exactly the closed goods, so a
        // newly closed good must be added to both.
        const int untradableGoods[] = {12, 20, 21, 27, 41, 46, 62, 64, 74, 83, 89, 104};
        for (int g : untradableGoods)
            EXPECT_EQ(goods[g].flags & 1, 0) << g;
        EXPECT_EQ(goods[104].name, std::string("鯨油"));
        EXPECT_EQ(goods[104].openingItem, 19);
    } else {
        // Numbered as in the enhanced edition, so town products and culture prices agree.
        EXPECT_EQ(goods[99].name, std::string("水銀"));
        EXPECT_EQ(goods[21].name, std::string("松露"));
    }
}

TEST(TradingItemTable, CategoryNames) {
    EXPECT_EQ(std::string(GetTradingItemKindName(0)), "食品");
    // Labels carry padding spaces for display while names do not, so the two are not
    // interchangeable in comparisons.
    EXPECT_EQ(std::string(GetTradingItemKindLabel(0)), "食  品");
    EXPECT_EQ(std::string(GetTradingItemKindLabel(14)), "  藥  ");
    EXPECT_EQ(std::string(GetTradingItemKindName(18)), "雜貨");
    // One past the last category and a negative index both give null, so a caller must test the
    // result before making a string of it.
    EXPECT_EQ(GetTradingItemKindName(19), nullptr);
    EXPECT_EQ(GetTradingItemKindLabel(-1), nullptr);
}

}  // namespace
}  // namespace nv7
