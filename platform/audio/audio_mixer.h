#pragma once
// The program's own mixer: sounds held in memory played as voices, resampled to the output rate
// (linear interpolation), each at a level in 1/100 dB, looping, fading out, followed by another
// sound, paused, and mixed through the gains of their mixer line into 16-bit stereo that clips
// at the sample range.
//
// It is arithmetic only. The audio output runs Render from the device's callback, or Advance on
// the clock when there is no device (tests, a machine without sound), which moves every voice
// exactly as rendering the same number of frames would, without making the samples.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/audio/audio_wave.h"
#include "platform/audio/mixer.h"

namespace nv7::platform {

// Levels in 1/100 dB: 0 is the sound as recorded, kLevelSilent and below is silence.
inline constexpr int kLevelFull = 0;
inline constexpr int kLevelSilent = -10000;

// The amplitude factor of a level: 10^(level / 2000), 1 at 0 and above, 0 at kLevelSilent and
// below.
float GainFromLevel(int level);

// What a voice reports.
struct VoiceState {
    MixerLine line = MixerLine::WaveOut;
    bool playing = false;  // started and not yet ended or stopped (also while paused or fading)
    bool paused = false;
    bool looping = false;
    bool fading = false;
    int level = kLevelFull;      // now, on the way down while fading
    int tag = 0;                 // the caller's number for the sound now playing
    std::uint64_t position = 0;  // frames of that sound played
    int rate = 0;                // of that sound
    std::size_t frames = 0;      // of that sound
    bool chained = false;        // another sound waits to follow
};

class AudioMixer {
public:
    using VoiceId = std::uint32_t;  // 0 is no voice
    static constexpr int kMaxVoices = 32;
    // Output frames between two updates of a fading level while rendering.
    static constexpr int kFadeChunk = 64;

    explicit AudioMixer(int outputRate);
    int OutputRate() const { return rate_; }

    // A stopped voice for `data` on `line`; 0 when every voice is taken or there is no data.
    VoiceId AddVoice(std::shared_ptr<const WaveData> data, MixerLine line, int tag = 0);
    bool HasVoice(VoiceId id) const { return Find(id) != nullptr; }
    void RemoveVoice(VoiceId id);
    void RemoveAll();

    // Plays the voice's sound from the start (a sound waiting to follow is dropped).
    void Play(VoiceId id, bool loop);
    // Stops at once when `fadePerSecond` is 0 or less or the voice is paused; else the level
    // falls by that many 1/100 dB a second from where it is, and the voice ends when it reaches
    // kLevelSilent. A sound waiting to follow is dropped.
    void Stop(VoiceId id, int fadePerSecond);
    void SetPaused(VoiceId id, bool paused);
    // Sets the level (clamped to kLevelSilent..kLevelFull); a fade in progress ends.
    void SetLevel(VoiceId id, int level);
    // `next` follows when the sound now playing reaches its end (after its pass, when it loops);
    // it then plays looping or once as `loop` says, reporting `tag`. A stopped voice starts it
    // at once.
    void Chain(VoiceId id, std::shared_ptr<const WaveData> next, bool loop, int tag);

    // A voice fed while it plays (a movie's sound): it starts playing at once and plays the
    // chunks queued to it in turn, each at its own rate; with nothing queued it is silent and
    // waits. After EndStream it ends once the queue has run out.
    VoiceId AddStreamVoice(MixerLine line, int tag = 0);
    void QueueStream(VoiceId id, std::shared_ptr<const WaveData> chunk);
    void EndStream(VoiceId id);

    std::optional<VoiceState> State(VoiceId id) const;
    std::vector<std::pair<VoiceId, VoiceState>> Voices() const;

    // The gains of a line, per output channel (left, right); 1 until set.
    void SetLineGains(MixerLine line, std::array<float, 2> gains);

    // Mixes every playing voice into `stereo` (left, right interleaved; its size / 2 frames).
    void Render(std::span<std::int16_t> stereo);
    // Moves every voice on by `frames` output frames without making samples.
    void Advance(std::uint64_t frames);

private:
    struct Voice {
        VoiceId id = 0;
        MixerLine line = MixerLine::WaveOut;
        std::shared_ptr<const WaveData> data;
        int tag = 0;
        std::shared_ptr<const WaveData> next;
        bool nextLoop = false;
        int nextTag = 0;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        int level = kLevelFull;
        bool fading = false;
        int fadeStart = kLevelFull;
        int fadeRate = 0;
        std::uint64_t fadeElapsed = 0;  // output frames since the fade began
        // In 1/rate_ of a frame of the data, so that positions are exact whatever the rates:
        // one output frame moves the position by the data's rate.
        std::uint64_t position = 0;
        std::uint64_t step = 0;
        // A stream voice: the chunks waiting to follow, and whether more may come.
        bool stream = false;
        bool streamEnded = false;
        std::deque<std::shared_ptr<const WaveData>> queued;
    };

    // A free voice, reset and given a fresh id; null when every voice is taken.
    Voice* NewVoice();
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    std::uint64_t StepFor(const WaveData& data) const;
    // The position just past the data's last frame.
    std::uint64_t Length(const WaveData& data) const;
    int CurrentLevel(const Voice& v) const;
    // Output frames from the start of the fade until the level reaches kLevelSilent.
    std::uint64_t FadeLength(const Voice& v) const;
    void Finish(Voice& v);
    // After the position passed the end of the sound: the next sound, the loop, or the end
    // (false).
    bool Wrap(Voice& v);
    // A stream voice past its chunk: the next queued chunk (true), or silence until more comes,
    // or the end after EndStream (false either way).
    bool NextStreamChunk(Voice& v);
    void RenderVoice(Voice& v, std::span<float> mix);
    void AdvanceVoice(Voice& v, std::uint64_t frames);

    int rate_;
    VoiceId nextId_ = 1;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<std::array<float, 2>, 2> lineGains_{{{1.0f, 1.0f}, {1.0f, 1.0f}}};
    std::vector<float> scratch_;
};

}  // namespace nv7::platform
