// A game saved at sea with a pirate fleet lying beside the hero's fleet, on the demo folder's
// world and stories: the slot loads back with both fleets at sea, the pirates close enough to be
// in the ocean scene when it opens, without a force and on an order that does not fall on the
// hero by itself (so the battle is the player's to begin with the attack command). The slot is
// also kept in the build's test folder (pirates-at-sea/) for a run of the program that
// continues it.
#include <array>
#include <filesystem>
#include <string>

#include "game/demo_slot_fixture.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "sea/sea_area.h"
#include "world/fleet_element.h"
#include "world/geometry.h"
#include "world/person_element.h"
#include "world/save_game.h"
#include "world/town.h"
#include "world/town_element.h"

namespace nv7::test {
namespace {

// Open water half a degree west of Lisbon's arrival point, where hero 0 starts.
constexpr SWorldPoint kOffLisbon{18900, 5706};
constexpr int kSwordsmanship = 5;

class PiratesAtSeaSaveTest : public DemoSlotTest {
protected:
    void SetUp() override {
        if (!UseDemoFolder()) GTEST_SKIP() << "no demo folder";
    }
    SSaveSummary Summary() { return HeroSummary(FindSeaAreaAt(kOffLisbon.x, kOffLisbon.y), edition::kTownNone); }
    // The fleet of the world in use without a force, led by somebody, other than the hero's and
    // the sea creatures', whose commander is the poorest swordsman (the pirates the hero's
    // first caravel can take on over the rails); none when the world has none.
    static int FindPirateFleet() {
        const CFleetElement& fleets = GetFleetTable();
        const int hero = GetHeroFleet() != nullptr ? GetHeroFleet()->GetIndex() : -1;
        int best = edition::kFleetNone;
        int bestSkill = 0;
        for (int n = 0; n < edition::kFleetCount; ++n) {
            const CFleet& fleet = fleets.GetFleet(n);
            if (n == hero || n == kEventFleet || !fleet.IsInUse() ||
                fleet.GetForceIndex() != edition::kForceNone || fleet.GetCommander() == nullptr ||
                fleet.CountShips() == 0)
                continue;
            const int skill = fleet.GetCommander()->GetSkill(kSwordsmanship);
            if (best == edition::kFleetNone || skill < bestSkill) {
                best = n;
                bestSkill = skill;
            }
        }
        return best;
    }
};

// The two saves, each with the pirate captain's flagship alone (a computer fleet musters its
// crews and mends its hulls as it comes into the ocean scene, so ships, not sailors, are what a
// save can set): slot 0 a little way off, slot 1 alongside with the captain badly wounded (a
// duel he cannot win) and goods aboard, for a won boarding with booty to take.
struct PirateSave {
    int slot;
    int dx;       // map units east of the hero's fleet
    int life;     // the captain's life; 0 leaves it as it is
    bool goods;   // goods in the pirates' account
};
constexpr PirateSave kPirateSaves[] = {{0, 24, 0, false}, {1, 8, 1, true}};
constexpr int kBootyGood = 3;

TEST_F(PiratesAtSeaSaveTest, PiratesBesideTheHeroAtSeaLoadBackReadyForAnAttack) {
    for (const PirateSave& save : kPirateSaves) {
        SCOPED_TRACE(save.slot);
        NewGame(0);
        ASSERT_TRUE(event_.IsLoaded());
        CFleet& hero = *GetHeroFleet();
        const int lisbon = hero.GetTownIndex();
        ASSERT_NE(GetTownTable().GetTownRecord(lisbon), nullptr);
        hero.LeavePort();
        hero.SetPosition(kOffLisbon);
        const int n = FindPirateFleet();
        ASSERT_NE(n, edition::kFleetNone) << "the demo world has a pirate fleet";
        CFleet& pirates = GetFleetTable().GetFleet(n);
        if (!pirates.IsAtSea()) pirates.LeavePort();
        const SWorldPoint at{kOffLisbon.x + save.dx, kOffLisbon.y};
        pirates.SetPosition(at);
        // Patrolling off Lisbon without a route, the pirates hold their place at sea and leave
        // the first move to the player (on piracy they would fall on the hero at once).
        pirates.GetNavigator().SetIdle();
        pirates.SetOrder(kOrderPatrol, lisbon);
        ASSERT_TRUE(GetTownTable().GetTown(lisbon).IsNearArrivalPoint(at));
        // The flagship alone.
        for (int place = 1; place < kFleetShipPlaces; ++place)
            pirates.LoseShip(place);
        ASSERT_EQ(pirates.CountShips(), 1);
        if (save.goods) pirates.LoadCargo(kBootyGood, 2, 10, 1);
        if (save.life > 0) pirates.GetCommander()->SetLife(save.life);
        const int life = pirates.GetCommander()->GetLife();
        ASSERT_TRUE(SaveGameToSlot(save.slot, Summary(), false).saved);
        const std::filesystem::path slot = folder_.UserData() / SaveSlotFileName(save.slot);
        const std::filesystem::path kept = std::filesystem::path(NV7_TEST_USER_DIR) /
                                           "pirates-at-sea" / SaveSlotFileName(save.slot);
        std::filesystem::create_directories(kept.parent_path());
        std::filesystem::copy_file(slot, kept, std::filesystem::copy_options::overwrite_existing);

        NewGame(1);
        const SLoadResult loaded = LoadGameFromSlot(save.slot);
        ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
        ASSERT_EQ(loaded.hero, 0);
        context_.hero = loaded.hero;
        const CFleet& back = GetFleetTable().GetFleet(n);
        ASSERT_TRUE(GetHeroFleet()->IsAtSea());
        EXPECT_EQ(GetHeroFleet()->GetPosition(), kOffLisbon);
        EXPECT_TRUE(back.IsInUse());
        EXPECT_TRUE(back.IsAtSea());
        EXPECT_EQ(back.GetForceIndex(), edition::kForceNone);
        EXPECT_EQ(back.GetOrder(), kOrderPatrol);
        ASSERT_EQ(back.CountShips(), 1);
        ASSERT_NE(back.GetCommander(), nullptr);
        EXPECT_EQ(back.GetCommander()->GetLife(), life);
        if (save.goods) {
            EXPECT_EQ(back.GetCargoGood(), kBootyGood);
        }
        EXPECT_EQ(GetProximityClass(back.GetPosition(), kOffLisbon), 0) << "in sight at once";
        // A day's sailing of the world's fleets leaves them where they lie.
        GetFleetTable().GetFleet(n).Step();
        EXPECT_EQ(back.GetPosition(), at);
        EXPECT_TRUE(back.IsAtSea());
    }
}

}  // namespace
}  // namespace nv7::test
