// The books of a deal balance: random runs of every deal operation over fleets with empty
// places, small ships, booty, a sample unit, a negotiated slot and prices past 16 bits never
// touch the world before the settlement, keep every unit in exactly one place and keep the
// totals equal to the units' prices; the settlement then moves exactly what the deal says.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

#include "trade_fixture.h"

namespace nv7 {
namespace {

using test::TradeTest;

constexpr int kShare = 50;

struct SWorldBooks {
    std::int64_t money = 0;
    std::array<std::array<SShipLoad, kShipLoadCount>, kTradeShips> loads{};
    std::array<int, kTradeProducts> stock{};
    std::array<int, kTradeProducts> bought{};
    friend bool operator==(const SWorldBooks&, const SWorldBooks&) = default;
};

SWorldBooks ReadWorld(const CTown& town) {
    SWorldBooks books;
    books.money = GetForceTable().GetForce(HeroForceIndex()).GetMoney();
    for (int s = 0; s < kTradeShips; ++s)
        if (const CShip* ship = CTrade::GetDealShip(s))
            for (int k = 0; k < kShipLoadCount; ++k)
                books.loads[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] =
                    ship->GetLoad(k);
    for (int j = 0; j < kTradeProducts; ++j) {
        books.stock[static_cast<std::size_t>(j)] = town.GetProductStock(j);
        books.bought[static_cast<std::size_t>(j)] = town.GetProductBought(j);
    }
    return books;
}

class TradeBooksTest : public TradeTest {
protected:
    TradeBooksTest() {
        // Slot 0: negotiated past its allowance of 5, at a price whose double passes 16 bits;
        // slot 1: a sample unit only (restock 1 x 50 % is below a unit); slot 2: plain.
        SetTown(kShare, {{0, 10, 12, 0, 40000}, {1, 1, 3}, {2, 20, 20}});
        SeatPurser(true);
        SetHolds(0, 3);
        SetHolds(1, 2);  // a two-hold ship
        SetHolds(3, 5);  // place 2 stays empty
        SetHolds(4, 1);
        CShip& flagship = *CTrade::GetDealShip(0);
        flagship.SetLoad(0, 7, 2, 0);  // booty
        flagship.SetLoad(1, 8, 1, 1200);
        CTrade::GetDealShip(3)->SetLoad(0, 0, 4, 900);  // one of the town's own products
        CTrade::GetDealShip(3)->SetLoad(1, 7, 5, 70);
        CTrade::GetDealShip(4)->SetLoad(0, 9, 3, 500);
    }

    // Every unit of the fleet's cargo lies in a hold or in the sold column exactly once, the
    // units bought here are the deal's bought counts, and the income is the sold units' prices.
    void CheckDeal(const SWorldBooks& start) const {
        std::map<int, int> before, now;
        for (const auto& ship : start.loads)
            for (const SShipLoad& load : ship)
                if (!load.IsEmpty()) ++before[load.good];
        std::int64_t income = 0;
        std::array<int, kTradeProducts> boughtHere{};
        for (int s = 0; s < kTradeShips; ++s) {
            for (int k = 0; k < kTradeHolds; ++k) {
                const STradeCargo& unit = trade.GetCargo(s, k);
                if (unit.boughtHere)
                    ++boughtHere[static_cast<std::size_t>(Town().FindProductSlot(unit.good))];
                else if (!unit.IsEmpty())
                    ++now[unit.good];
                const SShipLoad& sold = trade.GetSold(s, k);
                if (sold.IsEmpty()) continue;
                ++now[sold.good];
                income += GetCargoSellPrice(kTown, sold.good, sold.grade);
            }
        }
        EXPECT_EQ(now, before);
        EXPECT_EQ(trade.GetIncome(), income);
        for (int j = 0; j < kTradeProducts; ++j) {
            const auto slot = static_cast<std::size_t>(j);
            EXPECT_EQ(boughtHere[slot], trade.GetDealBought(j)) << j;
            const int entry = trade.FindProductEntry(Town().GetProduct(j, true));
            if (entry < 0) continue;
            EXPECT_LE(boughtHere[slot] + trade.GetProductRemaining(entry),
                      Town().GetProductStock(j));
        }
    }

    void ReturnEverything() {
        for (int s = 0; s < kTradeShips; ++s)
            for (int k = 0; k < kTradeHolds; ++k)
                if (trade.GetCargo(s, k).boughtHere) {
                    EXPECT_TRUE(trade.ReturnPurchase(s, k));
                }
    }
};

TEST_F(TradeBooksTest, RandomDealsBalanceAndTheSettlementMovesExactlyTheDeal) {
    std::mt19937 random(20261215);
    for (int run = 0; run < 60; ++run) {
        trade.ComputeProductOffers();
        trade.BeginDeal();
        const SWorldBooks start = ReadWorld(Town());
        const int steps = 1 + static_cast<int>(random() % 60);
        for (int step = 0; step < steps; ++step) {
            const int ship = static_cast<int>(random() % kTradeShips);
            const int at = static_cast<int>(random() % kTradeHolds);
            switch (random() % 7) {
                case 0:
                case 1:
                    trade.BuyProduct(ship, static_cast<int>(random() % 3));
                    break;
                case 2:
                    trade.ReturnPurchase(ship, at);
                    break;
                case 3:
                    trade.SellCargo(ship, at);
                    break;
                case 4:
                    trade.SellAllCargo(ship);
                    break;
                case 5:
                    trade.TakeBackSold(ship, at);
                    break;
                default:
                    if (random() % 8 == 0) trade.Reset();
            }
            ASSERT_EQ(ReadWorld(Town()), start) << run << " " << step;
            CheckDeal(start);
        }
        if (run % 3 == 0) {
            // Returning every purchase brings the expense back to nothing.
            ReturnEverything();
            EXPECT_EQ(trade.GetExpense(), 0) << run;
            continue;
        }
        std::int64_t inc = trade.GetIncome(), exp = trade.GetExpense();
        std::array<int, kTradeProducts> taken{};
        std::array<std::array<STradeCargo, kTradeHolds>, kTradeShips> cargo{};
        for (int s = 0; s < kTradeShips; ++s)
            for (int k = 0; k < kTradeHolds; ++k) {
                cargo[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] =
                    trade.GetCargo(s, k);
                if (trade.GetCargo(s, k).boughtHere)
                    ++taken[static_cast<std::size_t>(
                        Town().FindProductSlot(trade.GetCargo(s, k).good))];
            }
        const bool couldBargain = !trade.HasPurserBargained();
        const int result = trade.Settle();
        if (inc == 0 && exp == 0) {
            EXPECT_EQ(result, 0);
            continue;
        }
        ASSERT_EQ(result, 0) << run;
        if (couldBargain && trade.HasPurserBargained()) {
            const int pct = std::min((kShare + 6) / 7, 15);
            inc = (100 + pct) * inc / 100;
            exp = (100 - pct) * exp / 100;
        }
        const SWorldBooks after = ReadWorld(Town());
        EXPECT_EQ(after.money, std::clamp<std::int64_t>(start.money + inc - exp, 0, 99999999))
            << run;
        for (int s = 0; s < kTradeShips; ++s) {
            // The ship's holds carry the deal's cargo, packed to the front in order.
            std::vector<std::pair<int, int>> expected, stored;
            for (int k = 0; k < kTradeHolds; ++k) {
                const STradeCargo& unit =
                    cargo[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
                if (!unit.IsEmpty()) expected.emplace_back(unit.good, unit.grade);
                const SShipLoad& load =
                    after.loads[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
                if (!load.IsEmpty()) stored.emplace_back(load.good, load.grade);
            }
            EXPECT_EQ(stored, expected) << run << " ship " << s;
        }
        for (int j = 0; j < kTradeProducts; ++j) {
            const auto slot = static_cast<std::size_t>(j);
            EXPECT_EQ(after.stock[slot], start.stock[slot] - taken[slot]) << run << " slot " << j;
            EXPECT_EQ(after.bought[slot], start.bought[slot] + taken[slot]) << run << " slot " << j;
        }
        // The next runs start from a restocked town, so the sample and the negotiation recur.
        for (int j = 0; j < 3; ++j)
            Town().RestockProduct(j);
    }
}

}  // namespace
}  // namespace nv7
