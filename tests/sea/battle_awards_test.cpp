// Who earns first experience for a deed of a ship in battle: on the hero's flagship the crew
// seated in its cabins, by cabin; on another of the hero's ships its captain (for most deeds
// only a captain of the hero's force); on any other ship its commander, unless the creatures
// command it.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle_harness_fixture.h"
#include "sea/battle/battle_rules.h"

namespace nv7 {
namespace {

class BattleAwardsTest : public test::BattleHarnessTest {
protected:
    static constexpr int kCreatureSlot = 2;

    BattleAwardsTest() {
        AddHeroShips(2);
        EngageWarFleet(1);
        MakeFleet(kCreatureFleet, kCreatureMarker, 1, {kSea.x - 40, kSea.y});
        EXPECT_EQ(GetFleetTable().SetOceanSlot(kCreatureSlot, kCreatureFleet, kSideEnemy), 1);
        // The flagship's first cabins: deck crew, gun battery, boarding officers, helm; the
        // player keeps no seat, so he earns only a share of his own.
        CShip& flagship = *Hero().GetFleetShip(0).GetShip();
        for (int slot = 0; slot < kPostSlotCount; ++slot)
            Data().ClearPost(slot);
        const std::array<int, 4> kinds{2, 8, 7, 4};
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            flagship.SetCabinKind(static_cast<int>(i), kinds[i]);
            seated_[i] = Unseated([](const CPerson& p) { return p.KeepsFullState(); });
            EXPECT_TRUE(Data().SetPostPerson(static_cast<int>(i), seated_[i]));
        }
        // Two captains, one taken into the hero's force.
        ownCaptain_ = Unseated([](const CPerson& p) { return p.GetForce() != HeroForceIndex(); });
        otherCaptain_ = Unseated([](const CPerson& p) { return p.GetForce() != HeroForceIndex(); });
        EXPECT_TRUE(GetPersonTable().GetPersonRecord(ownCaptain_)->SetForce(HeroForceIndex()));
        Hero().GetFleetShip(1).GetShip()->SetCaptain(ownCaptain_);
        Hero().GetFleetShip(2).GetShip()->SetCaptain(otherCaptain_);
    }

    // A person of the kind wanted who is not the player, sits nowhere and captains nothing yet
    // (only a person who keeps his full state can be seated).
    int Unseated(bool (*wanted)(const CPerson&)) {
        const int player = GetPersonTable().GetPlayerPerson().GetIndex();
        const int n = FindPerson([&](const CPerson& p) {
            const int i = p.GetIndex();
            return i != player && wanted(p) && Data().FindPersonSlot(i) == kNoPostSlot &&
                   GetShipTable().FindShipByCaptain(i) == edition::kShipNone && i != ownCaptain_ &&
                   i != otherCaptain_ && i != WarLeader();
        });
        EXPECT_NE(n, edition::kPersonNone);
        return n;
    }
    int WarLeader() const { return WarForce(warForce_).GetLeaderIndex(); }
    static int First(int person) {
        return GetPersonTable().GetPersonRecord(person)->GetFirstExperience();
    }

    std::array<int, 4> seated_{};
    int ownCaptain_ = edition::kPersonNone;
    int otherCaptain_ = edition::kPersonNone;
};

TEST_F(BattleAwardsTest, EachDeedPaysItsOwnHandsMost) {
    struct Case {
        const char* deed;
        void (*award)(const CMobileShip&);
        // Deck, gun battery, boarding, helm; the player; the captains of the hero's force and of
        // another; the enemy's commander.
        std::array<int, 8> gains;
    };
    const Case cases[] = {
        {"firing", AwardFiringExperience, {10, 20, 5, 5, 0, 5, 0, 5}},
        {"hit", AwardHitExperience, {10, 20, 5, 5, 0, 15, 0, 15}},
        {"critical", AwardCriticalExperience, {3, 5, 1, 1, 0, 5, 0, 5}},
        {"boarding", AwardBoardingExperience, {10, 5, 15, 5, 0, 15, 0, 15}},
        {"sinking", AwardSinkingExperience, {20, 50, 10, 10, 50, 50, 50, 50}},
    };
    const int player = GetPersonTable().GetPlayerPerson().GetIndex();
    const std::array<int, 8> persons{seated_[0], seated_[1],  seated_[2],    seated_[3],
                                     player,     ownCaptain_, otherCaptain_, WarLeader()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deed);
        std::array<int, 8> before{};
        for (std::size_t i = 0; i < persons.size(); ++i)
            before[i] = First(persons[i]);
        const int creatureBefore = First(kCreatureMarker);
        for (const CMobileShip* unit : {&HeroUnit(0), &HeroUnit(1), &HeroUnit(2),
                                        &UnitOf(kWarFleet, 0), &UnitOf(kCreatureFleet, 0)})
            c.award(*unit);
        for (std::size_t i = 0; i < persons.size(); ++i)
            EXPECT_EQ(First(persons[i]) - before[i], c.gains[i]) << i;
        EXPECT_EQ(First(kCreatureMarker), creatureBefore) << "the creatures learn nothing";
    }
}

}  // namespace
}  // namespace nv7
