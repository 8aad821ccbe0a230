// The mixer's arithmetic: gains from levels, mixing through the line gains, clipping,
// resampling, loops, sounds that follow one another, and fades over time, rendered and advanced.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"

namespace nv7::platform {
namespace {

// The samples are interleaved, so a sound holds samples / channels frames: eight values with two
// channels make four stereo frames. The result is shared and read-only, which lets one sound feed
// voices in two mixers at once, as the advancing test does.
std::shared_ptr<const WaveData> Wave(int rate, int channels, std::vector<std::int16_t> samples) {
    auto data = std::make_shared<WaveData>();
    data->rate = rate;
    data->channels = channels;
    data->samples = std::move(samples);
    return data;
}

std::shared_ptr<const WaveData> Constant(int rate, std::int16_t value, std::size_t frames) {
    return Wave(rate, 1, std::vector<std::int16_t>(frames, value));
}

// The output is interleaved stereo: out[2 * f] is the left side of frame f and out[2 * f + 1] the
// right, also for mono sounds. Each call moves the mixer on by `frames`, so a second call goes on
// where the first one ended.
std::vector<std::int16_t> Render(AudioMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2);
    mixer.Render(out);
    return out;
}

// The gain is 10 ^ (level / 2000), so -600 gives 10 ^ -0.3 = 0.501. Levels above 0 do not amplify,
// and -10000 and below give exactly 0 instead of the 1e-5 that the formula would yield.
TEST(AudioMixer, GainFollowsTheLevelInHundredthsOfADecibel) {
    const struct {
        int level;
        float gain;
    } cases[] = {{0, 1.0f},       {250, 1.0f},      {-600, 0.501187f}, {-2000, 0.1f},
                 {-6000, 0.001f}, {-9999, 1.0e-5f}, {-10000, 0.0f},    {-20000, 0.0f}};
    // The fixed 1e-7 is needed beside the relative tolerance: the expected 1.0e-5 at -9999 is
    // rounded by slightly more than a thousandth. It is still small enough to tell that gain from
    // 0.
    for (const auto& c : cases)
        EXPECT_NEAR(GainFromLevel(c.level), c.gain, c.gain * 1e-3f + 1e-7f) << c.level;
}

TEST(AudioMixer, MixesVoicesThroughTheirLevelsAndLineGainsAndClips) {
    struct Case {
        std::int16_t a, b;
        int levelB;
        std::array<float, 2> waveGains;
        std::int16_t left, right;
    };
    const Case cases[] = {
        {1000, 2000, 0, {1.0f, 1.0f}, 3000, 3000},
        {1000, 2000, -600, {1.0f, 1.0f}, 2002, 2002},   // 1000 + 2000 x 0.501
        {1000, 2000, 0, {0.5f, 1.0f}, 2000, 3000},      // b is on the wave line, a on the CD line
        {1000, 2000, 0, {0.0f, 0.0f}, 1000, 1000},      // the wave line muted
        {30000, 30000, 0, {1.0f, 1.0f}, 32767, 32767},  // clipped at the top
        {-30000, -30000, 0, {1.0f, 1.0f}, -32768, -32768},
    };
    // Each case gets a mixer of its own, so no voice or line gain carries over. Sounds and output
    // share one rate, which keeps resampling out of the sums, and 16 frames outlast the 4
    // rendered.
    for (const Case& c : cases) {
        AudioMixer mixer(1000);
        const auto a = mixer.AddVoice(Constant(1000, c.a, 16), MixerLine::CompactDisc);
        const auto b = mixer.AddVoice(Constant(1000, c.b, 16), MixerLine::WaveOut);
        mixer.SetLevel(b, c.levelB);
        mixer.SetLineGains(MixerLine::WaveOut, c.waveGains);
        mixer.Play(a, false);
        mixer.Play(b, false);
        const auto out = Render(mixer, 4);
        for (std::size_t f = 0; f < 4; ++f) {
            EXPECT_EQ(out[2 * f], c.left) << c.a << " " << c.b << " " << c.levelB;
            EXPECT_EQ(out[2 * f + 1], c.right) << c.a << " " << c.b << " " << c.levelB;
        }
    }
}

TEST(AudioMixer, ResamplesToTheOutputRateAndEndsWithTheSound) {
    // Half the output rate: every other output frame lies halfway between two input frames.
    AudioMixer mixer(2000);
    const auto mono = mixer.AddVoice(Wave(1000, 1, {0, 1000, 2000, 3000}), MixerLine::WaveOut);
    mixer.Play(mono, false);
    auto out = Render(mixer, 10);
    // Output frame f reads input position f / 2: frame 1 lies between 0 and 1000 and gives 500.
    // Frame 7, at 3.5, has no later frame to blend with and holds 3000; from frame 8 the sound is
    // over.
    const std::int16_t expected[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0, 0};
    for (std::size_t f = 0; f < 10; ++f) {
        EXPECT_EQ(out[2 * f], expected[f]) << f;
        EXPECT_EQ(out[2 * f + 1], expected[f]) << f;
    }
    EXPECT_FALSE(mixer.State(mono)->playing);
    // The position counts frames of the sound, not of the output: eight output frames used up
    // four.
    EXPECT_EQ(mixer.State(mono)->position, 4u);

    // Stereo keeps its sides apart; twice the output rate skips every other frame.
    AudioMixer fast(1000);
    const auto stereo =
        fast.AddVoice(Wave(2000, 2, {10, -10, 20, -20, 30, -30, 40, -40}), MixerLine::WaveOut);
    fast.Play(stereo, false);
    out = Render(fast, 3);
    // Each output frame steps two input frames, so the pairs at 0 and 2 are heard and position 4
    // is already the end.
    const std::int16_t sides[] = {10, -10, 30, -30, 0, 0};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], sides[i]) << i;
}

TEST(AudioMixer, LoopsWrapAndTheNextSoundFollowsAtTheEndOfAPass) {
    AudioMixer mixer(1000);
    const auto voice = mixer.AddVoice(Wave(1000, 1, {1, 2, 3, 4}), MixerLine::WaveOut, 7);
    mixer.Play(voice, true);
    auto out = Render(mixer, 10);
    const std::int16_t looped[] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2};
    for (std::size_t f = 0; f < 10; ++f)
        EXPECT_EQ(out[2 * f], looped[f]) << f;
    EXPECT_TRUE(mixer.State(voice)->playing);
    // Ten frames through a loop of four leave the voice 10 - 2 x 4 = 2 frames into its third pass.
    EXPECT_EQ(mixer.State(voice)->position, 2u);

    // The voice is looping, yet the chained sound takes over at the end of the current pass: 3 and
    // 4 are still due, then 50, 60 and 70 sound once and silence follows. The tag changes from 7
    // to 8 with the sound.
    mixer.Chain(voice, Wave(1000, 1, {50, 60, 70}), false, 8);
    EXPECT_TRUE(mixer.State(voice)->chained);
    out = Render(mixer, 6);
    const std::int16_t followed[] = {3, 4, 50, 60, 70, 0};
    for (std::size_t f = 0; f < 6; ++f)
        EXPECT_EQ(out[2 * f], followed[f]) << f;
    EXPECT_EQ(mixer.State(voice)->tag, 8);
    EXPECT_FALSE(mixer.State(voice)->playing);

    // A stopped voice starts a chained sound at once; a stop drops what was chained.
    mixer.Chain(voice, Wave(1000, 1, {5, 6}), true, 9);
    EXPECT_TRUE(mixer.State(voice)->playing);
    EXPECT_EQ(mixer.State(voice)->tag, 9);
    // The voice is now looping tag 9, so this sound waits instead of starting, and the stop has
    // something to drop.
    mixer.Chain(voice, Wave(1000, 1, {1}), false, 10);
    mixer.Stop(voice, 0);
    EXPECT_FALSE(mixer.State(voice)->chained);
}

// Advance must leave the same state as Render without producing samples, also where the rates do
// not divide evenly and rounding could build up. The three steps add up to 17755 output frames;
// even at 8000 that is about 3220 input frames, enough to pass the end of the 3001.
TEST(AudioMixer, AdvancingMovesVoicesAsRenderingDoes) {
    for (const int rate : {8000, 11025, 22050, 44100, 48000}) {
        for (const bool loop : {false, true}) {
            AudioMixer rendered(44100);
            AudioMixer advanced(44100);
            const auto data = Constant(rate, 100, 3001);
            const auto a = rendered.AddVoice(data, MixerLine::WaveOut);
            const auto b = advanced.AddVoice(data, MixerLine::WaveOut);
            rendered.Play(a, loop);
            advanced.Play(b, loop);
            for (const std::size_t frames : {1000u, 4410u, 12345u}) {
                Render(rendered, frames);
                advanced.Advance(frames);
                EXPECT_EQ(rendered.State(a)->position, advanced.State(b)->position)
                    << rate << " " << loop << " " << frames;
                EXPECT_EQ(rendered.State(a)->playing, advanced.State(b)->playing);
            }
        }
    }
}

TEST(AudioMixer, AFadeLowersTheLevelOverTimeAndEndsTheVoiceAtSilence) {
    AudioMixer mixer(1000);
    // At 1000 frames a second one frame is one millisecond, and the voice loops so that only the
    // fade can end it.
    const auto voice = mixer.AddVoice(Constant(1000, 1000, 100), MixerLine::WaveOut);
    mixer.Play(voice, true);
    mixer.SetLevel(voice, -1000);
    mixer.Stop(voice, 2000);  // 20 dB a second, from -10 dB
    mixer.Advance(500);
    EXPECT_EQ(mixer.State(voice)->level, -2000);
    EXPECT_TRUE(mixer.State(voice)->playing);
    EXPECT_TRUE(mixer.State(voice)->fading);
    // After 4499 ms in all the fade has taken off 8998, from -1000 to -9998. One more millisecond
    // takes off the last 2 and ends the voice.
    mixer.Advance(3999);
    EXPECT_EQ(mixer.State(voice)->level, -9998);
    EXPECT_TRUE(mixer.State(voice)->playing);
    mixer.Advance(1);
    EXPECT_FALSE(mixer.State(voice)->playing);
    EXPECT_EQ(mixer.State(voice)->level, kLevelSilent);

    // Rendered, the fade reaches the samples, a chunk at a time.
    const auto sound = mixer.AddVoice(Constant(1000, 10000, 100), MixerLine::WaveOut);
    mixer.Play(sound, true);
    mixer.Stop(sound, 2000);
    const auto out = Render(mixer, 1000);
    EXPECT_EQ(out[0], 10000);
    // Frame 512 is 512 ms into a fade of 2 per millisecond, so its level is -1024 and 10000 comes
    // out near 3076.
    EXPECT_NEAR(out[2 * 512], 10000 * GainFromLevel(-1024), 2.0);
    EXPECT_EQ(mixer.State(sound)->level, -2000);

    // Setting a level ends the fade; a paused voice stops at once instead of fading.
    mixer.SetLevel(sound, 0);
    EXPECT_FALSE(mixer.State(sound)->fading);
    mixer.SetPaused(sound, true);
    mixer.Advance(100);
    EXPECT_EQ(mixer.State(sound)->position, 0u);
    mixer.Stop(sound, 2000);
    EXPECT_FALSE(mixer.State(sound)->playing);
}

TEST(AudioMixer, AStreamVoicePlaysItsChunksInTurnWaitsSilentlyAndEndsAfterItsLast) {
    // The same steps run once rendered and once advanced, and position and state must agree.
    // Samples are checked only when rendered, since an advance leaves the buffer of `move` at
    // zero.
    for (const bool rendered : {true, false}) {
        AudioMixer mixer(1000);
        const auto stream = mixer.AddStreamVoice(MixerLine::WaveOut, 7);
        ASSERT_NE(stream, 0u);
        const auto move = [&](std::size_t frames) {
            std::vector<std::int16_t> out(frames * 2, 0);
            if (rendered)
                mixer.Render(out);
            else
                mixer.Advance(frames);
            return out;
        };
        // Nothing queued yet: silent, still playing, waiting.
        EXPECT_EQ(move(10)[0], 0);
        EXPECT_TRUE(mixer.State(stream)->playing);
        mixer.QueueStream(stream, Constant(1000, 100, 30));
        mixer.QueueStream(stream, Constant(1000, 200, 30));
        std::vector<std::int16_t> out = move(40);
        if (rendered) {
            EXPECT_EQ(out[2 * 0], 100);
            EXPECT_EQ(out[2 * 29], 100);
            EXPECT_EQ(out[2 * 30], 200) << "the second chunk follows without a gap";
        }
        // The position counts within the current chunk: 40 frames less the 30 of the first chunk.
        EXPECT_EQ(mixer.State(stream)->position, 10u);
        // Run dry: it waits silently past the end of the last chunk, then goes on with the next.
        out = move(40);
        // Twenty frames of the second chunk were left, so frame 19 is its last and frame 20 is
        // silent.
        if (rendered) {
            EXPECT_EQ(out[2 * 19], 200);
            EXPECT_EQ(out[2 * 20], 0);
        }
        EXPECT_TRUE(mixer.State(stream)->playing);
        mixer.QueueStream(stream, Constant(1000, 300, 10));
        out = move(5);
        if (rendered) {
            EXPECT_EQ(out[0], 300);
        }
        mixer.EndStream(stream);
        mixer.QueueStream(stream, Constant(1000, 400, 10));  // too late: the stream has ended
        // Five frames of the 300 chunk were left when the stream ended, so 20 more pass its end.
        // The voice itself stays and can still be asked for its tag.
        move(20);
        EXPECT_FALSE(mixer.State(stream)->playing);
        EXPECT_EQ(mixer.State(stream)->tag, 7);
    }
}

TEST(AudioMixer, HasAFixedNumberOfVoices) {
    AudioMixer mixer(1000);
    std::vector<AudioMixer::VoiceId> ids;
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i)
        ids.push_back(mixer.AddVoice(Constant(1000, 1, 1), MixerLine::WaveOut));
    for (auto id : ids)
        EXPECT_NE(id, 0u);
    EXPECT_EQ(mixer.AddVoice(Constant(1000, 1, 1), MixerLine::WaveOut), 0u);
    EXPECT_EQ(mixer.AddVoice(nullptr, MixerLine::WaveOut), 0u);
    // Removing a voice frees its place for a new one, but under a new id, so an old id kept by a
    // caller does not reach the new voice. An id of 0 means that no voice was made.
    mixer.RemoveVoice(ids[3]);
    EXPECT_FALSE(mixer.HasVoice(ids[3]));
    const auto again = mixer.AddVoice(Constant(1000, 1, 1), MixerLine::WaveOut);
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, ids[3]);
}

}  // namespace
}  // namespace nv7::platform
