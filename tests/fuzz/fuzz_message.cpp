// The message text store over a message file from the fuzz input: the first and last messages of
// every block and the ids around them, in an order that makes both cache slots turn over.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "edition/edition.h"
#include "engine/message_blocks.h"
#include "engine/message_store.h"
#include "platform/file.h"
#include "platform/folders.h"

namespace {

// A game folder of this process's own, removed at exit.
struct TempGame {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("nv7_fuzz_message_" + std::to_string(std::random_device{}()));
    TempGame() {
        std::filesystem::create_directories(path / "user");
        nv7::platform::SetGameFolder(path);
        nv7::platform::SetUserDataFolder(path / "user");
        nv7::SetMessageStoreAlert([](const char*, const char*) {});
    }
    ~TempGame() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& Folder() {
    static const TempGame game;
    return game.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // A plain write: the saving path's flush to disk would make every run wait on the disk.
        std::ofstream out(Folder() / "mesfile.nv7", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) return 0;
    }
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
