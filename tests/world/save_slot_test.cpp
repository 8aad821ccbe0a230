#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/file.h"
#include "support/temp_folder.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/save/save_game.h"
#include "world/save/saved_state.h"
#include "world/save/system_data.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;
using Kind = PresenterCall::Kind;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::string text = test::ReadFileText(path);
    return {text.begin(), text.end()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(platform::WriteWholeFile(path, bytes.data(), bytes.size()));
}

// State saved after the world, as the event engine's is: one 16-bit word.
class WordState : public SavedState {
public:
    std::uint16_t word = 0;
    void SaveState(CSaveDataFile& file) override { file.WriteU16(word); }
    void LoadState(CSaveDataFile& file) override { file.ReadU16(word); }
    std::function<void()> KeepForRestore() override {
        return [this, kept = word] { word = kept; };
    }
};

class SaveSlots : public ::testing::Test {
public:
    SaveSlots() : bound_({&presenter_, &upCalls_, &context_, &after_}) {
        context_.revisions[1] = 5;
        GetWorld().NewGame(SGameSeed(1));
        GetWorld().SetTickCount(1234);
        GetWorld().SetCurrentSeaArea(3);
        after_.word = 0xBEEF;
        summary_.hero = 1;
        summary_.eventRevision = 5;
        summary_.firstName = "Ann";
        summary_.lastName = "Lee";
        summary_.saveCounter = 4;
        summary_.level = 12;
    }

    fs::path SlotPath(int slot) const { return folder_.UserData() / SaveSlotFileName(slot); }

    // Puts another game into the running world, to see whether a load changes it.
    void RunAnotherGame() {
        GetWorld().SetTickCount(99);
        GetWorld().SetCurrentSeaArea(6);
        after_.word = 7;
    }
    void ExpectTheOtherGameRuns() {
        EXPECT_EQ(GetWorld().GetTickCount(), 99u);
        EXPECT_EQ(GetWorld().GetCurrentSeaArea(), 6);
        EXPECT_EQ(after_.word, 7);
    }

    // Changes a byte of the body (the world data's first bytes are the tick count).
    void PatchBody(int slot, std::size_t at, std::uint8_t value, bool fixChecksum) {
        std::vector<std::uint8_t> bytes = ReadBytes(SlotPath(slot));
        const int sumAt = kSaveLayout.At(save_header::kChecksum);
        SaveHeaderBytes header;
        std::copy_n(bytes.begin(), 256, header.begin());
        if (fixChecksum) {
            SetHeaderU32(header, sumAt, HeaderU32(header, sumAt) - bytes[256 + at] + value);
        }
        std::copy(header.begin(), header.end(), bytes.begin());
        bytes[256 + at] = value;
        WriteBytes(SlotPath(slot), bytes);
    }

    test::TempFolder folder_;
    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    WordState after_;
    ScopedWorldServices bound_;
    SSaveSummary summary_;
};

TEST_F(SaveSlots, NewGameSaveLoadSaveIsByteIdentical) {
    ASSERT_TRUE(SaveGameToSlot(2, summary_, false).saved);
    const std::vector<std::uint8_t> first = ReadBytes(SlotPath(2));
    ASSERT_GT(first.size(), 256u + 12u + 2u);
    EXPECT_EQ(HeaderU32(*reinterpret_cast<const SaveHeaderBytes*>(first.data()),
                        kSaveLayout.At(save_header::kLength)),
              first.size());
    EXPECT_TRUE(fs::exists(folder_.UserData() / "savedata.nv7"));

    RunAnotherGame();
    const SLoadResult loaded = LoadGameFromSlot(2);
    ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(loaded.hero, 1);
    EXPECT_EQ(loaded.saveCounter, 4u);
    EXPECT_EQ(GetWorld().GetTickCount(), 1234u);
    EXPECT_EQ(GetWorld().GetCurrentSeaArea(), 3);
    EXPECT_EQ(after_.word, 0xBEEF);

    EXPECT_EQ(presenter_.CallsOf(Kind::MessageId).back().id, kLoadedMessage);
    ASSERT_TRUE(SaveGameToSlot(3, summary_, false).saved);
    EXPECT_EQ(ReadBytes(SlotPath(3)), first);

    const SSaveHeaderInfo info =
        ReadHeaderInfo(*reinterpret_cast<const SaveHeaderBytes*>(first.data()), kSaveLayout);
    EXPECT_EQ(info.firstName, "Ann");
    EXPECT_EQ(info.lastName, "Lee");
    EXPECT_EQ(info.level, 12u);
}

TEST_F(SaveSlots, FairSaveIsContinuedFairOnlyOnce) {
    for (int answer : {1, 0}) {
        presenter_.answers = {answer};
        const SSaveResult saved = SaveGameToSlot(1, summary_, true);
        ASSERT_TRUE(saved.saved);
        EXPECT_EQ(saved.fair, answer == 1);
        EXPECT_EQ(presenter_.CallsOf(Kind::AskYesNoId).back().id, kAskFairSaveMessage);
        EXPECT_EQ(
            ReadHeaderInfo(*reinterpret_cast<const SaveHeaderBytes*>(ReadBytes(SlotPath(1)).data()),
                           kSaveLayout)
                .fair,
            static_cast<std::uint32_t>(answer));
    }
    presenter_.answers = {1};
    SaveGameToSlot(1, summary_, true);
    // Even a load abandoned at the integrity question clears the stored fair flag.
    PatchBody(1, 0, 0x55, false);
    presenter_.answers = {0};
    EXPECT_EQ(LoadGameFromSlot(1).outcome, LoadOutcome::Declined);
    CSaveDataFile again;
    ASSERT_TRUE(again.OpenRead(SaveSlotFileName(1)));
    EXPECT_EQ(again.HeaderInfo().fair, 0u);
}

TEST_F(SaveSlots, ASlotInTheGameFolderIsNeverWritten) {
    presenter_.answers = {1};
    ASSERT_TRUE(SaveGameToSlot(6, summary_, true).fair);
    const std::vector<std::uint8_t> fair = ReadBytes(SlotPath(6));
    const fs::path inGame = folder_.Game() / "SAVEDAT6.nv7";
    fs::rename(SlotPath(6), inGame);

    ASSERT_EQ(LoadGameFromSlot(6).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(ReadBytes(inGame), fair);
    CSaveDataFile written;
    ASSERT_TRUE(written.OpenRead(SaveSlotFileName(6)));
    EXPECT_EQ(written.HeaderInfo().fair, 0u) << "the cleared flag went to the user folder";
}

TEST_F(SaveSlots, AFairSlotWhoseFlagCannotBeClearedLoadsAsNotFair) {
    presenter_.answers = {1};
    ASSERT_TRUE(SaveGameToSlot(6, summary_, true).fair);
    const fs::path inGame = folder_.Game() / "SaveDat6.NV7";
    fs::rename(SlotPath(6), inGame);
    const std::vector<std::uint8_t> fair = ReadBytes(inGame);
    // Nowhere to write: the user data folder is a plain file.
    fs::remove_all(folder_.UserData());
    { std::ofstream(folder_.UserData()) << "not a folder"; }

    presenter_.calls.clear();
    const SLoadResult loaded = LoadGameFromSlot(6);
    ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
    EXPECT_FALSE(loaded.fair);
    EXPECT_EQ(presenter_.CallsOf(Kind::MessageId).back().id, kLoadedMessage) << "not 339";
    EXPECT_EQ(ReadBytes(inGame), fair) << "the game folder is never written";
}

TEST_F(SaveSlots, ARefusedFairSlotIsLeftAsItWas) {
    presenter_.answers = {1};
    ASSERT_TRUE(SaveGameToSlot(0, summary_, true).fair);
    PatchBody(0, 11, 7, true);  // sea area 7: out of range
    const std::vector<std::uint8_t> before = ReadBytes(SlotPath(0));
    EXPECT_EQ(LoadGameFromSlot(0).outcome, LoadOutcome::Refused);
    EXPECT_EQ(ReadBytes(SlotPath(0)), before);
}

TEST_F(SaveSlots, LengthOrChecksumMismatchAsksAndNoLeavesTheRunningGame) {
    struct Case {
        const char* name;
        std::function<void(SaveSlots&)> damage;
    } cases[] = {
        {"a body byte changed", [](SaveSlots& t) { t.PatchBody(0, 0, 0x55, false); }},
        {"the file cut short",
         [](SaveSlots& t) {
             auto bytes = ReadBytes(t.SlotPath(0));
             bytes.resize(bytes.size() > 3 ? bytes.size() - 3 : 0);
             WriteBytes(t.SlotPath(0), bytes);
         }},
    };
    for (const auto& c : cases) {
        for (int answer : {0, 1}) {
            GetWorld().SetTickCount(1234);
            after_.word = 0xBEEF;
            ASSERT_TRUE(SaveGameToSlot(0, summary_, false).saved);
            c.damage(*this);
            RunAnotherGame();
            presenter_.calls.clear();
            presenter_.answers = {answer};
            const SLoadResult result = LoadGameFromSlot(0);
            const auto asked = presenter_.CallsOf(Kind::AskYesNo);
            ASSERT_EQ(asked.size(), 1u) << c.name;
            EXPECT_EQ(asked[0].text, kMaybeDamagedText);
            if (answer == 0) {
                EXPECT_EQ(result.outcome, LoadOutcome::Declined) << c.name;
                ExpectTheOtherGameRuns();
            } else {
                EXPECT_EQ(result.outcome, LoadOutcome::Loaded) << c.name;
                EXPECT_NE(GetWorld().GetTickCount(), 99u) << c.name;
            }
        }
    }
}

TEST_F(SaveSlots, AFieldOutOfRangeRefusesTheSlotWithoutAsking) {
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
    } cases[] = {
        {"weather kind 13", 4, 13},
        {"sea area 7", 11, 7},
        {"wind drift 21", 9, 21},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveGameToSlot(0, summary_, false).saved);
        PatchBody(0, c.at, c.value, true);
        RunAnotherGame();
        presenter_.calls.clear();
        EXPECT_EQ(LoadGameFromSlot(0).outcome, LoadOutcome::Refused) << c.name;
        ExpectTheOtherGameRuns();
        EXPECT_TRUE(presenter_.CallsOf(Kind::AskYesNo).empty()) << c.name;
        ASSERT_EQ(presenter_.CallsOf(Kind::Message).size(), 1u) << c.name;
        EXPECT_EQ(presenter_.CallsOf(Kind::Message)[0].text, kDamagedSaveText);
    }
}

TEST_F(SaveSlots, RefusedHeadersShowTheirMessagesAndChangeNothing) {
    ASSERT_TRUE(SaveGameToSlot(0, summary_, false).saved);
    std::vector<std::uint8_t> bytes = ReadBytes(SlotPath(0));
    bytes[0] = 'X';
    WriteBytes(SlotPath(0), bytes);
    context_.revisions[1] = 5;
    ASSERT_TRUE(SaveGameToSlot(1, summary_, false).saved);
    context_.revisions[1] = 6;  // the hero's event file changed since

    struct Case {
        int slot;
        std::vector<std::string> messages;
    } cases[] = {
        {0, edition::kSaveShowsForeignMessage
                ? std::vector<std::string>{std::string(kForeignSaveText),
                                           std::string(kDamagedSaveText)}
                : std::vector<std::string>{std::string(kDamagedSaveText)}},
        {1, {std::string(kDamagedSaveText)}},
        {5, {std::string(kDamagedSaveText)}},  // missing
        {-1, {std::string(kDamagedSaveText)}},
        {edition::kSaveSlotCount, {std::string(kDamagedSaveText)}},
    };
    for (const Case& c : cases) {
        RunAnotherGame();
        presenter_.calls.clear();
        EXPECT_EQ(LoadGameFromSlot(c.slot).outcome, LoadOutcome::Refused) << c.slot;
        ExpectTheOtherGameRuns();
        std::vector<std::string> shown;
        for (const auto& call : presenter_.CallsOf(Kind::Message))
            shown.push_back(call.text);
        EXPECT_EQ(shown, c.messages) << c.slot;
    }
}

TEST_F(SaveSlots, SlotListShowsOnlyHeadersThatPass) {
    ASSERT_TRUE(SaveGameToSlot(0, summary_, false).saved);
    ASSERT_TRUE(SaveGameToSlot(1, summary_, false).saved);
    ASSERT_TRUE(SaveGameToSlot(2, summary_, false).saved);
    std::vector<std::uint8_t> bytes = ReadBytes(SlotPath(1));
    bytes[0] = 'X';
    WriteBytes(SlotPath(1), bytes);
    bytes = ReadBytes(SlotPath(2));
    bytes[static_cast<std::size_t>(kSaveLayout.At(save_header::kHero))] = 9;
    WriteBytes(SlotPath(2), bytes);

    const auto shown = PeekSlot(0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->firstName, "Ann");
    EXPECT_EQ(shown->saveCounter, 4u);
    EXPECT_FALSE(PeekSlot(1)) << "foreign";
    EXPECT_FALSE(PeekSlot(2)) << "hero out of range";
    EXPECT_FALSE(PeekSlot(3)) << "missing";
    EXPECT_FALSE(PeekSlot(edition::kSaveSlotCount));
}

TEST_F(SaveSlots, AFailedSaveSaysSoAndKeepsTheOldSlot) {
    // A folder where the slot file should be cannot be replaced.
    fs::create_directories(SlotPath(4) / "inside");
    const SSaveResult result = SaveGameToSlot(4, summary_, false);
    EXPECT_FALSE(result.saved);
    ASSERT_EQ(presenter_.CallsOf(Kind::Message).size(), 1u);
    EXPECT_EQ(presenter_.CallsOf(Kind::Message)[0].text, kSaveFailedText);
    EXPECT_TRUE(fs::is_directory(SlotPath(4)));
    for (const auto& entry : fs::directory_iterator(folder_.UserData())) {
        // (The base edition's new game keeps its route cache there too.)
        if (entry.path().filename() == "Route.nv7") continue;
        EXPECT_EQ(entry.path().filename(), SaveSlotFileName(4)) << "no temporary file is left";
    }

    presenter_.calls.clear();
    EXPECT_FALSE(SaveGameToSlot(-1, summary_, false).saved);
    EXPECT_EQ(presenter_.CallsOf(Kind::Message).size(), 1u);
}

TEST_F(SaveSlots, AFailedSystemDataWriteIsShownAfterTheSave) {
    fs::create_directories(folder_.UserData() / "savedata.nv7" / "inside");
    const SSaveResult result = SaveGameToSlot(0, summary_, false);
    EXPECT_TRUE(result.saved);
    ASSERT_EQ(presenter_.CallsOf(Kind::Message).size(), 1u);
    EXPECT_EQ(presenter_.CallsOf(Kind::Message)[0].text, kSaveFailedText);
}

}  // namespace
}  // namespace nv7
