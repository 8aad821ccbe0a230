#pragma once
// For the fuzz targets that read a file as the program does: a game folder and a user data
// folder of the process's own below the temporary folder (removed at exit), with the program's
// folders pointed at them, and a plain write of an input into a file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/folders.h"

namespace nv7::fuzz {

struct ProcessFolders {
    std::filesystem::path root;
    std::filesystem::path game;
    std::filesystem::path user;

    explicit ProcessFolders(std::string_view target)
        : root(std::filesystem::temp_directory_path() /
               ("nv7_fuzz_" + std::string(target) + "_" + std::to_string(std::random_device{}()))),
          game(root / "game"),
          user(root / "user") {
        std::filesystem::create_directories(game);
        std::filesystem::create_directories(user);
        platform::SetGameFolder(game);
        platform::SetUserDataFolder(user);
    }
    ~ProcessFolders() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    ProcessFolders(const ProcessFolders&) = delete;
    ProcessFolders& operator=(const ProcessFolders&) = delete;
};

// A plain write: the saving path's flush to disk would make every run wait on the disk. False
// when the file could not be written.
inline bool WriteInput(const std::filesystem::path& path, const std::uint8_t* data,
                       std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace nv7::fuzz
