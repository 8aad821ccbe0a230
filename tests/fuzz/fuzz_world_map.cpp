// World.dat is outside data: a grid of any content must answer every query without reading out
// of bounds, and a file of the wrong size must be refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sea/ocean_map_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nv7::COceanMapData map;
    if (map.LoadFromBytes({data, size}) != 0 && size != nv7::ocean_map::kFileSize) __builtin_trap();
    if (size < 16) return 0;

    // The input's words, repeated over the whole grid, after 16 bytes of query positions.
    static std::vector<std::uint16_t> cells(nv7::ocean_map::kCellCount);
    const std::size_t words = (size - 16) / 2;
    if (words == 0) return 0;
    const std::size_t first = words < cells.size() ? words : cells.size();
    for (std::size_t i = 0; i < first; ++i) {
        cells[i] = static_cast<std::uint16_t>(data[16 + 2 * i] | (data[17 + 2 * i] << 8));
    }
    for (std::size_t filled = first; filled < cells.size();) {
        const std::size_t n = filled < cells.size() - filled ? filled : cells.size() - filled;
        std::copy(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(n),
                  cells.begin() + static_cast<std::ptrdiff_t>(filled));
        filled += n;
    }
    if (map.LoadCells(cells) != 1) __builtin_trap();

    auto word = [&](int i) {
        return static_cast<std::int32_t>(data[4 * i] | (data[4 * i + 1] << 8) |
                                         (data[4 * i + 2] << 16) |
                                         (static_cast<std::uint32_t>(data[4 * i + 3]) << 24));
    };
    const std::int32_t x = word(0) % 60000 - 10000;
    const std::int32_t y = word(1) % 30000 - 5000;
    map.IsBlocked(x, y);
    map.IsNearCoast(x, y);
    map.IsClearOfLand(x, y);
    int outX = 0;
    int outY = 0;
    map.PlaceInDirection(x, y, outX, outY, word(2) % 10 - 1, word(3) % 64);
    std::int32_t fineX = word(2);
    std::int32_t fineY = word(3);
    map.SnapToCoastCentre(fineX, fineY);
    nv7::STileRect rect;
    int coast = 0;
    nv7::COceanMapData::GetTileRect(rect, cells[0], coast);
    return 0;
}
