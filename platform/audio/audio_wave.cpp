/*
 * Turns the bytes of a WAV file into 16-bit samples, interleaved when stereo. DecodeWave walks the
 * chunks once, lets ReadFormat judge the format, remembers where the sample data lies, and
 * converts only after the walk, so the two chunks may come in either order.
 */
#include "platform/audio/audio_wave.h"

#include <algorithm>
#include <cstring>

namespace nv7::platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kPcmFormatSize = 16;
// The extensible format's size, up to the first two bytes of its sub-format.
constexpr std::uint32_t kExtensibleFormatSize = 26;

// Put together byte by byte, so the result depends on neither the host's byte order nor alignment:
// 0x44 0xAC gives 0xAC44, or 44100.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// The array of 5 is four letters and the closing zero, which is not compared. At least 4 bytes
// must be readable at `p`.
bool Is(const std::uint8_t* p, const char (&id)[5]) {
    return std::memcmp(p, id, 4) == 0;
}

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// The format chunk's body (`size` bytes, all present); false for what the mixer cannot play.
bool ReadFormat(const std::uint8_t* body, std::uint32_t size, Format& format) {
    if (size < kPcmFormatSize) return false;
    const std::uint16_t tag = U16(body);
    if (tag == kFormatExtensible) {
        if (size < kExtensibleFormatSize || U16(body + 24) != kFormatPcm) return false;
    } else if (tag != kFormatPcm) {
        return false;
    }
    const std::uint16_t channels = U16(body + 2);
    const std::uint32_t rate = U32(body + 4);
    const std::uint16_t bits = U16(body + 14);
    if (channels != 1 && channels != 2) return false;
    // Compared while still unsigned, so a huge rate is refused here rather than turning negative
    // in the cast to int below.
    if (rate < static_cast<std::uint32_t>(kMinWaveRate) ||
        rate > static_cast<std::uint32_t>(kMaxWaveRate))
        return false;
    if (bits != 8 && bits != 16) return false;
    format = {channels, static_cast<int>(rate), bits};
    return true;
}

}  // namespace

bool DecodeWave(std::span<const std::uint8_t> bytes, WaveData& out) {
    // Cleared first, so after a failure `out` holds no samples from an earlier call.
    out = WaveData{};
    const std::uint64_t size = bytes.size();
    if (size < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE")) return false;

    // The RIFF size is not trusted: the chunks are walked to the end of the bytes given.
    Format format;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::uint64_t dataSize = 0;
    // Positions are 64 bits wide, so adding a 32-bit chunk length cannot wrap round to an earlier
    // place, and a length past the end simply stops the walk.
    for (std::uint64_t pos = 12; pos + 8 <= size;) {
        const std::uint8_t* head = bytes.data() + pos;
        const std::uint32_t length = U32(head + 4);
        const std::uint64_t body = pos + 8;
        const std::uint64_t present = std::min<std::uint64_t>(length, size - body);
        if (Is(head, "fmt ") && !haveFormat) {
            // A format chunk cut short is refused, while a data chunk cut short is played as far
            // as it goes. Of several chunks of one kind, the first counts.
            if (present < length || !ReadFormat(head + 8, length, format)) return false;
            haveFormat = true;
        } else if (Is(head, "data") && data == nullptr) {
            data = head + 8;
            dataSize = present;
        }
        // Chunks are padded to an even length.
        pos = body + length + (length & 1u);
    }
    if (!haveFormat || data == nullptr) return false;

    const std::uint64_t frameBytes =
        static_cast<std::uint64_t>(format.channels) * static_cast<std::uint64_t>(format.bits / 8);
    dataSize = std::min<std::uint64_t>(dataSize, kMaxWaveDataBytes);
    // A partial frame at the end is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, make 2
    // frames.
    const std::uint64_t frames = dataSize / frameBytes;
    if (frames == 0) return false;

    const std::size_t count = static_cast<std::size_t>(frames) * format.channels;
    out.rate = format.rate;
    out.channels = format.channels;
    out.samples.resize(count);
    // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512. 16-bit samples are signed already and keep their bits.
    if (format.bits == 8) {
        for (std::size_t i = 0; i < count; ++i)
            out.samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out.samples[i] = static_cast<std::int16_t>(U16(data + 2 * i));
    }
    return true;
}

}  // namespace nv7::platform
