/*
 * Checks how money put into a town turns into degree points and what that growth sets off: a boom
 * or a recovery, goods opened to trade, and power for the forces holding shares. The investment
 * tests set up town 5, queue money with AddInvestment and then call ProcessInvestments, which
 * spends the queue and applies the consequences. Setting up town 5 again reuses the same town, and
 * the growth test clears the presenter's recorded calls between its towns. Separate tests cover
 * the ship types on offer as time passes and the list of neighbour towns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/edition_lines.h"
#include "town_test_fixture.h"

namespace nv7 {
namespace {

class TownDegrees : public test::TownTest {
protected:
    // A town of development d, fully ruled by force 3 or shared with force 4.
    static CTown& Invested(int development, bool ruled, std::int64_t invest, int kind = 0) {
        STownFixedRecord r = Record(0, development);
        r.degrees[static_cast<std::size_t>(kind)] = static_cast<std::uint16_t>(development);
        // Force 3 at 100 rules alone and pays the plain cost; at 60 beside force 4's 40 nobody
        // rules and a point costs twice as much.
        r.influence[0] = {3, static_cast<std::uint8_t>(ruled ? 100 : 60)};
        if (!ruled) r.influence[1] = {4, 40};
        CTown& town = Setup(5, r);
        town.AddInvestment(kind, 3, invest);
        return town;
    }
};

struct InvestCase {
    std::string name;
    int degree;
    bool ruled;
    std::int64_t invested;
    int kind;
    int reached;
};

// Unruled, 2000 at degree 999 goes as 20 for the first point, 1960 for 49 points at 40, and the
// last 20 for one more: 999 + 51 = 1050.
TEST_F(TownDegrees, InvestmentsBuyPointsAtTheCostOfEachThousand) {
    const std::vector<InvestCase> cases = {
        // 1 point at 10 up to the thousand, 99 at 20, and a last point for the remaining 10.
        {"ruled", 999, true, 2000, 0, 1100},
        {"twice the cost unruled", 999, false, 2000, 0, 1050},
        {"armament alike", 999, true, 2000, 1, 1100},
        // Less than one point's cost still buys the point; the spending then ends.
        {"a last point overspends", 500, true, 5, 0, 501},
        {"the cap holds", 0, true, 9999999, 0, kDegreeMax},
        {"no investment", 700, true, 0, 0, 700},
    };
    for (const InvestCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTown& town = Invested(c.degree, c.ruled, c.invested, c.kind);
        EXPECT_EQ(town.ProcessInvestments(), c.invested > 0);
        EXPECT_EQ(town.GetDegree(c.kind), c.reached);
        // The queue must end empty even when the cap left money unspent, or the next call would
        // spend it again.
        EXPECT_EQ(town.GetPendingInvestment(c.kind), 0u);
    }
}

TEST_F(TownDegrees, PendingInvestmentsStayWithinTheirBounds) {
    CTown& town = Invested(1000, true, 0);
    EXPECT_TRUE(town.AddInvestment(0, 3, 6000000));
    // The two sums make 12000000: the second is still accepted, but the total stops at the bound.
    EXPECT_TRUE(town.AddInvestment(0, 3, 6000000));
    EXPECT_EQ(town.GetPendingInvestment(0), static_cast<std::uint32_t>(kPendingInvestmentMax));
    // A negative sum is accepted too, and the unsigned pending amount stays at 0 instead of
    // wrapping round.
    EXPECT_TRUE(town.AddInvestment(1, 3, -5));
    EXPECT_EQ(town.GetPendingInvestment(1), 0u);
    EXPECT_FALSE(town.AddInvestment(2, 3, 100));
    EXPECT_EQ(town.GetMinimumInvestment(0), 500);
    EXPECT_EQ(town.GetMinimumInvestment(1), 1);
    // AddArmament returns the resulting degree, held at both ends of its range.
    EXPECT_EQ(town.AddArmament(-50), 0);
    EXPECT_EQ(town.AddArmament(20000), kDegreeMax);
    EXPECT_EQ(GetDegreeName(0), "發展度");
    EXPECT_EQ(GetDegreeName(1), "武裝度");
    EXPECT_EQ(GetDegreeName(2), "");
}

TEST_F(TownDegrees, GrowthBringsABoomOrARecovery) {
    // 1000 to 2000 doubles the development of a normal town.
    CTown& booming = Invested(1000, true, 20000);
    // Points cost 20 each from 1000 up, so 20000 buys exactly the 1000 points that double the
    // town.
    EXPECT_TRUE(booming.ProcessInvestments());
    EXPECT_EQ(booming.GetDegree(0), 2000);
    EXPECT_EQ(booming.GetCondition(), kConditionBoom);
    EXPECT_EQ(booming.GetConditionAge(), 1);
    EXPECT_EQ(MessageIds(), test::EditionLines({129}));

    presenter_.calls.clear();
    CTown& slump = Invested(1000, true, 10000);
    // 10000 buys 500 points, short of doubling, so the growth ends the recession without starting
    // a boom.
    slump.SetCondition(kConditionRecession, 2);
    EXPECT_TRUE(slump.ProcessInvestments());
    EXPECT_EQ(slump.GetDegree(0), 1500);
    EXPECT_EQ(slump.GetCondition(), kConditionNormal);
    EXPECT_EQ(MessageIds(), test::EditionLines({128}));

    // A town that did not grow keeps its condition, even at development 0.
    presenter_.calls.clear();
    CTown& idle = Invested(0, true, 0);
    // Twice 0 is still 0, so a bare test for doubled development would report a boom here.
    EXPECT_FALSE(idle.ProcessInvestments());
    EXPECT_EQ(idle.GetCondition(), kConditionNormal);
    EXPECT_TRUE(MessageIds().empty());
}

TEST_F(TownDegrees, DevelopmentOpensGoodsToTradeAndRaisesPower) {
    CTradingItemElement& goods = GetTradingItemTable();
    int closed = -1;
    for (int g = 0; g < edition::kTradeGoodCount && closed < 0; ++g)
        if (!goods.GetTradingItem(g).IsTradable()) closed = g;
    ASSERT_GE(closed, 0);
    STownFixedRecord r = Record(0, 1000);
    // Slot 0 asks for 1500, which is not reached yet. Slot 1 asks for 1000, which is met, but it
    // is flagged as needing an item, so neither opens the good.
    r.products[0] = {closed, 1500, 20};
    r.products[1] = {closed, 1000, 20};
    r.slots[1].flags = SProductSlot::kNeedsItem;
    r.influence[0] = {3, 60};
    r.influence[1] = {4, 40};
    CTown& town = Setup(5, r);
    const int area = town.GetSeaAreaIndex();
    EXPECT_FALSE(town.ProcessInvestments());
    EXPECT_FALSE(goods.GetTradingItem(closed).IsTradable()) << "the open slot waits for an item";

    // 20000 buys 500 points at 40 (no force rules alone): 1000 to 1500.
    town.AddInvestment(0, 3, 20000);
    EXPECT_TRUE(town.ProcessInvestments());
    EXPECT_EQ(town.GetDegree(0), 1500);
    EXPECT_TRUE(goods.GetTradingItem(closed).IsTradable());
    // Power grows by share times points gained over 2000: 15 for force 3 and 10 for force 4.
    EXPECT_EQ(GetForceTable().GetForce(3).GetAreaPower(area), 60 * 500 / 2000);
    EXPECT_EQ(GetForceTable().GetForce(4).GetAreaPower(area), 40 * 500 / 2000);
}

TEST_F(TownDegrees, ShipyardsOfferMoreTypesWithEveryYearOfPlay) {
    // Development 1200, armament 0: yard level 240, and 30 more for each whole year of play.
    CTown& town = Setup(5, Record(0, 1200));
    const int area = town.GetSeaAreaIndex();
    auto expected = [&](int yard, int size) {
        std::vector<int> types;
        for (int t = 0; t < edition::kShipTypeCount; ++t) {
            const CShipType& type = GetShipTypeTable().GetShipType(t);
            if (type.IsBuiltInArea(area) && type.GetYardLevel() <= yard &&
                (size == kAnySize || type.GetSizeClass() == size)) {
                types.push_back(100 + t);
            }
        }
        return types;
    };
    auto offered = [&](int size) {
        // The buffer has room for the whole type table and is then cut to the returned count, so
        // length and order are compared too.
        std::vector<int> out(edition::kShipTypeCount);
        out.resize(static_cast<std::size_t>(town.ListShipTypesForSale(out, size)));
        return out;
    };
    EXPECT_EQ(offered(kAnySize), expected(240, kAnySize));
    // One tick short of two years counts as one whole year, 240 + 30; the next tick makes it 300.
    GetWorld().SetTickCount(2 * 17520 - 1);
    EXPECT_EQ(offered(kAnySize), expected(270, kAnySize));
    GetWorld().SetTickCount(2 * 17520);
    EXPECT_EQ(offered(kAnySize), expected(300, kAnySize));
    EXPECT_EQ(offered(1), expected(300, 1));
    // If no type became available between levels 240 and 300, the checks above would pass even
    // with play time ignored.
    EXPECT_NE(expected(300, kAnySize), expected(240, kAnySize)) << "the data shows the growth";
}

TEST_F(TownDegrees, NeighboursAreTheRouteNeighboursInUse) {
    // The base edition's neighbours are the linked towns (tests/base/route_navigation_test.cpp).
    if (edition::kIsBase) GTEST_SKIP() << test::kTownsAlwaysInUse;
    std::array<std::uint8_t, kRouteNeighbourCapacity> route{};
    const int n = GetTownRoute().GetNeighbours(0, route);
    // Two neighbours are needed: the first is taken out of use and the second must move up to the
    // front.
    ASSERT_GE(n, 2);
    GetTownTable().GetTown(route[0]).SetInUse(false);
    std::array<int, kRouteNeighbourCapacity> out{};
    const int count = GetTownTable().GetTown(0).ListNeighbourTowns(out);
    EXPECT_EQ(count, n - 1);
    EXPECT_EQ(out[0], route[1]);
}

}  // namespace
}  // namespace nv7
