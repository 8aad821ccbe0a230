/*
 * Checks a town's market: prices, product grades, stock and quotas, price levels, wanted goods,
 * town conditions and the missionary who plants a want. The fixture picks a tradable good, and
 * Market rebuilds town 5 to offer it in slot 0. A price starts from a base and is scaled by the
 * price level of the good's category, by how strongly the good is wanted and by a rate, then held
 * between 1 and 999999. Wanted goods, price levels and conditions stay on the town between calls,
 * so the tests reset them where steps must not affect each other. Where results vary by chance,
 * the checks accept a range and repeat.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "town_test_fixture.h"
#include "world/town/culture_element.h"

namespace nv7 {
namespace town_market_test {

constexpr int kNoGood = edition::kTradeGoodNone;

class TownMarket : public test::TownTest {
protected:
    TownMarket() {
        // A tradable good and its category to price with.
        CTradingItemElement& goods = GetTradingItemTable();
        // good_ starts at -1, which keeps the scan running until the first tradable good; the data
        // must contain one, because good_ is used as an index next.
        for (int g = 0; g < edition::kTradeGoodCount && good_ < 0; ++g)
            if (goods.GetTradingItem(g).IsTradable()) good_ = g;
        category_ = goods.GetTradingItem(good_).category;
    }

    CTradingItem& Good(int g) { return GetTradingItemTable().GetTradingItem(g); }

    // A town offering good_ in slot 0 (required development `required`, base quantity 40,
    // base price 1000) at the given development.
    CTown& Market(int development, int required = 0) {
        STownFixedRecord r = Record(0, development);
        r.products[0] = {good_, required, 40};
        r.slots[0].price = 1000;
        return Setup(5, r);
    }

    int good_ = -1;
    int category_ = 0;
};

// A want counts from level 21: the factor is 100 + level percent up to 100 and 300 - level beyond
// it, so 21 gives 121, 150 gives 150 and 199 gives 101. Rates 1 to 5 give 150, 130, 120, 110 and
// 100 percent. Both multiply: level 100 at rate 1 is 1000 x 2 x 1.5 = 3000.
TEST_F(TownMarket, WantedLevelsAndRatesScaleThePrice) {
    CTown& town = Market(1000);
    struct Case {
        int level;
        int rate;
        std::uint32_t price;
    };
    // Base 1000 at level 100: the wanted factor and the rate factor, each in percent.
    const std::vector<Case> cases = {
        {0, 0, 1000},   {20, 0, 1000},  {21, 0, 1210},  {100, 0, 2000}, {150, 0, 1500},
        {199, 0, 1010}, {200, 0, 1000}, {0, 1, 1500},   {0, 2, 1300},   {0, 3, 1200},
        {0, 4, 1100},   {0, 5, 1000},   {100, 1, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " rate " << c.rate);
        // Level 0 in the table means no want at all, so the want of the case before has to go
        // first.
        town.ClearWanted();
        if (c.level > 0) town.SetWanted(good_, c.level);
        EXPECT_EQ(town.ComputePrice(1000, good_, c.rate), c.price);
    }
    town.ClearWanted();
    GetTradingItemTable().SetMonopolyGood(good_);
    EXPECT_EQ(town.ComputePrice(1000, good_, 1), 2000u) << "the monopoly good at rate 1";
}

TEST_F(TownMarket, PricesStayWithinOneAndTheCap) {
    CTown& town = Market(1000);
    // A base of 0 still costs 1, so no good is ever free.
    EXPECT_EQ(town.ComputePrice(0, good_, 0), 1u);
    EXPECT_EQ(town.ComputePrice(50, good_, 0), 50u);
    // 200 x (200 x 500 x 65535 / 100) / 10000 would pass 32 bits on the way; it is the cap.
    GetTradingItemTable().SetMonopolyGood(good_);
    town.SetPriceLevel(category_, kPriceLevelMax);
    town.SetWanted(good_, 100);
    EXPECT_EQ(town.ComputePrice(65535, good_, 1), 999999u);
    town.SetPriceLevel(category_, kPriceLevelMin);
    // At the lowest level, 25 percent, the two doublings cancel out and the price is 65535 again,
    // well under the cap.
    EXPECT_EQ(town.ComputePrice(65535, good_, 1), 200u * (200u * 25u * 65535u / 100u) / 10000u);

    std::uint32_t price = 999999;
    const std::vector<std::pair<int, std::uint32_t>> conditions = {{kConditionWar, 1999998},
                                                                   {kConditionBoom, 1199998},
                                                                   {kConditionRecession, 799999},
                                                                   {kConditionPlague, 999999},
                                                                   {kConditionNormal, 999999}};
    for (const auto& [condition, expected] : conditions) {
        town.SetCondition(condition, 1);
        price = 999999;
        // The price is changed in place and may pass the cap of ComputePrice: war doubles it and a
        // boom adds a fifth. Fractions are dropped, so four fifths of 999999 in a recession is
        // 799999.
        town.ApplyConditionToPrice(price);
        EXPECT_EQ(price, expected) << "condition " << condition;
    }
}

TEST_F(TownMarket, TheTownAsksBySlotAndPaysByCulture) {
    CTown& town = Market(1000);
    const CCulture* culture = town.GetCulture();
    ASSERT_NE(culture, nullptr);
    EXPECT_EQ(town.GetBuyingPrice(good_, 0), 1000u) << "the slot's base price";
    // The same good has two bases: the slot's price when the town sells it, and the price of the
    // town's culture when the town buys it.
    EXPECT_EQ(town.GetSellingPrice(good_, 0), static_cast<std::uint32_t>(culture->GetPrice(good_)));
    int other = -1;
    for (int g = 0; g < edition::kTradeGoodCount && other < 0; ++g)
        if (g != good_) other = g;
    EXPECT_EQ(town.GetBuyingPrice(other, 0), Good(other).standardPrice) << "not offered here";
    // The grade of the slot serves as the rate, so a better grade makes the good dearer.
    EXPECT_EQ(town.GetProductSlotPrice(0), town.ComputePrice(1000, good_, town.GetProductGrade(0)));
}

// Grade 1 is the best and 5 the lowest that can be sold; 6 means the slot is not available.
// Development 999 against a required 1000 already gives 6, and 9999 against 0 stops at 1.
TEST_F(TownMarket, GradesFollowTheDevelopmentAboveTheRequirement) {
    Good(good_).gradeStep = 100;
    struct Case {
        int development;
        int required;
        int grade;
    };
    const std::vector<Case> cases = {
        {1300, 1000, 3}, {1000, 1000, 5}, {999, 1000, 6}, {9999, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.development);
        EXPECT_EQ(Market(c.development, c.required).GetProductGrade(0), c.grade);
    }
    // A step of 0 cannot be divided by; the grade then stays at 5 however far the development is
    // above the requirement.
    Good(good_).gradeStep = 0;
    EXPECT_EQ(Market(1300, 1000).GetProductGrade(0), 5);
    EXPECT_EQ(Market(1300, 1000).GetProductGrade(1), 6) << "an empty slot";
    Good(good_).flags = 0;
    EXPECT_EQ(Market(1300, 1000).GetProductGrade(0), 6) << "a good not tradable";
    EXPECT_EQ(GetTownTable().GetTown(5).FindProductSlot(good_), kNoProductSlot);
    // With true the slot counts as empty while its good is closed to trade; with false the good it
    // holds is still returned.
    EXPECT_EQ(GetTownTable().GetTown(5).GetProduct(0, true), kNoGood);
    EXPECT_EQ(GetTownTable().GetTown(5).GetProduct(0, false), good_);
}

TEST_F(TownMarket, RestockFollowsDevelopmentAndFitsTheStock) {
    CTown& town = Market(5000);
    // 40 x (5000 / 50 + 100) / 100 = 80, so development 5000 doubles the base quantity.
    EXPECT_EQ(town.GetProductRestock(0), 80);
    town.SetProductBought(0, 7);
    // Restocking also clears the bought count, which opens the buyers' quotas again.
    town.RestockProduct(0);
    EXPECT_EQ(town.GetProductStock(0), 80);
    EXPECT_EQ(town.GetProductBought(0), 0);
    // Taking 100 from a stock of 80 stops at 0; a plain byte would wrap round to a large stock.
    town.ReduceProductStock(0, 100);
    EXPECT_EQ(town.GetProductStock(0), 0);

    // The mask has one bit per category. Here the bits are all set except the good's own, so its
    // slot must be passed over.
    town.RestockByCategory(~(1u << category_));
    EXPECT_EQ(town.GetProductStock(0), 0) << "another category's month";
    town.RestockByCategory(1u << category_);
    EXPECT_EQ(town.GetProductStock(0), 80);

    // 250 x (9999 / 50 + 100) / 100 = 747 units: the stock byte holds 255 of them.
    STownFixedRecord r = Record(0, 9999);
    r.products[0] = {good_, 0, 250};
    CTown& big = Setup(6, r);
    big.RestockProduct(0);
    EXPECT_EQ(big.GetProductStock(0), 255);
}

TEST_F(TownMarket, ABuyerGetsItsShareOfTheBaseQuantity) {
    const int hero = HeroForceIndex();
    STownFixedRecord r = Record(0, 1000);
    r.products[0] = {good_, 0, 40};
    r.influence[0] = {static_cast<std::uint8_t>(hero), 50};
    r.influence[1] = {7, 50};
    CTown& town = Setup(5, r);
    town.SetProductStock(0, 100);
    town.SetProductBought(0, 15);
    // The quota is the share of the base quantity, 40 x 50 / 100 = 20. With 15 bought, 5 remain;
    // the stock limits that further, and 30 bought gives 0 rather than a negative amount.
    EXPECT_EQ(town.GetBuyableAmount(0, hero), 5);
    town.SetProductStock(0, 3);
    EXPECT_EQ(town.GetBuyableAmount(0, hero), 3);
    town.SetProductBought(0, 30);
    EXPECT_EQ(town.GetBuyableAmount(0, hero), 0);
    // Another force leaves what the hero's force could still claim: 40 x 50 / 100.
    town.SetProductBought(0, 0);
    town.SetProductStock(0, 30);
    // Of 30 in stock, 20 are held back for the hero's force, which leaves 10 although force 7's
    // own quota is 20. With 15 in stock nothing is left over.
    EXPECT_EQ(town.GetBuyableAmount(0, 7), 10);
    town.SetProductStock(0, 15);
    EXPECT_EQ(town.GetBuyableAmount(0, 7), 0);
    EXPECT_EQ(town.GetBuyableAmount(0, 9), 0) << "no share, no quota";
}

TEST_F(TownMarket, DealsAndDriftMoveThePriceLevelsWithinTheirBounds) {
    CTown& town = Market(1000);
    // The level starts at 100. However small a deal is, it moves the level by 1, and however
    // large, by no more than 13.
    town.RaisePriceLevelAfterPurchase(category_, 1, 1);
    EXPECT_EQ(town.GetPriceLevel(category_), 101) << "at least one step";
    town.RaisePriceLevelAfterPurchase(category_, 1000, 1000000);
    EXPECT_EQ(town.GetPriceLevel(category_), 114) << "at most 13 steps";
    town.LowerPriceLevelAfterSale(category_, 1000, 1000000);
    EXPECT_EQ(town.GetPriceLevel(category_), 101);
    town.SetPriceLevel(category_, 30);
    // 30 - 13 would be 17, so the level stops at its lower bound of 25.
    town.LowerPriceLevelAfterSale(category_, 1000, 1000000);
    EXPECT_EQ(town.GetPriceLevel(category_), kPriceLevelMin);
    town.SetPriceLevel(category_, 495);
    town.RaisePriceLevel(category_, 50);
    EXPECT_EQ(town.GetPriceLevel(category_), kPriceLevelMax);

    struct Case {
        int level;
        int target;
        int low;
        int high;
    };
    // The drift covers about a tenth of the gap, with up to one step of chance: 100 to 200 moves
    // by 10 or 11. A small gap still moves, 30 to 25 by 1 or 2. On target the level wavers by 1,
    // but not past a bound.
    const std::vector<Case> drifts = {
        {100, 200, 110, 111}, {200, 100, 189, 190}, {100, 100, 99, 101},
        {25, 25, 25, 26},     {500, 500, 499, 500}, {30, 25, 28, 29},
    };
    for (int round = 0; round < 20; ++round) {
        for (const Case& d : drifts) {
            // The level is set again before each drift; otherwise the moves would add up and leave
            // the expected range.
            town.SetPriceLevel(3, d.level);
            town.DriftPriceLevel(3, d.target);
            EXPECT_GE(town.GetPriceLevel(3), d.low) << d.level << " to " << d.target;
            EXPECT_LE(town.GetPriceLevel(3), d.high) << d.level << " to " << d.target;
        }
    }
}

TEST_F(TownMarket, WantedGoodsGrowEndAndMakeRoom) {
    CTown& town = Market(1000);
    EXPECT_EQ(town.ChooseWantedSlot(), 0);
    town.SetWanted(31, 150);
    EXPECT_EQ(town.ChooseWantedSlot(), 1);
    town.SetSecondWanted(22, 190);
    // With both entries taken, the choice falls on entry 1, whose want at 190 is nearer its end
    // than the 150 of entry 0.
    EXPECT_EQ(town.ChooseWantedSlot(), 1);
    EXPECT_EQ(town.CountWanted(), 2);
    EXPECT_EQ(town.FindWantedEntry(22), 1);
    EXPECT_EQ(town.FindWantedEntry(kNoGood), kNoWantedEntry);
    // 190 + 10 reaches 200, which still holds. One more passes it, so the entry is emptied and the
    // call returns false.
    EXPECT_TRUE(town.RaiseWantedLevel(1, 10));
    EXPECT_EQ(town.GetWantedLevel(22), 200);
    EXPECT_FALSE(town.RaiseWantedLevel(1, 1)) << "past 200 the want ends";
    EXPECT_EQ(town.GetWantedEntry(1)->good, kNoGood);
    EXPECT_FALSE(town.RaiseWantedLevel(1, 1)) << "an empty entry";
    // There are two entries, 0 and 1, and goods run up to kTradeGoodCount - 1; both refusals sit
    // just past those limits.
    EXPECT_FALSE(town.SetWantedEntry(2, 22, 5));
    EXPECT_FALSE(town.SetWantedEntry(0, edition::kTradeGoodCount, 5));
    town.SetWanted(31, 20);
    // Level 20 is not strong and 21 is, the same limit at which a want starts to raise the price.
    EXPECT_EQ(town.CountStrongWanted(), 0);
    town.SpreadWanted(40);
    EXPECT_EQ(town.GetWantedLevel(40), 20);
    // Setting the second want replaces good 40, which had just spread into that entry.
    town.SetSecondWanted(41, 21);
    EXPECT_EQ(town.CountStrongWanted(), 1);
    town.RemoveWanted(41);
    EXPECT_EQ(town.CountWanted(), 1);
    town.ClearWanted();
    EXPECT_EQ(town.CountWanted(), 0);

    // Growth by the culture's traits.
    struct Growth {
        int trait;
        int low;
        int high;
    };
    const std::vector<Growth> growths = {{2, 2, 3}, {3, 3, 3}, {4, 3, 4},
                                         {5, 4, 5}, {6, 5, 5}, {7, 0, 10}};
    for (const Growth& g : growths) {
        // The culture is looked up by its trait, so the test does not depend on the order of the
        // culture data.
        int culture = -1;
        for (int c = 0; c < CCultureElement::kCount && culture < 0; ++c)
            if (GetCultureTable().GetCulture(c).GetTrait(0) == g.trait) culture = c;
        ASSERT_GE(culture, 0) << "a culture with trait " << g.trait;
        CTown& t = Setup(6, Record(culture));
        for (int round = 0; round < 20; ++round) {
            const int growth = t.GetWantedGrowth(0);
            EXPECT_GE(growth, g.low) << "trait " << g.trait;
            EXPECT_LE(growth, g.high) << "trait " << g.trait;
        }
    }
    // A town without a culture answers trait 7, the one with the widest growth range, 0 to 10.
    EXPECT_EQ(Setup(7, Record(kCultureNone)).GetCultureTrait(0), 7);
}

TEST_F(TownMarket, ConditionsOutsideTheTableAreRefused) {
    CTown& town = Market(1000);
    town.SetWanted(31, 50);
    // A refused condition must leave the town untouched, so the wanted good is checked as well.
    EXPECT_FALSE(town.SetCondition(13, 1));
    EXPECT_FALSE(town.SetCondition(-1, 1));
    EXPECT_EQ(town.GetCondition(), kConditionNormal);
    EXPECT_EQ(town.CountWanted(), 1);
    EXPECT_TRUE(town.SetCondition(kConditionPlague, 6));
    EXPECT_EQ(town.CountWanted(), 0) << "trouble drives the wants out";
    EXPECT_EQ(town.GetConditionName(), "疫疾");
    // Age 6 becomes 7 and the plague goes on; the next step ends it and sets the age back to 0.
    town.AgeCondition();
    EXPECT_EQ(town.GetConditionAge(), 7);
    town.AgeCondition();
    EXPECT_EQ(town.GetCondition(), kConditionNormal);
    EXPECT_EQ(town.GetConditionAge(), 0);
    // An unknown condition takes the name of the normal one, so a caller gets a usable text.
    EXPECT_EQ(GetTownConditionName(99), "普通");
    EXPECT_EQ(GetShortageCategory(5), 1);
    EXPECT_EQ(GetShortageCategory(11), 17);
    EXPECT_EQ(GetShortageCategory(12), 20);
}

TEST_F(TownMarket, TheMissionaryPlantsHisGoodInANormalTown) {
    CTown& town = Market(1000);
    CAdman& adman = GetTownTable().GetAdman();
    EXPECT_FALSE(adman.IsInUse());
    EXPECT_FALSE(adman.PlaceWantedGood(7));
    adman.SetTown(5);
    adman.SetGood(good_);
    EXPECT_FALSE(adman.PlaceWantedGood(7)) << "the town offers the good itself";
    // The planted good must differ from the one on offer, so 32 steps in if the fixture happened
    // to pick 31.
    adman.SetGood(31 == good_ ? 32 : 31);
    EXPECT_TRUE(adman.PlaceWantedGood(7));
    // The want goes into entry 1 although entry 0 is free, and the argument becomes its level.
    EXPECT_EQ(town.GetWantedEntry(1)->good, adman.GetGood());
    EXPECT_EQ(town.GetWantedEntry(1)->level, 7);
    EXPECT_FALSE(adman.PlaceWantedGood(9)) << "wanted already";
    // The old want is removed first, so the refusal that follows can only come from the famine.
    town.ClearWanted();
    town.SetCondition(kConditionFamine, 1);
    EXPECT_FALSE(adman.PlaceWantedGood(9));
    // A town index outside the table is stored as no town.
    adman.SetTown(500);
    EXPECT_EQ(adman.GetTownIndex(), edition::kTownNone);
}

}  // namespace town_market_test
}  // namespace nv7
