// The underhand schemes: luring a fleet, forged documents, slander and bribery.

#include <array>
#include <vector>

#include "tests/support/edition_lines.h"
#include "world/force/force_test_fixture.h"
#include "world/scheme/scheme_element.h"

namespace nv7 {
namespace scheme_intrigue_test {

constexpr int kNone = edition::kForceNone;
constexpr int kNoTown = edition::kTownNone;
constexpr int kAgent = 40;
constexpr int kTown = 30;
// The agent's second experience after his seasoning.
constexpr int kAgentExperience = 200000;

class Intrigue : public test::ForceTest {
protected:
    Intrigue() {
        // A seasoned agent of force 3: intrigue 374, which no draw of these schemes reaches
        // against a target without a leader.
        Member(kAgent, 3, 100);
        OnlyTownsInUse({kTown, 31});
    }

    static void Run(int kind, int actor, int target, int town, int third = kNone) {
        CScheme& scheme = GetSchemeTable().GetScheme(0);
        ASSERT_TRUE(scheme.Setup(kind, actor, kAgent, target, 0, town, third));
        scheme.Execute();
        EXPECT_FALSE(scheme.IsInUse());
    }

    static int Experience(int person) {
        return GetPersonTable().GetPerson(person).GetSecondExperience();
    }
};

TEST_F(Intrigue, ABribeTheActorCannotPayMakesNoDealButTeachesBothSides) {
    CTown& town = Held(kTown, {{4, 50}});
    Leader(4, 44, 10, false);  // intrigue 13
    Run(kSchemeBribe, 3, 4, kTown);
    EXPECT_EQ(SlotsOf(town), (std::vector<std::pair<int, int>>{{4, 50}}));
    EXPECT_EQ(Experience(kAgent), kAgentExperience + 70);
    EXPECT_EQ(Experience(44), 70);
}

TEST_F(Intrigue, ABribeBuysSharesAtTheTownsDegrees) {
    CTown& town = Held(kTown, {{4, 50}}, Record(0, 1000));
    Force(3).AddMoney(5000);
    Run(kSchemeBribe, 3, 4, kTown);
    // A seat is free for the actor, so the official asks development + armament in full.
    EXPECT_EQ(Force(3).GetMoney(), 4000u);
    const int points = town.GetShare(3);
    EXPECT_GE(points, 1);
    EXPECT_LE(points, 5);
    EXPECT_EQ(town.GetShare(4), 50 - points);
    EXPECT_EQ(Force(4).GetGoodwill(3), 0);

    // Without a seat the price is halved.
    CTown& full = Held(31, {{4, 40}, {5, 30}, {6, 30}}, Record(0, 1000));
    Run(kSchemeBribe, 3, 4, 31);
    EXPECT_EQ(Force(3).GetMoney(), 3500u);
    EXPECT_EQ(full.GetShare(3), 0);
}

TEST_F(Intrigue, NoBribeWhereTheTargetHoldsNothing) {
    Held(kTown, {{5, 50}});
    Force(3).AddMoney(5000);
    Run(kSchemeBribe, 3, 4, kTown);
    Run(kSchemeBribe, 3, 4, kNoTown);
    EXPECT_EQ(Experience(kAgent), kAgentExperience);
    EXPECT_EQ(Force(3).GetMoney(), 5000u);
    EXPECT_TRUE(presenter_.calls.empty());
}

TEST_F(Intrigue, SlanderAgainstAForceWithoutAShareDoesNothingAtAll) {
    Held(kTown, {{5, 50}});
    const std::uint32_t state = GetRandomState();
    Run(kSchemeSlander, 3, 4, kTown);
    Run(kSchemeSlander, 3, 4, kNoTown);
    EXPECT_EQ(Experience(kAgent), kAgentExperience);
    EXPECT_EQ(GetRandomState(), state);  // not even a draw
    EXPECT_TRUE(presenter_.calls.empty());
}

TEST_F(Intrigue, SlanderCostsTheTargetTwoToSixPoints) {
    CTown& town = Held(kTown, {{4, 50}, {5, 20}});
    Run(kSchemeSlander, 3, 4, kTown);
    EXPECT_GE(town.GetShare(4), 44);
    EXPECT_LE(town.GetShare(4), 48);
    EXPECT_EQ(Experience(kAgent), kAgentExperience + 70);
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::MessageId).empty());

    // The hero's slander is told with the keepers' words.
    Run(kSchemeSlander, HeroForceIndex(), 4, kTown);
    EXPECT_EQ(Ids(PresenterCall::Kind::MessageId), (std::vector<int>{398, 399}));
    EXPECT_EQ(Talks(), test::EditionLines({2833, 2835}));  // about a merchant house
    Force(4).SetType(1);
    presenter_.calls.clear();
    Run(kSchemeSlander, HeroForceIndex(), 4, kTown);
    EXPECT_EQ(Talks(), test::EditionLines({2834, 2835}));
    EXPECT_EQ(Effects(), std::vector<int>{1});
}

TEST_F(Intrigue, ALuredFleetSailsForTheTown) {
    const int hero = HeroForceIndex();
    InUse(4, 31);
    Member(104, 4, 50, false);
    CFleet& fleet = GetFleetTable().GetFleet(24);
    fleet.SetCommander(104);
    fleet.SetInUse(true);
    fleet.SetOrder(1, 31);
    Run(kSchemeLureFleet, 3, 4, kTown);  // only the hero lures fleets
    EXPECT_EQ(fleet.GetOrder(), 1);
    Run(kSchemeLureFleet, hero, 4, kNoTown);  // nor into no town
    EXPECT_EQ(fleet.GetOrder(), 1);
    Run(kSchemeLureFleet, hero, 4, kTown);
    EXPECT_EQ(fleet.GetOrder(), 3);
    EXPECT_EQ(fleet.GetOrderTarget(), kTown);
    EXPECT_EQ(Ids(PresenterCall::Kind::MessageId), (std::vector<int>{390, 390, 391}));
}

TEST_F(Intrigue, ForgedDocumentsCanSetTwoForcesAtWar) {
    Force(4).AddGoodwill(5, 15);
    Leader(4, 44, 10, false);
    Run(kSchemeForgeDocuments, 3, 4, kNoTown, 5);
    // The loss is at least 10 + 374 / 50 = 17, but no more than the goodwill there was; at
    // goodwill 0 the draw of 30 always starts the war.
    EXPECT_EQ(Force(4).GetGoodwill(5), 0);
    EXPECT_TRUE(Force(4).IsAtWarWith(5));
    EXPECT_EQ(Experience(44), 15 * 15);
    // Against no third force it changes nothing, and teaches nothing.
    Run(kSchemeForgeDocuments, 3, 4, kNoTown, kNone);
    EXPECT_EQ(Experience(44), 15 * 15);
}

TEST_F(Intrigue, AFailedForgeryTeachesBoth) {
    Force(4).AddGoodwill(5, 20);
    Leader(4, 44, 10, false);
    Member(kAgent, 3, 0);  // no intrigue at all
    Run(kSchemeForgeDocuments, 3, 4, kNoTown, 5);
    EXPECT_EQ(Force(4).GetGoodwill(5), 20);
    EXPECT_FALSE(Force(4).IsAtWarWith(5));
    EXPECT_EQ(Experience(44), 50);
}

}  // namespace scheme_intrigue_test
}  // namespace nv7
