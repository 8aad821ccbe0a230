#pragma once
// A small world around the hero's fleet: hero 0's fleet with a flagship of a known cabin
// layout and further ships, officers of the hero's force, and items put where a test wants them.

#include <array>

#include "world/fleet/player_fleet_data.h"
#include "world/person/fixed_items.h"
#include "world/person/person.h"
#include "world/ship/cabin_kind.h"
#include "world/world_test_fixture.h"

namespace nv7::test {

class HeroFleetTest : public WorldTest {
protected:
    // The flagship's cabin kind at each position: masts at 0-2, then one cabin of every post,
    // a second deck and a second first mate's cabin, rooms without a post, and no cabin at all.
    static constexpr std::array<int, kPostSlotCount> kLayout{
        0,  0,  0,  1,  2, 4,  6,  19, 20, 3,  7,  8,  15, 17, 5, 14,
        13, 18, 12, 16, 9, 10, 11, 6,  2,  24, 24, 24, 24, 24, 24};
    static constexpr int kHeroForce = 0;  // hero 0's force
    // A town whose force's culture picks the sailor this fleet speaks through.
    static constexpr int kHomeTown = 10;

    HeroFleetTest() {
        CPerson& player = GetPersonTable().GetPlayerPerson();
        player.SetForce(kHeroForce);
        Strengthen(player);
        GetForceTable().GetForce(kHeroForce).SetHomeTown(kHomeTown);
        GetForceTable().GetForce(kHeroForce).SetLeader(0);
        Fleet().SetInUse(true);
        Fleet().SetCommander(0);
        GetShipTable().GetShip(0).BuildFromType(8, kHomeTown);
        for (int p = 0; p < kPostSlotCount; ++p)
            GetShipTable().GetShip(0).SetCabinKind(p, kLayout[static_cast<std::size_t>(p)]);
        GetShipTable().GetShip(0).SetCaptain(0);
        Fleet().GetFleetShip(0).SetShip(0);
        Data().ResetPosts();
    }

    static CFleet& Fleet() { return GetFleetTable().GetFleet(0); }
    static CPlayerFleetData& Data() { return GetFleetTable().GetPlayerFleetData(); }
    static CPerson& Person(int n) { return *GetPersonTable().GetPersonRecord(n); }

    // Attributes 100, healthy, in plain mood, level 0: every skill 133.
    static void Strengthen(CPerson& p) {
        p.GainExperience(-1000000, -1000000, false);
        for (int a = 0; a < 6; ++a)
            p.SetAttribute(a, 100);
        p.SetCondition(0);
        p.SetMood(3);
    }

    // A strong member of the hero's force.
    static CPerson& Officer(int n) {
        CPerson& p = Person(n);
        EXPECT_TRUE(p.SetForce(kHeroForce));
        Strengthen(p);
        return p;
    }

    // Seats an officer in the flagship's slot, through the seating rule.
    static void Seat(int slot, int person) {
        ASSERT_TRUE(Data().CanSeat(slot, person)) << slot << " " << person;
        ASSERT_TRUE(Data().SetPostPerson(slot, person));
    }

    // Builds ship n and puts it into the hero fleet's place, with a captain.
    static CShip& AddShip(int place, int ship, int captain) {
        CShip& s = GetShipTable().GetShip(ship);
        s.BuildFromType(3, kHomeTown);
        s.SetCaptain(captain);
        Fleet().GetFleetShip(place).SetShip(ship);
        return s;
    }

    static void PutItem(int item, int kind, int effect, int cabin) {
        SFixedItemRecord r;
        r.name = "測試";
        r.kind = static_cast<std::uint8_t>(kind);
        r.effect = static_cast<std::uint8_t>(effect);
        r.post = static_cast<std::uint8_t>(cabin);
        GetItemTable().GetItem(item).SetFromFixed(r);
    }

    // A fleet of the hero's force other than his own, under a commander.
    static CFleet& OtherHeroForceFleet(int fleet, int commander) {
        Officer(commander);
        CFleet& f = GetFleetTable().GetFleet(fleet);
        f.SetInUse(true);
        f.SetCommander(commander);
        return f;
    }
};

}  // namespace nv7::test
