/*
 * Builds sounds as 16-bit samples in memory and lays them out as RIFF WAVE bytes. AppendTone and
 * AppendSilence extend a PcmSound; WriteWav writes its format and data chunks into one buffer, and
 * Riff then copies that buffer behind a header whose length is known by then. WriteDamagedWav goes
 * through the same helpers but changes a field, a claimed length or the set of chunks.
 */
#include "tools/nv7pack/lib/wave_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nv7::pack {
namespace {

constexpr std::uint32_t kFormatPcm = 1;
constexpr double kEdgeSeconds = 0.005;

struct Layout {
    std::uint32_t tag = kFormatPcm;
    std::uint32_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint32_t bits = 16;
};

Bytes SampleBytes(const PcmSound& sound) {
    Bytes out;
    ByteWriter w(out);
    for (const std::int16_t s : sound.samples) {
        if (sound.bits == 8) {
            // WAVE stores 8-bit samples unsigned with silence at 128: -32768 becomes 0, 0 becomes
            // 128 and 32767 becomes 255.
            w.U8(static_cast<std::uint32_t>((s >> 8) + 128));
        } else {
            w.U16le(static_cast<std::uint16_t>(s));
        }
    }
    return out;
}

// Writes just the eight header bytes. The length is whatever the caller claims and is not compared
// with the body, which the damaged forms depend on; id must have four characters.
void Chunk(ByteWriter& w, const char* id, std::uint32_t length) {
    w.Append(std::string_view(id, 4));
    w.U32le(length);
}

void Format(ByteWriter& w, const Layout& f) {
    Chunk(w, "fmt ", 16);
    // Bytes per frame, with bits rounded up to whole bytes: 16-bit stereo gives 4, and at 22050
    // frames a second a byte rate of 88200.
    const std::uint32_t block = f.channels * ((f.bits + 7) / 8);
    w.U16le(f.tag);
    w.U16le(f.channels);
    w.U32le(f.rate);
    w.U32le(f.rate * block);
    w.U16le(block);
    w.U16le(f.bits);
}

// The RIFF header around chunks already written after it; its length is patched in.
Bytes Riff(const Bytes& chunks, const char* form = "WAVE") {
    Bytes out;
    ByteWriter w(out);
    // The RIFF length counts the four bytes of the form name and the chunks, but not the eight
    // bytes of its own header.
    Chunk(w, "RIFF", static_cast<std::uint32_t>(chunks.size() + 4));
    w.Append(std::string_view(form, 4));
    w.Append(chunks);
    return out;
}

Layout LayoutOf(const PcmSound& sound) {
    return {kFormatPcm, static_cast<std::uint32_t>(sound.channels),
            static_cast<std::uint32_t>(sound.rate), static_cast<std::uint32_t>(sound.bits)};
}

void Data(ByteWriter& w, const Bytes& samples, std::uint32_t claimed) {
    Chunk(w, "data", claimed);
    w.Append(samples);
    // RIFF chunks start at even offsets, so odd data gets a padding byte that the claimed length
    // leaves out: three bytes claim 3 and take up 4.
    if (samples.size() & 1) w.U8(0);
}

}  // namespace

void AppendTone(PcmSound& sound, double hertz, double seconds, int amplitude) {
    const auto frames = static_cast<std::size_t>(seconds * sound.rate);
    // At least one frame, so that the divisions below stay defined at very low rates; at 22050 it
    // is 110.25 frames.
    const double edge = std::max(1.0, kEdgeSeconds * sound.rate);
    for (std::size_t i = 0; i < frames; ++i) {
        // The first and last frames both get 1 / edge. A tone shorter than two edges never reaches
        // full height: 100 frames at 22050 peak at 50 / 110.25, about 0.45.
        const double envelope = std::min({1.0, (i + 1) / edge, (frames - i) / edge});
        const double s =
            std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / sound.rate) *
            amplitude * envelope;
        for (int c = 0; c < sound.channels; ++c)
            sound.samples.push_back(static_cast<std::int16_t>(std::lround(s)));
    }
}

void AppendSilence(PcmSound& sound, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * sound.rate);
    sound.samples.insert(sound.samples.end(), frames * static_cast<std::size_t>(sound.channels), 0);
}

Bytes WriteWav(const PcmSound& sound) {
    const Bytes samples = SampleBytes(sound);
    Bytes chunks;
    ByteWriter w(chunks);
    Format(w, LayoutOf(sound));
    Data(w, samples, static_cast<std::uint32_t>(samples.size()));
    return Riff(chunks);
}

Bytes WriteDamagedWav(WavDamage damage, const PcmSound& sound) {
    const Bytes samples = SampleBytes(sound);
    Layout layout = LayoutOf(sound);
    Bytes chunks;
    ByteWriter w(chunks);
    // Cases that break have only altered the layout and share the writing after the switch; the
    // others put their chunks together themselves and return.
    switch (damage) {
        case WavDamage::FormatCutShort: {
            // The chunk is 24 bytes, so 18 remain: its header still claims 16 bytes of fields and
            // only 10 follow.
            Format(w, layout);
            // The format chunk is always longer than the cut; the guard tells the compiler so.
            chunks.resize(chunks.size() > 6 ? chunks.size() - 6 : 0);
            return Riff(chunks);
        }
        case WavDamage::DataPastEnd:
            Format(w, layout);
            Data(w, samples, static_cast<std::uint32_t>(samples.size() * 4));
            return Riff(chunks);
        case WavDamage::NoFormat:
            Data(w, samples, static_cast<std::uint32_t>(samples.size()));
            return Riff(chunks);
        case WavDamage::NoData:
            Format(w, layout);
            return Riff(chunks);
        case WavDamage::ZeroChannels:
            layout.channels = 0;
            break;
        case WavDamage::ThreeChannels:
            layout.channels = 3;
            break;
        case WavDamage::Bits24:
            layout.bits = 24;
            break;
        case WavDamage::Compressed:
            layout.tag = 2;
            break;
        case WavDamage::RateZero:
            layout.rate = 0;
            break;
        case WavDamage::HugeChunkFirst:
            // Only the header is written, so the format chunk lies inside the range that this
            // length claims.
            Chunk(w, "LIST", 0xFFFFFFFFu);
            Format(w, layout);
            Data(w, samples, static_cast<std::uint32_t>(samples.size()));
            return Riff(chunks);
        case WavDamage::HalfFrame:
            layout.bits = 16;
            Format(w, layout);
            Data(w, Bytes{0x12}, 1);
            return Riff(chunks);
        case WavDamage::NotRiff: {
            Format(w, layout);
            Data(w, samples, static_cast<std::uint32_t>(samples.size()));
            // The header is built as usual and only its name is overwritten; the numbers stay
            // little-endian although RIFX marks big-endian files.
            Bytes out = Riff(chunks);
            out[0] = 'R';
            out[1] = 'I';
            out[2] = 'F';
            out[3] = 'X';
            return out;
        }
    }
    Format(w, layout);
    Data(w, samples, static_cast<std::uint32_t>(samples.size()));
    return Riff(chunks);
}

}  // namespace nv7::pack
