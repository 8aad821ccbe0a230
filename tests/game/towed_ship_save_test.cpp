// A game of hero 1 (whose fleet tows the ships it takes) saved at sea after a won fight: a copy
// of the beaten fleet's struck ship is in tow (a ship record of its own, marked taken, docked
// nowhere but at sea) and the beaten fleet has lost the ship. The slot loads back with the
// towed ship, which the information menu lists; a landfall at a town with a shipyard docks it.
// The slot is also kept in the build's test folder (towed-ship/) for a run of the program
// that continues it.
#include <filesystem>

#include "game/demo_slot_fixture.h"
#include "support/test_paths.h"
#include "world/fleet/fleet_element.h"
#include "world/save/save_game.h"
#include "world/sea_area.h"
#include "world/ship/ship_element.h"

namespace nv7::test {
namespace {

constexpr int kTowingHero = 1;
constexpr int kTowedSlot = 0;
// The dock town of a ship taken at sea, until a landfall docks it.
constexpr int kTakenAtSea = 98;

class TowedShipSaveTest : public DemoSlotTest {
protected:
    void SetUp() override {
        if (!UseDemoFolder()) GTEST_SKIP() << "no demo folder";
    }
    // A fleet other than the hero's with an escort to lose; none when the world has none.
    static int FindBeatenFleet() {
        const int hero = GetHeroFleet() != nullptr ? GetHeroFleet()->GetIndex() : -1;
        for (int n = 0; n < edition::kFleetCount; ++n) {
            const CFleet& fleet = GetFleetTable().GetFleet(n);
            if (n != hero && n != kEventFleet && fleet.IsInUse() && fleet.CountShips() > 1)
                return n;
        }
        return edition::kFleetNone;
    }
};

TEST_F(TowedShipSaveTest, AShipTakenByHeroOneStaysInTowThroughASave) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition tows no ships";
    NewGame(kTowingHero);
    ASSERT_TRUE(event_.IsLoaded());
    CFleet& hero = *GetHeroFleet();
    hero.LeavePort();
    const SWorldPoint at = hero.GetPosition();
    const int area = FindSeaAreaAt(at.x, at.y);
    ASSERT_GE(area, 0);

    const int beatenIndex = FindBeatenFleet();
    ASSERT_NE(beatenIndex, edition::kFleetNone);
    CFleet& beaten = GetFleetTable().GetFleet(beatenIndex);
    int place = kFleetShipPlaces - 1;
    while (beaten.GetFleetShip(place).GetShip() == nullptr)
        --place;
    ASSERT_GT(place, 0);
    const CShip& struck = *beaten.GetFleetShip(place).GetShip();
    const int tow = GetShipTable().FindFreeShip();
    ASSERT_NE(tow, edition::kShipNone);
    CShip& copy = GetShipTable().GetShip(tow);
    ASSERT_TRUE(copy.BuildFromShip(struck.GetIndex(), kTakenAtSea));
    copy.SetTaken(true);
    copy.SetDurability(copy.GetMaxDurability() / 3);
    const int type = copy.GetTypeNumber();
    const int durability = copy.GetDurability();
    const int beatenShips = beaten.CountShips() - 1;
    beaten.LoseShip(place);
    beaten.CompactShips();

    ASSERT_TRUE(
        SaveGameToSlot(kTowedSlot, HeroSummary(area, edition::kTownNone, kTowingHero), false)
            .saved);
    const std::filesystem::path kept = std::filesystem::path(nv7::test::TestUserDir()) /
                                       "towed-ship" / SaveSlotFileName(kTowedSlot);
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(folder_.UserData() / SaveSlotFileName(kTowedSlot), kept,
                               std::filesystem::copy_options::overwrite_existing);

    NewGame(0);
    const SLoadResult loaded = LoadGameFromSlot(kTowedSlot);
    ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
    ASSERT_EQ(loaded.hero, kTowingHero);
    context_.hero = loaded.hero;
    EXPECT_TRUE(GetHeroFleet()->IsAtSea());
    const CShip& back = GetShipTable().GetShip(tow);
    EXPECT_TRUE(back.IsShipPresent());
    EXPECT_TRUE(back.IsTaken());
    EXPECT_EQ(back.GetTypeNumber(), type);
    EXPECT_EQ(back.GetDurability(), durability);
    EXPECT_EQ(GetFleetTable().GetFleet(beatenIndex).CountShips(), beatenShips);
}

}  // namespace
}  // namespace nv7::test
