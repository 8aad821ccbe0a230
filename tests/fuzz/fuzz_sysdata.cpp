// The system data savedata.nv7 is outside input. A file of any content is read as the program
// reads it: its first 256 bytes are taken when they carry the signature, else the defaults stay.
// Whatever was taken answers every accessor inside its ranges, keeps them through every setter,
// and is taken back whole as the writer stores it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <system_error>

#include "platform/folders.h"
#include "world/save_header.h"
#include "world/system_data.h"

namespace {

// A user data folder of this process's own, removed at exit.
struct TempUserFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("nv7_fuzz_sysdata_" + std::to_string(std::random_device{}()));
    TempUserFolder() {
        std::filesystem::create_directories(path / "game");
        std::filesystem::create_directories(path / "user");
        nv7::platform::SetGameFolder(path / "game");
        nv7::platform::SetUserDataFolder(path / "user");
    }
    ~TempUserFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& UserFolder() {
    static const TempUserFolder folder;
    return folder.path;
}

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

// Every accessor stays in its range.
int ReadEverything(const nv7::SSystemData& record) {
    Check(record.GetMusicVolume() >= 0 && record.GetMusicVolume() <= 7);
    Check(record.GetSoundVolume() >= 0 && record.GetSoundVolume() <= 7);
    Check(record.GetPortraitPoints() >= 0 && record.GetPortraitPoints() <= 0xFFFF);
    int sink = record.GetDisplayMode() + record.IsMusicOn() + record.IsSoundOn() +
               record.ClearedHeroes() + record.FairClearedHeroes() + record.AnyHeroCleared() +
               record.AllHeroesCleared() + record.AnyFairClear() + record.AllFairClears();
    for (int n = -1; n <= 256; ++n) {
        sink +=
            record.HasItem(n) + record.HasRuin(n) + record.HasPortrait(n) + record.HasPicture(n);
    }
    return sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using nv7::SSystemData;
    const std::span<const std::uint8_t> image(data, size);
    const auto& user = UserFolder();

    SSystemData accepted;
    const bool whole = size == SSystemData::kSize && nv7::SignatureMatches(image, nv7::kSaveLayout);
    Check(accepted.Accept(image) == whole);

    // Through the file, as the program reads it: a plain write (the saving path's flush to disk
    // would make every run wait on the disk).
    {
        std::ofstream out(user / "user" / "savedata.nv7", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) return 0;
    }
    nv7::ReadSystemData();
    SSystemData& record = nv7::GetSystemData();
    SSystemData expected;
    if (size >= SSystemData::kSize) expected.Accept(image.first(SSystemData::kSize));
    Check(record.Raw() == expected.Raw());
    if (whole) Check(record.Raw() == accepted.Raw());

    int sink = ReadEverything(record);
    for (int hero = -1; hero <= 16; ++hero) {
        record.UnlockHeroPortraits(hero);
        record.SetHeroCleared(hero, hero % 2 == 0);
    }
    record.InitVolumesFromMixer(size > 0 ? data[0] - 128 : 0, 9);
    record.SetMusicVolume(sink);
    record.SetSoundVolume(-sink);
    record.AddPortraitPoints(sink);
    record.SpendPortraitPoints(sink * 3);
    record.SetItem(sink % 300);
    record.SetRuin(sink % 40);
    record.SetPicture(sink % 120);
    ReadEverything(record);

    // What the record holds now is a record the reader takes back whole (the setters never
    // touch the signature). Checked in memory: the writer's flush to disk would make every run
    // wait on the disk.
    SSystemData again;
    Check(again.Accept(record.Raw()) && again.Raw() == record.Raw());
    return 0;
}
