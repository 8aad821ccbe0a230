// Formations and the hero's item set: the enhanced edition's parts of the player's fleet data.
#include <gtest/gtest.h>

#include "tests/world/person/hero_fleet_fixture.h"

namespace nv7 {
namespace {

constexpr int kNone = edition::kPersonNone;

using FormationTest = test::HeroFleetTest;

TEST_F(FormationTest, ApplyingSeatsOnlyThoseStillFreeAndQualified) {
    Seat(0, Officer(10).GetNumber());   // mast
    Seat(1, Officer(20).GetNumber());   // mast
    Seat(3, Officer(11).GetNumber());   // lookout
    Seat(12, Officer(13).GetNumber());  // kitchen
    Seat(9, Officer(21).GetNumber());   // survey
    CPlayerFleetData& data = Data();
    EXPECT_FALSE(data.HasFormation(1));
    data.SaveFormation(1);
    EXPECT_TRUE(data.HasFormation(1));
    EXPECT_FALSE(data.HasFormation(0));
    EXPECT_FALSE(data.HasFormation(kFormationCount));
    EXPECT_EQ(data.GetFormationEntry(1, 0), (SCrewEntry{10, 0}));
    EXPECT_EQ(data.GetFormationEntry(1, kPlayerPostSlot), (SCrewEntry{0, 5}));
    EXPECT_EQ(data.GetFormationEntry(1, 25), (SCrewEntry{kNone, 24}));

    // Meanwhile 10 captains the second ship, 11 commands a fleet of his own, 21 left the force
    // and 13 fell too weak for the kitchen.
    AddShip(1, 1, 10);
    OtherHeroForceFleet(20, 11);
    Person(21).SetForce(edition::kForceNone);
    for (int a = 0; a < 6; ++a)
        Person(13).SetAttribute(a, 10);
    data.ResetPosts();
    Seat(2, 20);

    data.ApplyFormation(1);
    EXPECT_EQ(data.GetPostPerson(0), 20);  // the first free mast
    EXPECT_EQ(data.GetPostPerson(1), kNone);
    EXPECT_EQ(data.GetPostPerson(2), kNone);
    EXPECT_EQ(data.GetPostPerson(kPlayerPostSlot), 0);
    for (const int gone : {10, 11, 13, 21})
        EXPECT_EQ(data.FindPersonSlot(gone), kNoPostSlot) << gone;
}

TEST_F(FormationTest, WithoutAFlagshipAFormationSavesNobody) {
    Seat(0, Officer(10).GetNumber());
    Fleet().GetFleetShip(0).Clear();
    Data().SaveFormation(3);
    EXPECT_FALSE(Data().HasFormation(3));
    Data().ApplyFormation(3);
    EXPECT_EQ(Data().FindPersonSlot(10), kNoPostSlot);
    EXPECT_EQ(Data().FindPersonSlot(0), kNoPostSlot);  // the player's place is emptied as well
}

TEST_F(FormationTest, TheHerosItemSet) {
    struct Case {
        int hero, base;
    };
    for (const Case c : {Case{0, 148}, Case{3, 148}, Case{4, 192}, Case{6, 192}}) {
        context_.hero = c.hero;
        EXPECT_EQ(GetItemSetBase(), c.base) << c.hero;
        for (int i = 0; i < 7; ++i)
            GetItemTable().GetItem(c.base + i).SetInStore(i == 2 || i == 6);
        EXPECT_EQ(CountItemSetHeld(), 2) << c.hero;
        EXPECT_TRUE(IsItemSetPieceHeld(2));
        EXPECT_FALSE(IsItemSetPieceHeld(1));
        EXPECT_FALSE(IsItemSetPieceHeld(7));
        EXPECT_FALSE(IsItemSetPieceHeld(-1));
    }
}

}  // namespace
}  // namespace nv7
