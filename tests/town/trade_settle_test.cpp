// Settling a deal: what stops it, how the money and the cargo move, and the deal's effects on
// the town, the hero force, the player's letters and the purser.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/edition_lines.h"
#include "trade_fixture.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

using test::TradeTest;

constexpr int kSoldGood = 7;  // not one of the town's products
constexpr int kOtherGood = 9;

class TradeSettleTest : public TradeTest {
protected:
    // Ships 1-4 join the flagship, with `holds` cargo holds each.
    static void FullFleet(int holds) {
        for (int place = 1; place < 5; ++place)
            SetHolds(place, holds);
    }
    // Loads `units` of the good into the fleet's free holds from ship 0 on.
    static void Load(int good, int units) {
        for (int s = 0; s < 5 && units > 0; ++s) {
            CShip* ship = CTrade::GetDealShip(s);
            if (ship == nullptr) continue;
            for (int k = 0; k < CTrade::CountDealHolds(s) && units > 0; ++k) {
                if (!ship->GetLoad(k).IsEmpty()) continue;
                ship->SetLoad(k, good, 3, 0);
                --units;
            }
        }
    }
    void Begin() {
        trade.ComputeProductOffers();
        trade.BeginDeal();
    }
    void SellAll() {
        for (int s = 0; s < 5; ++s)
            trade.SellAllCargo(s);
    }
    std::vector<int> TalkIds() const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter_.calls)
            if (call.kind == PresenterCall::Kind::Talk ||
                call.kind == PresenterCall::Kind::TalkYesNo)
                ids.push_back(call.id);
        return ids;
    }
};

TEST_F(TradeSettleTest, NothingTradedClosesAndMoneyShortOrADeclinedConfirmationKeepsTheDeal) {
    Begin();
    EXPECT_EQ(trade.Settle(), 0);
    EXPECT_EQ(TalkIds(), test::EditionLines({888}));

    ASSERT_TRUE(trade.BuyProduct(0, 0));
    const std::int64_t expense = trade.GetExpense();
    const STradeCargo bought = trade.GetCargo(0, 0);
    const std::int64_t money = Money();
    GetForceTable().GetForce(kHeroForce).AddMoney(-money + expense - 1);
    presenter_.calls.clear();
    EXPECT_EQ(trade.Settle(), 1);
    EXPECT_EQ(TalkIds(), test::EditionLines({896}));

    GetForceTable().GetForce(kHeroForce).AddMoney(1);
    presenter_.calls.clear();
    presenter_.answers = {0};
    EXPECT_EQ(trade.Settle(), 1);
    EXPECT_EQ(TalkIds(), test::EditionLines({12}));
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(trade.GetExpense(), expense);
        EXPECT_EQ(trade.GetCargo(0, 0).good, bought.good);
        EXPECT_TRUE(trade.GetCargo(0, 0).boughtHere);
        EXPECT_EQ(Money(), expense);
        EXPECT_TRUE(CTrade::GetDealShip(0)->GetLoad(0).IsEmpty());
    }
}

TEST_F(TradeSettleTest, PurchasesArePaidStoredAndTakenFromTheStock) {
    Begin();
    ASSERT_EQ(trade.GetProductRemaining(1), 2);
    ASSERT_TRUE(trade.BuyProduct(0, 1));
    ASSERT_TRUE(trade.BuyProduct(0, 1));
    ASSERT_TRUE(trade.BuyProduct(0, 0));
    const std::int64_t before = Money();
    const std::int64_t expense = trade.GetExpense();
    EXPECT_EQ(trade.Settle(), 0);
    EXPECT_EQ(Money(), before - expense);
    const CShip& ship = *CTrade::GetDealShip(0);
    EXPECT_EQ(ship.GetLoad(0).good, 1);
    EXPECT_EQ(ship.GetLoad(1).good, 1);
    EXPECT_EQ(ship.GetLoad(2).good, 0);
    EXPECT_EQ(ship.GetLoad(0).grade, Town().GetProductGrade(1));
    EXPECT_EQ(Town().GetProductStock(1), 6);
    EXPECT_EQ(Town().GetProductBought(1), 2);
    EXPECT_EQ(Town().GetProductStock(0), 9);
    EXPECT_EQ(Town().GetProductBought(0), 1);
    // The closing line, the player's experience and no purser.
    EXPECT_EQ(TalkIds(), test::EditionLines({12, 10}));
    // A new deal sees the new stock and counts.
    Begin();
    EXPECT_EQ(trade.GetProductRemaining(1), 0);
    EXPECT_EQ(trade.GetOffer(0).stock, 9);
}

TEST_F(TradeSettleTest, FifteenUnitsOfAGoodSoldRaiseItsCulturePriceTowardsTheStandardPrice) {
    FullFleet(3);
    CCulture& culture = GetCultureTable().GetCulture(0);
    const int standard = GetTradingItemTable().GetTradingItem(kSoldGood).standardPrice;
    for (const int units : {14, 15}) {
        culture.SetPrice(kSoldGood, standard / 2);
        for (int s = 0; s < 5; ++s)
            for (int k = 0; k < 5; ++k)
                CTrade::GetDealShip(s)->SetLoadEntry(k, SShipLoad{});
        Load(kSoldGood, units);
        Begin();
        SellAll();
        const std::int64_t income = trade.GetIncome();
        const std::int64_t before = Money();
        EXPECT_EQ(trade.Settle(), 0);
        EXPECT_EQ(Money(), before + income) << units;
        const int p = standard / 2;
        EXPECT_EQ(culture.GetPrice(kSoldGood), units >= 15 ? p + 2 * (standard - p) / 10 : p);
        EXPECT_EQ(CTrade::GetDealShip(1)->CountLoads(), 0);
    }
}

TEST_F(TradeSettleTest, WantedGoodsSoldEarnAShareBelow80AndLettersFrom80) {
    struct Case {
        int share;
        int letterBefore;  // 0 introduction, 1 recommendation, 2 none
        int sold0, sold1;  // units of wanted goods 0 and 1
        int letterAfter;
        int shareAfter;
        std::vector<int> lines;  // after the purser's confirmation (12)
    };
    // Holds 3 + 4 x 4 = 19; half of them 10.
    const Case cases[] = {
        {50, 2, 10, 0, 2, 52, {912, 909, 910}},
        {50, 2, 11, 4, 2, 50, {927, 910}},  // both sold, one below half: short
        {50, 2, 10, 9, 2, 50, {927, 910}},
        {80, 2, 9, 0, 2, 80, {927, 910}},
        {80, 2, 10, 0, 0, 80, {912, 918, 923, 910}},
        {80, 2, 15, 0, 0, 80, {912, 918, 923, 910}},
        {80, 2, 10, 6, 1, 80, {911, 922, 924, 910}},
        {80, 0, 15, 0, 0, 80, {927, 910}},
        {80, 0, 16, 0, 1, 80, {912, 920, 921, 925, 910}},
        {80, 1, 19, 0, 1, 80, {927, 910}},
    };
    for (const Case& c : cases) {
        SetTown(c.share, {{0, 10, 10}});
        FullFleet(4);
        for (int s = 0; s < 5; ++s)
            for (int k = 0; k < 5; ++k)
                CTrade::GetDealShip(s)->SetLoadEntry(k, SShipLoad{});
        Town().SetWantedEntry(0, kSoldGood, 10);
        Town().SetWantedEntry(1, kOtherGood, 10);
        GetPersonTable().GetPlayerPerson().SetLetterHeld(c.letterBefore);
        Load(kSoldGood, c.sold0);
        Load(kOtherGood, c.sold1);
        Begin();
        SellAll();
        presenter_.calls.clear();
        const int powerBefore =
            GetForceTable().GetForce(kHeroForce).GetAreaPower(Town().GetSeaAreaIndex());
        EXPECT_EQ(trade.Settle(), 0);
        std::vector<int> lines{12};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(TalkIds(), test::EditionLines(lines))
            << c.share << " " << c.sold0 << " " << c.sold1;
        EXPECT_EQ(GetPersonTable().GetPlayerPerson().GetLetterHeld(), c.letterAfter)
            << c.share << " " << c.sold0;
        EXPECT_EQ(Town().GetShare(kHeroForce), c.shareAfter) << c.share << " " << c.sold0;
        // The sea area's power grows by the wanted units sold, whether earned or short (a share
        // gained adds its own).
        if (c.shareAfter == c.share) {
            EXPECT_EQ(GetForceTable().GetForce(kHeroForce).GetAreaPower(Town().GetSeaAreaIndex()),
                      powerBefore + c.sold0 + c.sold1);
        }
    }
}

TEST_F(TradeSettleTest, ThePursersBargainIsAtMost15PercentNothingAtShare0AndOncePerVisit) {
    SeatPurser(true);
    Load(kSoldGood, 2);
    struct Case {
        int share;
        int pct;
    };
    for (const Case& c : {Case{0, 0}, Case{50, 8}, Case{100, 15}}) {
        SetTown(c.share, {{0, 10, 10}});
        std::int64_t inc = 1000, exp = 2000;
        EXPECT_TRUE(trade.PurserBargain(inc, exp, *CTrade::GetPurser())) << c.share;
        EXPECT_EQ(inc, 1000 * (100 + c.pct) / 100) << c.share;
        EXPECT_EQ(exp, 2000 * (100 - c.pct) / 100) << c.share;
    }
    // At share 0 the bargain gains nothing but is still one: the purser's line and the mark.
    SetTown(0, {{0, 10, 10}});
    Begin();
    SellAll();
    std::int64_t before = Money();
    std::int64_t income = trade.GetIncome();
    EXPECT_EQ(trade.Settle(), 0);
    EXPECT_EQ(Money(), before + income);
    EXPECT_TRUE(trade.HasPurserBargained());
    // The line is one of the purser's nine, by his character.
    const std::vector<int> talked = TalkIds();
    EXPECT_TRUE(std::any_of(talked.begin(), talked.end(), [](int id) {
        return id >= test::EditionLine(20) && id <= test::EditionLine(28);
    }));
    // No second bargain in the same visit.
    SetTown(100, {{0, 10, 10}});
    Load(kSoldGood, 2);
    Begin();
    SellAll();
    before = Money();
    income = trade.GetIncome();
    presenter_.calls.clear();
    EXPECT_EQ(trade.Settle(), 0);
    EXPECT_EQ(Money(), before + income);
    // The confirmation in the purser's own words, then the closing line without a bargain.
    ASSERT_EQ(TalkIds().size(), 2U);
    EXPECT_EQ(TalkIds()[1], 10);
}

}  // namespace
}  // namespace nv7
