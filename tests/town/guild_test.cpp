// The guild's treasures, bought from the town and sold to it, with and without the purser's
// bargain, and the lists that keep some items out; the menu of the base edition.
#include <gtest/gtest.h>

#include "guild_fixture.h"
#include "world/person/person.h"

namespace nv7 {
namespace {

using test::GuildTest;

constexpr int kMessageNoPurserBuy = edition::kIsBase ? 1046 : 1261;
constexpr int kMessageTooDear = edition::kIsBase ? 1044 : 1259;

TEST_F(GuildTest, BuyingTakesTheValueOrThePursersBargainAndRemakesTheList) {
    Item(10, 1, 5000, TownOwner());
    Item(11, 1, 100000, TownOwner());
    Item(12, 1, 10000, TownOwner());
    SetMoney(20000);
    screens.answers = {11, 10};
    guild.BuyTreasure();
    EXPECT_TRUE(Said(kMessageTooDear));
    EXPECT_TRUE(Said(kMessageNoPurserBuy));
    EXPECT_EQ(Money(), 15000);
    EXPECT_TRUE(GetItemTable().GetItem(10).IsInStore());
    ASSERT_EQ(screens.offered.size(), 3U);
    EXPECT_EQ(screens.offered[0], (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(screens.offered[2], (std::vector<int>{11, 12}));
    EXPECT_EQ(screens.modes[0], 1);
    EXPECT_EQ(screens.cards, (std::vector<int>{11, 10}));
    EXPECT_EQ(guild.moneyRedraws, 1);

    // The purser takes his accounting in fiftieths of a per cent off and gains experience.
    Officer(kPurser);
    Seat(kPurserSlot, kPurser);
    const int skill = Person(kPurser).GetSkill(4);
    const int experience = Person(kPurser).GetSecondExperience();
    screens.answers = {12};
    guild.BuyTreasure();
    EXPECT_EQ(Money(), 15000 - (100 - skill / 50) * 10000 / 100);
    EXPECT_EQ(Person(kPurser).GetSecondExperience(), experience + 10);
    // A no chooses again and buys nothing.
    SetMoney(1000000);
    Item(13, 1, 700, TownOwner());
    presenter_.answers.assign({0});
    screens.answers = {13};
    guild.BuyTreasure();
    EXPECT_FALSE(GetItemTable().GetItem(13).IsInStore());
    EXPECT_EQ(Money(), 1000000);
}

TEST_F(GuildTest, SellingKeepsTheMapAndKindsSixAndElevenOutAndPaysEightTenths) {
    Item(20, 1, 1000, Store());
    // The treasure map exists in the enhanced edition's item table only.
    if constexpr (edition::kItemCount > 191) Item(191, 1, 1000, Store());
    Item(21, 6, 1000, Store());
    Item(22, 11, 1000, Store());
    Item(23, 1, 2000, Store());
    SetMoney(0);
    screens.answers = {20};
    guild.SellTreasure();
    ASSERT_EQ(screens.offered.size(), 2U);
    EXPECT_EQ(screens.offered[0], (std::vector<int>{20, 23}));
    EXPECT_EQ(screens.offered[1], (std::vector<int>{23}));
    EXPECT_EQ(screens.modes[0], 2);
    EXPECT_EQ(Money(), 800);
    EXPECT_EQ(GetItemTable().GetItem(20).GetOwner(), TownOwner());

    Officer(kPurser);
    Seat(kPurserSlot, kPurser);
    const int skill = Person(kPurser).GetSkill(4);
    screens.answers = {23};
    guild.SellTreasure();
    EXPECT_EQ(Money(), 800 + 2000 * (skill / 50 + 80) / 100);
    // Nothing left to sell: the keeper says so and no list opens.
    screens.offered.clear();
    guild.SellTreasure();
    EXPECT_TRUE(screens.offered.empty());
    EXPECT_TRUE(Said(1272));
}

TEST_F(GuildTest, TheMenuShowsLettersOnlyWithMoneyAndAFirstMate) {
    SetMoney(1000);
    presenter_.answers.assign({-1});
    guild.ChooseCommand();
    SeatFirstMate();
    presenter_.answers.assign({2});
    EXPECT_EQ(guild.ChooseCommand(), 2);
    SetMoney(999);
    presenter_.answers.assign({2});
    EXPECT_EQ(guild.ChooseCommand(), 5) << "the third entry is the way out";
    const auto menus = presenter_.CallsOf(PresenterCall::Kind::Menu);
    ASSERT_EQ(menus.size(), 3U);
    const std::string leave = edition::kIsBase ? "離開同業工會" : "離開同業公會";
    EXPECT_EQ(menus[0].text, "購買寶物|賣出寶物|" + leave);
    EXPECT_EQ(menus[1].text, "購買寶物|賣出寶物|發送交涉文書|" + leave)
        << "no commission entries without offers, and none ever in the base edition";
}

}  // namespace
}  // namespace nv7
