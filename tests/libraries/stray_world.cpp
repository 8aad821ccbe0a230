// A world data library that loads but whose town look-up answers an address where no record
// lies, as a damaged library's code may: reading the record stops whoever reads it.
#include <cstdint>

namespace {

const std::uint8_t kRecord[132] = {};

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* GetFixTownProc(std::int32_t index) {
    if (index == 3) return reinterpret_cast<const void*>(std::uintptr_t{16});
    return index >= 0 && index < 97 ? kRecord : nullptr;
}
