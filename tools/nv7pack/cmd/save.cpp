// nv7pack save info / sysdata info: what a save slot's header and the system data hold.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/events/event.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/text_codec.h"
#include "tools/nv7pack/cmd/commands.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/save/save_header.h"
#include "world/save/system_data.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::pack::cmd {

namespace {

struct Options {
    std::string path;
    bool base = false;
    // The game folder whose event files the slot's event part is read with.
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

struct SBodyInfo {
    const char* checksum = "";
    // False when the body is known to be refused or damaged; a sum over the world part alone
    // tells nothing either way.
    bool sound = false;
    // The player fleet's running sea event (rats, storms, ...) when the world part was read.
    std::optional<int> seaEvent;
};

// The enhanced edition's world reads the body: the checksum holds when every field it knows
// was there and summed to the header's value. A slot the game wrote carries the event engine's
// part after the world; its length follows the hero's event file, so that part is read only with
// a game folder (`dataDir`); without one the sum is checked only when nothing follows the world.
SBodyInfo ReadBody(const std::vector<std::uint8_t>& bytes, const std::string& dataDir) {
    WorldServices services;
    if (!dataDir.empty()) {
        platform::SetGameFolder(dataDir);
        services.savedAfterWorld = &TheEvent();
    }
    ScopedWorldServices bound(services);
    CSaveDataFile file;
    if (!file.OpenReadBytes(bytes, false)) return {"not checked (header refused)", false, {}};
    const bool inRange = LoadWorldBody(file, false);
    if (!inRange) return {"fields out of range", false, {}};
    const int seaEvent = GetFleetTable().GetPlayerFleetData().GetSeaEvent();
    if (file.CheckIntegrity()) return {"holds", true, seaEvent};
    // Bytes left after the world part are the event part's, unread without a game folder: the
    // sum then tells nothing.
    const bool eventPartLeft =
        std::uint64_t{file.BodyLength()} + kSaveHeaderSize < file.HeaderInfo().totalLength;
    if (dataDir.empty() && eventPartLeft)
        return {"not checked over the event part (give --data-dir to read it)", true, seaEvent};
    return {"fails", false, seaEvent};
}

void PrintSeaEvent(const std::optional<int>& event) {
    if (!event) return;
    if (*event < 0 || *event >= kSeaEventCount) {
        std::printf("sea event: none\n");
        return;
    }
    std::printf("sea event: %d (%s)\n", *event, Printable(GetSeaEventName(*event, "")).c_str());
}

int RunSaveInfo(Args args) {
    Options options;
    if (!ParseInfoArgs(args, options)) return 2;
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(options.path, bytes)) return 1;
    if (bytes.size() < kSaveHeaderSize) {
        std::printf("file: %zu bytes, shorter than the 256-byte header\n", bytes.size());
        return 1;
    }
    const SSaveLayout& layout = options.base ? kBaseSaveLayout : kEnhancedSaveLayout;
    SaveHeaderBytes header;
    std::copy_n(bytes.begin(), kSaveHeaderSize, header.begin());
    const SSaveHeaderInfo info = ReadHeaderInfo(header, layout);
    const bool signature = SignatureMatches(header, layout);
    const bool versionHolds = info.formatVersion == layout.formatVersion;
    const bool heroHolds = info.hero < static_cast<std::uint32_t>(layout.heroCount);
    std::printf("edition: %s\n", options.base ? "base" : "enhanced");
    std::printf("signature: %s\n", signature ? "ok" : "foreign");
    std::printf("format version: %u%s\n", info.formatVersion,
                versionHolds ? "" : " (not this edition's)");
    std::printf("total length: %u (file %zu bytes)\n", info.totalLength, bytes.size());
    std::printf("checksum: 0x%08x\n", info.checksum);
    std::printf("fair: %u\n", info.fair);
    std::printf("hero: %u%s\n", info.hero, heroHolds ? "" : " (out of range)");
    std::printf("event revision: %u\n", info.eventRevision);
    std::printf("force power: %u\n", info.forcePower);
    std::printf("sea area: %u\n", info.seaArea);
    std::printf("town: %u\n", info.town);
    std::printf("first name: %s\n", Printable(info.firstName).c_str());
    std::printf("middle name: %s\n", Printable(info.middleName).c_str());
    std::printf("last name: %s\n", Printable(info.lastName).c_str());
    std::printf("save counter: %u\n", info.saveCounter);
    std::printf("level: %u\n", info.level);
    const bool lengthHolds = info.totalLength == bytes.size();
    std::printf("length: %s\n", lengthHolds ? "holds" : "fails");
    // The status says whether the game would take the slot as far as this reads it.
    bool bodySound = true;
    if (options.base) {
        std::printf("body checksum: not checked (base edition slot)\n");
    } else {
        const SBodyInfo body = ReadBody(bytes, options.dataDir);
        std::printf("body checksum: %s\n", body.checksum);
        PrintSeaEvent(body.seaEvent);
        bodySound = body.sound;
    }
    return signature && versionHolds && heroHolds && lengthHolds && bodySound ? 0 : 1;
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
