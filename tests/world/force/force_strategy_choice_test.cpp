// The choice of a computer force's strategy: development by default, a campaign against a war
// enemy sharing its towns or the target of its alliance with the hero's force, expansion for a
// rich force with an able leader.

#include "force_strategy_fixture.h"

namespace nv7 {
namespace force_strategy_choice_test {

constexpr int kForce = 5;
constexpr int kPower = 100;

class StrategyChoice : public test::StrategyTest {
protected:
    // Force 5 at war with force 7, which holds a share in force 5's home town.
    CForce& AtWarWithSharer(std::int64_t money) {
        Town(home_, {{kForce, 60}, {7, 40}});
        CForce& force = Computer(kForce, home_, money, kPower, 45);
        InUse(7, home_);
        SetWar(kForce, 7);
        return force;
    }
};

TEST_F(StrategyChoice, ThirtyTimesThePowerInMoneyMakesAWarAgainstASharerACampaign) {
    CForce& force = AtWarWithSharer(29 * kPower);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);
    EXPECT_EQ(force.GetStrategyTarget(), kNone);

    force.AddMoney(kPower);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyCampaign);
    EXPECT_EQ(force.GetStrategyTarget(), 7);
}

TEST_F(StrategyChoice, AForceWithAHeadForceAlwaysDevelops) {
    CForce& force = AtWarWithSharer(kForceMoneyCap);
    force.SetHeadForceByte(9);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);
    // Serving no one again, it takes up the campaign as soon as it thinks again.
    force.SetHeadForce(kNone);
    EXPECT_EQ(force.GetStrategy(), kStrategyCampaign);
}

TEST_F(StrategyChoice, TheCampaignTargetIsTheFirstWarEnemySharingATown) {
    Town(home_, {{kForce, 50}, {9, 50}});
    Town(near_[0], {{kForce, 50}, {7, 50}});
    Town(near_[1], {{4, 100}});
    CForce& force = Computer(kForce, home_, 100000, kPower, 45);
    for (int enemy : {4, 9, 7}) {
        InUse(enemy, far_);
        SetWar(kForce, enemy);
    }
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategyTarget(), 7);

    // A town out of play shares nothing (the base edition's towns are always in play).
    if constexpr (!edition::kIsBase) {
        GetTownTable().GetTown(near_[0]).SetInUse(false);
        force.ChooseStrategy();
        EXPECT_EQ(force.GetStrategyTarget(), 9);
    }
}

TEST_F(StrategyChoice, TheTargetOfAnAllianceWithTheHeroComesFirst) {
    CForce& force = AtWarWithSharer(100000);
    const int hero = HeroForceIndex();
    ASSERT_TRUE(force.SetRelation(hero, kRelationAllied, 12));
    ASSERT_EQ(force.GetAllianceTarget(), 12);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategyTarget(), 7);  // not at war with 12 yet
    SetWar(kForce, 12);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyCampaign);
    EXPECT_EQ(force.GetStrategyTarget(), 12);
}

TEST_F(StrategyChoice, ACampaignWhoseTargetIsGoneEndsInDevelopment) {
    CForce& force = AtWarWithSharer(100000);
    // A campaign against a force out of play ends at the next choice, however many enemies
    // share towns; the choice after that picks an enemy again.
    force.SetStrategyCampaign(11);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategyTarget(), 7);
    force.SetStrategyCampaign(kNone);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);

    // The target's collapse ends the campaign at once, and nobody is left to fight.
    force.ChooseStrategy();
    ASSERT_EQ(force.GetStrategyTarget(), 7);
    Force(7).Collapse();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);
}

TEST_F(StrategyChoice, ExpansionWantsAnAbleLeaderAndMoreThanTwoHundredTimesThePower) {
    Town(home_, {{kForce, 100}});
    CForce& force = Computer(kForce, home_, 200 * kPower, kPower, 45, 100, true);
    ASSERT_GT(force.GetLeader()->GetSkill(1), 200);
    NextDraw(0);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);  // only 200 times
    force.AddMoney(1);
    NextDraw(1);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);  // the draw said no
    NextDraw(0);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyExpand);
    EXPECT_EQ(force.GetStrategyTarget(), kNone);

    // An ordinary leader never expands.
    Leader(kForce, 46, 10, false);
    NextDraw(0);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);
    // Nor does a force without a leader.
    force.SetLeader(edition::kPersonNone);
    NextDraw(0);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);
}

TEST_F(StrategyChoice, ForcesZeroAndSixNeverExpand) {
    context_.hero = 1;  // force 0 is then a computer force
    ASSERT_NE(HeroForceIndex(), 0);
    Town(home_, {{0, 50}, {6, 50}});
    for (int f : {0, 6}) {
        CForce& force = Computer(f, home_, kForceMoneyCap, kPower, 45 + f, 100, true);
        for (int draw = 0; draw < 4; ++draw) {
            NextDraw(draw);
            force.ChooseStrategy();
            EXPECT_EQ(force.GetStrategy(), kStrategyDevelop) << f;
        }
    }
}

TEST_F(StrategyChoice, TheHeroForceKeepsItsStrategyByte) {
    const int hero = HeroForceIndex();
    Town(home_, {{static_cast<std::uint8_t>(hero), 60}, {7, 40}});
    CForce& force = Computer(hero, home_, 100000, kPower, 45);
    InUse(7, home_);
    SetWar(hero, 7);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyUnchosen);
    force.SetStrategyExpand();
    force.SetHeadForceByte(9);
    force.ChooseStrategy();
    EXPECT_EQ(force.GetStrategy(), kStrategyExpand);
}

TEST_F(StrategyChoice, ChangesOfRelationGoodwillAndHeadForceBringANewChoice) {
    Town(home_, {{kForce, 60}, {7, 40}});
    CForce& force = Computer(kForce, home_, 100000, kPower, 45);
    InUse(7, home_);
    force.SetRelation(7, kRelationWar, kNone);
    EXPECT_EQ(force.GetStrategy(), kStrategyCampaign);
    force.SetHeadForce(8);
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);
    force.SetHeadForce(kNone);
    EXPECT_EQ(force.GetStrategy(), kStrategyCampaign);
    force.SetRelation(7, kRelationNormal, kNone);
    force.AddGoodwill(7, 5);
    EXPECT_EQ(force.GetStrategy(), kStrategyDevelop);
}

}  // namespace force_strategy_choice_test
}  // namespace nv7
