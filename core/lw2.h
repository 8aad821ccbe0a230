#pragma once
// LW2 packs: the archive almost every data file of the game is stored in.
//
// A pack is a 272-byte header (16 unused bytes, then a 256-byte literal table), a directory of
// 12-byte rows (stored size, unpacked size, data offset; big-endian) and the entries' data. The
// directory ends where entry 0's data begins, so the entry count is derived from that offset.
// An entry whose stored size equals its unpacked size is raw; any other entry is a bit stream of
// prefix-coded numbers: a literal code (below 256, mapped through the literal table) or a match
// (256 + distance, followed by length - 3).
//
// Everything in a pack is outside input. A directory that does not fit the file makes Open fail;
// an entry whose data lies outside the file, or whose unpacked size is beyond kMaxEntrySize, is
// not valid (size 0); a stream that is damaged (a match before the start of the output, a number
// too long to be one, input ending early) makes the read fail with 0 so callers take their
// "missing entry" path.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace nv7 {

class LW2 {
public:
    static constexpr std::size_t kHeaderSize = 272;
    static constexpr std::size_t kLiteralTableOffset = 16;
    static constexpr std::size_t kDirectoryRowSize = 12;
    static constexpr std::size_t kInputChunkSize = 2048;
    // The largest unpacked entry accepted. The game's biggest entries (music) are a few MiB; a
    // larger size can only come from a damaged directory, and is refused before allocating.
    static constexpr std::uint32_t kMaxEntrySize = 64u << 20;

    LW2() = default;
    // Opens at once (see Open); check IsOpen.
    explicit LW2(std::string_view name);
    ~LW2();
    LW2(const LW2&) = delete;
    LW2& operator=(const LW2&) = delete;

    // Opens the pack `name` of the game folder (letter case and separators as the game spells
    // them). False when the file is missing, shorter than the header, or its directory does not
    // fit the file.
    bool Open(std::string_view name);
    // Tries `name` unchanged as a path (absolute, or relative to the working folder) first, then
    // as a name in the game folder.
    bool OpenAsGiven(std::string_view name);
    // Opens a pack at an exact path.
    bool OpenPath(const std::filesystem::path& path);
    void Close();

    bool IsOpen() const { return open_; }
    int GetEntryCount() const { return open_ ? count_ : 0; }
    // The pack is open, i is below the count and the entry's data lies inside the file with an
    // unpacked size not above kMaxEntrySize.
    bool IsValidEntry(int i);
    // The unpacked size of entry i; 0 when the entry is not valid.
    std::uint32_t GetEntrySize(int i);
    // The stored size of entry i; 0 when the entry is not valid.
    std::uint32_t GetStoredSize(int i);

    // Fills `buffer` with the unpacked bytes of entry i and returns the unpacked size. Returns 0
    // when the entry is not valid, the buffer is smaller than the unpacked size, the file cannot
    // be read or the stream is damaged; the bytes of the buffer not produced are then zero.
    std::uint32_t ReadEntry(int i, std::span<std::uint8_t> buffer);
    // The same for a buffer the caller sized with GetEntrySize(i).
    std::uint32_t ReadEntry(int i, void* buffer, std::size_t bufferSize) {
        return ReadEntry(i,
                         std::span<std::uint8_t>(static_cast<std::uint8_t*>(buffer), bufferSize));
    }
    // The unpacked bytes of entry i; empty when it cannot be read.
    std::vector<std::uint8_t> ReadEntry(int i);

    // The 256-byte literal table of the open pack.
    std::span<const std::uint8_t, 256> LiteralTable() const {
        return std::span<const std::uint8_t, 256>(header_ + kLiteralTableOffset, 256);
    }

private:
    struct Row {
        std::uint32_t stored = 0;
        std::uint32_t unpacked = 0;
        std::uint32_t offset = 0;
    };
    // The directory row of a valid entry; false otherwise.
    bool ReadRow(int i, Row& row);
    bool Decode(const Row& row, std::span<std::uint8_t> out);

    platform::File file_;
    bool open_ = false;
    int count_ = 0;
    std::uint64_t fileSize_ = 0;
    std::uint8_t header_[kHeaderSize] = {};
};

// Decodes one compressed entry's bit stream held in memory; the same code the pack reader runs
// over its file input. Returns false (the bytes of `out` not produced set to zero) when the
// stream is damaged or ends before out.size() bytes are produced.
bool DecodeLW2Stream(std::span<const std::uint8_t> stream,
                     std::span<const std::uint8_t, 256> literals, std::span<std::uint8_t> out);

}  // namespace nv7
