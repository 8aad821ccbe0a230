// A year of a small world's towns, run through the world clock: ten North Sea towns set up in
// code with forces holding shares, a few traders and investors acting on them day by day, and
// the town update doing the rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "town_test_fixture.h"
#include "world/data/authored_world.h"

namespace nv7 {
namespace {

constexpr int kTownsInPlay = 10;
constexpr int kDays = 365;

class TownYear : public test::TownTest {
protected:
    // Tradable goods of distinct categories, to fill the towns' product slots.
    static std::vector<int> TradableGoods() {
        std::vector<int> goods;
        std::set<int> categories;
        for (int g = 0; g < edition::kTradeGoodCount; ++g) {
            const CTradingItem& good = GetTradingItemTable().GetTradingItem(g);
            if (good.IsTradable() && categories.insert(good.category).second) goods.push_back(g);
        }
        return goods;
    }

    // Towns 0-9 at their real places, most of one culture so that wants can spread.
    void BuildWorld() {
        const int hero = HeroForceIndex();
        const std::vector<int> goods = TradableGoods();
        ASSERT_GE(goods.size(), 8u);
        const std::array<std::vector<SInfluenceSlot>, kTownsInPlay> holders = {{
            {{static_cast<std::uint8_t>(hero), 100}},
            {{4, 100}},
            {{4, 60}, {1, 40}},
            {{1, 100}},
            {{2, 70}, {5, 30}},
            {{5, 100}},
            {{1, 50}, {2, 30}, {5, 20}},
            {},
            {{4, 90}},
            {{static_cast<std::uint8_t>(hero), 40}, {2, 40}},
        }};
        for (int t = 0; t < kTownsInPlay; ++t) {
            STownFixedRecord r = Record(t < 8 ? 2 : 3, 800 + 300 * t);
            r.position = GetBuiltInTownPosition(t);
            r.arrivalPoint = GetBuiltInTownArrivalPoint(t);
            r.facilities = 0x5ff;
            for (int i = 0; i < 3; ++i) {
                const int good = goods[static_cast<std::size_t>((t + i * 3) % goods.size())];
                r.products[static_cast<std::size_t>(i)] = {good, i * 1200, 20 + 10 * i};
                r.slots[static_cast<std::size_t>(i)].price =
                    static_cast<std::uint16_t>(800 + 400 * i + 50 * t);
                r.slots[static_cast<std::size_t>(i)].stock = 20;
            }
            std::copy(holders[static_cast<std::size_t>(t)].begin(),
                      holders[static_cast<std::size_t>(t)].end(), r.influence.begin());
            Setup(t, r);
        }
        for (int t = kTownsInPlay; t < edition::kTownCount; ++t)
            GetTownTable().GetTown(t).SetInUse(false);
        GetTownTable().GetTown(5).SetCondition(kConditionPlague, 1);
        for (int f : {1, 2, 4, 5})
            GetForceTable().GetForce(f).SetHomeTown(f == 4 ? 1 : f == 5 ? 5 : 3);
        GetForceTable().GetForce(hero).SetHomeTown(0);
        SetWar(2, 4);
        // Allied with the hero's force against force 4, force 2 never makes peace with it.
        GetForceTable().GetForce(2).SetRelation(hero, kRelationAllied, 4);
    }

    // What the computer fleets and the player do in a day.
    static void ActOn(int day) {
        CTownElement& towns = GetTownTable();
        // Force 2 buys influence week by week in force 4's town.
        if (day % 7 == 0) towns.GetTown(1).ChangeShare(2, 3, false, true);
        if (day % 10 == 0) towns.GetTown(2).AddInvestment(kDevelopment, 4, 30000);
        if (day % 45 == 0) towns.GetTown(8).AddInvestment(kArmament, 4, 50000);
        // A trader of force 5 sells what the towns beyond the first four want.
        if (day % 5 == 0) {
            for (int t = 4; t < kTownsInPlay; ++t) {
                CTown& town = towns.GetTown(t);
                if (town.CountWanted() == 0) continue;
                const std::array<int, kWantedEntries> loads = {
                    town.GetWantedEntry(0)->IsEmpty() ? 0 : 6,
                    town.GetWantedEntry(1)->IsEmpty() ? 0 : 2};
                town.SellWantedGoods(5, loads, 10);
                break;
            }
        }
        if (day == 100) towns.GetTown(3).SufferAttack(2);
        // The player buys up town 0's first product.
        CTown& home = towns.GetTown(0);
        home.AddProductBought(0, home.GetProductStock(0));
        home.SetProductStock(0, 0);
    }

    static void ExpectWithinBounds(int day) {
        for (int t = 0; t < edition::kTownCount; ++t) {
            const CTown& town = GetTownTable().GetTown(t);
            SCOPED_TRACE(testing::Message() << "day " << day << " town " << t);
            std::set<int> holders;
            for (int i = 0; i < kInfluenceSlots; ++i) {
                const SInfluenceSlot* slot = town.GetInfluenceEntry(i);
                if (slot == nullptr) continue;
                ASSERT_GE(slot->share, 1);
                ASSERT_LE(slot->share, 100);
                ASSERT_TRUE(holders.insert(slot->force).second);
            }
            for (int kind = 0; kind < 2; ++kind) {
                ASSERT_LE(town.GetDegree(kind), kDegreeMax);
                ASSERT_LE(town.GetPendingInvestment(kind), kPendingInvestmentMax);
            }
            for (int c = 0; c < kPriceCategories; ++c) {
                ASSERT_GE(town.GetPriceLevel(c), kPriceLevelMin);
                ASSERT_LE(town.GetPriceLevel(c), kPriceLevelMax);
            }
            for (const SWantedEntry& entry : town.GetWantedEntries())
                ASSERT_LE(entry.level, kWantedLevelMax);
            ASSERT_GE(town.GetCondition(), 0);
            ASSERT_LE(town.GetCondition(), kConditionNormal);
        }
        for (int f = 0; f < edition::kForceCount; ++f) {
            const CForce& force = GetForceTable().GetForce(f);
            ASSERT_LE(force.GetMoney(), kForceMoneyCap);
            for (int a = 0; a < kSeaAreaCount; ++a)
                ASSERT_LE(force.GetAreaPower(a), kAreaPowerCap);
        }
    }
};

TEST_F(TownYear, TownsLiveAYearWithinTheirBounds) {
    BuildWorld();
    CTownElement& towns = GetTownTable();
    const int hero = HeroForceIndex();
    const int startDevelopment = towns.GetTown(2).GetDegree(kDevelopment);
    const int startArmament = towns.GetTown(8).GetDegree(kArmament);
    std::set<int> conditionsSeen;
    std::set<int> wantedGoodsSeen;
    int highestWant = 0;
    int restocks = 0;
    bool levelsMoved = false;

    GetWorld().UpdateIfFirstTick();
    for (int day = 0; day < kDays; ++day) {
        ActOn(day);
        const int stockBefore = towns.GetTown(0).GetProductStock(0);
        for (int tick = 0; tick < kTicksPerDay; ++tick)
            ASSERT_TRUE(TickWorld());
        if (towns.GetTown(0).GetProductStock(0) > stockBefore) ++restocks;
        ASSERT_NO_FATAL_FAILURE(ExpectWithinBounds(day));
        for (int t = 0; t < kTownsInPlay; ++t) {
            const CTown& town = towns.GetTown(t);
            if (t != 5) conditionsSeen.insert(town.GetCondition());
            for (const SWantedEntry& entry : town.GetWantedEntries()) {
                if (entry.IsEmpty()) continue;
                wantedGoodsSeen.insert(entry.good);
                highestWant = std::max<int>(highestWant, entry.level);
            }
            for (int c = 0; c < kPriceCategories; ++c)
                levelsMoved = levelsMoved || town.GetPriceLevel(c) != 100;
        }
    }

    // Force 2 took force 4's town.
    EXPECT_EQ(towns.GetTown(1).GetRulingForce(), 2);
    EXPECT_EQ(towns.GetTown(1).GetShare(4), 0);
    // Investments grew the towns, a product opened with the development.
    EXPECT_GT(towns.GetTown(2).GetDegree(kDevelopment), startDevelopment);
    EXPECT_GT(towns.GetTown(8).GetDegree(kArmament), startArmament);
    EXPECT_TRUE(towns.GetTown(2).IsProductAvailable(2));
    // The market lived: wants came and grew, trouble spread beyond the plague town, prices
    // moved, and the player's purchases were restocked month by month.
    EXPECT_GE(wantedGoodsSeen.size(), 3u);
    EXPECT_GT(highestWant, 20);
    EXPECT_GT(conditionsSeen.size(), 1u);
    EXPECT_TRUE(levelsMoved);
    EXPECT_GE(restocks, 6);
    // The hero's force was paid for town 0 at every month's end.
    const auto paid = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    EXPECT_EQ(
        std::count_if(paid.begin(), paid.end(),
                      [](const PresenterCall& c) { return c.id == CTownElement::kMessageIncome; }),
        12);
    // Development 800 pays 80 a month, half of it in a recession.
    EXPECT_GE(GetForceTable().GetForce(hero).GetMoney(), 12u * 40u);

    // What the year left saves and loads byte-identically.
    auto save = [](CSaveDataFile& f) {
        GetTownTable().CTownElement::Save(f);
        GetForceTable().CForceElement::Save(f);
    };
    const auto bytes = SaveBody(save);
    GetWorld().NewGame(SGameSeed(0));
    ASSERT_TRUE(LoadBody(bytes, [](CSaveDataFile& f) {
        GetTownTable().CTownElement::Load(f);
        GetForceTable().CForceElement::Load(f);
    }));
    EXPECT_EQ(SaveBody(save), bytes);
}

}  // namespace
}  // namespace nv7
