#include "tools/nv7world/world_picture.h"

#include <algorithm>

namespace nv7::world_tool {

RgbPicture DrawWorldMap(const COceanMapData& map) {
    RgbPicture picture(ocean_map::kWidth, ocean_map::kHeight);
    for (int y = 0; y < ocean_map::kHeight; ++y) {
        for (int x = 0; x < ocean_map::kWidth; ++x) {
            const std::uint16_t cell = map.GetCell(x, y);
            const std::uint32_t colour = COceanMapData::IsOpenSea(cell) ? kSeaColour
                                         : COceanMapData::IsCoast(cell) ? kCoastColour
                                                                        : kLandColour;
            picture.Set(x, y, colour);
        }
    }
    return picture;
}

RgbPicture DrawWorldMapRegion(const COceanMapData& map, const MapRegion& region, int scale) {
    const RgbPicture whole = DrawWorldMap(map);
    auto cellX = [](double longitude) {
        return static_cast<int>(ocean_map::MapXFromLongitude(longitude)) / ocean_map::kCellSize;
    };
    auto cellY = [](double latitude) {
        return static_cast<int>(ocean_map::MapYFromLatitude(latitude)) / ocean_map::kCellSize;
    };
    const int x0 = cellX(region.west);
    const int y0 = std::max(0, cellY(region.north));
    const int width = std::clamp(cellX(region.east) - x0 + 1, 1, ocean_map::kWidth);
    const int height = std::clamp(std::min(ocean_map::kHeight - 1, cellY(region.south)) - y0 + 1, 1,
                                  ocean_map::kHeight);
    scale = std::clamp(scale, 1, 16);
    RgbPicture picture(width * scale, height * scale);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int sx =
                ((x0 + x / scale) % ocean_map::kWidth + ocean_map::kWidth) % ocean_map::kWidth;
            const int sy = std::min(ocean_map::kHeight - 1, y0 + y / scale);
            const std::uint8_t* p =
                &whole.pixels[(static_cast<std::size_t>(sy) * whole.width + sx) * 3];
            picture.Set(x, y, (p[0] << 16) | (p[1] << 8) | p[2]);
        }
    }
    return picture;
}

void DrawWorldPlaces(RgbPicture&) {}

}  // namespace nv7::world_tool
