// Computer fleets' days and orders: resting in port, orders at the target, trading, investing
// and buying ships, with the cases the rules single out.

#include <gtest/gtest.h>

#include "core/random.h"
#include "fleet_test_fixture.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/town/trading_item_element.h"

namespace nv7 {
namespace {

// The tests share these numbers. The market, 14, is a different town from the home, 12, so that
// trading away from home can be told apart from lying at home.
constexpr int kForce = 5;
constexpr int kHome = 12;
constexpr int kLeader = 60;
constexpr int kCaptain = 61;
constexpr int kFleet = 20;
constexpr int kMarket = 14;
constexpr int kGood = 0;

// Builds the routes and one tradable good before each test. The junction positions are set before
// the route segments, and the routes between towns are built last, since the orders under test
// choose targets by town and neighbourhood.
class FleetOrders : public test::FleetTest {
protected:
    FleetOrders() {
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        GetTownRoute().Build();
        Force(kForce, kHome, kLeader);
        GetTradingItemTable().GetTradingItem(kGood).SetTradable();
    }

    // A town whose product slot 0 offers the good from a base quantity, its stock full.
    static CTown& Market(int number, int baseQuantity = 100) {
        CTown& town = GetTownTable().GetTown(number);
        STownFixedRecord record = town.GetFixedRecord();
        record.flags = CTown::kInUse;
        // Influence is emptied so that a test starts with no shares in the town and grants just
        // the ones it needs.
        record.influence = {};
        record.degrees = {5000, 0};
        record.products = {};
        // Zeroed entries would all name good 0, which is kGood itself. Marking them as having no
        // good leaves slot 0 as the only one that sells it.
        for (auto& product : record.products)
            product.good = edition::kTradeGoodNone;
        record.products[0] = {kGood, 0, baseQuantity};
        record.slots = {};
        record.slots[0].stock = 255;
        record.slots[0].price = 100;
        record.wanted = {};
        town.SetupFromFixed(record);
        return town;
    }

    // The force's fleet lying in the town at its target with the order.
    CFleet& AtTarget(int order, int town = kHome, int commander = kCaptain) {
        // The town serves as both the fleet's position and its order's target, so the fleet counts
        // as having arrived.
        CFleet& fleet = FleetOf(kFleet, commander, kForce, town);
        fleet.SetOrder(order, town);
        return fleet;
    }

    static CForce& TheForce() { return GetForceTable().GetForce(kForce); }

    // A town of the market's sea area where the force holds a share and that wants the good.
    static CTown& WantingTown(int force) {
        const int area = GetTownTable().GetTown(kMarket).GetSeaAreaIndex();
        for (int t = 0; t < edition::kTownCount; ++t) {
            CTown& town = GetTownTable().GetTown(t);
            // The market itself cannot be the buyer, and towns in other sea areas are passed over.
            if (t == kMarket || town.GetSeaAreaIndex() != area) continue;
            // Has to come before the share and the demand are set, because it clears both
            // influence and wanted goods.
            Market(t);
            EXPECT_TRUE(town.ChangeShare(force, 40, false, false));
            town.SetWanted(kGood, 50);
            return town;
        }
        // ADD_FAILURE records the failure but does not stop the test, so a valid town still has to
        // be returned.
        ADD_FAILURE() << "no second town in the area";
        return GetTownTable().GetTown(kHome);
    }

    // Skills of about 300: the person trades by what towns want.
    static void Trader(CPerson& person) {
        for (int a = 0; a < 6; ++a)
            person.SetAttribute(a, 100);
        person.GainExperience(300000, 300000, false);
    }
};

TEST_F(FleetOrders, AFleetAtItsTargetRestsWhileTiredAndTwoDaysInThreeWhenRested) {
    CFleet& fleet = AtTarget(kOrderFlee);
    // Still at 20 or more after the day's fall of up to 6: it always rests.
    for (int day = 0; day < 50; ++day) {
        // Fatigue and order are set again each day because the daily step changes them; otherwise
        // the fleet would soon be rested and the loop would test something else.
        fleet.SetFatigue(26);
        fleet.SetOrder(kOrderFlee, kHome);
        fleet.ComputerDailyStep();
        ASSERT_EQ(fleet.GetOrderTarget(), kHome) << "day " << day;
    }
    // At fatigue 10 the fleet is free to act, and a changed target is the sign that it did. One
    // day in three gives about 200 of 600, with 50 allowed either way.
    int acted = 0;
    constexpr int kDays = 600;
    for (int day = 0; day < kDays; ++day) {
        fleet.SetFatigue(10);
        fleet.SetOrder(kOrderFlee, kHome);
        fleet.ComputerDailyStep();
        if (fleet.GetOrderTarget() != kHome) ++acted;
    }
    EXPECT_NEAR(acted, kDays / 3, kDays / 12);
}

TEST_F(FleetOrders, AFleetWithoutAForceKeepsNoTradeOrderAtItsTarget) {
    CFleet& fleet = FleetOf(kFleet, 70, kNoForce, kHome);
    for (const int order : {kOrderTrade, kOrderContract, kOrderEnterPort}) {
        fleet.SetOrder(order, kHome);
        // At fatigue 50 the fleet rests, so a change of order comes from its lack of a force and
        // not from carrying the order out.
        fleet.SetFatigue(50);
        fleet.ComputerDailyStep();
        // The base edition leaves the order as it is; elsewhere the fleet goes wandering.
        // OnReachTarget is then called directly and must give the same result, after the order has
        // been put back.
        EXPECT_EQ(fleet.GetOrder(), edition::kIsBase ? order : int{kOrderWander}) << order;
        fleet.SetOrder(order, kHome);
        fleet.OnReachTarget();
        EXPECT_EQ(fleet.GetOrder(), edition::kIsBase ? order : int{kOrderWander}) << order;
    }
}

TEST_F(FleetOrders, BelowSkill180AForceHoldingOnlyItsPortHasNoTradeDestination) {
    // The force's shares are removed everywhere, and then those of all forces in the home town, so
    // that the 30 granted next is the only share the force has.
    for (int t = 0; t < edition::kTownCount; ++t)
        GetTownTable().GetTown(t).RemoveForceShare(kForce);
    CTown& town = GetTownTable().GetTown(kHome);
    for (int f = 0; f < edition::kForceCount; ++f)
        town.RemoveForceShare(f);
    ASSERT_TRUE(town.ChangeShare(kForce, 30, false, false));
    CFleet& fleet = AtTarget(kOrderTrade);
    CPerson& captain = Person(kCaptain);
    for (int a = 0; a < 6; ++a)
        captain.SetAttribute(a, 30);
    captain.GainExperience(-1000000, -1000000, false);
    // The rule depends on skill 4 being below 180, so the test stops here if the lowered
    // attributes and experience did not achieve that.
    ASSERT_LT(captain.GetSkill(4), 180);
    // Starts at 0, which is a real good, so the later check proves that the call wrote the value
    // for no good.
    int good = 0;
    EXPECT_EQ(fleet.ChooseTradeDestination(kHome, good), kNoTown);
    EXPECT_EQ(good, edition::kTradeGoodNone);
    // Trading there, it turns to buying influence nearby, or goes home.
    fleet.Trade();
    EXPECT_TRUE(fleet.GetOrder() == kOrderContract || fleet.GetOrder() == kOrderEnterPort)
        << fleet.GetOrder() << " to " << fleet.GetOrderTarget();
    // Whichever order it chose, the target must be a town next to home or home itself.
    EXPECT_TRUE(GetTownRoute().IsNeighbour(kHome, fleet.GetOrderTarget()) ||
                fleet.GetOrderTarget() == kHome);
}

TEST_F(FleetOrders, AProxyFleetBuysNoMoreThanAHundredThousandsWorth) {
    CTown& market = Market(kMarket);
    ASSERT_TRUE(market.ChangeShare(kHeroForce, 100, false, false));
    // The product's price brought to 2500 a load.
    int base = 1;
    // The slot price is worked out from the base, so the base is raised step by step until the
    // price is exactly 2500. At that price 100000 buys 40 loads.
    for (; base < 60000 && market.GetProductSlotPrice(0) != 2500; ++base)
        market.SetProductPrice(0, base);
    ASSERT_EQ(market.GetProductSlotPrice(0), 2500u);
    // A town that wants the good gives the fleet a destination, and thus a reason to buy.
    WantingTown(kHeroForce);
    CFleet& proxy = OtherHeroForceFleet(kFirstProxyFleet, 40);
    Trader(Person(40));
    proxy.SetTownByte(kMarket);
    for (int place = 0; place < 3; ++place) {
        // Cabins 3 to 29 of three ships become cargo holds, up to 81 in all. Space must exceed 40,
        // or the holds and not the spending limit would decide the amount.
        CShip& ship = ShipIn(proxy, place, 20 + place);
        for (int p = 3; p < 30; ++p)
            ship.SetCabinKind(p, kCabinCargoHold);
    }
    ASSERT_GT(proxy.CountCargoHolds(), 40);
    // The player's money does not limit it.
    CForce& hero = GetForceTable().GetForce(kHeroForce);
    // Takes away exactly what the force has, which leaves it with nothing. The cast makes the
    // amount signed before it is negated.
    hero.AddMoney(-static_cast<std::int64_t>(hero.GetMoney()));
    proxy.SetOrder(kOrderTrade, kMarket);
    proxy.Trade();
    EXPECT_EQ(proxy.GetCargoCount(), 40);
    EXPECT_EQ(market.GetProductBought(0), 40);
}

TEST_F(FleetOrders, AFleetThatCanBuyNothingWhereThePlayerBoughtMoreThanHalfTellsOfItsFailure) {
    CTown& market = Market(kMarket, 100);
    ASSERT_TRUE(market.ChangeShare(kHeroForce, 100, false, false));
    // The player has bought 60 of a base quantity of 100, which is more than half.
    market.SetProductBought(0, 60);
    CFleet& fleet = AtTarget(kOrderTrade, kMarket);
    ShipIn(fleet, 0, 22);
    TheForce().AddMoney(1000000);
    // Confirms that the fleet is stopped by the market having nothing for force 5, since the money
    // added above is ample.
    ASSERT_EQ(market.GetBuyableAmount(0, kForce), 0);
    const CTown& buyer = WantingTown(kForce);
    Trader(Person(kCaptain));
    fleet.Trade();
    // Even with empty holds the fleet goes on to the town that wants the good.
    ASSERT_EQ(fleet.GetOrderTarget(), buyer.GetIndex());
    EXPECT_EQ(fleet.GetCargoCount(), 0);
    // Failures are kept per sea area, so the record is looked up by the market's area and names
    // the force, the town and the good.
    const CForceFailure& failure = GetForceTable().GetForceFailure(market.GetSeaAreaIndex());
    EXPECT_EQ(failure.GetForceIndex(), kForce);
    EXPECT_EQ(failure.GetTownIndex(), kMarket);
    EXPECT_EQ(failure.GetGood(), kGood);
}

TEST_F(FleetOrders, ForcesInvestInArmamentOnlyFromTheThirdYear) {
    CTown& town = Market(kMarket);
    CFleet& fleet = AtTarget(kOrderTrade, kMarket);
    TheForce().AddMoney(10000000);
    // The last tick of the second year. One tick more begins the third, so the two calls stand on
    // either side of the limit.
    GetWorld().SetTickCount(2 * kTicksPerYear - 1);
    fleet.InvestInTown(kMarket, 0, false);
    EXPECT_GT(town.GetPendingInvestment(kDevelopment), 0u);
    EXPECT_EQ(town.GetPendingInvestment(kArmament), 0u);
    GetWorld().SetTickCount(2 * kTicksPerYear);
    fleet.InvestInTown(kMarket, 0, false);
    EXPECT_GT(town.GetPendingInvestment(kArmament), 0u);
}

TEST_F(FleetOrders, ARetreatingFleetWithAPoorTraderNeverBuysAReplacement) {
    CFleet& fleet = AtTarget(kOrderRetreat);
    for (int place = 0; place < 3; ++place)
        ShipIn(fleet, place, 22 + place);
    CPerson& captain = Person(kCaptain);
    for (int a = 0; a < 6; ++a)
        captain.SetAttribute(a, 0);
    captain.GainExperience(-1000000, -1000000, false);
    TheForce().AddMoney(50000000);
    // The purchase is drawn at random, so one try would prove little. 199 fixed seeds make each
    // try repeatable, and the failing seed is printed.
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        SetRandomState(seed);
        fleet.BuyReplacementShip();
        ASSERT_EQ(fleet.CountShips(), 3) << seed;
    }
}

TEST_F(FleetOrders, AStrongTraderReplacesALostShipFromTheForcesMoney) {
    CFleet& fleet = AtTarget(kOrderRetreat);
    ShipIn(fleet, 0, 22);
    CPerson& captain = Person(kCaptain);
    captain.GainExperience(300000, 300000, false);
    for (int a = 0; a < 6; ++a)
        captain.SetAttribute(a, 100);
    TheForce().AddMoney(90000000);
    // Not every seed leads to a purchase, so the loop tries until the second ship appears and then
    // stops; going on could add more ships and upset the count.
    for (std::uint32_t seed = 1; seed < 200 && fleet.CountShips() == 1; ++seed) {
        SetRandomState(seed);
        fleet.BuyReplacementShip();
    }
    ASSERT_EQ(fleet.CountShips(), 2);
    EXPECT_LT(TheForce().GetMoney(), 90000000u);
}

TEST_F(FleetOrders, PatrolsLeaveRestedAndPursuersFollowTheHero) {
    CFleet& patrol = AtTarget(kOrderPatrol);
    // Fatigue 6 keeps the patrol in port and 5 lets it leave, which fixes the limit from both
    // sides.
    patrol.SetFatigue(6);
    patrol.Patrol();
    EXPECT_FALSE(patrol.IsAtSea());
    patrol.SetFatigue(5);
    patrol.Patrol();
    EXPECT_TRUE(patrol.IsAtSea());

    // The hero is moved to town 14 before the pursuit, so the target must change from 12 to 14.
    Fleet().SetTownByte(kMarket);
    // This is the same fleet 20 that patrol refers to, so the patrol checks have to be finished
    // before it is set up again.
    CFleet& pursuer = AtTarget(kOrderPursue);
    pursuer.PursueHero();
    EXPECT_TRUE(pursuer.IsAtSea());
    EXPECT_EQ(pursuer.GetOrderTarget(), kMarket);
}

}  // namespace
}  // namespace nv7
