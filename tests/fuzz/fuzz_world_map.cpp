// World.dat is outside data: a grid of any content must answer every query without reading out
// of bounds, and a file of the wrong size must be refused.
//
// The queries look some 70 cells about their place at most, so the input's cells go into a
// region of 128 x 128 cells of a grid loaded once (open sea elsewhere), at a place the input
// chooses (so that the date line and the poles are reached), and are taken out again afterwards:
// an input costs its region, not the 6.25 MB grid. Input: 16 bytes of query words (place,
// direction, distance, fine position), then the region's cell words, repeated to fill it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sea/view/ocean_map_data.h"

namespace {

constexpr int kRegion = 128;
constexpr std::size_t kRegionCells = static_cast<std::size_t>(kRegion) * kRegion;
constexpr std::uint16_t kOpenSea = 0;

nv7::COceanMapData& Grid() {
    static nv7::COceanMapData map;
    if (!map.IsLoaded()) {
        std::vector<std::uint16_t> sea(nv7::ocean_map::kCellCount, kOpenSea);
        if (map.LoadCells(sea) != 1) __builtin_trap();
    }
    return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        nv7::COceanMapData file;
        if (file.LoadFromBytes({data, size}) != (size == nv7::ocean_map::kFileSize ? 1 : 0))
            __builtin_trap();
    }
    if (size < 18) return 0;
    auto word = [&](int i) {
        return static_cast<std::int32_t>(data[4 * i] | (data[4 * i + 1] << 8) |
                                         (data[4 * i + 2] << 16) |
                                         (static_cast<std::uint32_t>(data[4 * i + 3]) << 24));
    };

    // The region's corner: anywhere, partly off the map northwards or southwards too.
    const int left = static_cast<int>(static_cast<std::uint32_t>(word(0)) % nv7::ocean_map::kWidth);
    const int top = static_cast<int>(static_cast<std::uint32_t>(word(1)) %
                                     (nv7::ocean_map::kHeight + kRegion)) -
                    kRegion / 2;
    static std::vector<std::uint16_t> region(kRegionCells);
    const std::size_t words = (size - 16) / 2;
    for (std::size_t i = 0; i < kRegionCells; ++i) {
        const std::size_t at = 16 + 2 * (i % words);
        region[i] = static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
    }
    nv7::COceanMapData& map = Grid();
    if (map.ReplaceRegion(left, top, kRegion, kRegion, region) != 1) __builtin_trap();

    // Queries within 40 cells of the region's middle.
    constexpr int kCell = nv7::ocean_map::kCellSize;
    const int x = (left + kRegion / 2) * kCell + word(2) % (40 * kCell);
    const int y = (top + kRegion / 2) * kCell + word(3) % (40 * kCell);
    map.IsBlocked(x, y);
    map.IsNearCoast(x, y);
    map.IsClearOfLand(x, y);
    int outX = 0;
    int outY = 0;
    map.PlaceInDirection(x, y, outX, outY, word(2) % 10 - 1, word(3) % 64);
    std::int32_t fineX = x * 128 + word(2) % 128;
    std::int32_t fineY = y * 128 + word(3) % 128;
    map.SnapToCoastCentre(fineX, fineY);
    nv7::STileRect rect;
    int coast = 0;
    nv7::COceanMapData::GetTileRect(rect, region[0], coast);

    // The grid is open sea again for the next input.
    static const std::vector<std::uint16_t> sea(kRegionCells, kOpenSea);
    if (map.ReplaceRegion(left, top, kRegion, kRegion, sea) != 1) __builtin_trap();
    return 0;
}
