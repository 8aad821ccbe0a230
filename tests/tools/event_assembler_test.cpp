// The data kit's event assembler: the demo stories pass the game's check and build back from
// their listing to the same bytes; damaged files list as raw words; mistakes are named.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/lw2.h"
#include "edition/edition.h"
#include "game/events/event_check.h"
#include "platform/file.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/event_assembler.h"

namespace nv7::test {
namespace {

// The folder and kEdition below hang on the same flag and have to agree, as the files read from
// here are listed and assembled under kEdition.
const std::filesystem::path kDemoFolder =
    edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();
constexpr pack::EventEdition kEdition =
    edition::kIsBase ? pack::EventEdition::Base : pack::EventEdition::Enhanced;

// A failed read is recorded as a test failure but does not stop the caller, which goes on with
// whatever text holds.
pack::Bytes ReadBytes(const std::filesystem::path& path) {
    std::string text;
    EXPECT_TRUE(platform::ReadWholeFile(path, text)) << path;
    return {text.begin(), text.end()};
}

std::vector<pack::Bytes> ReadPack(const std::filesystem::path& path) {
    LW2 pack;
    EXPECT_TRUE(pack.OpenPath(path)) << path;
    std::vector<pack::Bytes> entries;
    for (int i = 0; i < pack.GetEntryCount(); ++i)
        entries.push_back(pack.ReadEntry(i));
    return entries;
}

// Assembles for the edition under test. Partial persons are let through here, so a listing is
// judged by the bytes it gives; the demo test puts that rule to CheckEventData instead, for the
// enhanced edition.
pack::EventBuild Rebuild(const std::string& listing) {
    pack::EventBuildOptions options;
    options.edition = kEdition;
    options.refusePartialPersons = false;
    return pack::AssembleEventText(listing, options);
}

TEST(EventAssemblerTest, EveryDemoFilePassesTheCheckAndBuildsBackFromItsListing) {
    if (!std::filesystem::exists(kDemoFolder / "ev0.nv7")) GTEST_SKIP() << "no demo folder";
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        const std::string n = std::to_string(hero);
        const pack::Bytes file = ReadBytes(kDemoFolder / ("ev" + n + ".nv7"));
        const std::vector<pack::Bytes> entries = ReadPack(kDemoFolder / ("sc" + n + ".nv7"));
        std::vector<pack::Bytes> scripts;
        // The check gets each entry without its first eight bytes, while the listing and the final
        // comparison use the entries whole. An entry shorter than eight bytes would make this
        // range invalid.
        for (const pack::Bytes& e : entries)
            scripts.emplace_back(e.begin() + 8, e.end());
        SEventCheckOptions check;
        check.layout = edition::kIsBase ? kBaseEventLayout : kEnhancedEventLayout;
        check.refusePartialPersons = !edition::kIsBase;
        EXPECT_TRUE(CheckEventData(file, scripts, check).empty()) << hero;

        const std::string listing = pack::ListEventFile(file, entries, kEdition);
        // A raw-file listing would also give back the same bytes, so without this line the
        // comparison below could succeed though no record had been understood.
        EXPECT_EQ(listing.find("raw-file"), std::string::npos) << hero;
        const pack::EventBuild again = Rebuild(listing);
        EXPECT_TRUE(again.Ok()) << hero;
        EXPECT_EQ(again.file, file) << hero;
        EXPECT_EQ(again.pack, entries) << hero;
    }
}

TEST(EventAssemblerTest, OddRecordsAndDamagedFilesBuildBackToTheSameBytes) {
    const pack::EventBuild odd = Rebuild(R"(
mark 0x1234
unread8 7
trigger a in-town town=3 extra=[0xdeadbeef]
trigger b in-town town=3 date=on:1/2/3/4 length=2
trigger c battle-end any outcomes=0x1000001
trigger d in-town raw=[1, 0x3020002, 5]
)");
    ASSERT_TRUE(odd.Ok());
    // No pack entries are passed, so the listing comes from the event file alone and only that
    // file is compared.
    const std::string listing = pack::ListEventFile(odd.file, {}, kEdition);
    EXPECT_EQ(Rebuild(listing).file, odd.file) << listing;

    // A file the check refuses is listed byte by byte.
    pack::Bytes cut = odd.file;
    cut.resize(100);
    const std::string raw = pack::ListEventFile(cut, {}, kEdition);
    EXPECT_NE(raw.find("raw-file"), std::string::npos);
    EXPECT_EQ(Rebuild(raw).file, cut);
}

TEST(EventAssemblerTest, MistakesAreNamed) {
    struct Row {
        const char* text;
        const char* says;
    };
    // Each text is paired with words its message must contain. In the jump case the first script
    // is sound, since back stands after the jump; the second jumps to x, which lies behind it.
    const Row rows[] = {
        {"trigger a in-town after=[nobody]\n", "unknown trigger"},
        {"trigger a in-town item=3\n", "no field"},
        {"id x file:nothing\n", "unknown script"},
        {"script s file\n  jump back\nback:\n  end\nend-script\nscript t file\nx:\n  jump "
         "x\nend-script\n",
         "forward"},
        {"script s file\n  say @nothing\nend-script\n", "unknown message"},
        {"condition c flag flag=300\n", "out of range"},
        {"script s file\n  choose \"ab\" \"cd\" @1\nend-script\n", "points into"},
        {"trigger a in-town town=1\ntrigger a in-town town=2\n", "used twice"},
    };
    for (const Row& row : rows) {
        const pack::EventBuild build = Rebuild(row.text);
        ASSERT_FALSE(build.Ok()) << row.text;
        // Only the first error is looked at, so the mistake itself has to be reported ahead of
        // anything that follows from it.
        EXPECT_NE(build.errors[0].find(row.says), std::string::npos) << build.errors[0];
    }
    // The sweep line is put to the base edition only; an enhanced build does not run this branch.
    if constexpr (edition::kIsBase) {
        EXPECT_FALSE(Rebuild("script s file\n  sweep picture=1 width=4\nend-script\n").Ok());
    }
}

}  // namespace
}  // namespace nv7::test
