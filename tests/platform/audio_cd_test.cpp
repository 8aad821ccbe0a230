// CD audio from a disc folder on the headless audio: the folder found by its label in any letter
// case, tracks played, queued, paused and stopped, and positions on the fake clock.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/cd_audio.h"
#include "platform/clock.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/wave_writer.h"

namespace nv7::platform {
namespace {

class CdAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFakeClock(100);
        ASSERT_TRUE(CdAudioInitialize());
    }
    void TearDown() override {
        CdAudioTerminate();
        UseRealClock();
    }
    // A track of `seconds` at 1000 frames a second.
    void WriteTrack(const std::string& name, double seconds) const {
        pack::PcmSound sound;
        sound.rate = 1000;
        sound.bits = 8;
        pack::AppendSilence(sound, seconds);
        const pack::Bytes bytes = pack::WriteWav(sound);
        folder.WriteGameFile(name, std::string(bytes.begin(), bytes.end()));
    }
    static CdPlayPosition Position(int disc) {
        CdPlayPosition position;
        EXPECT_TRUE(CdAudioGetPlayingPos(disc, position));
        return position;
    }

    test::HeadlessPlatform headless;
    test::TempFolder folder;
};

TEST_F(CdAudioTest, TheDiscIsAFolderNamedByItsLabel) {
    EXPECT_EQ(CdAudioOpen("NV7ZT"), kNoDisc);
    WriteTrack("nv7zt/track02.wav", 1);
    EXPECT_EQ(FindDiscFolder("NV7ZT"), folder.Game() / "nv7zt");
    for (const char* label : {"", ".", "..", "nv7zt/", "../game/nv7zt", "NV7"})
        EXPECT_FALSE(FindDiscFolder(label).has_value()) << label;
    const int disc = CdAudioOpen("NV7ZT");
    ASSERT_NE(disc, kNoDisc);
    EXPECT_FALSE(CdAudioPlayTrack(disc, 3, false));  // no such track
    EXPECT_FALSE(CdAudioPlayTrack(kNoDisc, 2, false));
    EXPECT_TRUE(CdAudioPlayTrack(disc, 2, false));
    EXPECT_TRUE(CdAudioIsPlaying(disc));
    CdAudioClose(disc);
    EXPECT_FALSE(CdAudioIsPlaying(disc));
    EXPECT_TRUE(MixerVoices().empty());
}

TEST_F(CdAudioTest, TracksPlayFollowPauseAndReportTheirPosition) {
    WriteTrack("Disc/Track02.WAV", 1.0);
    WriteTrack("Disc/03.wav", 70.0);
    const int disc = CdAudioOpen("disc");
    ASSERT_TRUE(CdAudioPlayTrack(disc, 2, false));
    ASSERT_TRUE(CdAudioNextPlayTrack(disc, 3, true));
    AdvanceFakeClock(1500);
    CdPlayPosition position = Position(disc);
    EXPECT_EQ(position.track, 3);
    EXPECT_EQ(position.seconds, 0);
    EXPECT_EQ(position.frames, 37);  // half a second in 1/75 s
    AdvanceFakeClock(60'800);
    position = Position(disc);
    EXPECT_EQ(position.minutes, 1);
    EXPECT_EQ(position.seconds, 1);
    EXPECT_EQ(position.frames, 22);
    EXPECT_EQ(position.Packed(), 0x16010103u);

    ASSERT_TRUE(CdAudioPause(disc));
    EXPECT_FALSE(CdAudioIsPlaying(disc));
    AdvanceFakeClock(5000);
    EXPECT_EQ(Position(disc).seconds, 1);
    ASSERT_TRUE(CdAudioResume(disc));
    AdvanceFakeClock(9000);  // the track loops at 70 s
    EXPECT_EQ(Position(disc).minutes, 0);
    EXPECT_TRUE(CdAudioIsPlaying(disc));

    // A stop with a fade lets the track sound on a while; a plain one ends it at once.
    ASSERT_TRUE(CdAudioStop(disc, 500));
    AdvanceFakeClock(400);
    EXPECT_TRUE(CdAudioIsPlaying(disc));
    AdvanceFakeClock(100);
    EXPECT_FALSE(CdAudioIsPlaying(disc));
    ASSERT_TRUE(CdAudioPlayTrack(disc, 2, true));
    ASSERT_TRUE(CdAudioStop(disc, 0));
    EXPECT_FALSE(CdAudioIsPlaying(disc));
    CdPlayPosition none;
    EXPECT_FALSE(CdAudioGetPlayingPos(disc, none));

    // Queued with nothing playing, a track starts at once.
    ASSERT_TRUE(CdAudioNextPlayTrack(disc, 2, false));
    EXPECT_EQ(Position(disc).track, 2);
}

TEST_F(CdAudioTest, AStartThatFailsOpensNoDisc) {
    WriteTrack("NV7/track02.wav", 1);
    CdAudioTerminate();
    ScriptCdAudioFailure();
    EXPECT_FALSE(CdAudioInitialize());
    EXPECT_EQ(CdAudioOpen("NV7"), kNoDisc);
    ASSERT_TRUE(CdAudioInitialize());
    EXPECT_NE(CdAudioOpen("NV7"), kNoDisc);
}

}  // namespace
}  // namespace nv7::platform
