// WAV data from packs and disc folders: the formats the mixer plays decode exactly; damaged sizes,
// formats and chunk lengths are refused or cut to the bytes there are, never read past.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_wave.h"
#include "tools/nv7pack/lib/wave_writer.h"

namespace nv7::platform {
namespace {

pack::PcmSound Sound(int channels, int bits, int rate = 8000) {
    pack::PcmSound sound;
    sound.rate = rate;
    sound.channels = channels;
    sound.bits = bits;
    sound.samples = {0, 256, -256, 32767, -32768, 12800, -12800, 512};
    return sound;
}

TEST(AudioWave, DecodesPcmOfEveryKindTheMixerPlays) {
    for (const int channels : {1, 2}) {
        for (const int bits : {8, 16}) {
            const pack::PcmSound sound = Sound(channels, bits, 11025);
            WaveData data;
            ASSERT_TRUE(DecodeWave(pack::WriteWav(sound), data)) << channels << " " << bits;
            EXPECT_EQ(data.rate, 11025);
            EXPECT_EQ(data.channels, channels);
            EXPECT_EQ(data.Frames(), sound.samples.size() / channels);
            for (std::size_t i = 0; i < sound.samples.size(); ++i) {
                // Eight bits keep the high byte.
                const int expected = bits == 8 ? (sound.samples[i] >> 8) * 256 : sound.samples[i];
                EXPECT_EQ(data.samples[i], expected) << channels << " " << bits << " " << i;
            }
        }
    }
}

TEST(AudioWave, WalksPastOddChunksAndReadsTheExtensibleFormat) {
    pack::Bytes chunks;
    pack::ByteWriter w(chunks);
    w.Append("LIST");
    w.U32le(3);
    w.Append("abc");
    w.U8(0);  // the pad byte of an odd chunk
    w.Append("fmt ");
    w.U32le(40);
    w.U16le(0xFFFE);
    w.U16le(1);
    w.U32le(22050);
    w.U32le(44100);
    w.U16le(2);
    w.U16le(16);
    w.U16le(22);  // the extension's size, then valid bits, channel mask and the sub-format
    w.U16le(16);
    w.U32le(4);
    w.U16le(1);
    w.Fill(0, 14);
    w.Append("data");
    w.U32le(4);
    w.U16le(100);
    w.U16le(static_cast<std::uint16_t>(-100));
    pack::Bytes file;
    pack::ByteWriter riff(file);
    riff.Append("RIFF");
    riff.U32le(static_cast<std::uint32_t>(chunks.size() + 4));
    riff.Append("WAVE");
    riff.Append(chunks);

    WaveData data;
    ASSERT_TRUE(DecodeWave(file, data));
    EXPECT_EQ(data.rate, 22050);
    EXPECT_EQ(data.samples, (std::vector<std::int16_t>{100, -100}));
}

TEST(AudioWave, DamagedDataIsRefusedOrCutToWholeFrames) {
    using pack::WavDamage;
    const struct {
        WavDamage damage;
        std::size_t frames;  // 0: refused
    } cases[] = {
        {WavDamage::FormatCutShort, 0}, {WavDamage::DataPastEnd, 4},  {WavDamage::NoFormat, 0},
        {WavDamage::NoData, 0},         {WavDamage::ZeroChannels, 0}, {WavDamage::ThreeChannels, 0},
        {WavDamage::Bits24, 0},         {WavDamage::Compressed, 0},   {WavDamage::RateZero, 0},
        {WavDamage::HugeChunkFirst, 0}, {WavDamage::HalfFrame, 0},    {WavDamage::NotRiff, 0},
    };
    for (const auto& c : cases) {
        const pack::Bytes bytes = pack::WriteDamagedWav(c.damage, Sound(2, 16));
        WaveData data;
        EXPECT_EQ(DecodeWave(bytes, data), c.frames != 0) << static_cast<int>(c.damage);
        EXPECT_EQ(data.Frames(), c.frames) << static_cast<int>(c.damage);
        // Every prefix of the file is safe to read too (each in a buffer of its own size, so
        // that the sanitizers see a read past it).
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + n);
            WaveData part;
            if (DecodeWave(prefix, part)) {
                EXPECT_EQ(part.samples.size() % 2, 0u);
                EXPECT_GT(part.Frames(), 0u);
            }
        }
    }
}

}  // namespace
}  // namespace nv7::platform
