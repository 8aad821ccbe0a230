/*
 * Checks how a town's state is filled and stored: from a fixed record at a new game, and to and
 * from the bytes of a save. SaveTowns turns the live town table into bytes, and the tests read or
 * patch these at the offsets below, counted from the end of the save header. A load writes back
 * into the same table, so the reference bytes are taken before it. Bad values meet two different
 * rules: a fixed record is corrected while it is parsed, but a save is reported as damaged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "town_test_fixture.h"
#include "world/data/authored_world.h"
#include "world/data/fixed_start_records.h"
#include "world/save/save_header.h"

namespace nv7 {
namespace {

// Bytes of one town's saved fields, and where some of them lie.
constexpr std::size_t kTownBytes = 93;
// Offsets within one town's block, where numbers are stored low byte first. Development takes 2
// bytes and its investment 4, so armament starts at 6 + 2 + 4 = 12 and its investment at 14.
constexpr std::size_t kDevelopmentAt = 6;
constexpr std::size_t kArmamentInvestmentAt = 14;
// A slot is a force byte followed by a share byte, so slot 1 starts at 18 + 2 = 20.
constexpr std::size_t kSlotAt = 18;
// Two bytes per category: category 2 lies at 49 + 2 * 2 = 53.
constexpr std::size_t kPriceLevelAt = 49;
constexpr std::size_t kWantedAt = 87;
constexpr std::size_t kConditionAt = 91;
// The missionary's town and good, one byte each, follow the last town's block. Unlike the offsets
// above, this one counts from the start of the body.
constexpr std::size_t kAdmanAt = kTownBytes * edition::kTownCount;

class TownSave : public test::TownTest {
protected:
    // The qualified call runs CTownElement's own Save even if a derived class overrides it, so the
    // body holds just the towns and the missionary.
    static std::vector<std::uint8_t> SaveTowns() {
        return SaveBody([](CSaveDataFile& f) { GetTownTable().CTownElement::Save(f); });
    }
    // Skips the header, so callers can use the offsets above as they stand. The index is not
    // checked and must lie within the body.
    static std::uint8_t& Body(std::vector<std::uint8_t>& bytes, std::size_t at) {
        return bytes[kSaveHeaderSize + at];
    }
};

void ExpectTownFromRecord(const CTown& town, const STownFixedRecord& f) {
    EXPECT_EQ(town.GetFlags(), f.flags);
    EXPECT_EQ(town.GetFacilityMask(), f.facilities);
    EXPECT_EQ(town.GetPosition(), f.position);
    EXPECT_EQ(town.GetArrivalPoint(), f.arrivalPoint);
    EXPECT_EQ(town.GetCultureIndex(), f.culture);
    for (int kind = 0; kind < 2; ++kind) {
        EXPECT_EQ(town.GetDegree(kind), f.degrees[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(town.GetPendingInvestment(kind), f.pending[static_cast<std::size_t>(kind)]);
    }
    // Shares are looked up by force and not by slot number, so an empty slot has to be passed
    // over.
    for (int i = 0; i < kInfluenceSlots; ++i) {
        const SInfluenceSlot& slot = f.influence[static_cast<std::size_t>(i)];
        if (slot.IsEmpty()) continue;
        EXPECT_EQ(town.GetShare(slot.force), slot.share);
    }
    for (int i = 0; i < kProductSlots; ++i) {
        EXPECT_EQ(town.GetProductStock(i), f.slots[static_cast<std::size_t>(i)].stock);
        EXPECT_EQ(town.GetFixedProductSlot(i).good, f.products[static_cast<std::size_t>(i)].good);
    }
    // Price levels are compared with the starting level 100, not with a field of the record.
    for (int c = 0; c < kPriceCategories; ++c)
        EXPECT_EQ(town.GetPriceLevel(c), 100);
    EXPECT_EQ(town.GetCondition(), f.condition);
    EXPECT_EQ(town.GetConditionAge(), f.conditionAge);
}

TEST_F(TownSave, ANewGameTakesEveryTownFromItsWorldsFixedRecord) {
    const std::vector<int> heroes =
        edition::kIsBase ? std::vector<int>{0, 3} : std::vector<int>{0, 4};
    for (int hero : heroes) {
        SCOPED_TRACE(hero);
        GetWorld().NewGame(SGameSeed(hero));
        // Heroes below 4 play in world 0, the others in world 1; the pair 0 and 4 therefore covers
        // both worlds.
        const int world = hero >= 4 ? 1 : 0;
        for (int t = 0; t < edition::kTownCount; ++t) {
            SCOPED_TRACE(t);
            const STownFixedRecord f =
                ParseFixedTownRecord(std::span<const std::uint8_t, kFixedTownRecordBytes>(
                    GetBuiltInTownRecord(world, t), kFixedTownRecordBytes));
            // The hero knows his start towns from the first day on.
            STownFixedRecord known = f;
            const auto start = GetHeroStartTowns(hero);
            // The flag is set on a copy, so the parsed record stays as it was read. A record that
            // already has the bit is not changed by this.
            if (std::find(start.begin(), start.end(), t) != start.end()) known.flags |= 0x02;
            ExpectTownFromRecord(GetTownTable().GetTown(t), known);
            // Compares addresses: the lookup must lead to the town's own record, not to an equal
            // copy.
            EXPECT_EQ(GetFixedTownRecord(t), &GetTownTable().GetTown(t).GetFixedRecord());
        }
        EXPECT_EQ(GetTownTable().GetAdman().GetTownIndex(), edition::kTownNone);
        EXPECT_EQ(GetTownTable().GetAdman().GetGood(), edition::kTradeGoodNone);
    }
    // The index one past the last town must give null.
    EXPECT_EQ(GetFixedTownRecord(edition::kTownCount), nullptr);
    EXPECT_EQ(GetTownTable().GetTown(0).GetName(), GetBuiltInTownName(0));
}

TEST_F(TownSave, AFixedRecordFromOutsideIsCheckedAsItIsRead) {
    std::array<std::uint8_t, kFixedTownRecordBytes> bytes{};
    // Writes the values to consecutive bytes from the given offset; bytes not written stay zero.
    auto put = [&](std::size_t at, std::initializer_list<std::uint8_t> values) {
        for (std::uint8_t v : values)
            bytes[at++] = v;
    };
    put(37, {30});                      // no such culture
    put(40, {200});                     // no such good
    put(76, {3, 0});                    // share 0: an empty slot
    put(78, {4, 150});                  // share above 100
    put(80, {40, 10});                  // no such force
    put(82, {0x20, 0x4e});              // development 20000
    put(88, {0xff, 0xff, 0xff, 0x7f});  // a pending investment past the cap
    put(126, {150, 250});               // no such good, level above 200
    put(130, {40});                     // no such condition
    // An unknown index becomes its "none" or normal value, while an amount that is too large is
    // cut to its limit. For example, 0x20 0x4e reads as 0x4e20 = 20000 and ends at kDegreeMax.
    const STownFixedRecord f = ParseFixedTownRecord(bytes);
    EXPECT_EQ(f.culture, kCultureNone);
    EXPECT_EQ(f.products[0].good, edition::kTradeGoodNone);
    EXPECT_TRUE(f.influence[0].IsEmpty());
    EXPECT_EQ(f.influence[1].force, 4);
    EXPECT_EQ(f.influence[1].share, 100);
    EXPECT_TRUE(f.influence[2].IsEmpty());
    EXPECT_EQ(f.degrees[0], kDegreeMax);
    EXPECT_EQ(f.pending[0], static_cast<std::uint32_t>(kPendingInvestmentMax));
    // Good and level are checked separately: good 150 is dropped, yet level 250 is still cut to
    // the limit.
    EXPECT_EQ(f.wanted[0].good, edition::kTradeGoodNone);
    EXPECT_EQ(f.wanted[0].level, kWantedLevelMax);
    EXPECT_EQ(f.condition, kConditionNormal);

    // A town without a culture must still answer its queries. Force 4 rules because its slot is
    // the only one left with a share.
    CTown& town = Setup(5, f);
    EXPECT_EQ(town.GetCulture(), nullptr);
    EXPECT_EQ(town.GetSeaAreaIndex(), kAnyArea);
    EXPECT_EQ(town.GetRulingForce(), 4);
    EXPECT_EQ(town.GetFacilityKeeperNumber(0), edition::kPersonNone);
}

TEST_F(TownSave, TheTownTableSavesAndLoadsByteIdentically) {
    CTownElement& towns = GetTownTable();
    // Several values have bytes that differ from each other, such as 0x1234, so a swapped byte
    // order shows up below.
    CTown& town = Held(3, {{4, 60}, {7, 30}});
    town.SetDiscovered(true);
    town.SetFacility(kFacilityChurch, true);
    town.SetDegree(kDevelopment, 0x1234);
    town.AddInvestment(kArmament, 4, 0x010203);
    town.SetWanted(31, 77);
    town.SetPriceLevel(2, 321);
    town.SetProductStock(1, 9);
    towns.GetTown(10).SetCondition(kConditionFirstShortage + 2, 4);
    towns.GetAdman().SetTown(3);
    towns.GetAdman().SetGood(12);

    const auto bytes = SaveTowns();
    // Field order: flags, facilities, development, its investment, armament, its investment,
    // the influence slots, product slots, price levels, wanted goods, condition and age.
    const std::size_t at = kTownBytes * 3 + kSaveHeaderSize;
    // The low byte of 0x1234 comes first, then the high one.
    EXPECT_EQ(bytes[at + kDevelopmentAt], 0x34);
    EXPECT_EQ(bytes[at + kDevelopmentAt + 1], 0x12);
    EXPECT_EQ(bytes[at + kArmamentInvestmentAt], 0x03);
    EXPECT_EQ(bytes[at + kSlotAt], 4);
    EXPECT_EQ(bytes[at + kSlotAt + 1], 60);
    EXPECT_EQ(bytes[at + kPriceLevelAt + 4], 321 & 0xff);
    EXPECT_EQ(bytes[at + kWantedAt], 31);
    EXPECT_EQ(bytes[at + kWantedAt + 1], 77);
    EXPECT_EQ(bytes[kSaveHeaderSize + kAdmanAt], 3);
    EXPECT_EQ(bytes.size(), kSaveHeaderSize + kAdmanAt + 2);

    // A new game overwrites the towns, so the values checked below can only come from the load.
    GetWorld().NewGame(SGameSeed(0));
    ASSERT_TRUE(LoadBody(bytes, [](CSaveDataFile& f) { GetTownTable().CTownElement::Load(f); }));
    EXPECT_EQ(SaveTowns(), bytes);
    EXPECT_EQ(towns.GetTown(3).GetShare(7), 30);
    EXPECT_EQ(towns.GetTown(10).GetConditionAge(), 4);
    EXPECT_EQ(towns.GetAdman().GetGood(), 12);
}

TEST_F(TownSave, ASavedValueOutOfItsRangeMarksTheLoadDamaged) {
    // One or more bytes to write over a good save, starting at the given body offset.
    struct Patch {
        std::string what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    };
    // Town offsets without a multiple of kTownBytes fall in town 0. The numbers are low byte
    // first: 0x10 0x27 is 10000, 0x80 0x96 0x98 0x00 is 10000000, one above the limit, and 0xf5
    // 0x01 is 501.
    const std::vector<Patch> patches = {
        {"a force outside the table", kSlotAt + 2, {30}},
        {"a share above 100", kSlotAt + 1, {101}},
        {"a share in an empty slot", kSlotAt + 5, {5}},
        {"one force in two slots", kSlotAt + 2, {4, 0}},
        {"development 10000", kDevelopmentAt, {0x10, 0x27}},
        {"an investment above 9999999", kArmamentInvestmentAt, {0x80, 0x96, 0x98, 0x00}},
        {"a price level 24", kPriceLevelAt, {24, 0}},
        {"a price level 501", kPriceLevelAt + 2, {0xf5, 0x01}},
        {"a good outside the table", kWantedAt, {107}},
        {"a wanted level 201", kWantedAt + 1, {201}},
        {"condition 13", kConditionAt, {13}},
        {"the missionary's town", kAdmanAt, {99}},
        {"the missionary's good", kAdmanAt + 1, {107}},
    };
    // The slot patches rely on this: slot 0 holds force 4 and the other slots are empty. Writing
    // force 4 into slot 1 then makes a duplicate, and a share in slot 2 has no force.
    ASSERT_EQ(SlotsOf(GetTownTable().GetTown(0)), (std::vector<std::pair<int, int>>{{4, 100}}));
    const auto sound = SaveTowns();
    // The unpatched bytes must load first; otherwise the damage seen below might not come from the
    // patch.
    ASSERT_TRUE(LoadBody(sound, [](CSaveDataFile& f) { GetTownTable().CTownElement::Load(f); }));
    for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.what);
        // Each patch starts from a fresh copy, so damage does not add up from case to case.
        auto bytes = sound;
        for (std::size_t i = 0; i < patch.bytes.size(); ++i)
            Body(bytes, patch.at + i) = patch.bytes[i];
        CSaveDataFile reader;
        ASSERT_TRUE(reader.OpenReadBytes(bytes));
        GetTownTable().CTownElement::Load(reader);
        EXPECT_TRUE(reader.IsDamaged());
    }
}

}  // namespace
}  // namespace nv7
