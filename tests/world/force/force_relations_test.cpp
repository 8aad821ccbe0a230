// Forces: names, head forces, relation changes and their consequences, peace, standing towards
// the hero, friends and enemies, strategy fields.

#include <array>
#include <string>

#include "force_test_fixture.h"
#include "world/force/force_element.h"

namespace nv7 {
namespace force_relations_test {

constexpr int kNone = edition::kForceNone;

using ForceRelations = test::ForceTest;

TEST_F(ForceRelations, PairValuesAreSharedAndMoneyNeverGoesBelowZero) {
    // Force 7's relation with force 3 is read from force 3's record.
    Force(3).SetRelation(7, kRelationWar, kNone);
    EXPECT_EQ(Force(7).GetRelation(3), kRelationWar);
    Force(7).AddGoodwill(3, 40);
    EXPECT_EQ(Force(3).GetGoodwill(7), 40);
    EXPECT_EQ(Force(7).GetRelation(7), kRelationNormal);
    EXPECT_EQ(Force(7).GetGoodwill(7), 100);

    CForce& payer = Force(5);
    payer.AddMoney(3000);
    EXPECT_EQ(payer.AddMoney(-5000), 5000);
    EXPECT_EQ(payer.GetMoney(), 0u);
}

TEST_F(ForceRelations, AWideChangeOfGoodwillOrPowerIsKeptWithinBounds) {
    Force(4).AddGoodwill(9, 2147483647);
    EXPECT_EQ(Force(4).GetGoodwill(9), 100);
    Force(4).AddGoodwill(9, -2147483647 - 1);
    EXPECT_EQ(Force(4).GetGoodwill(9), 0);
    Force(4).AddAreaPower(2, 2147483647);
    EXPECT_EQ(Force(4).GetAreaPower(2), kAreaPowerCap);
}

TEST_F(ForceRelations, WarOnTheHeadForceMakesAForceIndependent) {
    InUse(8, 10);
    InUse(11, 12);
    ASSERT_TRUE(Force(8).SetHeadForce(11));
    EXPECT_EQ(Force(8).GetHeadForceIndex(), 11);
    ASSERT_TRUE(Force(11).SetRelation(8, kRelationWar, kNone));
    EXPECT_EQ(Force(8).GetHeadForceIndex(), kNone);
    EXPECT_EQ(Force(8).GetRelation(11), kRelationWar);
    // A head force the other way round is dropped as well.
    Force(11).SetHeadForce(8);
    Force(8).SetRelation(11, kRelationNormal, kNone);
    Force(8).SetRelation(11, kRelationWar, kNone);
    EXPECT_EQ(Force(11).GetHeadForceIndex(), kNone);
    // A head force that is neither a force nor none would make the next save unloadable.
    EXPECT_FALSE(Force(8).SetHeadForce(edition::kForceCount));
    EXPECT_EQ(Force(8).GetHeadForceIndex(), kNone);
}

TEST_F(ForceRelations, AnAllianceWithTheHeroesForceAimsTheOtherForceAtItsTarget) {
    const int hero = HeroForceIndex();
    ASSERT_TRUE(Force(9).SetRelation(hero, kRelationAllied, 12));
    EXPECT_EQ(Force(9).GetAllianceTarget(), 12);
    EXPECT_EQ(Force(hero).GetAllianceTarget(), kNone);  // the hero's force is aimed by nobody
    EXPECT_TRUE(Force(9).IsAlliedWithHero());
    // Between two computer forces no alliance target is kept.
    Force(9).SetRelation(10, kRelationAllied, 12);
    EXPECT_EQ(Force(10).GetAllianceTarget(), kNone);
    // Leaving the alliance, even for war, clears the target.
    Force(hero).SetRelation(9, kRelationWar, kNone);
    EXPECT_EQ(Force(9).GetAllianceTarget(), kNone);
}

TEST_F(ForceRelations, UnknownRelationCodesAndPartnersAreRefused) {
    for (int r : {3, 5, -1, 255}) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(Force(4).SetRelation(6, r, kNone));
        EXPECT_EQ(Force(4).GetRelation(6), kRelationNormal);
    }
    EXPECT_FALSE(Force(4).SetRelation(4, kRelationWar, kNone));
    EXPECT_FALSE(Force(4).SetRelation(kNone, kRelationWar, kNone));
    EXPECT_TRUE(Force(4).SetRelation(6, kRelationCollapsed, kNone));
    EXPECT_EQ(Force(6).GetRelation(4), kRelationCollapsed);
}

TEST_F(ForceRelations, PeaceIsBarredOnlyBetweenTheHeroesAllyAndItsTarget) {
    const int hero = HeroForceIndex();
    Force(9).SetRelation(hero, kRelationAllied, 12);
    EXPECT_FALSE(Force(9).CanMakePeace(12));  // the ally may not leave the war it was joined for
    EXPECT_FALSE(Force(12).CanMakePeace(9));  // nor may its target make peace with it
    EXPECT_TRUE(Force(9).CanMakePeace(13));
    EXPECT_TRUE(Force(9).CanMakePeace(hero));
    EXPECT_TRUE(Force(hero).CanMakePeace(12));
    EXPECT_TRUE(Force(12).CanMakePeace(hero));
}

TEST_F(ForceRelations, RelationNamesAndStandingTowardsTheHero) {
    const int hero = HeroForceIndex();
    EXPECT_EQ(Force(7).GetStandingToHero(), kStandingNeutral);
    EXPECT_EQ(Force(hero).GetStandingToHero(), kStandingHeroForce);
    EXPECT_EQ(Force(7).GetRelationName(hero), "普通");
    Force(7).SetRelation(hero, kRelationAllied, kNone);
    EXPECT_EQ(Force(7).GetStandingToHero(), kStandingAllied);
    EXPECT_EQ(Force(7).GetRelationName(hero), "同盟中");
    Force(7).SetRelation(hero, kRelationWar, kNone);
    EXPECT_EQ(Force(7).GetStandingToHero(), kStandingAtWar);
    EXPECT_EQ(Force(hero).GetRelationName(7), "交戰中");
    Force(7).SetHeadForceByte(hero);
    EXPECT_EQ(Force(7).GetStandingToHero(), kStandingHeadedByHero);
    // The enhanced edition names the head force of the hero's force so whatever its relation;
    // the base edition names the relation alone.
    Force(hero).SetHeadForceByte(8);
    EXPECT_EQ(Force(8).GetRelationName(hero), edition::kIsBase ? "普通" : "頭領勢力");
    Force(8).SetRelation(hero, kRelationCollapsed, kNone);
    EXPECT_EQ(Force(8).GetRelationName(hero), "普通");
}

TEST_F(ForceRelations, TheKnownNameHidesForcesWhoseLeaderThePlayerHasNotMet) {
    CPerson& leader = Leader(7, 50, 50, false);
    leader.SetFamiliarity(0, false);
    EXPECT_EQ(Force(7).GetKnownName(), "？");
    leader.SetFamiliarity(1, false);
    EXPECT_EQ(Force(7).GetKnownName(), Force(7).GetName());
    Force(8).SetLeader(edition::kPersonNone);
    EXPECT_EQ(Force(8).GetLeaderFamiliarity(), 0);
    EXPECT_EQ(Force(8).GetKnownName(), "？");
    GetPersonTable().GetPlayerPerson().SetForceName("Hero");
    EXPECT_EQ(Force(HeroForceIndex()).GetKnownName(), "Hero");
    EXPECT_EQ(Force(1).GetTypeName(), "商人");
    Force(1).SetType(3);
    EXPECT_EQ(Force(1).GetTypeName(), "征服者");
    Force(1).SetType(4);
    EXPECT_EQ(Force(1).GetTypeName(), "");
}

TEST_F(ForceRelations, TheBestFriendIsTheFirstInUseForceOfStrictlyHighestGoodwill) {
    InUse(4, 1);
    InUse(10, 2);
    InUse(12, 3);
    InUse(15, 4);
    EXPECT_EQ(Force(10).FindBestFriend(), kNone);  // goodwill 0 never qualifies
    Force(10).AddGoodwill(4, 60);
    Force(10).AddGoodwill(12, 60);
    Force(10).AddGoodwill(15, 20);
    Force(10).AddGoodwill(20, 90);  // not in use
    EXPECT_EQ(Force(10).FindBestFriend(), 4);
    Force(10).AddGoodwill(15, 41);
    EXPECT_EQ(Force(10).FindBestFriend(), 15);
}

TEST_F(ForceRelations, WarEnemiesInNumberOrderOrByRisingGoodwill) {
    for (int n : {2, 6, 9, 14})
        Force(5).SetRelation(n, kRelationWar, kNone);
    Force(5).AddGoodwill(2, 30);
    Force(5).AddGoodwill(6, 10);
    Force(5).AddGoodwill(9, 30);
    Force(5).AddGoodwill(14, 5);
    std::array<int, edition::kForceCount> out{};
    ASSERT_EQ(Force(5).ListWarEnemies(out, false), 4);
    EXPECT_EQ((std::array{out[0], out[1], out[2], out[3]}), (std::array{2, 6, 9, 14}));
    // The exchange sort does not keep the number order of equal goodwill.
    ASSERT_EQ(Force(5).ListWarEnemies(out, true), 4);
    EXPECT_EQ((std::array{out[0], out[1], out[2], out[3]}), (std::array{14, 6, 9, 2}));
    ASSERT_EQ(Force(5).ListWarEnemiesExcept(out, 6), 3);
    EXPECT_EQ((std::array{out[0], out[1], out[2]}), (std::array{2, 9, 14}));
    std::array<int, 2> small{};
    EXPECT_EQ(Force(5).ListWarEnemies(small, true), 2);  // never past the room given
}

TEST_F(ForceRelations, StrategySettersAnswerWhetherTheCodeChanged) {
    CForce& force = InUse(6, 5);
    EXPECT_EQ(force.GetStrategy(), kStrategyUnchosen);
    EXPECT_TRUE(force.SetStrategyCampaign(9));
    EXPECT_EQ(force.GetStrategyTarget(), 9);
    EXPECT_FALSE(force.SetStrategyCampaign(10));
    EXPECT_EQ(force.GetStrategyTarget(), 10);
    EXPECT_FALSE(force.SetStrategyCampaign(200));
    EXPECT_EQ(force.GetStrategyTarget(), 10);
    EXPECT_TRUE(force.SetStrategyDevelop());
    EXPECT_EQ(force.GetStrategyTarget(), kNone);
    EXPECT_TRUE(force.SetStrategyExpand());
    EXPECT_FALSE(force.SetStrategyExpand());
    // Revising chooses afresh: force 6 never expands.
    force.ReviseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);
}

}  // namespace force_relations_test
}  // namespace nv7
