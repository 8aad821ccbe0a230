/*
 * Tests the monthly steps of the town table: prices, conditions, wants, the missionary, stock and
 * the rulers' income. A test sets up a few towns by hand, usually calls one step directly and
 * reads the towns afterwards; only the income test goes through Update with a calendar. The steps
 * draw random numbers, so results are checked as ranges, over many rounds, or with seeds whose
 * draws are worked out beforehand. Where a result depends on the other towns being out of play,
 * the test or the check is left out in the base edition.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/ring_string.h"
#include "town_test_fixture.h"
#include "world/calendar.h"

namespace nv7 {
namespace town_update_test {

constexpr int kNoGood = edition::kTradeGoodNone;
constexpr int kWarCategory = 16;

class TownUpdate : public test::TownTest {
protected:
    // A town with at least `count` route neighbours, all set up by `record`, and only they and
    // the town in use; answers the neighbours.
    std::vector<int> NeighbourhoodOf(int town, const STownFixedRecord& record, int count) {
        // The route table fills this buffer and returns how many entries count; the rest must not
        // be read as towns.
        std::array<std::uint8_t, kRouteNeighbourCapacity> list{};
        const int n = GetTownRoute().GetNeighbours(town, list);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one. The test goes on even with too few neighbours.
        EXPECT_GE(n, count);
        std::vector<int> neighbours(list.begin(), list.begin() + n);
        Setup(town, record);
        for (int t : neighbours)
            Setup(t, record);
        std::vector<int> inUse = neighbours;
        inUse.push_back(town);
        // All towns are switched off before the chosen ones are switched on, since Setup has
        // already put its towns in use through the record's flag.
        for (int t = 0; t < edition::kTownCount; ++t)
            GetTownTable().GetTown(t).SetInUse(false);
        for (int t : inUse)
            GetTownTable().GetTown(t).SetInUse(true);
        return neighbours;
    }
};

TEST_F(TownUpdate, AWarInItsFirstMonthSetsCategory16AndDriftsTowardFamine) {
    OnlyTownsInUse({5});
    CTown& town = Setup(5, Record());
    town.SetCondition(kConditionWar, 1);
    // The first month of a war puts category 16 at 150 before the drift. Integer division drops
    // the fraction, so -79 / 10 is -7, and the draw of 0 or 1 leaves 143 or 142.
    GetTownTable().UpdatePriceLevels();
    // 150, then toward the famine target 80: (80 - 150 - 9) / 10 - Random(2).
    EXPECT_GE(town.GetPriceLevel(kWarCategory), 142);
    EXPECT_LE(town.GetPriceLevel(kWarCategory), 143);
    // The same rule from a level of 100: category 5 moves by (80 - 100 - 9) / 10 = -2 and perhaps
    // one more, to 98 or 97. Category 0 has 80 to climb and gains at least 8.
    EXPECT_GE(town.GetPriceLevel(0), 108) << "famine target 180 for category 0";
    EXPECT_LE(town.GetPriceLevel(5), 98) << "famine target 80 for category 5";
}

TEST_F(TownUpdate, AnOldWarMayEndAndCheapenItsArms) {
    OnlyTownsInUse({5});
    CTown& town = Setup(5, Record());
    std::array<std::uint8_t, kRouteNeighbourCapacity> list{};
    const int n = GetTownRoute().GetNeighbours(5, list);
    // The draws of one month: the war's end (age 3 and above), the troubled town and its
    // neighbour while it lasts, and the chance of a new condition, which must not come here.
    bool ended = false;
    bool lasted = false;
    // Tries seeds until one has ended the war and another has let it go on. Each seed is used
    // twice: first to work out the draws, then to let UpdateConditions make the same ones.
    for (std::uint32_t seed = 1; seed < 200 && !(ended && lasted); ++seed) {
        SetRandomState(seed);
        const bool ends = Random(3) == 0;
        if (!ends) {
            // The results are not needed, but each draw moves the generator on. Without these two,
            // the next draw would not be the one that UpdateConditions uses for a new condition.
            Random(1);
            Random(n);
        }
        // Such a seed would bring a new condition and blur the result, so it is passed over.
        if (Random(10) == 0) continue;
        town.SetCondition(kConditionWar, 3);
        town.SetPriceLevel(kWarCategory, 200);
        // Goes back to the start of the sequence, as the draws above have used it up.
        SetRandomState(seed);
        GetTownTable().UpdateConditions();
        if (ends) {
            ended = true;
            EXPECT_EQ(town.GetCondition(), kConditionNormal);
            // The end of the war takes its category from 200 down to 80 in the same step.
            EXPECT_EQ(town.GetPriceLevel(kWarCategory), 80);
        } else {
            lasted = true;
            EXPECT_EQ(town.GetCondition(), kConditionWar);
            EXPECT_EQ(town.GetConditionAge(), 4);
            // While the war lasts, this step only ages it; price drift belongs to
            // UpdatePriceLevels.
            EXPECT_EQ(town.GetPriceLevel(kWarCategory), 200);
        }
    }
    // Without this check the test would pass even if no seed had reached one of the two branches.
    EXPECT_TRUE(ended && lasted);

    // A shortage ends at once and eases its category.
    town.SetCondition(10, 1);
    town.SetPriceLevel(GetShortageCategory(10), 100);
    GetTownTable().UpdateConditions();
    EXPECT_EQ(town.GetPriceLevel(GetShortageCategory(10)), 50);
}

TEST_F(TownUpdate, TroubleSpreadsToARouteNeighbour) {
    const std::vector<int> neighbours = NeighbourhoodOf(0, Record(), 1);
    GetTownTable().GetTown(0).SetCondition(kConditionPlague, 2);
    bool spread = false;
    // Whether the plague spreads in a given month is left to chance, so up to 40 months are tried.
    for (int round = 0; round < 40 && !spread; ++round) {
        GetTownTable().UpdateConditions();
        for (int t : neighbours) {
            const CTown& n = GetTownTable().GetTown(t);
            // An age of 0 or 1 marks a plague that has only just been caught.
            if (n.GetCondition() == kConditionPlague && n.GetConditionAge() <= 1) spread = true;
        }
        // Renews the source, which might otherwise recover or grow older and stop spreading during
        // the later rounds.
        GetTownTable().GetTown(0).SetCondition(kConditionPlague, 2);
    }
    EXPECT_TRUE(spread);
}

TEST_F(TownUpdate, ATroubledTownWithoutNeighboursKeepsItsTroubleToItself) {
    // (The base edition links its towns through the route cache, which no town can leave.)
    if (edition::kIsBase) GTEST_SKIP() << test::kTownsAlwaysInUse;
    // No route reaches the town: the spread step has no neighbour to draw and passes nothing
    // on (no other town, town 0 least of all, catches the trouble).
    GetTownRoute() = CTownRoute{};
    OnlyTownsInUse({5});
    CTown& town = Setup(5, Record());
    for (int round = 0; round < 50; ++round) {
        // Set again in each round, so that every round starts with a famine that could spread.
        town.SetCondition(kConditionFamine, 1);
        GetTownTable().UpdateConditions();
        for (int t = 0; t < edition::kTownCount; ++t) {
            if (t == 5) continue;
            EXPECT_EQ(GetTownTable().GetTown(t).GetCondition(), kConditionNormal) << t;
        }
    }
}

TEST_F(TownUpdate, SpreadingNeverOverwritesAGrowingWant) {
    // The source and its neighbours share culture 0, because a want does not pass to another
    // culture.
    STownFixedRecord r = Record(0);
    const std::vector<int> neighbours = NeighbourhoodOf(0, r, 2);
    CTown& source = GetTownTable().GetTown(0);
    const int good = 40;
    source.SetWanted(good, 100);
    // Levels 21-159 are protected; an empty entry, 20 or less, or 160 and more take the want.
    const std::vector<int> levels = {0, 20, 21, 159, 160, 200};
    int spreads = 0;
    // The levels move on by one place per round, so each neighbour meets all six within six
    // rounds. Neighbour 1 in round 3, for example, gets levels[4] = 160.
    for (int round = 0; round < 60; ++round) {
        for (std::size_t i = 0; i < neighbours.size(); ++i) {
            CTown& n = GetTownTable().GetTown(neighbours[i]);
            const int level = levels[(i + static_cast<std::size_t>(round)) % levels.size()];
            n.ClearWanted();
            // The neighbour's own want is for good 41 and the source's for 40, so the good shows
            // afterwards whether the want was replaced. Level 0 leaves the entry empty.
            if (level > 0) n.SetWanted(41, level);
        }
        GetTownTable().SpreadWants();
        for (std::size_t i = 0; i < neighbours.size(); ++i) {
            const CTown& n = GetTownTable().GetTown(neighbours[i]);
            // Works out the level the neighbour had before the step, with the same index as above.
            const int level = levels[(i + static_cast<std::size_t>(round)) % levels.size()];
            if (level > 20 && level < 160) {
                EXPECT_EQ(n.GetWantedEntry(0)->good, 41) << "level " << level;
            } else if (n.GetWantedEntry(0)->good == good) {
                // A want that has spread starts at 20, whatever level the source has, here 100.
                EXPECT_EQ(n.GetWantedEntry(0)->level, 20);
                ++spreads;
            }
        }
    }
    // The checks above also hold when nothing spreads, so at least one spread has to be seen.
    EXPECT_GT(spreads, 0);
    // A neighbour of another culture or in trouble never takes it.
    CTown& foreign = Setup(neighbours[0], Record(5));
    CTown& troubled = GetTownTable().GetTown(neighbours[1]);
    troubled.SetCondition(kConditionPlague, 1);
    for (int round = 0; round < 40; ++round)
        GetTownTable().SpreadWants();
    EXPECT_EQ(foreign.FindWantedEntry(good), kNoWantedEntry);
    EXPECT_EQ(troubled.FindWantedEntry(good), kNoWantedEntry);
}

TEST_F(TownUpdate, RandomWantsNeedATradableGood) {
    OnlyTownsInUse({5});
    CTown& town = Setup(5, Record());
    // One call may plant nothing, so it is repeated until the town has a want, at most 200 times.
    for (int round = 0; round < 200 && town.CountWanted() == 0; ++round)
        GetTownTable().PlantRandomWant();
    // In the base edition all towns stay in use and the want may land in another one, so only the
    // other edition can count on this town.
    if constexpr (!edition::kIsBase) {
        ASSERT_EQ(town.CountWanted(), 1);
        EXPECT_EQ(town.GetWantedEntry(0)->level, 1);
    }

    // No good tradable anywhere: the draws end and nothing is planted.
    town.ClearWanted();
    for (int g = 0; g < edition::kTradeGoodCount; ++g)
        GetTradingItemTable().GetTradingItem(g).flags = 0;
    for (int round = 0; round < 20; ++round)
        GetTownTable().PlantRandomWant();
    EXPECT_EQ(town.CountWanted(), 0);
    GetTownTable().GetAdman().SetTown(5);
    GetTownTable().MoveMissionary();
    // With nothing tradable the missionary has no good to take, even though he is placed in a
    // town.
    EXPECT_EQ(GetTownTable().GetAdman().GetGood(), kNoGood);
}

TEST_F(TownUpdate, WantsGrowByTheirTraitsUntilTheyEnd) {
    OnlyTownsInUse({5});
    CTown& town = Setup(5, Record(3));  // traits 3 and 2
    town.SetWanted(31, 50);
    town.SetSecondWanted(22, 199);
    // One month adds the trait to the level: 50 + 3 = 53. From 199 either trait leads past 200, to
    // 201 or 202, and the entry is cleared.
    GetTownTable().GrowWants();
    EXPECT_EQ(town.GetWantedLevel(31), 53);
    EXPECT_EQ(town.FindWantedEntry(22), kNoWantedEntry) << "grown past 200";
}

TEST_F(TownUpdate, TheMissionaryWandersAndFollowsTheHero) {
    if (edition::kIsBase) GTEST_SKIP() << test::kTownsAlwaysInUse;
    OnlyTownsInUse({5, 6});
    Setup(5, Record());
    Setup(6, Record());
    CAdman& adman = GetTownTable().GetAdman();
    GetTownTable().MoveMissionary();
    EXPECT_TRUE(adman.GetTownIndex() == 5 || adman.GetTownIndex() == 6);
    EXPECT_TRUE(adman.IsInUse()) << "he takes a tradable good";

    CFleet& hero = *GetHeroFleet();
    // Puts the hero's fleet ashore in town 6, where the missionary is expected to follow.
    hero.SetTownByte(6);
    hero.SetFlag(CFleet::kAtSea, false);
    if constexpr (edition::kIsBase) {
        STownHooks hooks = SetTownHooks({});
        STownHooks aboard = hooks;
        aboard.sailsWithHeroFleet = [](int person) { return person == 74; };
        SetTownHooks(aboard);
        GetTownTable().MoveMissionary();
        SetTownHooks(hooks);
    } else {
        // With player flag 0x04 set, the missionary goes where the hero's fleet is: into its town
        // while it is ashore, and into no town once it is at sea.
        GetPersonTable().GetPlayerPerson().SetPlayerFlags(0x04);
        GetTownTable().MoveMissionary();
    }
    EXPECT_EQ(adman.GetTownIndex(), 6);
    hero.SetFlag(CFleet::kAtSea, true);
    if constexpr (!edition::kIsBase) {
        GetTownTable().MoveMissionary();
        EXPECT_EQ(adman.GetTownIndex(), edition::kTownNone) << "at sea with the hero";
    }
}

TEST_F(TownUpdate, MonthlyPricesFollowTheCondition) {
    OnlyTownsInUse({5});
    CTown& town = Setup(5, Record(3));
    // The bounds leave room for the random part of the drift. A shortage has equal bounds because
    // its category stands at exactly 150.
    struct Case {
        int condition;
        int category;
        int low;
        int high;
    };
    const std::vector<Case> cases = {
        {kConditionBoom, 0, 104, 105},          {kConditionRecession, 0, 97, 98},
        {kConditionFirstShortage, 1, 150, 150}, {kConditionNormal, 0, 99, 101},
        {kConditionPlague, 5, 95, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // Age 2 keeps the first month's jump out of the result, and resetting all levels to 100
        // lets each case start from the same point.
        town.SetCondition(c.condition, 2);
        for (int cat = 0; cat < kPriceCategories; ++cat)
            town.SetPriceLevel(cat, 100);
        GetTownTable().UpdatePriceLevels();
        EXPECT_GE(town.GetPriceLevel(c.category), c.low);
        EXPECT_LE(town.GetPriceLevel(c.category), c.high);
    }

    // A want below 120 dears its category; one at 120 or more may cheapen it.
    town.ResetCondition();
    const int category = GetTradingItemTable().GetTradingItem(31).category;
    for (int cat = 0; cat < kPriceCategories; ++cat)
        town.SetPriceLevel(cat, 100);
    town.SetWanted(31, 50);
    GetTownTable().UpdatePriceLevels();
    // The bound is 106, while a normal month alone reaches at most 101, so the rise must come from
    // the want.
    EXPECT_GE(town.GetPriceLevel(category), 100 + 3 + 4 - 1);
    town.SetWanted(31, 150);
    // Reset because the month before has raised it; 101 is then the most a normal month gives
    // without a push from the want.
    town.SetPriceLevel(category, 100);
    GetTownTable().UpdatePriceLevels();
    EXPECT_LE(town.GetPriceLevel(category), 101);
}

TEST_F(TownUpdate, EachMonthRestocksItsCategories) {
    OnlyTownsInUse({5});
    // Goods of categories 2 (odd months), 7 (even months) and 6 (every third month).
    auto goodOf = [](int category) {
        for (int g = 0; g < edition::kTradeGoodCount; ++g) {
            const CTradingItem& good = GetTradingItemTable().GetTradingItem(g);
            if (good.category == category && good.IsTradable()) return g;
        }
        return -1;
    };
    STownFixedRecord r = Record(0, 1000);
    r.products[0] = {goodOf(2), 0, 10};
    r.products[1] = {goodOf(7), 0, 10};
    r.products[2] = {goodOf(6), 0, 10};
    ASSERT_GE(r.products[0].good, 0);
    ASSERT_GE(r.products[1].good, 0);
    ASSERT_GE(r.products[2].good, 0);
    CTown& town = Setup(5, r);
    // Rows are months counted from 0, columns the product slots with categories 2, 7 and 6. Row 0
    // is thus the first, odd month, and row 2 the third, in which both category 2 and category 6
    // are due.
    const std::vector<std::array<bool, 3>> restocked = {
        {true, false, false}, {false, true, false}, {true, false, true}};
    for (int month = 0; month < 3; ++month) {
        // Emptied before each month, so any stock found afterwards was added by this call.
        for (int i = 0; i < 3; ++i)
            town.SetProductStock(i, 0);
        GetTownTable().DevelopAndRestock(month);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(town.GetProductStock(i) > 0,
                      restocked[static_cast<std::size_t>(month)][static_cast<std::size_t>(i)])
                << "month " << month << " slot " << i;
        }
    }
}

TEST_F(TownUpdate, RulersArePaidAtTheMonthsEnd) {
    if (edition::kIsBase) GTEST_SKIP() << test::kTownsAlwaysInUse;
    const int hero = HeroForceIndex();
    OnlyTownsInUse({5, 6, 7, 8});
    STownFixedRecord r = Record(0, 1000);
    r.influence[0] = {static_cast<std::uint8_t>(hero), 100};
    Setup(5, r);
    // The hero's force holds a normal town and a booming one, both at development 1000, so the two
    // payments can be told apart.
    Setup(6, r).SetCondition(kConditionBoom, 1);
    r.influence[0] = {7, 100};
    Setup(7, r).SetCondition(kConditionRecession, 1);
    r.influence[0] = {7, 99};
    Setup(8, r);
    // Force 7 starts at the cap, so its income must not carry its money beyond that.
    GetForceTable().GetForce(7).AddMoney(kForceMoneyCap);

    // The month has 48 * 31 = 1488 ticks counted from 0, so 1487 is the last and 1486 comes one
    // too early.
    GetTownTable().Update(SCalendar(48 * 31 - 2));
    EXPECT_EQ(GetForceTable().GetForce(hero).GetMoney(), 0u) << "not the month's last tick";
    GetTownTable().Update(SCalendar(48 * 31 - 1));
    // The normal town pays 100 and the boom half as much again, 150.
    EXPECT_EQ(GetForceTable().GetForce(hero).GetMoney(), 100u + 150u);
    EXPECT_EQ(GetForceTable().GetForce(7).GetMoney(), kForceMoneyCap);
    const auto shown = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    // Only the hero's income is announced, in one message with the sum of both towns, 250. An
    // ASSERT, because the next lines read the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, CTownElement::kMessageIncome);
    EXPECT_EQ(shown[0].args[1].text, FullWidthNumber(250));
}

}  // namespace town_update_test
}  // namespace nv7
