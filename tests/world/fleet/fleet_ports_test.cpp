/*
 * Checks how fleets enter and leave towns, jump to one, join the hero at sea, and take up routes
 * and orders home. The fixture sets up the route tables first and then lays the hero's fleet in
 * town 10, so the tests start from a hero in port. Computer fleets are built beside him with the
 * shared helpers, one operation is called, and town, position, flags or order are read back. The
 * tests at sea also depend on the scene in context_ and on the cells the ocean map leaves open.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

#include "fleet_test_fixture.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/world.h"

namespace nv7 {
namespace {

// The ocean scene's map: open sea only at the cells a test names.
class OceanUpCalls : public HeadlessUpCalls {
public:
    // Cells match by exact coordinates, so a probe one unit off is blocked, and an empty set
    // closes the whole sea.
    std::set<std::pair<int, int>> open;
    bool IsOceanBlocked(int x, int y) override { return open.count({x, y}) == 0; }
};

class FleetPortsTest : public test::FleetTest {
protected:
    FleetPortsTest() : ocean_({&presenter_, &ocean, &context_, nullptr}) {
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        GetTownRoute().Build();
        Fleet().SetTownByte(10);
        Fleet().SetPosition(GetTownTable().GetTown(10).GetArrivalPoint());
    }

    static SWorldPoint Arrival(int town) { return GetTownTable().GetTown(town).GetArrivalPoint(); }

    // Declared before ocean_, which takes its address: members are built in this order and
    // destroyed in reverse, so the services never outlive the map they point to.
    OceanUpCalls ocean;
    ScopedWorldServices ocean_;
};

TEST_F(FleetPortsTest, TheHeroEnteringPortDiscoversItAndForgetsFleetsOfOtherWaters) {
    // The test needs one town in the hero's waters and one outside them; without both conditions
    // the checks on kKnown would prove nothing.
    ASSERT_EQ(GetTownTable().GetTown(9).GetSeaAreaIndex(),
              GetTownTable().GetTown(10).GetSeaAreaIndex());
    ASSERT_NE(GetTownTable().GetTown(12).GetSeaAreaIndex(),
              GetTownTable().GetTown(10).GetSeaAreaIndex());
    CFleet& other = FleetOf(20, 60);
    other.SetKnown(true);
    other.SetFlag(CFleet::kEncounterMark, true);

    Fleet().LeavePort();
    EXPECT_EQ(Data().GetDepartureTown(), 10);
    Fleet().EnterPort(9);
    EXPECT_TRUE(GetTownTable().GetTown(9).IsDiscovered());
    EXPECT_EQ(Fleet().GetTownIndex(), 9);
    EXPECT_TRUE(other.TestFlag(CFleet::kKnown));  // the same sea area
    // The encounter mark is gone even though the hero stayed in the same waters, while kKnown
    // lasts until he enters a port of another sea area.
    EXPECT_FALSE(other.TestFlag(CFleet::kEncounterMark));

    Fleet().LeavePort();
    Fleet().EnterPort(12);
    EXPECT_EQ(GetWorld().GetCurrentSeaArea(), GetTownTable().GetTown(12).GetSeaAreaIndex());
    EXPECT_FALSE(other.TestFlag(CFleet::kKnown));

    Fleet().LeavePort();
    Fleet().EnterPort(edition::kTownCount);  // no such town: still at sea
    EXPECT_TRUE(Fleet().IsAtSea());
    // Being at sea is separate from the town byte, which still names the last port entered.
    EXPECT_EQ(Fleet().GetTownByte(), 12);
}

TEST_F(FleetPortsTest, AComputerFleetEnteringPortFromTheOceanGetsItsCrewsBack) {
    Force(5, 12, 60);
    CFleet& fleet = FleetOf(20, 61, 5);
    ShipIn(fleet, 0, 11);
    // Ocean slot s gives place p the battle unit 5 * s + p: slot 1 starts at unit 5, and slot 2
    // below at unit 10.
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
    CMobileShip& unit = Unit(5);
    unit.SetSailors(1);
    unit.SetDurability(2);
    fleet.EnterPort(12);
    EXPECT_GT(unit.GetSailors(), 1);
    EXPECT_EQ(unit.GetDurability(), unit.GetMaxDurability());
    EXPECT_FALSE(fleet.IsAtSea());

    // A fleet of the hero's force gets no free crew: its unit enters the same port with one sailor
    // and keeps one.
    CFleet& own = OtherHeroForceFleet(21, 10);
    ShipIn(own, 0, 12);
    ASSERT_EQ(Fleets().SetOceanSlot(2, 21, kSideAlly), 1);
    Unit(10).SetSailors(1);
    own.EnterPort(12);
    EXPECT_EQ(Unit(10).GetSailors(), 1);
}

TEST_F(FleetPortsTest, MovingToATownPutsTheFleetAndItsFlagshipUnitAtTheArrivalPoint) {
    CFleet& fleet = FleetOf(20, 60, kNoForce, 10);
    ShipIn(fleet, 0, 11);
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideIdle), 1);
    fleet.MoveToTown(14);
    EXPECT_EQ(fleet.GetPosition(), Arrival(14));
    // The unit's fine position counts 128 steps to a map unit on both axes.
    EXPECT_EQ(Unit(5).finePosition, (SWorldPoint{Arrival(14).x * 128, Arrival(14).y * 128}));
    EXPECT_EQ(fleet.GetTownIndex(), 14);
    fleet.MoveToTown(-1);
    EXPECT_EQ(fleet.GetTownIndex(), 14);
}

TEST_F(FleetPortsTest, AFleetJoiningTheHeroAtSeaTakesTheFirstOpenCellAroundHim) {
    CFleet& fleet = FleetOf(20, 60);
    fleet.MoveNearHeroFleet();  // the hero lies in port: into that port
    EXPECT_EQ(fleet.GetTownIndex(), 10);
    EXPECT_EQ(fleet.GetPosition(), Arrival(10));

    Fleet().LeavePort();
    Fleet().SetPosition({20008, 10008});
    // 52 units from the hero on each axis, which still counts as close.
    fleet.SetPosition({20060, 10060});
    context_.place = SSceneDesc::ForSea(0);
    fleet.MoveNearHeroFleet();  // already close: stays
    EXPECT_EQ(fleet.GetPosition(), (SWorldPoint{20060, 10060}));

    fleet.SetPosition({25000, 10000});
    // Both cells lie 24 units from the hero on each axis, on opposite corners. The check further
    // down accepts either, so the search order is not fixed here.
    ocean.open = {{19984, 9984}, {20032, 10032}};
    context_.place = SSceneDesc::ForTown(10, 0);
    fleet.MoveNearHeroFleet();  // not in the ocean scene: stays
    EXPECT_EQ(fleet.GetPosition(), (SWorldPoint{25000, 10000}));

    context_.place = SSceneDesc::ForSea(0);
    fleet.MoveNearHeroFleet();
    const SWorldPoint p = fleet.GetPosition();
    EXPECT_TRUE(ocean.open.count({p.x, p.y}) == 1) << p.x << "," << p.y;

    ocean.open = {{39952, 9984}};  // west of the hero across the wrap
    Fleet().SetPosition({10, 10008});
    fleet.MoveNearHeroFleet();
    EXPECT_EQ(fleet.GetPosition(), (SWorldPoint{39952, 9984}));

    ocean.open.clear();
    fleet.SetPosition({25000, 10000});
    fleet.MoveNearHeroFleet();  // nothing open: the hero's own position
    EXPECT_EQ(fleet.GetPosition(), (SWorldPoint{10, 10008}));
}

TEST_F(FleetPortsTest, APlannedRouteStartsAtTheArrivalPointAndSetsTheHeading) {
    CFleet& fleet = FleetOf(20, 60, kNoForce, 9);
    EXPECT_EQ(fleet.GetHeading().value, 0);  // idle
    fleet.PlanRoute(9, 12);
    EXPECT_EQ(fleet.GetPosition(), Arrival(9));
    // The expected heading is worked out from the navigator's own next waypoint, so no map
    // coordinates are written into the test.
    SWorldPoint next;
    ASSERT_TRUE(fleet.GetRouteNavigator().GetNextWaypointPoint(next));
    EXPECT_EQ(fleet.GetHeading().value,
              DirectionOfVector(MapDelta(fleet.GetPosition(), next)).value);
}

TEST_F(FleetPortsTest, FleetsGoHomeOrToARandomNeighbour) {
    Force(5, 12, 60);
    CFleet& fleet = FleetOf(20, 61, 5, 9);
    fleet.OrderRetreat();
    EXPECT_EQ(fleet.GetOrder(), kOrderRetreat);
    // Town 12 is the home given to force 5 above.
    EXPECT_EQ(fleet.GetOrderTarget(), 12);
    fleet.OrderReturnHome();
    EXPECT_EQ(fleet.GetOrder(), kOrderEnterPort);

    // Without a force there is no home town, so the target is a random neighbour of town 9 and
    // only its being a neighbour can be checked.
    CFleet& pirate = FleetOf(21, 70, kNoForce, 9);
    pirate.SetOrder(kOrderPiracy, 3);
    pirate.OrderReturnHome();
    EXPECT_EQ(pirate.GetOrder(), kOrderEnterPort);
    EXPECT_TRUE(GetTownRoute().IsNeighbour(9, pirate.GetOrderTarget()));

    pirate.SetOrder(kOrderPiracy, 3);
    pirate.SetTownByte(kNoTown);  // no town, no neighbours: the order stays
    pirate.OrderRetreat();
    EXPECT_EQ(pirate.GetOrder(), kOrderPiracy);
    EXPECT_EQ(pirate.GetOrderTarget(), 3);
}

}  // namespace
}  // namespace nv7
