/*
 * Starts new games from a temporary game folder and compares the resulting world with the records
 * it should come from. A test first puts library files into the folder, or none, then calls
 * Start(hero), which refills the global force, fleet, ship, item and person tables that the checks
 * read. Whatever stopped a library from being used is read back as text from GetStartDataProblem,
 * while the built-in records take its place. A later Start in the same test replaces the world of
 * the one before, so expectations must be checked before the next call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "tests/world/new_game_fixture.h"
#include "world/data/dll_manager.h"
#include "world/data/fixed_start_records.h"
#include "world/person/item.h"
#include "world/person/person.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"

namespace nv7 {
namespace {

// A game folder that holds copies of the built world data libraries.
class NewGameLibraryTest : public test::NewGameTest {
protected:
    void Copy(const char* from, const char* to) {
        // The source and target names are separate so that one library can be placed under the
        // name of another. A file already there is replaced, and a missing source throws, which
        // fails the test.
        std::filesystem::copy_file(std::filesystem::path(nv7::test::WorldLibraryDir()) / from,
                                   folder_.Game() / to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Only the hero is set in the summary, so for the same hero it adds no difference of its own
    // and a byte comparison of two results is about the world.
    std::vector<std::uint8_t> SavedWorld(int hero) {
        SSaveSummary summary;
        summary.hero = hero;
        return SaveWorldToBytes(summary, false);
    }
    test::TempFolder folder_;
};

TEST_F(NewGameLibraryTest, TheLibrariesAndTheBuiltInTablesAgree) {
    Copy("World0.DLL", "World0.DLL");
    Copy("World1.DLL", "World1.DLL");
    for (const int world : {0, 1}) {
        SCOPED_TRACE(world);
        // The manager lives for one pass of the loop, so it is gone before the library files are
        // deleted further down.
        CDllManager library(world);
        ASSERT_TRUE(library.IsLoaded()) << library.GetProblem();
        for (int n = 0; n < edition::kFleetCount; ++n)
            ASSERT_EQ(0, std::memcmp(library.GetFixFleet(n), GetBuiltInFleetRecord(world, n),
                                     kFleetFixedBytes))
                << n;
        for (int n = 0; n < edition::kPersonCount; ++n)
            ASSERT_EQ(0, std::memcmp(library.GetFixPerson(n), GetBuiltInPersonRecord(world, n),
                                     kPersonFixedBytes))
                << n;
        for (int n = 0; n < edition::kForceCount; ++n)
            ASSERT_EQ(0, std::memcmp(library.GetFixForce(n), GetBuiltInForceRecord(world, n),
                                     kForceFixedBytes))
                << n;
        // One past the last fleet and a negative force index both have to give null rather than a
        // neighbouring record.
        EXPECT_EQ(library.GetFixFleet(edition::kFleetCount), nullptr);
        EXPECT_EQ(library.GetFixForce(-1), nullptr);
    }

    // A new game from the library is the new game from the built-in tables.
    for (const int hero : {2, 5}) {
        SCOPED_TRACE(hero);
        Start(hero);
        EXPECT_EQ(GetStartDataProblem(), "");
        const auto withLibrary = SavedWorld(hero);
        // Each pass deletes its own hero's library, so the two heroes must belong to different
        // worlds: hero 5's first start still has to find its file after hero 2's pass.
        std::filesystem::remove(folder_.Game() / WorldLibraryName(WorldOfHero(hero)));
        Start(hero);
        EXPECT_NE(GetStartDataProblem().find("not in the game folder"), std::string::npos);
        EXPECT_EQ(SavedWorld(hero), withLibrary);
    }
}

TEST_F(NewGameLibraryTest, ALibraryWithoutTheLookUpsIsReportedAndTheBuiltInRecordsServe) {
    Copy("PartialWorld.DLL", "World0.DLL");
    Start(0);
    EXPECT_NE(GetStartDataProblem().find("GetFixFleetProc"), std::string::npos)
        << GetStartDataProblem();
    for (int n = 0; n < edition::kFleetCount; ++n) {
        // The raw built-in bytes are parsed first because GetWorldFleetRecord returns parsed
        // fields. The span has a fixed extent, so the count passed must be exactly
        // kFleetFixedBytes.
        const SFixedFleetRecord built =
            ParseFixedFleetRecord(std::span<const std::uint8_t, kFleetFixedBytes>(
                GetBuiltInFleetRecord(0, n), kFleetFixedBytes));
        EXPECT_EQ(GetWorldFleetRecord(0, n).commander, built.commander) << n;
        EXPECT_EQ(GetWorldFleetRecord(0, n).town, built.town) << n;
    }
    EXPECT_TRUE(GetForceTable().GetForce(0).IsInUse());
    EXPECT_EQ(GetFleetTable().GetFleet(0).GetCommanderIndex(), 0);
}

TEST_F(NewGameLibraryTest, HeroesThreeAndFourStartInDifferentWorlds) {
    Start(3);
    EXPECT_TRUE(GetForceTable().GetForce(3).IsInUse());
    EXPECT_FALSE(GetForceTable().GetForce(20).IsInUse());
    EXPECT_EQ(GetForceTable().GetForce(0).GetLeaderIndex(), 0);
    // No reset comes between the two starts: force 3, in use a moment ago, must be cleared by the
    // second one.
    Start(4);
    EXPECT_FALSE(GetForceTable().GetForce(3).IsInUse());
    EXPECT_TRUE(GetForceTable().GetForce(20).IsInUse());
    EXPECT_NE(GetForceTable().GetForce(0).GetLeaderIndex(), 0);
    // GetFixedFleetRecord takes no world number; it has to follow the world of the latest start.
    EXPECT_EQ(GetFixedFleetRecord(4).town, GetFleetTable().GetFleet(4).GetTownIndex());
}

TEST_F(NewGameLibraryTest, TheStoryStartsOfHeroesFourToSix) {
    // Heroes 4-6: item 32 is in person 19's equipment.
    for (const int hero : {4, 5, 6}) {
        SCOPED_TRACE(hero);
        Start(hero);
        EXPECT_EQ(GetItemTable().GetItem(32).GetOwner(), SItemOwner(SItemOwner::Person, 19));
    }
    Start(3);
    EXPECT_NE(GetItemTable().GetItem(32).GetOwner().kind, SItemOwner::Person);

    // Hero 6 knows the leader of force 19 well from the start.
    Start(6);
    EXPECT_EQ(GetPersonTable()
                  .GetPersonRecord(GetForceTable().GetForce(19).GetLeaderIndex())
                  ->GetFamiliarity(),
              2);

    // Hero 5 starts with proxy fleet 68, formed in his town from fleet 34, which is gone.
    Start(5);
    // The fixed record still tells what fleet 34 was made of after the live fleet has been
    // emptied, so the proxy is compared with it.
    const SFixedFleetRecord& template34 = GetFixedFleetRecord(34);
    const CFleet& proxy = GetFleetTable().GetFleet(68);
    const CFleet& gone = GetFleetTable().GetFleet(34);
    const int t = GetFleetTable().GetFleet(5).GetTownIndex();
    EXPECT_TRUE(proxy.IsInUse());
    EXPECT_EQ(proxy.GetCommanderIndex(), template34.commander);
    EXPECT_TRUE(proxy.HasOutsideCommander());
    EXPECT_EQ(proxy.GetTownIndex(), t);
    EXPECT_EQ(proxy.GetPosition(), GetTownTable().GetTown(t).GetArrivalPoint());
    EXPECT_EQ(proxy.GetOrder(), 1);
    EXPECT_EQ(proxy.GetOrderTarget(), t);
    EXPECT_TRUE(proxy.TestFlag(CFleet::kKnown));
    // Hero 5's second ship took record 8; the proxy fleet's copies follow from 9.
    EXPECT_EQ(GetFleetTable().GetFleet(5).GetShipIndex(1), 8);
    int record = 9;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const int g = template34.ships[static_cast<std::size_t>(place)];
        // Empty places use up no ship record. With ships in places 0 and 2 only, the proxy would
        // hold record 9 in place 0 and record 10 in place 2.
        if (g == edition::kShipNone) continue;
        ASSERT_EQ(proxy.GetShipIndex(place), record);
        const CShip& copy = GetShipTable().GetShip(record++);
        EXPECT_EQ(copy.GetTypeNumber(), GetShipTable().GetShip(g).GetTypeNumber());
        EXPECT_EQ(copy.GetDockTown(), edition::kTownNone);
    }
    EXPECT_FALSE(gone.IsInUse());
    EXPECT_TRUE(gone.TestFlag(CFleet::kWipedOut));
    EXPECT_EQ(gone.FindEmptySlot(), 0);
    // Its captain has only changed fleets.
    EXPECT_EQ(GetPersonTable().GetPersonRecord(template34.commander)->GetCondition(), 0);
    EXPECT_EQ(GetPersonTable().GetPersonRecord(template34.commander)->GetForce(), 13);
    // Hero 4 records no departure.
    Start(4);
    EXPECT_EQ(GetFleetTable().GetPlayerFleetData().GetDepartureTick(), -1);
}

}  // namespace
}  // namespace nv7
