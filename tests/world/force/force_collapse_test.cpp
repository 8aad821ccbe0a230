// The end of a force: everything that named it lets go, and the end of the hero's force is the
// end of the game.

#include <array>

#include "force_test_fixture.h"
#include "world/scheme/scheme_element.h"

namespace nv7 {
namespace force_collapse_test {

// Builds a world in which many records point at one force, calls `Collapse` on it once, and checks
// that each pointer is gone while records naming other forces stay. The references are set up
// through town shares, relations, head forces, strategies, schemes, failure records and persons,
// so the order matters: everything must be in place before the single call. Two shorter tests
// cover the branches that differ, a force with no home town and the hero's own force.
constexpr int kNone = edition::kForceNone;
// Must differ from the hero's force, whose collapse takes another path, and from forces 4 to 8,
// which play the survivors.
constexpr int kFallen = 9;

using ForceCollapse = test::ForceTest;

TEST_F(ForceCollapse, EverythingThatNamedTheForceLetsGoOfIt) {
    const int hero = HeroForceIndex();
    CForce& fallen = InUse(kFallen, 30);
    Leader(kFallen, 60, 50, false);
    Member(61, kFallen, 50, false);
    ASSERT_TRUE(GetPersonTable().GetPlayerPerson().SetForce(kFallen));
    // The fallen force sits in the first slot here and in the second in town 31, so removal is
    // checked at both positions.
    Held(30, {{kFallen, 60}, {4, 40}});
    Held(31, {{5, 70}, {kFallen, 30}});

    InUse(4, 31).SetStrategyCampaign(kFallen);
    InUse(5, 32).SetRelation(hero, kRelationAllied, kFallen);
    InUse(6, 33).SetHeadForce(kFallen);
    InUse(7, 34).SetRelation(kFallen, kRelationWar, kNone);
    Force(8).SetRelation(kFallen, kRelationAllied, kNone);  // not in use: still let go

    CSchemeElement& schemes = GetSchemeTable();
    // Schemes 0 to 2 name the fallen force as actor, as target and as third force in turn; scheme
    // 3 names it nowhere and must survive.
    ASSERT_TRUE(
        schemes.GetScheme(0).Setup(kSchemeGoodwill, kFallen, 60, 4, 5, edition::kTownNone, kNone));
    ASSERT_TRUE(
        schemes.GetScheme(1).Setup(kSchemeDeclareWar, 5, 0, kFallen, 5, edition::kTownNone, kNone));
    ASSERT_TRUE(
        schemes.GetScheme(2).Setup(kSchemeAlliance, 5, 0, 6, 5, edition::kTownNone, kFallen));
    ASSERT_TRUE(schemes.GetScheme(3).Setup(kSchemeAlliance, 5, 0, 6, 5, edition::kTownNone, kNone));
    CForceElement& forces = GetForceTable();
    ASSERT_TRUE(forces.GetForceFailure(2).Set(kFallen, 1, 30, 4));
    ASSERT_TRUE(forces.GetForceFailure(3).Set(4, 1, 31, 4));

    fallen.Collapse();

    EXPECT_FALSE(fallen.IsInUse());
    EXPECT_EQ(fallen.GetHomeTownIndex(), edition::kTownNone);
    // The survivor keeps its 40; the freed 60 points are not shared out.
    EXPECT_EQ(SlotsOf(GetTownTable().GetTown(30)), (std::vector<std::pair<int, int>>{{4, 40}}));
    EXPECT_EQ(SlotsOf(GetTownTable().GetTown(31)), (std::vector<std::pair<int, int>>{{5, 70}}));
    // Covers force 8 too, which is not in use. The fallen force is skipped because a force's
    // relation with itself is no shared pair value.
    for (int g = 0; g < edition::kForceCount; ++g) {
        if (g == kFallen) continue;
        EXPECT_EQ(Force(g).GetRelation(kFallen), kRelationCollapsed) << g;
    }
    EXPECT_EQ(Force(4).GetStrategy(), kStrategyDevelop);
    EXPECT_EQ(Force(4).GetStrategyTarget(), kNone);
    EXPECT_EQ(Force(5).GetRelation(hero), kRelationNormal);  // its alliance had lost its aim
    EXPECT_EQ(Force(5).GetAllianceTarget(), kNone);
    EXPECT_EQ(Force(6).GetHeadForceIndex(), kNone);
    EXPECT_FALSE(schemes.GetScheme(0).IsInUse());
    EXPECT_FALSE(schemes.GetScheme(1).IsInUse());
    EXPECT_FALSE(schemes.GetScheme(2).IsInUse());
    EXPECT_TRUE(schemes.GetScheme(3).IsInUse());
    EXPECT_FALSE(forces.GetForceFailure(2).IsInUse());
    EXPECT_TRUE(forces.GetForceFailure(3).IsInUse());
    for (int n = 0; n < edition::kPersonCount; ++n)
        EXPECT_NE(GetPersonTable().GetPerson(n).GetForce(), kFallen) << n;
    EXPECT_EQ(GetPersonTable().GetPlayerPerson().GetForce(), kNone);
    EXPECT_EQ(Effects(), std::vector<int>{56});
    const auto told = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].id, 363);
    EXPECT_EQ(context_.state, GameState::Playing);
}

TEST_F(ForceCollapse, AForceWithoutAHomeTownCollapsesSilently) {
    Held(30, {{kFallen, 60}});
    // Force 9 was never given a home here, so nothing is presented, yet its share of 60 still
    // goes.
    Force(kFallen).Collapse();
    EXPECT_TRUE(presenter_.calls.empty());
    EXPECT_EQ(SlotsOf(GetTownTable().GetTown(30)), (std::vector<std::pair<int, int>>{}));
}

TEST_F(ForceCollapse, TheHeroesForceCollapsingEndsTheGameAndNothingElse) {
    // The slot's force is a byte, and braces refuse a narrowing from a non-constant int.
    const auto hero = static_cast<std::uint8_t>(HeroForceIndex());
    InUse(hero, 30);
    Held(30, {{hero, 60}});
    InUse(4, 31).SetHeadForce(hero);
    // Raised first so that the check below proves the collapse clears it.
    context_.gameOverSpeech = true;
    Force(hero).Collapse();
    EXPECT_EQ(context_.state, GameState::GameOver);
    EXPECT_FALSE(context_.gameOverSpeech);
    EXPECT_EQ(Effects(), std::vector<int>{56});
    // The hero's force stays in use, with its vassal and its share of 60 untouched, unlike force 9
    // above.
    EXPECT_TRUE(Force(hero).IsInUse());
    EXPECT_EQ(Force(4).GetHeadForceIndex(), hero);
    EXPECT_EQ(SlotsOf(GetTownTable().GetTown(30)), (std::vector<std::pair<int, int>>{{hero, 60}}));
}

}  // namespace force_collapse_test
}  // namespace nv7
