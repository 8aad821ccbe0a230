// The extra hall's credits: authored in worlddata/, checked by the table reader and built into
// the program.
#include "tools/nv7pack/lib/extra_credits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/title/extra_hall.h"
#include "support/test_paths.h"

namespace nv7 {
namespace extra_credits_test {

// The table is a UTF-8 file; the program's own literals are Big5, so the texts here are UTF-8
// literals.
std::string Utf8(const char8_t* text) {
    // Since C++20 a u8 literal is made of char8_t and does not convert to std::string by itself;
    // char may be used to read its bytes, so the cast is allowed. The text must end in a null, as
    // literals do.
    return reinterpret_cast<const char*>(text);
}

TEST(ExtraCredits, TheAuthoredTableIsBuiltIn) {
    std::vector<pack::ExtraCreditRow> rows;
    std::vector<std::string> errors;
    ASSERT_TRUE(pack::LoadExtraCredits(nv7::test::WorldDataDir(), rows, errors))
        << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(rows.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        const SExtraCredit credit = ExtraCredit(i);
        ASSERT_NE(credit.title, nullptr);
        ASSERT_NE(credit.author, nullptr);
        EXPECT_GT(std::strlen(credit.title), 0u) << i;
        // A missing second line is a null pointer in the program and an empty string in the row,
        // so the two tests must agree for each picture.
        EXPECT_EQ(credit.secondLine == nullptr, rows[static_cast<std::size_t>(i)].title2.empty())
            << i;
    }
    // Out of range reads the first picture's caption.
    EXPECT_STREQ(ExtraCredit(13).title, ExtraCredit(0).title);
    EXPECT_STREQ(ExtraCredit(-1).author, ExtraCredit(0).author);
}

TEST(ExtraCredits, TheTableReaderNamesEachFault) {
    const std::string header = "id\ttitle\ttitle2\tauthor\n";
    // Puts the given row ahead of twelve good ones, ids 1 to 12, which makes the 13 rows the
    // reader wants. A refusal can then only come from the first row.
    auto table = [&](const std::string& row0) {
        std::string text = header + row0;
        for (int id = 1; id < 13; ++id)
            text += std::to_string(id) + "\t" + Utf8(u8"海戰") + "\t-\t" + Utf8(u8"陳明遠") + "\n";
        return text;
    };
    // Forty single-byte letters still fit the title; the case that adds one more, making 41, is
    // refused.
    const std::string forty(40, 'A');
    struct Case {
        std::string row0;
        const char* fault;  // nullptr: accepted
    } cases[] = {
        {"0\t" + Utf8(u8"歸港") + "\t" + Utf8(u8"旅程的終點") + "\t" + Utf8(u8"全體同仁") + "\n",
         nullptr},
        {"0\t" + forty + "\t-\tB\n", nullptr},
        {"0\t" + forty + "A\t-\tB\n", "longer than one caption line"},
        {"0\t" + Utf8(u8"堺港") + "\t-\tB\n", "not Big5"},
        {"0\t\t-\tB\n", "a text empty"},
        {"0\tA\t-\t\n", "a text empty"},
        {"0\tA\t-\n", "bad extra credit row"},
        {"1\tA\t-\tB\n", "bad extra credit row"},
    };
    for (const Case& c : cases) {
        std::vector<pack::ExtraCreditRow> rows;
        std::vector<std::string> errors;
        const bool ok = pack::ParseExtraCredits("t.tsv", table(c.row0), rows, errors);
        if (c.fault == nullptr) {
            EXPECT_TRUE(ok) << c.row0 << (errors.empty() ? "" : errors[0]);
            EXPECT_EQ(rows.size(), 13u);
            continue;
        }
        EXPECT_FALSE(ok) << c.row0;
        // The expected words may stand in any of the errors, since the test does not fix how many
        // there are or their order.
        bool named = false;
        for (const std::string& e : errors)
            named = named || e.find(c.fault) != std::string::npos;
        EXPECT_TRUE(named) << c.row0 << " -> " << (errors.empty() ? "" : errors[0]);
    }
    std::vector<pack::ExtraCreditRow> rows;
    std::vector<std::string> errors;
    // A header without rows is refused for its count. That message is looked for at the end of the
    // list, unlike the row faults above, which may stand anywhere.
    EXPECT_FALSE(pack::ParseExtraCredits("t.tsv", header, rows, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("13 extra credits expected"), std::string::npos);
}

}  // namespace extra_credits_test
}  // namespace nv7
