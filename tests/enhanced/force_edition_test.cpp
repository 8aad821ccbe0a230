// The enhanced edition's forces and schemes: hero 6's tribute to its head force, ship purchases
// that spare the fleets the ocean scene shows and fall back on a fleet's own waters, and the
// staff officer who sees through a slander.

#include <vector>

#include "core/random.h"
#include "core/ring_string.h"
#include "world/person/hero_fleet_fixture.h"
#include "world/scheme/scheme_element.h"
#include "world/ship/ship_purchase_fixture.h"

namespace nv7 {
namespace {

using test::MonthStart;
using test::UpdateAt;

class HeadForceTribute : public test::ForceTest {
protected:
    HeadForceTribute() {
        context_.hero = 6;
        hero_ = HeroForceIndex();
        InUse(hero_, 20).AddMoney(250000);
        InUse(3, 21);
        Force(hero_).SetHeadForce(3);
    }
    int hero_ = 0;
};

TEST_F(HeadForceTribute, HeroSixsForcePaysAHundredthOfItsMoneyEachMonth) {
    EXPECT_EQ(hero_, 21);
    UpdateAt(0);  // not at the very start
    EXPECT_EQ(Force(3).GetMoney(), 0u);
    UpdateAt(MonthStart(1));
    EXPECT_EQ(Force(3).GetMoney(), 2500u);
    EXPECT_EQ(Force(hero_).GetMoney(), 247500u);
    const auto told = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].id, 359);
    EXPECT_EQ(told[0].args[1].text, FullWidthNumber(2500));
    UpdateAt(MonthStart(1) + 1);  // once a month
    EXPECT_EQ(Force(3).GetMoney(), 2500u);
    UpdateAt(MonthStart(2));
    EXPECT_EQ(Force(3).GetMoney(), 2500u + 2475u);
}

TEST_F(HeadForceTribute, NothingIsPaidWithoutAHeadForceMoneyOrHeroSix) {
    Force(hero_).SetHeadForce(edition::kForceNone);
    UpdateAt(MonthStart(1));
    Force(hero_).SetHeadForce(3);
    Force(hero_).AddMoney(-250000 + 99);  // a hundredth of 99 is nothing
    UpdateAt(MonthStart(2));
    EXPECT_EQ(Force(3).GetMoney(), 0u);
    context_.hero = 0;
    Force(0).AddMoney(100000);
    InUse(0, 22).SetHeadForce(3);
    UpdateAt(MonthStart(3));
    EXPECT_EQ(Force(3).GetMoney(), 0u);
    EXPECT_TRUE(presenter_.calls.empty());
}

using test::ShipPurchase;

TEST_F(ShipPurchase, FleetsTheOceanSceneShowsBuyNothing) {
    CFleet& fleet = Fleet(0);
    GetFleetTable().GetOceanSlot(2).fleet = static_cast<std::uint8_t>(fleet.GetIndex());
    UpdateAt(MonthStart(0, 1));
    EXPECT_EQ(fleet.FindEmptySlot(), 0);
    GetFleetTable().GetOceanSlot(2).fleet = static_cast<std::uint8_t>(edition::kFleetNone);
    UpdateAt(MonthStart(6, 1));
    EXPECT_EQ(fleet.FindEmptySlot(), 1);
}

TEST_F(ShipPurchase, AForceWithoutAHomeTownBuysInItsFleetsWaters) {
    CFleet& fleet = Fleet(0);
    Force(kForce).SetHomeTown(edition::kTownNone);
    fleet.SetTownByte(edition::kTownNone);
    UpdateAt(MonthStart(0, 1));
    EXPECT_EQ(fleet.FindEmptySlot(), 0);
    fleet.SetTownByte(kHome);
    UpdateAt(MonthStart(6, 1));
    ASSERT_EQ(fleet.FindEmptySlot(), 1);
    const int type = TypeOf(fleet, 0);
    EXPECT_TRUE(type == cheap_ || type == dear_);
}

class StaffOfficer : public test::HeroFleetTest {};

TEST_F(StaffOfficer, AStaffOfficerOfGreaterIntrigueCanFoilASlander) {
    const int staffSlot = 7;  // the flagship's cabin of kind 19
    Officer(20);
    Seat(staffSlot, 20);
    CPerson* staff = Data().GetShipPostHolderRecord(2);
    ASSERT_NE(staff, nullptr);
    const int staffSkill = staff->GetSkillInCabin(8, 19);
    // An agent whose slander always works against the player's intrigue of 133.
    CPerson& agent = Person(40);
    ASSERT_TRUE(agent.SetForce(3));
    agent.AddFirstExperienceSilent(kExperienceCap);
    agent.AddSecondExperienceSilent(200000);
    for (int a = 0; a < 6; ++a)
        agent.SetAttribute(a, 100);
    const int agentSkill = agent.GetSkill(8);
    ASSERT_GT(agentSkill - Person(0).GetSkill(8) / 2, 140);

    STownFixedRecord record;
    record.flags = CTown::kInUse;
    record.influence[0] = {static_cast<std::uint8_t>(kHeroForce), 50};
    CTown& town = GetTownTable().GetTown(30);
    town.SetupFromFixed(record);

    CScheme& scheme = GetSchemeTable().GetScheme(0);
    const int before = staff->GetSecondExperience();
    // The slander works (any draw of 100), then the agent draws 0 and the officer more.
    std::uint32_t state = 1;
    for (; state < 10000000u; ++state) {
        SetRandomState(state);
        Random(100);
        const int agentDraw = Random(agentSkill);
        if (agentDraw == 0 && Random(staffSkill) > 0) break;
    }
    SetRandomState(state);
    ASSERT_TRUE(scheme.Setup(kSchemeSlander, 3, 40, kHeroForce, 0, 30, edition::kForceNone));
    scheme.Execute();
    EXPECT_EQ(town.GetShare(kHeroForce), 50);
    EXPECT_EQ(staff->GetSecondExperience(), before + 70);
    std::vector<int> speakers;
    for (const PresenterCall& talk : presenter_.CallsOf(PresenterCall::Kind::Talk))
        if (talk.id == 2843) speakers.push_back(talk.speaker);
    EXPECT_EQ(speakers, std::vector<int>{20});
}

}  // namespace
}  // namespace nv7
