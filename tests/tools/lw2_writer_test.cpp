/*
 * Checks the LW2 compressor and pack writer against the program's own decoder and pack reader. The
 * first two tests compress single streams and decode them with the same literal table they were
 * made with, as both sides have to agree on it. The last two write whole packs to a temporary
 * folder and read the entries back, once with compression allowed and once raw.
 */
#include "tools/nv7pack/lib/lw2_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/lw2.h"
#include "platform/file.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/sample_content.h"

namespace nv7 {
namespace {

using pack::Bytes;

// The caller supplies the unpacked size, because the output is allocated before decoding. A failed
// decode is recorded and the buffer still returned, so the caller goes on to its comparison.
Bytes Unpack(const Bytes& stream, std::size_t size, const pack::LW2LiteralTable& literals) {
    Bytes out(size);
    EXPECT_TRUE(DecodeLW2Stream(stream, literals, out));
    return out;
}

// A linear congruential generator: the same seed gives the same bytes. Unsigned arithmetic wraps
// at 32 bits by definition, and the byte is taken from bits 16 to 23 because the lowest bits of
// such a generator repeat after short periods.
Bytes Noise(std::size_t size, std::uint32_t seed) {
    Bytes out(size);
    for (auto& b : out) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    return out;
}

TEST(LW2Writer, CompressesTypicalContentWell) {
    struct Case {
        const char* what;
        Bytes data;
        bool byFrequency;  // literal table ordered by byte frequency, else identity
        double maxRatio;   // stored size / unpacked size
    };
    Bytes repeated = Noise(4000, 7);
    for (int i = 0; i < 4; ++i)
        repeated.insert(repeated.end(), repeated.begin(), repeated.begin() + 4000);
    // Each limit is a share of the unpacked size: 0.001 of the 100000 zeros leaves fewer than 100
    // bytes for the stream.
    const Case cases[] = {
        {"picture", pack::SamplePicture(640, 480, 1), false, 0.10},
        {"English text", pack::SampleEnglishText(60000, 2), false, 0.50},
        {"English text, frequency table", pack::SampleEnglishText(60000, 2), true, 0.45},
        {"Big5 text, frequency table", pack::SampleBig5Text(60000, 3), true, 0.70},
        {"zeros", Bytes(100000, 0), false, 0.001},
        // Literals of noise cost more than a byte each; the four repeats cost next to nothing.
        {"a block of noise repeated", repeated, false, 0.32},
    };
    for (const Case& c : cases) {
        // The frequency table is made from a list of contents, here a list of one: the very data
        // to be compressed.
        const auto literals = c.byFrequency ? pack::FrequencyLiteralTable(std::span(&c.data, 1))
                                            : pack::IdentityLiteralTable();
        const auto stream = pack::CompressLW2(c.data, literals, {.optimal = true});
        ASSERT_TRUE(stream) << c.what;
        const double ratio =
            static_cast<double>(stream->size()) / static_cast<double>(c.data.size());
        EXPECT_LT(ratio, c.maxRatio) << c.what;
        EXPECT_EQ(Unpack(*stream, c.data.size(), literals), c.data) << c.what;
        // The cheapest parse does not lose to the lazy greedy one (it skips searching inside
        // very long matches, so it is not a strict superset of the greedy's choices).
        const auto greedy = pack::CompressLW2(c.data, literals, {.optimal = false});
        // The allowance is one per cent in whole bytes: a greedy stream of 250 bytes allows 252,
        // and one under 100 bytes allows nothing extra.
        EXPECT_LE(stream->size(), greedy->size() + greedy->size() / 100) << c.what;
    }
}

TEST(LW2Writer, RoundTripsEdgeContentAndOtherTables) {
    Bytes allBytes(256);
    for (int i = 0; i < 256; ++i)
        allBytes[i] = static_cast<std::uint8_t>(i);
    // The table is a permutation, place i holding 255 - i, so every byte still has a code and any
    // content can be carried.
    pack::LW2LiteralTable reversed;
    for (int i = 0; i < 256; ++i)
        reversed[i] = static_cast<std::uint8_t>(255 - i);
    const Bytes contents[] = {
        Bytes{42}, Bytes{1, 2},    Bytes{9, 9, 9},
        allBytes,  Noise(3000, 1), pack::SampleBig5Text(5000, 9),
    };
    for (const auto& literals : {pack::IdentityLiteralTable(), reversed}) {
        for (const Bytes& data : contents) {
            // Two tables, six contents and three parse settings make 36 round trips.
            for (const pack::LW2CompressOptions& options :
                 {pack::LW2CompressOptions{.optimal = true}, pack::LW2CompressOptions{},
                  pack::LW2CompressOptions{.optimal = false, .lazy = false}}) {
                const auto stream = pack::CompressLW2(data, literals, options);
                ASSERT_TRUE(stream);
                EXPECT_EQ(Unpack(*stream, data.size(), literals), data) << data.size();
            }
        }
    }
    // A table without a code for a byte of the data cannot carry it.
    pack::LW2LiteralTable noZero;
    // All 256 places hold the value 1, so the byte 0 in the data has no code.
    noZero.fill(1);
    EXPECT_FALSE(pack::CompressLW2(Bytes{0, 1}, noZero));
}

TEST(LW2Writer, StoresRawWhereCompressionDoesNotPay) {
    const std::vector<Bytes> entries{pack::SampleEnglishText(5000, 4), Noise(5000, 5), Bytes{},
                                     Bytes{7}};
    test::TempFolder folder;
    for (bool raw : {false, true}) {
        const Bytes file = pack::WriteLW2(entries, {.raw = raw});
        const auto path = folder.Path() / "p.nv7";
        // Both passes write the same path. The reader is local to the loop body, so the first one
        // is gone before the file is written again.
        ASSERT_TRUE(platform::WriteWholeFile(path, file.data(), file.size()));
        LW2 lw2;
        ASSERT_TRUE(lw2.OpenPath(path));
        ASSERT_EQ(lw2.GetEntryCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lw2.ReadEntry(i), entries[i]) << i;
        // Compression must make the English text smaller and raw storage must not; the noise, the
        // empty entry and the single byte below are stored at full size either way.
        EXPECT_EQ(lw2.GetStoredSize(0) < entries[0].size(), !raw);
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(lw2.GetStoredSize(i), entries[i].size()) << i;
    }
}

// What `nv7pack lw2 create` and `extract` do, over a folder of mixed files.
TEST(LW2Writer, FolderRoundTripsByteForByte) {
    test::TempFolder folder;
    const auto source = folder.Path() / "source";
    std::filesystem::create_directories(source);
    const std::pair<const char*, Bytes> files[] = {
        {"a_picture.bmp", pack::SamplePicture(320, 200, 3)},
        {"b_story.txt", pack::SampleEnglishText(20000, 6)},
        {"c_messages.txt", pack::SampleBig5Text(8000, 7)},
        {"d_empty", Bytes{}},
        {"e_noise.wav", Noise(30000, 8)},
        {"f_one", Bytes{0x80}},
    };
    for (const auto& [name, data] : files) {
        ASSERT_TRUE(platform::WriteWholeFile(source / name, data.data(), data.size()));
    }
    std::vector<std::filesystem::path> paths;
    for (const auto& [name, data] : files)
        paths.push_back(source / name);
    for (bool raw : {false, true}) {
        ASSERT_TRUE(pack::WriteLW2FromFiles(folder.Game() / "Mixed.nv7", paths, {.raw = raw}));
        LW2 lw2("mixed.nv7");
        ASSERT_EQ(lw2.GetEntryCount(), static_cast<int>(std::size(files)));
        for (int i = 0; i < lw2.GetEntryCount(); ++i) {
            // GetEntrySize gives the unpacked size, whereas GetStoredSize in the test above gives
            // the bytes held in the pack.
            EXPECT_EQ(lw2.GetEntrySize(i), files[i].second.size());
            EXPECT_EQ(lw2.ReadEntry(i), files[i].second) << files[i].first;
        }
    }
}

}  // namespace
}  // namespace nv7
