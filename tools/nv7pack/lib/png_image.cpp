/*
 * Writes and reads RGB pictures as PNG with 8 bits per channel, using zlib for the pixel data and
 * the chunk checksums. EncodePng puts out a header, one data chunk and an end chunk, with each row
 * unfiltered. DecodePng accepts that same form only, though the data may be spread over several
 * chunks. WritePng and ReadPng add the file access around them.
 */
#include "tools/nv7pack/lib/png_image.h"

#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace nv7::pack {

namespace {

void PutU32be(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t GetU32be(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The first byte is widened before the shift because 0x80 or more moved up 24 bits would not
    // fit a signed int. The caller makes sure that four bytes are there.
    return (static_cast<std::uint32_t>(bytes[at]) << 24) | (bytes[at + 1] << 16) |
           (bytes[at + 2] << 8) | bytes[at + 3];
}

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Largest width or height DecodePng accepts. It bounds the buffer for the unpacked rows: 16384 x
// 16384 needs 49153 x 16384 bytes, about 805 million.
constexpr std::uint32_t kMaxSide = 16384;

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
    PutU32be(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, hence the start taken after
    // the length was written.
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32be(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbPicture& picture) {
    std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> header;
    PutU32be(header, static_cast<std::uint32_t>(picture.width));
    PutU32be(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);

    // Each row is stored as one filter byte and three bytes per pixel, so a 2 x 2 picture gives 2
    // x 7 = 14 bytes to compress.
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // filter type: none
        const auto* row = picture.pixels.data() + rowBytes * static_cast<std::size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // Goes into compress2 as the room available and comes back as the bytes used, to which
    // `packed` is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK) {
        return {};
    }
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::filesystem::path& path, const RgbPicture& picture) {
    const auto bytes = EncodePng(picture);
    // Empty bytes can only mean that compression failed, as a finished picture has at least the
    // signature.
    return !bytes.empty() && platform::WriteWholeFile(path, bytes.data(), bytes.size());
}

bool DecodePng(std::span<const std::uint8_t> bytes, RgbPicture& out) {
    if (bytes.size() < 8 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return false;
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> packed;
    // A chunk has 12 bytes besides its data: length, type and checksum. The loop condition
    // guarantees them, so the subtraction in the length test cannot wrap below zero.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = GetU32be(bytes, at);
        if (length > bytes.size() - at - 12) return false;
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const auto data = bytes.subspan(at + 8, length);
        if (type == "IHDR") {
            if (length != 13) return false;
            width = GetU32be(data, 0);
            height = GetU32be(data, 4);
            const std::uint8_t form[5] = {8, 2, 0, 0, 0};
            if (!std::equal(std::begin(form), std::end(form), data.begin() + 8)) return false;
        } else if (type == "IDAT") {
            // The data chunks together form one zlib stream, so they are joined before unpacking.
            // Chunks of other types are stepped over.
            packed.insert(packed.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            break;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    // Also refuses a file without a header chunk, whose sides are still 0, and must come before
    // the buffer is sized from them.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> raw((rowBytes + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The stream must fill the buffer exactly: a longer one makes uncompress fail, a shorter one
    // leaves rawSize below the expected size.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size())
        return false;
    RgbPicture picture(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = &raw[(rowBytes + 1) * y];
        if (row[0] != 0) return false;
        std::copy(row + 1, row + 1 + rowBytes, picture.pixels.begin() + rowBytes * y);
    }
    // `out` is assigned only here, so a refused file leaves the caller's picture as it was.
    out = std::move(picture);
    return true;
}

bool ReadPng(const std::filesystem::path& path, RgbPicture& out) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) return false;
    return DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, out);
}

}  // namespace nv7::pack
