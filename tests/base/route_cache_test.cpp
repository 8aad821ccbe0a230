// The base edition's table of shortest routes between every pair of towns: where each pair's
// record lies, the file Route.nv7 that keeps it between runs, and what the program does with a
// file it cannot take or cannot write.
#include "world/routes/route_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/folders.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/route_cache_damage.h"
#include "world/game_seed.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

static_assert(pack::kRouteCacheBytes == kRouteCacheBytes);
static_assert(pack::kRouteCacheRecords == static_cast<std::size_t>(kRouteRecordCount));

// A run of the program as far as the network goes: the route network built afresh, reading or
// writing Route.nv7 in the temporary user folder.
class RouteCacheTest : public ::testing::Test {
protected:
    static void Run() {
        GetTownRoute().Reset();
        GetTownRoute().Build();
    }
    std::filesystem::path CacheFile() const { return folder_.UserData() / "Route.nv7"; }
    std::vector<std::uint8_t> ReadCache() const {
        std::string text;
        EXPECT_TRUE(platform::ReadWholeFile(CacheFile(), text));
        return {text.begin(), text.end()};
    }
    void WriteCache(const std::vector<std::uint8_t>& bytes) const {
        ASSERT_TRUE(platform::WriteWholeFile(CacheFile(), bytes.data(), bytes.size()));
    }

    test::TempFolder folder_;
};

TEST(RoutePairIndex, RecordsOfThePairs) {
    EXPECT_EQ(TownPairIndex(0, 1), 1);
    EXPECT_EQ(TownPairIndex(1, 0), 1);
    EXPECT_EQ(TownPairIndex(0, 85), 85);
    EXPECT_EQ(TownPairIndex(1, 2), 86);
    EXPECT_EQ(TownPairIndex(84, 85), 3655);
    EXPECT_EQ(TownPairIndex(3, 3), -1);
    EXPECT_EQ(TownPairIndex(-1, 3), -1);
    EXPECT_EQ(TownPairIndex(3, 86), -1);
    // Every pair has a record of its own among 1 to 3,655.
    std::vector<bool> used(kRouteRecordCount, false);
    for (int i = 0; i < kRouteTownCount; ++i) {
        for (int j = i + 1; j < kRouteTownCount; ++j) {
            const int r = TownPairIndex(i, j);
            ASSERT_GE(r, 1);
            ASSERT_LE(r, 3655);
            ASSERT_FALSE(used[static_cast<std::size_t>(r)]) << i << "-" << j;
            used[static_cast<std::size_t>(r)] = true;
        }
    }
}

TEST_F(RouteCacheTest, AFirstRunComputesAndWritesTheTableTheNextRunsReadIt) {
    Run();
    EXPECT_EQ(GetRouteCache().GetSearchCount(), 3655);
    EXPECT_TRUE(GetRouteCache().WroteFile());
    const auto written = ReadCache();
    ASSERT_EQ(written.size(), kRouteCacheBytes);
    // Record 0 and records 3,656 to 3,697 stand for no pair and stay empty.
    for (int r : {0, 3656, 3697}) {
        const std::uint8_t* record = written.data() + r * kRouteRecordBytes;
        EXPECT_EQ(record[kRouteRecordLinks], 0) << r;
        for (int k = 0; k < kRouteRecordLinks; ++k)
            EXPECT_EQ(record[k], kNoRouteLink) << r;
    }
    const STownAccess first = GetRouteCache().GetRecord(12, 40);

    // The next run reads the file and searches nothing.
    Run();
    EXPECT_EQ(GetRouteCache().GetSearchCount(), 0);
    EXPECT_FALSE(GetRouteCache().WroteFile());
    EXPECT_EQ(GetRouteCache().GetRecord(12, 40).segments, first.segments);

    // Computed again, the table is the same to the byte.
    std::filesystem::remove(CacheFile());
    Run();
    EXPECT_EQ(GetRouteCache().GetSearchCount(), 3655);
    EXPECT_EQ(ReadCache(), written);
}

TEST_F(RouteCacheTest, TheFirstNewGameOfARunWritesTheCacheTheNextRunReadsIt) {
    ScopedWorldServices quiet({});
    GetTownRoute().Reset();  // a run that has not built the network yet
    GetWorld().NewGame(SGameSeed(0));
    EXPECT_EQ(GetRouteCache().GetSearchCount(), 3655);
    ASSERT_TRUE(std::filesystem::exists(CacheFile()));
    // Later new games of the same run leave the table and the file alone.
    std::filesystem::remove(CacheFile());
    GetWorld().NewGame(SGameSeed(1));
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    // The next run writes it again, and the run after that reads it without a search.
    GetTownRoute().Reset();
    GetWorld().NewGame(SGameSeed(2));
    EXPECT_TRUE(std::filesystem::exists(CacheFile()));
    GetTownRoute().Reset();
    GetWorld().NewGame(SGameSeed(3));
    EXPECT_EQ(GetRouteCache().GetSearchCount(), 0);
    EXPECT_GT(GetRouteCache().GetRecord(12, 40).GetCount(), 1);
}

TEST_F(RouteCacheTest, ADamagedFileIsComputedAfreshAndRewritten) {
    Run();
    const auto sound = ReadCache();
    struct Case {
        pack::RouteCacheDamage damage;
        const char* name;
    };
    const Case cases[] = {
        {pack::RouteCacheDamage::Short, "short"},
        {pack::RouteCacheDamage::Long, "long"},
        {pack::RouteCacheDamage::BadLinkByte, "bad link byte"},
        {pack::RouteCacheDamage::CountAbove, "count 29"},
        {pack::RouteCacheDamage::BrokenChain, "broken chain"},
    };
    for (const Case& c : cases) {
        const auto damaged = pack::DamageRouteCache(sound, c.damage);
        ASSERT_NE(damaged, sound) << c.name;
        RouteCacheRecords records;
        std::string problem;
        EXPECT_FALSE(ParseRouteCache(damaged, GetBaseLinkEnds(), records, &problem)) << c.name;
        EXPECT_FALSE(problem.empty()) << c.name;
        WriteCache(damaged);
        Run();
        EXPECT_EQ(GetRouteCache().GetSearchCount(), 3655) << c.name;
        EXPECT_EQ(ReadCache(), sound) << c.name;
    }
    // A link byte past the count that is not the none value, and links in a record that stands
    // for no pair, are refused as well.
    auto trailing = sound;
    trailing[1 * kRouteRecordBytes + kRouteRecordLinks - 1] = 5;
    auto noPair = sound;
    noPair[0] = 0;
    noPair[kRouteRecordLinks] = 1;
    RouteCacheRecords records;
    EXPECT_FALSE(ParseRouteCache(trailing, GetBaseLinkEnds(), records));
    EXPECT_FALSE(ParseRouteCache(noPair, GetBaseLinkEnds(), records));
    EXPECT_TRUE(records.empty());
    ASSERT_TRUE(ParseRouteCache(sound, GetBaseLinkEnds(), records));
    EXPECT_EQ(MakeRouteCacheImage(records), sound);
}

TEST_F(RouteCacheTest, AFolderThatCannotBeWrittenLeavesTheComputedTableInUse) {
    // The user folder lies below a plain file: nothing can be made or written there.
    const auto blocker = folder_.Path() / "blocker";
    std::ofstream(blocker) << "x";
    platform::SetUserDataFolder(blocker / "user");
    Run();
    EXPECT_EQ(GetRouteCache().GetSearchCount(), 3655);
    EXPECT_FALSE(GetRouteCache().WroteFile());
    EXPECT_TRUE(GetTownRoute().IsBuilt());
    EXPECT_GT(GetRouteCache().GetRecord(12, 40).GetCount(), 1);
    EXPECT_TRUE(AreTownsLinked(3, 5));
}

// A damaged file the user made read-only is kept, whoever runs the program: the table is
// worked out and used, and standard error names the file.
TEST_F(RouteCacheTest, AReadOnlyDamagedFileIsKeptAndTheComputedTableUsed) {
    Run();
    const auto damaged = pack::DamageRouteCache(ReadCache(), pack::RouteCacheDamage::Short);
    WriteCache(damaged);
    std::filesystem::permissions(CacheFile(), std::filesystem::perms(0444));
    testing::internal::CaptureStderr();
    Run();
    const std::string standardError = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GetRouteCache().GetSearchCount(), 3655);
    EXPECT_FALSE(GetRouteCache().WroteFile());
    EXPECT_TRUE(AreTownsLinked(3, 5));
    EXPECT_EQ(ReadCache(), damaged);
    EXPECT_EQ(std::filesystem::status(CacheFile()).permissions(), std::filesystem::perms(0444));
    EXPECT_NE(standardError.find(CacheFile().string() + ": Permission denied"), std::string::npos)
        << standardError;
}

TEST_F(RouteCacheTest, LinkedTownsAreThoseWhoseShortestRouteIsOneLink) {
    Run();
    // Link 162 is stored as 5-3; the route between 3 and 5 is filed under (3, 5) all the same.
    ASSERT_EQ(GetRouteSegment(162)->GetTownA(), 5);
    ASSERT_EQ(GetRouteSegment(162)->GetTownB(), 3);
    const STownAccess& route = GetRouteCache().GetRecord(5, 3);
    EXPECT_EQ(&route, &GetRouteCache().GetRecord(3, 5));
    ASSERT_EQ(route.GetCount(), 1);
    EXPECT_EQ(route.GetSegment(0), 162);
    EXPECT_TRUE(AreTownsLinked(5, 3));
    // Link 35 joins towns 19 and 22 directly, but the shortest route between them runs through
    // a third town: they are not linked.
    ASSERT_EQ(GetRouteSegment(35)->GetTownA(), 19);
    ASSERT_EQ(GetRouteSegment(35)->GetTownB(), 22);
    EXPECT_GT(GetRouteCache().GetRecord(19, 22).GetCount(), 1);
    EXPECT_FALSE(AreTownsLinked(19, 22));
    EXPECT_FALSE(AreTownsLinked(7, 7));
    EXPECT_FALSE(AreTownsLinked(7, 86));
    EXPECT_EQ(GetRouteCache().GetRecord(7, 7).GetCount(), 0);
    // Every link joins its towns by some route; most of them are the link itself.
    int linked = 0;
    for (int k = 0; k < kRouteLinkCount; ++k) {
        const SRouteSegment& link = *GetRouteSegment(k);
        EXPECT_GE(GetRouteCache().GetRecord(link.GetTownA(), link.GetTownB()).GetCount(), 1) << k;
        linked += AreTownsLinked(link.GetTownA(), link.GetTownB()) ? 1 : 0;
    }
    EXPECT_GT(linked, kRouteLinkCount / 2);
}

}  // namespace
}  // namespace nv7::base
