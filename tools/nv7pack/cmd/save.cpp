// nv7pack save info / sysdata info: what a save slot's header and the system data hold, and what
// the game's load makes of a slot.
//
// The slot is judged by the load's own code (ReadSlotBody and CSaveDataFile of world/save), run
// on the edition's own world: nv7pack reads the enhanced edition's slots, and for `--base` runs
// nv7pack-base beside it, the same command built on the base edition's world.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "edition/edition.h"
#include "game/events/event.h"
#include "game/events/event_data.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/text_codec.h"
#include "tools/nv7pack/cmd/commands.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/headless_services.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/save/save_header.h"
#include "world/save/system_data.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::pack::cmd {

namespace {

// The program beside nv7pack that reads the base edition's slots.
constexpr const char* kBaseSaveReader = "nv7pack-base";
// The status of a report that reached no verdict.
constexpr int kNotJudged = 3;
// The status of a command line that names no slot file or no game folder, as of a wrong one.
constexpr int kUsage = 2;
// The files a folder that is no game folder lacks, named; more are counted.
constexpr std::size_t kNamedLacks = 8;

struct Options {
    std::string path;
    bool base = false;
    // The game folder whose event files the slot's revision is checked against and its event
    // part read with, as the game's load does.
    std::string dataDir;
};

bool ParseInfoArgs(Args args, Options& options) {
    if (args.empty() || args[0] != "info") return false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--base") {
            options.base = true;
        } else if (args[i] == "--data-dir" && i + 1 < args.size()) {
            options.dataDir = std::string(args[++i]);
        } else if (options.path.empty()) {
            options.path = std::string(args[i]);
        } else {
            return false;
        }
    }
    return !options.path.empty();
}

// Why the slot argument names no file to judge; empty when it names one. Only looked at: a
// named pipe would hold an open until a writer came.
std::string SlotPathProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return "no such file";
    if (const std::string kind = platform::NotAFileKind(path); !kind.empty())
        return kind + ", not a save slot";
    return {};
}

// Why the folder of --data-dir is no game folder of this edition to judge a slot with; empty
// when it is one. A folder is one only when the edition's program would start on it: it holds
// every file the start cannot do without (app/data_files.h), each sound as the start finds it.
// The load reads the slot's hero's event file.
std::string GameFolderLack(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(dataDir, error);
    if (status.type() == fs::file_type::not_found) return "it does not exist";
    if (!error && !fs::is_directory(status)) return "it is not a folder";
    if (!error) fs::directory_iterator(dataDir, error);
    if (error) return "it cannot be read (" + error.message() + ")";
    platform::SetGameFolder(dataDir);
    std::vector<std::string> missing;
    std::string damaged;
    for (const SDataFile& file : EditionDataFiles()) {
        if (file.need != DataFileNeed::Play) continue;
        if (!platform::FindGameFile(file.name)) {
            missing.push_back(file.name);
        } else if (damaged.empty()) {
            if (const std::string problem = DataFileProblem(file); !problem.empty())
                damaged = file.name + " " + problem;
        }
    }
    if (!missing.empty()) {
        std::string text = "it lacks ";
        for (std::size_t i = 0; i < missing.size() && i < kNamedLacks; ++i)
            text += (i == 0 ? "" : ", ") + missing[i];
        if (missing.size() > kNamedLacks)
            text += " and " + std::to_string(missing.size() - kNamedLacks) + " more";
        return text;
    }
    return damaged;
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::string text;
    if (!platform::ReadWholeFile(path, text) || text.size() > CSaveDataFile::kMaxFileSize) {
        std::fprintf(stderr, "nv7pack: cannot read '%s'\n", path.c_str());
        return false;
    }
    out.assign(text.begin(), text.end());
    return true;
}

std::string Printable(const std::string& big5) {
    return platform::Big5ToUtf8(big5);
}

void PrintHeader(const SSaveHeaderInfo& info, const SaveHeaderBytes& header, std::size_t fileSize) {
    const bool signature = SignatureMatches(header, kSaveLayout);
    std::printf("edition: %s\n", edition::kIsBase ? "base" : "enhanced");
    std::printf("signature: %s\n", signature ? "ok" : "foreign");
    std::printf("format version: %u%s\n", info.formatVersion,
                info.formatVersion == kSaveLayout.formatVersion ? "" : " (not this edition's)");
    std::printf("total length: %u (file %zu bytes)\n", info.totalLength, fileSize);
    std::printf("checksum: 0x%08x\n", info.checksum);
    std::printf("fair: %u\n", info.fair);
    std::printf(
        "hero: %u%s\n", info.hero,
        info.hero < static_cast<std::uint32_t>(kSaveLayout.heroCount) ? "" : " (out of range)");
    std::printf("event revision: %u\n", info.eventRevision);
    std::printf("force power: %u\n", info.forcePower);
    std::printf("sea area: %u\n", info.seaArea);
    std::printf("town: %u\n", info.town);
    std::printf("first name: %s\n", Printable(info.firstName).c_str());
    std::printf("middle name: %s\n", Printable(info.middleName).c_str());
    std::printf("last name: %s\n", Printable(info.lastName).c_str());
    std::printf("save counter: %u\n", info.saveCounter);
    std::printf("level: %u\n", info.level);
    std::printf("length: %s\n", info.totalLength == fileSize ? "holds" : "fails");
}

void PrintSeaEvent(int event) {
    if (event < 0 || event >= kSeaEventCount) {
        std::printf("sea event: none\n");
        return;
    }
    std::printf("sea event: %d (%s)\n", event, Printable(GetSeaEventName(event, "")).c_str());
}

// What the game's load makes of the slot, found by the load's own code. Without a game folder
// the hero's event file is unknown: its revision is not compared and the event part after the
// world is not read, so that a length or sum that differs tells nothing.
struct SJudgement {
    SlotFault fault = SlotFault::None;
    // What the load checks and the tool did not, for want of the game folder; empty when every
    // check ran.
    std::string unchecked;
};

constexpr const char* kRevisionUnchecked = "the event file revision was";
constexpr const char* kEventPartUnchecked =
    "the event file revision, the event part and the body checksum were";

SJudgement Judge(std::vector<std::uint8_t> bytes, const std::string& dataDir) {
    const bool withFolder = !dataDir.empty();
    HeadlessGameContext context;
    WorldServices services;
    services.context = &context;
    if (withFolder) {
        platform::SetGameFolder(dataDir);
        CacheEventFileRevisions();
        for (int hero = 0; hero < edition::kHeroCount; ++hero)
            context.revisions[hero] = GetEventFileRevision(hero);
        services.savedAfterWorld = &TheEvent();
        std::printf("event files: %s\n", dataDir.c_str());
    }
    const ScopedWorldServices bound(services);
    CSaveDataFile file;
    if (!file.OpenReadBytes(std::move(bytes), withFolder)) {
        const SlotFault fault = HeaderFault(file.GetRefusal());
        if (fault == SlotFault::Revision) {
            // The folder holds every hero's event file, each sound (GameFolderLack).
            const SSaveHeaderInfo info = file.HeaderInfo();
            std::printf("event revision check: fails (%s has revision %u)\n",
                        GetEventFileName(static_cast<int>(info.hero)).c_str(),
                        context.revisions[info.hero]);
        }
        std::printf("body checksum: not checked (header refused)\n");
        return {fault, {}};
    }
    if (withFolder)
        std::printf("event revision check: holds\n");
    else
        std::printf("event revision check: not checked (give --data-dir)\n");
    const SlotFault fault = ReadSlotBody(file, false);
    if (fault == SlotFault::OutOfRange) {
        std::printf("body checksum: not checked (a field out of range)\n");
        return {fault, {}};
    }
    PrintSeaEvent(GetFleetTable().GetPlayerFleetData().GetSeaEvent());
    // Bytes left after the world part are the event part's, unread without a game folder: the
    // sum then tells nothing, unless the file is shorter than its header says (no load can then
    // read the length the header gives).
    const std::uint64_t fileSize = file.Bytes().size();
    const bool eventPartLeft = std::uint64_t{file.BodyLength()} + kSaveHeaderSize < fileSize;
    if (!withFolder && fault != SlotFault::None && eventPartLeft &&
        fileSize >= file.HeaderInfo().totalLength) {
        std::printf(
            "body checksum: not checked over the event part (give --data-dir to read it)\n");
        return {SlotFault::None, kEventPartUnchecked};
    }
    std::printf("body checksum: %s\n", fault == SlotFault::None ? "holds" : "fails");
    return {fault, withFolder ? "" : kRevisionUnchecked};
}

// The load's verdict, the last line of the report; the status the report ends with: 0 the load
// takes the slot, 1 it refuses it or asks whether to go on, 3 no verdict, as a check the load
// makes was not run.
int PrintVerdict(const SJudgement& judged) {
    const std::string why(DescribeSlotFault(judged.fault));
    // The game's text on one line.
    auto quoted = [](std::string_view big5) {
        std::string text = Printable(std::string(big5));
        std::erase(text, '\n');
        return "(\"" + text + "\")";
    };
    if (IsSlotRefused(judged.fault)) {
        std::printf("load: refuses the slot: %s %s\n", why.c_str(),
                    quoted(kDamagedSaveText).c_str());
        return 1;
    }
    if (IsSlotQuestioned(judged.fault)) {
        std::printf("load: asks whether to go on: %s %s\n", why.c_str(),
                    quoted(kMaybeDamagedText).c_str());
        return 1;
    }
    if (!judged.unchecked.empty()) {
        std::printf("load: no verdict: without --data-dir %s not checked\n",
                    judged.unchecked.c_str());
        return kNotJudged;
    }
    std::printf("load: takes the slot\n");
    return 0;
}

int ReportSlot(const Options& options) {
    // A slot or a folder the command line gets wrong is told as such, not as a slot the game
    // would refuse.
    if (const std::string problem = SlotPathProblem(options.path); !problem.empty()) {
        std::fprintf(stderr, "nv7pack: %s: %s\n", options.path.c_str(), problem.c_str());
        return kUsage;
    }
    if (!options.dataDir.empty()) {
        if (const std::string lack = GameFolderLack(options.dataDir); !lack.empty()) {
            std::fprintf(stderr, "nv7pack: %s is not a game folder of the %s edition: %s\n",
                         options.dataDir.c_str(), edition::kIsBase ? "base" : "enhanced",
                         lack.c_str());
            return kUsage;
        }
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(options.path, bytes)) return PrintVerdict({SlotFault::Unreadable, {}});
    SaveHeaderBytes header{};
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), kSaveHeaderSize),
                header.begin());
    if (bytes.size() < kSaveHeaderSize)
        std::printf("file: %zu bytes, shorter than the 256-byte header\n", bytes.size());
    else
        PrintHeader(ReadHeaderInfo(header, kSaveLayout), header, bytes.size());
    return PrintVerdict(Judge(std::move(bytes), options.dataDir));
}

int RunSaveInfo(Args args) {
    Options options;
    if (!ParseInfoArgs(args, options)) return kUsage;
    // The base edition's own reader reads every slot it is given as one of that edition.
    if constexpr (edition::kIsBase) options.base = true;
    if (options.base != edition::kIsBase) {
        std::vector<std::string> arguments{"save"};
        for (const std::string_view arg : args)
            arguments.emplace_back(arg);
        const int status = platform::RunProgramBeside(kBaseSaveReader, arguments);
        if (status >= 0) return status;
        std::fprintf(stderr, "nv7pack: %s, which reads the base edition's slots, did not run\n",
                     kBaseSaveReader);
        return 1;
    }
    return ReportSlot(options);
}

void PrintBits(const char* name, const std::vector<std::uint8_t>& bytes, int offset, int bits) {
    std::printf("%s:", name);
    int count = 0;
    for (int n = 0; n < bits; ++n) {
        if ((bytes[static_cast<std::size_t>(offset + n / 8)] >> (n % 8)) & 1) {
            std::printf(" %d", n);
            ++count;
        }
    }
    std::printf("%s\n", count == 0 ? " none" : "");
}

int RunSysdataInfo(Args args) {
    Options options;
    if (!ParseInfoArgs(args, options)) return 2;
    if (!NamesAFile(options.path)) return kMisuse;
    std::vector<std::uint8_t> b;
    if (!ReadFile(options.path, b)) return 1;
    const SSaveLayout& layout = options.base ? kBaseSaveLayout : kEnhancedSaveLayout;
    const bool whole = b.size() >= SSystemData::kSize;
    const bool signature = SignatureMatches(b, layout);
    std::printf("edition: %s\n", options.base ? "base" : "enhanced");
    std::printf("size: %zu%s\n", b.size(), whole ? "" : " (short: the game uses its defaults)");
    std::printf("signature: %s\n", signature ? "ok" : "foreign (the game uses its defaults)");
    if (!whole) return 1;
    auto u16 = [&](int at) {
        return b[static_cast<std::size_t>(at)] | (b[static_cast<std::size_t>(at) + 1] << 8);
    };
    PrintBits("items obtained", b, SSystemData::kItemsOffset, SSystemData::kItemBits);
    PrintBits("ruins discovered", b, SSystemData::kRuinsOffset, SSystemData::kRuinBits);
    PrintBits("heroes cleared", b, SSystemData::kClearedOffset, 16);
    PrintBits("heroes cleared fairly", b, SSystemData::kFairClearedOffset, 16);
    const int music = b[SSystemData::kMusicOffset];
    const int sound = b[SSystemData::kSoundOffset];
    std::printf("music: volume %d, %s%s\n", 7 - (music & 7), (music & 0x80) ? "off" : "on",
                (music & 0x40) ? ", volumes taken from the mixer" : "");
    std::printf("sound effects: volume %d, %s\n", 7 - (sound & 7), (sound & 0x80) ? "off" : "on");
    std::printf("display mode: %d\n", u16(SSystemData::kDisplayModeOffset));
    std::printf("portrait points: %d\n", u16(SSystemData::kPointsOffset));
    PrintBits("pictures bought", b, SSystemData::kPicturesOffset, 96);
    PrintBits("portraits unlocked", b, SSystemData::kPortraitsOffset, 70);
    return signature ? 0 : 1;
}

}  // namespace

int RunSave(Args args) {
    return RunSaveInfo(args);
}
int RunSysdata(Args args) {
    return RunSysdataInfo(args);
}

}  // namespace nv7::pack::cmd
