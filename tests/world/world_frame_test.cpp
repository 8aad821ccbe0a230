/*
 * Drives the whole world through a new game, a save, a load and single ticks, and checks which
 * parts are visited and in what order. While a trace is attached, the world's loops append the
 * code of each part they visit, and a test clears it before each step it wants to see alone. The
 * world is global, so the fixture starts a new game for each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "edition/edition.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/save/save_data_file.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Element codes in part order: world data, fleets, battle units, items, persons, towns, ruins,
// forces, ship types, ships, cultures, schemes, trade goods, villages, requests.
std::vector<int> PartOrder() {
    // The codes do not run in rising order: 2 comes before 1, and 9 before 8. A save holds its
    // parts one after another and a load visits them in the same order, so moving an entry changes
    // the layout of saves.
    std::vector<int> order = {0, 6, 7, 2, 1, 4, 5, 3, 9, 8, 10, 11, 12, 13};
    if constexpr (edition::kHasRequestTable) order.push_back(14);
    return order;
}

class WorldFrame : public ::testing::Test {
protected:
    WorldFrame() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        // Comes before the trace is attached, so these visits are not recorded and a test starts
        // with an empty trace.
        GetWorld().NewGame(SGameSeed(0));
        SetWorldVisitTrace(&trace_);
    }
    // The world would otherwise keep a pointer to trace_ after the fixture is gone.
    ~WorldFrame() override { SetWorldVisitTrace(nullptr); }

    std::vector<int> trace_;
    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
};

TEST_F(WorldFrame, NewGameSaveAndLoadVisitEveryPartInPartOrder) {
    GetWorld().NewGame(SGameSeed(1));
    EXPECT_EQ(trace_, PartOrder());

    trace_.clear();
    CSaveDataFile file;
    file.OpenWriteMemory();
    SaveWorld(file);
    EXPECT_EQ(trace_, PartOrder());
    ASSERT_TRUE(file.CloseWrite());

    trace_.clear();
    CSaveDataFile reader;
    ASSERT_TRUE(reader.OpenReadBytes(file.Bytes()));
    GetWorld().Load(reader);
    EXPECT_EQ(trace_, PartOrder());
}

TEST_F(WorldFrame, NewGameAndLoadOnOnePartRunTheWholeWorldSaveOnlyThatPart) {
    CTownElement& towns = GetTownTable();
    // Called on a single part, NewGame still starts the whole world, so nobody can reset one table
    // and leave the others in an old game.
    towns.NewGame(SGameSeed(2));
    EXPECT_EQ(trace_, PartOrder());

    trace_.clear();
    CSaveDataFile file;
    file.OpenWriteMemory();
    towns.Save(file);
    EXPECT_TRUE(trace_.empty()) << "a part's own save goes around the world's loop";
    // Taken between the two saves, so the difference below is the length of the second alone.
    const std::uint32_t townLength = file.BodyLength();
    // The world object is itself a CWorldData. The casts reach it as one element among others,
    // whose save writes its own fields and does not go round the parts.
    static_cast<CWorldElement&>(static_cast<CWorldData&>(GetWorld())).Save(file);
    EXPECT_TRUE(trace_.empty());
    EXPECT_EQ(file.BodyLength() - townLength, 12u) << "the world data's fields alone";
    ASSERT_TRUE(file.CloseWrite());

    trace_.clear();
    CSaveDataFile reader;
    ASSERT_TRUE(reader.OpenReadBytes(file.Bytes()));
    // The load runs over the whole world and begins with the world data, but the bytes begin with
    // the town part, so the fields do not line up.
    static_cast<CWorldElement&>(GetForceTable()).Load(reader);
    EXPECT_EQ(trace_, PartOrder());
    EXPECT_TRUE(reader.IsDamaged()) << "a town part read as the whole world";

    // A new game after such a load keeps nothing of it: its save loads back sound.
    GetWorld().NewGame(SGameSeed(0));
    CSaveDataFile fresh;
    fresh.OpenWriteMemory();
    SaveWorld(fresh);
    ASSERT_TRUE(fresh.CloseWrite());
    CSaveDataFile again;
    ASSERT_TRUE(again.OpenReadBytes(fresh.Bytes()));
    GetWorld().Load(again);
    EXPECT_FALSE(again.IsDamaged());
}

// Read the enhanced lists as layers. Code 6 runs on each tick; the first tick of a day adds 0, 1,
// 4 and 11, that of a month also 3 and 14, and that of a year also 12. The last tick of a month
// adds 2 and 4, so 4 has work at both ends.
TEST_F(WorldFrame, TickUpdatesRunAtTheirPhases) {
    constexpr std::uint32_t kDay = 48;
    // January has 31 days of 48 ticks, so its last tick is 1487 and February starts at 1488.
    constexpr std::uint32_t kJanuaryEnd = kDay * 31 - 1;
    struct Case {
        const char* name;
        std::uint32_t tick;
        std::vector<int> enhanced;
    } cases[] = {
        {"first tick of the year", 0, {0, 6, 1, 4, 3, 11, 14, 12}},
        {"first tick of February", kJanuaryEnd + 1, {0, 6, 1, 4, 3, 11, 14}},
        {"first tick of a day", kDay * 2, {0, 6, 1, 4, 11}},
        {"inside a day", kDay * 2 + 5, {6}},
        {"last tick of January", kJanuaryEnd, {6, 2, 4}},
        {"last tick of December", kDay * 365 - 1, {6, 2, 4}},
        {"first tick of the second year", kDay * 365, {0, 6, 1, 4, 3, 11, 14, 12}},
    };
    for (const Case& c : cases) {
        trace_.clear();
        GetWorld().SetTickCount(c.tick);
        // Updates the tick the clock stands on without moving it, which lets each case jump
        // straight to its moment.
        GetWorld().UpdateTick();
        // The base edition calls every one of its updates on every tick; each tests its phase.
        const std::vector<int> expected =
            edition::kIsBase ? std::vector<int>{0, 6, 2, 1, 4, 3, 11} : c.enhanced;
        EXPECT_EQ(trace_, expected) << c.name;
        EXPECT_EQ(GetWorldCalendar().ticks, c.tick) << c.name;
    }
}

TEST_F(WorldFrame, ClockMovesOnlyWhilePlaying) {
    for (GameState state : {GameState::Title, GameState::LoadRequested, GameState::GameOver,
                            GameState::StoryComplete, GameState::Quit}) {
        context_.state = state;
        // Outside play the call reports false and leaves both the clock and the parts untouched.
        EXPECT_FALSE(TickWorld());
        EXPECT_EQ(GetWorld().GetTickCount(), 0u);
        EXPECT_TRUE(trace_.empty());
    }
    context_.state = GameState::Playing;
    // The first TickWorld brings clock and calendar to 1, so without this call the day, month and
    // year work of tick 0 would be passed over.
    GetWorld().UpdateIfFirstTick();
    EXPECT_FALSE(trace_.empty()) << "a new game gets the updates of tick 0";
    trace_.clear();
    EXPECT_TRUE(TickWorld());
    EXPECT_EQ(GetWorld().GetTickCount(), 1u);
    EXPECT_EQ(GetWorldCalendar().ticks, 1u);
    trace_.clear();
    // The clock is at 1 by now, so calling this again, as after a load in mid-game, does no work
    // twice.
    GetWorld().UpdateIfFirstTick();
    EXPECT_TRUE(trace_.empty()) << "only tick 0 is updated again";
}

TEST_F(WorldFrame, TablesHaveTheirSizesAndAnswers) {
    EXPECT_EQ(GetMobileShipTable().GetMobileShip(19)->GetObjectIndex(), 19);
    // The table holds 20 mobile ships, and an index outside it gives null, which a caller must
    // test for.
    EXPECT_EQ(GetMobileShipTable().GetMobileShip(20), nullptr);
    EXPECT_EQ(GetMobileShipTable().GetMobileShip(-1), nullptr);
    // This getter returns a reference and so has no null to give. The last valid index is used to
    // check the size of the table.
    const CObject& lastFleet = GetFleetTable().GetFleet(edition::kFleetCount - 1);
    EXPECT_EQ(lastFleet.GetObjectIndex(), edition::kFleetCount - 1);
    EXPECT_EQ(lastFleet.GetClassCode(), ClassCode::Fleet);
    EXPECT_EQ(lastFleet.GetNameLength(), 26);
    EXPECT_EQ(GetPersonTable().GetPerson(0).GetNameLength(), 52);
    EXPECT_EQ(GetTownTable().GetAdman().GetClassCode(), ClassCode::Adman);
    EXPECT_EQ(GetWorld().CWorldData::GetClassCode(), ClassCode::World);
    EXPECT_EQ(GetWorld().CWorldData::GetName(), "世界");
    EXPECT_EQ(GetShipTable().GetShip(edition::kShipCount - 1).GetObjectIndex(),
              edition::kShipCount - 1);
}

}  // namespace
}  // namespace nv7
