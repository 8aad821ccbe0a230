#include "core/message_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "core/lw2.h"
#include "core/message_blocks.h"
#include "edition/edition.h"
#include "platform/file.h"
#include "platform/text_codec.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "tools/nv7pack/lib/message_writer.h"

namespace nv7 {
namespace {

using pack::Bytes;

pack::MessageGeometry Geometry() {
    return edition::kIsBase ? pack::BaseMessageGeometry() : pack::EnhancedMessageGeometry();
}

// The edition's message file made from the committed texts, which the built-in offsets follow,
// and the texts in Big5.
struct CommittedMessages {
    pack::MessageFile file;
    std::vector<std::string> texts;
};

const CommittedMessages& Committed() {
    static const CommittedMessages committed = [] {
        CommittedMessages c;
        std::string error;
        if (!pack::BuildMessageFile(nv7::test::WorldDataDir(), Geometry(), c.file, error))
            ADD_FAILURE() << error;
        std::string source;
        platform::ReadWholeFile(std::filesystem::path(nv7::test::WorldDataDir()) / "messages" /
                                    (std::string(Geometry().edition) + ".txt"),
                                source);
        if (!pack::ParseMessageTexts(source, edition::kMessageCount, c.texts, error))
            ADD_FAILURE() << error;
        for (std::string& text : c.texts)
            text = platform::Utf8ToBig5(text);
        return c;
    }();
    return committed;
}

class MessageStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMessageStore();
        ASSERT_EQ(static_cast<int>(texts_.size()), edition::kMessageCount);
    }
    void TearDown() override {
        ResetMessageStore();
        SetMessageStoreAlert(nullptr);
    }

    void Install(const std::vector<Bytes>& blocks) const {
        pack::MessageFile changed = file_;
        changed.blocks = blocks;
        InstallPack(pack::WriteMessagePack(changed));
    }
    void InstallPack(const Bytes& pack) const {
        folder_.WriteGameFile("MesFile.NV7",
                              {reinterpret_cast<const char*>(pack.data()), pack.size()});
    }

    test::TempFolder folder_;
    const pack::MessageFile& file_ = Committed().file;
    const std::vector<std::string>& texts_ = Committed().texts;
};

TEST_F(MessageStoreTest, EveryBlockServesItsMessages) {
    Install(file_.blocks);
    const auto& blocks = Geometry().blocks;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const int first = static_cast<int>(blocks[b].firstMessage);
        const int next = b + 1 < blocks.size() ? static_cast<int>(blocks[b + 1].firstMessage)
                                               : edition::kMessageCount;
        // The last message of a block and the first of the next (139 and 140 in the enhanced
        // edition) come from different blocks.
        for (int id : {first, first + 1, (first + next) / 2, next - 1}) {
            EXPECT_EQ(GetMessageText(id), texts_[id]) << "block " << b << " message " << id;
        }
    }
}

TEST_F(MessageStoreTest, LastMessageOfABlockRunsToTheBlockEnd) {
    // Without a terminating zero the last message of block 0 is the rest of the block.
    std::vector<Bytes> blocks = file_.blocks;
    const int last = static_cast<int>(Geometry().blocks[1].firstMessage) - 1;
    const std::uint32_t start = file_.offsets[last];
    std::fill(blocks[0].begin() + start, blocks[0].end(), 'x');
    Install(blocks);
    EXPECT_EQ(std::strlen(GetMessageText(last)), Geometry().blocks[0].size - start);
    EXPECT_EQ(GetMessageText(last - 1), texts_[last - 1]);
    // The very last message runs to the end of the last block.
    const int final = edition::kMessageCount - 1;
    blocks.back().back() = 'y';
    std::fill(blocks.back().begin() + file_.offsets[final], blocks.back().end(), 'y');
    Install(blocks);
    EXPECT_EQ(std::strlen(GetMessageText(final)),
              Geometry().blocks.back().size - file_.offsets[final]);
}

TEST_F(MessageStoreTest, TwoBlocksAreCachedAndLoadsAlternate) {
    Install(file_.blocks);
    const auto& blocks = Geometry().blocks;
    const int a = 1;
    const int b = static_cast<int>(blocks[1].firstMessage) + 1;
    const int c = static_cast<int>(blocks[2].firstMessage) + 1;
    EXPECT_EQ(GetMessageText(a), texts_[a]);
    EXPECT_EQ(GetMessageText(b), texts_[b]);

    // A second file whose messages start with '#': a text from it shows that its block was read.
    std::vector<Bytes> changed = file_.blocks;
    for (std::size_t block = 0; block < changed.size(); ++block) {
        const std::size_t next =
            block + 1 < blocks.size() ? blocks[block + 1].firstMessage : texts_.size();
        for (std::size_t id = blocks[block].firstMessage; id < next; ++id)
            changed[block][file_.offsets[id]] = '#';
    }
    Install(changed);
    auto fromChanged = [&](int id) {
        std::string text = texts_[id];
        text.front() = '#';
        return text;
    };

    EXPECT_EQ(GetMessageText(a), texts_[a]);  // both blocks still cached
    EXPECT_EQ(GetMessageText(b), texts_[b]);
    // Three blocks in turn: every call replaces the block not used last.
    for (int id : {c, a, b, c, a, b})
        EXPECT_EQ(GetMessageText(id), fromChanged(id)) << id;
}

TEST_F(MessageStoreTest, EveryCallReturnsTheSameBuffer) {
    Install(file_.blocks);
    const char* first = GetMessageText(0);
    const char* second = GetMessageText(1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::string(first), texts_[1]);
}

TEST_F(MessageStoreTest, IdsOutsideTheTableGiveAnEmptyText) {
    Install(file_.blocks);
    for (int id :
         {-1, edition::kMessageCount, edition::kMessageCount + 500, 100000, INT_MIN, INT_MAX}) {
        EXPECT_STREQ(GetMessageText(id), "") << id;
    }
    EXPECT_EQ(GetMessageText(0), texts_[0]);
}

TEST_F(MessageStoreTest, AFailedReadIsTriedAgain) {
    const int inBlock1 = static_cast<int>(Geometry().blocks[1].firstMessage);
    EXPECT_STREQ(GetMessageText(0), "");  // no message file yet
    // Block 0 damaged: its stored stream cut to three bytes.
    Bytes damaged = pack::WriteMessagePack(file_);
    pack::ByteWriter(damaged).PatchU32be(LW2::kHeaderSize, 3);
    InstallPack(damaged);
    EXPECT_STREQ(GetMessageText(0), "");
    EXPECT_EQ(GetMessageText(inBlock1), texts_[inBlock1]);
    EXPECT_STREQ(GetMessageText(1), "");

    Install(file_.blocks);
    EXPECT_EQ(GetMessageText(0), texts_[0]);
    EXPECT_EQ(GetMessageText(inBlock1), texts_[inBlock1]);  // kept in the other slot
}

TEST_F(MessageStoreTest, AMessageNeverRunsPastWhatWasRead) {
    // Block 0 shorter in the file than in the table: message 3 is cut where the block ends, the
    // messages after it are empty.
    std::vector<Bytes> blocks = file_.blocks;
    const std::uint32_t cut = file_.offsets[3] + 2;
    blocks[0].resize(cut);
    Install(blocks);
    EXPECT_EQ(GetMessageText(2), texts_[2]);
    EXPECT_EQ(GetMessageText(3), texts_[3].substr(0, 2));
    EXPECT_STREQ(GetMessageText(4), "");
    const int last = static_cast<int>(Geometry().blocks[1].firstMessage) - 1;
    EXPECT_STREQ(GetMessageText(last), "");
}

std::string g_alertText;
std::string g_alertCaption;

TEST_F(MessageStoreTest, ABlockTooLargeForTheCacheShowsTheStandIn) {
    SetMessageStoreAlert([](const char* text, const char* caption) {
        g_alertText = text;
        g_alertCaption = caption;
    });
    std::vector<Bytes> blocks = file_.blocks;
    blocks[0].resize(kMessageBlockCapacity + 1, 0);
    Install(blocks);
    EXPECT_EQ(GetMessageText(0), edition::kMessageTooLongStandIn);
    EXPECT_EQ(g_alertText, edition::kMessageTooLongText);
    EXPECT_EQ(g_alertCaption, "ERROR");
    const int inBlock1 = static_cast<int>(Geometry().blocks[1].firstMessage);
    EXPECT_EQ(GetMessageText(inBlock1), texts_[inBlock1]);

    Install(file_.blocks);
    EXPECT_EQ(GetMessageText(0), texts_[0]);
}

}  // namespace
}  // namespace nv7
