// The enhanced edition's force thinking: a developing force with nowhere to send its fleets seeks
// a ceasefire, patrols its home waters or slanders a neighbour's holder, and the thinking ends
// there; forces warm to a hero holding their waters' set piece; forces bound up in a hero's
// story court him.

#include <algorithm>

#include "world/force/force_strategy_fixture.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

using test::LaunchedScheme;

class EnhancedThinking : public test::StrategyTest {
protected:
    // Force 1 at war with the hero's force, at home among neighbours held whole by 7, 8 and 9,
    // with one idle fleet.
    CForce& Crowded() {
        Town(home_, {{1, 100}});
        for (int k = 0; k < 3; ++k)
            Town(near_[static_cast<std::size_t>(k)], {{static_cast<std::uint8_t>(7 + k), 100}});
        CForce& force = Computer(1, home_, 20000, 10, 45);
        SetWar(1, HeroForceIndex());
        force.SetStrategyDevelop();
        FleetOf(20, 1, kOrderEnterPort, home_, home_);
        return force;
    }

    static CFleet& Idle() { return GetFleetTable().GetFleet(20); }
};

TEST_F(EnhancedThinking, ADevelopingForceWithNowhereToGoPatrolsItsHomeWatersAndStops) {
    CForce& force = Crowded();
    SeedDraws({{10, 1}, {3, 0}});
    force.Think();
    EXPECT_EQ(Idle().GetOrder(), kOrderPatrol);
    EXPECT_NE(std::find(near_.begin(), near_.end(), Idle().GetOrderTarget()), near_.end());
    // The thinking ended: no ceasefire was offered to the hero.
    EXPECT_TRUE(Schemes().empty());
}

TEST_F(EnhancedThinking, ADevelopingForceWithNowhereToGoMaySeekACeasefireUnpaid) {
    CForce& force = Crowded();
    SeedDraws({{10, 0}});
    force.Think();
    EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeCeasefire, 1, HeroForceIndex()}}));
    EXPECT_EQ(force.GetMoney(), 20000u);
    EXPECT_EQ(Idle().GetOrder(), kOrderEnterPort);
}

TEST_F(EnhancedThinking, ADevelopingForceWithNowhereToGoMaySlanderANeighboursHolder) {
    CForce& force = Crowded();
    std::array<int, 3> sorted = near_;
    std::sort(sorted.begin(), sorted.end());
    SeedDraws({{10, 1}, {3, 1}, {10, 0}, {3, 2}});
    force.Think();
    const int town = sorted[2];
    const int holder = GetTownTable().GetTown(town).GetInfluenceEntry(0)->force;
    EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeSlander, 1, holder, town}}));
    EXPECT_EQ(force.GetMoney(), 20000u);
}

TEST_F(EnhancedThinking, ADevelopingForceWhoseDrawsFailThinksOn) {
    CForce& force = Crowded();
    SeedDraws({{10, 1}, {3, 1}, {10, 1}});
    force.Think();
    EXPECT_EQ(Idle().GetOrder(), kOrderEnterPort);
    // Further on, the main force offers the hero a ceasefire and pays for it.
    EXPECT_EQ(Schemes(), (std::vector<LaunchedScheme>{{kSchemeCeasefire, 1, HeroForceIndex()}}));
    EXPECT_EQ(force.GetMoney(), 19000u);
}

TEST_F(EnhancedThinking, AForceWarmsToAHeroHoldingTheSetPieceOfItsWaters) {
    const int hero = HeroForceIndex();
    Town(home_, {{5, 100}});
    CForce& force = Computer(5, home_, 5000, 10, 45);
    force.AddGoodwill(hero, 50);
    force.SetStrategyDevelop();
    NextDraw(3);
    force.Think();
    EXPECT_EQ(force.GetGoodwill(hero), 50);

    const int item = CItemElement::ProofItem(context_.hero, 0) + Area();
    GetItemTable().GetItem(item).SetInStore(true);
    NextDraw(3);
    force.Think();
    EXPECT_EQ(force.GetGoodwill(hero), 53);
}

TEST_F(EnhancedThinking, ForcesOfAHerosStoryCourtHim) {
    struct Pairing {
        int hero;
        int force;
        bool paired;
    };
    const Pairing pairings[] = {{0, 7, true}, {1, 9, true},  {1, 19, true},
                                {2, 4, true}, {0, 9, false}, {3, 7, false}};
    for (const Pairing& p : pairings) {
        SCOPED_TRACE(p.force);
        SCOPED_TRACE(p.hero);
        context_.hero = p.hero;
        const int hero = HeroForceIndex();
        for (int n = 0; n < CSchemeElement::kCount; ++n)
            GetSchemeTable().GetScheme(n).Cancel();
        Town(home_, {{static_cast<std::uint8_t>(p.force), 100}});
        CForce& force = Computer(p.force, home_, 20000, 10, 45);
        force.SetStrategyDevelop();
        SetWar(p.force, hero);
        // Force 4 at war first draws for a bribe, which finds no town to buy into.
        if (p.force == 4) {
            SeedDraws({{20, -1}, {5, 0}});
        } else {
            NextDraw(0);
        }
        force.Think();
        std::vector<LaunchedScheme> expected;
        if (p.paired) expected.push_back({kSchemeCeasefire, p.force, hero});
        EXPECT_EQ(Schemes(), expected);

        // At peace, a goodwill mission while goodwill is 35 or below.
        for (int n = 0; n < CSchemeElement::kCount; ++n)
            GetSchemeTable().GetScheme(n).Cancel();
        force.SetRelationByte(hero, kRelationNormal);
        force.AddGoodwill(hero, -100);
        force.AddGoodwill(hero, 36);
        force.SetStrategyDevelop();
        NextDraw(0);
        force.Think();
        EXPECT_TRUE(Schemes().empty());
        force.AddGoodwill(hero, -1);
        force.SetStrategyDevelop();
        NextDraw(0);
        force.Think();
        expected.clear();
        if (p.paired) expected.push_back({kSchemeGoodwill, p.force, hero});
        EXPECT_EQ(Schemes(), expected);
        force.SetHomeTown(kNoTown);
    }
}

}  // namespace
}  // namespace nv7
