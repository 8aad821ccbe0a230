/*
 * Checks how names turn into paths, and how files, entry archives and mapped views behave on top
 * of that lookup. The tests set up a temporary folder first, because reads by name go to the game
 * folder and writes go to the user folder. Names are matched without regard to case. Written data
 * is read back from disk by a separate helper, so the checks see what landed in the file and not
 * what an object remembers. Failed calls are also checked for the state they leave behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file.h"
#include "platform/folders.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/lnk_writer.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;
using pack::Bytes;

// The length comes from the view, so zero bytes inside the text are kept; the six-byte "head cut
// short" case depends on that.
Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(ModulePath, NamesBelowTheGameFolder) {
    test::TempFolder folder;
    const fs::path game = folder.Path() / "Program Files" / "Sea Game";
    fs::create_directories(game / "Data");
    platform::SetGameFolder(game);
    // Deck.nv7 does not exist, so the asked spelling is kept and only the backslash becomes a
    // separator. DECKSHIP.NV7 does exist, and there the spelling on disk wins.
    EXPECT_EQ(ModulePath("Data\\Deck.nv7"), game / "Data" / "Deck.nv7");
    ASSERT_TRUE(platform::WriteWholeFile(game / "Data" / "DECKSHIP.NV7", "x", 1));
    EXPECT_EQ(ModulePath("data/deckship.nv7"), game / "Data" / "DECKSHIP.NV7");
    // A name that climbs out of the folder or starts at the root gives an empty path.
    EXPECT_EQ(ModulePath("..\\secret"), fs::path());
    EXPECT_EQ(ModulePath("/etc/passwd"), fs::path());
}

TEST(CFile, WritesCommitOnlyOnASuccessfulClose) {
    test::TempFolder folder;
    {
        CFile file;
        ASSERT_TRUE(file.OpenWrite("SaveDat0.NV7"));
        ASSERT_TRUE(file.Write("first", 5));
        // Nothing may appear under the final name before Close, or a reader could meet a
        // half-written save.
        EXPECT_FALSE(fs::exists(folder.UserData() / "SaveDat0.NV7"));
        EXPECT_TRUE(file.Close());
    }
    EXPECT_EQ(test::ReadFileText(folder.UserData() / "SaveDat0.NV7"), "first");
    {
        CFile file;  // left without Close: the old save stays
        ASSERT_TRUE(file.OpenWrite("savedat0.nv7"));
        ASSERT_TRUE(file.Write("second", 6));
    }
    EXPECT_EQ(test::ReadFileText(folder.UserData() / "SaveDat0.NV7"), "first");

    CFile file;
    ASSERT_TRUE(file.OpenWrite("SaveDat0.NV7"));
    ASSERT_TRUE(file.Write("uncommitted", 11));  // thrown away by the next open
    // A written file is no data file of the game: OpenRead looks in the game folder only.
    EXPECT_FALSE(file.OpenRead("SAVEDAT0.nv7"));
    ASSERT_TRUE(file.OpenReadPath(folder.UserData() / "SaveDat0.NV7"));
    EXPECT_EQ(file.GetSize(), 5);
    EXPECT_GT(file.GetTime(), 116444736000000000);
    char buffer[8] = {};
    std::uint32_t done = 0;
    // Eight bytes are asked of a five-byte file: the call fails, yet done still reports the five
    // that arrived.
    EXPECT_FALSE(file.Read(buffer, 8, &done));  // a short read is a failure
    EXPECT_EQ(done, 5u);
    EXPECT_TRUE(file.Close());

    // A one-byte transfer could not leave 77 here, so finding it afterwards shows that the calls
    // on a closed file did not write the count.
    done = 77;
    EXPECT_FALSE(file.Read(buffer, 1, &done));  // closed: the count is untouched
    EXPECT_FALSE(file.Write(buffer, 1, &done));
    EXPECT_EQ(done, 77u);
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_FALSE(file.OpenRead("missing.nv7"));
    EXPECT_FALSE(file.OpenRead(nullptr));
    EXPECT_FALSE(file.OpenWrite("../outside"));
}

TEST(CFile, ReadWriteChangesOnlyUserFilesInPlace) {
    test::TempFolder folder;
    folder.WriteGameFile("World.dat", "game");
    CFile file;
    EXPECT_FALSE(file.OpenReadWrite("World.dat"));  // the game folder is never written
    ASSERT_TRUE(platform::WriteWholeFile(folder.UserData() / "savedata.nv7", "abcdef", 6));
    ASSERT_TRUE(file.OpenReadWrite("SaveData.nv7"));
    // Two bytes at position 2 replace "cd" and nothing else. If opening cut the file to zero
    // length, "ab" and "ef" would be lost.
    EXPECT_EQ(file.Seek(2), 2);
    ASSERT_TRUE(file.Write("XY", 2));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(test::ReadFileText(folder.UserData() / "savedata.nv7"), "abXYef");
}

TEST(CLnkFile, ReadsEntriesInAnyOrder) {
    test::TempFolder folder;
    const Bytes entries[] = {BytesOf("zero"), BytesOf(""),     BytesOf("two!!"),
                             BytesOf("3"),    BytesOf("four"), BytesOf("fifth entry")};
    ASSERT_TRUE(pack::WriteLnkFile(folder.Game() / "RouteMap.nv7", entries));
    CLnkFile archive;
    ASSERT_TRUE(archive.Open("routemap.NV7"));
    ASSERT_EQ(archive.GetCount(), 6u);
    // The data starts after an eight-byte head and seven four-byte offsets, one more than the six
    // entries: 8 + 28 = 36.
    EXPECT_EQ(archive.GetEntryOffset(0), 8u + 4 * 7);
    EXPECT_EQ(archive.GetEntryOffset(5) + archive.GetEntrySize(5), archive.GetSize());
    EXPECT_EQ(archive.GetEntrySize(5), 11u);
    EXPECT_EQ(archive.GetEntrySize(1), 0u);
    for (int i : {5, 3, 0, 1}) {  // seeks are absolute: backward reads need no reopening
        std::vector<std::uint8_t> data;
        ASSERT_TRUE(archive.ReadEntry(i, data)) << i;
        EXPECT_EQ(data, entries[i]) << i;
    }
    // "zero" needs four bytes. A buffer of three is refused instead of receiving a cut entry.
    std::uint8_t small[3];
    EXPECT_FALSE(archive.ReadEntry(0, small));
    // Starts with one element, so the empty check below proves that a failed read clears the
    // vector.
    std::vector<std::uint8_t> data{1};
    for (int i : {6, -1, 1000}) {
        EXPECT_EQ(archive.GetEntryOffset(i), 0u) << i;
        EXPECT_EQ(archive.GetEntrySize(i), 0u) << i;
        EXPECT_FALSE(archive.ReadEntry(i, data)) << i;
        EXPECT_TRUE(data.empty());
    }
    EXPECT_TRUE(archive.Close());
    EXPECT_EQ(archive.GetCount(), 0u);
    EXPECT_EQ(archive.GetEntrySize(0), 0u);
}

TEST(CLnkFile, RefusesTablesThatDoNotFitTheFile) {
    test::TempFolder folder;
    const Bytes entries[] = {BytesOf("alpha"), BytesOf("beta")};
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"table past the end", pack::WriteDamagedLnk(pack::LnkDamage::TablePastEnd, entries)},
        {"offsets backward", pack::WriteDamagedLnk(pack::LnkDamage::OffsetsBackward, entries)},
        {"entry past the end", pack::WriteDamagedLnk(pack::LnkDamage::EntryPastEnd, entries)},
        {"huge count",
         [] {
             Bytes b = pack::WriteLnk({});
             // Bytes 4 to 7 hold the count. With all bits set, (count + 1) * 4 wraps to 0 in
             // 32-bit arithmetic, so a table check done that way would pass.
             b[4] = b[5] = b[6] = b[7] = 0xFF;
             return b;
         }()},
        {"head cut short", BytesOf(std::string_view("\0\0\0\0\1\0", 6))},
        {"empty file", {}},
    };
    for (const auto& c : cases) {
        folder.WriteGameFile("bad.nv7", std::string(c.bytes.begin(), c.bytes.end()));
        CLnkFile archive;
        EXPECT_FALSE(archive.Open("bad.nv7")) << c.what;
        EXPECT_EQ(archive.GetCount(), 0u) << c.what;
        EXPECT_FALSE(archive.IsOpen()) << c.what;
    }
    // No entries is a valid archive: Open succeeds here, while the refused files above give the
    // same count of 0 but stay closed.
    Bytes none = pack::WriteLnk({});
    folder.WriteGameFile("none.nv7", std::string(none.begin(), none.end()));
    CLnkFile archive;
    EXPECT_TRUE(archive.Open("none.nv7"));
    EXPECT_EQ(archive.GetCount(), 0u);
}

TEST(MMFile, ViewsHoldTheFileAndWritableOnesAreWrittenBack) {
    test::TempFolder folder;
    folder.WriteGameFile("Map.bin", "0123456789");
    iReadFile reader;
    EXPECT_FALSE(reader.Open("none.bin"));
    ASSERT_TRUE(reader.Open("map.bin"));
    EXPECT_TRUE(reader.IsMapped());
    EXPECT_EQ(reader.GetFileSize(), 10u);
    EXPECT_EQ(reader.View()[3], '3');

    iWriteFile writer;
    EXPECT_FALSE(writer.Open("Out.bin", 0, 0));  // nothing to map
    ASSERT_TRUE(writer.Open("Out.bin", 0, 4));
    EXPECT_EQ(writer.View()[0], 0);
    writer.View()[1] = 'k';
    CFile copy;
    ASSERT_TRUE(copy.OpenWrite("Copy.bin"));
    EXPECT_TRUE(reader.WriteOut(copy));
    // The copy has to be closed before it is read back, since a CFile opened for writing commits
    // on Close.
    EXPECT_TRUE(copy.Close());
    EXPECT_TRUE(writer.Close());
    EXPECT_FALSE(writer.IsMapped());
    // The length is given because the text starts with a zero byte and would otherwise be taken as
    // empty.
    EXPECT_EQ(test::ReadFileText(folder.UserData() / "Out.bin"), std::string("\0k\0\0", 4));
    EXPECT_EQ(test::ReadFileText(folder.UserData() / "Copy.bin"), "0123456789");
    reader.Close();
    EXPECT_FALSE(reader.WriteOut(copy));
}

}  // namespace
}  // namespace nv7
