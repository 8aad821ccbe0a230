// nv7pack lw2: writes, lists and unpacks LW2 packs.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/lw2.h"
#include "platform/file.h"
#include "tools/nv7pack/cmd/commands.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::pack::cmd {

namespace {

// Runs the pack action that args[0] names, with status 2 for wrong arguments and 1 for a failure
// or a damaged entry. Create either hands the file paths straight to WriteLW2FromFiles or, for a
// frequency table, loads all the files first and writes them with WriteLW2File. List and Extract
// open the pack through OpenPack and ask IsValidEntry before they use an entry's sizes.
std::filesystem::path PathOf(std::string_view text) {
    return std::filesystem::path(std::string(text));
}

// Both options may stand anywhere after OUT, even between files. Any other argument counts as a
// file name, including one that starts with "--".
int Create(Args args) {
    // create OUT FILE... [--raw] [--by-frequency]
    if (args.size() < 2) return 2;
    LW2PackOptions options;
    options.compress.optimal = true;  // a pack made once and read often: the smallest parse
    bool byFrequency = false;
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--raw") {
            options.raw = true;
        } else if (args[i] == "--by-frequency") {
            byFrequency = true;
        } else {
            if (!NamesAFile(args[i])) return kMisuse;
            files.push_back(PathOf(args[i]));
        }
    }
    if (!byFrequency) return WriteLW2FromFiles(PathOf(args[1]), files, options) ? 0 : 1;
    std::vector<Bytes> entries;
    // The literal table is built from the contents of all entries together, so every file has to
    // be in memory before the first entry is packed.
    for (const auto& file : files) {
        std::string text;
        if (!platform::ReadWholeFile(file, text)) {
            std::fprintf(stderr, "nv7pack: cannot read %s\n", file.string().c_str());
            return 1;
        }
        entries.emplace_back(text.begin(), text.end());
    }
    // Must be set before the write below, which takes the table through `options`.
    options.literals = FrequencyLiteralTable(entries);
    if (!WriteLW2File(PathOf(args[1]), entries, options)) {
        std::fprintf(stderr, "nv7pack: cannot write %s\n", std::string(args[1]).c_str());
        return 1;
    }
    return 0;
}

bool OpenPack(std::string_view name, LW2& lw2) {
    if (lw2.OpenAsGiven(name)) return true;
    std::fprintf(stderr, "nv7pack: %s is not a readable LW2 pack\n", std::string(name).c_str());
    return false;
}

int List(Args args) {
    if (args.size() != 2) return 2;
    if (!NamesAFile(args[1])) return kMisuse;
    LW2 lw2;
    if (!OpenPack(args[1], lw2)) return 1;
    int status = 0;
    // A damaged entry gets its own line and does not stop the listing; the status turns to 1 so
    // that a script can notice it.
    for (int i = 0; i < lw2.GetEntryCount(); ++i) {
        if (lw2.IsValidEntry(i)) {
            std::printf("%d %u %u\n", i, lw2.GetStoredSize(i), lw2.GetEntrySize(i));
        } else {
            std::printf("%d damaged\n", i);
            status = 1;
        }
    }
    return status;
}

int Extract(Args args) {
    if (args.size() != 4) return 2;
    int index = -1;
    const std::string_view text = args[2];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // Refuses text that is only partly a number, such as "3a", and values that do not fit an int.
    if (error != std::errc() || end != text.data() + text.size()) return 2;
    if (!NamesAFile(args[1])) return kMisuse;
    LW2 lw2;
    if (!OpenPack(args[1], lw2)) return 1;
    // Has to come before GetEntrySize, whose result sets the size of the buffer below.
    if (!lw2.IsValidEntry(index)) {
        std::fprintf(stderr, "nv7pack: no entry %d (the pack has %d)\n", index,
                     lw2.GetEntryCount());
        return 1;
    }
    const std::uint32_t size = lw2.GetEntrySize(index);
    std::vector<std::uint8_t> data(size);
    // A count other than the entry's full size means it did not unpack whole, and the output file
    // is then not written.
    if (lw2.ReadEntry(index, data) != size) {
        std::fprintf(stderr, "nv7pack: entry %d is damaged\n", index);
        return 1;
    }
    if (!platform::WriteWholeFile(PathOf(args[3]), data.data(), data.size())) {
        std::fprintf(stderr, "nv7pack: cannot write %s\n", std::string(args[3]).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunLW2(Args args) {
    if (args.empty()) return 2;
    if (args[0] == "create") return Create(args);
    if (args[0] == "list") return List(args);
    if (args[0] == "extract") return Extract(args);
    return 2;
}

}  // namespace nv7::pack::cmd
