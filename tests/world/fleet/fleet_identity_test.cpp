/*
 * Checks how a fleet is identified and found: its name and number within its force, its relation
 * to the hero, its town, whether it is known, and its current position. Most answers are derived
 * from other records, namely the commander, the force and the ships, so the tests build those
 * first and then ask the fleet. The table's lookups by force, commander, free proxy record and
 * caller's test are checked as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fleet_test_fixture.h"

namespace nv7 {
namespace {

class FleetIdentityTest : public test::FleetTest {
protected:
    static constexpr int kForce = 5;
    // Force 5 has its home in town 12 and person 60 as its leader; the tests below rely on both.
    FleetIdentityTest() { Force(kForce, 12, 60); }
};

TEST_F(FleetIdentityTest, NamesFollowTheForceAndTheOrdinalInIt) {
    FleetOf(20, 60, kForce);
    FleetOf(22, 61, kForce).SetInUse(false);  // a free record does not count
    FleetOf(25, 62, kForce);
    CFleet& third = FleetOf(30, 63, kForce);
    // Ordinals count from 0 in record order: fleet 20 is 0, 25 is 1 and 30 is 2, with the free
    // record 22 skipped. The name shows one more, in a full-width digit.
    EXPECT_EQ(third.GetOrdinalInForce(), 2);
    EXPECT_EQ(third.GetName(), GetForceTable().GetForce(kForce).GetName() + "第３艦隊");
    EXPECT_EQ(Fleets().GetOrdinalOfFleet(25, kForce), 1);
    // A fleet index past either end of the table gives -1.
    EXPECT_EQ(Fleets().GetOrdinalOfFleet(edition::kFleetCount, kForce), -1);
    EXPECT_EQ(Fleets().GetOrdinalOfFleet(-1, kForce), -1);

    // Names take other forms outside the numbered case: a fleet of the hero's force is named after
    // its commander, one without a force gets a pirate prefix, and one without a commander is
    // called unknown.
    EXPECT_EQ(OtherHeroForceFleet(21, 10).GetName(), Person(10).GetFirstName() + "艦隊");
    EXPECT_EQ(FleetOf(23, 70).GetName(), "海盜" + Person(70).GetFirstName());
    CFleet& unknown = FleetOf(24, edition::kPersonNone);
    EXPECT_EQ(unknown.GetName(), "所屬不明艦隊");
    EXPECT_EQ(unknown.GetOrdinalInForce(), -1);
    EXPECT_EQ(unknown.GetHomeTownIndex(), kNoTown);
    EXPECT_EQ(third.GetHomeTownIndex(), 12);
}

TEST_F(FleetIdentityTest, RelationToTheHeroTakesTheFirstMatch) {
    CForce& hero = GetForceTable().GetForce(kHeroForce);
    Force(6, 13, 64).SetHeadForceByte(kHeroForce);  // serves the hero's force
    Force(7, 14, 65);
    hero.SetHeadForceByte(7);  // the hero's force serves force 7
    Force(8, 15, 66).SetRelationByte(kHeroForce, kRelationAllied);
    Force(9, 16, 67).SetRelationByte(kHeroForce, kRelationWar);
    // The relation is a code from 0 to 7 with one case for each. The order of the entries matters,
    // since the checks after the loop pick fleets by index: 2 serves the hero's force, 3 belongs
    // to the force the hero's serves, and 4 has no force.
    struct Case {
        const CFleet* fleet;
        int relation;
    } cases[] = {
        {&Fleet(), 1},
        {&OtherHeroForceFleet(20, 10), 2},
        {&FleetOf(21, 64, 6), 5},
        {&FleetOf(22, 65, 7), 4},
        {&FleetOf(23, 70), 7},
        {&FleetOf(24, 66, 8), 3},
        {&FleetOf(25, 67, 9), 0},
        {&FleetOf(26, 60, kForce), 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fleet->GetRelationToHero(), c.relation) << c.fleet->GetIndex();
    EXPECT_TRUE(cases[2].fleet->IsForceHeadedByHero());
    EXPECT_TRUE(cases[3].fleet->IsOfHeroHeadForce());
    EXPECT_FALSE(cases[4].fleet->IsForceHeadedByHero());
}

TEST_F(FleetIdentityTest, AtSeaTheTownIsNoneWhileTheByteKeepsTheLastPort) {
    CFleet& fleet = FleetOf(20, 60, kForce, 14);
    EXPECT_EQ(fleet.GetTownIndex(), 14);
    fleet.LeavePort();
    EXPECT_EQ(fleet.GetTownIndex(), kNoTown);
    // The town byte still holds 14 at sea, so code asking whether a fleet is in port has to use
    // GetTownIndex.
    EXPECT_EQ(fleet.GetTownByte(), 14);
}

TEST_F(FleetIdentityTest, KnowingAFleetMakesItsLeaderKnownAndForgettingClearsEveryMark) {
    CFleet& fleet = FleetOf(20, 61, kForce);
    CFleet& other = FleetOf(21, 70);
    // Person 60 leads the force but does not command this fleet, which is under 61; marking the
    // fleet known must reach the leader.
    Person(60).SetFamiliarity(0, false);
    fleet.SetKnown(true);
    EXPECT_TRUE(fleet.TestFlag(CFleet::kKnown));
    EXPECT_EQ(Person(60).GetFamiliarity(), 1);
    Person(60).SetFamiliarity(2, false);
    fleet.SetKnown(true);
    // Marking would give familiarity 1, but a person already at 2 is not lowered.
    EXPECT_EQ(Person(60).GetFamiliarity(), 2);  // only raised
    other.SetKnown(true);
    Fleets().ForgetAllFleets();
    EXPECT_FALSE(fleet.TestFlag(CFleet::kKnown));
    EXPECT_FALSE(other.TestFlag(CFleet::kKnown));
    // Forgetting clears the marks on the fleets, and what is known of the person stays.
    EXPECT_EQ(Person(60).GetFamiliarity(), 2);
}

TEST_F(FleetIdentityTest, TheLastProxyFleetIsFreeOnlyWithoutAnOutsideCommander) {
    // Fills every proxy record but the last, whose in-use mark is left alone. Between the two
    // lookups that follow, the commander is the one thing that changes.
    for (int n = kFirstProxyFleet; n < edition::kFleetCount - 1; ++n)
        Fleets().GetFleet(n).SetInUse(true);
    CFleet& last = Fleets().GetFleet(edition::kFleetCount - 1);
    last.SetCommander(40);
    EXPECT_EQ(Fleets().FindFreeProxyFleet(), edition::kFleetNone);
    last.SetCommander(38);
    EXPECT_EQ(Fleets().FindFreeProxyFleet(), edition::kFleetCount - 1);
    Fleets().GetFleet(kFirstProxyFleet + 2).SetInUse(false);
    // With two candidates the lower record wins; the last one is the fallback.
    EXPECT_EQ(Fleets().FindFreeProxyFleet(), kFirstProxyFleet + 2);
    EXPECT_NE(last.GetProxyFleetReport(), nullptr);
    // The hero's fleet is no proxy and has no report, so the pointer must be tested before use.
    EXPECT_EQ(Fleet().GetProxyFleetReport(), nullptr);
}

TEST_F(FleetIdentityTest, LookupsSelectByForceCommanderAndTest) {
    FleetOf(20, 60, kForce);
    FleetOf(25, 61, kForce);
    std::array<int, edition::kFleetCount> out{};
    EXPECT_EQ(Fleets().ListFleetsOfForce(kForce, out), 2);
    EXPECT_EQ(out[1], 25);
    // The result is the number written, limited by the list: 1 here, though the force has two
    // fleets.
    EXPECT_EQ(Fleets().ListFleetsOfForce(kForce, std::span<int>(out).first(1)), 1);
    // The in-use test belongs in the condition because a released record can still name its old
    // commander.
    const int n = Fleets().SelectFleets(
        out, [](const CFleet& f) { return f.IsInUse() && f.GetCommanderIndex() >= 60; });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(out[0], 20);
}

TEST_F(FleetIdentityTest, FigureheadsAndTheCurrentPositionComeFromTheShips) {
    CFleet& fleet = FleetOf(20, 60, kForce);
    ShipIn(fleet, 1, 11).SetFigurehead(4);
    EXPECT_TRUE(fleet.HasFigurehead(4));
    EXPECT_FALSE(fleet.HasFigurehead(5));
    // No ship of the fleet is out on the ocean yet, so the stored position is the answer.
    EXPECT_EQ(fleet.GetCurrentPosition(), fleet.GetPosition());
    ShipIn(fleet, 0, 12);
    // The unit's coordinates are 128 times finer than the world's: 64005 / 128 gives 500 with 5
    // left over, which is dropped, and 76800 / 128 gives 600.
    Unit(10).Place(12, {128 * 500 + 5, 128 * 600}, 0, 10, 10);
    // From this link on, the position follows the unit at place 0 and no longer the stored one.
    fleet.GetFleetShip(0).SetMobileShip(10);
    EXPECT_EQ(fleet.GetCurrentPosition(), (SWorldPoint{500, 600}));
}

}  // namespace
}  // namespace nv7
