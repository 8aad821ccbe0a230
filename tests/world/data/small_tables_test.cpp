/*
 * Checks small world tables against known records: villages, ruins, cultures, birthday signs and
 * town persons. The village, ruin and culture tests share one fixture that swaps in a recording
 * link object, so the area power a discovery pays out can be read back. Villages and cultures also
 * go through a round trip: change a value, save it, start a new game, then load and compare. The
 * sign and town person lookups need no world and run as plain tests.
 */
#include <gtest/gtest.h>

#include "world/data/authored_world.h"
#include "world/person/item_links.h"
#include "world/town/village_element.h"
#include "world/world_test_fixture.h"
#include "world/zodiac.h"

namespace nv7 {
namespace {

// Stands in for the item links and records what a discovery reports. The area keeps the last
// call's value while the power adds up over calls, so a second payout would show in the sum.
// Returning the amount tells the caller that all of it was credited.
class PowerLinks : public CItemLinks {
public:
    int hero = 0;
    int area = -1;
    int power = 0;
    int GetHero() override { return hero; }
    int AddHeroAreaPower(int seaArea, int amount) override {
        area = seaArea;
        power += amount;
        return amount;
    }
};

class SmallTablesTest : public test::WorldTest {
protected:
    // The default initializer of previous_ runs before this body, so the pointer stored here is
    // kept.
    SmallTablesTest() { previous_ = BindItemLinks(&links_); }
    // The old links must be bound again here, while links_ is still alive; afterwards the binding
    // would point into a destroyed fixture.
    ~SmallTablesTest() override { BindItemLinks(previous_); }
    PowerLinks links_;
    CItemLinks* previous_ = nullptr;
};

TEST_F(SmallTablesTest, VillagesKnowTheirPlaceAndCovers) {
    const CVillage& first = GetVillageTable().GetVillage(0);
    EXPECT_EQ(first.GetPosition(), (SWorldPoint{4880, 2304}));
    EXPECT_EQ(first.GetSeaArea(), 5);
    EXPECT_EQ(first.GetGrade(), 10);
    SWorldPoint at;
    SWorldPoint size;
    ASSERT_TRUE(first.GetMapCover(0, at, size));
    // In plain numbers the cover is at 4064, 0 and measures 4544 by 3008.
    EXPECT_EQ(at, (SWorldPoint{254 * 16, 0}));
    EXPECT_EQ(size, (SWorldPoint{284 * 16, 188 * 16}));
    EXPECT_FALSE(first.GetMapCover(1, at, size));  // width 0: absent
    EXPECT_FALSE(first.GetMapCover(2, at, size));
    // Village 14 does have a cover 1, so the refusal for village 0 above comes from its record,
    // not from the index.
    EXPECT_TRUE(GetVillageTable().GetVillage(14).GetMapCover(1, at, size));
}

TEST_F(SmallTablesTest, KnownVillagesAreSavedAndClearedByANewGame) {
    CVillageElement& villages = GetVillageTable();
    villages.GetVillage(3).SetKnown(true);
    villages.SetKnown(23, true);
    villages.SetKnown(24, true);  // no such village
    EXPECT_TRUE(villages.GetVillage(3).IsKnown());
    // Village n is bit n, which makes 0x00800008 here; the call for village 24 must leave no bit
    // behind.
    EXPECT_EQ(villages.GetKnownMask(), (1u << 3) | (1u << 23));
    const auto bytes = SaveBody([&](CSaveDataFile& f) { villages.CVillageElement::Save(f); });

    // Emptying the mask first proves that the bits seen after the load come from the saved bytes.
    villages.NewGame(SGameSeed(0));
    EXPECT_EQ(villages.GetKnownMask(), 0u);
    ASSERT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) { villages.CVillageElement::Load(f); }));
    EXPECT_EQ(villages.GetKnownMask(), (1u << 3) | (1u << 23));

    auto damaged = bytes;
    // The mask starts at byte 256 of the body, low byte first, so 0x80 in its byte 3 is bit 3 * 8
    // + 7 = 31. Load must refuse a mask with such a bit.
    damaged[256 + 3] = 0x80;  // bit 31: no village
    EXPECT_FALSE(LoadBody(damaged, [&](CSaveDataFile& f) { villages.CVillageElement::Load(f); }));
}

TEST_F(SmallTablesTest, RuinRewardsByFacilityAndSeaArea) {
    struct Case {
        int facility;
        int seaArea;
        int reward;
    };
    // The zero cases change one key at a time: facilities 8 and 12 fail in area 4, where 10 and 11
    // pay, and facility 11 fails in area 7 though it pays in 1 and 4.
    const Case cases[] = {{9, 0, 3},   {9, 2, 5},  {9, 6, 10}, {9, 5, 15}, {10, 4, 1},
                          {11, 4, 20}, {11, 1, 5}, {8, 4, 0},  {12, 4, 0}, {11, 7, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RemainsReward(c.facility, c.seaArea), c.reward) << c.facility << " " << c.seaArea;
}

TEST_F(SmallTablesTest, ARuinRewardsOnceDoubledForTheFirstHero) {
    // A town of the East Asian sea area (4 or 5 both take column 3).
    int town = -1;
    // The scan ends at the first match. Without one, town stays -1 and the assertion below stops
    // the test before the value is used as a town.
    for (int t = 0; t < edition::kTownCount && town < 0; ++t)
        if (GetBuiltInCultureSeaArea(GetBuiltInTownCulture(t)) == 4) town = t;
    ASSERT_GE(town, 0);
    // The hero's number also picks the ruin, so hero 1 finds one that hero 0 has not used up.
    for (const int hero : {0, 1}) {
        links_.hero = hero;
        // The recorder sums its calls, so the first hero's payout has to be cleared.
        links_.power = 0;
        CRemains& ruin = GetRemainsTable().GetRemains(hero);
        // Facility 11 in area 4 is worth 20. Hero 0 gets 2 * 20 = 40 except in the base edition;
        // hero 1 gets the plain 20.
        const int expected = hero == 0 && !edition::kIsBase ? 40 : 20;
        EXPECT_EQ(ruin.Discover(town, 11), expected);
        EXPECT_EQ(links_.power, expected);
        EXPECT_EQ(links_.area, 4);
        // The second discovery returns 0, and the unchanged sum shows that no more power was
        // credited either.
        EXPECT_EQ(ruin.Discover(town, 11), 0);
        EXPECT_EQ(links_.power, expected);
        EXPECT_TRUE(GetRemainsTable().IsDiscovered(hero));
    }
    // An index one past the last ruin is answered with false.
    EXPECT_FALSE(GetRemainsTable().IsDiscovered(CRemainsElement::kCount));
    EXPECT_FALSE(GetRemainsTable().GetRemains(0).GetName().empty());
}

TEST_F(SmallTablesTest, CulturesStartFromTheirRecordsAndSaveTheirPrices) {
    CCulture& first = GetCultureTable().GetCulture(0);
    EXPECT_EQ(first.GetSeaArea(), 0);
    EXPECT_EQ(first.GetTrait(0), 7);
    EXPECT_EQ(first.GetTrait(1), 4);
    EXPECT_EQ(first.GetPrice(0), 800);
    EXPECT_EQ(first.GetPrice(1), 1230);
    EXPECT_EQ(first.GetPrice(2), 1550);
    // The first index after the goods has no price and gives 0.
    EXPECT_EQ(first.GetPrice(edition::kTradeGoodCount), 0);

    first.SetPrice(1, 70000);  // clamped to the field
    // Cutting 70000 to 16 bits would give 4464; the setter must stop at 65535 instead.
    EXPECT_EQ(first.GetPrice(1), 65535);
    const auto bytes =
        SaveBody([&](CSaveDataFile& f) { GetCultureTable().CCultureElement::Save(f); });
    GetCultureTable().NewGame(SGameSeed(0));
    ASSERT_TRUE(
        LoadBody(bytes, [&](CSaveDataFile& f) { GetCultureTable().CCultureElement::Load(f); }));
    EXPECT_EQ(first.GetPrice(1), 65535);
    // Saving again and comparing all bytes also catches fields that the single price check does
    // not look at.
    EXPECT_EQ(SaveBody([&](CSaveDataFile& f) { GetCultureTable().CCultureElement::Save(f); }),
              bytes);
}

TEST(Zodiac, SignsOfBirthdays) {
    struct Case {
        int month;
        int day;
        int sign;
    };
    // Months count from 0, so 11 is December. Three pairs straddle a change of sign, such as days
    // 17 and 18 of month 1. Sign 0 spans the new year: it begins on day 21 of month 11 and lasts
    // through day 19 of month 0.
    const Case cases[] = {{1, 17, 1}, {1, 18, 2}, {11, 21, 0}, {11, 20, 11},
                          {0, 19, 0}, {0, 20, 1}, {6, 22, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(GetZodiacSignOfDate(c.month, c.day), c.sign) << c.month << "/" << c.day;

    // An assertion, because the next line dereferences the record.
    ASSERT_NE(GetZodiacRecord(0), nullptr);
    EXPECT_EQ(GetZodiacRecord(0)->name, "魔羯座");
    EXPECT_EQ(GetZodiacRecord(7)->GetGrowth(2), 2);
    EXPECT_EQ(GetZodiacRecord(7)->GetGrowth(6), 0);
    // Signs run from 0 to 11; an index on either side gives null.
    EXPECT_EQ(GetZodiacRecord(12), nullptr);
    EXPECT_EQ(GetZodiacRecord(-1), nullptr);
}

TEST(TownPersons, FindTheRecordOfATown) {
    // A town without a record gives an empty optional, not a pair of default values.
    EXPECT_FALSE(FindTownPersonItem(1).has_value());
    const auto found = FindTownPersonItem(7);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->person, 214);
    EXPECT_EQ(found->item, 127);
    EXPECT_EQ(FindTownPersonItem(54)->item, 137);
}

}  // namespace
}  // namespace nv7
