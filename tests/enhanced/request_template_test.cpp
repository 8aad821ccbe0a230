/*
 * Checks the request templates both as the program holds them and as the tab-separated table they
 * are authored in. The built-in table is tested by its rules and its lookup, the reader of the
 * authored table is fed one good or faulty row at a time, and the last test compares the two
 * tables row by row.
 */
#include "world/town/request_template.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/test_paths.h"
#include "tools/nv7pack/lib/request_templates.h"

namespace nv7 {
namespace {

TEST(RequestTemplates, TheBuiltInTemplatesKeepEveryRule) {
    std::vector<std::string> problems;
    // Each broken rule adds one text to the list, so a single run reports them all.
    CheckRequestTemplates(problems);
    for (const auto& problem : problems)
        ADD_FAILURE() << problem;
}

TEST(RequestTemplates, LookUpAndMoneyAmount) {
    // Templates are numbered 0 to 99. Anything else gives a null pointer and is not pulled back
    // into range.
    EXPECT_EQ(GetRequestTemplate(-1), nullptr);
    EXPECT_EQ(GetRequestTemplate(100), nullptr);
    EXPECT_EQ(GetRequestTemplate(255), nullptr);
    ASSERT_NE(GetRequestTemplate(0), nullptr);
    ASSERT_NE(GetRequestTemplate(99), nullptr);
    SRequestTemplate t;
    t.key = 0;
    EXPECT_EQ(t.GetMoneyAmount(), 150000);
    t.key = 1;
    EXPECT_EQ(t.GetMoneyAmount(), 140000);
}

// The tables are UTF-8 files; the program's own literals are Big5, so the texts here are UTF-8
// literals.
std::string U8(const char8_t* text) {
    // A u8 literal is made of char8_t, which std::string does not take. Reading its bytes as char
    // is allowed and changes none of them.
    return reinterpret_cast<const char*>(text);
}

// The authored table's reader refuses what the built-in table may not hold.
TEST(RequestTemplates, TheTableReaderNamesEachFault) {
    const std::string header = "id\tname\tsea_area\tkey\tbustup\trole\n";
    auto table = [&](const std::string& row0) {
        std::string text = header + row0;
        int id = 1;
        for (int area = 0; area < 7; ++area) {
            for (int key = 0; key < 2; ++key) {
                // The caller's row has id 0 and counts towards area 0, key 0, so the first group
                // gets one row fewer: 7 wanted, 6 added as ids 1 to 6. From then on id is past 1
                // and each group is filled whole, 100 rows in all.
                const int wanted = pack::RequestTemplatesWanted(area) - (id == 1 ? 1 : 0);
                for (int i = 0; i < wanted; ++i) {
                    text += std::to_string(id++) + "\t" + U8(u8"水手") + "\t" +
                            std::to_string(area) + "\t" + std::to_string(key) + "\t171\n";
                }
            }
        }
        return text;
    };
    struct Case {
        std::string row0;
        // The name is measured in Big5, two bytes for each Chinese character: eight make 16, an
        // added A makes 17 and still fits, and AB makes 18 and is refused. The last case is a
        // sound row put in area 1, which leaves area 0 one short.
        const char* fault;  // nullptr: accepted
    } cases[] = {
        {"0\t" + U8(u8"商人之女伊莎貝拉") + "\t0\t0\t171\ta merchant's daughter\n", nullptr},  // 16
        {"0\t" + U8(u8"商人之女伊莎貝拉A") + "\t0\t0\t171\n", nullptr},  // 17 bytes
        {"0\t" + U8(u8"商人之女伊莎貝拉AB") + "\t0\t0\t171\n", "longer than 17 bytes"},
        {"0\t" + U8(u8"堺港商人") + "\t0\t0\t171\n", "not Big5"},
        {"0\t\t0\t0\t171\n", "name empty"},
        {"0\t" + U8(u8"水手") + "\t7\t0\t171\n", "bad request template row"},
        {"0\t" + U8(u8"水手") + "\t0\t2\t171\n", "bad request template row"},
        {"0\t" + U8(u8"水手") + "\t0\t0\t211\n", "bad request template row"},
        {"1\t" + U8(u8"水手") + "\t0\t0\t171\n", "bad request template row"},
        {"0\t" + U8(u8"水手") + "\t1\t0\t171\n", "sea area 0 key 0 has 6 templates, 7 expected"},
    };
    for (const Case& c : cases) {
        std::vector<pack::RequestTemplateRow> rows;
        std::vector<std::string> errors;
        const bool ok = pack::ParseRequestTemplates("t.tsv", table(c.row0), rows, errors);
        if (c.fault == nullptr) {
            EXPECT_TRUE(ok) << c.row0 << (errors.empty() ? "" : errors[0]);
            EXPECT_EQ(rows.size(), 100u);
            continue;
        }
        EXPECT_FALSE(ok) << c.row0;
        bool named = false;
        // The fault may stand anywhere in the list, since a refused row can bring further errors
        // with it.
        for (const auto& error : errors)
            named = named || error.find(c.fault) != std::string::npos;
        EXPECT_TRUE(named) << c.row0 << (errors.empty() ? "(none)" : errors[0]);
    }
}

TEST(RequestTemplates, TheAuthoredTableIsWhatTheProgramHolds) {
    std::vector<pack::RequestTemplateRow> rows;
    std::vector<std::string> errors;
    ASSERT_TRUE(pack::LoadRequestTemplates(nv7::test::WorldDataDir(), rows, errors))
        << (errors.empty() ? "" : errors[0]);
    // Must hold before the loop, which uses the template number as the index into rows.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRequestTemplateCount));
    for (int n = 0; n < kRequestTemplateCount; ++n) {
        const SRequestTemplate& t = *GetRequestTemplate(n);
        const auto& row = rows[static_cast<std::size_t>(n)];
        EXPECT_EQ(t.seaArea, row.seaArea) << n;
        EXPECT_EQ(t.key, row.key) << n;
        EXPECT_EQ(t.bustUp, row.bustUp) << n;
    }
}

}  // namespace
}  // namespace nv7
