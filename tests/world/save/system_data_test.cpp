/*
 * Checks the 256-byte system data record, both as a lone SSystemData and as the shared one that
 * ReadSystemData and WriteSystemData move between memory and disk. The disk tests create a
 * TempFolder before they read or write, and they change the shared record first to tell a real
 * read from a value left in memory. The others look at Raw where the position of a bit or byte
 * matters, since that is what the file holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file.h"
#include "support/temp_folder.h"
#include "world/save/save_header.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;

TEST(SystemData, BuiltInDefaults) {
    SSystemData data;
    const auto& raw = data.Raw();
    EXPECT_TRUE(SignatureMatches(raw, kSaveLayout));
    // The version is stored low byte first: 0 and 1 give 0 + 1 * 256 = 256.
    EXPECT_EQ(raw[kSaveLayout.versionOffset] | (raw[kSaveLayout.versionOffset + 1] << 8), 256);
    const std::uint8_t portraits[9] = {0x80, 0xC6, 0xFF, 0x77, 0x80, 0xFF, 0x7E, 0x50, 0x01};
    // The portrait bits take the nine bytes 74 to 82, which is why the zero count below begins at
    // 83.
    EXPECT_TRUE(std::equal(portraits, portraits + 9, raw.begin() + 74));
    EXPECT_TRUE(data.IsMusicOn());
    EXPECT_TRUE(data.IsSoundOn());
    EXPECT_EQ(data.GetMusicVolume(), 7);
    EXPECT_EQ(data.GetSoundVolume(), 7);
    EXPECT_EQ(data.GetDisplayMode(), 0);
    EXPECT_FALSE(data.AnyHeroCleared());
    EXPECT_EQ(std::count(raw.begin() + 83, raw.end(), 0), 256 - 83);
}

TEST(SystemData, ReadTakesOnlyAWholeRecordWithTheSignature) {
    test::TempFolder folder;
    SSystemData changed;
    changed.SetDisplayMode(2);
    const std::string good(changed.Raw().begin(), changed.Raw().end());
    std::string foreign = good;
    foreign[0] = 'X';
    struct Case {
        const char* name;
        std::string contents;
        int displayMode;
    } cases[] = {
        {"whole", good, 2},
        {"longer than a record", good + "tail", 2},
        {"one byte short", good.substr(0, 255), 0},
        {"empty", "", 0},
        {"foreign", foreign, 0},
    };
    for (const Case& c : cases) {
        folder.WriteGameFile("SAVEDATA.NV7", c.contents);
        // Mode 1 is neither the file's 2 nor the default 0, so the result tells a record that was
        // taken from a reset to the defaults, and both from a read that changed nothing.
        GetSystemData().SetDisplayMode(1);
        ReadSystemData();
        EXPECT_EQ(GetSystemData().GetDisplayMode(), c.displayMode) << c.name;
    }
    fs::remove(folder.Game() / "SAVEDATA.NV7");
    GetSystemData().SetDisplayMode(1);
    ReadSystemData();
    EXPECT_EQ(GetSystemData().GetDisplayMode(), 0) << "missing";
}

TEST(SystemData, WriteGoesToTheUserFolderAndReportsFailure) {
    test::TempFolder folder;
    // Nothing is on the disk yet, so this brings the shared record to its defaults, whatever an
    // earlier test left in it.
    ReadSystemData();
    GetSystemData().SetMusicVolume(3);
    ASSERT_TRUE(WriteSystemData());
    EXPECT_EQ(fs::file_size(folder.UserData() / "savedata.nv7"), 256u);
    // Wipes the 3 from memory, so that it can only come back from the file.
    GetSystemData().SetDefaults();
    ReadSystemData();
    EXPECT_EQ(GetSystemData().GetMusicVolume(), 3);

    fs::remove(folder.UserData() / "savedata.nv7");
    // A folder that is not empty stands where the file should go and cannot be replaced by it, so
    // the write must fail.
    fs::create_directories(folder.UserData() / "savedata.nv7" / "inside");
    EXPECT_FALSE(WriteSystemData());
}

TEST(SystemData, VolumesSwitchesAndPoints) {
    SSystemData data;
    data.SetMusicVolume(2);
    data.SetMusicOn(false);
    EXPECT_EQ(data.GetMusicVolume(), 2);
    EXPECT_FALSE(data.IsMusicOn());
    // The top bit marks the music as off, and the low bits hold the distance from full volume: 7 -
    // 2 = 5.
    EXPECT_EQ(data.Raw()[56], 0x80 | 5);
    data.SetSoundVolume(9);
    // A volume above 7 is cut to 7.
    EXPECT_EQ(data.GetSoundVolume(), 7);

    data.InitVolumesFromMixer(4, 1);
    EXPECT_EQ(data.GetMusicVolume(), 4);
    EXPECT_EQ(data.GetSoundVolume(), 1);
    EXPECT_FALSE(data.IsMusicOn()) << "the switch keeps its bit";
    data.InitVolumesFromMixer(6, 6);
    EXPECT_EQ(data.GetMusicVolume(), 4) << "the mixer is asked on the first run only";

    data.AddPortraitPoints(30);
    data.SpendPortraitPoints(50);
    // Spending more than there is stops at 0, while adding has no such stop: 65535 + 2 = 65537
    // leaves 1 in 16 bits.
    EXPECT_EQ(data.GetPortraitPoints(), 0);
    data.AddPortraitPoints(65535);
    data.AddPortraitPoints(2);
    EXPECT_EQ(data.GetPortraitPoints(), 1) << "16-bit points wrap";
}

TEST(SystemData, HeroesClearedAndTheirPortraits) {
    SSystemData data;
    const int heroes = edition::kHeroCount;
    for (int h = 0; h < heroes; ++h) {
        EXPECT_FALSE(data.AllHeroesCleared());
        // Only hero 0 is cleared fairly, so one fair clear exists but not a full set.
        data.SetHeroCleared(h, h == 0);
    }
    EXPECT_TRUE(data.AllHeroesCleared());
    EXPECT_TRUE(data.AnyFairClear());
    EXPECT_FALSE(data.AllFairClears());

    data.UnlockHeroPortraits(4);
    // Copies of the raw bytes are compared, so a change to some other field would be noticed as
    // well.
    const auto once = data.Raw();
    data.UnlockHeroPortraits(6);
    for (int p : {4, 31, 38, 65, 66, 67, 68, 6, 25, 36, 56, 57})
        EXPECT_TRUE(data.HasPortrait(p)) << p;
    data.UnlockHeroPortraits(6);
    data.UnlockHeroPortraits(4);
    // Hero 6 has added portraits since the first copy was taken, so the bytes must differ.
    EXPECT_NE(data.Raw(), once);
    const auto twice = data.Raw();
    data.UnlockHeroPortraits(4);
    EXPECT_EQ(data.Raw(), twice) << "setting a bit twice changes nothing";
    EXPECT_FALSE(data.HasPortrait(71));
}

}  // namespace
}  // namespace nv7
