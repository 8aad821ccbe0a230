#include <gtest/gtest.h>

#include "edition/edition.h"
#include "sea/battle/battle_target.h"
#include "world/fleet/fleet_test_fixture.h"
#include "world/force/force_element.h"
#include "world/headless_services.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// The hero's fleet at sea with another fleet (20, commander 62, force 1) in ocean slot 1, its
// first ship as battle unit 5.
class BattleTargetTest : public test::FleetTest {
protected:
    static constexpr int kOther = 20;
    static constexpr int kOtherForce = 1;
    static constexpr int kLeader = 62;

    BattleTargetTest() : bound_({&presenter, nullptr, nullptr, nullptr}) {
        EXPECT_EQ(Fleets().SetOceanSlot(0, 0, kSideOwn), 1);
        GetForceTable().GetForce(kOtherForce).SetHomeTown(12);
        GetForceTable().GetForce(kOtherForce).SetLeader(kLeader);
        CFleet& other = FleetOf(kOther, kLeader, kOtherForce);
        ShipIn(other, 0, 11, 3);
        other.SetPosition(Fleet().GetPosition());
        EXPECT_EQ(Fleets().SetOceanSlot(1, kOther, kSideIdle), 1);
    }

    static CForce& Other() { return GetForceTable().GetForce(kOtherForce); }
    std::vector<int> Messages(PresenterCall::Kind kind) const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter.CallsOf(kind))
            ids.push_back(call.id);
        return ids;
    }
    static bool IsEnemy() { return Fleets().GetOceanSlot(1).side == 2; }

    HeadlessPresenter presenter;
    ScopedWorldServices bound_;
};

TEST_F(BattleTargetTest, AFleetIsRefusedAttackedOrFirstDeclaredWarOn) {
    const int none = edition::kFleetNone;
    const int hero = HeroForceIndex();
    EXPECT_EQ(PickFleet(nullptr, 0), none);  // the hero's own flagship
    EXPECT_EQ(PickFleet(nullptr, 9), none);  // an empty unit
    // Allied: refused with message 320.
    Other().SetRelationByte(hero, kRelationAllied);
    EXPECT_EQ(PickFleet(nullptr, 5), none);
    EXPECT_EQ(Messages(PresenterCall::Kind::MessageId), (std::vector<int>{320}));
    EXPECT_FALSE(IsEnemy());
    // Neutral: the first mate asks; "否" leaves everything as it was.
    Other().SetRelationByte(hero, 0);
    const int goodwill = Other().GetGoodwill(hero);
    Person(kLeader).SetFamiliarity(0, false);
    presenter.answers = {0};
    EXPECT_EQ(PickFleet(nullptr, 5), none);
    EXPECT_EQ(Other().GetRelation(hero), 0);
    EXPECT_EQ(Person(kLeader).GetFamiliarity(), 0);
    // "是": war, goodwill down by 25, the leader now known, the fleet the enemy.
    presenter.answers = {1};
    EXPECT_EQ(PickFleet(nullptr, 5), kOther);
    EXPECT_EQ(Other().GetRelation(hero), kRelationWar);
    EXPECT_EQ(Other().GetGoodwill(hero), std::max(goodwill - 25, 0));
    EXPECT_NE(Person(kLeader).GetFamiliarity(), 0);
    EXPECT_TRUE(IsEnemy());
    EXPECT_TRUE(GetFleetTable().GetFleet(kOther).GetFlags() & 0x04);
    // At war: no question, the first mate's line, and the attack goes on.
    const std::size_t asked = presenter.CallsOf(PresenterCall::Kind::TalkYesNo).size();
    EXPECT_EQ(PickFleet(nullptr, 5), kOther);
    EXPECT_EQ(presenter.CallsOf(PresenterCall::Kind::TalkYesNo).size(), asked);
    // A fleet of the hero's own force: its commander speaks, nothing more.
    Fleets().GetOceanSlot(1).side = kSideIdle;
    EXPECT_TRUE(Person(kLeader).SetForce(hero));
    GetFleetTable().GetFleet(kOther).SetFlag(0x04, false);
    ASSERT_EQ(GetFleetTable().GetFleet(kOther).GetForceIndex(), hero);
    EXPECT_EQ(PickFleet(nullptr, 5), none);
    EXPECT_FALSE(IsEnemy());
}

TEST_F(BattleTargetTest, ATownIsRefusedWhereTheHeroOrAFriendHoldsAShare) {
    const int none = edition::kTownNone;
    const int hero = HeroForceIndex();
    // A town where the other force can take a share.
    int kTown = 0;
    for (; kTown < edition::kTownCount; ++kTown) {
        GetTownTable().GetTown(kTown).ChangeShare(kOtherForce, 60, false, false);
        if (GetTownTable().GetTown(kTown).GetShare(kOtherForce) >= 1) break;
    }
    ASSERT_LT(kTown, edition::kTownCount);
    CTown& town = GetTownTable().GetTown(kTown);
    town.ChangeShare(hero, 10, true, false);
    ASSERT_GE(town.GetShare(hero), 1);
    EXPECT_EQ(PickTown(nullptr, kTown), none);
    EXPECT_TRUE(presenter.calls.empty());
    town.ChangeShare(hero, -town.GetShare(hero), false, false);
    ASSERT_EQ(town.GetShare(hero), 0);
    Other().SetRelationByte(hero, kRelationAllied);
    EXPECT_EQ(PickTown(nullptr, kTown), none);
    EXPECT_EQ(Messages(PresenterCall::Kind::MessageId), (std::vector<int>{319}));
    Other().SetRelationByte(hero, 0);
    presenter.answers = {0};
    EXPECT_EQ(PickTown(nullptr, kTown), none);
    EXPECT_FALSE(town.WasAttacked());
    presenter.answers = {1};
    EXPECT_EQ(PickTown(nullptr, kTown), kTown);
    EXPECT_TRUE(town.WasAttacked());
    EXPECT_EQ(GetMobileShipTable().GetTownUnderAttack(), kTown);
    EXPECT_EQ(PickTown(nullptr, edition::kTownNone), none);
}

}  // namespace
}  // namespace nv7
