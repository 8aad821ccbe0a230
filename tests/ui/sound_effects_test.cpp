// Sound effects: the eight channels, reuse of a channel holding the effect, faded channels taken
// by a ninth effect, the modes of each edition, suspending and resuming the looping effects, the
// effect switch and volume, and a missing or damaged effect pack.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/audio/mixer.h"
#include "ui/sound_fixture.h"

namespace nv7 {
namespace {

class SoundEffectsTest : public test::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        WritePacks();
        ASSERT_EQ(sound.Start(0, edition::kCdLabel), CSoundManager::kStarted);
    }
    int ChannelOf(int id) const {
        for (int c = 0; c < CSoundManager::kChannelCount; ++c) {
            if (sound.GetChannelEffect(c) == id) return c;
        }
        return -1;
    }
};

TEST_F(SoundEffectsTest, AnEffectTakesAFreeChannelOrTheOneHoldingIt) {
    sound.PlayEffect(3, 0, 0);
    EXPECT_EQ(ChannelOf(3), 0);
    EXPECT_EQ(sound.IsEffectPlaying(3), 1);
    const platform::SoundHandle first = sound.GetChannelSound(0);
    platform::AdvanceFakeClock(200);
    sound.PlayEffect(3, 0, 0);  // the same channel and sound, from the start
    EXPECT_EQ(sound.GetChannelSound(0), first);
    EXPECT_EQ(Channel(0)->position, 0u);
    sound.PlayEffect(3, 0, 1);  // a fresh channel, loaded again
    EXPECT_EQ(sound.GetChannelEffect(1), 3);
    EXPECT_NE(sound.GetChannelSound(1), first);
    platform::AdvanceFakeClock(600);  // both played out
    EXPECT_EQ(sound.IsEffectPlaying(3), 0);
    sound.PlayEffect(4, 0, 0);  // the first channel not playing is freed for it
    EXPECT_EQ(ChannelOf(4), 0);
    EXPECT_EQ(sound.GetChannelEffect(1), 3);
    EXPECT_EQ(Channel(0)->line, platform::MixerLine::WaveOut);
}

TEST_F(SoundEffectsTest, ANinthEffectTakesAFadedChannelOrIsDropped) {
    for (int id = 10; id < 18; ++id)
        sound.PlayEffect(id, 1, 0);
    sound.PlayEffect(20, 0, 0);
    EXPECT_EQ(ChannelOf(20), -1);  // all eight busy, none faded
    sound.StopEffect(12, 10000);   // -5000 after half a second
    platform::AdvanceFakeClock(499);
    sound.PlayEffect(20, 0, 0);
    EXPECT_EQ(ChannelOf(20), -1);
    platform::AdvanceFakeClock(1);
    sound.PlayEffect(20, 1, 0);
    EXPECT_EQ(ChannelOf(20), 2);
    EXPECT_EQ(ChannelOf(12), -1);
    EXPECT_EQ(sound.IsEffectPlaying(20), 1);

    // With every channel busy, a fresh play of an effect whose own channel faded out takes that
    // channel and loads the effect again.
    sound.StopEffect(15, 10000);
    platform::AdvanceFakeClock(600);
    const platform::SoundHandle held = sound.GetChannelSound(5);
    sound.PlayEffect(15, 1, 1);
    EXPECT_EQ(sound.GetChannelEffect(5), 15);
    EXPECT_NE(sound.GetChannelSound(5), held);
    EXPECT_EQ(Channel(5)->level, platform::kLevelFull);
    EXPECT_EQ(sound.IsEffectPlaying(15), 1);
}

TEST_F(SoundEffectsTest, ModeTwoLoopsTheEditionsLoopingEffects) {
    const struct {
        int id;
        bool enhanced, base;
    } cases[] = {{1, false, false}, {57, false, false}, {58, true, false}, {59, true, true},
                 {71, false, true}, {72, true, true},   {76, false, true}, {78, true, true}};
    for (const auto& c : cases) {
        const bool loops = edition::kIsBase ? c.base : c.enhanced;
        EXPECT_EQ(IsLoopedEffect(c.id), loops) << c.id;
        sound.PlayEffect(c.id, 2, 1);
        const int channel = ChannelOf(c.id);
        ASSERT_GE(channel, 0);
        EXPECT_EQ(sound.IsChannelLooping(channel), loops) << c.id;
        EXPECT_EQ(Channel(channel)->looping, loops) << c.id;
        sound.StopAllEffects();
    }
    sound.PlayEffect(5, 1, 1);
    EXPECT_TRUE(Channel(ChannelOf(5))->looping);
    sound.PlayEffect(6, 3, 1);
    EXPECT_FALSE(Channel(ChannelOf(6))->looping);
}

TEST_F(SoundEffectsTest, SuspendingLetsTheLoopsGoAndResumingPlaysExactlyThoseAgain) {
    sound.PlayEffect(30, 0, 0);  // once
    sound.PlayEffect(60, 2, 0);  // looping in both editions
    sound.PlayEffect(61, 1, 0);  // looping, but stopped before the suspension
    sound.StopEffect(61, 0);
    sound.SuspendLoopingEffects();
    EXPECT_TRUE(sound.IsChannelSuspended(ChannelOf(60)));
    EXPECT_FALSE(sound.IsChannelSuspended(ChannelOf(30)));
    EXPECT_FALSE(sound.IsChannelSuspended(ChannelOf(61)));
    EXPECT_TRUE(Channel(ChannelOf(60))->fading);
    platform::AdvanceFakeClock(2000);
    EXPECT_EQ(sound.IsEffectPlaying(60), 0);
    sound.ResumeSuspendedEffects();
    EXPECT_EQ(sound.IsEffectPlaying(60), 1);
    EXPECT_TRUE(Channel(ChannelOf(60))->looping);
    EXPECT_EQ(Channel(ChannelOf(60))->level, platform::kLevelFull);
    EXPECT_EQ(sound.IsEffectPlaying(30), 0);
    EXPECT_EQ(sound.IsEffectPlaying(61), 0);
    EXPECT_FALSE(sound.IsChannelSuspended(ChannelOf(60)));
}

TEST_F(SoundEffectsTest, FadingAndStoppingAll) {
    sound.PlayEffect(30, 0, 0);
    sound.PlayEffect(62, 1, 0);
    sound.FadeOutLoopingEffects();
    EXPECT_FALSE(Channel(ChannelOf(30))->fading);
    EXPECT_TRUE(Channel(ChannelOf(62))->fading);
    // A hard stop of a fading channel ends it at once.
    sound.StopEffect(62, 0);
    EXPECT_EQ(sound.IsEffectPlaying(62), 0);
    sound.PlayEffect(63, 1, 0);
    sound.StopAllEffects();
    EXPECT_EQ(sound.IsEffectPlaying(30), 0);
    EXPECT_EQ(sound.IsEffectPlaying(63), 0);
}

TEST_F(SoundEffectsTest, TheSwitchAndTheVolumeOfTheSystemData) {
    GetSystemData().SetSoundOn(false);
    sound.PlayEffect(3, 0, 0);
    EXPECT_EQ(ChannelOf(3), -1);
    GetSystemData().SetSoundOn(true);
    GetSystemData().SetSoundVolume(5);
    sound.ApplyEffectVolume();
    std::array<std::uint32_t, 2> wave{};
    platform::ReadLineVolume(platform::MixerLine::WaveOut, wave);
    EXPECT_EQ(wave[0], 46811u);  // (65535 x 5 + 3) / 7
    GetSystemData().SetSoundVolume(0);
    sound.ApplyEffectVolume();
    EXPECT_EQ(platform::LineGains(platform::MixerLine::WaveOut)[0], 0.0f);
}

TEST_F(SoundEffectsTest, MissingOrDamagedEffectsPlayNothing) {
    sound.PlayEffect(79, 0, 0);  // past the pack's entries
    sound.PlayEffect(-1, 0, 0);
    std::filesystem::remove(folder.Game() / "SE.nv7");
    sound.PlayEffect(3, 0, 0);
    WritePack("SE.nv7", 4, 0.0);  // entries without a single frame
    sound.PlayEffect(2, 0, 0);
    EXPECT_TRUE(platform::MixerVoices().empty());
    for (int c = 0; c < CSoundManager::kChannelCount; ++c)
        EXPECT_EQ(sound.GetChannelSound(c), 0u);
}

TEST_F(SoundEffectsTest, WithoutASoundDeviceNothingPlays) {
    sound.Stop();
    platform::ScriptAudioDeviceFailure();
    ASSERT_EQ(sound.Start(0, edition::kCdLabel), CSoundManager::kNoSoundDevice);
    EXPECT_FALSE(sound.HasSoundDevice());
    sound.PlayEffect(3, 0, 0);
    EXPECT_EQ(sound.PlayMusic(3, 0, 1), 0);
    EXPECT_EQ(ChannelOf(3), -1);
    EXPECT_TRUE(platform::MixerVoices().empty());
}

}  // namespace
}  // namespace nv7
