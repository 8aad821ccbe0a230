// Music: a disc track when the disc is there, else the music archive's entry, both driven alike
// by play, restart, queue, pause, stop and the position; the music switch and volume of the
// system data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/cd_audio.h"
#include "platform/audio/mixer.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/title_screen.h"
#include "ui/sound_fixture.h"

namespace nv7 {
namespace {

class SoundMusicTest : public test::SoundTest {
protected:
    // Starts with the disc or without it, the packs always there.
    void StartWith(bool disc) {
        WritePacks();
        // The tests run with the disc first and then without it in the same game folder, so the
        // tracks of the first pass must go or the second would find a disc again. All files have
        // to be in place before Start, since the disc handle is checked right after it.
        std::filesystem::remove_all(folder.Game() / std::string(edition::kCdLabel));
        if (disc) WriteDisc();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(sound.Start(0, edition::kCdLabel), CSoundManager::kStarted);
        ASSERT_EQ(sound.GetCdHandle() != platform::kNoDisc, disc);
    }
};

TEST_F(SoundMusicTest, TracksComeFromTheDiscOrElseFromTheArchive) {
    // Both passes make the same calls and expect the same results, apart from the archive handle.
    // Each ends with Stop, so that the next StartWith can change the files and start anew.
    for (const bool disc : {true, false}) {
        StartWith(disc);
        EXPECT_EQ(sound.PlayMusic(5, 0, 1), 1);
        ASSERT_TRUE(MusicPlaying()) << disc;
        EXPECT_EQ(Music()->tag, 5);
        EXPECT_TRUE(Music()->looping);
        EXPECT_EQ(sound.GetArchiveMusic() != 0, !disc);
        EXPECT_EQ(sound.GetCurrentTrack(), 5);
        // A track the disc or the archive does not have plays nothing.
        EXPECT_EQ(sound.PlayMusic(26 + 5, 0, 0), 0);
        // Track 5 was looping until now, so the silence shows that a play which finds no track
        // still ends the music before it.
        EXPECT_FALSE(MusicPlaying());
        sound.Stop();
    }
}

TEST_F(SoundMusicTest, TheCurrentTrackGoesOnUnlessRestarted) {
    for (const bool disc : {true, false}) {
        StartWith(disc);
        sound.PlayMusic(5, 0, 1);
        platform::AdvanceFakeClock(700);
        // The result 0 means that nothing was started. The tones have 1000 frames a second, so the
        // position of 700 equals the milliseconds gone by and shows that the track was not
        // rewound.
        EXPECT_EQ(sound.PlayMusic(5, 0, 1), 0);
        EXPECT_EQ(Music()->position, 700u) << disc;
        EXPECT_EQ(sound.PlayMusic(5, 1, 0), 1);
        EXPECT_EQ(Music()->position, 0u) << disc;
        EXPECT_FALSE(Music()->looping);
        platform::AdvanceFakeClock(2500);  // once through, then silence
        EXPECT_FALSE(MusicPlaying());
        // The current track is the one last asked for, and it stays so after its sound has run
        // out.
        EXPECT_EQ(sound.GetCurrentTrack(), 5);
        sound.Stop();
    }
}

TEST_F(SoundMusicTest, PausesNestAndAStrayResumeDoesNotUndoTheNextPause) {
    for (const bool disc : {true, false}) {
        StartWith(disc);
        sound.PlayMusic(8, 0, 1);
        platform::AdvanceFakeClock(300);
        sound.PauseMusic();
        sound.PauseMusic();
        // Time passes while paused, yet the position is still 300 after the second resume.
        platform::AdvanceFakeClock(1000);
        EXPECT_EQ(sound.IsCdPlaying(), 0) << disc;
        sound.ResumeMusic();
        EXPECT_EQ(sound.IsCdPlaying(), 0);
        sound.ResumeMusic();
        EXPECT_EQ(sound.IsCdPlaying(), 1);
        EXPECT_EQ(Music()->position, 300u);
        // One resume too many must leave the count at 0. At -1, the next pause would only bring it
        // back to 0 and the music would play on.
        sound.ResumeMusic();
        EXPECT_EQ(sound.GetPauseCount(), 0);
        sound.PauseMusic();
        EXPECT_EQ(sound.IsCdPlaying(), 0);
        sound.ResumeMusic();
        sound.Stop();
    }
}

TEST_F(SoundMusicTest, AQueuedTrackFollowsTheOnePlaying) {
    for (const bool disc : {true, false}) {
        StartWith(disc);
        // Nothing plays: the track starts at once, looping.
        EXPECT_EQ(sound.QueueMusic(4, 1), 0);
        EXPECT_EQ(Music()->tag, 4) << disc;
        EXPECT_TRUE(Music()->looping);
        // Track 4 is now 1200 ms into its two seconds. It loops, but a queued track takes over at
        // the end of the running pass.
        platform::AdvanceFakeClock(1200);
        EXPECT_EQ(sound.QueueMusic(9, 1), 1);
        // The queued track already counts as the current one while track 4 is still heard, so
        // GetCurrentTrack does not tell what is sounding; GetPlayingTrack does.
        EXPECT_EQ(sound.GetCurrentTrack(), 9);
        EXPECT_EQ(sound.GetQueuedTrack(), 9);
        EXPECT_EQ(sound.QueueMusic(9, 1), 1);  // already queued
        // This brings track 4 to 1900 ms, still inside its pass; the next 200 ms cross the end at
        // 2000 and leave track 9 at 100.
        platform::AdvanceFakeClock(700);
        EXPECT_EQ(Music()->tag, 4);
        platform::AdvanceFakeClock(200);  // track 4's pass ended 100 ms ago
        EXPECT_EQ(Music()->tag, 9);
        EXPECT_EQ(Music()->position, 100u);
        EXPECT_TRUE(Music()->looping);

        int track = 0, minutes = -1, seconds = -1, frames = -1;
        // Track 9 gets to 100 + 1400 = 1500 ms. A disc second has 75 frames, so the half second
        // left over is 37.5, cut to 37. The outputs start at -1 so that the 0 minutes must have
        // been written by the call.
        platform::AdvanceFakeClock(1400);
        ASSERT_EQ(sound.GetPlayingTrack(&track, &minutes, &seconds, &frames), 1);
        EXPECT_EQ(track, 9);
        EXPECT_EQ(minutes, 0);
        EXPECT_EQ(seconds, 1);
        EXPECT_EQ(frames, 37);
        sound.Stop();
    }
}

TEST_F(SoundMusicTest, StoppingEndsTheMusicAtOnceOrWithAFade) {
    for (const bool disc : {true, false}) {
        StartWith(disc);
        sound.PlayMusic(3, 0, 1);
        sound.QueueMusic(6, 1);
        // Stopping also drops the queued track 6, which would otherwise follow.
        EXPECT_EQ(sound.StopMusic(0), CSoundManager::kNoTrack);
        EXPECT_FALSE(MusicPlaying()) << disc;
        EXPECT_EQ(sound.GetCurrentTrack(), CSoundManager::kNoTrack);
        EXPECT_EQ(sound.GetQueuedTrack(), CSoundManager::kNoTrack);
        EXPECT_EQ(sound.GetPlayingTrack(nullptr, nullptr, nullptr, nullptr), 0);

        sound.PlayMusic(3, 0, 1);
        sound.StopMusic(33 * 10);  // as the event animations stop it: value x 33 ms
        // After 300 of the 330 ms the music is nearly silent but still counts as playing; the last
        // 30 ms end it.
        platform::AdvanceFakeClock(300);
        EXPECT_TRUE(MusicPlaying());
        EXPECT_LT(Music()->level, -8000);
        platform::AdvanceFakeClock(30);
        EXPECT_FALSE(MusicPlaying());
        sound.Stop();
    }
}

TEST_F(SoundMusicTest, MusicOffRecordsTheTrackButPlaysNothing) {
    for (const bool disc : {true, false}) {
        StartWith(disc);
        GetSystemData().SetMusicOn(false);
        EXPECT_EQ(sound.PlayMusic(7, 0, 1), 0);
        EXPECT_EQ(sound.GetCurrentTrack(), 7);
        EXPECT_FALSE(MusicPlaying()) << disc;
        GetSystemData().SetMusicOn(true);
        // Track 7 was recorded while music was off, so switching music on and asking for it again
        // changes nothing. Only the restart flag gets it to sound.
        EXPECT_EQ(sound.PlayMusic(7, 0, 1), 0);  // already the current track
        EXPECT_EQ(sound.PlayMusic(7, 1, 1), 1);
        EXPECT_TRUE(MusicPlaying());
        sound.Stop();
    }
}

TEST_F(SoundMusicTest, PlayingAppliesTheMusicVolumeToTheCdLine) {
    // Without the disc the piece comes from the archive, yet its voice is on the CD line too, so
    // the music volume works on that line for either source.
    StartWith(false);
    GetSystemData().SetMusicVolume(3);
    sound.PlayMusic(2, 0, 1);
    std::array<std::uint32_t, 2> cd{};
    platform::ReadLineVolume(platform::MixerLine::CompactDisc, cd);
    EXPECT_EQ(cd[0], 28086u);  // (65535 x 3 + 3) / 7
    // The second channel is checked through its gain. The control holds whole numbers, so 28086 /
    // 65535 is not quite 3 / 7 and a small tolerance is needed.
    EXPECT_NEAR(platform::LineGains(platform::MixerLine::CompactDisc)[1], 3.0f / 7, 1e-4f);
}

TEST_F(SoundMusicTest, WithoutTheArchiveTheGameIsSilentButGoesOn) {
    // No packs and no disc are written here, and Start still succeeds: a missing archive shows
    // only when a track is asked for.
    ASSERT_EQ(sound.Start(0, edition::kCdLabel), CSoundManager::kStarted);
    EXPECT_EQ(sound.PlayMusic(5, 0, 1), 0);
    EXPECT_EQ(sound.QueueMusic(6, 1), 0);
    EXPECT_EQ(sound.GetCurrentTrack(), 6);
    EXPECT_TRUE(platform::MixerVoices().empty());
    // A damaged entry plays nothing either.
    std::vector<pack::Bytes> entries(26,
                                     pack::WriteDamagedWav(pack::WavDamage::FormatCutShort, {}));
    ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "BGM.nv7", entries));
    EXPECT_EQ(sound.PlayMusic(5, 1, 1), 0);
    EXPECT_TRUE(platform::MixerVoices().empty());
    // Tracks count from 1, so 0 and negative numbers name no entry and are turned down.
    EXPECT_EQ(sound.PlayMusic(0, 1, 1), 0);
    EXPECT_EQ(sound.PlayMusic(-4, 1, 1), 0);
}

TEST_F(SoundMusicTest, LosingTheUsersAttentionPausesTheProgramsMusic) {
    WritePacks();
    // This is the program's own sound manager, not the fixture's `sound`, because the change of
    // activation acts on that one. TearDown stops only `sound`, so the test has to stop this one
    // itself.
    ASSERT_EQ(SoundManager().Start(0, edition::kCdLabel), CSoundManager::kStarted);
    ConnectDisplayToWindow();
    AppActivation().Reset();
    AppActivation().SetTracking(true);
    SoundManager().PlayMusic(2, 0, 1);
    AppActivation().SetActive(false);
    // Losing activation takes one pause in the same count that PauseMusic uses, and regaining it
    // gives that pause back.
    EXPECT_EQ(SoundManager().GetPauseCount(), 1);
    EXPECT_FALSE(MusicPlaying());
    AppActivation().SetActive(true);
    EXPECT_TRUE(MusicPlaying());
    // The activation object is shared by the whole program, so tracking and hooks are cleared to
    // keep later tests from meeting them.
    AppActivation().SetTracking(false);
    AppActivation().SetHooks({});
    SoundManager().Stop();
}

}  // namespace
}  // namespace nv7
