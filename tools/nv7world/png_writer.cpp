/*
 * Turns a picture into the bytes of a PNG in memory, then writes them to disk in one call.
 * EncodePng puts the signature first and then the IHDR, IDAT and IEND chunks, each framed by
 * PutChunk. An empty result is its sign of failure, and WritePng then returns false without
 * writing.
 */
#include "tools/nv7world/png_writer.h"

#include <zlib.h>

#include <string_view>

#include "platform/file.h"

namespace nv7::world_tool {

namespace {

void PutU32be(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
    PutU32be(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the chunk's type and data but
    // not its length.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32be(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbPicture& picture) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32be(header, static_cast<std::uint32_t>(picture.width));
    PutU32be(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);

    // Each row gains one filter byte in front: a picture 2 wide and 3 high has rows of 6 bytes and
    // packs (6 + 1) * 3 = 21.
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // filter type: none
        const auto* row = picture.pixels.data() + rowBytes * static_cast<std::size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // The worst-case size goes in as the buffer's capacity; compress2 replaces it with the real
    // length, to which packed is then cut.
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
    return !bytes.empty() && platform::WriteWholeFile(path, bytes.data(), bytes.size());
}

}  // namespace nv7::world_tool
