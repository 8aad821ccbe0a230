#pragma once
// Which picture of TownGrp.NV7 a town shows first, by the numbers alone: the town, its culture
// and whether it has grown (both degrees above 2,500); a city shows the next picture too, away
// from the quay side. Header only and edition-neutral, so that the demo-data builder writes on
// each picture the towns that show it.

#include <array>
#include <cstddef>

namespace nv7::town_pictures {

// The towns with pictures of their own, in the order of their pictures (two each: the harbour,
// then a city's streets).
inline constexpr std::array<int, 21> kOwnPictureTowns{0,  2,  5,  7,  11, 13, 15, 19, 22, 25, 29,
                                                      34, 38, 42, 47, 50, 54, 57, 58, 61, 65};

// The town's place in kOwnPictureTowns, or -1.
constexpr int OwnPictureIndex(int town) {
    for (std::size_t i = 0; i < kOwnPictureTowns.size(); ++i)
        if (kOwnPictureTowns[i] == town) return static_cast<int>(i);
    return -1;
}

// The enhanced edition's: its own, the one of the towns whose picture changes once grown, or its
// culture's.
constexpr int EnhancedFirstPicture(int town, int culture, bool developed) {
    if (const int own = OwnPictureIndex(town); own >= 0) return 3 + 2 * own;
    struct SGrowingPicture {
        int towns[2];
        int plain;
        int developed;
    };
    constexpr SGrowingPicture kGrowing[] = {{{86, 96}, 52, 53},
                                            {{87, 92}, 54, 55},
                                            {{88, 90}, 56, 57},
                                            {{89, 94}, 58, 59},
                                            {{95, 95}, 50, 39}};
    for (const SGrowingPicture& growing : kGrowing) {
        if (growing.towns[0] == town || growing.towns[1] == town)
            return developed ? growing.developed : growing.plain;
    }
    switch (culture) {
        case 8:
        case 9:
        case 12:
            return 47;
        case 10:
        case 11:
            return 46;
        case 13:
        case 14:
        case 15:
            return 48;
        case 16:
            return 49;
        case 18:
            return 50;
        case 19:
        case 20:
            return 51;
        default:
            return 45;
    }
}

// The base edition numbers its pictures by its own table: two for each town with pictures of its
// own, one shared by each range of towns, and one for every other town.
constexpr int BaseFirstPicture(int town) {
    if (const int own = OwnPictureIndex(town); own >= 0) return 2 * own;
    struct SSharedPicture {
        int first;
        int last;
        int picture;
    };
    constexpr SSharedPicture kSharedPictures[] = {
        {32, 33, 43}, {35, 37, 43}, {72, 75, 43}, {23, 24, 44}, {26, 28, 44}, {39, 41, 44},
        {76, 76, 44}, {43, 46, 45}, {48, 49, 45}, {51, 53, 45}, {77, 84, 45}, {55, 56, 46},
        {85, 85, 46}, {59, 60, 47}, {62, 64, 48}, {66, 71, 48}};
    constexpr int kOtherTownsPicture = 42;
    for (const SSharedPicture& shared : kSharedPictures)
        if (town >= shared.first && town <= shared.last) return shared.picture;
    return kOtherTownsPicture;
}

}  // namespace nv7::town_pictures
