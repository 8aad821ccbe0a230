#pragma once
// A user folder of a benchmark's own, removed at the end: the base edition's first new game of a
// run writes its route cache there, not into the user's folder.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/folders.h"

namespace nv7::bench {

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        platform::SetUserDataFolder(path_);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace nv7::bench
