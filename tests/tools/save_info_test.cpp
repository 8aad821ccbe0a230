// nv7pack save info answers as the game's load does. Each slot of the table, damaged as saves
// are (a body byte flipped, the checksum field cleared, the body cut, a field out of range, the
// header's revision, version, hero or signature changed, a slot saved on an older story), is
// loaded by the game's load command and read by the tool, both on the test program's demo
// folder: the tool ends with 0 exactly where the load takes the slot, and otherwise with 1 and
// the reason for which the load refuses the slot or asks whether to go on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/demo_slot_fixture.h"
#include "support/test_paths.h"
#include "world/save/save_game.h"
#include "world/save/save_header.h"

namespace nv7::test {
namespace save_info_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kSlot = 1;
constexpr int kHero = 1;

// What the load made of a slot, as the player sees it, or what the tool says of it.
enum class Answer { Takes, Refuses, Asks };

const char* Name(Answer answer) {
    switch (answer) {
        case Answer::Takes:
            return "takes the slot";
        case Answer::Refuses:
            return "refuses the slot";
        case Answer::Asks:
            return "asks whether to go on";
    }
    return "?";
}

struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun RunTool(const std::string& command) {
    ToolRun run;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::uint32_t U32(const Bytes& bytes, int at) {
    SaveHeaderBytes header{};
    std::copy_n(bytes.begin(), kSaveHeaderSize, header.begin());
    return HeaderU32(header, at);
}

void SetU32(Bytes& bytes, int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

class SaveInfoAgreesWithTheLoad : public DemoSlotTest {
protected:
    void SetUp() override {
        if (!UseDemoFolder()) GTEST_SKIP() << "no demo folder";
        if (!fs::exists(Tool())) GTEST_SKIP() << "no " << Tool();
        NewGame(kHero);
        ASSERT_TRUE(SaveGameToSlot(kSlot, HeroSummary(0, 3, kHero), false).saved);
        sound_ = Read();
        ASSERT_GT(sound_.size(), static_cast<std::size_t>(kSaveHeaderSize) + 64);
    }

    static fs::path Tool() { return fs::path(ToolsDir()) / "nv7pack"; }
    fs::path SlotPath() const { return folder_.UserData() / SaveSlotFileName(kSlot); }
    Bytes Read() const {
        const std::string text = ReadFileText(SlotPath());
        return {text.begin(), text.end()};
    }
    void Write(const Bytes& bytes) const {
        ASSERT_TRUE(platform::WriteWholeFile(SlotPath(), bytes.data(), bytes.size()));
    }

    // The game's load command on the slot, answering no to its question.
    Answer Load() {
        presenter_.calls.clear();
        presenter_.answers = {0};
        const LoadOutcome outcome = LoadGameFromSlot(kSlot).outcome;
        bool asked = false;
        for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::AskYesNo))
            asked = asked || call.text == kMaybeDamagedText;
        bool toldDamaged = false;
        for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::Message))
            toldDamaged = toldDamaged || call.text == kDamagedSaveText;
        if (outcome == LoadOutcome::Loaded && !asked) return Answer::Takes;
        if (outcome == LoadOutcome::Refused && toldDamaged && !asked) return Answer::Refuses;
        EXPECT_TRUE(outcome == LoadOutcome::Declined && asked) << "the load's messages";
        return Answer::Asks;
    }

    // The tool on the same file and game folder.
    ToolRun Report() const {
        std::string command = "'" + Tool().string() + "' save info '" + SlotPath().string() +
                              "' --data-dir '" + DemoFolder().string() + "'";
        if constexpr (edition::kIsBase) command += " --base";
        return RunTool(command);
    }

    Bytes sound_;
};

TEST_F(SaveInfoAgreesWithTheLoad, OnEveryKindOfDamagedSlot) {
    const int checksumAt = kSaveLayout.At(save_header::kChecksum);
    const int revisionAt = kSaveLayout.At(save_header::kRevision);
    const std::uint32_t revision = U32(sound_, revisionAt);
    Bytes repro;
    {
        const std::string text =
            ReadFileText(fs::path(TestDataDir()) / "saves" / "base_saved_in_battle.NV7");
        repro.assign(text.begin(), text.end());
    }
    // The older story's slot of the base edition: refused for its revision when today's story
    // of its hero is another, and by any other edition for its signature.
    SlotFault reproFault = SlotFault::Foreign;
    if constexpr (edition::kIsBase) {
        const std::uint32_t hero = U32(repro, kSaveLayout.At(save_header::kHero));
        reproFault = U32(repro, revisionAt) == GetEventFileRevision(static_cast<int>(hero))
                         ? SlotFault::None
                         : SlotFault::Revision;
    }

    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        SlotFault fault;
    };
    const Case cases[] = {
        {"sound", [](Bytes&) {}, SlotFault::None},
        {"a body byte flipped", [](Bytes& b) { b[kSaveHeaderSize] ^= 0x01; }, SlotFault::Checksum},
        {"the checksum field 0", [=](Bytes& b) { SetU32(b, checksumAt, 0); }, SlotFault::Checksum},
        {"the body cut to half", [](Bytes& b) { b.resize(kSaveHeaderSize + (b.size() - 256) / 2); },
         SlotFault::Length},
        {"the body cut by its last byte", [](Bytes& b) { b.pop_back(); }, SlotFault::Length},
        // The load reads the fields it knows, which the header's length and sum count.
        {"a byte after the body", [](Bytes& b) { b.push_back(0); }, SlotFault::None},
        // The sea area of the world's data (7), the sum mended to match.
        {"a field out of range",
         [=](Bytes& b) {
             const std::size_t at = kSaveHeaderSize + 11;
             SetU32(b, checksumAt, U32(b, checksumAt) - b[at] + 7);
             b[at] = 7;
         },
         SlotFault::OutOfRange},
        {"event revision 0", [=](Bytes& b) { SetU32(b, revisionAt, 0); }, SlotFault::Revision},
        {"event revision 0xffffffff", [=](Bytes& b) { SetU32(b, revisionAt, 0xffffffffu); },
         SlotFault::Revision},
        {"an older event revision", [=](Bytes& b) { SetU32(b, revisionAt, revision - 1); },
         SlotFault::Revision},
        {"another format version",
         [](Bytes& b) { SetU32(b, kSaveLayout.versionOffset, kSaveLayout.formatVersion + 1); },
         SlotFault::Version},
        {"hero 9", [](Bytes& b) { SetU32(b, kSaveLayout.At(save_header::kHero), 9); },
         SlotFault::Hero},
        {"a foreign signature", [](Bytes& b) { b[0] = 'X'; }, SlotFault::Foreign},
        {"shorter than its header", [](Bytes& b) { b.resize(100); }, SlotFault::Unreadable},
        {"the older story's slot saved in a battle", [&](Bytes& b) { b = repro; }, reproFault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = sound_;
        c.damage(bytes);
        Write(bytes);
        const Answer expected = c.fault == SlotFault::None  ? Answer::Takes
                                : IsSlotQuestioned(c.fault) ? Answer::Asks
                                                            : Answer::Refuses;
        EXPECT_EQ(Name(Load()), std::string(Name(expected))) << "the game's load";

        Write(bytes);  // as it was before the load (which clears a fair flag)
        const ToolRun run = Report();
        EXPECT_EQ(run.status, expected == Answer::Takes ? 0 : 1) << run.output;
        const std::string verdict = "load: " + std::string(Name(expected));
        EXPECT_NE(run.output.find(verdict), std::string::npos) << "no '" << verdict << "' in:\n"
                                                               << run.output;
        if (c.fault != SlotFault::None) {
            EXPECT_NE(run.output.find(std::string(DescribeSlotFault(c.fault))), std::string::npos)
                << "the reason '" << DescribeSlotFault(c.fault) << "' is not in:\n"
                << run.output;
        }
    }
}

}  // namespace save_info_test
}  // namespace nv7::test
