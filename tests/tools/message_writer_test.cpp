/*
 * Checks how message texts become the blocks and offsets of a message file. A geometry gives the
 * message count, each block's first message and size, and the places that some messages must keep.
 * The parser turns a text file into one string per id, and the layout packs such strings into the
 * blocks. A small hand-made geometry pins the packing byte by byte, while the two editions' own
 * geometries are built from the committed texts.
 */
#include "tools/nv7pack/lib/message_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/message_blocks.h"
#include "platform/text_codec.h"
#include "support/test_paths.h"

namespace nv7 {
namespace message_writer_test {

TEST(MessageGeometry, BothEditionsHaveSoundBlockTables) {
    struct Case {
        pack::MessageGeometry geometry;
        int blocks;
        int messages;
    };
    const Case cases[] = {
        {pack::EnhancedMessageGeometry(), 37, 4042},
        {pack::BaseMessageGeometry(), 23, 3070},
    };
    for (const Case& c : cases) {
        const auto& g = c.geometry;
        EXPECT_EQ(static_cast<int>(g.blocks.size()), c.blocks) << g.edition;
        EXPECT_EQ(g.messageCount, c.messages) << g.edition;
        EXPECT_EQ(g.blocks.front().firstMessage, 0u) << g.edition;
        for (std::size_t b = 0; b < g.blocks.size(); ++b) {
            EXPECT_LE(g.blocks[b].size, kMessageBlockCapacity) << g.edition << " " << b;
            const std::uint32_t next =
                b + 1 < g.blocks.size() ? g.blocks[b + 1].firstMessage : g.messageCount;
            // First messages that rise strictly from 0 to the message count leave no block without
            // a message and put every id in one block.
            EXPECT_LT(g.blocks[b].firstMessage, next) << g.edition << " " << b;
        }
    }
    EXPECT_EQ(edition::enhanced::kMessageBlocks.back().size, 0);
    EXPECT_EQ(edition::base::kMessageBlocks.back().size, 0u);
}

TEST(MessageWriter, CommittedTextsFillEachBlockExactly) {
    for (const auto& geometry : {pack::EnhancedMessageGeometry(), pack::BaseMessageGeometry()}) {
        pack::MessageFile file;
        std::string error;
        ASSERT_TRUE(pack::BuildMessageFile(nv7::test::WorldDataDir(), geometry, file, error))
            << error;
        ASSERT_EQ(file.blocks.size(), geometry.blocks.size());
        for (std::size_t b = 0; b < file.blocks.size(); ++b) {
            EXPECT_EQ(file.blocks[b].size(), geometry.blocks[b].size)
                << geometry.edition << " " << b;
            // Offsets count from the start of a message's own block, so each block's first message
            // is at 0.
            EXPECT_EQ(file.offsets[geometry.blocks[b].firstMessage], 0u)
                << geometry.edition << " " << b;
        }
        for (const auto& [id, offset] : geometry.fixedOffsets)
            EXPECT_EQ(file.offsets[id], offset) << id;
    }
    // The places the enhanced edition's table gives.
    const auto fixed = pack::EnhancedMessageGeometry().fixedOffsets;
    const std::vector<std::pair<int, std::uint32_t>> expected = {
        {0, 0}, {1, 32}, {2, 64}, {3, 100}, {4, 136}, {4026, 0}, {4027, 8}, {4028, 20}, {4029, 32}};
    EXPECT_EQ(fixed, expected);
}

TEST(MessageWriter, LaysOutTextsWithZerosToFourBytes) {
    pack::MessageGeometry g;
    g.messageCount = 4;
    g.blocks = {{0, 16}, {2, 20}};
    g.fixedOffsets = {{3, 12}};
    const std::vector<std::string> texts = {"ab", "abcd", "", "xyz"};
    pack::MessageFile file;
    std::string error;
    ASSERT_TRUE(pack::LayOutMessages(g, texts, file, error)) << error;
    // "ab" and its ending zero take 3 bytes, rounded up to 4, so message 1 starts at 4. Message 2
    // opens the second block; message 3 would follow it at 4, but its fixed place holds it at 12.
    EXPECT_EQ(file.offsets, (std::vector<std::uint32_t>{0, 4, 0, 12}));
    EXPECT_EQ(file.blocks[0],
              (pack::Bytes{'a', 'b', 0, 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(file.blocks[1].size(), 20u);
    EXPECT_EQ(file.blocks[1][12], 'x');

    struct Case {
        const char* what;
        std::vector<std::string> texts;
    };
    // 16 characters and a zero need 17 bytes of a 16-byte block; 12 characters and a zero need 13
    // and run past message 3's place at 12.
    const Case bad[] = {
        {"block overflows", {"0123456789abcdef", "", "", ""}},
        {"a text runs over a fixed place", {"", "", "0123456789ab", ""}},
        {"a zero inside a text", {std::string("a\0b", 3), "", "", ""}},
        {"too few texts", {"", ""}},
    };
    for (const Case& c : bad)
        EXPECT_FALSE(pack::LayOutMessages(g, c.texts, file, error)) << c.what;
}

TEST(MessageWriter, ParsesTheTextFormat) {
    std::vector<std::string> texts;
    std::string error;
    // Headings, empty lines and the carriage return are dropped, and nothing after the tab gives
    // an empty text.
    ASSERT_TRUE(pack::ParseMessageTexts("# heading\n0\tone\\ntwo\r\n\n1\ta\\tb\\\\c\n2\t\n", 3,
                                        texts, error))
        << error;
    EXPECT_EQ(texts, (std::vector<std::string>{"one\ntwo", "a\tb\\c", ""}));

    struct Case {
        const char* what;
        const char* file;
    };
    // Each file is read for 2 messages, so ids 0 and 1 must both appear, once each.
    const Case bad[] = {
        {"missing id", "0\ta\n2\tb\n"},
        {"repeated id", "0\ta\n0\tb\n"},
        {"no tab", "0 a\n1\tb\n"},
        {"not a number", "x\ta\n1\tb\n"},
        {"unknown escape", "0\ta\\q\n1\tb\n"},
        {"backslash at the end", "0\ta\\\n1\tb\n"},
        {"too few", "0\ta\n"},
        {"too many", "0\ta\n1\tb\n2\tc\n"},
    };
    for (const Case& c : bad) {
        // Without this, the message left by an earlier case would satisfy the check that this one
        // reports a reason.
        error.clear();
        EXPECT_FALSE(pack::ParseMessageTexts(c.file, 2, texts, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace message_writer_test
}  // namespace nv7
