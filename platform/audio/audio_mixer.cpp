/*
 * Keeps sounds as voices in a fixed array, where a nonzero id marks a slot as taken, and moves
 * them on either by making samples (Render) or by arithmetic alone (Advance). Both paths move a
 * voice's position by its step for each output frame and hand the end of a sound to Wrap, which
 * picks the next stream chunk, the chained sound, the loop or the end. A fade is never stored as a
 * changing level: CurrentLevel works it out from the frames elapsed since Stop. The mixer takes no
 * lock, so its caller must keep Render and the other calls apart.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace nv7::platform {
namespace {

// The slot in lineGains_; every line but the CD shares slot 1.
std::size_t LineIndex(MixerLine line) {
    return line == MixerLine::CompactDisc ? 0 : 1;
}

}  // namespace

float GainFromLevel(int level) {
    if (level >= kLevelFull) return 1.0f;
    if (level <= kLevelSilent) return 0.0f;
    // For example -2000 gives 10^-1, a tenth of the amplitude.
    return std::pow(10.0f, static_cast<float>(level) / 2000.0f);
}

// rate_ divides positions and fade times, so it is kept at 1 or more.
AudioMixer::AudioMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 1) {}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    // Free slots have id 0, so without this test a search for 0 would return one of them.
    if (id == 0) return nullptr;
    for (Voice& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

// Data at 22050 Hz in a 44100 Hz mixer has step 22050 of the 44100 units in a frame, so each
// output frame moves it half a data frame.
std::uint64_t AudioMixer::StepFor(const WaveData& data) const {
    return static_cast<std::uint64_t>(data.rate);
}

// In the same units as the position: 100 frames at an output rate of 44100 are 4410000, which a
// step of 22050 covers in 200 output frames.
std::uint64_t AudioMixer::Length(const WaveData& data) const {
    return static_cast<std::uint64_t>(data.Frames()) * static_cast<std::uint64_t>(rate_);
}

AudioMixer::Voice* AudioMixer::NewVoice() {
    for (Voice& v : voices_) {
        if (v.id != 0) continue;
        v = Voice{};
        // The counter may wrap, so 0 and ids still in use are skipped. The new voice already sits
        // in the array and counts itself, hence more than 1 rather than more than 0.
        do {
            v.id = nextId_++;
        } while (v.id == 0 || std::count_if(voices_.begin(), voices_.end(),
                                            [&](const Voice& o) { return o.id == v.id; }) > 1);
        return &v;
    }
    return nullptr;
}

AudioMixer::VoiceId AudioMixer::AddVoice(std::shared_ptr<const WaveData> data, MixerLine line,
                                         int tag) {
    // Wrap takes positions modulo the length and AdvanceVoice divides by the step, so neither may
    // be 0 for a voice that plays.
    if (!data || data->Frames() == 0 || data->rate <= 0) return 0;
    Voice* v = NewVoice();
    if (v == nullptr) return 0;
    v->line = line;
    v->step = StepFor(*data);
    v->data = std::move(data);
    v->tag = tag;
    return v->id;
}

AudioMixer::VoiceId AudioMixer::AddStreamVoice(MixerLine line, int tag) {
    Voice* v = NewVoice();
    if (v == nullptr) return 0;
    // An empty chunk at the mixer's rate stands until the first one comes.
    auto empty = std::make_shared<WaveData>();
    empty->rate = rate_;
    empty->channels = 2;
    v->line = line;
    v->tag = tag;
    v->step = StepFor(*empty);
    v->data = std::move(empty);
    v->stream = true;
    // The empty chunk has length 0, so position 0 already counts as its end and the first Wrap
    // looks in the queue.
    v->playing = true;
    return v->id;
}

void AudioMixer::QueueStream(VoiceId id, std::shared_ptr<const WaveData> chunk) {
    Voice* v = Find(id);
    if (v == nullptr || !v->stream || v->streamEnded || !chunk || chunk->Frames() == 0 ||
        chunk->rate <= 0)
        return;
    // The chunk is only stored here; the voice takes it up when Wrap next finds its position at
    // the end of the current one.
    v->queued.push_back(std::move(chunk));
}

void AudioMixer::EndStream(VoiceId id) {
    Voice* v = Find(id);
    if (v == nullptr || !v->stream) return;
    v->streamEnded = true;
    // Already waiting with nothing queued: it ends now.
    if (v->position >= Length(*v->data)) NextStreamChunk(*v);
}

bool AudioMixer::NextStreamChunk(Voice& v) {
    while (!v.queued.empty()) {
        // What the position ran past the old chunk carries into the new one, so no time is lost at
        // the seam. The min keeps the unsigned subtraction from going below 0.
        v.position -= std::min(v.position, Length(*v.data));
        v.data = std::move(v.queued.front());
        v.queued.pop_front();
        v.step = StepFor(*v.data);
        // A chunk shorter than the carried position is passed over, and the loop tries the next
        // one.
        if (v.position < Length(*v.data)) return true;
    }
    // Wait at the end of the chunk played last.
    v.position = Length(*v.data);
    if (v.streamEnded) v.playing = false;
    return false;
}

void AudioMixer::RemoveVoice(VoiceId id) {
    // Resetting the slot sets its id to 0, which frees it, and drops its shares of the sound data.
    if (Voice* v = Find(id)) *v = Voice{};
}

void AudioMixer::RemoveAll() {
    voices_.fill(Voice{});
}

void AudioMixer::Play(VoiceId id, bool loop) {
    Voice* v = Find(id);
    if (v == nullptr) return;
    v->next.reset();
    v->position = 0;
    v->loop = loop;
    v->playing = true;
    v->paused = false;
    // Stop leaves `level` alone while a fade runs, so playing again in mid-fade returns to the
    // level from before it. After a completed fade, Finish has set kLevelSilent, and the voice
    // stays silent until SetLevel.
    v->fading = false;
}

void AudioMixer::Stop(VoiceId id, int fadePerSecond) {
    Voice* v = Find(id);
    if (v == nullptr || !v->playing) return;
    // Nothing follows a stopped sound; a paused one is silent already and has nothing to fade.
    v->next.reset();
    if (fadePerSecond <= 0 || v->paused) {
        v->playing = false;
        v->paused = false;
        v->fading = false;
        return;
    }
    // Starting from the level of this moment lets a second Stop change the rate of a running fade
    // without a jump. From -1000 at 3000 a second, silence comes after 3 seconds.
    v->fadeStart = CurrentLevel(*v);
    v->fadeRate = fadePerSecond;
    v->fadeElapsed = 0;
    v->fading = true;
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::SetLevel(VoiceId id, int level) {
    Voice* v = Find(id);
    if (v == nullptr) return;
    v->level = std::clamp(level, kLevelSilent, kLevelFull);
    v->fading = false;
}

void AudioMixer::Chain(VoiceId id, std::shared_ptr<const WaveData> next, bool loop, int tag) {
    Voice* v = Find(id);
    if (v == nullptr || !next || next->Frames() == 0 || next->rate <= 0) return;
    // With nothing playing there is no end to wait for, so the sound replaces the voice's data
    // now. Otherwise it waits in `next`, replacing one already waiting there.
    if (!v->playing) {
        v->step = StepFor(*next);
        v->data = std::move(next);
        v->tag = tag;
        Play(id, loop);
        return;
    }
    v->next = std::move(next);
    v->nextLoop = loop;
    v->nextTag = tag;
}

int AudioMixer::CurrentLevel(const Voice& v) const {
    if (!v.fading) return v.level;
    // At a rate of 2000 and 22050 frames of a 44100 Hz output the drop is 1000. Multiplying before
    // dividing keeps slow fades from rounding to nothing.
    const std::int64_t drop = static_cast<std::int64_t>(
        static_cast<std::uint64_t>(v.fadeRate) * v.fadeElapsed / static_cast<std::uint64_t>(rate_));
    return static_cast<int>(std::max<std::int64_t>(v.fadeStart - drop, kLevelSilent));
}

std::uint64_t AudioMixer::FadeLength(const Voice& v) const {
    // The smallest elapsed count whose drop reaches the distance to silence.
    const std::uint64_t distance = static_cast<std::uint64_t>(v.fadeStart - kLevelSilent);
    const std::uint64_t rate = static_cast<std::uint64_t>(v.fadeRate);
    // Rounded up, since CurrentLevel rounds the drop down: a distance of 10000 at 11000 a second
    // and 44100 Hz takes 40091 frames, as 40090 give a drop of only 9999.
    return (distance * static_cast<std::uint64_t>(rate_) + rate - 1) / rate;
}

void AudioMixer::Finish(Voice& v) {
    v.playing = false;
    v.fading = false;
    v.level = kLevelSilent;
    v.next.reset();
}

// True means the position lies inside the current data and may be read. The chained sound is tried
// before the loop, so chaining to a looping sound ends the loop after its current pass.
bool AudioMixer::Wrap(Voice& v) {
    std::uint64_t length = Length(*v.data);
    if (v.position < length) return true;
    if (v.stream) return NextStreamChunk(v);
    if (v.next) {
        v.position -= length;
        v.data = std::move(v.next);
        v.loop = v.nextLoop;
        v.tag = v.nextTag;
        v.step = StepFor(*v.data);
        length = Length(*v.data);
        // If the carried position is already past the new sound too, that sound's own loop flag,
        // copied above, decides between wrapping and ending.
        if (v.position < length) return true;
    }
    if (v.loop) {
        v.position %= length;
        return true;
    }
    v.playing = false;
    // Resting exactly at the length makes State report every frame as played.
    v.position = length;
    return false;
}

std::optional<VoiceState> AudioMixer::State(VoiceId id) const {
    const Voice* v = Find(id);
    if (v == nullptr) return std::nullopt;
    VoiceState s;
    s.line = v->line;
    s.playing = v->playing;
    s.paused = v->paused;
    s.looping = v->loop;
    s.fading = v->fading;
    s.level = CurrentLevel(*v);
    s.tag = v->tag;
    // Dividing by rate_ turns the position into whole frames of the data.
    s.position = v->position / static_cast<std::uint64_t>(rate_);
    s.rate = v->data->rate;
    s.frames = v->data->Frames();
    s.chained = v->next != nullptr;
    return s;
}

std::vector<std::pair<AudioMixer::VoiceId, VoiceState>> AudioMixer::Voices() const {
    std::vector<std::pair<VoiceId, VoiceState>> out;
    for (const Voice& v : voices_) {
        if (v.id != 0) out.emplace_back(v.id, *State(v.id));
    }
    return out;
}

void AudioMixer::SetLineGains(MixerLine line, std::array<float, 2> gains) {
    lineGains_[LineIndex(line)] = gains;
}

void AudioMixer::RenderVoice(Voice& v, std::span<float> mix) {
    const std::size_t frames = mix.size() / 2;
    const std::array<float, 2>& line = lineGains_[LineIndex(v.line)];
    const auto rate = static_cast<std::uint64_t>(rate_);
    for (std::size_t done = 0; done < frames && v.playing;) {
        // A stream waiting for its next chunk is silent.
        if (!Wrap(v)) break;
        const std::size_t chunk = std::min<std::size_t>(kFadeChunk, frames - done);
        // The level is worked out once a chunk, so a fade falls in small steps and the power
        // function is not run for every frame.
        const int level = CurrentLevel(v);
        if (v.fading && level <= kLevelSilent) {
            Finish(v);
            break;
        }
        const float gain = GainFromLevel(level);
        const float left = gain * line[0];
        const float right = gain * line[1];
        for (std::size_t i = 0; i < chunk; ++i) {
            // Fetched anew for every frame, because the Wrap at the end of the loop may have put
            // another sound in its place.
            const WaveData& data = *v.data;
            const std::size_t count = data.Frames();
            const std::size_t at = static_cast<std::size_t>(v.position / rate);
            // The last frame blends towards the first one when looping, which avoids a click at
            // the seam; otherwise it is held.
            const std::size_t after = at + 1 < count ? at + 1 : (v.loop ? 0 : at);
            // The fraction between two frames: at 44100 Hz output, position 66150 is frame 1 with
            // t = 0.5.
            const float t = static_cast<float>(v.position % rate) / static_cast<float>(rate);
            float l = 0.0f;
            float r = 0.0f;
            if (data.channels == 2) {
                const float l0 = data.samples[2 * at];
                const float r0 = data.samples[2 * at + 1];
                l = l0 + (data.samples[2 * after] - l0) * t;
                r = r0 + (data.samples[2 * after + 1] - r0) * t;
            } else {
                const float s0 = data.samples[at];
                l = r = s0 + (data.samples[after] - s0) * t;
            }
            mix[2 * (done + i)] += l * left;
            mix[2 * (done + i) + 1] += r * right;
            v.position += v.step;
            if (!Wrap(v)) break;
        }
        if (v.fading) v.fadeElapsed += chunk;
        done += chunk;
    }
}

void AudioMixer::Render(std::span<std::int16_t> stereo) {
    // Voices add up in floats and are clipped only once summed, so loud ones can still cancel each
    // other. An odd last sample belongs to no frame and is set to 0.
    scratch_.assign(stereo.size() & ~std::size_t{1}, 0.0f);
    for (Voice& v : voices_) {
        if (v.id != 0 && v.playing && !v.paused) RenderVoice(v, scratch_);
    }
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        const float s = i < scratch_.size() ? std::round(scratch_[i]) : 0.0f;
        stereo[i] = static_cast<std::int16_t>(std::clamp(s, -32768.0f, 32767.0f));
    }
}

void AudioMixer::AdvanceVoice(Voice& v, std::uint64_t frames) {
    if (v.fading) {
        // A fade that would end within these frames ends the voice whatever its position, so the
        // rest of the move is skipped.
        const std::uint64_t length = FadeLength(v);
        if (v.fadeElapsed + frames >= length) {
            Finish(v);
            return;
        }
        v.fadeElapsed += frames;
    }
    while (frames > 0) {
        const std::uint64_t length = Length(*v.data);
        // Output frames until the position passes the end of the sound.
        const std::uint64_t toEnd = (length - v.position + v.step - 1) / v.step;
        // toEnd is rounded up, so with fewer frames than that the position stays below the length
        // and no Wrap is needed. A stream waiting for a chunk stands at its length, which makes
        // toEnd 0 and leads to Wrap.
        if (frames < toEnd) {
            v.position += frames * v.step;
            return;
        }
        if (v.loop && !v.next) {
            // As rendering would: every pass of the loop wraps by the sound's length.
            const unsigned __int128 moved = static_cast<unsigned __int128>(frames) * v.step;
            // One modulo stands for any number of passes, so a long gap costs no more than a short
            // one. The product is 128 bits wide because frames times step may not fit in 64.
            v.position = static_cast<std::uint64_t>((v.position + moved) % length);
            return;
        }
        v.position += toEnd * v.step;
        frames -= toEnd;
        if (!Wrap(v)) return;
    }
}

void AudioMixer::Advance(std::uint64_t frames) {
    for (Voice& v : voices_) {
        if (v.id != 0 && v.playing && !v.paused) AdvanceVoice(v, frames);
    }
}

}  // namespace nv7::platform
