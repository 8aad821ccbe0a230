// The seeds of fuzz_sysdata are written by the program's own writer: a record with every field
// set, and damaged copies of it. This keeps them what the writer writes today; with
// NV7_REWRITE_SEEDS=1 in the environment it writes them anew. (The fuzz targets link the
// enhanced edition.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;

// Every field away from its default.
std::string EveryFieldSet() {
    test::TempFolder folder;
    SSystemData& record = GetSystemData();
    record.SetDefaults();
    for (int n = 0; n < 256; ++n) {
        record.SetItem(n);
        record.SetRuin(n);
        record.SetPicture(n);
    }
    for (int hero = 0; hero < 7; ++hero) {
        record.SetHeroCleared(hero, hero % 2 == 0);
        record.UnlockHeroPortraits(hero);
    }
    record.InitVolumesFromMixer(3, 5);
    record.SetMusicOn(false);
    record.SetSoundOn(false);
    record.SetDisplayMode(2);
    record.AddPortraitPoints(12345);
    EXPECT_TRUE(WriteSystemData());
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(folder.UserData() / kSystemDataFileName, bytes));
    record.SetDefaults();
    return bytes;
}

TEST(SystemDataSeeds, AreWhatTheWriterWrites) {
    const std::string whole = EveryFieldSet();
    ASSERT_EQ(whole.size(), 256u);
    std::string foreign = whole;
    foreign[3] = 'x';
    // Bits past each table's end and in the spare bytes, which the reader must not trust.
    std::string stray = whole;
    stray[SSystemData::kRuinsOffset + 3] = static_cast<char>(0xFF);
    stray[SSystemData::kPortraitsOffset + 8] = static_cast<char>(0xFF);
    stray[SSystemData::kMusicOffset] = static_cast<char>(0x7F);
    stray[SSystemData::kSoundOffset] = static_cast<char>(0xF8);
    stray[SSystemData::kClearedOffset + 1] = static_cast<char>(0xFF);
    for (std::size_t i = SSystemData::kPortraitsOffset + 9; i < stray.size(); ++i)
        stray[i] = static_cast<char>(i);
    const struct {
        const char* name;
        std::string bytes;
    } seeds[] = {
        {"every_field", whole},
        {"every_field_foreign", foreign},
        {"every_field_cut_short", whole.substr(0, 255)},
        {"every_field_with_tail", whole + std::string(16, '\x5A')},
        {"every_field_stray_bits", stray},
    };
    const fs::path corpus = fs::path(nv7::test::FuzzCorpusDir()) / "sysdata";
    const char* rewrite = std::getenv("NV7_REWRITE_SEEDS");
    for (const auto& seed : seeds) {
        if (rewrite != nullptr && std::string(rewrite) == "1") {
            std::ofstream(corpus / seed.name, std::ios::binary) << seed.bytes;
        }
        std::string stored;
        ASSERT_TRUE(platform::ReadWholeFile(corpus / seed.name, stored)) << seed.name;
        EXPECT_EQ(stored, seed.bytes) << seed.name << " (NV7_REWRITE_SEEDS=1 writes it anew)";
    }
}

}  // namespace
}  // namespace nv7
