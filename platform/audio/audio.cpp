/*
 * Opens and closes the sound service and passes playback calls on to the mixer of the shared
 * AudioOutput. One static state records whether the device is open and which voices were opened
 * here. Calls that take a handle look it up in that list first, so an unknown, closed or zero
 * handle does nothing or reports silence. OpenSound gives handles only while the device is open,
 * and closing the device removes those voices before the output is released.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <memory>

#include "platform/audio/audio_output.h"

namespace nv7::platform {
namespace {

using detail::AudioOutput;

struct ServiceState {
    bool deviceOpen = false;
    bool failNextOpen = false;
    std::vector<SoundHandle> sounds;  // the voices this service opened
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

bool Owns(SoundHandle sound) {
    const auto& sounds = State().sounds;
    return sound != 0 && std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

std::shared_ptr<const WaveData> Decode(std::span<const std::uint8_t> wave) {
    auto data = std::make_shared<WaveData>();
    if (!DecodeWave(wave, *data)) return nullptr;
    return data;
}

}  // namespace

bool OpenAudioDevice() {
    if (State().deviceOpen) return true;
    // The scripted failure works once and is used up here. A call while the device is already open
    // returns earlier and leaves it pending.
    if (State().failNextOpen) {
        State().failNextOpen = false;
        return false;
    }
    if (!AudioOutput::Get().Acquire()) {
        AudioOutput::Get().Release();
        return false;
    }
    State().deviceOpen = true;
    return true;
}

void CloseAudioDevice() {
    if (!State().deviceOpen) return;
    {
        auto mixer = AudioOutput::Get().Mixer();
        for (SoundHandle sound : State().sounds)
            mixer->RemoveVoice(sound);
    }
    State().sounds.clear();
    State().deviceOpen = false;
    AudioOutput::Get().Release();
}

bool AudioDeviceOpen() {
    return State().deviceOpen;
}

SoundHandle OpenSound(std::span<const std::uint8_t> wave, MixerLine line, int tag) {
    if (!State().deviceOpen) return 0;
    auto data = Decode(wave);
    if (!data) return 0;
    const SoundHandle sound = AudioOutput::Get().Mixer()->AddVoice(std::move(data), line, tag);
    if (sound != 0) State().sounds.push_back(sound);
    return sound;
}

void CloseSound(SoundHandle sound) {
    if (!Owns(sound)) return;
    AudioOutput::Get().Mixer()->RemoveVoice(sound);
    std::erase(State().sounds, sound);
}

void PlaySound(SoundHandle sound, bool loop) {
    if (Owns(sound)) AudioOutput::Get().Mixer()->Play(sound, loop);
}

bool IsSoundPlaying(SoundHandle sound) {
    const auto state = SoundState(sound);
    return state && state->playing;
}

void SetSoundLevel(SoundHandle sound, int level) {
    if (Owns(sound)) AudioOutput::Get().Mixer()->SetLevel(sound, level);
}

int SoundLevel(SoundHandle sound) {
    const auto state = SoundState(sound);
    return state ? state->level : kLevelSilent;
}

void StopSound(SoundHandle sound, int fadePerSecond) {
    if (Owns(sound)) AudioOutput::Get().Mixer()->Stop(sound, fadePerSecond);
}

void PauseSound(SoundHandle sound, bool paused) {
    if (Owns(sound)) AudioOutput::Get().Mixer()->SetPaused(sound, paused);
}

bool ChainSound(SoundHandle sound, std::span<const std::uint8_t> wave, bool loop, int tag) {
    if (!Owns(sound)) return false;
    // Decoded before the mixer is touched, so a wave that cannot be read leaves the current sound
    // as it was.
    auto data = Decode(wave);
    if (!data) return false;
    AudioOutput::Get().Mixer()->Chain(sound, std::move(data), loop, tag);
    return true;
}

std::optional<VoiceState> SoundState(SoundHandle sound) {
    if (!Owns(sound)) return std::nullopt;
    return AudioOutput::Get().Mixer()->State(sound);
}

int FadeRateForDuration(std::uint32_t milliseconds) {
    const std::uint64_t ms = std::max<std::uint32_t>(milliseconds, 1);
    const std::uint64_t range = static_cast<std::uint64_t>(kLevelFull - kLevelSilent);
    // Levels per second, rounded up so that the fade does not outlast the time asked for. With a
    // range of 10000, 3000 ms gives (10000000 + 2999) / 3000 = 3334. Zero milliseconds counts as
    // 1.
    return static_cast<int>(std::max<std::uint64_t>((range * 1000 + ms - 1) / ms, 1));
}

void UseHeadlessAudio() {
    ResetHeadlessAudio();
    AudioOutput::Get().SetHeadless(true);
}

void UseRealAudio() {
    ResetHeadlessAudio();
    AudioOutput::Get().SetHeadless(false);
}

bool IsHeadlessAudio() {
    return AudioOutput::Get().IsHeadless();
}

// UseHeadlessAudio and UseRealAudio reset the state and this flag with it, so call this after
// them.
void ScriptAudioDeviceFailure() {
    State().failNextOpen = true;
}

// Lists the mixer's voices without the ownership test, so voices opened elsewhere appear too.
std::vector<VoiceState> MixerVoices() {
    std::vector<VoiceState> out;
    for (const auto& [id, state] : AudioOutput::Get().Mixer()->Voices())
        out.push_back(state);
    return out;
}

// Replacing the state disowns the handles given out so far; later calls with them are ignored.
void ResetHeadlessAudio() {
    State() = ServiceState{};
    detail::ResetCdAudio();
    AudioOutput::Get().Reset();
}

}  // namespace nv7::platform
