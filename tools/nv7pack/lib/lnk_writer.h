#pragma once
// Writing link archives: u32 zero, u32 entry count n, n + 1 u32 offsets (absolute; entry i spans
// offset i to offset i + 1), then the entries one after another; all little-endian.

#include <filesystem>
#include <span>

#include "tools/nv7pack/lib/byte_writer.h"

namespace nv7::pack {

// Empty when the archive would not fit 32-bit offsets.
Bytes WriteLnk(std::span<const Bytes> entries);
bool WriteLnkFile(const std::filesystem::path& path, std::span<const Bytes> entries);
// An archive whose entry i is the contents of files[i]; false (saying why on stderr) when a file
// cannot be read or the archive cannot be written.
bool WriteLnkFromFiles(const std::filesystem::path& path,
                       std::span<const std::filesystem::path> files);

// Archives with one fault, for tests of the reader.
enum class LnkDamage {
    TablePastEnd,     // the count claims more offsets than the file holds
    OffsetsBackward,  // entry 0 ends before it begins (needs at least one entry)
    EntryPastEnd,     // the last offset lies past the end of the file
};
Bytes WriteDamagedLnk(LnkDamage damage, std::span<const Bytes> entries);

}  // namespace nv7::pack
