/*
 * Checks that the readers of the item and proof place tables take the authored files and refuse
 * faulty rows. The item refusals work on text made in memory: ItemText writes a complete good
 * table and swaps a single row, so that a refusal can be put down to that row. The errors are
 * cleared before each case, which keeps one row's message from passing for the next one's.
 */
#include "tools/nv7pack/lib/item_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "tools/nv7pack/lib/village_tables.h"

namespace nv7::pack {
namespace {

// Row 5 is the one replaced, so a row given here has to carry id 5 to be in order; an empty string
// leaves the table as it is.
std::string ItemText(const std::string& row) {
    std::string text =
        "# items\nid\tname\tkind\tvalue\tx\ty\tsea_area\tpost\teffect\ttown\tflags0\tflags1\n";
    for (int i = 0; i < kWorldItemCount; ++i) {
        text += i == 5 && !row.empty()
                    ? row
                    : std::to_string(i) + "\t寶物\t0\t100\t20000\t5000\t0\t24\t0\t-\t1\t1";
        text += "\n";
    }
    return text;
}

TEST(ItemTables, ReadsTheAuthoredTables) {
    ItemTables tables;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadItemTables(nv7::test::WorldDataDir(), tables, errors)) << errors.front();
    ASSERT_EQ(tables.items.size(), 208u);
    EXPECT_EQ(tables.items[114].kind, 5);
    EXPECT_EQ(tables.proofPlaces[0][0], (std::array<std::int32_t, 2>{20936, 2920}));
    EXPECT_EQ(tables.proofPlaces[6][2], (std::array<std::int32_t, 2>{12984, 7992}));

    VillageTables small;
    ASSERT_TRUE(LoadVillageTables(nv7::test::WorldDataDir(), small, errors));
    EXPECT_EQ(small.villages.size(), 24u);
    EXPECT_EQ(small.prices.size(), 21u);
}

// A row whose name is twelve Chinese characters in UTF-8, as the tables hold them.
std::string TwelveCharacterName() {
    // Each character takes three bytes in UTF-8, 36 in all, but two in Big5, which gives the 24
    // bytes the case is refused for.
    std::string name;
    for (int i = 0; i < 12; ++i)
        name += "\xE5\xAF\xB6";
    return "5\t" + name + "\t0\t100\t20000\t5000\t0\t24\t0\t-\t1\t1";
}

TEST(ItemTables, RefusesBadRows) {
    const std::string bad[] = {
        "5\t寶物\t13\t100\t20000\t5000\t0\t24\t0\t-\t1\t1",  // kind out of range
        TwelveCharacterName(),                               // 24 Big5 bytes
        "5\t寶物\t0\t100\t20000\t5000\t7\t24\t0\t-\t1\t1",   // sea area 7
        "5\t寶物\t0\t100\t20000\t5000\t0\t24\t0\t97\t1\t1",  // no town 97
        "6\t寶物\t0\t100\t20000\t5000\t0\t24\t0\t-\t1\t1",   // out of order
        "5\t寶物\t0\t100\t20000",                            // short row
        "5\t\t0\t100\t20000\t5000\t0\t24\t0\t-\t1\t1",       // no name
    };
    ItemTables tables;
    std::vector<std::string> errors;
    // The unchanged table must be accepted first, or the refusals below would prove nothing.
    ASSERT_TRUE(ParseItemTable("items.tsv", ItemText(""), tables, errors));
    for (const std::string& row : bad) {
        errors.clear();
        EXPECT_FALSE(ParseItemTable("items.tsv", ItemText(row), tables, errors)) << row;
        ASSERT_FALSE(errors.empty());
        // Searching back from position 0 can match only at the start, so the message has to begin
        // with the table's name.
        EXPECT_EQ(errors.front().rfind("items.tsv:", 0), 0u) << errors.front();
    }
}

TEST(ItemTables, RefusesProofPlacesThatAreNotEightPairs) {
    // Two pairs, nine pairs, seven pairs with a lone number after them, and eight pairs under
    // proof 1 in the first row.
    const char* bad[] = {"0\t1,2 3,4", "0\t1,2 3,4 5,6 7,8 9,10 11,12 13,14 15,16 17,18",
                         "0\t1,2 3,4 5,6 7,8 9,10 11,12 13,14 15",
                         "1\t1,2 3,4 5,6 7,8 9,10 11,12 13,14 15,16"};
    for (const char* row : bad) {
        ItemTables tables;
        std::vector<std::string> errors;
        EXPECT_FALSE(
            ParseProofPlaces("p", std::string("proof\tplaces\n") + row + "\n", tables, errors))
            << row;
    }
}

}  // namespace
}  // namespace nv7::pack
