// nv7pack event: hero event files and script packs from their text form (build), back to it
// (list), and the game's own check of a file (check).
#include <cstdio>
#include <string>
#include <vector>

#include "core/lw2.h"
#include "game/events/event_check.h"
#include "platform/file.h"
#include "tools/nv7pack/cmd/commands.h"
#include "tools/nv7pack/lib/event_assembler.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::pack::cmd {
namespace {

// Turns a command line into one Options value and runs one of three actions on it. RunEvent parses
// the arguments, refuses inputs that are not files, then hands the options to Build, List or
// Check. Build assembles a text into an event file and, when a third path is named, a script pack.
// List and Check both load their inputs through ReadInputs, and Check adds the faults PackFaults
// finds in the pack to those of CheckEventData. Listings and faults go to standard output, while
// errors in reading, assembling or writing go to standard error.
struct Options {
    std::vector<std::string> paths;
    EventEdition edition = EventEdition::Enhanced;
};

// Starts at 1 because args[0] is the action. Paths keep their order, and the edition option may
// stand before, between or after them; given twice, the last one counts. An "--edition" with no
// value, or with one other than base or enhanced, falls through to the last branch and fails the
// parse, as does any other argument starting with "--".
bool ParseOptions(Args args, Options& options) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--edition" && i + 1 < args.size() &&
            (args[i + 1] == "base" || args[i + 1] == "enhanced")) {
            // The increment consumes the value as well, so "base" is not taken for a path on the
            // next round.
            options.edition = args[++i] == "base" ? EventEdition::Base : EventEdition::Enhanced;
        } else if (!args[i].starts_with("--")) {
            options.paths.emplace_back(args[i]);
        } else {
            return false;
        }
    }
    return true;
}

bool ReadFile(const std::string& path, Bytes& out) {
    std::string text;
    if (!platform::ReadWholeFile(path, text)) {
        std::fprintf(stderr, "nv7pack: cannot read '%s'\n", path.c_str());
        return false;
    }
    out.assign(text.begin(), text.end());
    return true;
}

// Appends the entries in pack order, so the position in `entries` is the pack script number. What
// ReadEntry gives is stored unchecked to keep that numbering; Check leaves it to PackFaults to
// report an entry that cannot be read.
bool ReadPack(const std::string& path, std::vector<Bytes>& entries) {
    LW2 pack;
    if (!pack.OpenAsGiven(path)) {
        std::fprintf(stderr, "nv7pack: cannot open the pack '%s'\n", path.c_str());
        return false;
    }
    for (int i = 0; i < pack.GetEntryCount(); ++i)
        entries.push_back(pack.ReadEntry(i));
    return true;
}

// Takes two or three paths: the text, the event file and the script pack. The event file is
// written before the pack is looked at, so a status of 1 from the later steps can leave a new
// event file on disk.
int Build(const Options& options) {
    if (options.paths.size() < 2 || options.paths.size() > 3) return 2;
    EventBuildOptions build;
    build.edition = options.edition;
    const EventBuild result = AssembleEventFile(options.paths[0], build);
    for (const std::string& error : result.errors)
        std::fprintf(stderr, "%s\n", error.c_str());
    // Nothing is written unless the whole text assembled.
    if (!result.Ok()) return 1;
    if (!platform::WriteWholeFile(options.paths[1], result.file.data(), result.file.size())) {
        std::fprintf(stderr, "nv7pack: cannot write '%s'\n", options.paths[1].c_str());
        return 1;
    }
    if (!result.pack.empty() && options.paths.size() < 3) {
        std::fprintf(stderr, "nv7pack: the text has pack scripts: name the script pack to write\n");
        return 1;
    }
    // A named pack is written even when the text has no pack scripts; it is then made from an
    // empty list of entries.
    if (options.paths.size() == 3 && !WriteLW2File(options.paths[2], result.pack)) {
        std::fprintf(stderr, "nv7pack: cannot write '%s'\n", options.paths[2].c_str());
        return 1;
    }
    return 0;
}

// The event file and, when named, the script pack's entries.
bool ReadInputs(const Options& options, Bytes& file, std::vector<Bytes>& entries) {
    if (!ReadFile(options.paths[0], file)) return false;
    // With no pack named this succeeds and leaves `entries` empty.
    return options.paths.size() < 2 || ReadPack(options.paths[1], entries);
}

int List(const Options& options) {
    if (options.paths.empty() || options.paths.size() > 2) return 2;
    Bytes file;
    std::vector<Bytes> pack;
    if (!ReadInputs(options, file, pack)) return 1;
    std::fputs(ListEventFile(file, pack, options.edition).c_str(), stdout);
    return 0;
}

// The faults of the script pack's entries as the game reads them: every entry must read whole
// (the game reads an entry when a script runs it, and skips a script it cannot read), and every
// pack script the file's script index runs must be an entry that holds something.
std::vector<std::string> PackFaults(const std::string& packPath, const Bytes& file,
                                    const SEventFileLayout& layout) {
    std::vector<std::string> faults;
    LW2 pack;
    if (!pack.OpenAsGiven(packPath)) return {"the script pack " + packPath + " cannot be opened"};
    const int count = pack.GetEntryCount();
    // True only for an entry that is valid, not empty and can be unpacked. It starts false, so an
    // entry skipped by the `continue` below stays false.
    std::vector<bool> holds(static_cast<std::size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        if (!pack.IsValidEntry(i)) {
            faults.push_back("pack script " + std::to_string(i) +
                             " lies past the end of the pack, or is too large to be one");
            continue;
        }
        // An empty entry is no fault in itself; it becomes one in the second loop, if a script id
        // runs it. An entry with a size that still reads as nothing could not be unpacked.
        const bool empty = pack.GetEntrySize(i) == 0;
        if (!empty && pack.ReadEntry(i).empty())
            faults.push_back("pack script " + std::to_string(i) + " cannot be unpacked");
        else
            holds[static_cast<std::size_t>(i)] = !empty;
    }
    SEventFileMap map;
    std::string fault;
    if (!MapEventFile(file, layout, map, fault)) return faults;  // told by the file's own check
    constexpr int kPackSource = 2;
    for (int id = 1; id < map.scriptIds; ++id) {
        // The script index is a row of 16-bit values at the start of section 0, so id 3 is read 6
        // bytes in. Id 0 is not looked at.
        const std::uint16_t entry =
            ReadU16At(file, map.sections[0].begin + 2u * static_cast<unsigned>(id));
        // Bits 12 and 13 tell where the script comes from and the low 12 bits give its number.
        // 0x2005 has source 2 and runs pack script 5; 0x1005 has source 1 and is passed over.
        if (((entry >> 12) & 3) != kPackSource) continue;
        const int n = entry & 0xfff;
        // This test must come first, as `n` can be as high as 4095 and indexes `holds` below.
        if (n >= count) {
            // An entry that is damaged rather than empty gets no second message here, since the
            // first loop has already reported it.
            faults.push_back(
                "script id " + std::to_string(id) + " runs pack script " + std::to_string(n) +
                ", which the pack does not hold (entries: " + std::to_string(count) + ")");
        } else if (!holds[static_cast<std::size_t>(n)] && pack.IsValidEntry(n) &&
                   pack.GetEntrySize(n) == 0) {
            faults.push_back("script id " + std::to_string(id) + " runs pack script " +
                             std::to_string(n) + ", which is empty");
        }
    }
    return faults;
}

int Check(const Options& options) {
    if (options.paths.empty() || options.paths.size() > 2) return 2;
    Bytes file;
    std::vector<Bytes> entries;
    if (!ReadInputs(options, file, entries)) return 1;
    std::vector<Bytes> scripts;
    for (const Bytes& entry : entries) {
        constexpr std::size_t kCommandsAt = 8;
        // Drops the 8 bytes that stand before an entry's commands, so a 20-byte entry gives a
        // 12-byte script. An entry of 8 bytes or fewer gives an empty script instead of an
        // iterator past its end, and still takes its place, so script numbers stay equal to pack
        // indexes.
        scripts.emplace_back(entry.size() > kCommandsAt ? entry.begin() + kCommandsAt : entry.end(),
                             entry.end());
    }
    SEventCheckOptions check;
    const bool base = options.edition == EventEdition::Base;
    // PackFaults gets this same layout below, so both checks find the file's sections in the same
    // places.
    check.layout = base ? kBaseEventLayout : kEnhancedEventLayout;
    check.refusePartialPersons = !base;
    std::vector<std::string> faults = CheckEventData(file, scripts, check);
    if (options.paths.size() == 2) {
        // The pack is opened again by path because PackFaults needs each entry's validity and
        // stored size, which the byte vectors no longer tell.
        for (std::string& fault : PackFaults(options.paths[1], file, check.layout))
            faults.push_back(std::move(fault));
    }
    for (const std::string& fault : faults)
        std::printf("%s: %s\n", options.paths[0].c_str(), fault.c_str());
    if (faults.empty()) std::printf("%s: passes\n", options.paths[0].c_str());
    return faults.empty() ? 0 : 1;
}

}  // namespace

int RunEvent(Args args) {
    Options options;
    if (args.empty() || !ParseOptions(args, options)) return 2;
    // build reads its first file and writes the others; list and check read them all.
    const std::size_t read = args[0] == "build" ? 1 : options.paths.size();
    // The second bound covers "build" with no paths, where `read` is still 1; Build then returns
    // the misuse status.
    for (std::size_t i = 0; i < read && i < options.paths.size(); ++i)
        if (!NamesAFile(options.paths[i])) return kMisuse;
    if (args[0] == "build") return Build(options);
    if (args[0] == "list") return List(options);
    if (args[0] == "check") return Check(options);
    return 2;
}

}  // namespace nv7::pack::cmd
