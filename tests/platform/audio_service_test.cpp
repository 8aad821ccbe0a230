// The sound service on the headless audio: sounds from WAV bytes, their voices and levels on the
// fake clock, the device's failure, the mixer lines' gains; and the real service under SDL's
// dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/clock.h"
#include "platform/audio/mixer.h"
#include "support/headless_platform.h"
#include "tools/nv7pack/lib/wave_writer.h"

namespace nv7::platform {
namespace {

// `seconds` of a tone at 1000 frames a second.
pack::Bytes ToneWav(double seconds) {
    pack::PcmSound sound;
    sound.rate = 1000;
    sound.bits = 8;
    pack::AppendTone(sound, 100, seconds, 10000);
    return pack::WriteWav(sound);
}

class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override { UseFakeClock(5000); }
    void TearDown() override { UseRealClock(); }
    test::HeadlessPlatform headless;
};

TEST_F(AudioServiceTest, SoundsPlayAndEndOnTheClock) {
    EXPECT_EQ(OpenSound(ToneWav(0.5)), 0u);  // no device yet
    ASSERT_TRUE(OpenAudioDevice());
    const SoundHandle once = OpenSound(ToneWav(0.5));
    const SoundHandle looped = OpenSound(ToneWav(0.5), MixerLine::CompactDisc, 12);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    EXPECT_FALSE(IsSoundPlaying(once));
    PlaySound(once, false);
    PlaySound(looped, true);
    AdvanceFakeClock(300);
    EXPECT_TRUE(IsSoundPlaying(once));
    EXPECT_EQ(SoundState(once)->position, 300u);
    AdvanceFakeClock(300);
    EXPECT_FALSE(IsSoundPlaying(once));
    EXPECT_TRUE(IsSoundPlaying(looped));
    EXPECT_EQ(SoundState(looped)->position, 100u);
    EXPECT_EQ(SoundState(looped)->tag, 12);
    EXPECT_EQ(SoundState(looped)->line, MixerLine::CompactDisc);
    EXPECT_EQ(MixerVoices().size(), 2u);

    // A fade of 10000 a second takes half a second to reach -5000 and one to end the sound.
    StopSound(looped, 10000);
    AdvanceFakeClock(500);
    EXPECT_EQ(SoundLevel(looped), -5000);
    EXPECT_TRUE(IsSoundPlaying(looped));
    AdvanceFakeClock(500);
    EXPECT_FALSE(IsSoundPlaying(looped));
    EXPECT_EQ(SoundLevel(looped), kLevelSilent);

    // Closing the device frees every sound.
    CloseAudioDevice();
    EXPECT_FALSE(SoundState(once).has_value());
    EXPECT_EQ(SoundLevel(once), kLevelSilent);
    EXPECT_TRUE(MixerVoices().empty());
}

TEST_F(AudioServiceTest, PausedSoundsKeepTheirPlaceAndChainedOnesFollow) {
    ASSERT_TRUE(OpenAudioDevice());
    const SoundHandle sound = OpenSound(ToneWav(0.2), MixerLine::CompactDisc, 1);
    PlaySound(sound, false);
    AdvanceFakeClock(100);
    PauseSound(sound, true);
    AdvanceFakeClock(1000);
    EXPECT_EQ(SoundState(sound)->position, 100u);
    PauseSound(sound, false);
    EXPECT_TRUE(ChainSound(sound, ToneWav(1.0), true, 2));
    EXPECT_FALSE(ChainSound(sound, pack::Bytes{1, 2, 3}, true, 3));
    AdvanceFakeClock(250);
    EXPECT_EQ(SoundState(sound)->tag, 2);
    EXPECT_EQ(SoundState(sound)->position, 150u);
    EXPECT_TRUE(SoundState(sound)->looping);
}

TEST_F(AudioServiceTest, BadBytesAndAFailedDeviceGiveNoSound) {
    ScriptAudioDeviceFailure();
    EXPECT_FALSE(OpenAudioDevice());
    EXPECT_FALSE(AudioDeviceOpen());
    ASSERT_TRUE(OpenAudioDevice());
    EXPECT_EQ(OpenSound(pack::Bytes{}), 0u);
    EXPECT_EQ(OpenSound(pack::WriteDamagedWav(pack::WavDamage::Bits24, {})), 0u);
    // Calls on no sound do nothing.
    PlaySound(0, true);
    StopSound(77, 0);
    EXPECT_FALSE(IsSoundPlaying(0));
}

TEST_F(AudioServiceTest, FadeRatesForADuration) {
    EXPECT_EQ(FadeRateForDuration(1000), 10000);
    EXPECT_EQ(FadeRateForDuration(33), 303031);
    EXPECT_EQ(FadeRateForDuration(0), 10000000);
}

TEST_F(AudioServiceTest, MixerLinesGiveTheGainsOfTheirVolumesAndMutes) {
    EXPECT_EQ(LineGains(MixerLine::WaveOut), (std::array<float, 2>{1.0f, 1.0f}));
    WriteLineVolume(MixerLine::WaveOut, 70000);  // clamped
    EXPECT_EQ(LineGains(MixerLine::WaveOut)[0], 1.0f);
    SetLineChannelVolume(MixerLine::CompactDisc, 1, 16384);
    const auto gains = LineGains(MixerLine::CompactDisc);
    EXPECT_EQ(gains[0], 1.0f);
    EXPECT_NEAR(gains[1], 0.25f, 1e-4f);
    WriteLineMute(MixerLine::CompactDisc, true);
    EXPECT_EQ(LineGains(MixerLine::CompactDisc), (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_EQ(LineGains(MixerLine::WaveOut)[0], 1.0f);
}

// The real device under SDL's dummy driver, as the programs run in CI: its callback renders the
// mixer on the audio thread in real time.
TEST(AudioServiceReal, PlaysUnderTheDummyDriver) {
    test::HeadlessPlatform headless;
    UseRealClock();  // the device plays in real time, whatever clock an earlier test left
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    UseRealAudio();
    ASSERT_TRUE(OpenAudioDevice());
    const SoundHandle sound = OpenSound(ToneWav(0.5));
    ASSERT_NE(sound, 0u);
    PlaySound(sound, true);
    const std::uint32_t start = TickCount();
    while (SoundState(sound)->position == 0 && TickCount() - start < 5000)
        Sleep(5);
    EXPECT_GT(SoundState(sound)->position, 0u);
    EXPECT_TRUE(IsSoundPlaying(sound));
    StopSound(sound, 0);
    EXPECT_FALSE(IsSoundPlaying(sound));
    CloseAudioDevice();
    UseHeadlessAudio();
}

}  // namespace
}  // namespace nv7::platform
