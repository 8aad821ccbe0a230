// A world data library that answers only the town look-up, for the tests of a library that
// lacks exports.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) const void* GetFixTownProc(std::int32_t index) {
    static const std::uint8_t record[132] = {7};
    return index == 0 ? record : nullptr;
}
