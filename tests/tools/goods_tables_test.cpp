#include "tools/nv7pack/lib/goods_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "tools/nv7pack/lib/village_tables.h"
#include "world/town/trading_item.h"

namespace nv7::pack {
namespace {

// Names as the table holds them, in UTF-8 (this file's literals are Big5): 小麥, and eight
// characters, one more than a name may have.
const std::string kWheat = "\xE5\xB0\x8F\xE9\xBA\xA5";
std::string EightCharacters() {
    std::string name;
    for (int i = 0; i < 8; ++i)
        name += "\xE5\xAF\xB6";
    return name;
}

std::string Row(const std::string& fields) {
    return "7\t" + kWheat + "\t" + fields;
}

std::string GoodsText(const std::string& row) {
    std::string text = "# goods\nid\tname\tcategory\tprice\tgrade_step\topening_item\ttradable\n";
    for (int i = 0; i < kWorldGoodCount; ++i) {
        text += i == 7 && !row.empty()
                    ? row
                    : std::to_string(i) + "\t" + kWheat + "\t" +
                          std::to_string(i * kGoodCategoryCount / kWorldGoodCount) +
                          "\t1100\t500\t-\t1";
        text += "\n";
    }
    return text;
}

// The program's built-in records are the authored table's, field by field; a good's number
// means the same good in both editions.
TEST(GoodsTables, BuiltInRecordsAreTheAuthoredTable) {
    std::vector<GoodRow> goods;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGoodsTable(nv7::test::WorldDataDir(), goods, errors)) << errors.front();
    ASSERT_EQ(goods.size(), 105u);
    const auto fixed = GetFixedTradingItems();
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        const GoodRow& g = goods[i];
        const STradingItemFixed& f = fixed[i];
        EXPECT_EQ(f.standardPrice, g.price) << i;
        EXPECT_EQ(f.category, g.category) << i;
        EXPECT_EQ(f.openingItem, g.openingItem) << i;
        EXPECT_EQ(f.gradeStep, g.gradeStep) << i;
        EXPECT_EQ(f.flags, g.tradable ? 1 : 0) << i;
    }

    // Every culture prices every good.
    VillageTables small;
    ASSERT_TRUE(LoadVillageTables(nv7::test::WorldDataDir(), small, errors));
    for (const auto& prices : small.prices)
        EXPECT_EQ(prices.size(), goods.size());
}

TEST(GoodsTables, RefusesBadRows) {
    const std::string bad[] = {
        Row("19\t1100\t500\t-\t1"),                          // no category 19
        Row("0\t0\t500\t-\t1"),                              // no price
        Row("0\t1100\t500\t208\t1"),                         // no item 208
        Row("0\t1100\t500\t-\t0"),                           // untradable, nothing opens it
        Row("0\t1100\t500\t-\t2"),                           // tradable is 0 or 1
        "8\t" + kWheat + "\t0\t1100\t500\t-\t1",             // out of order
        Row("5\t1100\t500\t-\t1"),                           // breaks the grouping
        "7\t" + EightCharacters() + "\t0\t1100\t500\t-\t1",  // 16 Big5 bytes
        "7\t\t0\t1100\t500\t-\t1",                           // no name
        Row("0\t1100"),                                      // short row
    };
    std::vector<GoodRow> goods;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseGoodsTable("trade_goods.tsv", GoodsText(""), goods, errors)) << errors.front();
    EXPECT_EQ(goods[7].openingItem, kNoOpeningItem);
    for (const std::string& row : bad) {
        errors.clear();
        EXPECT_FALSE(ParseGoodsTable("trade_goods.tsv", GoodsText(row), goods, errors)) << row;
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().rfind("trade_goods.tsv:", 0), 0u) << errors.front();
    }
    errors.clear();
    EXPECT_FALSE(ParseGoodsTable("trade_goods.tsv", "id\tname\n", goods, errors));
}

}  // namespace
}  // namespace nv7::pack
