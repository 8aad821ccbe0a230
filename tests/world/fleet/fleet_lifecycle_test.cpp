/*
 * Exercises what can become of a fleet: it is formed, disbanded, revived, annihilated, rebuilt at
 * home, turned pirate, or moved to another force when its own collapses. The tests set up fleets,
 * people, ships and towns through the fixture's helpers, call one operation, and then read the
 * result back from the shared tables, so a reference taken before the call shows the state after
 * it. Where an outcome is drawn at random, a test either accepts each permitted result or repeats
 * the draw and checks how often each result came up. The last two tests call the free functions
 * that draw a fleet's fate and a ship.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "fleet_test_fixture.h"
#include "tests/support/edition_lines.h"
#include "world/game_seed.h"
#include "world/person/person.h"
#include "world/ship/ship_data.h"
#include "world/ship/ship_type_element.h"

namespace nv7 {
namespace {

// GoogleTest constructs a new fixture object for each test, so force 5 with home town 12 and
// leader 60 is set up again before each one starts.
class FleetLifecycleTest : public test::FleetTest {
protected:
    static constexpr int kForce = 5;
    static constexpr int kHome = 12;
    static constexpr int kLeader = 60;

    FleetLifecycleTest() { Force(kForce, kHome, kLeader); }

    // What the fleet's start record makes of it.
    static CFleet Fresh(int fleet) {
        // The index has to be set before NewGame, which takes only the seed and so has nothing
        // else to tell it which fleet this is. The work is done on a local object returned by
        // value, which leaves the fleet under test free to be compared with it.
        CFleet fresh;
        fresh.SetIndex(fleet);
        fresh.NewGame(SGameSeed(0));
        return fresh;
    }

    static CForce& TheForce() { return GetForceTable().GetForce(kForce); }

    // Adds up the value of the ships in the fleet's places. GetShip gives null for an empty place,
    // so gaps between ships are skipped and a fleet without ships sums to 0.
    static std::uint32_t ShipValues(const CFleet& fleet) {
        std::uint32_t sum = 0;
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (const CShip* ship = fleet.GetFleetShip(place).GetShip())
                sum += ship->GetShipValue();
        return sum;
    }
};

TEST_F(FleetLifecycleTest, AFormedFleetLiesKnownInItsTownWithAFreshReportAndNoShips) {
    const int proxy = kFirstProxyFleet + 1;
    CFleet& fleet = Fleets().GetFleet(proxy);
    // The state Form has to replace is made stale first: a report entry, a ship in place 2, two
    // flags, fatigue 40 and a planned route. Without this the checks below could pass on a fleet
    // that had been blank from the start.
    fleet.GetProxyFleetReport()->Add(3, 500);
    fleet.GetFleetShip(2).SetShip(11);
    fleet.SetFlag(CFleet::kAtSea | CFleet::kWipedOut, true);
    fleet.SetFatigue(40);
    fleet.PlanRoute(9, 14);
    ASSERT_EQ(fleet.Form(10, 9), 1);
    EXPECT_EQ(fleet.GetProxyFleetReport()->Get(3), 0u);
    EXPECT_EQ(fleet.GetCommanderIndex(), 10);
    EXPECT_EQ(fleet.CountShips(), 0);
    EXPECT_EQ(fleet.GetTownIndex(), 9);
    EXPECT_EQ(fleet.GetPosition(), GetTownTable().GetTown(9).GetArrivalPoint());
    // Comparing the whole flag word, not one bit, also proves that kAtSea and kWipedOut were
    // cleared.
    EXPECT_EQ(fleet.GetFlags(), CFleet::kKnown);
    EXPECT_EQ(fleet.GetFatigue(), 0);
    EXPECT_EQ(fleet.GetOrder(), kOrderFormed);
    EXPECT_EQ(fleet.GetOrderTarget(), 9);
    EXPECT_EQ(fleet.GetNavigator().GetSegment(), kNoRouteSegment);
    // Form refuses, with 0, when either the town or the commander is missing.
    EXPECT_EQ(fleet.Form(10, kNoTown), 0);
    EXPECT_EQ(fleet.Form(edition::kPersonNone, 9), 0);
}

TEST_F(FleetLifecycleTest, DisbandedShipsStayInThePortOrTheTownGivenAtSea) {
    // One row per rule for where the ships end up. In port at 14 the given town 3 is ignored and
    // they stay at 14; at sea they go to the given town 3; at sea with no town given they go to
    // the force's home, 12; with no force either, they have no dock town.
    struct Case {
        bool atSea;
        int force;
        int given;
        int port;
    } cases[] = {{false, kForce, 3, 14},
                 {true, kForce, 3, 3},
                 {true, kForce, kNoTown, kHome},
                 {true, kNoForce, kNoTown, kNoTown}};
    for (const Case& c : cases) {
        CFleet& fleet = FleetOf(20, 62, c.force, 14);
        // Person 62 served force 5 in the earlier rows, so the last row takes him out of it
        // explicitly.
        if (c.force == kNoForce) Person(62).SetForce(kNoForce);
        CShip& ship = ShipIn(fleet, 1, 11);
        fleet.SetFlag(CFleet::kAtSea, c.atSea);
        // The idle side is used because it does not send a fleet to sea. An engaged side would set
        // the at-sea flag and spoil the row that tests a fleet in port.
        ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideIdle), 1);
        EXPECT_EQ(fleet.Disband(c.given), 1);
        EXPECT_EQ(ship.GetDockTown(), c.port) << c.atSea << " " << c.given;
        EXPECT_TRUE(ship.IsShipPresent());
        EXPECT_EQ(fleet.CountShips(), 0);
        EXPECT_FALSE(fleet.IsInUse());
        EXPECT_EQ(fleet.GetCommanderIndex(), edition::kPersonNone);
        // Unit 5 is the first battle unit of ocean slot 1, so it held the ship until Disband
        // emptied the slot.
        EXPECT_FALSE(Unit(5).IsShipPresent());
        EXPECT_EQ(Fleets().FindOceanSlot(20), kNoOceanSlot);
    }
}

TEST_F(FleetLifecycleTest, ReviveStartsAnewOnlyAFleetWithoutAShipInAction) {
    CFleet& fleet = FleetOf(20, 62, kForce);
    ShipIn(fleet, 0, 11);
    // Taking the fleet out of use while its ship has no battle unit shows the mild case: Revive
    // only puts it back in use and leaves ship 11 where it was.
    fleet.SetInUse(false);
    fleet.Revive();
    EXPECT_TRUE(fleet.IsInUse());
    EXPECT_EQ(fleet.GetShipIndex(0), 11);

    // Now the only ship is tied to a battle unit that has sunk. No ship is left in action, so
    // Revive falls back to the start record, which the comparison with Fresh confirms place by
    // place.
    Unit(3).Place(11, {0, 0}, 0, 0, 0);
    Unit(3).state = CMobileShip::kStateSunk;
    fleet.GetFleetShip(0).SetMobileShip(3);
    fleet.Revive();
    const CFleet fresh = Fresh(20);
    EXPECT_TRUE(fleet.IsInUse());
    for (int place = 0; place < kFleetShipPlaces; ++place)
        EXPECT_EQ(fleet.GetShipIndex(place), fresh.GetShipIndex(place));
    EXPECT_EQ(fleet.GetCommanderIndex(), fresh.GetCommanderIndex());
}

TEST_F(FleetLifecycleTest, LosingTheHerosFleetEndsTheGame) {
    ASSERT_EQ(Fleets().SetOceanSlot(0, 0, kSideOwn), 1);
    // Set to true beforehand so that the later check proves Annihilate cleared it.
    context_.gameOverSpeech = true;
    EXPECT_EQ(Fleet().Annihilate(false), 1);
    EXPECT_EQ(context_.state, GameState::GameOver);
    EXPECT_FALSE(context_.gameOverSpeech);
    EXPECT_FALSE(GetShipTable().GetShip(0).IsShipPresent());
    EXPECT_EQ(Fleets().FindOceanSlot(0), kNoOceanSlot);
    EXPECT_TRUE(Fleet().TestFlag(CFleet::kWipedOut));
    EXPECT_FALSE(Fleet().IsInUse());
}

TEST_F(FleetLifecycleTest, AnOfficerWhoseFleetIsWipedOutComesBackWoundedAndWiser) {
    CFleet& fleet = OtherHeroForceFleet(20, 10);
    ShipIn(fleet, 0, 11);
    CPerson& officer = Person(10);
    // Annihilate changes these values on the officer himself, so they are saved before the call.
    const int first = officer.GetFirstExperience();
    const int second = officer.GetSecondExperience();
    const int life = officer.GetLife();
    EXPECT_EQ(fleet.Annihilate(false), 1);
    EXPECT_EQ(officer.GetFirstExperience(), first + 100);
    EXPECT_EQ(officer.GetSecondExperience(), second + 500);
    EXPECT_EQ(officer.GetCondition(), 4);
    // Life is halved by integer division but never drops below 1: 75 becomes 37, and 1 would
    // become 0 and is raised to 1.
    EXPECT_EQ(officer.GetLife(), std::max(life / 2, 1));
    EXPECT_FALSE(GetShipTable().GetShip(11).IsShipPresent());
    // Only the loss of the hero's own fleet ends the game; losing another fleet of his force does
    // not.
    EXPECT_EQ(context_.state, GameState::Playing);
}

TEST_F(FleetLifecycleTest, ARichForceRebuildsWithShipsFromItsHomeYard) {
    // Both degrees of the home town are raised to the maximum, and the force is given ample money,
    // so that neither the yard nor the price holds back the rebuilding.
    GetTownTable().GetTown(kHome).SetDegree(kDevelopment, kDegreeMax);
    GetTownTable().GetTown(kHome).SetDegree(kArmament, kDegreeMax);
    TheForce().AddMoney(10000000);
    const std::uint32_t before = TheForce().GetMoney();
    // A second fleet of the same force offers ship 120 as a possible gift. Whether it is taken is
    // left open, and the checks below cover both outcomes.
    CFleet& donor = FleetOf(25, 62, kForce);
    donor.GetFleetShip(0).SetShip(120);
    CFleet& fleet = Fleets().GetFleet(20);
    ASSERT_EQ(fleet.RebuildAtHome(kLeader, 9), 1);
    EXPECT_TRUE(fleet.IsInUse());
    EXPECT_EQ(fleet.GetTownIndex(), 9);
    EXPECT_GE(fleet.CountShips(), 4);
    // The start ships and the yard's are paid for; a ship handed over is not.
    const bool handedOver = donor.TestFlag(CFleet::kWipedOut);
    const std::uint32_t given = handedOver ? GetShipTable().GetShip(120).GetShipValue() : 0;
    // If the new fleet's ships are worth 10000 together and 3000 of that is ship 120 handed over,
    // the force must have paid exactly 7000.
    EXPECT_EQ(before - TheForce().GetMoney(), ShipValues(fleet) - given);
    // The array has room for every ship type, but only its first count entries are filled, so the
    // search below stops there.
    std::array<int, edition::kShipTypeCount> forSale{};
    const int count = GetTownTable().GetTown(kHome).ListShipTypesForSale(forSale, kAnySize);
    const CFleet fresh = Fresh(20);
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const int ship = fleet.GetShipIndex(place);
        if (ship == kNoShip) continue;
        // Each ship must come from one of three sources: the yard's list, the fleet's own start
        // record, or the donor. A ship from anywhere else fails with its number.
        bool known = false;
        for (int i = 0; i < count; ++i)
            known = known || forSale[static_cast<std::size_t>(i)] == ship;
        for (int p = 0; p < kFleetShipPlaces; ++p)
            known = known || fresh.GetShipIndex(p) == ship;
        known = known || (handedOver && ship == 120);
        EXPECT_TRUE(known) << ship;
    }

    Person(70).SetForce(kNoForce);
    EXPECT_EQ(Fleets().GetFleet(21).RebuildAtHome(70, kNoTown), 0);  // no force
    Force(7, kHome, 61).SetHomeTown(kNoTown);
    EXPECT_EQ(Fleets().GetFleet(21).RebuildAtHome(61, kNoTown), 0);  // no home
}

TEST_F(FleetLifecycleTest, APirateKeepsHisCommandButLeavesHisForce) {
    CFleet& fleet = FleetOf(20, 62, kForce);
    ShipIn(fleet, 0, 11);
    // Only the start record's in-use state is needed here: it decides whether the captain is
    // expected to speak when he turns pirate.
    const CFleet fresh = Fresh(20);
    EXPECT_EQ(fleet.TurnPirate(false), 1);
    EXPECT_FALSE(fleet.IsInUse());
    EXPECT_EQ(fleet.GetCommanderIndex(), 62);
    EXPECT_EQ(Person(62).GetForce(), kNoForce);
    EXPECT_EQ(fleet.GetOrder(), kOrderPiracy);
    // The piracy order has to point at a real town, so its target must have a record.
    EXPECT_NE(GetTownTable().GetTownRecord(fleet.GetOrderTarget()), nullptr);
    // The pirate ship is one built in the waters of the force's home.
    const int place = fleet.GetLastShipSlot();
    ASSERT_NE(place, kNoShipPlace);
    const int ship = fleet.GetShipIndex(place);
    // Model ships are numbered one per ship type from kFirstModelShip, so the difference is the
    // type number: kFirstModelShip + 3 is type 3. The range is asserted first because that
    // difference is used to look up the type.
    ASSERT_GE(ship, kFirstModelShip);
    ASSERT_LT(ship, kFirstModelShip + kModelShipCount);
    EXPECT_TRUE(GetShipTypeTable()
                    .GetShipType(ship - kFirstModelShip)
                    .IsBuiltInArea(GetTownTable().GetTown(kHome).GetSeaAreaIndex()));
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    EXPECT_EQ(talks.size(), fresh.IsInUse() ? 1u : 0u);

    // Without a commander nobody can turn pirate, so the call returns 0, but the fleet is still
    // taken out of use.
    CFleet& empty = FleetOf(21, edition::kPersonNone);
    EXPECT_EQ(empty.TurnPirate(true), 0);
    EXPECT_FALSE(empty.IsInUse());
}

TEST_F(FleetLifecycleTest, AFleetJoiningAnotherForceRetreatsToItsNewHome) {
    Force(7, 14, 61);
    CFleet& fleet = FleetOf(20, 62, kForce);
    EXPECT_EQ(fleet.JoinForce(7), 1);
    EXPECT_EQ(Person(62).GetForce(), 7);
    EXPECT_EQ(fleet.GetCommanderIndex(), 62);
    EXPECT_EQ(fleet.GetOrder(), kOrderRetreat);
    EXPECT_EQ(fleet.GetOrderTarget(), 14);
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].speaker, 62);
    // The captain's words are drawn from seven alternatives, so membership is checked instead of
    // one fixed line.
    const std::vector<int> join = test::EditionLines({2741, 2742, 2743, 2744, 2745, 2746, 2747});
    EXPECT_NE(std::find(join.begin(), join.end(), talks[0].id), join.end()) << talks[0].id;
    // Joining no force is refused, and the captain keeps the force he had.
    EXPECT_EQ(FleetOf(21, 63, kForce).JoinForce(edition::kForceNone), 0);
    EXPECT_EQ(Person(63).GetForce(), kForce);
}

TEST_F(FleetLifecycleTest, EveryFleetOfACollapsingPirateBandTurnsPirate) {
    // For type 1 the drawn fate is always piracy, so this test needs no repetition.
    TheForce().SetType(1);
    CFleet& inUse = FleetOf(20, kLeader, kForce);
    CFleet& waiting = FleetOf(21, 62, kForce);
    // Being out of use alone does not spare a fleet: this one still gets its fate, while the next,
    // which is also wiped out, is passed over.
    waiting.SetInUse(false);
    CFleet& wiped = FleetOf(22, 63, kForce);
    wiped.SetInUse(false);
    wiped.SetFlag(CFleet::kWipedOut, true);
    CFleet& stranger = FleetOf(23, 64);

    Fleets().ReleaseForceFleets(kForce);
    EXPECT_EQ(Person(kLeader).GetForce(), kNoForce);
    EXPECT_EQ(Person(62).GetForce(), kNoForce);
    EXPECT_EQ(Person(63).GetForce(), kForce);  // a wiped-out fleet has no fate left
    EXPECT_EQ(inUse.GetOrder(), kOrderPiracy);
    EXPECT_EQ(waiting.GetOrder(), kOrderPiracy);
    EXPECT_FALSE(inUse.TestFlag(CFleet::kWipedOut));
    EXPECT_TRUE(stranger.IsInUse());
}

TEST_F(FleetLifecycleTest, FleetsOfOtherCollapsingForcesJoinTheStrongerForcesOrAreLost) {
    TheForce().SetType(2);
    Force(7, 14, 80).AddAreaPower(0, 100);
    Force(8, 15, 81).AddAreaPower(0, 5000);
    Force(9, 16, 82).SetHeadForceByte(kHeroForce);  // serves the hero: never joined
    int joined7 = 0;
    int joined8 = 0;
    // Fates are random, so 40 rounds of 8 captains give 320 draws. Each round sets up the
    // commanders and ships again, because the release before it changed them.
    for (int round = 0; round < 40; ++round) {
        FleetOf(20, kLeader, kForce);
        for (int n = 0; n < 8; ++n)
            ShipIn(FleetOf(21 + n, 62 + n, kForce), 0, 11 + n);
        Fleets().ReleaseForceFleets(kForce);
        EXPECT_NE(Person(kLeader).GetForce(), 7);  // the leader never joins
        EXPECT_NE(Person(kLeader).GetForce(), 8);
        for (int n = 0; n < 8; ++n) {
            const CFleet& fleet = Fleets().GetFleet(21 + n);
            const int force = Person(62 + n).GetForce();
            // A captain ends without a force, in force 7 or 8, or still in force 5 with his fleet
            // wiped out. Force 9 is not among the permitted results, so joining it would fail
            // here.
            ASSERT_TRUE(force == kNoForce || force == 7 || force == 8 ||
                        (force == kForce && fleet.TestFlag(CFleet::kWipedOut)))
                << force;
            joined7 += force == 7;
            joined8 += force == 8;
            if (force == kForce) {
                EXPECT_EQ(fleet.CountShips(), 0);
            }
            // A wiped-out fleet gets no fate, so the flag is cleared to let the fleet take part in
            // the next round.
            Fleets().GetFleet(21 + n).SetFlag(CFleet::kWipedOut, false);
        }
    }
    EXPECT_GT(joined8, joined7);  // the stronger force is offered first
    EXPECT_GT(joined7, 0);
}

TEST_F(FleetLifecycleTest, FatesFollowTheForceTypeAndTheLeader) {
    // Rows are force types and columns are fates: 0 turns pirate, 1 joins another force, 2 is
    // neither. Only rows 0 and 3 are counted; the other calls have a certain or an excluded
    // result.
    int fates[4][3] = {};
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(ChooseFleetFate(1, false, 3), 0);
        EXPECT_EQ(ChooseFleetFate(4, false, 3), 2);
        EXPECT_NE(ChooseFleetFate(0, true, 3), 1);
        // With 0 as the last argument there is no force to join, so fate 1 cannot come up.
        EXPECT_NE(ChooseFleetFate(2, false, 0), 1);
        ++fates[0][ChooseFleetFate(0, false, 3)];
        ++fates[3][ChooseFleetFate(3, false, 3)];
    }
    // Merchants turn pirate one time in five, soldiers and conquerors one time in two; one of
    // the rest in five joins another force.
    EXPECT_NEAR(fates[0][0], 400, 80);
    // Of 2000 draws 1600 do not turn pirate, and a fifth of those is 320. For type 3, 1000 remain
    // and a fifth is 200. The tolerances are more than four standard deviations wide, so chance
    // rarely fails the test.
    EXPECT_NEAR(fates[0][1], 320, 80);
    EXPECT_NEAR(fates[3][0], 1000, 120);
    EXPECT_NEAR(fates[3][1], 200, 60);
}

TEST_F(FleetLifecycleTest, ShipsAreChosenByTypeAndByTheWatersOfATown) {
    for (int i = 0; i < 50; ++i) {
        const int ship = PickTemplateShipOfType(3);
        ASSERT_NE(ship, kNoShip);
        EXPECT_EQ(GetShipTable().GetShip(ship).GetTypeNumber(), 3);
        EXPECT_LE(ship, kLastOtherFixedShip);
        // Without a town there are no waters to match, so only the range of model ships is
        // certain.
        const int any = ChooseShipForTownArea(kNoTown);
        EXPECT_GE(any, kFirstModelShip);
        EXPECT_LT(any, kFirstModelShip + kModelShipCount);
        const int local = ChooseShipForTownArea(kHome);
        EXPECT_TRUE(GetShipTypeTable()
                        .GetShipType(local - kFirstModelShip)
                        .IsBuiltInArea(GetTownTable().GetTown(kHome).GetSeaAreaIndex()));
    }
    EXPECT_EQ(PickTemplateShipOfType(edition::kShipTypeNone), kNoShip);
}

}  // namespace
}  // namespace nv7
