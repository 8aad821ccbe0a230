/*
 * Feeds the ship-type parser one tab-separated row at a time and checks the Big5 length rule on
 * texts of mixed width. A row is built from its name, cabins, gun and sea areas, put behind the
 * header and parsed into empty tables; the number of errors that come back tells whether the row
 * itself was accepted.
 */
#include "tools/nv7pack/lib/ship_tables.h"
#include "tools/nv7pack/lib/tsv_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nv7::pack {
namespace {

const char* kTypeHeader =
    "id\tname\tsize\tdurability\tvalue\trig0\trig1\trig2\tfittings\tcabins\tgun\tyard\tareas\n";
const char* kEmptyCabins =
    "23,23,23,23,23,23,23,23,23,23,23,23,23,23,23,23,23,23,23,23,23,23,23,"
    "23,23,23,23,23,23,23,23";

// The tables are UTF-8 files; the program's own literals are Big5, so the texts here are UTF-8
// literals.
std::string U8(const char8_t* text) {
    // In C++20 a u8 literal is made of char8_t and does not convert to const char*. Reading it
    // through char is allowed, because char may alias any object.
    return reinterpret_cast<const char*>(text);
}

std::string TypeRow(const std::string& name, const std::string& cabins, const std::string& gun,
                    const std::string& areas) {
    return "0\t" + name + "\t1\t60\t12000\t3\t3\t1\t3\t" + cabins + "\t" + gun + "\t100\t" + areas +
           "\n";
}

TEST(ShipTables, RowsAreReadAndFaultsNamed) {
    struct Case {
        const char* what;
        std::string row;
        bool ok;
    } cases[] = {
        {"a sound row", TypeRow(U8(u8"戎克船"), kEmptyCabins, "1", "4,5"), true},
        {"nine characters are 18 bytes, too long for a type",
         TypeRow(U8(u8"一二三四五六七八九"), kEmptyCabins, "1", "-"), false},
        {"thirty cabin kinds", TypeRow(U8(u8"船"), std::string(kEmptyCabins).substr(3), "1", "-"),
         false},
        {"cabin kind 24", TypeRow(U8(u8"船"), std::string(kEmptyCabins, 0, 89) + "24", "1", "-"),
         false},
        {"gun type 6 does not exist", TypeRow(U8(u8"船"), kEmptyCabins, "6", "-"), false},
        {"sea area 8", TypeRow(U8(u8"船"), kEmptyCabins, "0", "8"), false},
    };
    for (const Case& c : cases) {
        ShipTables tables;
        std::vector<std::string> errors;
        ParseShipTypes("t", std::string(kTypeHeader) + c.row, tables, errors);
        // One row only: the count rule always adds its line, the row's own faults come first.
        const bool rowOk = errors.size() == 1;
        EXPECT_EQ(rowOk, c.ok) << c.what << (errors.empty() ? "" : ": " + errors.front());
        if (c.ok) {
            ASSERT_EQ(tables.types.size(), 1u);
            // Areas 4 and 5 set bits 4 and 5: 0x10 + 0x20 = 0x30.
            EXPECT_EQ(tables.types[0].areaMask, 0x30);
            // Index 30 is the last of the 31 cabin entries in the row.
            EXPECT_EQ(tables.types[0].design.cabins[30], 23);
        }
    }
}

TEST(ShipTables, Big5LengthCountsTwoBytesForEveryWideCharacter) {
    EXPECT_EQ(Big5Length("ABC"), 3u);
    EXPECT_EQ(Big5Length(U8(u8"蓋倫帆船")), 8u);
    // Four ASCII characters count one each and the wide one two, 4 + 2 = 6, although the text
    // takes 7 bytes in UTF-8.
    EXPECT_EQ(Big5Length(U8(u8"No.1號")), 6u);
}

}  // namespace
}  // namespace nv7::pack
