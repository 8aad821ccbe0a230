/*
 * Takes save data through memory and back, and checks the header and name helpers on fixed
 * buffers. A CSaveDataFile opened with OpenWriteMemory collects fields until CloseWrite, after
 * which Bytes holds a 256-byte header and the body. Another one opens those bytes and must read
 * the fields in the order they were written. Both sides count the body's length and add up the
 * field values, and CheckIntegrity depends on these counters. Tests that open a file bind the
 * world services first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/save/save_data_file.h"
#include "world/save/save_header.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// The checksum adds each field's value widened to 32 bits, not its bytes. The byte 0xFF therefore
// adds 0xFFFFFFFF when written as the signed -1, but 255 when written unsigned.
TEST(SaveDataFile, EachFieldKindAddsItsValueToTheChecksum) {
    struct Case {
        const char* name;
        void (*write)(CSaveDataFile&);
        std::uint32_t length;
        std::uint32_t checksum;
    } cases[] = {
        {"s8 -1", [](CSaveDataFile& f) { f.WriteS8(std::int8_t{-1}); }, 1, 0xFFFFFFFFu},
        {"u8 0xFF", [](CSaveDataFile& f) { f.WriteU8(std::uint8_t{0xFF}); }, 1, 255},
        {"s16 -2", [](CSaveDataFile& f) { f.WriteS16(std::int16_t{-2}); }, 2, 0xFFFFFFFEu},
        {"u16 0xFFFE", [](CSaveDataFile& f) { f.WriteU16(std::uint16_t{0xFFFE}); }, 2, 65534},
        {"s32 -5", [](CSaveDataFile& f) { f.WriteS32(std::int32_t{-5}); }, 4, 0xFFFFFFFBu},
        {"u32 wraps",
         [](CSaveDataFile& f) {
             // The sum wraps at 32 bits: 0xFFFFFFFF + 3 leaves 2, while the length still counts
             // both fields, 8 bytes.
             f.WriteU32(0xFFFFFFFFu);
             f.WriteU32(3u);
         },
         8, 2},
        {"newer field version",
         [](CSaveDataFile& f) { f.WriteU32(77u, static_cast<int>(kSaveLayout.formatVersion) + 1); },
         0, 0},
    };
    ScopedWorldServices quiet({});
    for (const Case& c : cases) {
        CSaveDataFile out;
        out.OpenWriteMemory();
        c.write(out);
        EXPECT_EQ(out.BodyLength(), c.length) << c.name;
        EXPECT_EQ(out.Checksum(), c.checksum) << c.name;
        // The total length and checksum are looked up in the header after the close, when the
        // counters are final.
        ASSERT_TRUE(out.CloseWrite());
        EXPECT_EQ(out.Bytes().size(), 256u + c.length) << c.name;
        EXPECT_EQ(out.HeaderInfo().totalLength, 256u + c.length) << c.name;
        EXPECT_EQ(out.HeaderInfo().checksum, c.checksum) << c.name;

        // Reading the body back as raw bytes of the same kinds gives the same counters.
        CSaveDataFile in;
        ASSERT_TRUE(in.OpenReadBytes(out.Bytes(), false)) << c.name;
        std::uint8_t byte = 0;
        // Only the length can be compared after this loop. Read byte by byte, the s16 value -2
        // adds 0xFE + 0xFF = 509, not the 0xFFFFFFFE its writer added.
        for (std::uint32_t i = 0; i < c.length; ++i)
            in.ReadU8(byte);
        EXPECT_EQ(in.BodyLength(), c.length) << c.name;
    }
}

TEST(SaveDataFile, ReadsBackSignedFieldsWithTheirSigns) {
    ScopedWorldServices quiet({});
    CSaveDataFile out;
    out.OpenWriteMemory();
    std::int8_t a = -1;
    // -300 does not fit in 8 bits nor -70000 in 16, so a field carried in too narrow a type would
    // come back changed.
    std::int16_t b = -300;
    std::int32_t c = -70000;
    std::uint16_t d = 65535;
    // Transfer writes the variable on a file opened for writing and fills it on one opened for
    // reading, so one sequence of calls can serve both directions.
    out.Transfer(a);
    out.Transfer(b);
    out.Transfer(c);
    out.Transfer(d);
    ASSERT_TRUE(out.CloseWrite());

    CSaveDataFile in;
    ASSERT_TRUE(in.OpenReadBytes(out.Bytes(), false));
    std::int8_t a2 = 0;
    std::int16_t b2 = 0;
    std::int32_t c2 = 0;
    std::uint16_t d2 = 0;
    std::uint32_t beyond = 1234;
    in.Transfer(a2);
    in.Transfer(b2);
    in.Transfer(c2);
    in.Transfer(d2);
    EXPECT_EQ(a2, -1);
    EXPECT_EQ(b2, -300);
    EXPECT_EQ(c2, -70000);
    EXPECT_EQ(d2, 65535);
    // The counters match the header only once each field has been read, so this check belongs
    // after the last one.
    EXPECT_TRUE(in.CheckIntegrity());
    // Past the end a field keeps its value and counts nothing.
    EXPECT_FALSE(in.ReadU32(beyond));
    EXPECT_EQ(beyond, 1234u);
    // Still true after the failed read, which shows that it left the length and checksum alone.
    EXPECT_TRUE(in.CheckIntegrity());
}

TEST(SaveDataFile, IndexFieldsOutsideTheirTableMarkTheLoadDamaged) {
    ScopedWorldServices quiet({});
    struct Case {
        std::int32_t value;
        bool damaged;
    } cases[] = {{0, false}, {96, false}, {98, false}, {97, true}, {99, true}, {-1, true}};
    // With a table of 97 entries and 98 as the value for none, 0 to 96 and 98 are accepted. 97 is
    // one past the last entry and 99 one past the none value, so both mark the load damaged.
    for (const Case& c : cases) {
        CSaveDataFile out;
        out.OpenWriteMemory();
        std::int32_t v = c.value;
        out.TransferIndex(v, 97, 98);
        EXPECT_FALSE(out.IsDamaged()) << "writing never checks";
        ASSERT_TRUE(out.CloseWrite());
        CSaveDataFile in;
        ASSERT_TRUE(in.OpenReadBytes(out.Bytes(), false));
        std::int32_t read = 0;
        in.TransferIndex(read, 97, 98);
        // A bad index is still handed over as it was read; only the damage mark tells the caller
        // not to use it.
        EXPECT_EQ(read, c.value);
        EXPECT_EQ(in.IsDamaged(), c.damaged) << c.value;
    }
}

// A valid empty save of this edition, for header tests.
std::vector<std::uint8_t> EmptySave(int hero, std::uint32_t revision) {
    CSaveDataFile out;
    out.OpenWriteMemory();
    SSaveSummary summary;
    summary.hero = hero;
    summary.eventRevision = revision;
    // The summary has to be set before the close, so that the finished bytes carry the hero and
    // the event revision.
    out.SetHeaderInfo(summary);
    out.CloseWrite();
    return out.Bytes();
}

TEST(SaveDataFile, OpenForLoadingChecksTheHeader) {
    HeadlessGameContext context;
    // Hero 1's current event revision must equal the one written by EmptySave, or even the
    // unchanged save would be refused.
    context.revisions[1] = 0x1234;
    ScopedWorldServices bound({nullptr, nullptr, &context, nullptr});
    // The offsets come from the layout of the edition being built, so the same cases fit both
    // editions.
    const int compared = kSaveLayout.signatureCompared;
    const int heroAt = kSaveLayout.At(save_header::kHero);
    const int versionAt = kSaveLayout.versionOffset;
    using R = CSaveDataFile::Refusal;
    // Each case spoils one thing. The hero is a 32-bit number stored low byte first, so 0x80 in
    // its fourth byte must be refused although the low byte is still 1. The event revision follows
    // directly, at the hero's offset plus 4.
    struct Case {
        const char* name;
        void (*change)(std::vector<std::uint8_t>&, int compared, int heroAt, int versionAt);
        R refusal;
    } cases[] = {
        {"as written", [](auto&, int, int, int) {}, R::None},
        {"last compared signature byte",
         [](auto& b, int n, int, int) { b[static_cast<std::size_t>(n - 1)] ^= 1; }, R::Foreign},
        {"first signature byte", [](auto& b, int, int, int) { b[0] = 'X'; }, R::Foreign},
        {"other format version", [](auto& b, int, int, int v) { b[v] ^= 1; }, R::Version},
        {"hero past the last", [](auto& b, int, int h, int) { b[h] = 7; }, R::Hero},
        {"hero with a high byte", [](auto& b, int, int h, int) { b[h + 3] = 0x80; }, R::Hero},
        {"other event revision", [](auto& b, int, int h, int) { b[h + 4] ^= 1; }, R::Revision},
        {"shorter than a header", [](auto& b, int, int, int) { b.resize(100); }, R::Unreadable},
    };
    for (const Case& c : cases) {
        // A new save for each case, so that the damage of one does not reach the next.
        std::vector<std::uint8_t> bytes = EmptySave(1, 0x1234);
        c.change(bytes, compared, heroAt, versionAt);
        CSaveDataFile in;
        EXPECT_EQ(in.OpenReadBytes(bytes), c.refusal == R::None) << c.name;
        // The reason is checked beside the result, as a save refused for the wrong reason would
        // otherwise pass.
        EXPECT_EQ(in.GetRefusal(), c.refusal) << c.name;
    }
    if constexpr (!edition::kIsBase) {
        // The last two bytes of the 16-byte signature are not compared.
        std::vector<std::uint8_t> bytes = EmptySave(1, 0x1234);
        bytes[14] = 'x';
        bytes[15] = 'y';
        CSaveDataFile in;
        EXPECT_TRUE(in.OpenReadBytes(bytes));
    }
}

TEST(SaveHeader, NamesAreCutAndTerminated) {
    SaveHeaderBytes header = MakeHeaderTemplate(kEnhancedSaveLayout);
    SSaveHeaderInfo info;
    info.firstName = std::string(30, 'A');
    info.lastName = "Li";
    WriteHeaderInfo(header, kEnhancedSaveLayout, info);
    // The field begins at byte 48 and takes 20 bytes. Of the 30 letters 19 are kept, in 48 to 66,
    // the zero stands at 67, and the middle name begins at 68.
    EXPECT_EQ(header[48 + 18], 'A');
    EXPECT_EQ(header[48 + 19], 0);
    EXPECT_EQ(header[68], 0) << "the middle name does not take the overflow";
    EXPECT_EQ(ReadHeaderInfo(header, kEnhancedSaveLayout).firstName, std::string(19, 'A'));

    // A name field without a terminator is read up to its last byte less one.
    std::memset(header.data() + 68, 'M', 20);
    // The twenty bytes hold no zero, yet the reader stops after 19 letters and does not run on
    // into the next field.
    EXPECT_EQ(ReadHeaderInfo(header, kEnhancedSaveLayout).middleName, std::string(19, 'M'));
    EXPECT_EQ(ReadHeaderInfo(header, kEnhancedSaveLayout).lastName, "Li");
}

TEST(GameSeed, NamesAreCutAndTerminated) {
    SGameSeed seed(2);
    SGameSeed::CopyName(seed.firstName, std::string(40, 'N'));
    // A seed name keeps at most 16 characters, fewer than the 19 of the header.
    EXPECT_EQ(std::string(seed.firstName.data()), std::string(16, 'N'));
    // The view is 7 characters long with a zero as its third. The name ends there, and the letters
    // after it are not left behind in the array.
    SGameSeed::CopyName(seed.lastName, std::string_view("Li\0tail", 7));
    EXPECT_EQ(std::string(seed.lastName.data()), "Li");
    EXPECT_EQ(seed.lastName[3], 0);
}

TEST(SaveHeader, BothEditionsLayouts) {
    SSaveHeaderInfo info;
    info.formatVersion = 23;
    info.hero = 3;
    info.saveCounter = 9;
    info.firstName = "Ann";
    SaveHeaderBytes base = MakeHeaderTemplate(kBaseSaveLayout);
    WriteHeaderInfo(base, kBaseSaveLayout, info);
    // The base signature is 12 bytes long and the version follows it at 12. The hero, the save
    // counter and the first name each stand 4 bytes earlier here than in the enhanced layout: 28,
    // 104 and 44 against 32, 108 and 48.
    EXPECT_EQ(std::string(base.begin(), base.begin() + 12), "GRANAVOLA7W9");
    EXPECT_EQ(HeaderU32(base, 12), 23u);
    EXPECT_EQ(HeaderU32(base, 28), 3u);
    EXPECT_EQ(HeaderU32(base, 104), 9u);
    EXPECT_EQ(base[44], 'A');
    EXPECT_TRUE(SignatureMatches(base, kBaseSaveLayout));
    EXPECT_FALSE(SignatureMatches(base, kEnhancedSaveLayout));

    info.formatVersion = 0;
    SaveHeaderBytes enhanced = MakeHeaderTemplate(kEnhancedSaveLayout);
    WriteHeaderInfo(enhanced, kEnhancedSaveLayout, info);
    EXPECT_EQ(std::string(enhanced.begin(), enhanced.begin() + 16), "GRANAVOLA7ZTW9 1");
    EXPECT_EQ(HeaderU32(enhanced, 32), 3u);
    EXPECT_EQ(HeaderU32(enhanced, 108), 9u);
    EXPECT_EQ(enhanced[48], 'A');
    // Together with the check on the base header above, this shows that neither edition takes the
    // other's save for its own, though both signatures begin with the same letters.
    EXPECT_FALSE(SignatureMatches(enhanced, kBaseSaveLayout));
}

}  // namespace
}  // namespace nv7
