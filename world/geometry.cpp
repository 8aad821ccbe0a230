/*
 * Turns offsets into distances and headings and headings back into offsets, in whole numbers. A
 * heading is found from an offset's length and cosine, looked up in a table built at compile time
 * from the same sine table that VectorFromDirection and RotatePointAround use. Differences and
 * products are worked out in 64 bits and clamped to 32 on the way out. Nothing here keeps state
 * between calls.
 */
#include "world/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "edition/edition.h"

namespace nv7 {
namespace {

constexpr std::array<int, 65> kSineTable = {
    0,   6,   13,  19,  25,  31,  38,  44,  50,  56,  62,  68,  74,  80,  86,  92,  98,
    104, 109, 115, 121, 126, 132, 137, 142, 147, 152, 157, 162, 167, 172, 177, 181, 185,
    190, 194, 198, 202, 206, 209, 213, 216, 220, 223, 226, 229, 231, 234, 237, 239, 241,
    243, 245, 247, 248, 250, 251, 252, 253, 254, 255, 255, 256, 256, 256};

// The table holds a quarter turn and the other three are mirrored from it: 200 gives
// -kSineTable[56] = -251. The mask lets callers pass angles below 0 or past 255.
constexpr int SinOfAngle(int a) {
    a &= 0xff;
    if (a <= 64) return kSineTable[a];
    if (a <= 128) return kSineTable[128 - a];
    if (a <= 192) return -kSineTable[a - 128];
    return -kSineTable[256 - a];
}

constexpr int CosOfAngle(int a) {
    return SinOfAngle((a + 64) & 0xff);
}

// Corrects by one width at most, so d must lie within one and a half widths of 0. With the fine
// width, 5,000,000 becomes -120,000; exactly half a width keeps its sign.
std::int32_t ShortWay(std::int32_t d, std::int32_t width) {
    if (d < -width / 2) return d + width;
    if (d > width / 2) return d - width;
    return d;
}

std::int32_t ClampToInt32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

}  // namespace

int SineTableEntry(int i) {
    return i >= 0 && i <= 64 ? kSineTable[i] : 0;
}

int SDirection::Sin() const {
    return SinOfAngle(value);
}
int SDirection::Cos() const {
    return CosOfAngle(value);
}

// Changes this point and also returns it. One correction is enough only while the offset is
// shorter than the map's width: 5,119,900 + 200 comes to 100. y is neither wrapped nor held to the
// map.
SWorldPoint SWorldPoint::MoveFine(SWorldPoint offset) {
    std::int64_t nx = static_cast<std::int64_t>(x) + offset.x;
    if (nx < 0) {
        nx += kFineMapWidth;
    } else if (nx >= kFineMapWidth) {
        nx -= kFineMapWidth;
    }
    x = ClampToInt32(nx);
    y = ClampToInt32(static_cast<std::int64_t>(y) + offset.y);
    return *this;
}

SWorldPoint FineDelta(SWorldPoint a, SWorldPoint b) {
    return {ShortWay(ClampToInt32(static_cast<std::int64_t>(b.x) - a.x), kFineMapWidth),
            ClampToInt32(static_cast<std::int64_t>(b.y) - a.y)};
}

SWorldPoint AbsoluteMapDelta(SWorldPoint a, SWorldPoint b) {
    std::int64_t dx = std::llabs(static_cast<std::int64_t>(b.x) - a.x);
    // x 100 and 39,900 lie 39,800 apart, so 200 by the short way. Positions more than a map's
    // width apart would make this negative, hence the second llabs.
    if (dx > kMapWidth / 2) dx = kMapWidth - dx;
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(b.y) - a.y);
    return {ClampToInt32(std::llabs(dx)), ClampToInt32(dy)};
}

int GetProximityClass(SWorldPoint a, SWorldPoint b, std::int32_t* distance) {
    const SWorldPoint d = AbsoluteMapDelta(a, b);
    if (distance != nullptr) {
        *distance =
            static_cast<std::int32_t>(IntSqrt(static_cast<std::uint64_t>(VectorLengthSq(d)), 1));
    }
    if (d.x < 96 && d.y < 96) return 0;
    if constexpr (edition::kIsBase) {
        return d.x >= 192 || d.y >= 192 ? 2 : 1;
    } else {
        // Here the axes count differently: once x is under 192, y alone decides. (150, 50) is
        // class 1, (50, 150) class 2 and (50, 200) class 3.
        if (d.x >= 192) return 3;
        if (d.y < 128) return 1;
        if (d.y < 192) return 2;
        return 3;
    }
}

// The result is in squared map units. Each part is truncated first, so an offset under 128 fine
// units both ways counts as 0.
std::int64_t FineVectorLengthSq(SWorldPoint o) {
    return VectorLengthSq({o.x / kFineScale, o.y / kFineScale});
}

SWorldPoint VectorFromDirection(SDirection direction, std::int32_t length) {
    const std::int64_t sx = static_cast<std::int64_t>(length) * direction.Sin();
    const std::int64_t cy = static_cast<std::int64_t>(length) * direction.Cos();
    // y is negated because north is towards smaller y. Length 100 at direction 32 gives 18100 /
    // 256 = 70, so (70, -70).
    return {ClampToInt32(sx / 256), ClampToInt32(-cy / 256)};
}

SWorldPoint MapVectorFromDirection(SDirection direction, std::int32_t length) {
    return VectorFromDirection(direction, length);
}

namespace {

// The direction whose cosine is nearest the target (-256..256, the cosine in 1/256), found by
// bisection over the cosine table within 0..128 (east of north) or 128..256 (west of it).
constexpr int AngleOfCosine(std::int64_t target, bool east) {
    // The cosine falls from 0 to 128 and rises from 128 to 256, so each half can be bisected, with
    // the comparison turned round for the west.
    int low = east ? 0 : 128;
    int high = east ? 128 : 256;
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        const int c = CosOfAngle(mid);
        // The first angle met with the exact cosine wins. Angles 0, 1 and 2 all have cosine 256,
        // and the eastern search for 256 ends on 2.
        if (c == target) return mid;
        const bool answerBelowMid = east ? c < target : c > target;
        if (answerBelowMid) {
            high = mid;
        } else {
            low = mid;
        }
    }
    const auto gap = [target](int angle) {
        const std::int64_t d = CosOfAngle(angle) - target;
        return d < 0 ? -d : d;
    };
    // Without an exact match the nearer neighbour is taken, and low on a tie: target 3 ends
    // between 63 (cosine 6) and 64 (cosine 0) and gives 63.
    return (gap(high) < gap(low) ? high : low) & 0xff;
}

// The bisection's answers for every cosine, worked out when the program is compiled: the fleets
// ask for directions on every tick.
struct SCosineAngles {
    // Row 0 is for the west and row 1 for the east; the column is the cosine plus 256.
    std::array<std::array<std::uint8_t, 513>, 2> angles{};
    constexpr SCosineAngles() {
        for (int east = 0; east < 2; ++east)
            for (int c = -256; c <= 256; ++c)
                angles[static_cast<std::size_t>(east)][static_cast<std::size_t>(c + 256)] =
                    static_cast<std::uint8_t>(AngleOfCosine(c, east == 1));
    }
};
constexpr SCosineAngles kCosineAngles;

}  // namespace

namespace {

// The direction of a vector of the given (whole) length.
inline SDirection DirectionOfVectorOfLength(SWorldPoint o, std::int64_t len) {
    // The cosine of the direction in 1/256, to the nearest whole value.
    const std::int64_t target =
        std::clamp<std::int64_t>(DivideTruncating(len / 2 - 256 * static_cast<std::int64_t>(o.y), len),
                                 -256, 256);
    // The cosine alone cannot tell east from west, so the sign of x picks the row. For (3, -4) the
    // length is 5 and the target (2 + 1024) / 5 = 205, which gives direction 26.
    return SDirection{
        kCosineAngles.angles[o.x > 0 ? 1 : 0][static_cast<std::size_t>(target + 256)]};
}

}  // namespace

SDirection DirectionOfVector(SWorldPoint o) {
    // Must come before the division by the length: with x not 0 the length is at least 1. A zero
    // offset counts as north.
    if (o.x == 0) return SDirection{static_cast<std::uint8_t>(o.y > 0 ? 128 : 0)};
    return DirectionOfVectorOfLength(o, IntSqrt(static_cast<std::uint64_t>(VectorLengthSq(o))));
}

SDirection DirectionOfVector(SWorldPoint o, std::uint32_t lengthGuess) {
    if (o.x == 0) return SDirection{static_cast<std::uint8_t>(o.y > 0 ? 128 : 0)};
    // A poor guess costs only time, since IntSqrtNear checks it and takes the full root when it
    // fails.
    return DirectionOfVectorOfLength(
        o, IntSqrtNear(static_cast<std::uint64_t>(VectorLengthSq(o)), lengthGuess));
}

SDirection DirectionOfFineVector(SWorldPoint o) {
    // Only long offsets are cut down to map units. A short one would lose its direction: (100,
    // -50) would become (0, 0).
    if (o.x < -20000 || o.x > 20000 || o.y < -20000 || o.y > 20000) {
        o.x /= kFineScale;
        o.y /= kFineScale;
    }
    return DirectionOfVector(o);
}

// Clockwise as seen on the map, because y grows southwards: a point 10 north of the centre, turned
// by 64, lands 10 east of it.
SWorldPoint RotatePointAround(SWorldPoint p, SWorldPoint c, SDirection direction) {
    const std::int64_t cs = direction.Cos();
    const std::int64_t sn = direction.Sin();
    const std::int64_t dx = static_cast<std::int64_t>(p.x) - c.x;
    const std::int64_t dy = static_cast<std::int64_t>(p.y) - c.y;
    return {ClampToInt32(c.x + (cs * dx - sn * dy) / 256),
            ClampToInt32(c.y + (cs * dy + sn * dx) / 256)};
}

// The root comes out multiplied by scale, which keeps digits the whole root would drop: value 2
// with scale 100 gives 141.
std::uint32_t IntSqrtScaled(std::uint64_t value, std::uint32_t scale) {
    if (scale == 0) scale = 1;
    const std::uint64_t s2 = static_cast<std::uint64_t>(scale) * scale;
    // A product beyond 64 bits is clamped rather than wrapped.
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t v = value > kMax / s2 ? kMax : value * s2;
    if (v == 0) return 0;
    // The whole root: the floating root, put right by whole steps (the double is off by at
    // most one for values of 64 bits). It is what Newton's method from above ends on.
    constexpr std::uint64_t kTop = std::numeric_limits<std::uint32_t>::max();
    // The cap must come before the steps: near the top the floating root can reach 2^32, whose
    // square no longer fits in 64 bits.
    std::uint64_t r = std::min<std::uint64_t>(
        static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v))), kTop);
    while (r > 0 && r * r > v)
        --r;
    while (r < kTop && (r + 1) * (r + 1) <= v)
        ++r;
    return r > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                         : static_cast<std::uint32_t>(r);
}

// Takes a 16.16 fixed-point number to its root in the same form: 4.0 is 262144 and gives 131072,
// which is 2.0.
std::uint32_t IntSqrt16_16(std::uint32_t value) {
    return IntSqrt(static_cast<std::uint64_t>(value) * 65536u, 1);
}

// Signs are put on after the division, so degrees are cut towards 0. (35500, 6100) gives longitude
// 139 and latitude -35. Either pointer may be null.
void WorldToLatLong(SWorldPoint p, int* longitude, int* latitude) {
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(p.y) - 10000);
    std::int64_t lat = dy * 9 / 1000;
    if (p.y < 10000) lat = -lat;
    const std::int64_t dx = std::llabs(18 * static_cast<std::int64_t>(p.x) - 360000);
    std::int64_t lon = dx / 2000;
    if (p.x < 20000) lon = -lon;
    if (latitude != nullptr) *latitude = static_cast<int>(lat);
    if (longitude != nullptr) *longitude = static_cast<int>(lon);
}

std::string FormatLatLong(SWorldPoint position) {
    int longitude = 0;
    int latitude = 0;
    WorldToLatLong(position, &longitude, &latitude);
    char latDigits[16];
    char lonDigits[16];
    std::snprintf(latDigits, sizeof latDigits, "%3d", latitude < 0 ? -latitude : latitude);
    std::snprintf(lonDigits, sizeof lonDigits, "%3d", longitude < 0 ? -longitude : longitude);
    // Zero degrees read as 北 and 西, since only positive values count as south and east.
    std::string text = latitude > 0 ? "南" : "北";
    text += "緯 ";
    text += latDigits;
    text += "°";
    text += longitude > 0 ? "東" : "西";
    text += "經 ";
    text += lonDigits;
    text += "°";
    return text;
}

}  // namespace nv7
