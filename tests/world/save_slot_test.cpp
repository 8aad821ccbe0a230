#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/file.h"
#include "platform/settings_store.h"
#include "support/own_mount.h"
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

// The headless presenter, with a look at the disk whenever a message is shown.
class WatchingPresenter : public HeadlessPresenter {
public:
    std::function<void(int)> onMessageId;
    void ShowMessageId(int id, MessageArgs args) override {
        if (onMessageId) onMessageId(id);
        HeadlessPresenter::ShowMessageId(id, args);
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

    // What the player was shown, in order: a literal text as it is, a message by its id "#N",
    // a question "?N" or "?text".
    std::string Shown() const {
        std::string shown;
        for (const PresenterCall& call : presenter_.calls) {
            std::string one;
            if (call.kind == Kind::Message) one = call.text;
            if (call.kind == Kind::MessageId) one = "#" + std::to_string(call.id);
            if (call.kind == Kind::AskYesNo) one = "?" + call.text;
            if (call.kind == Kind::AskYesNoId) one = "?" + std::to_string(call.id);
            if (one.empty()) continue;
            shown += (shown.empty() ? "" : " | ") + one;
        }
        return shown;
    }
    // The entries of the user data folder other than the slot files and the system data: what a
    // write left behind.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder_.UserData())) {
            const std::string name = entry.path().filename().string();
            bool written = name == "savedata.nv7" || name == "Route.nv7";
            for (int slot = 0; slot < edition::kSaveSlotCount; ++slot)
                written = written || name == SaveSlotFileName(slot);
            if (!written) left.push_back(name);
        }
        return left;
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
    WatchingPresenter presenter_;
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

TEST_F(SaveSlots, AFairSlotWhoseFlagCannotBeClearedLoadsAsNotFairAndSaysWhy) {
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
    EXPECT_EQ(Shown(), "#338 | #322") << "not 339, and why";
    EXPECT_EQ(ReadBytes(inGame), fair) << "the game folder is never written";
}

// The slot's own folder cannot be written: the flag stays, the game is not fair, the player is
// told why and standard error names the file and the reason.
TEST_F(SaveSlots, AFairSlotInAReadOnlyFolderSaysWhyItLoadsAsNotFair) {
    const auto run = test::RunOnOwnMount(folder_.UserData(), 4u << 20, [this] {
        presenter_.answers = {1};
        if (!SaveGameToSlot(6, summary_, true).fair) return std::string("not saved fair");
        if (!test::MakeOwnMountReadOnly(folder_.UserData())) return std::string("no remount");
        presenter_.calls.clear();
        const SLoadResult loaded = LoadGameFromSlot(6);
        return std::string(loaded.outcome == LoadOutcome::Loaded ? "loaded" : "refused") +
               (loaded.fair ? " fair: " : " not fair: ") + Shown();
    });
    if (!run) GTEST_SKIP() << "no mount namespace of the test's own";
    EXPECT_EQ(run->answer, "loaded not fair: #338 | #322");
    EXPECT_NE(run->standardError.find(SlotPath(6).string()), std::string::npos)
        << run->standardError;
    EXPECT_NE(run->standardError.find("Read-only file system"), std::string::npos)
        << run->standardError;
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
    EXPECT_EQ(Shown(), "#" + std::to_string(kSaveWriteErrorMessage)) << "never 336";
    EXPECT_TRUE(fs::is_directory(SlotPath(4)));
    EXPECT_TRUE(Leftovers().empty()) << "no temporary file is left";

    presenter_.calls.clear();
    EXPECT_FALSE(SaveGameToSlot(-1, summary_, false).saved);
    EXPECT_EQ(Shown(), "#" + std::to_string(kSaveWriteErrorMessage));
}

// The slot is on the disk, whole, before the player reads that it is saved; a program stopped
// while that message is up has saved what it said and left nothing beside the slot.
TEST_F(SaveSlots, TheSlotIsWrittenBeforeTheSaveIsSaidToBeDone) {
    for (const bool fair : {false, true}) {
        std::vector<std::uint8_t> atMessage;
        std::vector<std::string> leftAtMessage;
        presenter_.onMessageId = [&](int id) {
            if (id != kSavedMessage) return;
            if (fs::exists(SlotPath(2))) atMessage = ReadBytes(SlotPath(2));
            leftAtMessage = Leftovers();
        };
        presenter_.answers = {1};
        ASSERT_TRUE(SaveGameToSlot(2, summary_, fair).saved) << fair;
        presenter_.onMessageId = nullptr;
        ASSERT_GT(atMessage.size(), 256u) << fair;
        std::vector<std::uint8_t> saved = ReadBytes(SlotPath(2));
        EXPECT_EQ(atMessage.size(), saved.size()) << fair;
        // Only the fair flag changes after the answer to the question that follows.
        const std::size_t fairAt = static_cast<std::size_t>(kSaveLayout.At(save_header::kFair));
        EXPECT_EQ(atMessage[fairAt], 0) << fair;
        EXPECT_EQ(saved[fairAt], fair ? 1 : 0);
        saved[fairAt] = 0;
        EXPECT_EQ(atMessage, saved) << fair;
        EXPECT_TRUE(leftAtMessage.empty()) << fair;
    }
}

// A folder that runs out of room, or is read-only: the player is told why and never that the
// game was saved; standard error names the slot and the reason; the old slot stays and nothing
// is left beside it.
TEST_F(SaveSlots, AFullOrReadOnlyFolderSaysWhyTheSaveFailed) {
    const struct Case {
        const char* name;
        bool readOnly;
        std::string shown;
        const char* reason;
    } cases[] = {
        {"full", false, "#" + std::to_string(kNoRoomToSaveMessage), "No space left on device"},
        {"read-only", true, std::string(kSaveFailedText), "Read-only file system"},
    };
    for (const Case& c : cases) {
        // Room for the old slot, but not for a whole save.
        const auto run = test::RunOnOwnMount(folder_.UserData(), 8192, [&] {
            WriteBytes(SlotPath(4), {'o', 'l', 'd'});
            if (c.readOnly && !test::MakeOwnMountReadOnly(folder_.UserData()))
                return std::string("no remount");
            presenter_.calls.clear();
            const bool saved = SaveGameToSlot(4, summary_, false).saved;
            std::string left;
            for (const std::string& name : Leftovers())
                left += " " + name;
            return std::string(saved ? "saved" : "not saved") + ": " + Shown() +
                   "; slot: " + test::ReadFileText(SlotPath(4)) + "; left:" + left;
        });
        if (!run) GTEST_SKIP() << "no mount namespace of the test's own";
        EXPECT_EQ(run->answer, "not saved: " + c.shown + "; slot: old; left:") << c.name;
        EXPECT_NE(run->standardError.find(SlotPath(4).string() + ": " + c.reason),
                  std::string::npos)
            << c.name << ": " << run->standardError;
    }
}

// A file the player made read-only (no write bit at all) is kept whoever runs the game, the
// superuser too: a save over such a slot says why it failed and never that it saved, a read-only
// system data file is named after the save, a fair slot that cannot be written back loads as
// not fair. Each file keeps its bytes and its mode, nothing is left beside it, and standard
// error names it. A writable slot is saved over as before.
TEST_F(SaveSlots, AReadOnlyFileIsKeptAndTheSaveSaysWhy) {
    const std::string readOnly(kSaveFailedText);
    const struct Case {
        const char* name;
        const char* file;  // the file made read-only; null: none
        bool load;         // load the slot (saved fair), else save over it
        bool saved;
        std::string shown;
    } cases[] = {
        {"a read-only slot", "slot", false, false, readOnly},
        {"a read-only system data file", "savedata.nv7", false, true, "#336 | " + readOnly},
        {"a read-only fair slot loaded", "slot", true, true, "#338 | #322"},
        {"a writable slot", nullptr, false, true, "#336"},
    };
    constexpr int slot = 7;  // the last slot the list offers, in both editions
    for (const Case& c : cases) {
        GetWorld().SetTickCount(1234);
        presenter_.answers = {1};
        ASSERT_TRUE(SaveGameToSlot(slot, summary_, c.load).saved) << c.name;
        const fs::path path = c.file == nullptr || std::string(c.file) == "slot"
                                  ? SlotPath(slot)
                                  : folder_.UserData() / c.file;
        const std::vector<std::uint8_t> before = ReadBytes(path);
        if (c.file != nullptr) fs::permissions(path, fs::perms(0444));
        GetWorld().SetTickCount(4321);

        presenter_.calls.clear();
        presenter_.answers = {0};
        testing::internal::CaptureStderr();
        const bool done = c.load ? LoadGameFromSlot(slot).outcome == LoadOutcome::Loaded
                                 : SaveGameToSlot(slot, summary_, false).saved;
        const std::string standardError = testing::internal::GetCapturedStderr();
        EXPECT_EQ(done, c.saved) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
        EXPECT_TRUE(Leftovers().empty()) << c.name;
        if (c.file == nullptr) {
            EXPECT_NE(ReadBytes(path), before) << c.name << ": the new tick count";
            continue;
        }
        EXPECT_EQ(ReadBytes(path), before) << c.name;
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(0444)) << c.name;
        EXPECT_NE(standardError.find(path.string() + ": Permission denied"), std::string::npos)
            << c.name << ": " << standardError;
        fs::remove(path);
    }
}

// A program stopped in the middle of writing a file leaves a temporary file beside it: the next
// write of that file clears it, and the start of the program clears those of every file it
// writes so (the slots, the system data, the base edition's route cache, the settings). Other
// files stay: the player's own copies beside a slot, whatever they are called, and the
// temporaries of the older form ("NAME.XXXXXX").
TEST_F(SaveSlots, LeftoversOfStoppedWritesAreCleared) {
    const auto settings = platform::SettingsKey::PathOf(edition::kRegistryKey);
    ASSERT_TRUE(settings.has_value());
    fs::create_directories(settings->parent_path());
    const fs::path settingsLeft =
        settings->parent_path() / ("." + settings->filename().string() + ".nv7-partial.s3T4u5");
    const fs::path settingsKept = settings->string() + ".backup";
    std::vector<std::string> stale = {".SaveDat3.NV7.nv7-partial.a1B2c3",
                                      ".SAVEDAT5.nv7.nv7-partial.Zz9yX0",
                                      ".savedata.nv7.nv7-partial.q1w2e3"};
    std::vector<std::string> kept = {"SaveDat3.NV7.backup", "savedata.nv7.mynote",
                                     "SaveDat5.NV7.a1B2c3", "SaveDat3.NV7.bak",
                                     "notes.txt.abcdef",    ".notes.txt.nv7-partial.abcdef"};
    // Only the base edition writes a route cache.
    (edition::kIsBase ? stale : kept).push_back(".Route.nv7.nv7-partial.Rr7Tt6");
    for (const auto& name : stale)
        WriteBytes(folder_.UserData() / name, {});
    for (const auto& name : kept)
        WriteBytes(folder_.UserData() / name, {'k'});
    WriteBytes(settingsLeft, {});
    WriteBytes(settingsKept, {'k'});

    ASSERT_TRUE(SaveGameToSlot(3, summary_, false).saved);
    EXPECT_FALSE(fs::exists(folder_.UserData() / stale[0])) << "the saved slot's own";
    EXPECT_FALSE(fs::exists(folder_.UserData() / stale[2])) << "the system data's own";
    EXPECT_TRUE(fs::exists(folder_.UserData() / stale[1])) << "another slot's waits";
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(folder_.UserData() / name)) << name << " after the save";

    RemoveWriteLeftovers();
    for (const auto& name : stale)
        EXPECT_FALSE(fs::exists(folder_.UserData() / name)) << name;
    EXPECT_FALSE(fs::exists(settingsLeft)) << "the settings file's";
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(folder_.UserData() / name)) << name;
    EXPECT_TRUE(fs::exists(settingsKept));
}

// A save keeps the permission bits of the files it writes over (a slot the player made private
// stays so); a slot saved for the first time gets 0666 less the umask.
TEST_F(SaveSlots, ASaveKeepsThePermissionBitsOfItsFiles) {
    ASSERT_TRUE(SaveGameToSlot(2, summary_, false).saved);
    const fs::path system = folder_.UserData() / "savedata.nv7";
    fs::permissions(SlotPath(2), fs::perms(0600));
    fs::permissions(system, fs::perms(0640));
    const mode_t before = ::umask(077);
    const bool saved =
        SaveGameToSlot(2, summary_, false).saved && SaveGameToSlot(4, summary_, false).saved;
    ::umask(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::status(SlotPath(2)).permissions(), fs::perms(0600));
    EXPECT_EQ(fs::status(system).permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(SlotPath(4)).permissions(), fs::perms(0600))
        << "a new slot under umask 077";
}

TEST_F(SaveSlots, AFailedSystemDataWriteIsShownAfterTheSave) {
    fs::create_directories(folder_.UserData() / "savedata.nv7" / "inside");
    const SSaveResult result = SaveGameToSlot(0, summary_, false);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(Shown(), "#336 | #" + std::to_string(kSaveWriteErrorMessage));
}

}  // namespace
}  // namespace nv7
