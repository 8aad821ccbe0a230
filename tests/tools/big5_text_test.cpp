// The data kit writes the programs' texts in Big5: a character the code page cannot hold is
// refused, naming the file and the message, row or line that holds it, in every kind of text
// (messages, the tables' names the pictures are labelled with, the event scripts' texts); the
// authored world passes.
#include "tools/nv7pack/lib/big5_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "tools/demodata/world_names.h"
#include "tools/nv7pack/check/authored_texts.h"
#include "tools/nv7pack/lib/event_assembler.h"
#include "tools/nv7pack/lib/goods_tables.h"
#include "tools/nv7pack/lib/item_tables.h"
#include "tools/nv7pack/lib/message_writer.h"
#include "tools/nv7pack/lib/ship_tables.h"
#include "tools/nv7pack/lib/start_tables.h"
#include "tools/nv7pack/lib/tsv_rows.h"
#include "tools/nv7pack/lib/world_tables.h"

namespace nv7::test {
namespace {

namespace fs = std::filesystem;

// UTF-8 as the authored files spell it (plain literals are compiled into Big5).
std::string U8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

// 嘞, which the code page has no code for.
const std::string kPlanted = U8(u8"\u561E");
constexpr const char* kPlantedCode = "U+561E";

bool Names(const std::string& text, std::initializer_list<std::string> parts) {
    for (const std::string& part : parts) {
        if (text.find(part) == std::string::npos) return false;
    }
    return true;
}

TEST(Big5Text, ConvertsWhatTheCodePageHoldsAndNamesWhatItCannot) {
    struct Case {
        std::string text;
        const char* refused;  // what the refusal names; nullptr when the text converts
    };
    const Case cases[] = {
        {"", nullptr},
        {"a question? mark and %s%d", nullptr},
        {U8(u8"好咧！%s%s請大夥兒喝一杯！"), nullptr},
        {U8(u8"first‧middle‧last，「全形」"), nullptr},
        {U8(u8"好嘞！"), "U+561E"},
        {U8(u8"L\u00FCbeck"), "U+00FC"},
        // A '?' of the text's own hides nothing: the refused character is still found.
        {U8(u8"why? \u561E"), "U+561E"},
        {"ab\xFF", "byte 0xFF"},
        {"cut \xE5\x98", "byte 0xE5"},
    };
    for (const Case& c : cases) {
        std::string refusal;
        const std::optional<std::string> big5 = pack::ToBig5(c.text, &refusal);
        if (c.refused == nullptr) {
            ASSERT_TRUE(big5.has_value()) << refusal;
            EXPECT_EQ(platform::Big5ToUtf8(*big5), c.text);
            EXPECT_EQ(pack::ToBig5Refusal(c.text), "");
        } else {
            EXPECT_FALSE(big5.has_value()) << c.text;
            EXPECT_TRUE(Names(refusal, {c.refused, "\"" + c.text + "\""})) << refusal;
            EXPECT_EQ(pack::ToBig5Refusal(c.text), refusal);
        }
    }
}

// A copy of the authored world in which one text at a time is planted with a character the code
// page cannot hold.
class PlantedWorld : public ::testing::Test {
protected:
    PlantedWorld() { fs::copy(WorldDataDir(), world_, fs::copy_options::recursive); }

    // Puts the planted character just after the first `after` of the file; the line it lies on.
    int Plant(const std::string& file, const std::string& after) {
        const fs::path path = world_ / file;
        std::string text = ReadFileText(path);
        std::size_t at = text.find(after);
        EXPECT_NE(at, std::string::npos) << file << ": " << after;
        if (at == std::string::npos) return 0;
        at += after.size();
        text.insert(at, kPlanted);
        WriteText(path, text);
        return 1 + static_cast<int>(
                       std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    }
    void WriteText(const fs::path& path, const std::string& text) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }
    // "PATH:LINE"
    std::string At(const std::string& file, int line) const {
        return (world_ / file).string() + ":" + std::to_string(line);
    }

    TempFolder temp_;
    const fs::path world_ = temp_.Path() / "worlddata";
};

TEST_F(PlantedWorld, AMessageIsRefusedWithItsFileAndId) {
    Plant("messages/base.txt", "\n891\t");
    pack::MessageFile file;
    std::string error;
    ASSERT_FALSE(pack::BuildMessageFile(world_, pack::BaseMessageGeometry(), file, error));
    const std::string path = (world_ / "messages" / "base.txt").string();
    EXPECT_TRUE(Names(error, {path + ": message 891 ", kPlantedCode})) << error;

    // The message check's own list of them says the same.
    std::vector<std::string> texts;
    ASSERT_TRUE(pack::ParseMessageTexts(ReadFileText(path),
                                        pack::BaseMessageGeometry().messageCount, texts, error));
    EXPECT_EQ(pack::UnencodableMessages(path, texts), std::vector<std::string>{error});
    EXPECT_EQ(pack::UnencodableAuthoredTexts(world_, true), std::vector<std::string>{error});
}

TEST_F(PlantedWorld, ANameIsRefusedWithItsTableRowAndId) {
    using Load = std::function<bool(const fs::path&, std::vector<std::string>&)>;
    struct Case {
        const char* file;
        std::string row;  // the start of the row, up to its name
        Load load;
    };
    const Case cases[] = {
        {"towns.tsv", "3\t",
         [](const fs::path& w, std::vector<std::string>& e) {
             pack::WorldTables t;
             return pack::LoadWorldTables(w, t, e);
         }},
        {"trade_goods.tsv", "3\t",
         [](const fs::path& w, std::vector<std::string>& e) {
             std::vector<pack::GoodRow> t;
             return pack::LoadGoodsTable(w, t, e);
         }},
        {"ship_types.tsv", "3\t",
         [](const fs::path& w, std::vector<std::string>& e) {
             pack::ShipTables t;
             return pack::LoadShipTables(w, t, e);
         }},
        {"items.tsv", "3\t",
         [](const fs::path& w, std::vector<std::string>& e) {
             pack::ItemTables t;
             return pack::LoadItemTables(w, t, e);
         }},
        {"persons.tsv", "3\t",
         [](const fs::path& w, std::vector<std::string>& e) {
             pack::StartTables t;
             return pack::LoadStartTables(w, t, e);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string original = ReadFileText(world_ / c.file);
        const std::string where = At(c.file, Plant(c.file, "\n" + c.row)) + ": row 3: ";
        std::vector<std::string> errors;
        EXPECT_FALSE(c.load(world_, errors));
        EXPECT_TRUE(Names(Joined(errors), {where, kPlantedCode})) << Joined(errors);

        // The builder labels its pictures with these names: it refuses them as well.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(demodata::UseWorldData(world_));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Names(said, {where, kPlantedCode})) << said;

        // The message check's look over the authored world: the tables are both editions'.
        for (const bool base : {false, true}) {
            const std::vector<std::string> all = pack::UnencodableAuthoredTexts(world_, base);
            ASSERT_EQ(all.size(), 1u) << Joined(all);
            EXPECT_TRUE(Names(all[0], {where, kPlantedCode})) << all[0];
        }
        WriteText(world_ / c.file, original);
    }
    // A whole row is held to it, its note as well: the tables are the programs' data.
    const std::string where = At("persons.tsv", Plant("persons.tsv", "boatswain")) + ": row 15: ";
    std::vector<std::string> errors;
    pack::StartTables tables;
    EXPECT_FALSE(pack::LoadStartTables(world_, tables, errors));
    EXPECT_TRUE(Names(Joined(errors), {where, kPlantedCode})) << Joined(errors);
}

TEST_F(PlantedWorld, AnEventTextIsRefusedWithItsFileAndLine) {
    struct Case {
        const char* file;
        std::string after;  // the text is planted in just after this
        const char* what;
    };
    const Case cases[] = {
        {"events/hero0.txt", "place=0 \"", "say"},
        {"events/hero0.txt", "choose \"", "choose"},
        {"events/common.txt", "message m-box speaker=254 kind=2 place=0 \"", "message"},
        {"events/common.txt", "crew post=0 place=1 \"", "crew"},
    };
    pack::EventBuildOptions options;
    options.edition = pack::EventEdition::Enhanced;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = ReadFileText(world_ / c.file);
        const int line = Plant(c.file, c.after);
        const pack::EventBuild build =
            pack::AssembleEventFile(world_ / "events/hero0.txt", options);
        EXPECT_FALSE(build.Ok());
        ASSERT_EQ(build.errors.size(), 1u);
        EXPECT_TRUE(Names(build.errors[0], {At(c.file, line) + ": ", kPlantedCode}))
            << build.errors[0];
        EXPECT_EQ(pack::UnencodableAuthoredTexts(world_, false), build.errors);
        WriteText(world_ / c.file, original);
    }
}

TEST(Big5Text, EveryAuthoredTextPasses) {
    const fs::path world = WorldDataDir();
    for (const bool base : {false, true}) {
        for (const std::string& problem : pack::UnencodableAuthoredTexts(world, base))
            ADD_FAILURE() << problem;
    }
    // The builder's own way through the stories.
    struct Stories {
        fs::path folder;
        int heroes;
        pack::EventEdition edition;
    };
    for (const Stories& s : {Stories{world / "events", 7, pack::EventEdition::Enhanced},
                             Stories{world / "events" / "base", 4, pack::EventEdition::Base}}) {
        pack::EventBuildOptions options;
        options.edition = s.edition;
        for (int hero = 0; hero < s.heroes; ++hero) {
            const pack::EventBuild build = pack::AssembleEventFile(
                s.folder / ("hero" + std::to_string(hero) + ".txt"), options);
            for (const std::string& e : build.errors)
                ADD_FAILURE() << e;
        }
    }
}

}  // namespace
}  // namespace nv7::test
