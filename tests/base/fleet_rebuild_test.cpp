// The base edition rebuilds a force leader's lost fleet out of the force's funds: a unit of
// 10,000 for each ship, at most five, the start record's ships taken round and round.

#include <gtest/gtest.h>

#include "world/data/fixed_start_records.h"
#include "world/fleet/fleet_test_fixture.h"

namespace nv7 {
namespace {

class BaseRebuild : public test::FleetTest {
protected:
    static constexpr int kForce = 5;
    static constexpr int kHome = 12;
    static constexpr int kLeader = 60;

    BaseRebuild() { Force(kForce, kHome, kLeader); }

    static CForce& TheForce() { return GetForceTable().GetForce(kForce); }
    static void SetMoney(std::int64_t money) {
        TheForce().AddMoney(-static_cast<std::int64_t>(TheForce().GetMoney()));
        TheForce().AddMoney(money);
    }
};

TEST_F(BaseRebuild, FundsComeInUnitsOfTenThousandForAtMostFiveShips) {
    struct Case {
        std::int64_t money;
        int ships;
        std::uint32_t left;
    };
    for (const Case c : {Case{11000, 1, 1000}, Case{100000, 5, 50000}, Case{10999, 0, 10999}}) {
        SCOPED_TRACE(c.money);
        SetMoney(c.money);
        // No fleet but the leader's: there is no ship to sell for funds.
        EXPECT_EQ(TheForce().TakeRebuildFunds(), c.ships);
        EXPECT_EQ(TheForce().GetMoney(), c.left);
    }
}

TEST_F(BaseRebuild, AFleetOfTwoStartShipsTakesThemInTurnForFivePlaces) {
    int fleet = -1;
    for (int n = 0; n < edition::kFleetCount && fleet < 0; ++n) {
        int ships = 0;
        for (const std::uint8_t ship : GetFixedFleetRecord(n).ships)
            if (ship != edition::kShipNone) ++ships;
        if (ships == 2) fleet = n;
    }
    ASSERT_GE(fleet, 0);
    std::array<int, 2> start{};
    int k = 0;
    for (const std::uint8_t ship : GetFixedFleetRecord(fleet).ships)
        if (ship != edition::kShipNone) start[static_cast<std::size_t>(k++)] = ship;
    CFleet& rebuilt = Fleets().GetFleet(fleet);
    ASSERT_EQ(rebuilt.Rebuild(kLeader, 5, kHome), 1);
    for (int place = 0; place < kFleetShipPlaces; ++place)
        EXPECT_EQ(rebuilt.GetShipIndex(place), start[static_cast<std::size_t>(place % 2)]);
    EXPECT_EQ(rebuilt.GetTownIndex(), kHome);
    EXPECT_EQ(rebuilt.GetOrder(), kOrderRetreat);
    EXPECT_TRUE(rebuilt.IsInUse());
}

TEST_F(BaseRebuild, ALeadersLostFleetIsKeptWhileTheForceHasFunds) {
    CFleet& leader = FleetOf(20, kLeader, kForce, 3);
    ShipIn(leader, 0, 11);
    SetMoney(35000);
    EXPECT_EQ(leader.Annihilate(false), 0);
    EXPECT_TRUE(leader.IsInUse());
    EXPECT_EQ(leader.CountShips(), 3);
    EXPECT_EQ(TheForce().GetMoney(), 5000u);
    // Without funds the fleet is lost, and the force stands.
    SetMoney(5000);
    EXPECT_EQ(leader.Annihilate(false), 1);
    EXPECT_TRUE(leader.TestFlag(CFleet::kWipedOut));
    EXPECT_TRUE(TheForce().IsInUse());
}

}  // namespace
}  // namespace nv7
