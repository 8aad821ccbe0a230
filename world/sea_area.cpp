#include "world/sea_area.h"

#include "world/town/village_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr std::int32_t N = kSeaAreaNone;

// Rectangles on the equirectangular world map (x 20000 the prime meridian, y 10000 the
// equator, 111.1 units a degree).
const SSeaArea kSeaAreas[8] = {
    {"北海", 19200, 2720, 22880, 5120, {N, N, N, N, 1, 6, N, N}},
    {"地中海", 17760, 3840, 24320, 8160, {0, N, N, N, 2, N, 6, N}},
    {"非洲", 16640, 8000, 26368, 14400, {1, 3, N, N, N, N, N, 6}},
    {"印度洋", 24320, 5920, 31360, 10560, {N, N, N, 4, N, 2, N, N}},
    {"東南亞", 30560, 8000, 35200, 11200, {5, N, N, N, N, N, N, 3}},
    {"東亞", 31360, 5056, 35840, 8000, {N, N, N, N, 4, N, N, N}},
    {"新大陸", 7040, 5200, 16640, 11520, {N, 0, 1, 2, N, N, N, N}},
    {"全世界", 0, 0, 40000, 20000, {N, N, N, N, N, N, N, N}},
};

// Overlapping rectangles go to the area tested first: the North Sea before the Mediterranean,
// the Mediterranean before Africa, the Indian Ocean before Africa and Southeast Asia.
constexpr int kSearchOrder[7] = {0, 1, 3, 2, 4, 5, 6};

}  // namespace

const SSeaArea* GetSeaArea(int area) {
    return area >= 0 && area < kSeaAreaWholeWorld ? &kSeaAreas[area] : nullptr;
}

const SSeaArea* GetSeaAreaRecord(int area) {
    return area >= 0 && area <= kSeaAreaWholeWorld ? &kSeaAreas[area] : nullptr;
}

int FindSeaAreaAt(std::int32_t x, std::int32_t y) {
    for (int area : kSearchOrder) {
        if (kSeaAreas[area].Contains(x, y)) return area;
    }
    return kSeaAreaNone;
}

std::vector<SMapCover> UnknownVillageCovers() {
    std::vector<SMapCover> covers;
    const CVillageElement& villages = GetVillageTable();
    for (int v = 0; v < CVillageElement::kCount; ++v) {
        if (villages.IsKnown(v)) continue;
        for (int which = 0; which < 2; ++which) {
            SMapCover cover;
            if (villages.GetVillage(v).GetMapCover(which, cover.at, cover.size))
                covers.push_back(cover);
        }
    }
    return covers;
}

}  // namespace nv7
