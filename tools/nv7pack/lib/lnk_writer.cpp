/*
 * Lays out an archive in memory, then writes it in one piece. WriteLnk does the layout for the
 * other functions: the file writers feed it entries, and WriteDamagedLnk patches one head field of
 * its result. Even an archive without entries has a 12-byte head, so an empty result can only mean
 * that it was too large.
 */
#include "tools/nv7pack/lib/lnk_writer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file.h"

namespace nv7::pack {

Bytes WriteLnk(std::span<const Bytes> entries) {
    // Summed in 64 bits so that the size check comes before any offset is narrowed. Entries of 5
    // and 3 bytes give a head of 20, offsets 20, 25 and 28, and a total of 28.
    std::uint64_t end = 8 + 4 * (std::uint64_t{entries.size()} + 1);
    for (const Bytes& entry : entries)
        end += entry.size();
    if (end > UINT32_MAX) return {};
    Bytes out;
    out.reserve(static_cast<std::size_t>(end));
    ByteWriter w(out);
    w.U32le(0);
    w.U32le(static_cast<std::uint32_t>(entries.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(8 + 4 * (entries.size() + 1));
    w.U32le(offset);
    // Each offset ends one entry and starts the next, so an empty entry repeats the offset before
    // it.
    for (const Bytes& entry : entries) {
        offset += static_cast<std::uint32_t>(entry.size());
        w.U32le(offset);
    }
    for (const Bytes& entry : entries)
        w.Append(entry);
    return out;
}

bool WriteLnkFile(const std::filesystem::path& path, std::span<const Bytes> entries) {
    Bytes bytes = WriteLnk(entries);
    if (bytes.empty()) {
        std::fprintf(stderr, "nv7pack: the archive would pass 4 GiB\n");
        return false;
    }
    if (!platform::WriteWholeFile(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "nv7pack: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool WriteLnkFromFiles(const std::filesystem::path& path,
                       std::span<const std::filesystem::path> files) {
    std::vector<Bytes> entries;
    for (const auto& file : files) {
        std::string text;
        if (!platform::ReadWholeFile(file, text)) {
            std::fprintf(stderr, "nv7pack: cannot read %s\n", file.string().c_str());
            return false;
        }
        entries.emplace_back(text.begin(), text.end());
    }
    return WriteLnkFile(path, entries);
}

Bytes WriteDamagedLnk(LnkDamage damage, std::span<const Bytes> entries) {
    Bytes out = WriteLnk(entries);
    ByteWriter w(out);
    switch (damage) {
        case LnkDamage::TablePastEnd:
            // A 28-byte archive then claims 7 entries, whose head alone would need 40 bytes.
            w.PatchU32le(4, static_cast<std::uint32_t>(out.size() / 4));
            break;
        case LnkDamage::OffsetsBackward:
            // Without entries there is no second offset to patch, and the archive comes back
            // unchanged.
            if (!entries.empty()) w.PatchU32le(12, 8);  // entry 0 ends inside the head
            break;
        case LnkDamage::EntryPastEnd:
            w.PatchU32le(8 + 4 * entries.size(), static_cast<std::uint32_t>(out.size() + 1));
            break;
    }
    return out;
}

}  // namespace nv7::pack
