/*
 * Feeds raw start records of a fleet, a person and a force to their parsers with damaged bytes.
 * Each test builds a sound record, parses it as a base, then goes through a table of cases that
 * each overwrite one byte of a fresh copy. A predicate checks the value put in place of the bad
 * one, and comparisons with the base show that a neighbouring field did not change with it.
 */
#include "world/data/fixed_start_records.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "edition/edition.h"

namespace nv7 {
namespace {

// A record of a library is outside input: each field out of its range is refused alone and
// takes its none value (or its bound), the others stay as they were.
TEST(FixedStartRecords, ADamagedFleetRecordIsRefusedFieldByField) {
    // Numbers wider than a byte are stored low byte first: 0x10, 0x27 is 0x2710, or 10000. Bytes
    // not set here stay zero.
    std::array<std::uint8_t, kFleetFixedBytes> sound{};
    sound[0] = 7;    // commander
    sound[1] = 101;  // ships
    sound[2] = 102;
    sound[8] = 0x10;  // x = 10000
    sound[9] = 0x27;
    sound[12] = 0x88;  // y = 5000
    sound[13] = 0x13;
    sound[16] = 5;     // town
    sound[17] = 20;    // fatigue
    sound[18] = 4;     // order
    sound[19] = 6;     // target
    sound[21] = 3;     // goods
    sound[22] = 0x02;  // flags
    // The base must parse as written, or the comparisons below would prove nothing.
    const SFixedFleetRecord base = ParseFixedFleetRecord(sound);
    ASSERT_EQ(base.commander, 7);
    ASSERT_EQ(base.x, 10000);
    ASSERT_EQ(base.y, 5000);

    // The offset is that of the byte to overwrite, which for a wide number may be a high byte; the
    // predicate looks at the parsed record, not at the bytes.
    struct Case {
        const char* field;
        std::size_t at;
        std::uint8_t bad;
        std::function<bool(const SFixedFleetRecord&)> refused;
    };
    // The position is refused as a whole: 0x01 in byte 14 makes y 65536 + 5000 = 70536, and x
    // falls to 0 with it. Fatigue 200 and order 40 come down to their bounds 100 and 10, numbers
    // outside a table become that table's none value, and flags keep their low five bits.
    const Case cases[] = {
        {"commander", 0, 240, [](auto& r) { return r.commander == edition::kPersonNone; }},
        {"ship", 2, 250,
         [](auto& r) { return r.ships[1] == edition::kShipNone && r.ships[0] == 101; }},
        {"x", 11, 0x80, [](auto& r) { return r.x == 0 && r.y == 0; }},
        {"y", 14, 0x01, [](auto& r) { return r.x == 0 && r.y == 0; }},
        {"town", 16, 120, [](auto& r) { return r.town == edition::kTownNone; }},
        {"fatigue", 17, 200, [](auto& r) { return r.fatigue == 100; }},
        {"order", 18, 40, [](auto& r) { return r.order == 10; }},
        {"target", 19, 99, [](auto& r) { return r.target == edition::kTownNone; }},
        {"goods", 21, 150, [](auto& r) { return r.goods == edition::kTradeGoodNone; }},
        {"flags", 22, 0xFF, [](auto& r) { return r.flags == 0x1F; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh copy for each case, so that damage does not add up from one row to the next.
        auto bytes = sound;
        bytes[c.at] = c.bad;
        const SFixedFleetRecord r = ParseFixedFleetRecord(bytes);
        EXPECT_TRUE(c.refused(r));
        // Both sides are truth values: fatigue may differ from the base exactly when its own byte
        // was hit, and must equal it in every other case.
        EXPECT_EQ(r.fatigue == base.fatigue, c.at != 17);
        EXPECT_EQ(r.commander == base.commander, c.at != 0);
    }
}

TEST(FixedStartRecords, ADamagedPersonRecordIsRefusedFieldByField) {
    // Both experiences take four bytes, low byte first, and the six attributes one byte each from
    // offset 20, holding 40 to 45 so that a mix-up of neighbours would show.
    std::array<std::uint8_t, kPersonFixedBytes> sound{};
    sound[12] = 100;  // first experience
    sound[16] = 200;  // second experience
    for (std::size_t a = 0; a < 6; ++a)
        sound[20 + a] = static_cast<std::uint8_t>(40 + a);
    sound[26] = 1;
    sound[27] = 3;
    sound[28] = 5;
    sound[29] = 4;
    sound[30] = 2;
    sound[31] = 33;
    sound[32] = 6;
    const SFixedPersonRecord base = ParseFixedPersonRecord(sound);
    ASSERT_EQ(base.sex, 1);
    ASSERT_EQ(base.force, 2);
    ASSERT_EQ(base.portrait, 33);

    struct Case {
        const char* field;
        std::size_t at;
        std::uint8_t bad;
        std::function<bool(const SFixedPersonRecord&)> refused;
    };
    // Too much experience is cut to 300000: 0x7F in byte 14 makes 8323172. The 0x80 in byte 19
    // sets the top bit of the second one, which must count as a huge value and not as a negative
    // one. Replacement values differ by field: a bad sex becomes 0, a bad zodiac sign 13 and a bad
    // crop 1.
    const Case cases[] = {
        {"first experience", 14, 0x7F, [](auto& r) { return r.firstExperience == 300000; }},
        {"second experience", 19, 0x80, [](auto& r) { return r.secondExperience == 300000; }},
        {"attribute", 23, 150,
         [](auto& r) { return r.attributes[3] == 100 && r.attributes[2] == 42; }},
        {"sex", 26, 7, [](auto& r) { return r.sex == 0; }},
        {"personality", 28, 12, [](auto& r) { return r.personality == 0; }},
        {"zodiac", 29, 12, [](auto& r) { return r.zodiacSign == 13; }},
        {"force", 30, 30, [](auto& r) { return r.force == edition::kForceNone; }},
        {"portrait", 31, 250, [](auto& r) { return r.portrait == 170; }},
        {"crop", 32, 9, [](auto& r) { return r.portraitCrop == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto bytes = sound;
        bytes[c.at] = c.bad;
        const SFixedPersonRecord r = ParseFixedPersonRecord(bytes);
        EXPECT_TRUE(c.refused(r));
        EXPECT_EQ(r.force == base.force, c.at != 30);
    }
}

TEST(FixedStartRecords, ADamagedForceRecordIsRefusedFieldByField) {
    // The parser needs the record's own number, both to refuse a force that heads itself and to
    // know which pairs this record holds.
    const int force = 3;
    std::array<std::uint8_t, kForceFixedBytes> sound{};
    sound[4] = 45;    // leader
    sound[5] = 2;     // type
    sound[6] = 18;    // home town
    sound[8] = 0x10;  // money 10000
    sound[9] = 0x27;
    sound[12] = 200;    // power in area 0
    sound[26] = 9;      // head force
    // Relations start at offset 27 and goodwill at 52, one byte for each other force, so force 8
    // has bytes 35 and 60.
    sound[27 + 8] = 2;  // at war with force 8
    sound[52 + 8] = 10;
    sound[27 + 1] = 2;  // the pair with force 1 lives in force 1's record: not read here
    const SFixedForceRecord base = ParseFixedForceRecord(sound, force);
    ASSERT_EQ(base.leader, 45);
    ASSERT_EQ(base.relations[8], 2);
    ASSERT_EQ(base.relations[1], 0);

    struct Case {
        const char* field;
        std::size_t at;
        std::uint8_t bad;
        std::function<bool(const SFixedForceRecord&)> refused;
    };
    // Money and power are cut to their highest values: 0xFF in byte 13 makes the power 200 + 65280
    // = 65480, which becomes 9999. Head force 3 is a valid number, refused here just because it is
    // this record's own.
    const Case cases[] = {
        {"leader", 4, 240, [](auto& r) { return r.leader == edition::kPersonNone; }},
        {"type", 5, 9, [](auto& r) { return r.type == 0; }},
        {"home town", 6, 200, [](auto& r) { return r.homeTown == edition::kTownNone; }},
        {"money", 11, 0xFF, [](auto& r) { return r.money == 99999999u; }},
        {"power", 13, 0xFF, [](auto& r) { return r.areaPower[0] == 9999; }},
        {"head force out of the table", 26, 40,
         [](auto& r) { return r.headForce == edition::kForceNone; }},
        {"head force itself", 26, force,
         [](auto& r) { return r.headForce == edition::kForceNone; }},
        {"relation", 27 + 8, 3, [](auto& r) { return r.relations[8] == 0; }},
        {"goodwill", 52 + 8, 200, [](auto& r) { return r.goodwill[8] == 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto bytes = sound;
        bytes[c.at] = c.bad;
        const SFixedForceRecord r = ParseFixedForceRecord(bytes, force);
        EXPECT_TRUE(c.refused(r));
        // The leader stands for the untouched fields: it may change in the row that damages byte 4
        // and nowhere else.
        EXPECT_EQ(r.leader == base.leader, c.at != 4);
    }
}

}  // namespace
}  // namespace nv7
