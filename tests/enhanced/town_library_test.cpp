/*
 * Checks that a new game takes its towns from the seed's library and, town by town, uses the
 * built-in data where the library gives no answer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "world/data/authored_world.h"
#include "world/data/dll_manager.h"
#include "world/game_seed.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

TEST(TownLibrary, ANewGameTakesTheTownsOfTheSeedsLibraryAndFallsBackOnTheBuiltInOnes) {
    // A library that answers only town 0, with an empty record.
    test::TempFolder folder;
    // The copy must be in place under this name first, because the manager for number 0 loads it
    // on construction.
    std::filesystem::copy_file(
        std::filesystem::path(nv7::test::WorldLibraryDir()) / "PartialWorld.DLL",
        folder.Game() / "World0.DLL");
    CDllManager library(0);
    ASSERT_TRUE(library.IsLoaded()) << library.GetProblem();
    SGameSeed seed(0);
    seed.library = &library;
    CTownElement towns;
    towns.NewGame(seed);
    // An empty record still counts as an answer, so town 0 is not replaced by the built-in one.
    EXPECT_FALSE(towns.GetTown(0).IsInUse());
    EXPECT_EQ(towns.GetTown(0).GetPosition(), (SWorldPoint{0, 0}));
    EXPECT_EQ(towns.GetTown(1).GetPosition(), GetBuiltInTownPosition(1));
    EXPECT_TRUE(towns.GetTown(1).IsInUse());
}

}  // namespace
}  // namespace nv7
