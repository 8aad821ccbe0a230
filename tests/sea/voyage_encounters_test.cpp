// The fleets met on the voyage, the hostile town within reach, and auto-move along a planned
// route.

#include <string>

#include "sea/sea_world.h"
#include "tests/sea/plan_over_every_town.h"
#include "tests/support/edition_lines.h"
#include "voyage_fixture.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/ship/ship_element.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

// The centre of grid cell (1300, 750): 1300 * 16 + 8 and 750 * 16 + 8.
constexpr SWorldPoint kOpenSea{20808, 12008};
constexpr int kOther = 40;

class VoyageEncounters : public test::VoyageTest {
protected:
    VoyageEncounters() {
        // No town rules near the open sea of these tests, no fleet sails there.
        for (int n = 0; n < edition::kFleetCount; ++n)
            if (n != 0) GetFleetTable().GetFleet(n).SetPosition({100, 100});
    }

    // Fleet n in use beside the hero's (at the offset), under the commander, with the order and
    // ships, shown in the ocean scene.
    CFleet& Beside(int n, int commander, int force, int order, SWorldPoint offset = {20, 0}) {
        CFleet& fleet = GetFleetTable().GetFleet(n);
        fleet.SetInUse(true);
        fleet.SetCommander(commander);
        // The commander is made leader of the force as well as a member. kForceNone has no record
        // to write to, hence the check.
        if (force != edition::kForceNone) GetForceTable().GetForce(force).SetLeader(commander);
        GetPersonTable().GetPerson(commander).SetForce(force);
        fleet.GetFleetShip(0).SetShip(110);
        fleet.SetOrder(order, 11);
        // A fleet already met carries this mark. Clearing it lets a test place the same fleet
        // twice and have it met afresh, as the pirate test does.
        fleet.SetFlag(CFleet::kEncounterMark, false);
        // The offset is taken from where the hero is now, so SailFrom has to come first; the fleet
        // does not follow later moves.
        const SWorldPoint h = Hero().GetPosition();
        fleet.SetPosition({h.x + offset.x, h.y + offset.y});
        EXPECT_EQ(GetFleetTable().AddToOcean(n, kSideIdle, false), 1);
        return fleet;
    }

    // A force other than the hero's in use.
    static int OtherForce(int after = -1) {
        // Passing the force found before as `after` continues the search behind it, which gives a
        // second, different force. The result is kForceNone when there are no more.
        for (int f = after + 1; f < edition::kForceCount; ++f)
            if (f != HeroForceIndex() && GetForceTable().GetForce(f).IsInUse()) return f;
        return edition::kForceNone;
    }

    // The port's record grows until it is cleared, so this lists the battles since the last clear,
    // not just those of the latest check.
    std::vector<std::string> Battles() { return voyage_.Port().CallsOf("battle"); }
};

TEST_F(VoyageEncounters, PiratesOnTheAttackAndWanderersAtRest) {
    SailFrom(kOpenSea);
    Beside(kOther, 70, edition::kForceNone, kOrderEnterPort);
    Encounters().CheckEncounters();
    EXPECT_TRUE(Battles().empty()) << "a pirate staying in port is met without a battle";
    EXPECT_TRUE(GetFleetTable().GetFleet(kOther).TestFlag(CFleet::kEncounterMark));

    // Same fleet and commander, only the order differs, so the order alone decides between a quiet
    // meeting and a battle.
    Beside(kOther, 70, edition::kForceNone, kOrderPiracy);
    Encounters().CheckEncounters();
    ASSERT_EQ(Battles().size(), 1u);
    EXPECT_EQ(Battles()[0], "battle " + std::to_string(kOther) + " 0 2657");
    // Beside entered the fleet as kSideIdle; starting the battle must turn its ocean slot to the
    // enemy side.
    EXPECT_EQ(GetFleetTable().GetOceanSlot(GetFleetTable().FindOceanSlot(kOther)).side, kSideEnemy);
}

TEST_F(VoyageEncounters, AForceAtWarAttacksAndAnAllyAsksForHelp) {
    SailFrom(kOpenSea);
    const int hero = HeroForceIndex();
    const int enemy = OtherForce();
    ASSERT_NE(enemy, edition::kForceNone);
    // The relation is set in the other force's record towards the hero, and that direction is
    // enough to bring on the attack.
    GetForceTable().GetForce(enemy).SetRelationByte(hero, kRelationWar);
    Beside(kOther, 71, enemy, kOrderTrade);
    Encounters().CheckEncounters();
    ASSERT_EQ(Battles().size(), 1u);
    EXPECT_EQ(Battles()[0],
              "battle " + std::to_string(kOther) + " 0 " + std::to_string(test::EditionLine(685)));

    // An ally whose war is with a force near by asks the player to join; declining costs him
    // nothing but 0 to 2 of the ally's goodwill.
    voyage_.Port().calls.clear();
    // The scene port moves the context's place, so the second half puts it back at sea and takes
    // the first enemy out of the ocean before placing fleets again.
    context_.place = SSceneDesc::ForSea(0);
    GetFleetTable().RemoveFromOcean(kOther);
    const int ally = OtherForce(enemy);
    ASSERT_NE(ally, edition::kForceNone);
    CForce& friendly = GetForceTable().GetForce(ally);
    // The enemy is now at peace with the hero and the ally alike, so a battle here could not be
    // put down to the war of the first half.
    GetForceTable().GetForce(enemy).SetRelationByte(hero, kRelationNormal);
    GetForceTable().GetForce(enemy).SetRelationByte(ally, kRelationNormal);
    friendly.SetRelationByte(hero, kRelationAllied);
    friendly.SetAllianceTarget(hero, enemy);
    ASSERT_EQ(friendly.GetAllianceTarget(), enemy);
    Beside(kOther + 1, 72, ally, kOrderTrade, {-20, 0});
    Beside(kOther, 71, enemy, kOrderTrade, {0, 110});
    // Beside always enters a fleet into the ocean scene. Taking the enemy out again leaves it 110
    // units south on the map, near enough for the ally's request but not a fleet met in the scene.
    GetFleetTable().RemoveFromOcean(kOther);
    const int goodwill = friendly.GetGoodwill(hero);
    presenter_.defaultYes = false;
    Encounters().CheckEncounters();
    EXPECT_TRUE(Battles().empty());
    EXPECT_LE(goodwill - friendly.GetGoodwill(hero), 2);
    EXPECT_GE(goodwill - friendly.GetGoodwill(hero), 0);
    EXPECT_FALSE(presenter_.CallsOf(PresenterCall::Kind::TalkYesNo).empty()) << "asked to join";
}

TEST_F(VoyageEncounters, AHostileTownWithinReachStartsABattleWithItsHarbour) {
    SailFrom(kOpenSea);
    const int hero = HeroForceIndex();
    const int enemy = OtherForce();
    GetForceTable().GetForce(enemy).SetRelationByte(hero, kRelationWar);
    int t = 0;
    while (t < edition::kTownCount && IsHeroRestrictedTownOf(t, 0))
        ++t;
    CTown& town = GetTownTable().GetTown(t);
    town.RemoveForceShare(hero);
    // The other forces' shares are cleared first so that the 100 added below leaves the enemy as
    // the ruling force, which the next assertion confirms.
    for (int f = 0; f < edition::kForceCount; ++f)
        if (f != enemy) town.RemoveForceShare(f);
    ASSERT_TRUE(town.ChangeShare(enemy, 100, false, false));
    ASSERT_EQ(town.GetRulingForce(), enemy);
    town.SetDiscovered(true);
    const int size = town.IsCity() ? 24 : 16;
    // The distance is measured from the middle of the town's mark, not its corner. For a city at x
    // = 1000 the anchor is 1024 and the fleet is put at 1151.
    const SWorldPoint anchor{town.GetPosition().x + size, town.GetPosition().y + size};
    MoveHeroTo({anchor.x + 127, anchor.y});
    Encounters().CheckEncounters();
    ASSERT_EQ(Battles().size(), 1u);
    // A harbour battle has no opposing fleet and no message line, so the call carries kFleetNone
    // and -1. The town is found through the mobile ship table instead.
    EXPECT_EQ(Battles()[0], "battle " + std::to_string(edition::kFleetNone) + " 0 -1");
    EXPECT_EQ(GetMobileShipTable().GetTownUnderAttack(), t);
    EXPECT_TRUE(Said(1530, 1537));
}

TEST_F(VoyageEncounters, DirectionsOfTheFleetsMet) {
    // The offset is x to the east and y to the south, so a negative y is north. An offset as short
    // as (5, -10) gets the text for closest range instead of a direction.
    EXPECT_EQ(COceanEncounters::DirectionText(5, -10), "最近距離");
    EXPECT_EQ(COceanEncounters::DirectionText(0, -50), "北");
    EXPECT_EQ(COceanEncounters::DirectionText(50, -50), "東北");
    EXPECT_EQ(COceanEncounters::DirectionText(50, 0), "東");
    EXPECT_EQ(COceanEncounters::DirectionText(50, 50), "東南");
    EXPECT_EQ(COceanEncounters::DirectionText(0, 50), "南");
    EXPECT_EQ(COceanEncounters::DirectionText(-50, 50), "西南");
    EXPECT_EQ(COceanEncounters::DirectionText(-50, 0), "西");
    EXPECT_EQ(COceanEncounters::DirectionText(-50, -50), "西北");
}

TEST_F(VoyageEncounters, AFleetAlongsideComesIntoTheSceneOnlyAtItsStart) {
    SailFrom(kOpenSea);
    // Set up by hand because Beside would enter the fleet into the ocean scene itself, which is
    // what this test leaves to AdmitNearFleets.
    CFleet& other = GetFleetTable().GetFleet(kOther);
    other.SetInUse(true);
    other.SetCommander(70);
    other.GetFleetShip(0).SetShip(110);
    other.SetOrder(kOrderTrade, 11);
    other.SetPosition(Hero().GetPosition());
    // With false, a fleet at the hero's very position is left out; with true it is let in.
    Encounters().AdmitNearFleets(false);
    EXPECT_FALSE(other.IsInOceanScene());
    Encounters().AdmitNearFleets(true);
    EXPECT_TRUE(other.IsInOceanScene());
    // It has to be out of the scene again, or the next call would have nothing to admit. At 120
    // units away, false is enough to let it in.
    GetFleetTable().RemoveFromOcean(kOther);
    other.SetPosition({Hero().GetPosition().x + 120, Hero().GetPosition().y});
    Encounters().AdmitNearFleets(false);
    EXPECT_TRUE(other.IsInOceanScene());
    other.SetPosition({Hero().GetPosition().x + 3000, Hero().GetPosition().y});
    Encounters().DropFarFleets();
    EXPECT_FALSE(other.IsInOceanScene());
}

class AutoMove : public test::VoyageTest {
protected:
    // The hero's fleet sailing in auto-move along a route planned from its port to a town the
    // given number of segments away or more.
    // The hero's own navigator plans it (in the base edition over the towns where his force
    // holds a share).
    void Plan(int segments) {
        if constexpr (edition::kIsBase) test::PlanOverEveryTown();
        const int from = Hero().GetTownByte();
        CTownNavigator& navigator = Hero().GetNavigator();
        // Stops at the first town whose route has exactly the wanted number of segments. If there
        // is none, destination_ stays -1 and the assertion below fails, though that leaves only
        // this helper, not the calling test.
        for (int to = 0; to < edition::kTownCount && destination_ < 0; ++to)
            if (to != from && navigator.PlanRoute(from, to, edition::kForceNone) &&
                navigator.GetTownAccess().GetCount() == segments)
                destination_ = to;
        ASSERT_GE(destination_, 0);
        ASSERT_TRUE(voyage_.SetSail(1));
        // Setting sail comes between the search and the test, so the route is planned once more to
        // have the navigator at its beginning.
        ASSERT_TRUE(Hero().GetNavigator().PlanRoute(from, destination_, edition::kForceNone));
    }
    // Moves the navigator past the last waypoint of its segment.
    static void PassSegment() {
        CTownNavigator& navigator = Hero().GetNavigator();
        // Stops as soon as the segment's end is passed; the limit of 8 keeps a navigator that
        // never gets there from looping for ever.
        for (int i = 0; i < 8 && navigator.GetNextIndex() != kPastSegmentEnd; ++i)
            navigator.Advance();
    }
    static void Stores(int amount) {
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (CShip* ship = Hero().GetFleetShip(place).GetShip()) {
                ship->SetWater(amount);
                ship->SetFood(amount);
            }
    }
    int destination_ = -1;
};

TEST_F(AutoMove, ArrivingAsksToPutInAndDecliningEndsTheAutoMove) {
    Plan(1);
    PassSegment();
    ASSERT_TRUE(Hero().GetNavigator().HasArrived());
    presenter_.answers = {1};
    EXPECT_EQ(Discovery().RunAutoMove(), 1);
    EXPECT_EQ(voyage_.Port().CallsOf("request").back(),
              "request 2 " + std::to_string(destination_) + " 13");

    // The navigator still stands at its destination, so the same arrival can be played again with
    // the other answer.
    presenter_.answers = {0};
    EXPECT_EQ(Discovery().RunAutoMove(), 0);
    // Declining still records the town as approached, and the auto-move is ended through the port.
    EXPECT_EQ(Discovery().GetApproachedTown(), destination_);
    EXPECT_EQ(voyage_.Port().CallsOf("end").back(), "end 5");
}

TEST_F(AutoMove, ASegmentsEndGoesOnWithSuppliesAndStopsWithoutWaterAndFood) {
    // Three segments, so the end of the first is not yet the destination.
    Plan(3);
    PassSegment();
    ASSERT_FALSE(Hero().GetNavigator().HasArrived());
    Stores(0);
    EXPECT_EQ(Discovery().RunAutoMove(), 0);
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_FALSE(talks.empty());
    // The warning may be any one of five lines, so the test accepts the range and then checks the
    // words filled in: what has run out and what is stopped.
    EXPECT_TRUE(talks.back().id >= test::EditionLine(674) &&
                talks.back().id <= test::EditionLine(678));
    EXPECT_EQ(talks.back().args.at(0).text, "水和糧食");
    EXPECT_EQ(talks.back().args.at(1).text, "自動移動");
    EXPECT_EQ(Discovery().GetApproachedTown(), COceanDiscovery::NoTown());
    EXPECT_EQ(voyage_.Port().CallsOf("end").back(), "end 5");

    Stores(20);
    const int segment = Hero().GetNavigator().GetSegment();
    // RunAutoMove returns 0 whether it stops or goes on. The two are told apart by the segment
    // number and the absence of a talk, so the first half's warning must be cleared.
    presenter_.calls.clear();
    EXPECT_EQ(Discovery().RunAutoMove(), 0);
    EXPECT_NE(Hero().GetNavigator().GetSegment(), segment) << "on to the next segment";
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::Talk).empty());
}

// The entry circle and the auto-move's destination ask the same question: when the town's
// events turn the request into a battle, the battle starts there, led by the hero's fleet, and
// an auto-move is not ended over it.
TEST_F(AutoMove, ATownWhoseEventsTurnToBattleStartsItWhereverTheFleetPutsIn) {
    Plan(1);
    PassSegment();
    ASSERT_TRUE(Hero().GetNavigator().HasArrived());
    PlaceLoneEnemy(kOther, kOther, Hero().GetPosition());
    voyage_.Port().townRequestTurnsToBattle = true;
    voyage_.Port().townRequestBattleFleet = kOther;
    const std::string request = "request 2 " + std::to_string(destination_) + " 13";
    // Reads the table each time it is called, so it serves for both battles below.
    const auto battleLedByHero = [] {
        return GetMobileShipTable().InBattle() &&
               GetMobileShipTable().GetLeadFleet() == Hero().GetIndex();
    };

    presenter_.answers = {1};
    // The answer is yes, yet the result is 0 and not the 1 of a plain arrival, because the request
    // ended in a battle instead of a change to the town.
    EXPECT_EQ(Discovery().RunAutoMove(), 0);
    EXPECT_EQ(voyage_.Port().CallsOf("request").back(), request);
    EXPECT_TRUE(battleLedByHero());
    EXPECT_TRUE(voyage_.Port().CallsOf("end").empty()) << "the auto-move goes on into battle";

    // The first battle must be over before the entry circle is tried, or battleLedByHero would be
    // true without a second one.
    Battle().EndBattle(COceanBattle::kBattleBrokeOff);
    ASSERT_FALSE(GetMobileShipTable().InBattle());
    CTown& town = GetTownTable().GetTown(destination_);
    town.SetDiscovered(true);
    MoveHeroTo(TownAnchor(town));
    // The town is forgotten as approached and the recorded calls are cleared, so the request found
    // below can only come from ApproachTown.
    Discovery().SetApproachedTown(COceanDiscovery::NoTown());
    voyage_.Port().calls.clear();
    presenter_.answers = {1};
    EXPECT_EQ(Discovery().ApproachTown(), 0);
    EXPECT_EQ(voyage_.Port().CallsOf("request").back(), request);
    EXPECT_TRUE(battleLedByHero());
}

}  // namespace
}  // namespace nv7
