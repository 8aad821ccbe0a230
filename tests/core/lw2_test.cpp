/*
 * Checks the LW2 decoder on bare streams and then the pack reader that feeds it entries from a
 * file. Small helpers build streams number by number and wrap them in a one-entry pack, so a test
 * can state the exact bits it needs; larger packs come from the writer library. Output buffers are
 * filled with 0xAA beforehand, which makes bytes that were never written visible. Faults are
 * expected at three levels: a directory that does not fit stops Open, a bad row makes only that
 * entry invalid, and a bad stream shows up when the entry is read.
 */
#include "core/lw2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/temp_folder.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7 {
namespace {

using pack::Bytes;
using pack::ByteWriter;

// Returns a view that does not own its bytes. Passing a temporary is fine within one call, since
// it lives until the full expression ends, but the view must not be stored.
std::string_view AsText(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Bytes TextBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A pack of one entry whose stored bytes are given as they are.
Bytes OneEntryPack(const Bytes& stored, std::uint32_t unpacked,
                   const pack::LW2LiteralTable& literals = pack::IdentityLiteralTable()) {
    Bytes out;
    ByteWriter w(out);
    // The header is 16 bytes plus the 256-byte literal table, 272 in all. One directory row of
    // three big-endian numbers follows: stored size, unpacked size and offset.
    w.Fill(0, 16);
    w.Append(std::span<const std::uint8_t>(literals));
    w.U32be(static_cast<std::uint32_t>(stored.size()));
    w.U32be(unpacked);
    // The data starts right after the only row, at 272 + 12 = 284. Nothing else written here tells
    // how many rows there are, so this offset also marks the end of the directory.
    w.U32be(LW2::kHeaderSize + LW2::kDirectoryRowSize);
    w.Append(stored);
    return out;
}

// Numbers below 256 are literal codes. 256 + d starts a match at distance d, and the number after
// it is the length minus 3, so {'A', 257, 0} means "A" and three more copies of it.
Bytes Stream(std::initializer_list<std::uint32_t> numbers) {
    pack::LW2BitWriter bits;
    for (std::uint32_t x : numbers)
        bits.Number(x);
    return bits.Finish();
}

// The decoder is told the unpacked size through the length of out. The 0xAA fill lets callers tell
// bytes that were zeroed from bytes that were left alone.
Bytes Decode(const Bytes& stream, std::size_t size, bool* ok = nullptr) {
    Bytes out(size, 0xAA);
    const bool decoded = DecodeLW2Stream(stream, pack::IdentityLiteralTable(), out);
    if (ok != nullptr) *ok = decoded;
    return out;
}

TEST(LW2, WorkedExampleIsBitExact) {
    // Literal 1 ("0" 1), literal 3 ("10" 01), a match of distance 2 (number 258: seven ones, a
    // zero, then 4 in eight bits) and length 5 (number 2: "10" 00).
    const Bytes stream = Stream({1, 3, 256 + 2, 5 - 3});
    // The bits 01, 1001, 1111111000000100 and 1000 join to 26 bits: 01100111 11111000 00010010 00,
    // and six zero bits fill the last byte.
    EXPECT_EQ(stream, (Bytes{0x67, 0xF8, 0x12, 0x00}));
    // A prefix of n - 1 ones and a zero announces n more bits, added to 2^n - 2. For n = 8 the
    // range is 254 to 509, so 258 is stored as 4 and takes 8 + 8 bits.
    EXPECT_EQ(pack::LW2NumberBits(258), 16u);

    test::TempFolder folder;
    folder.WriteGameFile("example.nv7", AsText(OneEntryPack(stream, 7)));
    LW2 lw2("EXAMPLE.NV7");
    ASSERT_TRUE(lw2.IsOpen());
    EXPECT_EQ(lw2.GetEntryCount(), 1);
    // After 1 and 3, five bytes are copied from two back. The copy reads bytes it has just
    // written, giving 1 3 1 3 1, and the total is the unpacked size of 7.
    EXPECT_EQ(lw2.ReadEntry(0), (Bytes{1, 3, 1, 3, 1, 3, 1}));
}

TEST(LW2, DecodesMatchesAndLiteralsThroughTheTable) {
    // With the identity table a decoder that ignored the table would still pass; the reversed one
    // turns codes 0 and 255 into 255 and 0.
    pack::LW2LiteralTable reversed;
    for (int i = 0; i < 256; ++i)
        reversed[i] = static_cast<std::uint8_t>(255 - i);
    struct Case {
        const char* what;
        Bytes stream;
        std::size_t size;
        Bytes expected;
    };
    // In the third case 0xfffffffd + 3 wraps to 0 in 32 bits, yet the copy must still fill the
    // output. In the last, three literals and a match of six make nine bytes; distance 9 then
    // reaches back to "x", and size 11 stops that copy after "xy".
    const Case cases[] = {
        {"length 3 at distance 1 repeats the last byte", Stream({'A', 257, 0}), 4,
         TextBytes("AAAA")},
        {"overlapping copy repeats a pair", Stream({'a', 'b', 258, 3}), 8, TextBytes("abababab")},
        {"a copy stops at the unpacked size", Stream({'z', 257, 0xfffffffdu}), 5,
         TextBytes("zzzzz")},
        {"far match", Stream({'x', 'y', 'z', 257, 3, 256 + 9, 0}), 11, TextBytes("xyzzzzzzzxy")},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(Decode(c.stream, c.size, &ok), c.expected) << c.what;
        EXPECT_TRUE(ok) << c.what;
    }
    // Literal codes go through the pack's table.
    Bytes out(2);
    ASSERT_TRUE(DecodeLW2Stream(Stream({0, 255}), reversed, out));
    EXPECT_EQ(out, (Bytes{255, 0}));
}

TEST(LW2, DamagedStreamsFailAndZeroTheRest) {
    struct Case {
        const char* what;
        Bytes stream;
        std::size_t size;
        std::size_t produced;  // bytes decoded before the fault
    };
    // The match cases reach further back than the output goes: distance 3 with two bytes decoded,
    // or distance 1 with none. The prefix cases check that a long run of ones ends in failure, not
    // in an endless read or an oversized shift.
    const Case cases[] = {
        {"distance 0", Stream({'A', 256, 0}), 4, 1},
        {"match before the start", Stream({'A', 'B', 256 + 3, 0}), 6, 2},
        {"match at the very start", Stream({257, 0}), 3, 0},
        {"input ends early", Stream({'A', 'B', 'C'}), 10, 3},
        {"empty stream", Bytes{}, 3, 0},
        {"prefix of 31 ones", Bytes{0xff, 0xff, 0xff, 0xfe, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 0},
        {"prefix of 64 ones", Bytes(12, 0xff), 3, 0},
        {"prefix never ends", Bytes(3, 0xff), 3, 0},
    };
    for (const Case& c : cases) {
        bool ok = true;
        const Bytes out = Decode(c.stream, c.size, &ok);
        EXPECT_FALSE(ok) << c.what;
        // Only the bytes from the fault onward are checked. They held 0xAA before the call, so
        // zeros there prove that the decoder cleared them.
        EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(c.produced), out.end(),
                                [](std::uint8_t b) { return b == 0; }))
            << c.what;
    }
}

TEST(LW2, EveryShorterStreamIsRefused) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line " + std::to_string(i * 7919 % 1000) + " of the text\n";
    const Bytes data = TextBytes(text);
    const Bytes stream = *pack::CompressLW2(data);
    // Cuts at every length from 0 to one byte short. Bits past the end must count as a failure;
    // read as zeros, they could complete the last number by chance.
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        bool ok = true;
        Decode(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut)),
               data.size(), &ok);
        EXPECT_FALSE(ok) << cut;
    }
    // The whole stream decodes, so the failures above come from the cuts and not from the stream
    // itself.
    EXPECT_EQ(Decode(stream, data.size()), data);
}

TEST(LW2, PackRoundTripAndEntryOrder) {
    test::TempFolder folder;
    std::vector<Bytes> entries;
    for (int i = 0; i < 10; ++i) {
        std::string text;
        // Entry i gets i * 40 + 1 lines, from one line up to 361. Since j % 7 yields just seven
        // different lines, the long entries compress well, which the stored-size check below
        // relies on.
        for (int j = 0; j <= i * 40; ++j)
            text += "entry " + std::to_string(i) + " line " + std::to_string(j % 7) + "\n";
        entries.push_back(TextBytes(text));
    }
    // An empty entry between full ones must keep its index and read as empty without shifting its
    // neighbours.
    entries[3] = {};
    const Bytes pack = pack::WriteLW2(entries);
    folder.WriteGameFile("Data/Multi.nv7", AsText(pack));

    LW2 lw2;
    ASSERT_TRUE(lw2.Open("data\\multi.NV7"));
    ASSERT_EQ(lw2.GetEntryCount(), 10);
    EXPECT_FALSE(lw2.IsValidEntry(10));
    // Each read seeks and starts a fresh bit reader: any order works.
    for (int i : {9, 5, 0, 9, 3, 1, 5}) {
        EXPECT_EQ(lw2.GetEntrySize(i), entries[i].size()) << i;
        EXPECT_EQ(lw2.ReadEntry(i), entries[i]) << i;
    }
    EXPECT_LT(lw2.GetStoredSize(9), entries[9].size() / 4);

    // The same through a caller-sized buffer, which is returned as the unpacked size.
    Bytes buffer(lw2.GetEntrySize(7));
    EXPECT_EQ(lw2.ReadEntry(7, buffer.data(), buffer.size()), entries[7].size());
    EXPECT_EQ(buffer, entries[7]);
    lw2.Close();
    EXPECT_FALSE(lw2.IsValidEntry(0));
    EXPECT_EQ(lw2.GetEntrySize(0), 0u);
}

TEST(LW2, RawEntryIsCopiedEvenWhenItWouldDecode) {
    test::TempFolder folder;
    const Bytes stream = Stream({'A', 257, 0});  // would decode to "AAAA"
    // The stream is 12 + 16 + 2 = 30 bits, so it already fills four bytes. Stored and unpacked
    // size are then both 4, and equal sizes mark an entry as raw, whatever its bytes look like.
    Bytes raw = stream;
    raw.resize(4, 0x5A);
    folder.WriteGameFile("raw.nv7", AsText(OneEntryPack(raw, 4)));
    LW2 lw2("raw.nv7");
    EXPECT_EQ(lw2.ReadEntry(0), raw);
}

TEST(LW2, EmptyDirectoryHasNoEntries) {
    test::TempFolder folder;
    folder.WriteGameFile("empty.nv7", AsText(pack::WriteLW2({})));
    LW2 lw2("empty.nv7");
    // A pack without entries still opens; callers have to look at the count and cannot take IsOpen
    // to mean that entry 0 exists.
    ASSERT_TRUE(lw2.IsOpen());
    EXPECT_EQ(lw2.GetEntryCount(), 0);
    EXPECT_FALSE(lw2.IsValidEntry(0));
    EXPECT_EQ(lw2.GetEntrySize(0), 0u);
}

TEST(LW2, OpenAsGivenTriesThePathFirst) {
    test::TempFolder folder;
    const Bytes one = pack::WriteLW2(std::vector<Bytes>{TextBytes("first")});
    const Bytes two = pack::WriteLW2(std::vector<Bytes>{TextBytes("second")});
    const auto outside = folder.Path() / "elsewhere.nv7";
    ASSERT_TRUE(platform::WriteWholeFile(outside, one.data(), one.size()));
    folder.WriteGameFile("Named.nv7", AsText(two));

    LW2 lw2;
    ASSERT_TRUE(lw2.OpenAsGiven(outside.string()));
    EXPECT_EQ(lw2.ReadEntry(0), TextBytes("first"));
    // The same object is opened again without Close, and the second pack must replace the first.
    ASSERT_TRUE(lw2.OpenAsGiven("NAMED.nv7"));  // not a path here: found in the game folder
    EXPECT_EQ(lw2.ReadEntry(0), TextBytes("second"));
    EXPECT_FALSE(lw2.Open(outside.string()));  // Open looks only in the game folder
    EXPECT_FALSE(lw2.OpenAsGiven("missing.nv7"));
}

TEST(LW2, OpenRefusesDirectoriesThatDoNotFitTheFile) {
    const Bytes good = pack::WriteLW2(std::vector<Bytes>{TextBytes("abcdef"), TextBytes("ghijkl")});
    auto withFirstOffset = [&](std::uint32_t offset) {
        Bytes pack = good;
        // The offset is the third number of a row, hence 8 bytes in. In the good pack row 0 points
        // to 272 + 2 * 12 = 296, just past both rows.
        ByteWriter(pack).PatchU32be(LW2::kHeaderSize + 8, offset);
        return pack;
    };
    struct Case {
        const char* what;
        Bytes file;
    };
    // An offset of header + 13 leaves 13 bytes, which is not a multiple of the 12-byte row.
    // 0xfffffff8 is there for sums that would wrap in 32 bits. The cut files end inside the header
    // or 8 bytes into the first row.
    const Case cases[] = {
        {"first offset below the header",
         pack::WriteDamagedLW2(pack::LW2Damage::FirstOffsetBelowHeader, TextBytes("abcdef"))},
        {"first offset zero", withFirstOffset(0)},
        {"first offset not a whole row", withFirstOffset(LW2::kHeaderSize + 13)},
        {"first offset past the end",
         withFirstOffset(static_cast<std::uint32_t>(good.size() + 12))},
        {"first offset far past the end", withFirstOffset(0xfffffff8u)},
        {"shorter than the header", Bytes(good.begin(), good.begin() + 200)},
        {"no directory row", Bytes(good.begin(), good.begin() + LW2::kHeaderSize + 8)},
        {"empty file", Bytes{}},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        folder.WriteGameFile("bad.nv7", AsText(c.file));
        LW2 lw2;
        EXPECT_FALSE(lw2.Open("bad.nv7")) << c.what;
        EXPECT_FALSE(lw2.IsValidEntry(0)) << c.what;
    }
    // The same name with good bytes opens, so the refusals above were caused by the contents.
    folder.WriteGameFile("bad.nv7", AsText(good));
    EXPECT_TRUE(LW2("bad.nv7").IsOpen());
    EXPECT_FALSE(LW2("none.nv7").IsOpen());
}

TEST(LW2, EntriesOutsideTheFileOrTooLargeAreNotValid) {
    const std::vector<Bytes> entries{TextBytes("hello hello hello hello"), TextBytes("world")};
    const Bytes good = pack::WriteLW2(entries);
    // Row 1 at 284: stored size, unpacked size, offset.
    auto patched = [&](std::size_t field, std::uint32_t value) {
        Bytes pack = good;
        ByteWriter(pack).PatchU32be(LW2::kHeaderSize + LW2::kDirectoryRowSize + field, value);
        return pack;
    };
    struct Case {
        const char* what;
        Bytes file;
    };
    // Row 1 describes the last data in the file, so a stored size of 6 for "world" reaches one
    // byte too far. Offset 0xfffffffe plus 5 wraps to 3 in 32 bits and would look as if it were
    // inside the file.
    const Case cases[] = {
        {"stored size past the end", patched(0, 6)},
        {"stored size beyond the file", patched(0, 0xffffffffu)},
        {"offset past the end", patched(8, static_cast<std::uint32_t>(good.size()))},
        {"offset wraps with the size", patched(8, 0xfffffffeu)},
        {"unpacked size beyond the ceiling", patched(4, LW2::kMaxEntrySize + 1)},
        {"unpacked size huge", patched(4, 0xffffffffu)},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        folder.WriteGameFile("bad.nv7", AsText(c.file));
        LW2 lw2("bad.nv7");
        // One bad row does not make Open fail: entry 0 stays valid and is still readable after the
        // failed read of entry 1.
        ASSERT_TRUE(lw2.IsOpen()) << c.what;
        EXPECT_TRUE(lw2.IsValidEntry(0)) << c.what;
        EXPECT_FALSE(lw2.IsValidEntry(1)) << c.what;
        EXPECT_EQ(lw2.GetEntrySize(1), 0u) << c.what;
        Bytes buffer(64, 0xAA);
        EXPECT_EQ(lw2.ReadEntry(1, buffer), 0u) << c.what;
        EXPECT_EQ(buffer, Bytes(64, 0)) << c.what;
        EXPECT_TRUE(lw2.ReadEntry(1).empty()) << c.what;
        EXPECT_EQ(lw2.ReadEntry(0), entries[0]) << c.what;
    }
}

TEST(LW2, ReadEntryChecksIndexAndBuffer) {
    test::TempFolder folder;
    const std::vector<Bytes> entries{TextBytes("one two three one two three")};
    folder.WriteGameFile("p.nv7", AsText(pack::WriteLW2(entries)));
    LW2 lw2("p.nv7");
    // The values cover both sides of the single valid index 0. The largest int would overflow if
    // it were multiplied by the row size before being checked.
    for (int i : {-1, 1, 1000, 0x7fffffff}) {
        Bytes buffer(8, 0xAA);
        EXPECT_EQ(lw2.ReadEntry(i, buffer), 0u) << i;
        EXPECT_EQ(buffer, Bytes(8, 0)) << i;
    }
    // One byte too few is refused outright, with no partial entry. A larger buffer is accepted,
    // and the result tells how much of it was filled.
    Bytes small(entries[0].size() - 1, 0xAA);
    EXPECT_EQ(lw2.ReadEntry(0, small), 0u);
    Bytes large(entries[0].size() + 5, 0xAA);
    EXPECT_EQ(lw2.ReadEntry(0, large), entries[0].size());
    EXPECT_TRUE(std::equal(entries[0].begin(), entries[0].end(), large.begin()));
}

TEST(LW2, DamagedEntriesReadAsMissing) {
    const Bytes content =
        TextBytes("a line of text, a line of text, a line of text, and the end of it");
    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"match before the start",
         pack::WriteDamagedLW2(pack::LW2Damage::MatchBeforeStart, content)},
        {"stream cut short", pack::WriteDamagedLW2(pack::LW2Damage::StreamCutShort, content)},
        {"distance 0", OneEntryPack(Stream({'a', 256, 5}), 10)},
        // The stream is whole but its stored size stops short: the rest belongs to nothing.
        {"stored size cut",
         [&] {
             Bytes pack = pack::WriteLW2(std::vector<Bytes>{content});
             ByteWriter(pack).PatchU32be(LW2::kHeaderSize, 3);
             return pack;
         }()},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        folder.WriteGameFile("bad.nv7", AsText(c.file));
        LW2 lw2("bad.nv7");
        // The directory rows are sound, so the entry counts as valid; the fault only comes to
        // light while decoding.
        ASSERT_TRUE(lw2.IsValidEntry(0)) << c.what;
        Bytes buffer(lw2.GetEntrySize(0), 0xAA);
        EXPECT_EQ(lw2.ReadEntry(0, buffer), 0u) << c.what;
        // No 0xAA may remain: each byte is either decoded output or zeroed, so a caller that
        // ignores the result sees no stale memory.
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xAA), 0) << c.what;
        EXPECT_EQ(buffer.back(), 0) << c.what;
        EXPECT_TRUE(lw2.ReadEntry(0).empty()) << c.what;
    }
}

}  // namespace
}  // namespace nv7
