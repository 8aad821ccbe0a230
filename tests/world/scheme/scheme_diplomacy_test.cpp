// The diplomatic schemes: goodwill missions, alliances, breaking them, ceasefires, declarations
// of war and intimidation, between computer forces and with the hero's force.

#include <vector>

#include "world/force/force_test_fixture.h"
#include "world/scheme/scheme_element.h"

namespace nv7 {
namespace scheme_diplomacy_test {

// Checks what one diplomatic scheme does to goodwill, relations and experience when it is carried
// out at once. Each test prepares the forces, may fix the coming random draw or the hero's answer,
// and then calls Run, which sets up and executes slot 0 of the global scheme table. Results are
// read from the target's side, so Force(4).GetGoodwill(3) is what force 4 feels towards the acting
// force 3. Experience adds up over the runs of a test, so later expectations include earlier
// gains.
constexpr int kNone = edition::kForceNone;
constexpr int kNoTown = edition::kTownNone;
constexpr int kAgent = 40;

class Diplomacy : public test::ForceTest {
protected:
    Diplomacy() {
        // An agent of force 3 with every skill at 133 and room for experience.
        Member(kAgent, 3, 100, false);
    }

    // Delay 0 is passed, but Execute is called directly, so the calendar plays no part. The
    // closing check holds for schemes that did nothing too: execution frees the slot whatever came
    // of it, which lets the next Run use slot 0 again. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    static void Run(int kind, int actor, int target, int third = kNone, int agent = kAgent) {
        CScheme& scheme = GetSchemeTable().GetScheme(0);
        ASSERT_TRUE(scheme.Setup(kind, actor, agent, target, 0, kNoTown, third));
        scheme.Execute();
        EXPECT_FALSE(scheme.IsInUse());
    }

    static int AgentExperience() {
        return GetPersonTable().GetPerson(kAgent).GetSecondExperience();
    }
    // The hero's own gain is kept apart from the agent's: when an envoy comes to him, both earn
    // experience from the same run.
    static int PlayerExperience() {
        return GetPersonTable().GetPlayerPerson().GetSecondExperience();
    }
};

TEST_F(Diplomacy, AGoodwillMissionRaisesGoodwillAtMostTo100) {
    // Starting one below the limit makes the gain exactly 1, so the agent earns (1 + 1) x 10 = 20.
    // The second run gains 0 and still pays (0 + 1) x 10, giving 30 in all.
    Force(4).AddGoodwill(3, 99);
    Run(kSchemeGoodwill, 3, 4);
    EXPECT_EQ(Force(4).GetGoodwill(3), 100);
    EXPECT_EQ(AgentExperience(), 20);  // (gain + 1) x 10
    Run(kSchemeGoodwill, 3, 4);
    EXPECT_EQ(AgentExperience(), 30);  // nothing left to gain
    EXPECT_TRUE(presenter_.calls.empty());
}

TEST_F(Diplomacy, AnEnemyOfLowGoodwillMayTurnTheEnvoyAway) {
    Force(4).SetRelation(3, kRelationWar, kNone);
    Force(4).AddGoodwill(3, 10);
    // With war and goodwill 10, draw 0 turns the envoy away: goodwill drops by 1 to 9 and no
    // experience is earned. Draw 1 lets the same mission through.
    NextDraw(0);
    Run(kSchemeGoodwill, 3, 4);
    EXPECT_EQ(Force(4).GetGoodwill(3), 9);
    EXPECT_EQ(AgentExperience(), 0);
    NextDraw(1);
    Run(kSchemeGoodwill, 3, 4);
    EXPECT_GT(Force(4).GetGoodwill(3), 9);
}

TEST_F(Diplomacy, TheHeroesEnvoyIsToldWhatHeGained) {
    const int hero = HeroForceIndex();
    Leader(4, 44, 50, false);
    Run(kSchemeGoodwill, hero, 4);
    EXPECT_EQ(Ids(PresenterCall::Kind::MessageId), (std::vector<int>{373, 374}));
    EXPECT_EQ(Effects(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Talks().size(), 2u);
}

TEST_F(Diplomacy, AnAllianceOfferToTheHeroIsDecidedByTheAnswer) {
    const int hero = HeroForceIndex();
    CPerson& thirdLeader = Leader(7, 47, 50, false);
    // Familiarity starts at 0 so that the 1 expected below can come only from the offer, which
    // names this leader's force as the common enemy.
    thirdLeader.SetFamiliarity(0, false);
    presenter_.answers.push_back(0);
    Run(kSchemeAlliance, 5, hero, 7);
    EXPECT_EQ(Questions(), std::vector<int>{376});
    EXPECT_EQ(thirdLeader.GetFamiliarity(), 1);
    EXPECT_EQ(Force(5).GetRelation(hero), kRelationNormal);
    // Refusing pays as well: both the hero and the envoy have their experience although the
    // relation stays normal.
    EXPECT_EQ(PlayerExperience(), 150);
    EXPECT_EQ(AgentExperience(), 100);

    presenter_.answers.push_back(1);
    Run(kSchemeAlliance, 5, hero, 7);
    EXPECT_EQ(Force(5).GetRelation(hero), kRelationAllied);
    EXPECT_EQ(Force(5).GetAllianceTarget(), 7);
    EXPECT_GE(Force(hero).GetGoodwill(5), 16);

    // Allied already against the same force: nothing happens; against another: asked again.
    presenter_.calls.clear();
    Run(kSchemeAlliance, 5, hero, 7);
    EXPECT_TRUE(presenter_.calls.empty());
    Run(kSchemeAlliance, 5, hero, 8);
    EXPECT_EQ(Questions(), std::vector<int>{376});
    EXPECT_EQ(Force(5).GetAllianceTarget(), 8);
}

TEST_F(Diplomacy, ComputerForcesWeighGoodwillTowardsBothSides) {
    // Goodwill 100 towards the force it is aimed at outweighs the agent's skill 133: the score
    // stays below 0.
    Force(4).AddGoodwill(9, 100);
    // Force 4 has been given no goodwill towards force 3 yet, so nothing offsets its 100 towards
    // force 9.
    Run(kSchemeAlliance, 3, 4, 9);
    EXPECT_EQ(Force(4).GetRelation(3), kRelationNormal);
    Force(4).AddGoodwill(3, 60);
    NextDraw(0);
    // The offer now names force 10, for which no goodwill was added, while 60 speaks for the
    // actor; the fixed draw keeps the outcome from depending on chance.
    Run(kSchemeAlliance, 3, 4, 10);
    EXPECT_EQ(Force(4).GetRelation(3), kRelationAllied);
    EXPECT_EQ(Force(4).GetAllianceTarget(), kNone);  // only the hero's ally keeps a target
    // Allied computer forces are left alone.
    const int experience = AgentExperience();
    Run(kSchemeAlliance, 3, 4, 10);
    EXPECT_EQ(AgentExperience(), experience);
    // Breaking it.
    Run(kSchemeBreakAlliance, 3, 4);
    EXPECT_EQ(Force(4).GetRelation(3), kRelationNormal);
    EXPECT_EQ(AgentExperience(), experience + 50);
    Run(kSchemeBreakAlliance, 3, 4);  // only while allied
    EXPECT_EQ(AgentExperience(), experience + 50);
}

TEST_F(Diplomacy, TheHeroAnswersACeasefireAndTheEnemyFleetsGoHome) {
    const int hero = HeroForceIndex();
    InUse(5, 30).SetRelation(hero, kRelationWar, kNone);
    Member(105, 5, 50, false);
    CFleet& fleet = GetFleetTable().GetFleet(25);
    fleet.SetCommander(105);
    fleet.SetInUse(true);
    // The two fleets differ in their order: the one with order 0 is sent home by the ceasefire, to
    // order 3 with the force's own town 30 as target, while order 1 is left as it is.
    fleet.SetOrder(0, 12);
    CFleet& trader = GetFleetTable().GetFleet(26);
    Member(106, 5, 50, false);
    trader.SetCommander(106);
    trader.SetInUse(true);
    trader.SetOrder(1, 12);

    presenter_.answers.push_back(0);
    Run(kSchemeCeasefire, 5, hero);
    EXPECT_TRUE(Force(5).IsAtWarWith(hero));
    EXPECT_EQ(Ids(PresenterCall::Kind::MessageId), (std::vector<int>{375, 378}));
    presenter_.answers.push_back(1);
    Run(kSchemeCeasefire, 5, hero);
    EXPECT_EQ(Force(5).GetRelation(hero), kRelationNormal);
    EXPECT_EQ(fleet.GetOrder(), 3);
    EXPECT_EQ(fleet.GetOrderTarget(), 30);
    EXPECT_EQ(trader.GetOrder(), 1);
    // This is the total of the refused and the accepted offer.
    EXPECT_EQ(PlayerExperience(), 300);
    // Only while at war.
    presenter_.calls.clear();
    Run(kSchemeCeasefire, 5, hero);
    EXPECT_TRUE(presenter_.calls.empty());
}

TEST_F(Diplomacy, AStrongerActorWinsACeasefire) {
    Force(4).SetRelation(3, kRelationWar, kNone);
    // The powers give 4 x 9000 / 10 = 3600, so no draw needs to be fixed here.
    Force(3).AddAreaPower(0, 9000);
    Force(4).AddAreaPower(0, 10);
    // 4 x 9000 / 10 alone beats any draw with the 100 of differing campaign aims.
    Force(4).SetStrategyCampaign(8);
    Run(kSchemeCeasefire, 3, 4);
    EXPECT_EQ(Force(4).GetRelation(3), kRelationNormal);
    EXPECT_GE(Force(4).GetGoodwill(3), 16);
    EXPECT_EQ(AgentExperience(), 100);
}

TEST_F(Diplomacy, ADeclarationOfWarCostsGoodwillOnce) {
    Force(4).AddGoodwill(3, 50);
    // Force 4 starts out serving force 3, so the test also shows that war ends that bond.
    Force(4).SetHeadForce(3);
    Run(kSchemeDeclareWar, 3, 4);
    EXPECT_TRUE(Force(4).IsAtWarWith(3));
    EXPECT_EQ(Force(4).GetHeadForceIndex(), kNone);
    // From 50, the two bounds allow a loss of 16 to 25. The exact figure is stored afterwards
    // because the second declaration must leave it untouched.
    EXPECT_LE(Force(4).GetGoodwill(3), 34);
    EXPECT_GE(Force(4).GetGoodwill(3), 25);
    const int goodwill = Force(4).GetGoodwill(3);
    Run(kSchemeDeclareWar, 3, 4);
    EXPECT_EQ(Force(4).GetGoodwill(3), goodwill);
    EXPECT_EQ(AgentExperience(), 50);
}

TEST_F(Diplomacy, IntimidationMakesTheActorTheTargetsHeadForce) {
    InUse(4, 30).AddAreaPower(0, 1);
    const int area = Force(4).GetHomeArea();
    // The area is used as an index for the actor's power below, so it has to be a real sea area
    // first.
    ASSERT_LT(area, kSeaAreaCount);
    Force(3).AddAreaPower(area, 9999);
    Force(4).SetRelation(3, kRelationWar, kNone);
    Force(4).AddGoodwill(3, 60);
    // The right side comes to 200 + 60 + 26 = 286, as 133 / 5 is cut to 26, so 250 passes with 36
    // to spare.
    NextDraw(0);  // 0 + 250 < 200 + 60 + 133 / 5
    Run(kSchemeIntimidate, 3, 4);
    EXPECT_EQ(Force(4).GetHeadForceIndex(), 3);
    EXPECT_EQ(Force(4).GetRelation(3), kRelationNormal);
    // Goodwill rises by at least 16 from 60, and the war is over as well.
    EXPECT_GE(Force(4).GetGoodwill(3), 76);
    EXPECT_EQ(AgentExperience(), 70);
    // Not again once it serves the actor, and never against the hero's force.
    Run(kSchemeIntimidate, 3, 4);
    Run(kSchemeIntimidate, 3, HeroForceIndex());
    EXPECT_EQ(AgentExperience(), 70);
}

TEST_F(Diplomacy, AThreatTheTargetLaughsOffCostsTheHeroNoGoodwill) {
    const int hero = HeroForceIndex();
    InUse(4, 30);
    Force(4).AddGoodwill(hero, 50);
    // The two seedings differ only in the last number: 1 leaves goodwill at 50, while 0 costs at
    // least 16 and brings it to 34 or less.
    SeedDraws({{200, -1}, {2, 1}});
    Run(kSchemeIntimidate, hero, 4);
    EXPECT_EQ(Force(4).GetGoodwill(hero), 50);
    EXPECT_EQ(Ids(PresenterCall::Kind::MessageId), (std::vector<int>{373, 407}));
    SeedDraws({{200, -1}, {2, 0}});
    Run(kSchemeIntimidate, hero, 4);
    EXPECT_LE(Force(4).GetGoodwill(hero), 34);
}

}  // namespace scheme_diplomacy_test
}  // namespace nv7
