// The base edition numbers its persons by the roles its rules give them: after a new game each
// role's number is the person the role means, and the fleets, forces, ships and towns that name
// persons name the same persons in these numbers.
#include <gtest/gtest.h>

#include <string>

#include "tests/world/new_game_fixture.h"
#include "world/data/fixed_start_records.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/ship/ship_data.h"
#include "world/ship/ship_element.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

using BasePersons = test::NewGameTest;

std::string FirstName(int person) {
    return GetPersonTable().GetPersonRecord(person)->GetFirstName();
}

TEST_F(BasePersons, EachRoleIsThePersonItMeans) {
    Start(1);
    struct Role {
        int person;
        const char* first;
        const char* role;
    };
    const Role roles[] = {
        {0, "費爾南多", "hero 0"},
        {3, "柯振海", "hero 3"},
        {5, "安東尼奧", "hero 0's fixed companion, his first mate"},
        {16, "漢斯", "hero 1's fixed companion, his first mate"},
        {24, "小福", "hero 1's fixed companion, his cabin boy"},
        {9, "科內利斯", "hero 2's fixed companion, his first mate"},
        {10, "陳阿福", "hero 3's fixed companion, his first mate"},
        {8, "伊內絲", "the stowaway in boy's clothes"},
        {20, "黃三郎", "the coin game's opponent"},
        {72, "老學者阿澤維多", "the item story teller of hero 0"},
        {73, "博學家斯海爾托", "the item story teller of heroes 1-3"},
        {74, "傳教士安塞姆", "the missionary"},
        {75, "女海盜首領", "the pirate queen of hero 1's story"},
        {148, "水手", "the first generic sailor, the shipyard's speaker of last resort"},
        {178, "海怪", "the sea creatures' commander"},
        {183, "老漁夫雅各", "the first personage of the towns"},
    };
    for (const Role& r : roles)
        EXPECT_EQ(FirstName(r.person), r.first) << r.person << ": " << r.role;
    // She passes for a boy until her story reveals her.
    EXPECT_EQ(GetPersonTable().GetPersonRecord(8)->GetSex(), 1);
    // The fixed companions sail with their heroes' forces from the start.
    const std::pair<int, int> companions[] = {{5, 0}, {16, 1}, {24, 1}, {9, 2}, {10, 3}};
    for (const auto& [person, hero] : companions)
        EXPECT_EQ(GetPersonTable().GetPersonRecord(person)->GetForce(), HeroForceOf(hero))
            << person;
    EXPECT_EQ(GetPersonClass(74), 6);
    EXPECT_EQ(GetPersonClass(178), 7);
    EXPECT_EQ(GetCultureSailor(0), 148);
    EXPECT_EQ(GetPersonTable().GetPersonRecord(150)->GetSpeakerName(), "水手");
}

TEST_F(BasePersons, FleetsForcesShipsAndTownsNameTheSamePersons) {
    Start(0);
    // The admiral of England leads his force and commands its first fleet.
    const CForce& england = GetForceTable().GetForce(4);
    EXPECT_EQ(FirstName(england.GetLeaderIndex()), "愛德華");
    EXPECT_EQ(GetFleetTable().GetFleet(7).GetCommanderIndex(), england.GetLeaderIndex());
    EXPECT_EQ(GetPersonTable().GetPersonRecord(england.GetLeaderIndex())->GetForce(), 4);
    // Every commander of a fleet in use is a person of the table.
    for (int n = 0; n < edition::kFleetCount; ++n) {
        const CFleet& fleet = GetFleetTable().GetFleet(n);
        if (fleet.IsInUse() && n != 0) {
            EXPECT_LT(fleet.GetCommanderIndex(), edition::kPersonCount) << n;
        }
    }
    // The creatures' captain and the towns' keepers.
    EXPECT_EQ(GetBuiltInShip(FirstCreatureShip())->captain, 178);
    EXPECT_EQ(FirstName(GetTownTable().GetTown(0).GetFacilityKeeperNumber(0)), "廣場鎮長");
    for (int f = 0; f <= 12; ++f)
        EXPECT_EQ(GetPersonClass(GetTownTable().GetTown(0).GetFacilityKeeperNumber(f)), 4) << f;
    EXPECT_EQ(PersonOfAuthoredNumber(89), 74);
    EXPECT_EQ(PersonOfAuthoredNumber(5), edition::kPersonNone);
}

}  // namespace
}  // namespace nv7
