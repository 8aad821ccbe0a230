// The price information screen on the demo folder's pictures: the fee taken or refused, the
// goods cells of a category in rows of four (never more than eleven), the asking and paying
// prices of a product and of a good the town does not make, and the wanted-good buttons.
#include <gtest/gtest.h>

#include "exchange_screen_fixture.h"
#include "sea/maps/select_town_route_map.h"
#include "tests/support/edition_lines.h"
#include "world/town/trading_item_element.h"

namespace nv7 {
namespace {

using namespace price_command;
using test::PriceInformationTest;

TEST_F(PriceInformationTest, MoneyBelowTheFeeShowsNoScreenAndKeepsTheMoney) {
    GetForceTable().GetForce(kHeroForce).AddMoney(49 - Money());
    presenter_.calls.clear();
    EXPECT_EQ(ShowTownPrices(kOtherTown, 0), 0);
    EXPECT_EQ(Money(), 49);
    ASSERT_FALSE(presenter_.calls.empty());
    EXPECT_EQ(presenter_.calls.back().id, test::EditionLine(908));
    EXPECT_EQ(MarketViewingFee(kTown, kTown), 0);
}

TEST_F(PriceInformationTest, ACategoryFillsRowsOfFourAndNeverMoreThanElevenCells) {
    const struct {
        int goods, cells, rows;
    } cases[] = {{0, 0, 0}, {3, 3, 1}, {5, 5, 2}, {11, 11, 3}, {14, 11, 3}};
    for (const auto& c : cases) {
        SetCategory(4, 10, c.goods);
        Open(kTown, 4);
        EXPECT_EQ(screen.CountCells(), c.cells) << c.goods;
        const test::Picture565 shot = Frame();
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(Count(shot, {128, 115 + 96 * r, 160, 145 + 96 * r}, kWhite) > 10, r < c.rows)
                << c.goods << " row " << r;
        screen.Release();
    }
}

TEST_F(PriceInformationTest, AProductShowsBothPricesAndAnotherGoodADashAndTheFullRate) {
    SetCategory(2, 0, 4);  // goods 0-2 are the town's products, 3 is not
    Open(kTown, 2);
    const test::Picture565 shot = Frame();
    // Cells 0 and 3: (181, 58)-(235, 143) and (349, 58)-(403, 143); line 1 at 54-66.
    EXPECT_GT(Count(shot, {184, 112, 232, 124}, kWhite), 10);
    EXPECT_GT(Count(shot, {352, 127, 400, 139}, kWhite), 10);
    const int dash = Count(shot, {352, 112, 400, 124}, kWhite);
    EXPECT_GT(dash, 0);
    EXPECT_LT(dash, Count(shot, {184, 112, 232, 124}, kWhite));
    // Viewing the town where the player stands: no switch.
    EXPECT_EQ(screen.FindChild(kToggleTown), nullptr);
}

TEST_F(PriceInformationTest, TwoEqualWantedGoodsGiveOneButtonAndItShowsTheirCategory) {
    SetCategory(7, 30, 2);
    Town().SetWanted(30, 40);
    Town().SetSecondWanted(30, 25);
    Open(kTown, 0);
    EXPECT_EQ(screen.CountWantedButtons(), 1);
    screen.OnChildCommand(nullptr, kFirstWanted, ShortcutTrigger());
    EXPECT_EQ(screen.CountCells(), 2);
    EXPECT_EQ(screen.GetCurrentKind(), 0);
    screen.Release();
    Town().SetSecondWanted(31, 25);
    Open(kTown, 0);
    EXPECT_EQ(screen.CountWantedButtons(), 2);
}

}  // namespace
}  // namespace nv7
