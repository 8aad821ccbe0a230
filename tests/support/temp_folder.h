#pragma once
// A fresh folder for one test, removed afterwards; the game folder and the user folders point
// into it while it lives, and back where they pointed before when it goes.

#include <filesystem>
#include <string>
#include <string_view>

namespace nv7::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Game() const { return path_ / "game"; }
    std::filesystem::path UserData() const { return path_ / "user"; }
    // Writes a file below the game folder (parent folders made on demand).
    std::filesystem::path WriteGameFile(std::string_view name, std::string_view contents) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previousGame_;
    std::filesystem::path previousUserData_;
    std::filesystem::path previousUserConfig_;
};

std::string ReadFileText(const std::filesystem::path& path);

}  // namespace nv7::test
