// The system data file is outside input: any bytes are either taken whole or leave the
// defaults, and every accessor stays inside the record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "world/save_header.h"
#include "world/system_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nv7;
    SSystemData record;
    const std::span<const std::uint8_t> image(data, size);
    const bool taken = record.Accept(image);
    if (taken != (size == SSystemData::kSize && SignatureMatches(image, kSaveLayout))) {
        __builtin_trap();
    }
    int sink = record.GetMusicVolume() + record.GetSoundVolume() + record.GetDisplayMode() +
               record.GetPortraitPoints() + record.AnyHeroCleared() + record.AllFairClears();
    for (int n = -1; n <= 256; ++n) {
        sink +=
            record.HasItem(n) + record.HasRuin(n) + record.HasPortrait(n) + record.HasPicture(n);
    }
    record.SpendPortraitPoints(sink);
    if (record.GetPortraitPoints() < 0) __builtin_trap();
    record.InitVolumesFromMixer(data != nullptr && size > 0 ? data[0] : 0, 9);
    if (record.GetMusicVolume() < 0 || record.GetMusicVolume() > 7) __builtin_trap();
    return 0;
}
