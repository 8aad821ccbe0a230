// Script world updates: one row per kind with the edge cases that matter.
#include "game/events/event_update.h"
#include "game/event_fixture.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/scheme/scheme_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_data.h"

namespace nv7::test {
namespace {

// Packs 32-bit update words, hands them to SEventUpdateData::Apply, and checks both the returned 1
// or 0 and what the update left in the world, the event data or the presenter. EventWord supplies
// the kind and the tests OR the other fields in by shift, with a layout that differs from kind to
// kind. Updates within a test build on each other, so reordering them changes what later
// expectations see.
class EventUpdateTest : public EventTest {
protected:
    void SetUp() override { Start("revision 1\n"); }
    int Apply(std::uint32_t word) { return SEventUpdateData(word).Apply(event_); }
    int HeroTown() const { return GetHeroFleet()->GetTownByte(); }
};

TEST_F(EventUpdateTest, FlagsItemsAndShips) {
    // Bit 16 is the value to store and the low bits name the flag, so the same word without bit 16
    // clears flag 7 again.
    EXPECT_EQ(Apply(EventWord(0) | (1u << 16) | 7), 1);
    EXPECT_TRUE(Flag(7));
    EXPECT_EQ(Apply(EventWord(0) | 7), 1);
    EXPECT_FALSE(Flag(7));

    EXPECT_EQ(Apply(EventWord(1) | (1u << 16) | 12), 1);
    EXPECT_TRUE(GetItemTable().GetItem(12).IsInWorld());
    EXPECT_EQ(Apply(EventWord(1) | 250), 0);

    // In this kind the item number sits from bit 16 up. A low 1 puts the item in the store; a low
    // 0, further down, leaves it with no owner.
    EXPECT_EQ(Apply(EventWord(3) | (12u << 16) | 1), 1);
    EXPECT_TRUE(GetItemTable().GetItem(12).IsInStore());
    // Must be an ASSERT, since the next line indexes entry 0. The count of one also shows that the
    // flag and item updates above sent no message by id.
    ASSERT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).size(), 1u);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId)[0].id, kItemGainedMessage);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Effect)[0].id, 1);
    EXPECT_EQ(Apply(EventWord(3) | (12u << 16)), 1);
    EXPECT_EQ(GetItemTable().GetItem(12).GetOwner().kind, SItemOwner::Nowhere);

    // Ship 3 is named when it is built.
    EXPECT_EQ(Apply(EventWord(4) | (3u << 16) | (1u << 8) | 2), 1);
    // The word held 3 from bit 16 (ship), 1 from bit 8 (model, counted from kFirstModelShip) and 2
    // in the low bits (dock town).
    const CShip& ship = GetShipTable().GetShip(3);
    EXPECT_EQ(GetShipTable().GetShipModel(3), kFirstModelShip + 1);
    EXPECT_EQ(ship.GetDockTown(), 2);
    EXPECT_EQ(ship.GetShipName(), "艾留西奧");
    EXPECT_EQ(Apply(EventWord(4) | (2u << 16) | (1u << 8) | 200), 0);
}

TEST_F(EventUpdateTest, APersonJoinsIntoAFreeSeatAndLeaves) {
    const int person = 30;
    CPerson& p = GetPersonTable().GetPerson(person);
    // Starts life low so that the check after joining can see it raised to base skill 0.
    p.SetLife(1);
    // A post with a free seat on the flagship.
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    std::uint32_t post = 0;
    // Stops at the first post whose cabin kind has a free slot. The bound of 16 ends the search
    // when there is none, and the ASSERT then stops the test before a bad post is packed into the
    // word.
    while (post < 16 &&
           data.FindFreeSlotOfCabinKind(ShipPostToCabinKind(static_cast<int>(post))) == kNoPostSlot)
        ++post;
    ASSERT_LT(post, 16u);
    EXPECT_EQ(Apply(EventWord(2) | (1u << 16) | (post << 8) | person), 1);
    EXPECT_EQ(p.GetForce(), HeroForceIndex());
    EXPECT_GE(p.GetFamiliarity(), 2);
    EXPECT_EQ(p.GetLife(), p.GetBaseSkill(0, false));
    EXPECT_NE(data.FindPersonSlot(person), kNoPostSlot);
    ASSERT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).size(), 1u);
    const PresenterCall joined = presenter_.CallsOf(PresenterCall::Kind::MessageId)[0];
    EXPECT_EQ(joined.id, kJoinedMessage);
    EXPECT_EQ(joined.args.at(0).text, p.GetFullName());
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Effect)[0].id, 48);

    // Without bit 16 the same person leaves: the slot is given up and the force becomes
    // kForceNone.
    EXPECT_EQ(Apply(EventWord(2) | person), 1);
    EXPECT_EQ(data.FindPersonSlot(person), kNoPostSlot);
    EXPECT_EQ(p.GetForce(), edition::kForceNone);

    // A person who is no person changes nothing.
    EXPECT_EQ(Apply(EventWord(2) | (1u << 16) | 250), 0);
}

TEST_F(EventUpdateTest, PersonValues) {
    CPerson& p = GetPersonTable().GetPerson(30);
    const int attribute = p.GetAttribute(1);
    EXPECT_EQ(Apply(EventWord(6) | (30u << 16) | (1u << 8) | 3), 1);
    // The sum is capped at 100: an attribute of 98 plus 3 would end at 100, not 101.
    EXPECT_EQ(p.GetAttribute(1), std::min(attribute + 3, 100));
    // Condition 0-6 and mood 0-5 only.
    EXPECT_EQ(Apply(EventWord(6) | (30u << 16) | (10u << 8) | 6), 1);
    EXPECT_EQ(Apply(EventWord(6) | (30u << 16) | (10u << 8) | 7), 0);
    // Still 6, because the refused 7 left the earlier value in place.
    EXPECT_EQ(p.GetCondition(), 6);
    EXPECT_EQ(Apply(EventWord(6) | (30u << 16) | (11u << 8) | 5), 1);
    EXPECT_EQ(Apply(EventWord(6) | (30u << 16) | (11u << 8) | 6), 0);
    EXPECT_EQ(p.GetMood(), 5);
    const int experience = p.GetFirstExperience();
    EXPECT_EQ(Apply(EventWord(6) | (30u << 16) | (13u << 8) | 2), 1);
    // The amount counts in hundreds here: 2 in the word adds 200.
    EXPECT_EQ(p.GetFirstExperience(), experience + 200);
    // An item given to the player is told; one he has no slot for is not given.
    const std::uint32_t toPlayer =
        EventWord(6) | (static_cast<std::uint32_t>(context_.hero) << 16) | (7u << 8);
    std::uint32_t item = 0;
    // Refused items return 0, so the loop ends at the first one accepted and exactly one item is
    // given.
    while (item < 200 && Apply(toPlayer | item) == 0)
        ++item;
    ASSERT_LT(item, 200u);
    EXPECT_EQ(GetItemTable().GetItem(static_cast<int>(item)).GetOwner().kind, SItemOwner::Person);
    // One message in all: neither the refused tries nor the value changes before them sent any.
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).size(), 1u);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).back().id, kPersonItemMessage);
    // A force change to the hero's force is a joining, out of it a leaving.
    EXPECT_EQ(Apply(EventWord(6) | (30u << 16) | (15u << 8) |
                    static_cast<std::uint32_t>(HeroForceIndex())),
              1);
    EXPECT_EQ(p.GetForce(), HeroForceIndex());
    // The person is in the hero's force at this point, so asking for force 4 only takes him out
    // and he ends in none. The identical word sent again then puts him in force 4.
    EXPECT_EQ(Apply(EventWord(6) | (30u << 16) | (15u << 8) | 4), 1);
    EXPECT_EQ(p.GetForce(), edition::kForceNone);
    EXPECT_EQ(Apply(EventWord(6) | (30u << 16) | (15u << 8) | 4), 1);
    EXPECT_EQ(p.GetForce(), 4);
}

TEST_F(EventUpdateTest, TimePassesDayByDay) {
    const std::uint32_t start = GetWorld().GetTickCount();
    EXPECT_EQ(Apply(EventWord(5) | 0), 0);
    EXPECT_EQ(GetWorld().GetTickCount(), start);
    EXPECT_EQ(Apply(EventWord(5) | 1), 1);
    EXPECT_EQ(GetWorld().GetTickCount(), start + kTicksPerDay);
}

TEST_F(EventUpdateTest, FleetsAndTheHerosFleet) {
    CFleet& fleet = GetFleetTable().GetFleet(7);
    const auto commander = static_cast<std::uint32_t>(Fleet7Commander());
    fleet.SetFatigue(50);
    // The low byte is signed: 0xf6 is 246 - 256 = -10, taking fatigue from 50 to 40. The fleet is
    // found through its commander, placed from bit 16.
    EXPECT_EQ(Apply(EventWord(8) | (1u << 25) | (commander << 16) | 0xf6), 1);  // -10
    EXPECT_EQ(fleet.GetFatigue(), 40);
    EXPECT_EQ(Apply(EventWord(8) | (1u << 25) | (1u << 24) | (30u << 16) | 5), 0);  // force 30

    // A ship of a model for a fleet outside the hero's force, but not in the ocean scene.
    const std::uint32_t newShip = EventWord(8) | (4u << 25) | (commander << 16) | (4u << 8) | 2;
    context_.place = SSceneDesc::ForSea(0);
    EXPECT_EQ(Apply(newShip), 0);
    context_.place = SSceneDesc::ForTown(11, 13);
    fleet.GetFleetShip(4).Clear();
    EXPECT_EQ(Apply(newShip), 1);
    // Outside the hero's force the fleet holds the model's own index, not a ship record.
    EXPECT_EQ(fleet.GetShipIndex(fleet.CountShips() - 1), kFirstModelShip + 2);

    // A fleet of the hero's force takes a free ship record 8-99, while there is one.
    fleet.SetCommander(30);
    // The new commander must also belong to the hero's force, or the fleet would still count as
    // outside it and take a model index.
    GetPersonTable().GetPerson(30).SetForce(HeroForceIndex());
    const std::uint32_t heroForceShip = EventWord(8) | (4u << 25) | (30u << 16) | (0u << 8) | 3;
    // Asked before the update, because afterwards this record is taken and the search would give
    // another.
    const int free = GetShipTable().FindFreeShip();
    EXPECT_EQ(Apply(heroForceShip), 1);
    EXPECT_EQ(fleet.GetShipIndex(0), free);
    EXPECT_EQ(GetShipTable().GetShip(free).GetSailors(),
              GetShipTable().GetShip(free).GetRequiredSailors());
    // Builds every absent ship from 8 up, so the next request finds no free record and returns 0.
    for (int s = 8; s < kSavedShipCount; ++s)
        if (!GetShipTable().GetShip(s).IsShipPresent())
            GetShipTable().GetShip(s).BuildFromShip(100, 0);
    EXPECT_EQ(Apply(heroForceShip), 0);

    CFleet* hero = GetHeroFleet();
    const int sailors = hero->GetSailorCount();
    // The cast keeps -10 to 16 bits (0xfff6). Sign bits of a wider value would overwrite the
    // fields above.
    EXPECT_EQ(Apply(EventWord(7) | (3u << 24) | static_cast<std::uint16_t>(-10)), 1);
    EXPECT_LE(hero->GetSailorCount(), sailors);
    EXPECT_EQ(Apply(EventWord(7) | (0u << 24) | (4u << 16) | 3), 1);
    EXPECT_EQ(hero->CountCargo(4), 3);
}

TEST_F(EventUpdateTest, ForcesTownsAndSchemes) {
    CForce& force = GetForceTable().GetForce(4);
    const std::uint32_t money = force.GetMoney();
    // The low three bits are a scale: 100 with scale 1 gives 100 * 10 = 1000.
    EXPECT_EQ(Apply(EventWord(9) | (1u << 24) | (4u << 16) | (100u << 3) | 1), 1);
    EXPECT_EQ(force.GetMoney(), money + 1000);
    EXPECT_EQ(Apply(EventWord(9) | (1u << 27) | (1u << 24) | (4u << 16) | (100u << 3)), 0);
    EXPECT_EQ(Apply(EventWord(9) | (1u << 24) | (30u << 16) | (100u << 3)), 0);
    EXPECT_EQ(Apply(EventWord(9) | (5u << 24) | (4u << 16) | (2u << 8)), 1);
    EXPECT_EQ(force.GetStrategy(), 2);
    // Strategy 2 is accepted but 3 is refused.
    EXPECT_EQ(Apply(EventWord(9) | (5u << 24) | (4u << 16) | (3u << 8)), 0);

    EXPECT_EQ(Apply(EventWord(11) | (0u << 24) | (4u << 19) | (6u << 14) | (30u << 8)), 1);
    EXPECT_TRUE(GetSchemeTable().HasScheme(0, 4, 6, edition::kForceNone, edition::kTownNone));
    EXPECT_EQ(Apply(EventWord(11) | (12u << 24) | (4u << 19) | (6u << 14)), 0);

    EXPECT_EQ(Apply(EventWord(10) | (200u << 16) | (4u << 24) | 1), 0);
}

TEST_F(EventUpdateTest, CountersStayWithinTheirBounds) {
    // The mask cuts the value to 17 bits, -5 becoming 0x1fffb, so that a negative's sign bits stay
    // out of the mode and counter number.
    auto counter = [](int mode, std::uint32_t value) {
        return EventWord(12) | (1u << 24) | (static_cast<std::uint32_t>(mode) << 22) |
               (value & 0x1ffff);
    };
    EXPECT_EQ(Apply(counter(0, 5)), 0);  // unset: additions wait
    EXPECT_EQ(event_.GetCounter(1), CEventData::kUnsetCounter);
    struct Row {
        std::uint16_t start;
        int add;
        std::uint16_t result;
    };
    // Results are held within 0 to 0xfffe: 0xfff8 + 10 is 0x10002 and stops at 0xfffe, while 3 - 5
    // stops at 0. 0xffff has bit 16 clear, so it is a positive addition.
    const Row rows[] = {{0xfff8, 10, 0xfffe}, {3, -5, 0}, {100, -1, 99}, {0, 0xffff, 0xfffe}};
    for (const Row& row : rows) {
        // A start value has to be set first, since an unset counter ignores additions.
        event_.SetCounter(1, row.start);
        Apply(counter(0, static_cast<std::uint32_t>(row.add)));
        EXPECT_EQ(event_.GetCounter(1), row.result) << row.start << " + " << row.add;
    }
    // Mode 1 sets instead of adding. 0x10000 is the sign bit of the 17-bit value, so it reads as
    // -65536 and is raised to 0.
    Apply(counter(1, 0x10000));
    EXPECT_EQ(event_.GetCounter(1), 0);
    Apply(counter(1, 1234));
    EXPECT_EQ(event_.GetCounter(1), 1234);
    // Nine days and 5 ticks: mode 2 stores whole days, so the spare ticks are dropped.
    GetWorld().SetTickCount(9 * kTicksPerDay + 5);
    Apply(counter(2, 0));
    EXPECT_EQ(event_.GetCounter(1), 9);
    // The upper 13 bits are all ones, which is -1, and scale 2 multiplies by 100.
    EXPECT_EQ(DecodeSignedScaledNumber((0x1fffu << 3) | 2), -100);
}

}  // namespace
}  // namespace nv7::test
