/*
 * Works out turns in steps of 1/256 of a circle, where 0 is north and 64 is east. The functions
 * keep no state; sums are cut to eight bits so that they wrap past north.
 */
#include "sea/ocean/ship_steering.h"

namespace nv7 {

namespace {

constexpr int kSternSectorFrom = 64;
constexpr int kSternSectorTo = 192;
constexpr int kAcrossStern = 127;

}  // namespace

int GetTurnRate(int sizeClass) {
    if (sizeClass == 0) return 12;
    if (sizeClass == 1) return 4;
    return 2;
}

int TurnHeadingTowards(std::uint8_t& heading, int course, int steps) {
    const std::uint8_t target = static_cast<std::uint8_t>(course);
    // The eight-bit difference picks the shorter way: from 250 to 10 it is 16, so the heading goes
    // forward, and 12 steps end on 6. An exact half turn goes forward.
    const int direction = static_cast<std::uint8_t>(target - heading) <= 128 ? 1 : -1;
    int turned = 0;
    for (int i = 0; i < steps && heading != target; ++i) {
        heading = static_cast<std::uint8_t>(heading + direction);
        turned += direction;
    }
    return turned;
}

std::uint8_t TurnSailAngle(std::uint8_t angle, int delta) {
    if (delta == 0) return angle;
    // From 60, a delta of 10 gives 70, inside the stern sector, and comes out as 70 - 127 = -57,
    // stored as 199. From 196, a delta of -10 gives 186 and comes out as 57.
    int turned = static_cast<std::uint8_t>(angle + delta);
    if (turned >= kSternSectorFrom && turned <= kSternSectorTo)
        turned = turned >= 128 ? turned + kAcrossStern : turned - kAcrossStern;
    return static_cast<std::uint8_t>(turned);
}

int SteeringTarget(std::uint32_t keys, int presentHeading) {
    switch (keys & kSteeringKeys) {
        case 0x10:
            return 0;
        case 0x30:
            return 32;
        case 0x20:
            return 64;
        case 0x60:
            return 96;
        case 0x40:
            return 128;
        case 0xC0:
            return 160;
        case 0x80:
            return 192;
        case 0x90:
            return 224;
        default:
            return presentHeading;
    }
}

}  // namespace nv7
