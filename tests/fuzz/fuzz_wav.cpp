// WAV bytes, as read from an effect or music pack or a disc folder: decode them and, when they
// are a sound, play a little of it through the mixer at an output rate that needs resampling.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto wave = std::make_shared<nv7::platform::WaveData>();
    if (!nv7::platform::DecodeWave(std::span(data, size), *wave)) return 0;
    if (wave->channels != 1 && wave->channels != 2) __builtin_trap();
    if (wave->samples.size() % static_cast<std::size_t>(wave->channels) != 0) __builtin_trap();
    nv7::platform::AudioMixer mixer(44100);
    const auto voice = mixer.AddVoice(wave, nv7::platform::MixerLine::WaveOut);
    mixer.Play(voice, true);
    mixer.Chain(voice, wave, false, 1);
    std::vector<std::int16_t> out(2 * 512);
    mixer.Render(out);
    mixer.Stop(voice, 6553);
    mixer.Advance(100000);
    return 0;
}
