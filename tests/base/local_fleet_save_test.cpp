// A game of hero 0 in his home port on the demo folder's world and stories, with a member of his
// force strong enough to command a local fleet and the money for its deposit: the slot loads
// back with both, so the dock offers "組成地方艦隊". The slot is also kept in the build's test
// folder (local-fleet/) for a run of the program that forms, organises and dissolves local
// fleets from there.
//
// And a slot the program wrote from its system menu while a sea battle went on, after a
// boarding: the load command takes it, with its battle.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/demo_slot_fixture.h"
#include "platform/folders.h"
#include "support/test_paths.h"
#include "town/fleet_dock_lists.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person_element.h"
#include "world/save/save_game.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7::test {
namespace {

constexpr int kLocalFleetSlot = 0;
// What a local fleet's commander must reach, and its deposit with some to spare.
constexpr int kCommanderMinimum = 150;
constexpr std::int64_t kMoney = 500000;

class LocalFleetSaveTest : public DemoSlotTest {
protected:
    void SetUp() override {
        if (!UseDemoFolder()) GTEST_SKIP() << "no demo folder";
    }
    static CForce& HeroForce() { return GetForceTable().GetForce(HeroForceIndex()); }
    static std::vector<int> Commanders() {
        std::vector<int> list;
        ListAvailableCommanders(list, false, kCommanderMinimum);
        return list;
    }
    SSaveSummary Summary() {
        const int town = GetHeroFleet()->GetTownIndex();
        return HeroSummary(GetTownTable().GetTown(town).GetSeaAreaIndex(), town);
    }
};

TEST_F(LocalFleetSaveTest, ACommanderAndTheDepositLoadBackInHomePort) {
    NewGame(0);
    ASSERT_TRUE(event_.IsLoaded());
    const int town = GetHeroFleet()->GetTownIndex();
    ASSERT_NE(town, edition::kTownNone);
    ASSERT_TRUE(Commanders().empty()) << "hero 0 starts without a commander to spare";

    // The first free person of the world joins the force and is seasoned.
    int commander = edition::kPersonNone;
    for (int n = 39; n < edition::kPersonCount && commander == edition::kPersonNone; ++n) {
        CPerson& p = GetPersonTable().GetPerson(n);
        if (!p.IsInUse() || p.GetForce() != edition::kForceNone) continue;
        if (FindFleetCommandedBy(n) != edition::kFleetNone || !p.SetForce(HeroForceIndex()))
            continue;
        p.GainExperience(1000000, 1000000, false);
        commander = n;
    }
    ASSERT_NE(commander, edition::kPersonNone);
    ASSERT_EQ(Commanders(), std::vector<int>{commander});
    HeroForce().AddMoney(kMoney - HeroForce().GetMoney());

    ASSERT_TRUE(SaveGameToSlot(kLocalFleetSlot, Summary(), false).saved);
    const std::filesystem::path slot = folder_.UserData() / SaveSlotFileName(kLocalFleetSlot);
    const std::filesystem::path kept = std::filesystem::path(nv7::test::TestUserDir()) /
                                       "local-fleet" / SaveSlotFileName(kLocalFleetSlot);
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(slot, kept, std::filesystem::copy_options::overwrite_existing);

    NewGame(1);
    const SLoadResult loaded = LoadGameFromSlot(kLocalFleetSlot);
    ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
    context_.hero = loaded.hero;
    EXPECT_EQ(GetHeroFleet()->GetTownIndex(), town);
    EXPECT_EQ(HeroForce().GetMoney(), kMoney);
    EXPECT_EQ(Commanders(), std::vector<int>{commander});
}

class SavedInBattleTest : public DemoSlotTest {
protected:
    void SetUp() override {
        if (!UseDemoFolder()) GTEST_SKIP() << "no demo folder";
    }
};

// The enemy ships that struck after the boarding had their guns disarmed while they reloaded.
TEST_F(SavedInBattleTest, ASlotSavedAfterABoardingLoadsWithItsBattle) {
    constexpr int kSlot = 3;
    const std::filesystem::path slot =
        std::filesystem::path(nv7::test::TestDataDir()) / "saves" / "base_saved_in_battle.NV7";
    std::filesystem::copy_file(slot, folder_.UserData() / SaveSlotFileName(kSlot));
    const auto header = PeekSlot(kSlot);
    ASSERT_TRUE(header);
    if (header->eventRevision != context_.revisions[header->hero])
        GTEST_SKIP() << "the demo folder's story of hero " << header->hero << " changed since";

    NewGame(0);
    presenter_.calls.clear();
    const SLoadResult loaded = LoadGameFromSlot(kSlot);
    ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::AskYesNo).empty()) << "length, sum hold";
    CMobileShipElement& units = GetMobileShipTable();
    EXPECT_TRUE(units.InBattle());
    int struckWhileReloading = 0;
    for (int u = 0; u < kMobileShipCount; ++u) {
        const CMobileShip& unit = *units.GetMobileShip(u);
        struckWhileReloading += unit.IsShipPresent() && unit.state == CMobileShip::kStateStruck &&
                                !unit.GetGun().IsArmed() && unit.GetGun().reloadCount > 0;
    }
    EXPECT_GT(struckWhileReloading, 0);
}

}  // namespace
}  // namespace nv7::test
