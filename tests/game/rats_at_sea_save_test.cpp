// A game saved at sea with rats aboard for two days, on the demo folder's world and stories: the
// slot loads back with the rats and their start day, the daily step then offers the hunt, and a
// won hunt leaves no rats in the next save. The slot is also kept in the build's test folder
// (rats-at-sea/, and rats-boarding/ as saved on the tick they came aboard) for a run of the
// program that continues it.
#include <array>
#include <filesystem>
#include <string>

#include "game/demo_slot_fixture.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "support/test_paths.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person_element.h"
#include "world/save/save_game.h"
#include "world/sea_area.h"
#include "world/sea_event/sea_event.h"

namespace nv7::test {
namespace rats_at_sea_save_test {

constexpr int kRatsSlot = 0;
// Open water half a degree west of Lisbon's arrival point, where hero 0 starts.
constexpr SWorldPoint kOffLisbon{18900, 5706};
constexpr std::uint32_t kTwoDays = 2 * kTicksPerDay;

class RatsAtSeaSaveTest : public DemoSlotTest {
protected:
    void SetUp() override {
        if (!UseDemoFolder()) GTEST_SKIP() << "no demo folder";
    }
    static CPlayerFleetData& Data() { return GetFleetTable().GetPlayerFleetData(); }
    // The header the game object writes for hero 0 at sea.
    SSaveSummary Summary() {
        return HeroSummary(FindSeaAreaAt(kOffLisbon.x, kOffLisbon.y), edition::kTownNone);
    }
    // Loads the slot and plays its hero, as the game object does.
    void Load(int slot) {
        const SLoadResult loaded = LoadGameFromSlot(slot);
        ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
        ASSERT_EQ(loaded.hero, 0);
        context_.hero = loaded.hero;
    }
    // A copy of the slot in the build's test folder, for a run of the program to continue.
    static void KeepSlotFor(const char* occasion, const std::filesystem::path& slot) {
        const std::filesystem::path kept = std::filesystem::path(nv7::test::TestUserDir()) /
                                           occasion / SaveSlotFileName(kRatsSlot);
        std::filesystem::create_directories(kept.parent_path());
        std::filesystem::copy_file(slot, kept, std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(RatsAtSeaSaveTest, RatsAboardTwoDaysLoadBackAndAWonHuntClearsThemInTheNextSave) {
    NewGame(0);
    ASSERT_TRUE(event_.IsLoaded());
    CFleet& hero = *GetHeroFleet();
    hero.LeavePort();
    hero.SetPosition(kOffLisbon);
    const std::uint32_t boarded = GetWorld().GetTickCount();
    ASSERT_TRUE(Data().StartSeaEvent(kSeaEventRats));
    const std::filesystem::path slot = folder_.UserData() / SaveSlotFileName(kRatsSlot);
    // The same game saved on the tick the rats come aboard: a run that continues it at sea
    // meets their arrival (the mice on the deck).
    ASSERT_TRUE(SaveGameToSlot(kRatsSlot, Summary(), false).saved);
    KeepSlotFor("rats-boarding", slot);
    GetWorld().SetTickCount(boarded + kTwoDays);
    ASSERT_TRUE(SaveGameToSlot(kRatsSlot, Summary(), false).saved);
    KeepSlotFor("rats-at-sea", slot);

    // Another game runs; the slot brings back the fleet at sea with the rats of two days.
    NewGame(1);
    Load(kRatsSlot);
    ASSERT_TRUE(GetHeroFleet()->IsAtSea());
    EXPECT_EQ(GetHeroFleet()->GetTownIndex(), edition::kTownNone);
    EXPECT_EQ(GetHeroFleet()->GetPosition(), kOffLisbon);
    EXPECT_EQ(Data().GetSeaEvent(), kSeaEventRats);
    EXPECT_EQ(Data().GetSeaEventTick(), boarded);
    EXPECT_EQ(GetWorld().GetTickCount(), boarded + kTwoDays);

    // The days at sea offer the hunt (about one day in ten); a lost hunt keeps the rats, the
    // won one ends them.
    upCalls_.answers = {0, 1};
    int days = 0;
    for (; days < 200 && Data().GetSeaEvent() == kSeaEventRats; ++days) {
        GetWorld().SetTickCount(GetWorld().GetTickCount() + kTicksPerDay);
        AgeRunningSeaEvent(*GetHeroFleet());
    }
    EXPECT_EQ(upCalls_.calls, (std::vector<std::string>{"rat", "rat"}));
    EXPECT_EQ(Data().GetSeaEvent(), kNoSeaEvent);

    ASSERT_TRUE(SaveGameToSlot(kRatsSlot + 1, Summary(), false).saved);
    NewGame(1);
    Load(kRatsSlot + 1);
    EXPECT_TRUE(GetHeroFleet()->IsAtSea());
    EXPECT_EQ(Data().GetSeaEvent(), kNoSeaEvent);
}

}  // namespace rats_at_sea_save_test
}  // namespace nv7::test
