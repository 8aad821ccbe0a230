#include "core/lw2.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/folders.h"

namespace nv7 {

namespace {

std::uint32_t LoadBe32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::uint64_t LoadBe64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
}

// The largest prefix of ones a number may have: with 31 ones the number no longer fits in 32
// bits, which only a damaged stream can ask for.
constexpr unsigned kMaxPrefixOnes = 30;

// Reads the stream most significant bit first. Up to 64 bits are kept left-aligned in `bits_`;
// `count_` of them are real. Bytes come from a source in chunks; at the end of the source the
// missing bits read as zero but are not counted, so a number that needs them is refused.
template <class Source>
class BitReader {
public:
    explicit BitReader(Source& source) : source_(source) {}

    // One prefix-coded number; false when the stream is damaged or ends inside it.
    bool ReadNumber(std::uint32_t& x) {
        if (count_ < 32) Refill();
        const unsigned k = static_cast<unsigned>(std::countl_one(bits_));
        const unsigned total = 2 * k + 2;
        if (total <= count_) [[likely]] {
            // total <= 63, so k <= 30 and the number fits.
            const std::uint64_t v = (bits_ << (k + 1)) >> (63 - k);
            bits_ <<= total;
            count_ -= total;
            x = (2u << k) - 2 + static_cast<std::uint32_t>(v);
            return true;
        }
        return ReadNumberSlow(x);
    }

private:
    bool ReadNumberSlow(std::uint32_t& x) {
        Refill();
        const unsigned k = static_cast<unsigned>(std::countl_one(bits_));
        if (k > kMaxPrefixOnes || k + 1 > count_) return false;
        Consume(k + 1);
        Refill();
        if (k + 1 > count_) return false;
        const std::uint64_t v = bits_ >> (63 - k);
        Consume(k + 1);
        x = (2u << k) - 2 + static_cast<std::uint32_t>(v);
        return true;
    }

    void Consume(unsigned n) {
        bits_ <<= n;
        count_ -= n;
    }

    // Brings `count_` to at least 56 unless the input ends; it never exceeds 63, so a number
    // read whole from the buffer has at most 30 leading ones and every shift stays below 64.
    void Refill() {
        if (end_ - next_ >= 8) [[likely]] {
            // Whole bytes below the counted bits are loaded too; they are the same bytes the next
            // refill loads again, so OR-ing them twice changes nothing.
            bits_ |= LoadBe64(next_) >> count_;
            next_ += (63 - count_) >> 3;
            count_ |= 56;
            return;
        }
        while (count_ <= 55) {
            if (next_ == end_ && !NextChunk()) return;
            bits_ |= std::uint64_t{*next_++} << (56 - count_);
            count_ += 8;
        }
    }

    bool NextChunk() {
        std::span<const std::uint8_t> chunk = source_.Next();
        if (chunk.empty()) return false;
        next_ = chunk.data();
        end_ = chunk.data() + chunk.size();
        return true;
    }

    Source& source_;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
};

template <class Source>
bool DecodeStream(Source& source, const std::uint8_t* literals, std::span<std::uint8_t> out) {
    BitReader<Source> reader(source);
    std::uint8_t* const base = out.data();
    const std::size_t size = out.size();
    std::size_t pos = 0;
    bool ok = true;
    while (pos < size) {
        std::uint32_t x;
        if (!reader.ReadNumber(x)) {
            ok = false;
            break;
        }
        if (x < 256) {
            base[pos++] = literals[x];
            continue;
        }
        const std::uint32_t distance = x - 256;
        std::uint32_t lengthCode;
        if (!reader.ReadNumber(lengthCode) || distance == 0 || distance > pos) {
            ok = false;
            break;
        }
        // A copy never goes past the unpacked size.
        const std::size_t length = static_cast<std::size_t>(
            std::min<std::uint64_t>(std::uint64_t{lengthCode} + 3, size - pos));
        std::uint8_t* dst = base + pos;
        const std::uint8_t* src = dst - distance;
        if (distance >= length) {
            std::memcpy(dst, src, length);
        } else if (distance == 1) {
            std::memset(dst, *src, length);
        } else {
            // Overlapping: the copy repeats the last `distance` bytes.
            for (std::size_t j = 0; j < length; ++j)
                dst[j] = src[j];
        }
        pos += length;
    }
    if (!ok) std::fill(base + pos, base + size, std::uint8_t{0});
    return ok;
}

struct MemorySource {
    std::span<const std::uint8_t> data;
    std::span<const std::uint8_t> Next() { return std::exchange(data, {}); }
};

// The entry's stored bytes, read from the file 2048 at a time.
struct FileSource {
    platform::File& file;
    std::uint64_t left;
    std::uint8_t buffer[LW2::kInputChunkSize];

    std::span<const std::uint8_t> Next() {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(left, sizeof buffer));
        std::size_t done = 0;
        if (want == 0) return {};
        file.Read(buffer, want, &done);
        left = done == want ? left - done : 0;
        return {buffer, done};
    }
};

}  // namespace

bool DecodeLW2Stream(std::span<const std::uint8_t> stream,
                     std::span<const std::uint8_t, 256> literals, std::span<std::uint8_t> out) {
    MemorySource source{stream};
    return DecodeStream(source, literals.data(), out);
}

LW2::LW2(std::string_view name) {
    Open(name);
}

LW2::~LW2() {
    Close();
}

bool LW2::Open(std::string_view name) {
    Close();
    std::optional<std::filesystem::path> path = platform::FindGameFile(name);
    return path && OpenPath(*path);
}

bool LW2::OpenAsGiven(std::string_view name) {
    if (!name.empty() && OpenPath(std::filesystem::path(name))) return true;
    return Open(name);
}

bool LW2::OpenPath(const std::filesystem::path& path) {
    Close();
    if (!file_.Open(path, platform::File::Mode::Read)) return false;
    const std::int64_t size = file_.Size();
    std::uint8_t first[kDirectoryRowSize];
    if (size < 0 || !file_.Read(header_, kHeaderSize) || !file_.Read(first, sizeof first)) {
        Close();
        return false;
    }
    fileSize_ = static_cast<std::uint64_t>(size);
    // The directory ends where entry 0's data begins; an offset that is not a whole number of
    // rows past the header, or lies past the end of the file, cannot be a directory.
    const std::uint32_t dataStart = LoadBe32(first + 8);
    if (dataStart < kHeaderSize || (dataStart - kHeaderSize) % kDirectoryRowSize != 0 ||
        dataStart > fileSize_) {
        Close();
        return false;
    }
    count_ = static_cast<int>((dataStart - kHeaderSize) / kDirectoryRowSize);
    open_ = true;
    return true;
}

void LW2::Close() {
    file_.Close();
    open_ = false;
    count_ = 0;
    fileSize_ = 0;
}

bool LW2::ReadRow(int i, Row& row) {
    if (!open_ || i < 0 || i >= count_) return false;
    std::uint8_t bytes[kDirectoryRowSize];
    if (file_.Seek(static_cast<std::int64_t>(kHeaderSize + kDirectoryRowSize *
                                                               static_cast<std::size_t>(i))) < 0 ||
        !file_.Read(bytes, sizeof bytes)) {
        return false;
    }
    row.stored = LoadBe32(bytes);
    row.unpacked = LoadBe32(bytes + 4);
    row.offset = LoadBe32(bytes + 8);
    return std::uint64_t{row.offset} + row.stored <= fileSize_ && row.unpacked <= kMaxEntrySize;
}

bool LW2::IsValidEntry(int i) {
    Row row;
    return ReadRow(i, row);
}

std::uint32_t LW2::GetEntrySize(int i) {
    Row row;
    return ReadRow(i, row) ? row.unpacked : 0;
}

std::uint32_t LW2::GetStoredSize(int i) {
    Row row;
    return ReadRow(i, row) ? row.stored : 0;
}

std::uint32_t LW2::ReadEntry(int i, std::span<std::uint8_t> buffer) {
    Row row;
    if (!ReadRow(i, row) || buffer.size() < row.unpacked) {
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
        return 0;
    }
    std::span<std::uint8_t> out = buffer.first(row.unpacked);
    bool ok = file_.Seek(row.offset) >= 0;
    if (ok && row.stored == row.unpacked) {
        std::size_t done = 0;
        ok = file_.Read(out.data(), out.size(), &done);
        if (!ok)
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), std::uint8_t{0});
    } else if (ok) {
        ok = Decode(row, out);
    } else {
        std::fill(out.begin(), out.end(), std::uint8_t{0});
    }
    std::fill(buffer.begin() + row.unpacked, buffer.end(), std::uint8_t{0});
    return ok ? row.unpacked : 0;
}

std::vector<std::uint8_t> LW2::ReadEntry(int i) {
    const std::uint32_t size = GetEntrySize(i);
    if (size == 0) return {};
    std::vector<std::uint8_t> out(size);
    if (ReadEntry(i, out) != size) return {};
    return out;
}

bool LW2::Decode(const Row& row, std::span<std::uint8_t> out) {
    // The stored size bounds the input: a stream that needs bytes past its own data is damaged.
    FileSource source{file_, row.stored, {}};
    return DecodeStream(source, header_ + kLiteralTableOffset, out);
}

}  // namespace nv7
