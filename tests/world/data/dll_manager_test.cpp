#include "world/data/dll_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "edition/edition.h"
#include "support/flip_bits.h"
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

// A library is tried in a child process first: one cut short or with flipped bits is refused
// there (or, when the damage is harmless, loads and serves in this process too); one whose code
// crashes, or whose look-up answers where no record lies, ends the child, not this process.
class WorldLibraryTrialTest : public DllManagerTest {
protected:
    using Bytes = std::vector<char>;
    static Bytes Read(const char* name) {
        std::ifstream in(std::filesystem::path(nv7::test::WorldLibraryDir()) / name,
                         std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const Bytes& bytes) {
        std::ofstream(folder_.Game() / "World0.DLL", std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(WorldLibraryTrialTest, ASoundLibraryPassesAndAMissingOneIsNamed) {
    EXPECT_NE(TryWorldLibrary(0).find("World0.DLL: not in the game folder"), std::string::npos);
    Copy("World0.DLL", "World0.DLL");
    EXPECT_EQ(TryWorldLibrary(0), "");
}

TEST_F(WorldLibraryTrialTest, ALibraryCutShortIsRefusedAtEveryLength) {
    const Bytes whole = Read("World0.DLL");
    ASSERT_GT(whole.size(), 8192u);
    // Every 512 bytes (the check alone is tested at every 64), and the lengths a damaged copy
    // was once found at.
    std::set<std::size_t> lengths{1000, 20000, 50000, 66984, whole.size() - 1};
    for (std::size_t n = 1; n < whole.size(); n += 512)
        lengths.insert(n);
    for (const std::size_t n : lengths) {
        if (n >= whole.size()) continue;
        Write(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
        const std::string problem = TryWorldLibrary(0);
        EXPECT_NE(problem.find("World0.DLL: cannot be loaded"), std::string::npos)
            << n << ": " << problem;
    }
}

TEST_F(WorldLibraryTrialTest, FlippedBitsAreRefusedOrHarmless) {
    const Bytes whole = Read("World0.DLL");
    std::mt19937 random(7);
    int refused = 0;
    constexpr int kCopies = 40;
    for (int copy = 0; copy < kCopies; ++copy) {
        Bytes damaged = whole;
        // Half the copies take their flips in the loaded part only (headers, tables, code and
        // data), where the loader and the look-ups meet them.
        test::FlipBits(damaged, copy % 2 == 0 ? 0x11000 : damaged.size(), 64, random);
        Write(damaged);
        const std::string problem = TryWorldLibrary(0);
        if (!problem.empty()) {
            EXPECT_NE(problem.find("World0.DLL"), std::string::npos) << problem;
            ++refused;
            continue;
        }
        // What passed the trial loads and serves here as a new game asks.
        CDllManager library(0);
        ASSERT_TRUE(library.IsLoaded()) << copy << ": " << library.GetProblem();
        for (const SWorldLookUp& lookUp : WorldLookUps()) {
            for (int n = 0; n < lookUp.count; ++n)
                (void)(library.*lookUp.get)(n);
        }
    }
    EXPECT_GT(refused, 0);
}

TEST_F(WorldLibraryTrialTest, ACrashInTheLibrarysCodeEndsTheTrialNotTheProgram) {
    struct Case {
        const char* library;
        const char* reason;
    };
    const Case cases[] = {
        {"CrashingWorld.DLL", "World0.DLL: cannot be loaded: it stopped with signal 11"},
        {"StrayWorld.DLL", "World0.DLL: cannot be loaded: it stopped with signal 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        Copy(c.library, "World0.DLL");
        EXPECT_NE(TryWorldLibrary(0).find(c.reason), std::string::npos) << TryWorldLibrary(0);
    }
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
