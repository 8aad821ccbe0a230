// The enhanced edition rebuilds a force leader's lost fleet at home from the force's money, or
// from its other fleets; a force that cannot collapses. (The base edition pays for a rebuilt
// fleet out of its funds; tests/base/fleet_rebuild_test.cpp.)

#include <gtest/gtest.h>

#include <array>

#include "world/fleet/fleet_test_fixture.h"

namespace nv7 {
namespace {

// A leader's fleet is destroyed through Annihilate, whose result tells whether it is gone (1) or
// was rebuilt on the spot (0). The force, its home town and its leader are set up before each
// case, and the cases empty the force's money so that only its other fleets can supply ships.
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
    // The donor's ships sit in slots 1 and 3, with gaps, to show that the leader receives them
    // closed up in slots 0 and 1.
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

    // Ship 11 is lost with the old fleet; the rebuilt one holds just the donor's two ships.
    EXPECT_EQ(leader.Annihilate(false), 0);
    EXPECT_TRUE(leader.IsInUse());
    EXPECT_FALSE(leader.TestFlag(CFleet::kWipedOut));
    EXPECT_EQ(leader.GetShipIndex(0), 120);
    EXPECT_EQ(leader.GetShipIndex(1), 121);
    EXPECT_EQ(leader.CountShips(), 2);
    // The rebuilt fleet starts again at its home town's arrival point, with a retreat order aimed
    // at that same town and no longer known.
    EXPECT_EQ(leader.GetTownIndex(), kHome);
    EXPECT_EQ(leader.GetPosition(), GetTownTable().GetTown(kHome).GetArrivalPoint());
    EXPECT_EQ(leader.GetOrder(), kOrderRetreat);
    EXPECT_EQ(leader.GetOrderTarget(), kHome);
    EXPECT_FALSE(leader.TestFlag(CFleet::kKnown));
    EXPECT_EQ(person.GetFirstExperience(), first + 100);
    EXPECT_EQ(person.GetSecondExperience(), second + 600);

    // Giving up its last ship wipes the donor out as well, so the rebuild costs the force a whole
    // fleet.
    EXPECT_FALSE(donor.IsInUse());
    EXPECT_TRUE(donor.TestFlag(CFleet::kWipedOut));
    EXPECT_EQ(donor.CountShips(), 0);
    EXPECT_EQ(bystander.GetShipIndex(0), 122);
    EXPECT_TRUE(TheForce().IsInUse());
}

TEST_F(LeaderRebuild, ALeaderWithNothingToRebuildFromBringsDownHisForce) {
    CFleet& leader = FleetOf(20, kLeader, kForce, 3);
    ShipIn(leader, 0, 11);
    // The cast to a signed type comes before the minus sign: negating the unsigned amount would
    // wrap round to a huge positive sum.
    TheForce().AddMoney(-static_cast<std::int64_t>(TheForce().GetMoney()));
    EXPECT_EQ(leader.Annihilate(false), 1);
    EXPECT_FALSE(leader.IsInUse());
    EXPECT_TRUE(leader.TestFlag(CFleet::kWipedOut));
    EXPECT_FALSE(TheForce().IsInUse());

    // Without the rebuild a leader's fleet simply goes.
    Force(7, 14, 61);
    CFleet& other = FleetOf(21, 61, 7);
    ShipIn(other, 0, 12);
    // Passing true skips the rebuild, and with it the collapse: force 7 outlives its leader's
    // fleet, unlike the force above.
    EXPECT_EQ(other.Annihilate(true), 1);
    EXPECT_TRUE(GetForceTable().GetForce(7).IsInUse());
    EXPECT_TRUE(other.TestFlag(CFleet::kWipedOut));
}

// The hero's last proxy fleet and the proxy fleets' purchases copy ships into free ship records
// (8-99): without one for every ship nothing is asked, bought or paid.
class ProxyShipRecords : public test::FleetTest {
protected:
    static constexpr int kLastProxy = edition::kFleetCount - 1;
    static constexpr int kOfficer = 45;

    // Claims each record from kFirstFreeShip up to, but not including, kSavedShipCount, leaving
    // none to copy a new ship into.
    static void FillShipRecords() {
        for (int n = kFirstFreeShip; n < kSavedShipCount; ++n)
            Ship(n);
    }
    static CForce& HeroForce() { return GetForceTable().GetForce(kHeroForce); }
};

TEST_F(ProxyShipRecords, TheLastProxyFleetIsRebuiltOnlyWithAFreeRecordForEveryShip) {
    CFleet& proxy = OtherHeroForceFleet(kLastProxy, kOfficer);
    // The wiped-out state is set by hand, since RebuildWipedOutFleets looks for fleets already
    // lost.
    proxy.SetInUse(false);
    proxy.SetFlag(CFleet::kWipedOut, true);
    // Ample money makes the missing records the only thing that can stop the rebuild.
    HeroForce().AddMoney(5000000);
    FillShipRecords();
    const std::uint32_t before = HeroForce().GetMoney();
    Fleets().RebuildWipedOutFleets();
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::AskYesNoId).empty());
    EXPECT_EQ(HeroForce().GetMoney(), before);
    // The flag must survive the refused attempt, or the second call below would find no fleet to
    // rebuild.
    EXPECT_TRUE(proxy.TestFlag(CFleet::kWipedOut));

    for (int n = kFirstFreeShip; n < kSavedShipCount; ++n)
        GetShipTable().GetShip(n).Release();
    // The rebuild asks first; the queued 1 is the yes that lets it spend the money.
    presenter_.answers = {1};
    Fleets().RebuildWipedOutFleets();
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::AskYesNoId).size(), 1u);
    EXPECT_LT(HeroForce().GetMoney(), before - 100000);
    EXPECT_TRUE(proxy.IsInUse());
    EXPECT_GT(proxy.CountShips(), 0);
}

TEST_F(ProxyShipRecords, AProxyFleetBuysNoShipFromItsProfitWithoutAFreeRecord) {
    int yard = kNoTown;
    std::array<int, edition::kShipTypeCount> designs{};
    // Takes the first town that has any ship type for sale, as a fleet elsewhere would buy nothing
    // whatever the records allow.
    for (int t = 0; t < edition::kTownCount && yard == kNoTown; ++t)
        if (GetTownTable().GetTown(t).ListShipTypesForSale(designs, 4) > 0) yard = t;
    ASSERT_NE(yard, kNoTown);
    CFleet& proxy = OtherHeroForceFleet(kFirstProxyFleet, kOfficer);
    proxy.SetTownByte(yard);
    proxy.SetPosition(GetTownTable().GetTown(yard).GetArrivalPoint());
    ShipIn(proxy, 0, 20);
    CProxyFleetReport& report = *Fleets().GetProxyFleetReport(kFirstProxyFleet);
    report.Add(CProxyFleetReport::kIncome, 90000000);
    FillShipRecords();
    // One call need not lead to a purchase, so a single quiet call would prove little; fifty
    // without a new ship or any expense do.
    for (int attempt = 0; attempt < 50; ++attempt)
        proxy.BuyShipFromProfit(report);
    EXPECT_EQ(proxy.CountShips(), 1);
    EXPECT_EQ(report.Get(CProxyFleetReport::kExpenses), 0u);

    // One free record is enough for one ship. The loop stops at the first purchase, so the count
    // goes from 1 to exactly 2, and the limit of 200 keeps a failure from running on forever.
    GetShipTable().GetShip(30).Release();
    for (int attempt = 0; attempt < 200 && proxy.CountShips() == 1; ++attempt)
        proxy.BuyShipFromProfit(report);
    EXPECT_EQ(proxy.CountShips(), 2);
    EXPECT_GT(report.Get(CProxyFleetReport::kExpenses), 0u);
}

}  // namespace
}  // namespace nv7
