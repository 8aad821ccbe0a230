// A computer force's monthly search for peace: wars with other forces end now and then, never
// against the target of an alliance with the hero, and a force far weaker than the hero's force
// in its home waters offers him a ceasefire.

#include "force_strategy_fixture.h"

namespace nv7 {
namespace force_strategy_peace_test {

using test::LaunchedScheme;

constexpr int kForce = 5;

class Peace : public test::StrategyTest {
protected:
    Peace() {
        Town(home_, {{kForce, 100}});
        Computer(kForce, home_, 5000, 10, 45);
        Computer(7, far_, 0, 0, 47);
        Computer(8, far_, 0, 0, 48);
    }
};

TEST_F(Peace, AWarEndsOnceInTenMonthsWithTwentySixToThirtyFiveGoodwill) {
    const int hero = HeroForceIndex();
    CForce& force = Force(kForce);
    for (int enemy : {hero, 7, 8})
        SetWar(kForce, enemy);
    force.AddGoodwill(7, 3);
    // No draw for the war with the hero's force; peace with 7 (goodwill + 4), none with 8.
    SeedDraws({{10, 0}, {10, 4}, {10, 3}});
    force.SeekPeace();
    EXPECT_EQ(force.GetRelation(7), kRelationNormal);
    EXPECT_EQ(force.GetGoodwill(7), 3 + 4 + 26);
    EXPECT_EQ(force.GetRelation(8), kRelationWar);
    EXPECT_EQ(force.GetRelation(hero), kRelationWar);
    // The player knows neither leader.
    EXPECT_TRUE(presenter_.calls.empty());

    GetPersonTable().GetPerson(45).SetFamiliarity(1, true);
    GetPersonTable().GetPerson(48).SetFamiliarity(1, true);
    SeedDraws({{10, 0}, {10, -1}});
    force.SeekPeace();
    EXPECT_EQ(force.GetRelation(8), kRelationNormal);
    EXPECT_EQ(Effects(), std::vector<int>{1});
    const auto messages = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, 383);
    ASSERT_EQ(messages[0].args.size(), 2u);
    EXPECT_EQ(messages[0].args[0].text, force.GetName());
    EXPECT_EQ(messages[0].args[1].text, Force(8).GetName());
}

TEST_F(Peace, NoPeaceWithTheTargetOfTheAllianceWithTheHero) {
    CForce& force = Force(kForce);
    ASSERT_TRUE(force.SetRelation(HeroForceIndex(), kRelationAllied, 7));
    SetWar(kForce, 7);
    NextDraw(0);
    force.SeekPeace();
    EXPECT_EQ(force.GetRelation(7), kRelationWar);
}

TEST_F(Peace, AForceWithLessThanHalfTheHerosPowerAtHomeOffersACeasefireUnpaid) {
    const int hero = HeroForceIndex();
    CForce& force = Force(kForce);
    InUse(hero, far_);
    SetWar(kForce, hero);
    Force(hero).AddAreaPower(Area(), 20);  // force 5 holds 10: exactly half
    NextDraw(0);
    force.SeekPeace();
    EXPECT_TRUE(Schemes().empty());

    Force(hero).AddAreaPower(Area(), 2);
    NextDraw(0);
    force.SeekPeace();
    EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeCeasefire, kForce, hero}}));
    EXPECT_EQ(force.GetMoney(), 5000u);  // below the money test, and nothing paid

    GetSchemeTable().GetScheme(kFirstForceScheme).Cancel();
    NextDraw(1);
    force.SeekPeace();
    EXPECT_TRUE(Schemes().empty());
}

TEST_F(Peace, TheHerosForceAndForcesOutOfPlaySeekNoPeace) {
    const int hero = HeroForceIndex();
    InUse(hero, far_);
    SetWar(hero, 7);
    Force(8).SetHomeTown(kNoTown);
    SetWar(8, 7);
    for (int raw = 0; raw < 10; ++raw) {
        NextDraw(raw);
        Force(hero).SeekPeace();
        Force(8).SeekPeace();
    }
    EXPECT_TRUE(Force(hero).IsAtWarWith(7));
    EXPECT_TRUE(Force(8).IsAtWarWith(7));
}

}  // namespace force_strategy_peace_test
}  // namespace nv7
