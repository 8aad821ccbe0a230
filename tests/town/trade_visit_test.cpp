// The exchange visit: refusal, greeting, the menu's commands, a commission delivered, an item
// that opens a product, and investment.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/edition_lines.h"
#include "trade_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

using test::TradeVisitTest;

TEST_F(TradeVisitTest, ARefusedTownIsNotEnteredAndTheGreetingFollowsTheCondition) {
    host.refuses = true;
    Visit({});
    EXPECT_TRUE(presenter_.calls.empty() || Lines().empty());
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Menu).size(), 0U);
    host.refuses = false;
    struct Case {
        int condition, line;
    };
    for (const Case& c : {Case{kConditionWar, 915}, Case{kConditionBoom, 916},
                          Case{kConditionRecession, 917}, Case{kConditionNormal, 9}}) {
        ASSERT_TRUE(Town().SetCondition(c.condition, 0));
        Visit({});
        ASSERT_FALSE(Lines().empty());
        EXPECT_EQ(Lines().front(), test::EditionLine(c.line)) << c.condition;
    }
    // With a monopoly good a normal town greets with it about half the time.
    GetTradingItemTable().SetMonopolyGood(4);
    int monopolyLines = 0;
    for (int visit = 0; visit < 40; ++visit) {
        Visit({});
        monopolyLines += Lines().front() == 928 ? 1 : 0;
    }
    if constexpr (edition::kIsEnhanced) {
        EXPECT_GT(monopolyLines, 5);
        EXPECT_LT(monopolyLines, 35);
    } else {
        EXPECT_EQ(monopolyLines, 0);
    }
}

TEST_F(TradeVisitTest, TradingNeedsAShareTakenAsThePlayerComesIn) {
    Visit({0, 2, -1});
    EXPECT_EQ(host.windows, 1);
    EXPECT_EQ(host.priceMaps, 1);
    EXPECT_EQ(host.headers, 3);  // after every command but leaving, a menu closed unchosen too
    SetTown(0, {{0, 10, 10}});
    Visit({0});
    EXPECT_EQ(host.windows, 1);
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_EQ(talks.size(), 2U);
    EXPECT_EQ(talks[1].id, edition::kIsBase ? 717 : 905);
    ASSERT_EQ(talks[1].args.size(), 1U);
    EXPECT_EQ(talks[1].args[0].text, "總督府");
}

TEST_F(TradeVisitTest, AnInvestmentTakesTheMoneyAndGainsAShareOnlyWhereOneIsHeld) {
    const int step = Town().GetMinimumInvestment(kDevelopment);
    ASSERT_GT(step, 0);
    host.padAnswer = 3 * step;
    const std::int64_t money = Money();
    const int share = Town().GetShare(kHeroForce);
    Visit({1});
    EXPECT_EQ(host.padStep, step);
    EXPECT_EQ(host.padMaximum, std::min<std::int64_t>(money, 20 * step));
    EXPECT_EQ(Money(), money - 3 * step);
    EXPECT_EQ(Town().GetShare(kHeroForce), share + 3);
    EXPECT_EQ(host.passed, 1);  // at once, or as the base edition's player leaves
    // Cancelled: 888; money below the step: 890, and no pad.
    host.padAnswer = 0;
    Visit({1});
    EXPECT_EQ(Lines()[2], test::EditionLine(888));
    GetForceTable().GetForce(kHeroForce).AddMoney(-Money() + step - 1);
    host.padStep = 0;
    Visit({1});
    EXPECT_EQ(host.padStep, 0);
    EXPECT_EQ(Lines()[2], test::EditionLine(890));
    EXPECT_EQ(host.passed, 1);
}

TEST_F(TradeVisitTest, AnOpeningItemMakesItsGoodTradableEverywhereAndFreesOnlyThisTownsSlot) {
    constexpr int kGood = 12;  // opened by item 3, untradable at the start
    constexpr int kItem = 3;
    ASSERT_EQ(GetTradingItemTable().GetTradingItem(kGood).openingItem, kItem);
    ASSERT_FALSE(GetTradingItemTable().GetTradingItem(kGood).IsTradable());
    SetTown(50, {{0, 10, 10}, {kGood, 10, 10}});
    STownFixedRecord other;
    other.flags = CTown::kInUse;
    other.products[0] = {kGood, 0, 10};
    other.slots[0].flags = SProductSlot::kNeedsItem;
    GetTownTable().GetTown(kTown + 1).SetupFromFixed(other);
    // This town's slot waits for the item too.
    STownFixedRecord here;
    here.flags = CTown::kInUse;
    here.culture = 0;
    here.products[0] = {kGood, 0, 10};
    here.slots[0] = {SProductSlot::kNeedsItem, 1000, 10, 0};
    here.influence[0] = {static_cast<std::uint8_t>(kHeroForce), 50};
    Town().SetupFromFixed(here);
    CItem& item = GetItemTable().GetItem(kItem);
    PutItem(kItem, 0, 0, 0);
    item.SetInStore(true);

    presenter_.answers = {0, 3};  // keep the item, then leave
    trade.Run(&host);
    EXPECT_TRUE(Town().NeedsProductItem(0));
    EXPECT_TRUE(item.IsInStore());

    Visit({});  // the unscripted question answers yes
    EXPECT_TRUE(GetTradingItemTable().GetTradingItem(kGood).IsTradable());
    EXPECT_FALSE(Town().NeedsProductItem(0));
    EXPECT_TRUE(GetTownTable().GetTown(kTown + 1).NeedsProductItem(0));
    EXPECT_FALSE(item.IsInStore());
    const std::vector<int> lines = Lines();
    EXPECT_EQ(std::vector<int>(lines.begin(), lines.begin() + 3),
              test::EditionLines({884, 885, 253}));
    // One town where the hero holds a share now wants the good.
    int wanting = 0;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        if (town.FindWantedEntry(kGood) == kNoWantedEntry) continue;
        ++wanting;
        EXPECT_GT(town.GetShare(kHeroForce), 0) << t;
    }
    EXPECT_EQ(wanting, 1);
    // The product is offered from this visit on.
    EXPECT_EQ(trade.GetOffer(0).available, 5);
}

TEST_F(TradeVisitTest, AGameSavedAfterASettledDealAndAnOpenedProductLoadsAndSavesTheSame) {
    constexpr int kGood = 12;  // opened by item 3
    STownFixedRecord here;
    here.flags = CTown::kInUse;
    here.culture = 0;
    here.products[0] = {0, 0, 10};
    here.products[1] = {kGood, 0, 10};
    here.slots[0] = {0, 40000, 10, 0};
    here.slots[1] = {SProductSlot::kNeedsItem, 1000, 10, 0};
    here.influence[0] = {static_cast<std::uint8_t>(kHeroForce), 50};
    Town().SetupFromFixed(here);
    PutItem(3, 0, 0, 0);
    GetItemTable().GetItem(3).SetInStore(true);
    SeatPurser(true);
    SetHolds(0, 5);
    SetHolds(1, 5);
    Visit({});
    ASSERT_TRUE(GetTradingItemTable().GetTradingItem(kGood).IsTradable());
    // A deal past the allowance: units whose doubled price passes 16 bits.
    trade.ComputeProductOffers();
    trade.BeginDeal();
    for (int ship = 0; ship < 2; ++ship)
        while (trade.BuyProduct(ship, 0)) {
        }
    ASSERT_EQ(trade.Settle(), 0);
    ASSERT_EQ(CTrade::GetDealShip(1)->GetLoad(0).amount, 65535);
    const std::vector<std::uint8_t> saved = SaveBody([](CSaveDataFile& f) { SaveWorld(f); });
    ASSERT_TRUE(LoadBody(saved, [](CSaveDataFile& f) { GetWorld().Load(f); }));
    EXPECT_EQ(SaveBody([](CSaveDataFile& f) { SaveWorld(f); }), saved);
}

// What a visit's deal shows the trade window: products, offers, the working cargo, the goods on
// sale and the totals.
std::vector<std::int64_t> DealAsShown(const CTrade& trade) {
    std::vector<std::int64_t> v;
    for (int i = 0; i < kTradeProducts; ++i) {
        const SProductOffer& offer = trade.GetOffer(i);
        v.insert(v.end(), {trade.GetProductSlot(i), trade.GetProductGood(i),
                           trade.GetProductGrade(i), trade.GetProductRemaining(i), offer.price,
                           offer.available, trade.GetDealBought(i), trade.IsNegotiated(i) ? 1 : 0,
                           trade.IsSampleOnly(i) ? 1 : 0});
    }
    for (int s = 0; s < kTradeShips; ++s)
        for (int k = 0; k < kTradeHolds; ++k)
            v.insert(v.end(), {trade.GetCargo(s, k).good, trade.GetCargo(s, k).grade,
                               trade.GetCargo(s, k).boughtHere ? 1 : 0, trade.GetSold(s, k).good});
    v.insert(v.end(), {trade.GetIncome(), trade.GetExpense(), trade.GetPendingDays()});
    return v;
}

// A host whose trade window runs the test's dealing on the deal.
struct DealingHost final : test::RecordingHost {
    std::function<void(CTrade&)> deal;
    void RunTradingWindow(CTrade& trade) override {
        test::RecordingHost::RunTradingWindow(trade);
        if (deal) deal(trade);
    }
};

TEST_F(TradeVisitTest, OneDealObjectServesVisitsInARowEachStartingAsANewOne) {
    // The base program keeps one deal for its whole run: a visit left with goods bought and put
    // on sale, unsettled, in a town with a share, leaves nothing for the next visit.
    CShip& ship = SetHolds(0, 5);
    ship.SetLoad(0, 7, 2, 0);
    ship.SetLoad(1, 9, 3, 0);
    DealingHost first;
    first.deal = [](CTrade& deal) {
        deal.BeginDeal();
        ASSERT_TRUE(deal.BuyProduct(0, 0));
        ASSERT_TRUE(deal.SellCargo(0, 0));
    };
    presenter_.answers = {0, 1, 3};
    first.padAnswer = Town().GetMinimumInvestment(kDevelopment);
    trade.Run(&first);
    ASSERT_EQ(first.windows, 1);
    ASSERT_GT(trade.GetProductRemaining(0), 0);

    // The next visit, to a town where the hero holds no share (its first product offers one
    // sample unit): the deal is what a new one's would be.
    SetTown(0, {{2, 4, 3}, {1, 4, 0}});
    presenter_.answers = {2, 3};
    trade.Run(&host);
    CTrade newDeal;
    presenter_.answers = {2, 3};
    newDeal.Run(&host);
    EXPECT_EQ(DealAsShown(trade), DealAsShown(newDeal));
}

}  // namespace
}  // namespace nv7
