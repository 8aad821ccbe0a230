#pragma once
// Sounds in memory: RIFF WAVE data of 8- or 16-bit PCM, mono or stereo, at the rate the data
// has, decoded into 16-bit samples for the mixer.
//
// Sound data comes from packs and disc folders and is outside input. Chunks are walked with
// 64-bit offsets, never past the data given. A format chunk that is missing, cut short or names
// anything but 8- or 16-bit PCM of one or two channels at a rate the mixer takes is refused, and
// so is data without a whole frame; a data chunk that claims more bytes than there are is taken
// as far as the bytes go, in whole frames.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nv7::platform {

inline constexpr int kMinWaveRate = 1000;
inline constexpr int kMaxWaveRate = 192000;
// Sample bytes taken from one sound at most (nearly an hour of CD-quality stereo); the rest of a
// longer data chunk is left out.
inline constexpr std::size_t kMaxWaveDataBytes = std::size_t{600} << 20;

struct WaveData {
    int rate = 0;                       // frames per second
    int channels = 0;                   // 1 or 2
    std::vector<std::int16_t> samples;  // interleaved, channels per frame

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// Decodes `bytes`; false (and `out` empty) when they are not a sound the mixer can play.
bool DecodeWave(std::span<const std::uint8_t> bytes, WaveData& out);

}  // namespace nv7::platform
