#include "tools/nv7pack/lib/lw2_writer.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "platform/file.h"

namespace nv7::pack {

namespace {

constexpr std::size_t kHeaderSize = 272;
constexpr std::size_t kRowSize = 12;
constexpr std::size_t kMinMatch = 3;
// A match this long is taken without looking further.
constexpr std::size_t kNiceLength = 258;
constexpr unsigned kHashBits = 16;

std::uint32_t Hash3(const std::uint8_t* p) {
    const std::uint32_t v = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
}

// The chain tables of the last finder of this thread, kept for the next one: a pack of many
// pictures makes a finder for each, and fresh tables of that size would each be mapped and
// cleared anew.
struct SChainTables {
    std::vector<std::int32_t> head;
    std::vector<std::int32_t> prev;
};
SChainTables& SpareChainTables() {
    thread_local SChainTables spare;
    return spare;
}

// Finds earlier occurrences of the bytes at a position through chains of positions with the
// same three-byte hash, and picks the match that saves the most bits over literals.
class MatchFinder {
public:
    MatchFinder(std::span<const std::uint8_t> data,
                std::span<const std::uint64_t> literalBitsBefore, const LW2CompressOptions& options)
        : data_(data),
          literalBitsBefore_(literalBitsBefore),
          options_(options),
          head_(std::move(SpareChainTables().head)),
          prev_(std::move(SpareChainTables().prev)) {
        head_.assign(std::size_t{1} << kHashBits, -1);
        prev_.assign(data.size(), -1);
    }
    ~MatchFinder() {
        SpareChainTables().head = std::move(head_);
        SpareChainTables().prev = std::move(prev_);
    }
    MatchFinder(const MatchFinder&) = delete;
    MatchFinder& operator=(const MatchFinder&) = delete;

    struct Match {
        std::uint32_t distance = 0;
        std::size_t length = 0;
        std::int64_t gain = 0;  // bits saved against writing the bytes as literals
    };

    // Adds every position below `end` to the chains.
    void InsertUpTo(std::size_t end) {
        end = std::min(end, data_.size() >= kMinMatch ? data_.size() - kMinMatch + 1 : 0);
        for (; inserted_ < end; ++inserted_) {
            const std::uint32_t h = Hash3(data_.data() + inserted_);
            prev_[inserted_] = head_[h];
            head_[h] = static_cast<std::int32_t>(inserted_);
        }
    }

    // The best match at `pos` among positions already inserted.
    Match Find(std::size_t pos) const {
        Match best;
        const std::size_t n = data_.size();
        if (pos + kMinMatch > n) return best;
        const std::uint8_t* here = data_.data() + pos;
        const std::size_t maxLength = n - pos;
        std::int32_t candidate = head_[Hash3(here)];
        for (int depth = options_.chainDepth; candidate >= 0 && depth > 0; --depth) {
            const std::size_t distance = pos - static_cast<std::size_t>(candidate);
            if (distance > options_.window) break;
            const std::uint8_t* there = data_.data() + candidate;
            // Only a candidate that is longer than the best so far can save more bits.
            if (best.length < maxLength && there[best.length] == here[best.length] &&
                there[0] == here[0]) {
                std::size_t length = 0;
                while (length < maxLength && there[length] == here[length])
                    ++length;
                if (length >= kMinMatch) {
                    const std::int64_t gain =
                        Gain(pos, static_cast<std::uint32_t>(distance), length);
                    if (gain > best.gain)
                        best = {static_cast<std::uint32_t>(distance), length, gain};
                    if (length >= kNiceLength || length == maxLength) break;
                }
            }
            candidate = prev_[static_cast<std::size_t>(candidate)];
        }
        return best;
    }

    struct Candidate {
        std::uint32_t distance;
        std::size_t length;
    };
    // Every candidate at `pos` that is longer than all nearer ones: for each length, the nearest
    // (cheapest) distance that reaches it.
    void FindAll(std::size_t pos, std::vector<Candidate>& out) const {
        out.clear();
        const std::size_t n = data_.size();
        if (pos + kMinMatch > n) return;
        const std::uint8_t* here = data_.data() + pos;
        const std::size_t maxLength = n - pos;
        std::size_t longest = kMinMatch - 1;
        std::int32_t candidate = head_[Hash3(here)];
        for (int depth = options_.chainDepth; candidate >= 0 && depth > 0; --depth) {
            const std::size_t distance = pos - static_cast<std::size_t>(candidate);
            if (distance > options_.window) break;
            const std::uint8_t* there = data_.data() + candidate;
            if (there[longest] == here[longest] && there[0] == here[0]) {
                std::size_t length = 0;
                while (length < maxLength && there[length] == here[length])
                    ++length;
                if (length > longest) {
                    out.push_back({static_cast<std::uint32_t>(distance), length});
                    longest = length;
                    if (length >= kNiceLength || length == maxLength) break;
                }
            }
            candidate = prev_[static_cast<std::size_t>(candidate)];
        }
    }

private:
    std::int64_t Gain(std::size_t pos, std::uint32_t distance, std::size_t length) const {
        const std::uint64_t literalBits =
            literalBitsBefore_[pos + length] - literalBitsBefore_[pos];
        const std::uint64_t matchBits =
            LW2NumberBits(256 + distance) +
            LW2NumberBits(static_cast<std::uint32_t>(length - kMinMatch));
        return static_cast<std::int64_t>(literalBits) - static_cast<std::int64_t>(matchBits);
    }

    std::span<const std::uint8_t> data_;
    std::span<const std::uint64_t> literalBitsBefore_;
    LW2CompressOptions options_;
    std::vector<std::int32_t> head_;
    std::vector<std::int32_t> prev_;
    std::size_t inserted_ = 0;
};

}  // namespace

LW2LiteralTable IdentityLiteralTable() {
    LW2LiteralTable table;
    std::iota(table.begin(), table.end(), std::uint8_t{0});
    return table;
}

LW2LiteralTable FrequencyLiteralTable(std::span<const Bytes> entries) {
    std::array<std::uint64_t, 256> counts{};
    for (const Bytes& entry : entries) {
        for (std::uint8_t b : entry)
            ++counts[b];
    }
    LW2LiteralTable table = IdentityLiteralTable();
    std::stable_sort(table.begin(), table.end(),
                     [&](std::uint8_t a, std::uint8_t b) { return counts[a] > counts[b]; });
    return table;
}

unsigned LW2NumberBits(std::uint32_t x) {
    return 2 * static_cast<unsigned>(std::bit_width(std::uint64_t{x} + 2) - 1);
}

void LW2BitWriter::Bits(std::uint32_t value, unsigned count) {
    if (count == 0) return;
    pending_ = (pending_ << count) | (std::uint64_t{value} & ((std::uint64_t{1} << count) - 1));
    pendingCount_ += count;
    bitCount_ += count;
    while (pendingCount_ >= 8) {
        pendingCount_ -= 8;
        out_.push_back(static_cast<std::uint8_t>(pending_ >> pendingCount_));
    }
}

void LW2BitWriter::Number(std::uint32_t x) {
    // k ones and a zero, then the k + 1 bits of x - (2^(k+1) - 2).
    const std::uint64_t wide = std::uint64_t{x} + 2;
    const unsigned valueBits = static_cast<unsigned>(std::bit_width(wide) - 1);  // k + 1
    const unsigned ones = valueBits - 1;
    Bits(((1u << ones) - 1) << 1, ones + 1);
    Bits(static_cast<std::uint32_t>(wide - (std::uint64_t{1} << valueBits)), valueBits);
}

Bytes LW2BitWriter::Finish() {
    if (pendingCount_ > 0) {
        out_.push_back(static_cast<std::uint8_t>(pending_ << (8 - pendingCount_)));
        pendingCount_ = 0;
    }
    pending_ = 0;
    return std::move(out_);
}

namespace {

// The cheapest parse for the given candidates: every number's cost is fixed by its value, so a
// shortest path over the positions (literal steps and match steps) gives the fewest bits.
void OptimalParse(std::span<const std::uint8_t> data, const std::array<int, 256>& code,
                  std::span<const std::uint64_t> literalBitsBefore,
                  const LW2CompressOptions& options, LW2BitWriter& writer) {
    const std::size_t n = data.size();
    constexpr std::uint64_t kUnreached = ~std::uint64_t{0};
    std::vector<std::uint64_t> cost(n + 1, kUnreached);
    // How each position is best reached: the length of the step (1 a literal) and its distance.
    std::vector<std::uint32_t> stepLength(n + 1, 0);
    std::vector<std::uint32_t> stepDistance(n + 1, 0);
    cost[0] = 0;
    MatchFinder finder(data, literalBitsBefore, options);
    std::vector<MatchFinder::Candidate> candidates;
    auto relax = [&](std::size_t to, std::uint64_t bits, std::size_t length,
                     std::uint32_t distance) {
        if (bits < cost[to]) {
            cost[to] = bits;
            stepLength[to] = static_cast<std::uint32_t>(length);
            stepDistance[to] = distance;
        }
    };
    std::size_t searchFrom = 0;  // inside a long match, positions are not searched
    for (std::size_t i = 0; i < n; ++i) {
        relax(i + 1, cost[i] + LW2NumberBits(static_cast<std::uint32_t>(code[data[i]])), 1, 0);
        if (i < searchFrom) continue;
        finder.InsertUpTo(i);
        finder.FindAll(i, candidates);
        std::size_t shorter = kMinMatch - 1;
        for (const auto& c : candidates) {
            const std::uint64_t distanceBits = cost[i] + LW2NumberBits(256 + c.distance);
            // Lengths beyond the nice length are only taken whole.
            const std::size_t last = std::min(c.length, kNiceLength);
            for (std::size_t length = shorter + 1; length <= last; ++length) {
                relax(i + length,
                      distanceBits + LW2NumberBits(static_cast<std::uint32_t>(length - kMinMatch)),
                      length, c.distance);
            }
            if (c.length > last) {
                relax(
                    i + c.length,
                    distanceBits + LW2NumberBits(static_cast<std::uint32_t>(c.length - kMinMatch)),
                    c.length, c.distance);
            }
            shorter = c.length;
        }
        if (!candidates.empty() && candidates.back().length >= kNiceLength) {
            searchFrom = i + candidates.back().length;
        }
    }
    // Walk back from the end, then write the steps in order.
    std::vector<std::size_t> ends;
    for (std::size_t pos = n; pos > 0; pos -= stepLength[pos])
        ends.push_back(pos);
    std::size_t pos = 0;
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        const std::size_t length = *it - pos;
        if (length == 1 && stepDistance[*it] == 0) {
            writer.Number(static_cast<std::uint32_t>(code[data[pos]]));
        } else {
            writer.Number(256 + stepDistance[*it]);
            writer.Number(static_cast<std::uint32_t>(length - kMinMatch));
        }
        pos = *it;
    }
}

}  // namespace

std::optional<Bytes> CompressLW2(std::span<const std::uint8_t> data,
                                 const LW2LiteralTable& literals,
                                 const LW2CompressOptions& options) {
    // The cheapest code of each byte: small codes have short numbers.
    std::array<int, 256> code;
    code.fill(-1);
    for (int i = 255; i >= 0; --i)
        code[literals[static_cast<std::size_t>(i)]] = i;
    std::vector<std::uint64_t> literalBitsBefore(data.size() + 1, 0);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const int c = code[data[i]];
        if (c < 0) return std::nullopt;
        literalBitsBefore[i + 1] =
            literalBitsBefore[i] + LW2NumberBits(static_cast<std::uint32_t>(c));
    }

    LW2BitWriter writer;
    if (options.optimal) {
        OptimalParse(data, code, literalBitsBefore, options, writer);
        return writer.Finish();
    }
    MatchFinder finder(data, literalBitsBefore, options);
    std::size_t pos = 0;
    MatchFinder::Match match;
    bool haveMatch = false;  // `match` already found for `pos` by the lazy look-ahead
    while (pos < data.size()) {
        if (!haveMatch) {
            finder.InsertUpTo(pos);
            match = finder.Find(pos);
        }
        haveMatch = false;
        if (match.gain > 0 && options.lazy && match.length < kNiceLength) {
            // Would a literal here and a match at the next position save more?
            finder.InsertUpTo(pos + 1);
            const MatchFinder::Match next = finder.Find(pos + 1);
            if (next.gain > match.gain) {
                writer.Number(static_cast<std::uint32_t>(code[data[pos]]));
                ++pos;
                match = next;
                haveMatch = true;
                continue;
            }
        }
        if (match.gain > 0) {
            writer.Number(256 + match.distance);
            writer.Number(static_cast<std::uint32_t>(match.length - kMinMatch));
            pos += match.length;
        } else {
            writer.Number(static_cast<std::uint32_t>(code[data[pos]]));
            ++pos;
        }
    }
    return writer.Finish();
}

Bytes WriteLW2(std::span<const Bytes> entries, const LW2PackOptions& options) {
    struct Stored {
        const Bytes* data;
        std::optional<Bytes> packed;
    };
    std::vector<Stored> stored;
    stored.reserve(entries.size());
    for (const Bytes& entry : entries) {
        Stored s{&entry, std::nullopt};
        if (!options.raw && !entry.empty()) {
            s.packed = CompressLW2(entry, options.literals, options.compress);
            // An entry whose stored size equals its unpacked size is read raw, so a stream only
            // pays when it is strictly smaller.
            if (s.packed && s.packed->size() >= entry.size()) s.packed.reset();
        }
        stored.push_back(std::move(s));
    }

    const std::size_t rows = std::max<std::size_t>(entries.size(), 1);
    std::uint64_t offset = kHeaderSize + kRowSize * entries.size();
    std::uint64_t total = std::max<std::uint64_t>(offset, kHeaderSize + kRowSize * rows);
    for (const Stored& s : stored)
        total += s.packed ? s.packed->size() : s.data->size();
    if (total > 0xffffffffu) return {};

    Bytes out;
    out.reserve(static_cast<std::size_t>(total));
    ByteWriter w(out);
    const char kMark[] = "NV7 LW2 PACK";
    w.Append(std::string_view(kMark, sizeof kMark - 1));
    w.Fill(0, 16 - (sizeof kMark - 1));
    w.Append(std::span<const std::uint8_t>(options.literals));
    if (entries.empty()) {
        // The count comes from entry 0's data offset, so an empty pack still has that field.
        w.U32be(0);
        w.U32be(0);
        w.U32be(kHeaderSize);
    }
    for (const Stored& s : stored) {
        const std::size_t size = s.packed ? s.packed->size() : s.data->size();
        w.U32be(static_cast<std::uint32_t>(size));
        w.U32be(static_cast<std::uint32_t>(s.data->size()));
        w.U32be(static_cast<std::uint32_t>(offset));
        offset += size;
    }
    for (const Stored& s : stored)
        w.Append(s.packed ? std::span<const std::uint8_t>(*s.packed) : *s.data);
    return out;
}

bool WriteLW2File(const std::filesystem::path& path, std::span<const Bytes> entries,
                  const LW2PackOptions& options) {
    const Bytes pack = WriteLW2(entries, options);
    return !pack.empty() && platform::WriteWholeFile(path, pack.data(), pack.size());
}

bool WriteLW2FromFiles(const std::filesystem::path& path,
                       std::span<const std::filesystem::path> files,
                       const LW2PackOptions& options) {
    std::vector<Bytes> entries;
    entries.reserve(files.size());
    for (const auto& file : files) {
        std::string text;
        if (!platform::ReadWholeFile(file, text)) {
            std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
            return false;
        }
        entries.emplace_back(text.begin(), text.end());
    }
    if (!WriteLW2File(path, entries, options)) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

Bytes WriteDamagedLW2(LW2Damage damage, std::span<const std::uint8_t> content) {
    const Bytes entry(content.begin(), content.end());
    if (damage == LW2Damage::FirstOffsetBelowHeader) {
        Bytes pack = WriteLW2(std::span<const Bytes>(&entry, 1));
        ByteWriter(pack).PatchU32be(kHeaderSize + 8, kHeaderSize - kRowSize);
        return pack;
    }
    Bytes stream;
    if (damage == LW2Damage::MatchBeforeStart) {
        // One literal, then a copy from two bytes back: one byte before the output starts.
        LW2BitWriter bits;
        bits.Number(content.empty() ? 0 : content[0]);
        bits.Number(256 + 2);
        bits.Number(static_cast<std::uint32_t>(std::max<std::size_t>(content.size(), 4) - 4));
        stream = bits.Finish();
    } else {
        stream = CompressLW2(content).value_or(Bytes{});
        stream.resize(stream.size() / 2);
    }
    // A stored size equal to the unpacked size would make the entry raw.
    if (stream.size() == content.size()) stream.push_back(0);

    Bytes pack;
    ByteWriter w(pack);
    w.Fill(0, 16);
    w.Append(std::span<const std::uint8_t>(IdentityLiteralTable()));
    w.U32be(static_cast<std::uint32_t>(stream.size()));
    w.U32be(static_cast<std::uint32_t>(content.size()));
    w.U32be(kHeaderSize + kRowSize);
    w.Append(stream);
    return pack;
}

}  // namespace nv7::pack
