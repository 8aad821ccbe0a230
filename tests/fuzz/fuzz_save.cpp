// Save slots are outside input: the header checks and the load of the body must hold for any
// bytes, and a refused load must leave the running world as it was.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/save/save_header.h"
#include "world/world_services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nv7;
    ScopedWorldServices quiet({});
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size >= kSaveHeaderSize) {
        SaveHeaderBytes header;
        std::copy(bytes.begin(), bytes.begin() + kSaveHeaderSize, header.begin());
        for (const SSaveLayout* layout : {&kEnhancedSaveLayout, &kBaseSaveLayout}) {
            const SSaveHeaderInfo info = ReadHeaderInfo(header, *layout);
            if (info.firstName.size() >= kSaveNameBytes) __builtin_trap();
        }
    }
    CSaveDataFile file;
    if (file.OpenReadBytes(std::move(bytes), false)) {
        WorldKeeper kept;
        const bool inRange = LoadWorldBody(file, false);
        const bool whole = file.CheckIntegrity();
        if (!inRange || !whole) kept.Restore();
    }
    return 0;
}
