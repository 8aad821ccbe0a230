// Link archive bytes: the archive is opened from a file, as the game does, and every entry the
// table admits is read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file.h"

namespace {

const std::filesystem::path& ScratchPath() {
    // One file per fuzzing process (the address differs between processes).
    static int marker = 0;
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("nv7_fuzz_lnk_" + std::to_string(reinterpret_cast<std::uintptr_t>(&marker)) + ".bin");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(ScratchPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    nv7::CLnkFile archive;
    if (archive.OpenPath(ScratchPath())) {
        const int count = static_cast<int>(std::min<std::uint32_t>(archive.GetCount(), 64));
        std::vector<std::uint8_t> entry;
        for (int i = -1; i <= count; ++i)
            archive.ReadEntry(i, entry);
    }
    return 0;
}
