// The enhanced edition rebuilds a force leader's lost fleet at home from the force's money, or
// from its other fleets; a force that cannot collapses. (The base edition pays for a rebuilt
// fleet out of its funds; tests/base/fleet_rebuild_test.cpp.)

#include <gtest/gtest.h>

#include "../world/fleet_test_fixture.h"

namespace nv7 {
namespace {

class LeaderRebuild : public test::FleetTest {
protected:
    static constexpr int kForce = 5;
    static constexpr int kHome = 12;
    static constexpr int kLeader = 60;

    LeaderRebuild() { Force(kForce, kHome, kLeader); }

    static CForce& TheForce() { return GetForceTable().GetForce(kForce); }
};

TEST_F(LeaderRebuild, TheLeadersFleetIsRebuiltFromTheForcesOtherFleets) {
    CFleet& leader = FleetOf(20, kLeader, kForce, 3);
    ShipIn(leader, 0, 11);
    CFleet& donor = FleetOf(25, 62, kForce, 4);
    donor.GetFleetShip(1).SetShip(120);
    donor.GetFleetShip(3).SetShip(121);
    CFleet& bystander = FleetOf(26, 63, kForce, 4);
    bystander.SetInUse(false);  // free records give nothing
    bystander.GetFleetShip(0).SetShip(122);
    CPerson& person = Person(kLeader);
    const int first = person.GetFirstExperience();
    const int second = person.GetSecondExperience();
    // Without money the force buys nothing and must take the ships of its fleets.
    TheForce().AddMoney(-static_cast<std::int64_t>(TheForce().GetMoney()));

    EXPECT_EQ(leader.Annihilate(false), 0);
    EXPECT_TRUE(leader.IsInUse());
    EXPECT_FALSE(leader.TestFlag(CFleet::kWipedOut));
    EXPECT_EQ(leader.GetShipIndex(0), 120);
    EXPECT_EQ(leader.GetShipIndex(1), 121);
    EXPECT_EQ(leader.CountShips(), 2);
    EXPECT_EQ(leader.GetTownIndex(), kHome);
    EXPECT_EQ(leader.GetPosition(), GetTownTable().GetTown(kHome).GetArrivalPoint());
    EXPECT_EQ(leader.GetOrder(), kOrderRetreat);
    EXPECT_EQ(leader.GetOrderTarget(), kHome);
    EXPECT_FALSE(leader.TestFlag(CFleet::kKnown));
    EXPECT_EQ(person.GetFirstExperience(), first + 100);
    EXPECT_EQ(person.GetSecondExperience(), second + 600);

    EXPECT_FALSE(donor.IsInUse());
    EXPECT_TRUE(donor.TestFlag(CFleet::kWipedOut));
    EXPECT_EQ(donor.CountShips(), 0);
    EXPECT_EQ(bystander.GetShipIndex(0), 122);
    EXPECT_TRUE(TheForce().IsInUse());
}

TEST_F(LeaderRebuild, ALeaderWithNothingToRebuildFromBringsDownHisForce) {
    CFleet& leader = FleetOf(20, kLeader, kForce, 3);
    ShipIn(leader, 0, 11);
    TheForce().AddMoney(-static_cast<std::int64_t>(TheForce().GetMoney()));
    EXPECT_EQ(leader.Annihilate(false), 1);
    EXPECT_FALSE(leader.IsInUse());
    EXPECT_TRUE(leader.TestFlag(CFleet::kWipedOut));
    EXPECT_FALSE(TheForce().IsInUse());

    // Without the rebuild a leader's fleet simply goes.
    Force(7, 14, 61);
    CFleet& other = FleetOf(21, 61, 7);
    ShipIn(other, 0, 12);
    EXPECT_EQ(other.Annihilate(true), 1);
    EXPECT_TRUE(GetForceTable().GetForce(7).IsInUse());
    EXPECT_TRUE(other.TestFlag(CFleet::kWipedOut));
}

}  // namespace
}  // namespace nv7
