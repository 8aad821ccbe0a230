#pragma once
// Sounds as the game stores them in its music and effect packs: RIFF WAVE files of 8- or 16-bit
// PCM, mono or stereo; placeholder tones; and damaged forms for tests of the reader.

#include <cstdint>
#include <vector>

#include "tools/nv7pack/lib/byte_writer.h"

namespace nv7::pack {

struct PcmSound {
    int rate = 22050;
    int channels = 1;                   // 1 or 2
    int bits = 16;                      // 8 or 16; an 8-bit file keeps the high byte of each sample
    std::vector<std::int16_t> samples;  // interleaved, channels per frame
};

// Appends `seconds` of a sine of `hertz` at `amplitude` (0..32767) to every channel, rising and
// falling over its first and last 5 ms so that tones in a row do not click.
void AppendTone(PcmSound& sound, double hertz, double seconds, int amplitude);
// Appends `seconds` of silence.
void AppendSilence(PcmSound& sound, double seconds);

Bytes WriteWav(const PcmSound& sound);

enum class WavDamage {
    FormatCutShort,  // the format chunk ends inside its fields at the end of the file
    DataPastEnd,     // the data chunk claims four times the bytes that follow it
    NoFormat,        // no format chunk
    NoData,          // no data chunk
    ZeroChannels,
    ThreeChannels,
    Bits24,
    Compressed,  // format tag 2 (ADPCM)
    RateZero,
    HugeChunkFirst,  // an unknown chunk of length 0xFFFFFFFF before the format
    HalfFrame,       // 16-bit data of a single byte
    NotRiff,
};
Bytes WriteDamagedWav(WavDamage damage, const PcmSound& sound);

}  // namespace nv7::pack
