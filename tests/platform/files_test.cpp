#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/folders.h"
#include "platform/text_codec.h"
#include "support/temp_folder.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;
using platform::File;

// A mode as it is written: "0640"; "none" for no file.
std::string ModeInOctal(int mode) {
    if (mode < 0) return "none";
    char text[16];
    std::snprintf(text, sizeof text, "0%o", static_cast<unsigned>(mode));
    return text;
}

TEST(Folders, FindsNamesInAnyCaseWithEitherSeparator) {
    test::TempFolder folder;
    fs::path stored = folder.WriteGameFile("Data/Title.nv7", "t");
    for (const char* name : {"Data/Title.nv7", "data\\TITLE.NV7", "DATA/title.nv7"}) {
        auto found = platform::FindGameFile(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(*found, stored) << name;
    }
    for (const char* name :
         {"", "Data", "../game/Data/Title.nv7", "/etc/passwd", "Data/none.nv7"}) {
        EXPECT_FALSE(platform::FindGameFile(name)) << name;
        EXPECT_FALSE(platform::FindWrittenFile(name)) << name;
    }
}

// The user's folder may hold anything that came with other people's saves: only the files the
// program writes are read from there, and those before the game folder's.
TEST(Folders, OnlyWrittenFilesAreReadFromTheUserFolder) {
    test::TempFolder folder;
    auto writeUser = [&](const char* name) {
        const auto path = platform::WritablePath(name);
        ASSERT_TRUE(path) << name;
        EXPECT_EQ(path->parent_path(), folder.UserData());
        ASSERT_TRUE(platform::WriteWholeFile(*path, "user", 4));
    };
    for (const char* name :
         {"World0.DLL", "Title.nv7", "World.dat", "SaveDat0.NV7", "savedata.nv7"})
        writeUser(name);
    folder.WriteGameFile("Title.nv7", "game");
    folder.WriteGameFile("SaveData.NV7", "game");
    struct Case {
        const char* name;
        bool written;          // looked up as a file the program writes
        const char* expected;  // the text of the file found; null: none found
    };
    const Case cases[] = {
        {"World0.DLL", false, nullptr}, {"world.dat", false, nullptr},
        {"TITLE.NV7", false, "game"},   {"SaveDat0.nv7", true, "user"},
        {"SAVEDATA.nv7", true, "user"},
    };
    for (const Case& c : cases) {
        const auto found =
            c.written ? platform::FindWrittenFile(c.name) : platform::FindGameFile(c.name);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found) << c.name;
        } else {
            ASSERT_TRUE(found) << c.name;
            EXPECT_EQ(test::ReadFileText(*found), c.expected) << c.name;
        }
    }
    // A save that came with the game is found where it is.
    fs::remove(folder.UserData() / "SaveDat0.NV7");
    folder.WriteGameFile("savedat0.nv7", "game");
    ASSERT_TRUE(platform::FindWrittenFile("SaveDat0.NV7"));
    EXPECT_EQ(test::ReadFileText(*platform::FindWrittenFile("SaveDat0.NV7")), "game");
    EXPECT_FALSE(platform::WritablePath("../outside"));
}

TEST(File, ShortReadIsAFailure) {
    test::TempFolder folder;
    fs::path path = folder.WriteGameFile("five", "12345");
    File file;
    ASSERT_TRUE(file.Open(path, File::Mode::Read));
    char buffer[8] = {};
    std::size_t done = 99;
    EXPECT_FALSE(file.Read(buffer, 8, &done));
    EXPECT_EQ(done, 5u);
    EXPECT_EQ(file.Seek(1), 1);
    EXPECT_TRUE(file.Read(buffer, 3, &done));
    EXPECT_EQ(std::string(buffer, 3), "234");
    EXPECT_EQ(file.Size(), 5);
}

TEST(File, ReplaceKeepsTheOldFileUntilCommitted) {
    test::TempFolder folder;
    fs::path path = folder.WriteGameFile("slot", "old");
    {
        File file;
        ASSERT_TRUE(file.Open(path, File::Mode::Replace));
        ASSERT_TRUE(file.Write("new!", 4));
        EXPECT_EQ(test::ReadFileText(path), "old");
        // Closed without a commit: the old file stays, no temporary is left behind.
    }
    EXPECT_EQ(test::ReadFileText(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator{}),
              1);

    File file;
    ASSERT_TRUE(file.Open(path, File::Mode::Replace));
    ASSERT_TRUE(file.Write("new!", 4));
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(test::ReadFileText(path), "new!");
}

// A file's mode decides for every user, the superuser judged as the file's owner: a file whose
// owner may not write it is neither replaced nor changed in place, and keeps its bytes and mode.
TEST(File, AFileItsOwnerMayNotWriteIsKept) {
    test::TempFolder folder;
    const struct Case {
        fs::perms mode;
        bool written;
    } cases[] = {
        {fs::perms(0444), false}, {fs::perms(0400), false}, {fs::perms(0066), false},
        {fs::perms(0200), true},  {fs::perms(0644), true},
    };
    for (const Case& c : cases) {
        const std::string name = "mode" + ModeInOctal(static_cast<int>(c.mode));
        const fs::path path = folder.WriteGameFile(name, "old");
        fs::permissions(path, c.mode);
        File replace;
        const bool replaced =
            replace.Open(path, File::Mode::Replace) && replace.Write("new", 3) && replace.Commit();
        EXPECT_EQ(replaced, c.written) << name;
        File inPlace;
        EXPECT_EQ(inPlace.Open(path, File::Mode::ReadWrite), c.written) << name;
        int error = 0;
        EXPECT_EQ(platform::WriteWholeFile(path, "whole", 5, &error), c.written) << name;
        if (c.written) continue;
        EXPECT_EQ(replace.Error(), EACCES) << name;
        EXPECT_EQ(inPlace.Error(), EACCES) << name;
        EXPECT_EQ(platform::ClassifyWriteError(error), platform::WriteProblem::ReadOnly) << name;
        fs::permissions(path, fs::perms::owner_read);  // readable for the look below
        EXPECT_EQ(test::ReadFileText(path), "old") << name;
        fs::permissions(path, c.mode);
        EXPECT_EQ(fs::status(path).permissions(), c.mode) << name;
        for (const auto& entry : fs::directory_iterator(folder.Game()))
            EXPECT_FALSE(platform::IsTemporaryOf(entry.path().filename().string(), name))
                << name << ": a temporary is left";
    }
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A write of a file clears the temporaries a stopped write of it left, and nothing else: the
// player's own copies beside it (whatever they are called), an older program's temporaries, the
// temporaries of other files, and a link or folder that merely has a temporary's name stay.
TEST(File, AWriteRemovesOnlyItsOwnTemporaries) {
    test::TempFolder folder;
    const fs::path slot = folder.WriteGameFile("SaveDat0.NV7", "old");
    const fs::path beside = slot.parent_path();
    // A write stopped before its commit leaves its temporary: the form of the name the
    // program's leftovers have.
    std::string temporary;
    {
        File stopped;
        ASSERT_TRUE(stopped.Open(slot, File::Mode::Replace));
        for (const std::string& name : Names(beside))
            if (name != "SaveDat0.NV7") temporary = name;
        const std::string form = ".SaveDat0.NV7.nv7-partial.";
        ASSERT_EQ(temporary.rfind(form, 0), 0u) << temporary;
        ASSERT_EQ(temporary.size(), form.size() + 6) << temporary;
        fs::copy_file(beside / temporary, beside / "left");
    }
    const std::vector<std::string> stale = {temporary, ".SaveDat0.NV7.nv7-partial.a1B2c3",
                                            ".savedat0.nv7.nv7-partial.Zz9yX0"};
    const std::vector<std::string> kept = {
        "SaveDat0.NV7.backup",
        "SaveDat0.NV7.mynote",
        "savedat0.nv7.a1B2c3",
        "SaveDat0.NV7.bak",
        "SaveDat0.NV7~",
        "SaveDat0.NV7.nv7-partial.a1B2c3",
        ".SaveDat1.NV7.nv7-partial.a1B2c3",
        ".SaveDat0.NV7.nv7-partial.a1B2c",
        ".SaveDat0.NV7.nv7-partial.a1B2c3d",
        ".SaveDat0.NV7.nv7-partial.a1-2c3",
        ".SaveDat0.NV7.partial.a1B2c3",
    };
    fs::rename(beside / "left", beside / temporary);
    for (const std::string& name : stale)
        if (name != temporary) folder.WriteGameFile(name, "stale");
    for (const std::string& name : kept)
        folder.WriteGameFile(name, "mine");
    const fs::path linked = folder.WriteGameFile("elsewhere/mine", "mine");
    fs::create_symlink(linked, beside / ".SaveDat0.NV7.nv7-partial.Lnk123");
    fs::create_directory(beside / ".SaveDat0.NV7.nv7-partial.Dir123");

    ASSERT_TRUE(platform::WriteWholeFile(slot, "new", 3));
    EXPECT_EQ(test::ReadFileText(slot), "new");
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(fs::symlink_status(beside / name))) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(test::ReadFileText(beside / name), "mine") << name;
    EXPECT_TRUE(fs::is_symlink(beside / ".SaveDat0.NV7.nv7-partial.Lnk123"));
    EXPECT_EQ(test::ReadFileText(linked), "mine");
    EXPECT_TRUE(fs::is_directory(beside / ".SaveDat0.NV7.nv7-partial.Dir123"));
}

// A replaced file keeps the permission bits of the old one (a slot made private stays private;
// a set-user bit is not carried onto new contents), whatever the umask; a new file gets 0666
// less the umask, as any program's new file.
TEST(File, AReplacedFileKeepsItsPermissionBits) {
    test::TempFolder folder;
    const struct Case {
        int old;  // the old file's mode; -1: there is none
        mode_t umask;
        int expected;
    } cases[] = {
        {0600, 022, 0600},  {0640, 022, 0640}, {0664, 077, 0664}, {0606, 022, 0606},
        {04755, 022, 0755}, {-1, 077, 0600},   {-1, 022, 0644},   {-1, 002, 0664},
    };
    for (const Case& c : cases) {
        const std::string label =
            ModeInOctal(c.old) + " under umask " + ModeInOctal(static_cast<int>(c.umask));
        const fs::path path = folder.Game() / ("file" + ModeInOctal(c.old) + "-" +
                                               ModeInOctal(static_cast<int>(c.umask)));
        if (c.old >= 0) {
            folder.WriteGameFile(path.filename().string(), "old");
            fs::permissions(path, fs::perms(c.old));
        }
        const mode_t before = ::umask(c.umask);
        const bool written = platform::WriteWholeFile(path, "new", 3);
        ::umask(before);
        ASSERT_TRUE(written) << label;
        EXPECT_EQ(static_cast<int>(fs::status(path).permissions()), c.expected) << label;
        // Written again, it keeps what it has.
        ASSERT_TRUE(platform::WriteWholeFile(path, "again", 5)) << label;
        EXPECT_EQ(static_cast<int>(fs::status(path).permissions()), c.expected) << label;
    }
}

TEST(File, ClosedFileRefusesTransfers) {
    File file;
    char byte = 0;
    std::size_t done = 7;
    EXPECT_FALSE(file.Read(&byte, 1, &done));
    EXPECT_FALSE(file.Write(&byte, 1, &done));
    EXPECT_EQ(done, 7u);
    EXPECT_FALSE(file.Open("/nonexistent/file", File::Mode::Read));
    EXPECT_FALSE(file.Commit());
}

TEST(TextCodec, Big5RoundTrip) {
    const std::string utf8 = "\xE8\xA8\x8A\xE6\x81\xAF";  // 訊息 in UTF-8
    const std::string big5 = platform::Utf8ToBig5(utf8);
    EXPECT_EQ(big5, "\xB0\x54\xAE\xA7");  // 訊息
    EXPECT_EQ(platform::Big5ToUtf8(big5), utf8);
    EXPECT_EQ(platform::Big5ToUtf8("A\xFF"), "A\xEF\xBF\xBD");
}

#if defined(NV7_TEXT_IS_BIG5)
TEST(TextCodec, SourceLiteralsAreBig5) {
    EXPECT_STREQ("訊息", "\xB0\x54\xAE\xA7");
}
#endif

}  // namespace
}  // namespace nv7
