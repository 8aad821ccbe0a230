#pragma once
// Writing LW2 packs: the header with its literal table, the directory and each entry either raw or
// compressed with the pack's LZ77 code (prefix-coded numbers: a literal code below 256, or
// 256 + distance followed by length - 3).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "tools/nv7pack/lib/byte_writer.h"

namespace nv7::pack {

using LW2LiteralTable = std::array<std::uint8_t, 256>;

// Code i stands for byte i.
LW2LiteralTable IdentityLiteralTable();

// Codes in order of how often each byte occurs in `entries`, most frequent first: frequent bytes
// get the short codes, which pays for text (Big5 lead bytes would cost 16 bits each as
// themselves).
LW2LiteralTable FrequencyLiteralTable(std::span<const Bytes> entries);

// Bits of the prefix-coded number x: k ones, a zero and k + 1 bits, for 2^(k+1) - 2 <= x.
unsigned LW2NumberBits(std::uint32_t x);

// Writes bits most significant first; the last byte is padded with zero bits.
class LW2BitWriter {
public:
    void Bits(std::uint32_t value, unsigned count);
    void Number(std::uint32_t x);
    std::size_t BitCount() const { return bitCount_; }
    Bytes Finish();

private:
    Bytes out_;
    std::uint64_t pending_ = 0;  // up to 63 bits not yet written, right-aligned
    unsigned pendingCount_ = 0;
    std::size_t bitCount_ = 0;
};

struct LW2CompressOptions {
    int chainDepth = 64;  // hash-chain candidates looked at per position
    // The parse with the fewest bits for the matches found (the pack tool's choice); else greedy,
    // with `lazy` trying the next position before taking a match, many times faster on large
    // pictures and within a few per cent in size (the demo data and the tests' fixtures).
    bool optimal = false;
    bool lazy = true;
    std::uint32_t window = 1u << 20;  // farthest distance searched
};

// The compressed stream of `data` for a pack with the literal table `literals`; nothing when a
// byte of `data` has no literal code in the table.
std::optional<Bytes> CompressLW2(std::span<const std::uint8_t> data,
                                 const LW2LiteralTable& literals = IdentityLiteralTable(),
                                 const LW2CompressOptions& options = {});

struct LW2PackOptions {
    bool raw = false;  // store every entry raw
    LW2LiteralTable literals = IdentityLiteralTable();
    LW2CompressOptions compress;
};

// A pack of entries 0..n-1, each compressed where that is smaller, raw otherwise. Empty when the
// pack would not fit 32-bit offsets.
Bytes WriteLW2(std::span<const Bytes> entries, const LW2PackOptions& options = {});
bool WriteLW2File(const std::filesystem::path& path, std::span<const Bytes> entries,
                  const LW2PackOptions& options = {});
// A pack whose entry i is the contents of files[i]; false (saying why on stderr) when a file
// cannot be read or the pack cannot be written.
bool WriteLW2FromFiles(const std::filesystem::path& path,
                       std::span<const std::filesystem::path> files,
                       const LW2PackOptions& options = {});

// Packs with one fault, for tests of the reader.
enum class LW2Damage {
    FirstOffsetBelowHeader,  // a one-entry pack whose first data offset points into the header
    MatchBeforeStart,        // a one-entry pack whose stream copies from before the output
    StreamCutShort,          // a one-entry pack whose stream ends before the unpacked size
};
// `content` (at least 2 bytes) is the entry's unpacked data.
Bytes WriteDamagedLW2(LW2Damage damage, std::span<const std::uint8_t> content);

}  // namespace nv7::pack
