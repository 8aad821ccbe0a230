// The system data savedata.nv7 is outside input. A file of any content is read as the program
// reads it: its first 256 bytes are taken when they carry the signature, else the defaults stay.
// Whatever was taken answers every accessor inside its ranges, keeps them through every setter,
// and is taken back whole as the writer stores it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_folders.h"
#include "world/save/save_header.h"
#include "world/save/system_data.h"

namespace {

const nv7::fuzz::ProcessFolders& Folders() {
    static const nv7::fuzz::ProcessFolders folders("sysdata");
    return folders;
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

    SSystemData accepted;
    const bool whole = size == SSystemData::kSize && nv7::SignatureMatches(image, nv7::kSaveLayout);
    Check(accepted.Accept(image) == whole);

    // Through the file, as the program reads it.
    if (!nv7::fuzz::WriteInput(Folders().user / nv7::kSystemDataFileName, data, size)) return 0;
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
