// The exchange's deal without a window: offers, allowance, the purser's negotiation, the totals
// and the operations on a ship's cargo.
#include <gtest/gtest.h>

#include "tests/support/edition_lines.h"
#include "trade_fixture.h"
#include "world/game_context.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

using test::TradeTest;

// Buys `n` units of list entry `entry` into ship 0; answers how many were bought.
int Buy(CTrade& trade, int entry, int n, int ship = 0) {
    int bought = 0;
    while (bought < n && trade.BuyProduct(ship, entry))
        ++bought;
    return bought;
}

TEST_F(TradeTest, AllowanceFollowsShareRestockAndBoughtWithOneSampleUnitWithoutIt) {
    struct Case {
        int share, base, stock, bought;
        int allowance, available;
        bool sample;
    };
    const Case cases[] = {
        {50, 10, 10, 0, 5, 5, false},   // restock x share / 100
        {100, 10, 6, 0, 6, 6, false},   // limited by the stock
        {100, 10, 10, 4, 6, 6, false},  // less what was bought since the restock
        {5, 10, 10, 0, 0, 1, true},     // a share too small for a unit: one sample
        {5, 10, 10, 1, 0, 0, false},    // ... only while nothing was bought
        {5, 10, 0, 0, 0, 0, false},     // ... and there is stock
        {0, 10, 10, 0, 0, 1, true},
        {30, 10, 10, 7, 0, 0, false},  // bought past the limit: never negative
    };
    for (const Case& c : cases) {
        SetTown(c.share, {{0, c.base, c.stock, c.bought}});
        trade.ComputeProductOffers();
        trade.BeginDeal();
        EXPECT_EQ(GetProductAllowance(0), c.allowance) << c.share << " " << c.bought;
        EXPECT_EQ(trade.GetOffer(0).available, c.available) << c.share << " " << c.bought;
        EXPECT_EQ(trade.IsSampleOnly(0), c.sample) << c.share << " " << c.bought;
        EXPECT_EQ(trade.GetProductGood(0), 0);
        EXPECT_EQ(trade.GetProductRemaining(0), c.available);
        EXPECT_EQ(Buy(trade, 0, 10), std::min(c.available, 3)) << c.share << " " << c.bought;
    }
}

TEST_F(TradeTest, ThePurserNegotiatesPastTheAllowanceAndReturnsSwitchBackBeforeTheRefund) {
    // An asking price whose double passes what a cargo entry's 16 bits keep.
    SetTown(50, {{0, 10, 10, 0, 40000}});
    SetHolds(0, 5);
    SetHolds(1, 5);
    SeatPurser(true);
    trade.ComputeProductOffers();
    trade.BeginDeal();
    const std::int64_t p = Town().GetBuyingPrice(0, 5);
    ASSERT_GT(2 * p, 65535);
    ASSERT_EQ(trade.GetProductRemaining(0), 5);
    EXPECT_EQ(Buy(trade, 0, 5), 5);
    // The allowance is bought up: the rest of the stock at twice the price.
    EXPECT_TRUE(trade.IsNegotiated(0));
    EXPECT_EQ(trade.GetOffer(0).price, 2 * p);
    EXPECT_EQ(trade.GetProductRemaining(0), 5);
    EXPECT_EQ(Buy(trade, 0, 2, 1), 2);
    EXPECT_EQ(trade.GetExpense(), 5 * p + 4 * p);
    EXPECT_EQ(trade.GetCargo(1, 0).pricePaid, 65535);  // saturated; the expense keeps it all
    // Two returns above the allowance take back the doubled price each.
    EXPECT_TRUE(trade.ReturnPurchase(1, 1));
    EXPECT_TRUE(trade.SellCargo(1, 0));  // selling a unit bought here returns it
    EXPECT_EQ(trade.GetExpense(), 5 * p);
    EXPECT_EQ(trade.GetOffer(0).price, 2 * p);
    // The return that reaches the allowance switches back first: the normal price comes back,
    // and one unit is purchasable again.
    EXPECT_TRUE(trade.ReturnPurchase(0, 4));
    EXPECT_EQ(trade.GetExpense(), 4 * p);
    EXPECT_EQ(trade.GetOffer(0).price, p);
    EXPECT_FALSE(trade.IsNegotiated(0));
    EXPECT_EQ(trade.GetProductRemaining(0), 1);
    EXPECT_EQ(trade.GetDealBought(0), 4);
}

TEST_F(TradeTest, WithTheWholeShareOrAWeakPurserNothingIsNegotiated) {
    for (const auto& [share, experienced] : {std::pair{100, true}, std::pair{50, false}}) {
        SetTown(share, {{0, 10, 8}});
        SetHolds(0, 5);
        SeatPurser(experienced);
        trade.ComputeProductOffers();
        trade.BeginDeal();
        const int allowance = GetProductAllowance(0);
        EXPECT_EQ(trade.CanPurserNegotiate(), false) << share;
        EXPECT_EQ(Buy(trade, 0, 5), std::min(allowance, 5)) << share;
        EXPECT_FALSE(trade.IsNegotiated(0)) << share;
        EXPECT_EQ(trade.GetOffer(0).price, Town().GetBuyingPrice(0, 5)) << share;
    }
}

TEST_F(TradeTest, TotalsStayWithinZeroAndTheirCap) {
    trade.AddExpense(kTradeTotalMax - 1);
    trade.AddExpense(190000);
    EXPECT_EQ(trade.GetExpense(), kTradeTotalMax);
    trade.SubtractExpense(kTradeTotalMax + 5);
    EXPECT_EQ(trade.GetExpense(), 0);
    trade.AddIncome(7);
    trade.SubtractIncome(8);
    EXPECT_EQ(trade.GetIncome(), 0);
    trade.AddIncome(3 * kTradeTotalMax);
    EXPECT_EQ(trade.GetIncome(), kTradeTotalMax);
}

TEST_F(TradeTest, TheTownPaysHalfItsAskingPriceForItsOwnProducts) {
    const int town = kTown;
    EXPECT_EQ(GetCargoSellPrice(town, 0, 3), std::max(1U, Town().GetBuyingPrice(0, 3) >> 1));
    EXPECT_EQ(GetCargoSellPrice(town, 7, 3), std::max(1U, Town().GetSellingPrice(7, 3)));
    EXPECT_EQ(GetCargoSellPrice(edition::kTownNone, 0, 3), 1U);
    EXPECT_EQ(GetCargoSellPrice(town, edition::kTradeGoodNone, 3), 1U);
    EXPECT_EQ(FindTownProductSlot(town, 1), 1);
    EXPECT_EQ(FindTownProductSlot(town, 7), kNoProductSlot);
    EXPECT_EQ(GetTownProductStock(town, 2), 20);
    EXPECT_EQ(GetTownProductStock(edition::kTownNone, 2), 0);
    EXPECT_EQ(GetTownProductStock(town, kNoProductSlot), 0);
    const std::uint32_t plain = GetCargoSellPrice(town, 7, 3);
    context_.hero = 2;
    if constexpr (edition::kIsEnhanced)
        EXPECT_EQ(GetCargoSellPrice(town, 7, 3), std::max<std::uint32_t>(1, plain * 105 / 100));
    else
        EXPECT_EQ(GetCargoSellPrice(town, 7, 3), plain);
}

TEST_F(TradeTest, UnitsAboveTheShipsHoldsAreNeitherSoldNorTakenFrom) {
    CShip& ship = *CTrade::GetDealShip(0);
    for (int k = 0; k < kShipLoadCount; ++k)
        ship.SetLoad(k, 7, 2, 0);
    trade.ComputeProductOffers();
    trade.BeginDeal();
    EXPECT_EQ(trade.GetCargo(0, 4).good, 7);
    EXPECT_FALSE(trade.SellCargo(0, 4));
    EXPECT_TRUE(trade.SellAllCargo(0));
    EXPECT_EQ(trade.GetCargo(0, 3).good, 7);
    EXPECT_EQ(trade.GetCargo(0, 4).good, 7);
    EXPECT_EQ(trade.GetIncome(), 3 * static_cast<std::int64_t>(GetCargoSellPrice(kTown, 7, 2)));
    // A full ship takes nothing back and says so; an empty fleet place does nothing at all.
    ship.SetCabinKind(kPostSlotCount - 1, 24);
    ship.SetCabinKind(kPostSlotCount - 2, 24);
    trade.BuyProduct(0, 0);
    presenter_.calls.clear();
    EXPECT_FALSE(trade.TakeBackSold(0, 1));
    ASSERT_EQ(presenter_.CallsOf(PresenterCall::Kind::Talk).size(), 1U);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Talk)[0].id, test::EditionLine(891));
    EXPECT_FALSE(trade.BuyProduct(4, 0));
    EXPECT_FALSE(trade.SellAllCargo(4));
}

// Buying into a ship whose holds are all full buys nothing; the base edition's keeper says the
// holds are full, the enhanced edition's window stays silent.
TEST_F(TradeTest, BuyingIntoAFullShipBuysNothingAndTheBaseKeeperSaysSo) {
    trade.ComputeProductOffers();
    trade.BeginDeal();
    const int holds = CTrade::CountDealHolds(0);
    ASSERT_GT(holds, 0);
    ASSERT_EQ(Buy(trade, 0, holds), holds);
    const std::int64_t expense = trade.GetExpense();
    const int remaining = trade.GetProductRemaining(0);
    presenter_.calls.clear();
    EXPECT_FALSE(trade.BuyProduct(0, 0));
    EXPECT_EQ(trade.GetExpense(), expense);
    EXPECT_EQ(trade.GetProductRemaining(0), remaining);
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    if constexpr (edition::kIsBase) {
        ASSERT_EQ(talks.size(), 1U);
        EXPECT_EQ(talks[0].id, test::EditionLine(891));
    } else {
        EXPECT_TRUE(talks.empty());
    }
}

}  // namespace
}  // namespace nv7
