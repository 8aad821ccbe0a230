// The fleet table's tick: movement along routes, meetings at sea, storms, voyage experience and
// the proxy fleets' month; the cases the rules single out.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "core/random.h"
#include "fleet_test_fixture.h"
#include "world/fleet/lost_ship_check.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/sea_event/sea_event.h"

namespace nv7 {
namespace {

constexpr int kProxy = kFirstProxyFleet;
constexpr int kPirate = 30;
constexpr int kPirateCaptain = 70;
constexpr int kOfficer = 40;

class FleetTick : public test::FleetTest {
protected:
    FleetTick() {
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        GetTownRoute().Build();
        // Tests start in a town scene; the storm test, which needs the sea, switches the scene
        // itself.
        context_.place = SSceneDesc::ForTown(kHomeTown, 13);
    }

    // A proxy fleet of the hero's force in the town, with a manned ship of the type.
    CFleet& Proxy(int town, int ship = 20) {
        // Calling this again resets the same fleet and ship record, which lets a test use it once
        // per case.
        CFleet& fleet = OtherHeroForceFleet(kProxy, kOfficer);
        fleet.SetTownByte(town);
        fleet.SetPosition(GetTownTable().GetTown(town).GetArrivalPoint());
        CShip& s = ShipIn(fleet, 0, ship);
        // A full crew, because a fleet of the hero's force without sailors stops in the first port
        // it reaches.
        s.SetSailors(s.GetMaxSailors());
        return fleet;
    }

    // A town two segments or more away from `from` along the segments the force may use.
    static int FarTown(int from, int force = kNoForce) {
        // The first match in table order is taken, so the choice is the same on every run. Two
        // segments are the least that give a fleet a waypoint with another leg behind it, or a
        // port before its goal. The lower town number is always passed first, whichever way the
        // fleet will travel. If no town is far enough the result is kNoTown.
        for (int to = 0; to < edition::kTownCount; ++to) {
            std::array<std::uint8_t, kTownAccessCapacity> route{};
            if (to != from && FindShortestRoute(std::min(from, to), std::max(from, to), route,
                                                kTownAccessCapacity, force) >= 2)
                return to;
        }
        return kNoTown;
    }

    // The hero's force holds a share in every town it may, so that its fleets find routes.
    static void ShareEverywhere() {
        for (int t = 0; t < edition::kTownCount; ++t) {
            // The other forces lose their shares before the hero's force gains its 50, so no town
            // is left divided between them.
            CTown& town = GetTownTable().GetTown(t);
            for (int f = 0; f < edition::kForceCount; ++f)
                if (f != kHeroForce) town.RemoveForceShare(f);
            town.ChangeShare(kHeroForce, 50, false, false);
        }
    }

    static SWorldPoint Next(const CFleet& fleet) {
        SWorldPoint p;
        // Without a next waypoint this fails the test but still returns, so the checks after it
        // run on a meaningless point.
        EXPECT_TRUE(fleet.GetRouteNavigator().GetNextWaypointPoint(p));
        return p;
    }
    static std::int64_t Distance(SWorldPoint a, SWorldPoint b) {
        // The root is a whole number, which is one reason why the distance checks allow a
        // difference of 1.
        return IntSqrt(static_cast<std::uint64_t>(VectorLengthSq(MapDelta(a, b))), 1);
    }
};

TEST_F(FleetTick, TheEventFleetNeverMovesMeetsPaysOrIsRebuilt) {
    CFleet& creature = FleetOf(kEventFleet, 45, kNoForce, 10);
    // The creature gets all that would make another fleet sail and attack: a planned route, being
    // at sea, an order of piracy and prey at the same spot. Standing still is then due to its
    // being the event fleet.
    ASSERT_TRUE(creature.PlanRoute(10, FarTown(10)));
    creature.LeavePort();
    creature.SetOrder(kOrderPiracy, creature.GetOrderTarget());
    const SWorldPoint start = creature.GetPosition();
    // A fleet of the hero's force right beside it, which a pirate would attack.
    CFleet& proxy = Proxy(10);
    proxy.LeavePort();
    proxy.SetPosition(start);
    // Every tick of almost five days is run, so work done only at certain hours or once a day gets
    // its turn too.
    for (std::uint32_t t = 1; t < 5 * kTicksPerDay; ++t)
        Fleets().Update(SCalendar(t));
    EXPECT_EQ(creature.GetPosition(), start);
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::Talk).empty()) << "no meeting";

    // Wiped out under a commander of a force, it is still not rebuilt at the half-year.
    Force(5, 12, 60);
    // The same fleet record again, now under a commander of force 5, so the lack of a force cannot
    // be what keeps it from being rebuilt.
    CFleet& lost = FleetOf(kEventFleet, 61, 5, 12);
    lost.SetFlag(CFleet::kFree | CFleet::kWipedOut, true);
    // Plenty of money, so that the price cannot be the reason either.
    GetForceTable().GetForce(5).AddMoney(50000000);
    Fleets().RebuildWipedOutFleets();
    EXPECT_TRUE(lost.TestFlag(CFleet::kWipedOut));
}

TEST_F(FleetTick, TheHerosFleetTravelsByItsOwnNavigatorWhereThePlayersDataKeepsNone) {
    // Only the base edition's player fleet data keeps a navigator; every fleet's step counts on
    // the enhanced edition's hero sailing by the navigator of his own record like any other.
    const CTownNavigator* player = Fleets().GetPlayerFleetData().GetHeroNavigator();
    EXPECT_EQ(player != nullptr, edition::kIsBase);
    const CFleet& other = FleetOf(20, 45);
    // The distance in bytes from a fleet's record to the navigator it uses. Equal distances for
    // two fleets mean that each uses the one at the same spot in its own record; a navigator kept
    // elsewhere would give a different number.
    const auto placeInRecord = [](const CFleet& fleet) {
        return reinterpret_cast<const char*>(&fleet.GetNavigator()) -
               reinterpret_cast<const char*>(&fleet);
    };
    if (player != nullptr) {
        // In the base edition the hero's fleet must use the very object of the player's data, and
        // no other fleet may share it.
        EXPECT_EQ(&Fleet().GetNavigator(), player);
        EXPECT_NE(&other.GetNavigator(), player);
    } else {
        EXPECT_EQ(placeInRecord(Fleet()), placeInRecord(other));
    }
}

TEST_F(FleetTick, TheSlowestFleetMovesFourAndTheRestOfAStepCarriesIntoTheNextLeg) {
    const int to = FarTown(10);
    CFleet& fleet = FleetOf(20, 45, kNoForce, 10);
    ASSERT_TRUE(fleet.PlanRoute(10, to));
    fleet.LeavePort();
    // No ships: no sail power at all, the least speed.
    ASSERT_EQ(fleet.GetSpeed(), 4);
    const SWorldPoint start = fleet.GetPosition();
    ASSERT_EQ(fleet.MoveAlongRoute(), 1);
    EXPECT_NEAR(Distance(start, fleet.GetPosition()), 4, 1);

    // Two units short of the next waypoint, the other two go along the leg after it.
    const SWorldPoint waypoint = Next(fleet);
    SWorldPoint from;
    ASSERT_TRUE(fleet.GetRouteNavigator().GetLastWaypointPoint(from));
    // The fleet is put at (leg - 2) / leg of the way along this leg. On a leg of 100 units that is
    // 98 / 100 of both offsets, which leaves 2 units to the waypoint.
    const std::int64_t leg = Distance(from, waypoint);
    const SWorldPoint d = MapDelta(from, waypoint);
    // The leg may cross the edge of the map, so the sum is wrapped back onto it. The division
    // drops fractions, so the fleet may stand slightly off the exact spot.
    fleet.SetPosition(WrapMapPosition({static_cast<std::int32_t>(from.x + d.x * (leg - 2) / leg),
                                       static_cast<std::int32_t>(from.y + d.y * (leg - 2) / leg)}));
    const int passed = fleet.GetRouteNavigator().GetLastIndex();
    ASSERT_EQ(fleet.MoveAlongRoute(), 1);
    EXPECT_NE(fleet.GetRouteNavigator().GetLastIndex(), passed) << "the waypoint was passed";
    // Of a step of 4, 2 units are used up before the waypoint and 2 remain for the new leg.
    EXPECT_NEAR(Distance(waypoint, fleet.GetPosition()), 2, 1);
}

TEST_F(FleetTick, AnUnmannedFleetOfTheHerosForceStopsInTheFirstPortOfItsRoute) {
    ShareEverywhere();
    CFleet& fleet = Proxy(10);
    const int to = FarTown(10, kHeroForce);
    ASSERT_NE(to, kNoTown);
    // The helper mans the ship fully, so the crew is taken away afterwards and before the fleet
    // sails.
    GetShipTable().GetShip(20).SetSailors(0);
    fleet.SetOrder(kOrderTrade, to);
    ASSERT_TRUE(fleet.PlanRoute(10, to));
    fleet.LeavePort();
    // The base class's version is called by name: it gives the next port on the way, where the
    // navigator's own may give the final goal. The check that this town is not the goal keeps the
    // test from passing on a plain arrival.
    const int first = fleet.GetRouteNavigator().CRouteNavigator::GetDestinationTown();
    // The bound makes a fleet that never arrives fail the check below instead of hanging the test.
    for (int step = 0; step < 5000 && fleet.IsAtSea(); ++step)
        fleet.Step();
    ASSERT_FALSE(fleet.IsAtSea());
    EXPECT_EQ(fleet.GetTownIndex(), first);
    EXPECT_NE(first, to);
    // A fleet able to sail on would have 100 steps in which to leave.
    for (int step = 0; step < 100; ++step)
        fleet.Step();
    EXPECT_EQ(fleet.GetTownIndex(), first) << "it stays";
}

TEST_F(FleetTick, FleetsMeetWithin95MapUnitsOnBothAxes) {
    struct Case {
        int dx, dy;
        bool meet;
    };
    // Each axis is measured by itself, not the straight line: 95 on both axes is about 134 units
    // away and still a meeting, while 96 on one axis alone is not.
    for (const Case c : {Case{95, 95, true}, Case{96, 0, false}, Case{0, 96, false}}) {
        SCOPED_TRACE(c.dx * 1000 + c.dy);
        // Otherwise the talk of an earlier case would count as a meeting in this one.
        presenter_.calls.clear();
        CFleet& proxy = Proxy(10);
        proxy.SetOrder(kOrderTrade, 12);
        proxy.LeavePort();
        CFleet& pirate = FleetOf(kPirate, kPirateCaptain, kNoForce, 10);
        ShipIn(pirate, 0, 21);
        pirate.SetOrder(kOrderPiracy, 10);
        const SWorldPoint at = proxy.GetPosition();
        pirate.SetPosition({at.x + c.dx, at.y + c.dy});
        Fleets().RunMeetings();
        const auto talk = presenter_.CallsOf(PresenterCall::Kind::Talk);
        // Only the first talk is looked at, and it must come from the range of lines that belongs
        // to this meeting.
        const bool met = !talk.empty() && talk.front().id >= 2661 && talk.front().id <= 2668;
        EXPECT_EQ(met, c.meet);
    }
}

// The meetings read a commander's force as the rest of the game does: the hero's own number
// stands for the player's record, not for the table's record of that number.
TEST_F(FleetTick, AFleetUnderThePlayersNumberMeetsAsOneOfTheHerosForce) {
    ASSERT_EQ(GetPersonTable().GetPlayerPerson().GetForce(), kHeroForce);
    // The table's record of person 0 is made to disagree with the player's, so code that reads the
    // wrong one sees a fleet without a force and fails the checks below.
    ASSERT_TRUE(GetPersonTable().GetPerson(0).SetForce(kNoForce));
    // No force is passed, so the helper leaves the commander's record as it was just set.
    CFleet& ours = FleetOf(20, 0);
    ShipIn(ours, 0, 20);
    ours.SetOrder(kOrderTrade, 12);
    ours.LeavePort();
    ASSERT_TRUE(ours.IsHeroForceFleet());
    EXPECT_TRUE(ours.CanAttackOthers());
    CFleet& wanderer = FleetOf(kPirate, kPirateCaptain, kNoForce, 10);
    ShipIn(wanderer, 0, 21);
    wanderer.SetOrder(kOrderWander, 10);
    // At the very same spot, so distance cannot prevent the meeting.
    wanderer.SetPosition(ours.GetPosition());
    ASSERT_FALSE(wanderer.TestFlag(CFleet::kKnown));
    EXPECT_EQ(GetMeetingKind(ours, wanderer), 2);
    Fleets().RunMeetings();
    EXPECT_TRUE(wanderer.TestFlag(CFleet::kKnown));
}

TEST_F(FleetTick, AStoppedFleetInAStormLosesOnlyOnAFourOutOfFive) {
    AddShip(1, 21, 0);
    Fleet().LeavePort();
    Data().StartSeaEvent(kSeaEventStorm);
    Data().SetFlag(CPlayerFleetData::kStopped, true);
    context_.place = SSceneDesc::ForSea(0);
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        SetRandomState(seed);
        // The draws are foretold by running the same seed twice: once here, and again for the
        // storm after the state is set back. This holds only while the storm draws Random(5) once
        // per ship, in the order of places, and nothing before that; a further draw in
        // ApplyStormDamage would break the test. The braces guarantee that the first draw belongs
        // to place 0.
        const std::array<int, 2> draws{Random(5), Random(5)};
        SetRandomState(seed);
        std::array<int, 2> before{};
        for (int place = 0; place < 2; ++place)
            before[static_cast<std::size_t>(place)] =
                Fleet().GetFleetShip(place).GetShipObject()->GetDurability();
        Fleets().ApplyStormDamage();
        for (int place = 0; place < 2; ++place) {
            const int lost = before[static_cast<std::size_t>(place)] -
                             Fleet().GetFleetShip(place).GetShipObject()->GetDurability();
            // A draw of 4 costs the ship 1 durability and every other draw costs nothing.
            EXPECT_EQ(lost, draws[static_cast<std::size_t>(place)] == 4 ? 1 : 0) << seed;
        }
    }
}

TEST_F(FleetTick, VoyageExperienceOnTheTenthDayAtSea) {
    Fleet().LeavePort();
    // The departure is stamped on day 10 and the clock then moved to day 20, which makes 10 days
    // at sea.
    GetWorld().SetTickCount(10 * kTicksPerDay);
    Data().SetDepartureTickNow();
    GetWorld().SetTickCount(20 * kTicksPerDay);
    ASSERT_EQ(Data().GetDaysSinceDeparture(), 10u);
    // The player sits in the captain's cabin; a second ship's captain of the hero's force.
    CPerson& player = GetPersonTable().GetPlayerPerson();
    CPerson& captain = Officer(kOfficer);
    AddShip(1, 21, kOfficer);
    const int first = player.GetFirstExperience();
    const int second = player.GetSecondExperience();
    const int captainFirst = captain.GetFirstExperience();
    Fleets().GiveVoyageExperience();
    EXPECT_EQ(player.GetFirstExperience() - first, 10);
    EXPECT_EQ(player.GetSecondExperience() - second, 39);
    // The captain of the second ship gains 2 * 10 - 1 = 19, more than the player's 10 in the same
    // value.
    EXPECT_EQ(captain.GetFirstExperience() - captainFirst, 2 * 10 - 1);

    // Stopped, the crew learns nothing.
    Data().SetFlag(CPlayerFleetData::kStopped, true);
    const int now = player.GetFirstExperience();
    Fleets().GiveVoyageExperience();
    EXPECT_EQ(player.GetFirstExperience(), now);
}

TEST_F(FleetTick, AProxyFleetsLossTheForceCannotPayIsTheNextMonthsExpenses) {
    Proxy(10);
    CProxyFleetReport& report = *Fleets().GetProxyFleetReport(kProxy);
    report.Add(CProxyFleetReport::kExpenses, 5000);
    CForce& hero = GetForceTable().GetForce(kHeroForce);
    // The force's starting money is taken away first, so that it owns exactly 3000.
    hero.AddMoney(-static_cast<std::int64_t>(hero.GetMoney()));
    hero.AddMoney(3000);
    // The last tick of the first 31 days, when the month is settled.
    Fleets().SettleProxyAccounts(SCalendar(31 * kTicksPerDay - 1));
    EXPECT_EQ(hero.GetMoney(), 0u);
    // Of the loss of 5000 the force pays its 3000, and the other 2000 open the new month as
    // expenses. The month just closed still shows the full 5000.
    EXPECT_EQ(report.Get(CProxyFleetReport::kExpenses), 2000u);
    EXPECT_EQ(report.Get(CProxyFleetReport::kLastExpenses), 5000u);
    ASSERT_FALSE(presenter_.CallsOf(PresenterCall::Kind::AskYesNoId).empty());
    const auto talk = presenter_.CallsOf(PresenterCall::Kind::Talk);
    // The order counts: the loss is told first, then the debt that is left of it.
    ASSERT_GE(talk.size(), 2u);
    EXPECT_TRUE(talk[0].id >= 2587 && talk[0].id <= 2593) << "the loss: " << talk[0].id;
    EXPECT_TRUE(talk[1].id >= 2599 && talk[1].id <= 2603) << "the debt: " << talk[1].id;
}

TEST_F(FleetTick, AForceServingTheHerosPaysAHundredthOfItsMoneyAsTribute) {
    CForce& vassal = Force(5, 12, 60);
    // Serving the hero's force is what makes force 5 owe tribute, as the check below confirms
    // before the month is settled.
    vassal.SetHeadForceByte(kHeroForce);
    vassal.AddMoney(150000);
    ASSERT_TRUE(vassal.OwesTribute());
    CForce& hero = GetForceTable().GetForce(kHeroForce);
    const std::uint32_t before = hero.GetMoney();
    presenter_.answers = {0};  // no reports
    Fleets().SettleProxyAccounts(SCalendar(31 * kTicksPerDay - 1));
    // A hundredth of 150000 is 1500. It is moved and not created: the hero's force gains what the
    // vassal loses.
    EXPECT_EQ(hero.GetMoney(), before + 1500);
    EXPECT_EQ(vassal.GetMoney(), 148500u);
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::Talk).empty());
}

TEST_F(FleetTick, TheLostShipsCheckEndsWhenThePlayerNeverMansTheShip) {
    AddShip(1, 21, 0);
    Fleet().LeavePort();
    // The flagship is manned, so ship 21 is the only one the check has to ask about.
    GetShipTable().GetShip(0).SetSailors(50);
    GetShipTable().GetShip(21).SetSailors(0);
    // "編組水手" every time, and the crew view never says it manned the ship.
    upCalls_.crewViewDefault = 0;
    presenter_.defaultYes = false;
    // Far more answers than the check should ever use. If it went on asking for as long as it was
    // answered, it would use them all up, and the count of menus at the end would show it.
    for (int i = 0; i < 1000; ++i)
        presenter_.answers.push_back(0);
    EXPECT_TRUE(Fleets().CheckLostShips());
    EXPECT_FALSE(Fleet().GetFleetShip(1).IsEmpty()) << "kept for the next check to ask again";
    EXPECT_LT(presenter_.CallsOf(PresenterCall::Kind::Menu).size(), 1000u);
}

TEST_F(FleetTick, ASunkShipLeavesAndAFleetWithoutShipsIsWipedOut) {
    Force(5, 12, 60);
    CFleet& fleet = FleetOf(20, 62, 5, 12);
    ShipIn(fleet, 0, 22).SetSailors(100);
    fleet.LeavePort();
    // Sunk only after the fleet has left port, so the loss is found at sea.
    GetShipTable().GetShip(22).SetDurability(0);
    EXPECT_TRUE(Fleets().CheckLostShips());
    // This was the fleet's only ship, so losing it takes the whole fleet out of use and marks it
    // as wiped out.
    EXPECT_FALSE(fleet.IsInUse());
    EXPECT_TRUE(fleet.TestFlag(CFleet::kWipedOut));
}

// The check passes by a fleet it found sound only while nothing it is judged by has changed:
// after each of these changes, which leave a ship of the fleet lost, the next check settles it.
TEST_F(FleetTick, TheLostShipsCheckSeesEveryChangeToAFleetItFoundSound) {
    struct SCase {
        const char* what;
        // A plain function pointer is enough, since none of the lambdas captures anything; all
        // they need is passed in, used or not.
        void (*change)(CFleet& fleet, int ship, const CFleetShip& sunk);
    };
    const SCase cases[] = {
        {"durability set",
         [](CFleet&, int ship, const CFleetShip&) {
             GetShipTable().GetShip(ship).SetDurability(0);
         }},
        {"durability lowered",
         [](CFleet&, int ship, const CFleetShip&) {
             // Lowering takes a different call from setting, so it has its own case. The amount is
             // far larger than needed, to leave nothing whatever the ship started with.
             GetShipTable().GetShip(ship).AddDurability(-100000);
         }},
        {"sailors set",
         [](CFleet&, int ship, const CFleetShip&) { GetShipTable().GetShip(ship).SetSailors(0); }},
        {"sailors lowered",
         [](CFleet&, int ship, const CFleetShip&) {
             GetShipTable().GetShip(ship).AddSailors(-100000);
         }},
        {"a sunk ship put in its place",
         [](CFleet& fleet, int, const CFleetShip& sunk) {
             // Here the ship itself is not touched, only what the place refers to. The last case
             // does the same by assigning a whole CFleetShip, which does not go through this
             // setter and so has to be noticed separately.
             fleet.GetFleetShip(1).SetShip(sunk.GetShipIndex());
         }},
        {"the place copied from a sunk ship's",
         [](CFleet& fleet, int, const CFleetShip& sunk) { fleet.GetFleetShip(1) = sunk; }},
    };
    Force(5, 12, 60);
    int n = 0;
    for (const SCase& c : cases) {
        // Each case has a fleet, a commander and three ships of its own: the first uses fleet 20
        // with ships 22 to 24, the last fleet 25 with ships 37 to 39. Nothing an earlier case lost
        // can affect a later one.
        const int number = 20 + n;
        const int ship = 22 + 3 * n;
        CFleet& fleet = FleetOf(number, 62 + n, 5, 12);
        ShipIn(fleet, 0, ship).SetSailors(100);
        ShipIn(fleet, 1, ship + 1).SetSailors(100);
        // This third ship belongs to no fleet. It is sunk beforehand and is there only for the two
        // cases that put it into the place.
        Ship(ship + 2).SetSailors(100);
        GetShipTable().GetShip(ship + 2).SetDurability(0);
        CFleetShip sunk;
        sunk.SetShip(ship + 2);
        fleet.LeavePort();
        EXPECT_TRUE(Fleets().CheckLostShips());
        // The first check must really have marked the fleet as sound. Otherwise the second would
        // look at it in any case, and the test would not show that the change was noticed.
        ASSERT_TRUE(IsKnownSoundFleet(Fleets(), number)) << c.what;
        c.change(fleet, ship + 1, sunk);
        EXPECT_TRUE(Fleets().CheckLostShips());
        EXPECT_TRUE(fleet.GetFleetShip(1).IsEmpty()) << c.what;
        // Only the changed ship goes; the sound flagship stays, so the fleet is judged ship by
        // ship.
        EXPECT_FALSE(fleet.GetFleetShip(0).IsEmpty()) << c.what;
        ++n;
    }
}

}  // namespace
}  // namespace nv7
