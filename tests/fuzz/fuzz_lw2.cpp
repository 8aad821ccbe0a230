// An LW2 pack from the fuzz input: open it, size and read every entry; the input also goes
// through the stream decoder directly.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "core/lw2.h"
#include "platform/file.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace {

// A file of this process's own, removed at exit.
struct TempPack {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("nv7_fuzz_lw2_" + std::to_string(std::random_device{}()) + ".nv7");
    ~TempPack() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const std::filesystem::path& PackPath() {
    static const TempPack pack;
    return pack.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // A plain write: the saving path's flush to disk would make every run wait on the disk.
        std::ofstream out(PackPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) return 0;
    }
    nv7::LW2 lw2;
    if (lw2.OpenPath(PackPath())) {
        const int count = lw2.GetEntryCount();
        for (int i = -1; i <= count && i < 64; ++i) {
            const std::uint32_t unpacked = lw2.GetEntrySize(i);
            // The ceiling keeps damaged sizes from allocating; keep the fuzzer's memory small too.
            if (unpacked > (1u << 20)) continue;
            std::vector<std::uint8_t> buffer(unpacked);
            const std::uint32_t read = lw2.ReadEntry(i, buffer);
            if (read != 0 && read != unpacked) __builtin_trap();
        }
    }
    std::vector<std::uint8_t> out(size * 4);
    nv7::DecodeLW2Stream({data, size}, nv7::pack::IdentityLiteralTable(), out);
    return 0;
}
