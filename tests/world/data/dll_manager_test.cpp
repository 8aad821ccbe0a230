#include "world/data/dll_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "edition/edition.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "world/data/authored_world.h"
#include "world/game_seed.h"
#include "world/person/fixed_items.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

// A game folder holding copies of the built libraries (a name of the folder can be given to
// another library to stand in for it).
class DllManagerTest : public ::testing::Test {
protected:
    void Copy(const char* from, const char* to) {
        std::filesystem::copy_file(std::filesystem::path(nv7::test::WorldLibraryDir()) / from,
                                   folder_.Game() / to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    test::TempFolder folder_;
};

TEST_F(DllManagerTest, BothLibrariesAnswerTheFiveLookUps) {
    Copy("World0.DLL", "World0.DLL");
    Copy("World1.DLL", "world1.dll");  // the folder lookup ignores case
    for (const int world : {0, 1}) {
        SCOPED_TRACE(world);
        CDllManager library(world);
        ASSERT_TRUE(library.IsLoaded()) << library.GetProblem();
        EXPECT_NE(library.GetFixFleet(68), nullptr);
        EXPECT_NE(library.GetFixPerson(234), nullptr);
        EXPECT_EQ(library.GetFixPerson(235), nullptr);  // the player's number is a hero's
        EXPECT_NE(library.GetFixForce(24), nullptr);
        EXPECT_EQ(library.GetFixItem(208), nullptr);  // outside the table
        EXPECT_EQ(library.GetFixTown(97), nullptr);

        const std::uint8_t* town = library.GetFixTown(5);
        ASSERT_NE(town, nullptr);
        EXPECT_EQ(0, std::memcmp(town, GetBuiltInTownRecord(world, 5), 132));

        // Every item record of the library is the built-in one of its world.
        for (int item = 0; item < edition::kItemCount; ++item) {
            const SFixedItemRecord a = ParseFixedItemRecord(library.GetFixItem(item));
            const SFixedItemRecord b = GetFixedItemRecord(world, item);
            if constexpr (!edition::kIsBase) {
                ASSERT_STREQ(a.name, b.name) << item;
                ASSERT_EQ(a.flags, b.flags) << item;
                ASSERT_EQ(a.kind, b.kind) << item;
            }
            ASSERT_EQ(a.value, b.value) << item;
            ASSERT_EQ(a.x, b.x) << item;
        }
        EXPECT_TRUE(library.GetProblem().empty()) << library.GetProblem();
        library.Unload();
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_EQ(library.GetFixItem(0), nullptr);
        EXPECT_FALSE(library.GetProblem().empty());
    }
}

TEST_F(DllManagerTest, MissingLibraryOrExportIsReportedNotCalled) {
    CDllManager none(0);
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_NE(none.GetProblem().find("World0.DLL"), std::string::npos);
    EXPECT_EQ(none.GetFixTown(0), nullptr);

    folder_.WriteGameFile("World1.DLL", "not a library");
    CDllManager broken(1);
    EXPECT_FALSE(broken.IsLoaded());
    EXPECT_FALSE(broken.GetProblem().empty());

    Copy("PartialWorld.DLL", "World0.DLL");
    CDllManager partial(0);
    ASSERT_TRUE(partial.IsLoaded()) << partial.GetProblem();
    ASSERT_NE(partial.GetFixTown(0), nullptr);
    EXPECT_EQ(partial.GetFixTown(0)[0], 7);
    EXPECT_EQ(partial.GetFixItem(0), nullptr);
    EXPECT_NE(partial.GetProblem().find("GetFixItemProc"), std::string::npos);
    EXPECT_EQ(partial.GetFixFleet(0), nullptr);
    EXPECT_NE(partial.GetProblem().find("GetFixFleetProc"), std::string::npos);
}

TEST_F(DllManagerTest, ANewGameTakesTheItemsOfTheSeedsLibrary) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition has its start data built in";
    Copy("World1.DLL", "World1.DLL");
    CDllManager library(1);
    ASSERT_TRUE(library.IsLoaded()) << library.GetProblem();
    SGameSeed seed(4);
    seed.library = &library;
    CItemElement items;
    items.NewGame(seed);
    for (const int n : {0, 114, 148, 192, 207}) {
        const SFixedItemRecord fixed = GetFixedItemRecord(1, n);
        EXPECT_EQ(items.GetItem(n).GetName(), fixed.name) << n;
        EXPECT_EQ(items.GetItem(n).GetFlags(), fixed.flags) << n;
    }
    EXPECT_TRUE(items.GetItem(148).IsReserved());
}

}  // namespace
}  // namespace nv7
