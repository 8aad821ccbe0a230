// nv7pack lnk: writes, lists and unpacks link archives.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file.h"
#include "platform/file.h"
#include "tools/nv7pack/cmd/commands.h"
#include "tools/nv7pack/lib/lnk_writer.h"

namespace nv7::pack::cmd {
namespace {

// Hands the arguments to the action that args[0] names; each action checks its arguments and input
// names before it opens an archive or writes one. Create passes its file list to
// WriteLnkFromFiles, while List and Extract read through a CLnkFile that OpenArchive has opened.
// Status 2 means a wrong argument, 1 a failed read or write.
std::filesystem::path PathOf(std::string_view text) {
    return std::filesystem::path(std::string(text));
}

// args[1] is the archive to write and the rest are its inputs, kept in the order given; an empty
// list is accepted. Every name is checked before the writer runs, so one refused input leaves the
// output untouched.
int Create(Args args) {
    if (args.size() < 2) return 2;
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (!NamesAFile(args[i])) return kMisuse;
        files.push_back(PathOf(args[i]));
    }
    return WriteLnkFromFiles(PathOf(args[1]), files) ? 0 : 1;
}

bool OpenArchive(std::string_view name, CLnkFile& archive) {
    if (archive.OpenPath(PathOf(name))) return true;
    std::fprintf(stderr, "nv7pack: %s is not a readable link archive\n", std::string(name).c_str());
    return false;
}

int List(Args args) {
    if (args.size() != 2) return 2;
    if (!NamesAFile(args[1])) return kMisuse;
    CLnkFile archive;
    if (!OpenArchive(args[1], archive)) return 1;
    for (std::uint32_t i = 0; i < archive.GetCount(); ++i) {
        const int index = static_cast<int>(i);
        std::printf("%d %u %u\n", index, archive.GetEntryOffset(index),
                    archive.GetEntrySize(index));
    }
    return 0;
}

int Extract(Args args) {
    if (args.size() != 4) return 2;
    int index = -1;
    const std::string_view text = args[2];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The number must fill the whole argument: "12x" parses as 12 but stops before the end and is
    // refused, as is a value too large for an int.
    if (error != std::errc() || end != text.data() + text.size()) return 2;
    if (!NamesAFile(args[1])) return kMisuse;
    CLnkFile archive;
    if (!OpenArchive(args[1], archive)) return 1;
    std::vector<std::uint8_t> data;
    // The index has not been compared with the count before this, so a number outside the archive
    // is reported here.
    if (!archive.ReadEntry(index, data)) {
        std::fprintf(stderr, "nv7pack: no entry %d (the archive has %u)\n", index,
                     archive.GetCount());
        return 1;
    }
    if (!platform::WriteWholeFile(PathOf(args[3]), data.data(), data.size())) {
        std::fprintf(stderr, "nv7pack: cannot write %s\n", std::string(args[3]).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunLnk(Args args) {
    if (args.empty()) return 2;
    if (args[0] == "create") return Create(args);
    if (args[0] == "list") return List(args);
    if (args[0] == "extract") return Extract(args);
    return 2;
}

}  // namespace nv7::pack::cmd
