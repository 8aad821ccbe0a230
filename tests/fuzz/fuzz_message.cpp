// The message text store over a message file from the fuzz input: the first and last messages of
// every block and the ids around them, in an order that makes both cache slots turn over.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "core/message_blocks.h"
#include "core/message_store.h"
#include "edition/edition.h"
#include "fuzz_folders.h"

namespace {

const std::filesystem::path& Folder() {
    static const nv7::fuzz::ProcessFolders folders("message");
    // The store's alert about a block too large for its cache would stop every such input.
    static const bool quiet = (nv7::SetMessageStoreAlert([](const char*, const char*) {}), true);
    (void)quiet;
    return folders.game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!nv7::fuzz::WriteInput(Folder() / "mesfile.nv7", data, size)) return 0;
    nv7::ResetMessageStore();
    const auto& blocks =
        nv7::edition::enhanced::kMessageBlocks;  // the fuzz targets link the enhanced core
    {
        for (std::size_t b = 0; b + 1 < blocks.size(); ++b) {
            const int first = blocks[b].firstMessage;
            for (int id : {first - 1, first, first + 1}) {
                const char* text = nv7::GetMessageText(id);
                if (std::strlen(text) > nv7::kMessageBlockCapacity) __builtin_trap();
            }
        }
    }
    nv7::GetMessageText(nv7::edition::kMessageCount - 1);
    return 0;
}
