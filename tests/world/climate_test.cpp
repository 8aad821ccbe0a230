#include "world/climate.h"

#include <gtest/gtest.h>

namespace nv7 {
namespace {

SWorldPoint At(double longitude, double latitude) {
    return {static_cast<std::int32_t>(20000 + longitude * 111.1),
            static_cast<std::int32_t>(10000 - latitude * 111.1)};
}

// Compass points in sixteenths of a turn, the way the air or water moves.
constexpr int kNorth = 0;
constexpr int kNorthEast = 2;
constexpr int kEast = 4;
constexpr int kSouthWest = 10;
constexpr int kWest = 12;
constexpr int kNorthWest = 14;

// How far a cell's direction lies from a compass point, in sixteenths (0-8).
int Off(const SClimateCell& cell, int sixteenths) {
    const int d = (cell.direction.value / 16 - sixteenths + 16) % 16;
    return d > 8 ? 16 - d : d;
}

// The climate carries a ship the way the seas of the age of sail did, in the map's directions
// (0 towards the top of the map, the way the air or water moves): a grid turned upside down or
// naming where a wind comes from would send it the wrong way.
TEST(Climate, TheSeasOfTheAgeOfSail) {
    struct Case {
        const char* where;
        double longitude, latitude;
        int grid;     // 0 wind in January, 1 wind in July, 2 current
        int towards;  // within two sixteenths
        int minStrength;
    };
    const Case cases[] = {
        {"north-east trades off Cape Verde", -30, 20, 0, kSouthWest, 3},
        {"north-east trades in summer", -40, 15, 1, kSouthWest, 3},
        {"south-east trades off Brazil", -25, -15, 1, kNorthWest, 3},
        {"westerlies of the North Atlantic in winter", -30, 50, 0, kNorthEast, 5},
        {"roaring forties", 60, -45, 0, kEast, 5},
        {"roaring forties in the southern winter", 60, -45, 1, kEast, 6},
        {"north-east monsoon in the Arabian Sea", 65, 15, 0, kSouthWest, 3},
        {"south-west monsoon in the Arabian Sea", 65, 15, 1, kNorthEast, 4},
        {"north-east monsoon in the South China Sea", 112, 14, 0, kSouthWest, 4},
        {"south-west monsoon in the South China Sea", 112, 14, 1, kNorthEast, 3},
        {"Gulf Stream off Cape Hatteras", -75, 36, 2, kNorthEast, 6},
        {"Kuroshio south of Japan", 140, 34, 2, kNorthEast, 5},
        {"Agulhas current", 30, -30, 2, kSouthWest, 4},
        {"Benguela current", 13, -22, 2, kNorthWest, 2},
        {"Humboldt current", -77, -20, 2, kNorth, 2},
        {"North Equatorial current", -50, 15, 2, kWest, 2},
        {"West Wind Drift", 100, -50, 2, kEast, 3},
    };
    for (const Case& c : cases) {
        const SWorldPoint p = At(c.longitude, c.latitude);
        const SClimateCell cell =
            c.grid == 2 ? CClimate::GetCurrentAt(p) : CClimate::GetWindAt(p, c.grid == 0 ? 0 : 6);
        EXPECT_LE(Off(cell, c.towards), 2) << c.where;
        EXPECT_GE(cell.strength, c.minStrength) << c.where;
    }
}

TEST(Climate, DoldrumsAndHorseLatitudesAreWeak) {
    for (int month : {0, 6}) {
        EXPECT_LE(CClimate::GetWindAt(At(-25, 1), month).strength, 1) << month;
        EXPECT_LE(CClimate::GetWindAt(At(-100, 0), month).strength, 1) << month;
    }
    EXPECT_LE(CClimate::GetWindAt(At(-40, 36), 6).strength, 2);   // the Azores high in summer
    EXPECT_LE(CClimate::GetWindAt(At(-20, -29), 6).strength, 2);  // the St Helena high in winter
}

}  // namespace
}  // namespace nv7
