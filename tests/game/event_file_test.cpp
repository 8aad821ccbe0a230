// Event files are outside input: a file that fails its check counts as missing and is told once;
// indices that lead past their tables do nothing.
#include <functional>

#include "game/event_fixture.h"

namespace nv7::test {
namespace {

// The smallest story with something to damage: a healthy file gives one caption a walk, and the
// record carries a date so that its length can be cut to end too early for it.
constexpr std::string_view kGood = R"(
revision 5
message m speaker=255 kind=2 place=0 "hello"
trigger r in-town town=11 date=on:*/*/*/* true=s
id s file:s
script s file
  say @m
end-script
)";

// Stores v low byte first, so 90000 (0x15F90) becomes 90 5F 01 00. The caller keeps all four bytes
// from at inside b.
void PatchU32(pack::Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class EventFileTest : public EventTest {
protected:
    pack::Bytes Good() {
        pack::EventBuildOptions options;
        options.edition = kTestEventEdition;
        return pack::AssembleEventText(kGood, options).file;
    }
    // The build's pack stays empty, so only the event file is replaced; the new game after it
    // makes the engine take up the new bytes.
    void Open(const pack::Bytes& bytes) {
        pack::EventBuild build;
        build.file = bytes;
        WriteFiles(build, 0);
        NewGame(0);
    }
    // Clears the recorded calls first, so the count covers this walk alone; a test that needs
    // earlier messages must read them before.
    std::size_t Says() {
        Clear();
        Walk(SEventOccasion::InTown(11));
        return Texts(PresenterCall::Kind::Caption).size();
    }
};

TEST_F(EventFileTest, AFileThatFailsItsCheckCountsAsMissingAndIsToldOnce) {
    const pack::Bytes good = Good();
    Open(good);
    ASSERT_TRUE(event_.IsLoaded());
    ASSERT_EQ(Says(), 1u);
    const std::uint32_t record = kEventHeaderSize;  // the one record starts the body
    struct Row {
        const char* fault;
        std::function<void(pack::Bytes&)> damage;
    };
    // Byte 4 of a record is its length in words; the counts at 10 are two bytes wide, the tables
    // at 40 and 76 four. Section offsets count from the end of the header, so the one read at 80
    // (76 + 4 * 1) gets kEventHeaderSize added.
    const Row rows[] = {
        {"shorter than the header", [](pack::Bytes& b) { b.resize(60); }},
        {"a record of one word", [&](pack::Bytes& b) { b[record + 4] = 1; }},
        {"a record's date past its length", [&](pack::Bytes& b) { b[record + 4] = 2; }},
        {"a record past the file", [&](pack::Bytes& b) { b[record + 4] = 200; }},
        {"more records than the file holds", [](pack::Bytes& b) { b[10 + 2 * 5] = 200; }},
        {"a group's first record past the file",
         [](pack::Bytes& b) { PatchU32(b, 40 + 4 * 5, 90000); }},
        {"a section past the file", [](pack::Bytes& b) { PatchU32(b, 76 + 4 * 4, 90000); }},
        {"a message record past the file",
         [](pack::Bytes& b) { PatchU32(b, ReadU32At(b, 80) + kEventHeaderSize, 90000); }},
    };
    for (const Row& row : rows) {
        // Each row damages a fresh copy, so a refusal comes from that row's fault alone.
        pack::Bytes bad = good;
        row.damage(bad);
        Alerts().clear();
        SetEventFileAlert([](const std::string& text) { Alerts().push_back(text); });
        Open(bad);
        EXPECT_FALSE(event_.IsLoaded()) << row.fault;
        EXPECT_EQ(Says(), 0u) << row.fault;
        // The same bad file is asked for again, by a new game and by the revision cache, and the
        // alert count below must still be one.
        NewGame(0);
        CacheEventFileRevisions();
        EXPECT_EQ(GetEventFileRevision(0), 0u) << row.fault;
        ASSERT_EQ(Alerts().size(), 1u) << row.fault;
        EXPECT_NE(Alerts()[0].find("ev0.nv7"), std::string::npos);
    }
}

TEST_F(EventFileTest, AWrongMarkAloneIsToldAndTheDataUsed) {
    pack::Bytes bytes = Good();
    bytes[0] = 'X';
    Open(bytes);
    // Read before Says(), which clears the presenter's calls.
    const std::vector<std::string> told = Texts(PresenterCall::Kind::Message);
    if constexpr (edition::kIsBase) {
        // The base edition does not test the mark.
        EXPECT_TRUE(told.empty());
    } else {
        EXPECT_EQ(told, std::vector<std::string>{"不是Marevia  Ostrel的事件檔案。"});
    }
    EXPECT_TRUE(event_.IsLoaded());
    EXPECT_EQ(Says(), 1u);
    CacheEventFileRevisions();
    EXPECT_EQ(GetEventFileRevision(0), 5u);
}

TEST_F(EventFileTest, AMissingFileMeansNoEvents) {
    // No ev3.nv7 was written to the fresh folder; absence, unlike a failed check, raises no alert.
    NewGame(3);
    EXPECT_FALSE(event_.IsLoaded());
    EXPECT_EQ(Says(), 0u);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(EventFileTest, IndicesPastTheirTablesDoNothing) {
    Start(R"(
trigger r in-town town=11 true=s
trigger q in-town town=11 true=missing
id s file:s
id missing raw:0x1009 then raw:0x2009 then file:s
script s file
  test 99
  jump-if-2 past
  apply 99
  say @99
  happened 5000
  jump-if-1 past
  say speaker=255 kind=2 place=0 "ran"
past:
  end
end-script
)");
    // Both triggers end up in s, q after its two raw entries, and each run says "ran" once: 1 + 1
    // = 2. A jump taken would lose a caption, and a text from say @99 would add one.
    EXPECT_EQ(Says(), 2u);
}

}  // namespace
}  // namespace nv7::test
