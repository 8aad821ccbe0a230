// A picture or text that cannot be read when a screen asks for it is named on standard error:
// the file and the entry, once for each, whatever loader asked.
#include "core/unreadable_entry.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/bitmap.h"
#include "core/lw2.h"
#include "core/message_store.h"
#include "edition/edition.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7 {
namespace {

using pack::Bytes;

std::string Captured(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    run();
    return ::testing::internal::GetCapturedStderr();
}

class UnreadableEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        pack::IndexedImage image{2, 2, {0, 1, 1, 0}, {{0, 0, 0}, {255, 255, 255}}};
        const std::vector<Bytes> entries{pack::WriteBmp8(image), Bytes(40, 0x11)};
        pack::WriteLW2File(folder_.Game() / "Pics.nv7", entries);
    }
    test::TempFolder folder_;
};

TEST_F(UnreadableEntryTest, EachLoaderNamesTheFileAndEntryOnce) {
    const std::string program = program_invocation_short_name;
    struct Case {
        const char* name;
        std::function<bool()> load;
        std::string line;  // empty: nothing is told
    };
    const Case cases[] = {
        {"a picture that reads", [] { return CBitmap().LoadPackBitmap("Pics.nv7", 0); }, ""},
        {"an entry that is no picture", [] { return CBitmap().LoadPackBitmap("Pics.nv7", 1); },
         "Pics.nv7 entry 1 cannot be read\n"},
        {"an entry past the directory", [] { return CBitmap().LoadPackBitmap("Pics.nv7", 9); },
         "Pics.nv7 entry 9 cannot be read\n"},
        {"the same again", [] { return CBitmap().LoadPackBitmap("Pics.nv7", 9); }, ""},
        {"a pack that is not there", [] { return CBitmap().LoadPackBitmap("None.nv7", 4); },
         "None.nv7 entry 4 cannot be read (the file is not in the game folder)\n"},
        {"a palette", [] { return CPalette().LoadFromPack("Gone.nv7", 2); },
         "Gone.nv7 entry 2 cannot be read (the file is not in the game folder)\n"},
        {"a raw picture", [] { return CBitmap().LoadIndexedBitmap("Pics.nv7", 0, 7); },
         "Pics.nv7 entry 7 cannot be read\n"},
        {"a link archive's picture", [] { return CBitmap().LoadLinkBitmap("Pics.nv7", 0); },
         "Pics.nv7 entry 0 cannot be read\n"},
        {"a picture file", [] { return CBitmap().LoadFileBitmap("start.nv7"); },
         "start.nv7 cannot be read (the file is not in the game folder)\n"},
        {"none asked for", [] { return CBitmap().LoadPackBitmap("Pics.nv7", -1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool loaded = false;
        const std::string error = Captured([&] { loaded = c.load(); });
        EXPECT_EQ(loaded, c.line.empty() && std::string(c.name) == "a picture that reads");
        EXPECT_EQ(error, c.line.empty() ? "" : program + ": " + c.line);
    }
}

// A watch sees each file found unreadable while it lives once, whether or not standard error had
// been told before, and whether it is damaged or not there; an outer watch sees what an inner
// one sees, and a watch that has ended sees nothing more.
TEST_F(UnreadableEntryTest, AWatchGathersTheFilesFoundWhileItLives) {
    using Files = std::vector<std::pair<std::string, bool>>;
    const auto files = [](const CUnreadableFilesWatch& watch) {
        Files seen;
        for (const CUnreadableFilesWatch::SFile& f : watch.Files())
            seen.emplace_back(f.name, f.missing);
        return seen;
    };
    Captured([] { CBitmap().LoadPackBitmap("Pics.nv7", 1); });  // told before any watch
    Captured([&files] {
        CUnreadableFilesWatch outer;
        {
            CUnreadableFilesWatch inner;
            CBitmap().LoadPackBitmap("Pics.nv7", 1);
            CBitmap().LoadPackBitmap("Pics.nv7", 0);  // reads
            CPalette().LoadFromPack("Gone.nv7", 2);
            CBitmap().LoadPackBitmap("Pics.nv7", 5);
            EXPECT_EQ(files(inner), (Files{{"Pics.nv7", false}, {"Gone.nv7", true}}));
        }
        CBitmap().LoadPackBitmap("Other.nv7", 0);
        EXPECT_EQ(files(outer),
                  (Files{{"Pics.nv7", false}, {"Gone.nv7", true}, {"Other.nv7", true}}));
    });
    CUnreadableFilesWatch later;
    EXPECT_TRUE(later.Files().empty());
}

// A block of the message file that cannot be read leaves its messages empty, and says so.
TEST_F(UnreadableEntryTest, AMessageBlockThatCannotBeReadIsNamed) {
    ResetMessageStore();
    const std::string error = Captured([] {
        EXPECT_STREQ(GetMessageText(0), "");
        EXPECT_STREQ(GetMessageText(1), "");
    });
    EXPECT_EQ(error, std::string(program_invocation_short_name) +
                         ": mesfile.nv7 entry 0 cannot be read (the file is not in the game "
                         "folder)\n");
    ResetMessageStore();
}

}  // namespace
}  // namespace nv7
