// The base edition's forces and schemes: ship purchases reach the fleets the ocean scene shows
// and need the force's home town, and no staff officer foils a slander.

#include "world/person/hero_fleet_fixture.h"
#include "world/scheme/scheme_element.h"
#include "world/ship/ship_purchase_fixture.h"

namespace nv7 {
namespace {

using test::MonthStart;
using test::ShipPurchase;
using test::UpdateAt;

TEST_F(ShipPurchase, FleetsTheOceanSceneShowsBuyToo) {
    CFleet& fleet = Fleet(0);
    // Placed in an ocean slot before the month starts, so the update meets the fleet while the
    // scene shows it.
    GetFleetTable().GetOceanSlot(2).fleet = static_cast<std::uint8_t>(fleet.GetIndex());
    UpdateAt(MonthStart(0, 1));
    // The first empty slot moves from 0 to 1 once a ship is bought; 0 would mean no purchase.
    EXPECT_EQ(fleet.FindEmptySlot(), 1);
}

TEST_F(ShipPurchase, AForceWithoutAHomeTownBuysNothing) {
    CFleet& fleet = Fleet(0);
    Force(kForce).SetHomeTown(edition::kTownNone);
    // The fleet still stands at kHome, so only the force's lack of a home town can stop the
    // purchase.
    fleet.SetTownByte(kHome);
    UpdateAt(MonthStart(0, 1));
    EXPECT_EQ(fleet.FindEmptySlot(), 0);
}

class StaffOfficer : public test::HeroFleetTest {};

TEST_F(StaffOfficer, NoStaffOfficerFoilsASlander) {
    Officer(20);
    Seat(7, 20);
    // Without a holder in post 2 the test would pass with no officer there to foil anything.
    ASSERT_NE(Data().GetShipPostHolderRecord(2), nullptr);
    CPerson& agent = Person(40);
    ASSERT_TRUE(agent.SetForce(3));
    agent.AddFirstExperienceSilent(kExperienceCap);
    agent.AddSecondExperienceSilent(200000);
    for (int a = 0; a < 6; ++a)
        agent.SetAttribute(a, 100);
    // Half of person 0's skill counts against the agent's: 200 against 100 would leave 150,
    // enough.
    ASSERT_GT(agent.GetSkill(8) - Person(0).GetSkill(8) / 2, 140);

    STownFixedRecord record;
    record.flags = CTown::kInUse;
    record.influence[0] = {static_cast<std::uint8_t>(kHeroForce), 50};
    CTown& town = GetTownTable().GetTown(30);
    town.SetupFromFixed(record);
    for (int i = 0; i < 5; ++i) {
        CScheme& scheme = GetSchemeTable().GetScheme(0);
        // Read anew each round, so every slander must lower the share further.
        const int share = town.GetShare(kHeroForce);
        ASSERT_TRUE(scheme.Setup(kSchemeSlander, 3, 40, kHeroForce, 0, 30, edition::kForceNone));
        scheme.Execute();
        EXPECT_LT(town.GetShare(kHeroForce), share);
    }
    // Calls are not cleared between rounds, so this covers all five slanders.
    for (const PresenterCall& talk : presenter_.CallsOf(PresenterCall::Kind::Talk))
        EXPECT_NE(talk.id, 2843);
}

}  // namespace
}  // namespace nv7
