/*
 * Turns an 8-bit heading step by step towards a course, the shorter way round, and swings a sail
 * angle while keeping it out of 64..192.
 */
#include "sea/ship_steering.h"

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
    // A course exactly opposite, 128 away, is reached by counting up.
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
    int turned = static_cast<std::uint8_t>(angle + delta);
    // A result inside the sector jumps across by 127 and lands outside it: 60 + 12 = 72 becomes
    // -55, stored as 201.
    if (turned >= kSternSectorFrom && turned <= kSternSectorTo)
        turned = turned >= 128 ? turned + kAcrossStern : turned - kAcrossStern;
    return static_cast<std::uint8_t>(turned);
}

}  // namespace nv7
