/*
 * Exercises the rules of a hero's own town: who may gain share or invest there, and which
 * facilities open as its degrees grow. Two further tests cover a rival's share guarded by its home
 * fleets and the random wants of towns. The tests set up a town through the fixture, act on it and
 * then read back its slots, degrees or facility mask. The town hooks and the hero in play are
 * shared state that these calls consult, so the order of the changes matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "world/town/town_test_fixture.h"

namespace nv7 {
namespace {

class HeroTowns : public test::TownTest {
protected:
    static constexpr int kHeroTown = 86;  // hero 0's own town
};

// Installed as the eventWalkRunning hook, it makes the engine appear to be walking its triggers
// without running a script.
bool WalkRunning() {
    return true;
}

TEST_F(HeroTowns, OnlyTheHerosForceGainsAndInvestsInItsOwnTown) {
    const int hero = HeroForceIndex();
    CTown& town = Held(kHeroTown, {{7, 50}});
    EXPECT_TRUE(town.IsHeroRestricted());
    EXPECT_FALSE(town.HasRoomForForce(8));
    EXPECT_FALSE(town.HasSlotFor(8));
    EXPECT_FALSE(town.CanGainShare(7, true));
    EXPECT_FALSE(town.RaiseShare(7, 10, true, false));
    EXPECT_FALSE(town.AddInvestment(0, 7, 1000));
    // A refused investment must leave nothing pending, or a later round could still credit it.
    EXPECT_EQ(town.GetPendingInvestment(0), 0u);
    EXPECT_TRUE(town.HasRoomForForce(hero));
    EXPECT_TRUE(town.AddInvestment(0, hero, 1000));
    EXPECT_TRUE(town.RaiseShare(hero, 10, false, false));

    // Event scripts may raise any force's share there while the engine walks its triggers.
    STownHooks hooks = SetTownHooks({});
    STownHooks walking = hooks;
    walking.eventWalkRunning = WalkRunning;
    SetTownHooks(walking);
    EXPECT_TRUE(IsEventWalkRunning());
    EXPECT_TRUE(town.RaiseShare(7, 10, false, false));
    SetTownHooks(hooks);
    EXPECT_FALSE(IsEventWalkRunning());
    // Force 7 has 50 + 10 = 60: only the raise made during the walk counted, not the refused one
    // before it.
    EXPECT_EQ(SlotsOf(town), (std::vector<std::pair<int, int>>{{7, 60}, {hero, 10}}));

    // The whole town table is walked, so an extra restricted town fails just as a missing one
    // does.
    const std::vector<int> sixth = {89, 90, 92, 94, 95, 96};
    for (int t = 0; t < edition::kTownCount; ++t) {
        const bool listed = std::find(sixth.begin(), sixth.end(), t) != sixth.end();
        EXPECT_EQ(IsHeroRestrictedTownOf(t, 6), listed) << t;
        EXPECT_FALSE(IsHeroRestrictedTownOf(t, 4));
        EXPECT_FALSE(IsHeroRestrictedTownOf(t, 5));
    }
    // One town can be restricted for several heroes: 89 is also in the list for 6.
    EXPECT_TRUE(IsHeroRestrictedTownOf(89, 3));
}

TEST_F(HeroTowns, GrowthOpensTheFacilitiesOfTheHerosSteps) {
    const int hero = HeroForceIndex();
    STownFixedRecord r = Record(0, 3999);
    r.facilities = 0;
    // Development is one point short of the third step and armament exactly on it, so the single
    // point gained decides whether facility 8 opens.
    r.degrees = {3999, 1000};
    r.influence[0] = {static_cast<std::uint8_t>(hero), 100};
    CTown& town = Setup(kHeroTown, r);
    // One point of development: steps {1500, 0, 7}, {2500, 500, 0}, {4000, 1000, 8}; the next
    // needs armament 2000.
    town.AddInvestment(0, hero, 40);
    EXPECT_TRUE(town.ProcessInvestments());
    EXPECT_EQ(town.GetDegree(0), 4000);
    EXPECT_EQ(town.GetFacilityMask(), (1u << 7) | (1u << 0) | (1u << 8));

    town.SetDegree(0, kDegreeMax);
    town.SetDegree(1, kDegreeMax);
    town.OpenHeroFacilities();
    EXPECT_TRUE(town.HasFacility(kFacilityGuild)) << "the last step";
    EXPECT_TRUE(town.HasFacility(kFacilityShipyard));

    // Heroes 4-6 follow hero 2's steps: {0, 500, 1}, {1000, 1000, 0}, {2000, 1500, 4}, ...
    context_.hero = 4;
    // Cleared so that the mask below shows only what hero 4's steps open, not what hero 0's left
    // behind.
    for (int f = 0; f < kFacilityCount; ++f)
        town.SetFacility(f, false);
    // Both degrees sit exactly on the third step, which shows that reaching a limit is enough.
    town.SetDegree(0, 2000);
    town.SetDegree(1, 1500);
    town.OpenHeroFacilities();
    EXPECT_EQ(town.GetFacilityMask(), (1u << 1) | (1u << 0) | (1u << 4));
}

TEST_F(HeroTowns, ARivalsHomeFleetsProtectItsShare) {
    // Rival 8 holds 2 with two fleets based here: it pays nothing, its due goes to rival 9.
    CTown& town = Held(5, {{9, 90}, {8, 2}});
    SetWar(5, 9);
    SetWar(5, 8);
    GiveHomeFleets(8, 5, 2, 20, 40);
    EXPECT_TRUE(town.RaiseShare(5, 20, false, true));
    // The shares were 92 in all, leaving 8 free; the other 12 of the 20 come from rival 9, 90 - 12
    // = 78. Slots end up in falling order of share.
    EXPECT_EQ(SlotsOf(town), (std::vector<std::pair<int, int>>{{9, 78}, {5, 20}, {8, 2}}));
}

TEST_F(HeroTowns, ARandomWantNeedsATownInUse) {
    OnlyTownsInUse({});
    // The town is picked at random, so one call proves little; many rounds make a wrong pick
    // likely to show.
    for (int round = 0; round < 200; ++round)
        GetTownTable().PlantRandomWant();
    for (int t = 0; t < edition::kTownCount; ++t)
        EXPECT_EQ(GetTownTable().GetTown(t).CountWanted(), 0);
}

}  // namespace
}  // namespace nv7
