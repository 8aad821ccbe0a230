// How a force takes a change of its share in a town: area power following the town's worth,
// resentment of the force that took the share, and the loss of a town: a new home, a ship sold to
// keep afloat, or collapse.

#include "force_strategy_fixture.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace force_strategy_shares_test {

constexpr int kForce = 5;
constexpr int kRival = 7;
constexpr int kLeader = 45;

class ShareChange : public test::StrategyTest {
protected:
    // A town of the test area with the degrees.
    CTown& Worth(int t, int development, int armament,
                 std::initializer_list<SInfluenceSlot> slots) {
        CTown& town = Town(t, slots, kCulture, development);
        town.SetDegree(kArmament, armament);
        return town;
    }

    // Ship record of a place of fleet n (20 or above).
    static int ShipRecord(int n, int place) { return 8 + 5 * (n - 20) + place; }

    // Fleet n (20 or above) of the force with ships in its first `ships` places.
    static CFleet& FleetWithShips(int n, int force, int ships) {
        CFleet& fleet = FleetOf(n, force, kOrderEnterPort, kNoTown, kNoTown);
        for (int place = 0; place < ships; ++place) {
            const int record = ShipRecord(n, place);
            GetShipTable().GetShip(record).BuildFromType(3, kNoTown);
            fleet.GetFleetShip(place).SetShip(record);
        }
        return fleet;
    }

    static std::int64_t ShipValue(int n, int place) {
        return GetShipTable().GetShip(ShipRecord(n, place)).GetShipValue();
    }
};

TEST_F(ShareChange, AreaPowerMovesByTheTownsWorthPerSharePoint) {
    struct Case {
        int change, development, armament, power;
    };
    const Case cases[] = {
        {1, 3000, 1000, 2}, {-1, 3000, 1000, -2}, {3, 0, 0, 1},
        {-3, 0, 0, -1},     {-50, 0, 0, -25},     {100, 9999, 9999, 1049},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Worth(home_, c.development, c.armament, {{kForce, 60}});
        CForce& force = InUse(kForce, home_);
        force.AddAreaPower(Area(), 2000 - force.GetAreaPower(Area()));
        force.OnShareChanged(home_, c.change, 60, kNone);
        EXPECT_EQ(force.GetAreaPower(Area()), 2000 + c.power);
    }

    // Through the town's own change: a point lost and one gained.
    CTown& town = Worth(home_, 3000, 1000, {{kForce, 60}, {kRival, 40}});
    CForce& force = InUse(kForce, home_);
    force.AddAreaPower(Area(), 100 - force.GetAreaPower(Area()));
    town.ChangeShare(kForce, -1, false, false);
    EXPECT_EQ(force.GetAreaPower(Area()), 98);
    town.ChangeShare(kForce, 1, false, false);
    EXPECT_EQ(force.GetAreaPower(Area()), 100);
}

TEST_F(ShareChange, TheForceThatTookTheShareOrTheTownLosesGoodwill) {
    Town(home_, {{kForce, 50}, {kRival, 50}});
    Town(near_[0], {{kForce, 50}, {kRival, 50}});
    CForce& force = Computer(kForce, home_, 5000, 10, kLeader);
    force.AddGoodwill(kRival, 50);
    force.OnShareChanged(home_, -2, 48, kRival);
    EXPECT_EQ(force.GetGoodwill(kRival), 49);
    force.OnShareChanged(home_, 2, 50, kRival);  // a gain costs nothing
    force.OnShareChanged(home_, -2, 48, kNone);  // nor a loss to nobody
    force.OnShareChanged(home_, -2, 48, kForce);
    EXPECT_EQ(force.GetGoodwill(kRival), 49);

    // The bribe of a whole town: the force still holds the other one.
    GetTownTable().GetTown(near_[0]).ChangeShare(kForce, -50, false, false);
    force.OnShareChanged(near_[0], -50, 0, kRival);
    EXPECT_EQ(force.GetGoodwill(kRival), 39);
    EXPECT_TRUE(force.IsInUse());
}

TEST_F(ShareChange, AForceLosingItsLastTownCollapses) {
    CTown& town = Town(home_, {{kForce, 40}, {kRival, 60}});
    CForce& force = Computer(kForce, home_, 100000, 10, kLeader);
    InUse(kRival, home_);
    town.ChangeShare(kForce, -40, false, false);
    EXPECT_FALSE(force.IsInUse());
    EXPECT_EQ(Force(kRival).GetRelation(kForce), kRelationCollapsed);
    EXPECT_EQ(MessageIds(), std::vector<int>{363});
}

TEST_F(ShareChange, AForceDownToOneTownAndLittleMoneySellsAShipToSurvive) {
    Town(home_, {{kForce, 50}});
    CTown& lost = Town(near_[0], {{kForce, 50}, {kRival, 50}});
    CForce& force = Computer(kForce, home_, 500, 10, kLeader);
    FleetWithShips(20, kForce, 3).SetCommander(kLeader);  // the leader's fleet is kept
    CFleet& single = FleetWithShips(21, kForce, 1);
    CFleet& sold = FleetWithShips(22, kForce, 2);
    const std::int64_t value = ShipValue(22, 1);
    ASSERT_GE(value, 500);
    lost.ChangeShare(kForce, -50, false, false);
    EXPECT_TRUE(force.IsInUse());
    EXPECT_EQ(force.GetMoney(), 500 + value);
    EXPECT_EQ(sold.CountShips(), 1);
    EXPECT_EQ(single.CountShips(), 1);
    EXPECT_EQ(GetFleetTable().GetFleet(20).CountShips(), 3);
    EXPECT_EQ(force.GetHomeTownIndex(), home_);
}

TEST_F(ShareChange, AForceThatCannotRaiseAThousandCollapses) {
    Town(home_, {{kForce, 50}});
    CTown& lost = Town(near_[0], {{kForce, 50}, {kRival, 50}});
    CForce& force = Computer(kForce, home_, 500, 10, kLeader);
    FleetWithShips(20, kForce, 3).SetCommander(kLeader);  // only the leader's fleet
    lost.ChangeShare(kForce, -50, false, false);
    EXPECT_FALSE(force.IsInUse());

    // A sale that leaves it short collapses it too: the ship sold is a wreck worth little.
    Town(home_, {{kForce, 50}});
    Town(near_[0], {{kForce, 50}, {kRival, 50}});
    Computer(kForce, home_, 0, 10, kLeader);
    FleetWithShips(21, kForce, 2);
    GetShipTable().GetShip(ShipRecord(21, 1)).Release();
    ASSERT_LT(ShipValue(21, 1), 1000);
    GetTownTable().GetTown(near_[0]).ChangeShare(kForce, -50, false, false);
    EXPECT_FALSE(force.IsInUse());
}

TEST_F(ShareChange, FleetsWithOnlyAFlagshipAreSoldOffWhole) {
    Town(home_, {{kForce, 100}});
    CForce& force = Computer(kForce, home_, 0, 10, kLeader);
    CFleet& a = FleetWithShips(20, kForce, 1);
    CFleet& b = FleetWithShips(21, kForce, 1);
    const std::int64_t value = ShipValue(20, 0);
    ASSERT_EQ(value, ShipValue(21, 0));
    NextDraw(1);
    EXPECT_TRUE(force.SellShipForFunds());
    EXPECT_EQ(force.GetMoney(), value);
    EXPECT_TRUE(a.IsInUse());
    EXPECT_FALSE(b.IsInUse());
    EXPECT_TRUE(b.TestFlag(CFleet::kWipedOut));
    EXPECT_EQ(b.CountShips(), 0);

    a.SetCommander(kLeader);
    EXPECT_FALSE(force.SellShipForFunds());  // only the leader's fleet is left
}

TEST_F(ShareChange, ALostHomeMovesToTheCityWithTheHighestShare) {
    STownFixedRecord city = Record(kCulture);
    city.city = true;
    CTown& home = Town(home_, {{kForce, 60}, {kRival, 40}});
    Town(near_[0], {{kForce, 70}, {kRival, 30}});
    Held(near_[1], {{kForce, 40}, {kRival, 60}}, city);
    Held(near_[2], {{kForce, 50}, {kRival, 50}}, city);
    CForce& force = Computer(kForce, home_, 100000, 10, kLeader);
    home.ChangeShare(kForce, -60, false, false);
    EXPECT_EQ(force.GetHomeTownIndex(), near_[2]);

    // Without a city, the town with the highest share; losing any other town keeps the home.
    Town(near_[1], {{kForce, 40}, {kRival, 60}});
    Town(near_[2], {{kForce, 50}, {kRival, 50}});
    GetTownTable().GetTown(near_[1]).ChangeShare(kForce, -40, false, false);
    EXPECT_EQ(force.GetHomeTownIndex(), near_[2]);
    GetTownTable().GetTown(near_[2]).ChangeShare(kForce, -50, false, false);
    EXPECT_EQ(force.GetHomeTownIndex(), near_[0]);
}

TEST_F(ShareChange, AForceKeptAfloatBySellingAShipStillMovesItsLostHome) {
    CTown& home = Town(home_, {{kForce, 50}, {kRival, 50}});
    Town(near_[0], {{kForce, 50}});
    CForce& force = Computer(kForce, home_, 500, 10, kLeader);
    FleetWithShips(20, kForce, 2);
    home.ChangeShare(kForce, -50, false, false);
    ASSERT_TRUE(force.IsInUse());
    EXPECT_EQ(force.GetHomeTownIndex(), near_[0]);
}

TEST_F(ShareChange, TheHerosForceLosingItsLastTownEndsTheGame) {
    const int hero = HeroForceIndex();
    CTown& town = Town(home_, {{static_cast<std::uint8_t>(hero), 30}, {kRival, 70}});
    InUse(hero, home_);
    town.ChangeShare(hero, -30, false, false);
    EXPECT_EQ(context_.state, GameState::GameOver);
}

}  // namespace force_strategy_shares_test
}  // namespace nv7
