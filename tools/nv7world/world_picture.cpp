#include "tools/nv7world/world_picture.h"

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

void DrawWorldPlaces(RgbPicture&) {}

}  // namespace nv7::world_tool
