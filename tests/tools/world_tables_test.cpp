/*
 * Checks the reading of the world's towns, junctions, routes and related tables, and the fixed
 * town record built from them. The authored files are loaded from the source tree and compared
 * with known counts and entries. For the record layout one loaded town is overwritten with telling
 * values, and its bytes are compared one by one. The remaining tests pass short texts straight to
 * the parser and expect a message that gives the file, the line and the fault.
 */
#include "tools/nv7pack/lib/world_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace nv7::pack {
namespace {

std::filesystem::path WorldDataFolder() {
    const char* data = std::getenv("NV7_TEST_DATA");
    const std::filesystem::path tests =
        std::filesystem::path(data != nullptr ? data : "tests/data");
    // Two steps up from tests/data and then into worlddata; for the default path this gives plain
    // "worlddata", relative to the working directory. The variable must not end in a separator,
    // because parent_path would then use up one step on removing it.
    return tests.parent_path().parent_path() / "worlddata";
}

TEST(WorldTables, AuthoredTablesReadWithoutFaults) {
    WorldTables tables;
    std::vector<std::string> errors;
    EXPECT_TRUE(LoadWorldTables(WorldDataFolder(), tables, errors));
    for (const auto& error : errors)
        ADD_FAILURE() << error;
    ASSERT_EQ(tables.towns.size(), 97u);
    ASSERT_EQ(tables.junctions.size(), 164u);
    ASSERT_EQ(tables.routes.size(), 200u);
    ASSERT_EQ(tables.baseRoutes.size(), 170u);
    ASSERT_EQ(tables.baseJunctions.size(), 154u);
    // The size is in bytes: in UTF-8 these characters take three each, 4 * 3 = 12.
    EXPECT_EQ(tables.baseJunctions[153].name.size(), 12u);  // four full-width characters
    EXPECT_EQ(tables.baseJunctions[153].point.x, 26040);
    // The fixed points and the first segment as the network defines them.
    EXPECT_EQ(tables.junctions[0].x, 19352);
    EXPECT_EQ(tables.junctions[0].y, 4296);
    EXPECT_EQ(tables.junctions[1].x, 19448);
    EXPECT_EQ(tables.junctions[1].y, 4488);
    EXPECT_EQ(tables.routes[0].townA, 0);
    EXPECT_EQ(tables.routes[0].townB, 1);
    EXPECT_EQ(tables.routes[0].junctions, (std::vector<int>{3, 129, 130}));
    EXPECT_EQ(tables.routes[63].townA, 44);
    EXPECT_EQ(tables.routes[63].townB, 45);
    // Both worlds share their geography.
    std::vector<GoodRow> goods;
    ASSERT_TRUE(LoadGoodsTable(WorldDataFolder(), goods, errors));
    // Bytes 20 to 69 must be the same in both worlds. The range ends before byte 70, where the
    // values that belong to one world's start begin.
    for (int town = 0; town < kWorldTownCount; ++town) {
        const auto r0 = BuildFixedTownRecord(tables, goods, 0, town);
        const auto r1 = BuildFixedTownRecord(tables, goods, 1, town);
        EXPECT_TRUE(std::equal(r0.begin() + 20, r0.begin() + 70, r1.begin() + 20)) << town;
    }
}

TEST(WorldTables, FixedTownRecordLayout) {
    WorldTables tables;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadWorldTables(WorldDataFolder(), tables, errors));
    // Only this town is changed; the rest of the loaded tables stays as authored. Its start is set
    // for world 1, the world the record is built for.
    TownRow& town = tables.towns[5];
    town.position = {0x01020304, 5000};
    town.arrival = {-2, 7000};
    town.city = true;
    town.culture = 3;
    town.ruins = kWorldRuinNone;
    town.products = {{40, 1500, 12}};
    town.facilities = 0x0d;
    town.start[1] = {true, 800, 300, {{4, 60}, {9, 40}}};
    // The product is good 40, so the list needs 41 entries for that index to exist.
    std::vector<GoodRow> goods(41);
    goods[40].price = 3001;
    const auto r = BuildFixedTownRecord(tables, goods, 1, 5);
    // Coordinates are 32 bits wide, low byte first: 0x01020304 starts with 04 at byte 20 and ends
    // with 01 at byte 23. The arrival's -2 is 0xfffffffe, hence fe at byte 28 and ff at byte 31.
    EXPECT_EQ(r[20], 0x04);
    EXPECT_EQ(r[23], 0x01);
    EXPECT_EQ(r[28], 0xfe);
    EXPECT_EQ(r[31], 0xff);
    EXPECT_EQ(r[36], 1);
    EXPECT_EQ(r[37], 3);
    EXPECT_EQ(r[38], 25);
    EXPECT_EQ(r[40], 40);
    EXPECT_EQ(r[42] | r[43] << 8, 1500);
    EXPECT_EQ(r[44], 12);
    // A product entry takes six bytes, so the second one starts at 40 + 6 = 46.
    EXPECT_EQ(r[46], 106);  // no second product
    EXPECT_EQ(r[70], 1);
    EXPECT_EQ(r[72], 0x0d);
    EXPECT_EQ(r[76], 4);
    EXPECT_EQ(r[77], 60);
    EXPECT_EQ(r[78], 9);
    // Influence is stored as pairs of force and share from byte 76. Two are given, so the third
    // pair, at byte 80, holds 26 for no force and a share of 0.
    EXPECT_EQ(r[80], 26);
    EXPECT_EQ(r[81], 0);
    EXPECT_EQ(r[82] | r[83] << 8, 800);
    EXPECT_EQ(r[84] | r[85] << 8, 300);
    // 3001 / 2 is rounded down to 1500.
    EXPECT_EQ(r[98] | r[99] << 8, 1500);  // the producer asks half the standard price
    // The town's development in this world is 800, below the 1500 the product asks for.
    EXPECT_EQ(r[100], 0);                 // the product needs development 1500: no stock yet
    EXPECT_EQ(r[126], 106);
    EXPECT_EQ(r[130], 12);
}

TEST(WorldTables, FaultsAreReportedWithTheirLine) {
    struct Case {
        WorldTableKind kind;
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {WorldTableKind::Ruins, "id\tname\n0\t\n", "ruins.tsv:2: a ruin needs a name"},
        {WorldTableKind::Ruins, "id\tnames\n", "ruins.tsv:1: the header"},
        {WorldTableKind::Junctions, "# c\nid\tx\ty\tlat\tlon\n0\t40000\t1\t0\t0\n",
         "junctions.tsv:3: field 2 '40000'"},
        {WorldTableKind::Routes, "id\ttown_a\ttown_b\tjunctions\n0\t3\t3\t1,2,3,4,5\n",
         "routes.tsv:2: a segment joins a town to itself"},
        {WorldTableKind::Routes, "id\ttown_a\ttown_b\tjunctions\n0\t1\t2\t1,,3\n",
         "routes.tsv:2: list item ''"},
        {WorldTableKind::Cultures,
         "id\tname\tsea_area\ttrait0\ttrait1\truler0\truler1\n1\ta\t7\t0\t0\t0\t0\n",
         "cultures.tsv:2: id '1'"},
        {WorldTableKind::Ruins, "id\tname\n0\ta\tb\n", "ruins.tsv:2: expected 2 fields"},
        {WorldTableKind::BaseJunctions,
         "id\tname\tx\ty\tlat\tlon\tgiven\n0\tEU01\t19488\t4436\t0\t0\t19352\n",
         "base_junctions.tsv:2: given is '-' or x,y"},
        {WorldTableKind::BaseJunctions,
         "id\tname\tx\ty\tlat\tlon\tgiven\n0\t\t19488\t4436\t0\t0\t-\n",
         "base_junctions.tsv:2: a junction needs a name"},
    };
    for (const Case& c : cases) {
        WorldTables tables;
        std::vector<std::string> errors;
        // The name only labels the messages; the kind decides how the text is read. The two must
        // match for the expected prefix to fit, and a kind not listed here is called cultures.tsv.
        const char* name = c.kind == WorldTableKind::Ruins           ? "ruins.tsv"
                           : c.kind == WorldTableKind::Junctions     ? "junctions.tsv"
                           : c.kind == WorldTableKind::BaseJunctions ? "base_junctions.tsv"
                           : c.kind == WorldTableKind::Routes        ? "routes.tsv"
                                                                     : "cultures.tsv";
        EXPECT_FALSE(ParseWorldTable(c.kind, name, c.text, tables, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the expected text; the rest of its wording is free.
        EXPECT_EQ(errors.front().rfind(c.fault, 0), 0u) << errors.front();
    }
}

TEST(WorldTables, TownStartRejectsOverfullInfluence) {
    WorldTables tables;
    // The text has a row for town 0 only, so one town is made ready to receive it.
    tables.towns.resize(1);
    std::vector<std::string> errors;
    const char* text =
        "id\tin_use0\tdev0\tarm0\tinfluence0\tin_use1\tdev1\tarm1\tinfluence1\n"
        "0\t1\t10\t10\t1:60,2:50\t1\t10\t10\t1:10,1:20\n";
    EXPECT_FALSE(
        ParseWorldTable(WorldTableKind::TownStart, "town_start.tsv", text, tables, errors));
    // The first fault is world 0's, where 60 + 50 = 110 is over 100; the second is world 1's,
    // where force 1 is named twice. Further errors may follow, but these two must come first and
    // in this order.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(errors[0].find("at most 100"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("two shares"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace nv7::pack
