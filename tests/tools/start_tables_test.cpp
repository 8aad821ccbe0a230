/*
 * Checks the starting persons, forces and fleets at three levels: single rows while they are
 * parsed, the tables against each other and the towns, and the bytes of the records built from
 * them. The fixture reads the authored tables first. The tests then either compare known entries
 * and record bytes with fixed numbers, or spoil one row or one field and expect errors. Records
 * are built for worlds 0 and 1 and also for the base edition, which has its own numbers for
 * persons, ships and other entries.
 */
#include "tools/nv7pack/lib/start_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "tools/nv7pack/lib/tsv_rows.h"

namespace nv7::pack {
namespace {

// GoogleTest builds a fresh fixture for each test, so a test may change start_ without disturbing
// the next one. Fatal assertions cannot be used in a constructor; read errors are therefore added
// as plain failures, and a test that works on the loaded tables asserts loaded_ before it touches
// them.
class StartTablesTest : public ::testing::Test {
protected:
    StartTablesTest() {
        std::vector<std::string> errors;
        // The && stops at the first failure: the start tables are not read when the world tables
        // could not be.
        loaded_ = LoadWorldTables(nv7::test::WorldDataDir(), world_, errors) &&
                  LoadStartTables(nv7::test::WorldDataDir(), start_, errors);
        for (const auto& error : errors)
            ADD_FAILURE() << error;
    }

    // The authored table with one line replaced by another (a row number's line, counted from the
    // header).
    static std::string Replace(const std::string& file, int row, const std::string& line) {
        std::string text;
        std::vector<std::string> errors;
        EXPECT_TRUE(
            ReadTableFile(std::filesystem::path(nv7::test::WorldDataDir()) / file, text, errors));
        std::string out;
        // Counting starts at -1 so that the header, the first line that is neither empty nor a
        // comment, becomes 0 and the first data row 1. The header itself is never replaced,
        // because the test below also asks for data > 0.
        int data = -1;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // A last line without a line break runs to the end of the text; start then becomes
            // size + 1, which ends the loop.
            if (end == std::string::npos) end = text.size();
            std::string current = text.substr(start, end - start);
            start = end + 1;
            if (!current.empty() && current[0] != '#') ++data;
            out += data == row && data > 0 ? line : current;
            out += "\n";
        }
        return out;
    }

    WorldTables world_;
    StartTables start_;
    bool loaded_ = false;
};

TEST_F(StartTablesTest, TheAuthoredTablesAgreeWithEachOtherAndTheTowns) {
    ASSERT_TRUE(loaded_);
    std::vector<std::string> errors;
    CheckStartTables(start_, world_, errors);
    for (const auto& error : errors)
        ADD_FAILURE() << error;
    ASSERT_EQ(start_.persons.size(), 235u);
    EXPECT_FALSE(start_.persons[0].first.empty());
    EXPECT_EQ(start_.persons[5].middle.empty(), false);  // hero 5 bears a middle name
    EXPECT_EQ(start_.forces[0][6].relation[4], 2);       // Spain and England at war, both ways
    EXPECT_EQ(start_.forces[0][4].relation[6], 2);
    EXPECT_EQ(start_.forces[0][4].goodwill[5], 50);  // unlisted pairs
    // Force 20 has a home in world 1 but none in world 0, so the two worlds must be kept apart
    // when the rows are read.
    EXPECT_EQ(start_.forces[1][20].home, 58);
    EXPECT_EQ(start_.forces[0][20].home, kWorldTownNone);
}

TEST_F(StartTablesTest, RecordsHaveTheLibraryLayout) {
    ASSERT_TRUE(loaded_);
    const auto fleet = BuildFixedFleetRecord(start_, 0, 0);
    EXPECT_EQ(fleet[0], 0);    // hero 0 commands
    EXPECT_EQ(fleet[1], 194);  // his flagship
    EXPECT_EQ(fleet[2], 208);
    EXPECT_EQ(fleet[16], 11);  // in Lisbon
    EXPECT_EQ(fleet[21], 106);
    const auto creature = BuildFixedFleetRecord(start_, 0, 56);
    EXPECT_EQ(creature[0], 197);
    EXPECT_EQ(creature[16], 98);
    EXPECT_EQ(creature[22], kStartFleetFree | kStartFleetAtSea);
    // The two bytes are joined with OR, so one of them may be zero without failing the check.
    EXPECT_NE(creature[8] | creature[9], 0);

    const auto person = BuildFixedPersonRecord(start_, 1, 4);
    EXPECT_EQ(person[30], 20);  // hero 4 of force 20 in world 1
    // The same hero in world 0, where force 20 has no home: byte 30 must follow the world asked
    // for.
    EXPECT_EQ(BuildFixedPersonRecord(start_, 0, 4)[30], 26);

    const auto force = BuildFixedForceRecord(start_, world_, 0, 4);
    EXPECT_EQ(force[4], 39);
    EXPECT_EQ(force[6], 1);
    // The relations start at byte 27 and are indexed by the other force's number, so the one with
    // force 6 is byte 33.
    EXPECT_EQ(force[27 + 6], 2);  // the pair with force 6 lives in force 4's record
    const auto spain = BuildFixedForceRecord(start_, world_, 0, 6);
    EXPECT_EQ(spain[27 + 4], 0);  // and not in force 6's
    const auto powers = StartAreaPowers(world_, 0, 4);
    // The power is stored low byte first. The shift binds tighter than the OR, so this puts the
    // 16-bit number together again; the next check makes sure that the match is not just zero
    // against zero.
    EXPECT_EQ(force[12] | force[13] << 8, powers[0]);
    EXPECT_GT(powers[0], 0);
}

TEST_F(StartTablesTest, TheBaseEditionsRecordsUseItsNumbers) {
    ASSERT_TRUE(loaded_);
    // A creature ship 202-205 is the base edition's 199-202; what it lacks becomes its none.
    start_.fleets[0][7].ships = {202, 199, 206, 100, 208};
    start_.fleets[0][7].commander = 5;  // hero 5, whom the base edition does not have
    start_.fleets[0][7].town = 90;
    start_.fleets[0][7].good = 104;
    // The ships keep their slots while they are renumbered: 202 becomes 202 - 3 = 199, 100 stays
    // 100, and 199, 206 and 208 become none without the later ones moving up. Town 90 and good 104
    // have no base number either.
    const auto fleet = BuildBaseFixedFleetRecord(start_, 7);
    EXPECT_EQ(fleet[0], kBasePersonNone);
    EXPECT_EQ(fleet[1], 199);
    EXPECT_EQ(fleet[2], kBaseShipNone);
    EXPECT_EQ(fleet[3], kBaseShipNone);
    EXPECT_EQ(fleet[4], 100);
    EXPECT_EQ(fleet[5], kBaseShipNone);
    EXPECT_EQ(fleet[16], kBaseTownNone);
    EXPECT_EQ(fleet[21], kBaseTradeGoodNone);
    EXPECT_EQ(BuildBaseFixedPersonRecord(start_, 4)[30], kBaseForceNone);
    // Persons keep their world 0 records under the base edition's numbers; a commander is named
    // by his base number.
    auto missionary = BuildFixedPersonRecord(start_, 0, 89);
    // The whole records are compared below, so the force byte is first set to the base edition's
    // own none; the other bytes must be equal in both editions.
    missionary[30] = kBaseForceNone;
    EXPECT_EQ(BuildBaseFixedPersonRecord(start_, 74), missionary);
    EXPECT_EQ(BasePersonOf(start_, 89), 74);
    EXPECT_EQ(BasePersonOf(start_, 197), 178);
    EXPECT_EQ(BasePersonOf(start_, 5), kBasePersonNone);
    start_.fleets[0][7].commander = 197;
    // The record is built again after the commander was changed, and now carries the base number
    // 178 for person 197.
    EXPECT_EQ(BuildBaseFixedFleetRecord(start_, 7)[0], 178);
    // Hero 1's cabin boy sails with hero 1's force (2) in the base edition.
    EXPECT_EQ(BuildFixedPersonRecord(start_, 0, 24)[30], kWorldForceNone);
    EXPECT_EQ(BuildBaseFixedPersonRecord(start_, 24)[30], 2);
    const auto force = BuildBaseFixedForceRecord(start_, world_, 10);
    EXPECT_EQ(force[26], 9);  // the Barbary corsairs serve the Ottomans in the base edition too
    EXPECT_EQ(BuildBaseFixedForceRecord(start_, world_, 19)[6], kBaseTownNone);
}

TEST_F(StartTablesTest, RefusesBadRows) {
    struct Case {
        const char* file;
        // Counted as Replace counts, so 1 is the first data row.
        int row;
        std::string line;
    };
    // Apart from the fault named in its last column a row should be sound, since an error of any
    // kind satisfies the checks below. The base_persons cases spoil the second row, so that the
    // first is there to clash with. A row there takes a run of persons: 234 with a count of 2
    // would need person 235, but the last of the 235 persons is 234; base number 4 with a count of
    // 201 would run up to 204.
    const Case cases[] = {
        {"persons.tsv", 1,
         "0\t-\t-\t-\t0\t0\t0\t13\t-\t-\t1,2,3,4,5,6\t0\t0\t0\t0\t0\tno first name"},
        {"persons.tsv", 1,
         "0\tAAAAAAAAAAAAAAAAA\t-\t-\t0\t0\t0\t13\t-\t-\t1,2,3,4,5,6\t0\t0\t0\t0\t0\t17 bytes"},
        {"persons.tsv", 1,
         "0\tA\t-\t-\t0\t0\t9\t13\t-\t-\t1,2,3,4,5,6\t0\t0\t0\t0\t0\tpersonality"},
        {"persons.tsv", 1, "0\tA\t-\t-\t0\t0\t0\t12\t-\t-\t1,2,3,4,5,6\t0\t0\t0\t0\t0\tzodiac"},
        {"persons.tsv", 1, "0\tA\t-\t-\t0\t0\t0\t13\t25\t-\t1,2,3,4,5,6\t0\t0\t0\t0\t0\tforce"},
        {"persons.tsv", 1, "0\tA\t-\t-\t0\t0\t0\t13\t-\t-\t1,2,3,4,5\t0\t0\t0\t0\t0\tattributes"},
        {"persons.tsv", 1,
         "0\tA\t-\t-\t0\t0\t0\t13\t-\t-\t1,2,3,4,5,6\t300001\t0\t0\t0\t0\texperience"},
        {"persons.tsv", 1, "1\tA\t-\t-\t0\t0\t0\t13\t-\t-\t1,2,3,4,5,6\t0\t0\t0\t0\t0\torder"},
        {"forces.tsv", 1, "0\t0\tAAAAAAAAAAAAAAAAAAA\t0\t0\t11\t100\t-\t-\tlong name"},
        {"forces.tsv", 1, "0\t0\tA\t4\t0\t11\t100\t-\t-\ttype"},
        {"forces.tsv", 1, "0\t0\tA\t0\t0\t11\t100\t0\t-\tserves itself"},
        {"forces.tsv", 1, "0\t0\tA\t0\t0\t11\t100\t-\t0:2:10\tpair with itself"},
        {"forces.tsv", 1, "0\t0\tA\t0\t0\t11\t100\t-\t5:4:10\trelation"},
        {"forces.tsv", 1, "0\t0\tA\t0\t0\t11\t100\t-\t5:2:101\tgoodwill"},
        {"forces.tsv", 1, "0\t1\tA\t0\t0\t11\t100\t-\t-\tworld out of order"},
        {"fleets.tsv", 1, "0\t0\t0\t194,95\t11\t0\t3\t11\t-\t-\ta saved ship record"},
        {"fleets.tsv", 1, "0\t0\t0\t194,100,101,102,103,104\t11\t0\t3\t11\t-\t-\tsix ships"},
        {"fleets.tsv", 1, "0\t0\t0\t194\t-\t0\t3\t11\t-\t-\tnowhere"},
        {"fleets.tsv", 1, "0\t0\t0\t194\t100,200\t0\t3\t11\t-\t-\tat sea without the flag"},
        {"fleets.tsv", 1, "0\t0\t0\t194\t11\t0\t3\t11\t-\tsea\tin port with it"},
        {"fleets.tsv", 1, "0\t0\t0\t194\t40000,200\t0\t3\t11\t-\t-\toff the map"},
        {"fleets.tsv", 1, "0\t0\t0\t194\t11\t101\t3\t11\t-\t-\tfatigue"},
        {"fleets.tsv", 1, "0\t0\t0\t194\t11\t0\t12\t11\t-\t-\torder"},
        {"fleets.tsv", 1, "0\t0\t0\t194\t11\t0\t3\t11\t-\tlost\tflag"},
        {"base_persons.tsv", 2, "4\t0\t1\t=\ta person taken twice"},
        {"base_persons.tsv", 2, "5\t8\t1\t=\tout of order"},
        {"base_persons.tsv", 2, "4\t8\t1\t20\ta force the base edition lacks"},
        {"base_persons.tsv", 2, "4\t8\t201\t=\tpast the last base number"},
        {"base_persons.tsv", 2, "4\t234\t2\t=\tpast the last person"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = Replace(c.file, c.row, c.line);
        StartTables tables;
        std::vector<std::string> errors;
        const std::string file = c.file;
        // The file name picks the parser, and a name not listed here goes to the base persons'
        // parser. A case for a further table needs its own branch.
        const bool ok = file == "persons.tsv"  ? ParsePersonTable(file, text, tables, errors)
                        : file == "forces.tsv" ? ParseForceTable(file, text, tables, errors)
                        : file == "fleets.tsv" ? ParseFleetTable(file, text, tables, errors)
                                               : ParseBasePersonTable(file, text, tables, errors);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(errors.empty());
    }
}

TEST_F(StartTablesTest, InconsistentTablesAreFound) {
    ASSERT_TRUE(loaded_);
    struct Case {
        const char* what;
        // Changes one field so that it no longer agrees with another table or another row.
        std::function<void(StartTables&)> damage;
    };
    // These values are set directly in the tables, past the row parsers, so only CheckStartTables
    // can object to them. The base edition's cases change world 0, because its fleet records are
    // built from that world.
    const Case cases[] = {
        {"a leader of another force", [](StartTables& t) { t.forces[0][4].leader = 42; }},
        {"a home town without a share", [](StartTables& t) { t.forces[0][4].home = 11; }},
        {"a force out of play holding towns",
         [](StartTables& t) { t.forces[0][4].home = kWorldTownNone; }},
        {"a person of a force out of play", [](StartTables& t) { t.persons[200].force[0] = 19; }},
        {"a hero outside his force",
         [](StartTables& t) { t.persons[2].force[0] = kWorldForceNone; }},
        {"a hero's fleet under another", [](StartTables& t) { t.fleets[1][5].commander = 71; }},
        {"a base hero out of place", [](StartTables& t) { t.basePersons[1].person = 7; }},
        {"a base fleet's commander the base edition lacks",
         [](StartTables& t) { t.fleets[0][7].commander = 5; }},
        {"a base force's leader the base edition lacks",
         [](StartTables& t) { t.forces[0][4].leader = 56; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy of the authored tables, so faults do not add up. The
        // authored tables pass the same check in an earlier test; if they did not, an error here
        // would prove nothing about the damage.
        StartTables damaged = start_;
        c.damage(damaged);
        std::vector<std::string> errors;
        CheckStartTables(damaged, world_, errors);
        EXPECT_FALSE(errors.empty());
    }
}

}  // namespace
}  // namespace nv7::pack
