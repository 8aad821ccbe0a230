#pragma once
// Game folders with damaged packs, as bytes of a data file flipped past reading leave them: the
// listed entries of an LW2 pack cannot be read any more, the rest of the pack reads as before.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

namespace nv7::test {

namespace damaged_pack_detail {

inline constexpr std::streamoff kDirectory = 272;

// The pack's entry count: its directory ends where the first entry's data begins. 0 when the
// pack cannot be read.
inline std::uint32_t EntryCount(std::fstream& file) {
    unsigned char first[4] = {};
    file.seekg(kDirectory + 8);
    if (!file.read(reinterpret_cast<char*>(first), 4)) return 0;
    const std::uint32_t data = (std::uint32_t{first[0]} << 24) | (std::uint32_t{first[1]} << 16) |
                               (std::uint32_t{first[2]} << 8) | first[3];
    return data > kDirectory ? static_cast<std::uint32_t>((data - kDirectory) / 12) : 0;
}

// Entry i's directory says it holds 4 bytes stored raw.
inline bool Damage(std::fstream& file, std::uint32_t entry) {
    const char sizes[8] = {0, 0, 0, 4, 0, 0, 0, 4};
    file.seekp(kDirectory + 12 * static_cast<std::streamoff>(entry));
    return static_cast<bool>(file.write(sizes, sizeof sizes));
}

}  // namespace damaged_pack_detail

// Each listed entry's directory says it holds 4 bytes stored raw, which are neither a picture,
// a palette nor a BMP; its data and every other entry stay where they are. False when the pack
// cannot be read or written, or an entry lies past its directory.
inline bool DamagePackEntries(const std::filesystem::path& pack,
                              std::initializer_list<int> entries) {
    std::fstream file(pack, std::ios::in | std::ios::out | std::ios::binary);
    const std::uint32_t count = file ? damaged_pack_detail::EntryCount(file) : 0;
    for (const int entry : entries) {
        if (entry < 0 || static_cast<std::uint32_t>(entry) >= count) return false;
        if (!damaged_pack_detail::Damage(file, static_cast<std::uint32_t>(entry))) return false;
    }
    return static_cast<bool>(file.flush());
}

// Every entry of the pack.
inline bool DamageAllPackEntries(const std::filesystem::path& pack) {
    std::fstream file(pack, std::ios::in | std::ios::out | std::ios::binary);
    const std::uint32_t count = file ? damaged_pack_detail::EntryCount(file) : 0;
    if (count == 0) return false;
    for (std::uint32_t entry = 0; entry < count; ++entry)
        if (!damaged_pack_detail::Damage(file, entry)) return false;
    return static_cast<bool>(file.flush());
}

// A game folder at `folder` whose files are links to those of `from`, except the files named in
// `copied` (as the game spells them, letter case included), which are copies to be damaged.
inline bool LinkGameFolder(const std::filesystem::path& from, const std::filesystem::path& folder,
                           std::initializer_list<std::string_view> copied) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    for (const auto& file : std::filesystem::directory_iterator(from, error)) {
        const std::string name = file.path().filename().string();
        bool copy = false;
        for (const std::string_view c : copied)
            copy = copy || name == c;
        if (copy)
            std::filesystem::copy_file(file.path(), folder / name, error);
        else
            std::filesystem::create_symlink(file.path(), folder / name, error);
        if (error) return false;
    }
    return !error;
}

}  // namespace nv7::test
