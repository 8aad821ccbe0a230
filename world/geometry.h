#pragma once
// The world map's geometry in integers: map units (40000 x 20000, wrapping east-west), fine
// units of 1/128 map unit for battle units, byte angles (256 to a turn, 0 north, clockwise) with
// their sine table, distances, directions and the latitude and longitude of a position.

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace nv7 {

inline constexpr std::int32_t kMapWidth = 40000;
inline constexpr std::int32_t kMapHeight = 20000;
inline constexpr std::int32_t kFineScale = 128;
inline constexpr std::int32_t kFineMapWidth = kMapWidth * kFineScale;    // 5,120,000
inline constexpr std::int32_t kFineMapHeight = kMapHeight * kFineScale;  // 2,560,000

struct SWorldPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    // Adds a fine-unit offset to a fine position; x comes back into 0..5,119,999 once.
    SWorldPoint MoveFine(SWorldPoint offset);

    friend bool operator==(const SWorldPoint&, const SWorldPoint&) = default;
};

// A byte angle: 0 north (towards smaller y), 64 east, 128 south, 192 west.
struct SDirection {
    std::uint8_t value = 0;

    // Sine and cosine in 1/256.
    int Sin() const;
    int Cos() const;
};

// Entry i = 256 * sin(i * 2 pi / 256), rounded, for i = 0..64.
int SineTableEntry(int i);

// Brings a map position back into range once (x by 40000, y by 20000). Inline: every fleet at
// sea comes through it on every tick.
inline SWorldPoint WrapMapPosition(SWorldPoint p) {
    if (p.x < 0) {
        p.x += kMapWidth;
    } else if (p.x > kMapWidth - 1) {
        p.x -= kMapWidth;
    }
    if (p.y < 0) {
        p.y += kMapHeight;
    } else if (p.y >= kMapHeight) {
        p.y -= kMapHeight;
    }
    return p;
}

// Offset from a to b, x the short way across the wrap (-20000..20000). Inline: the fleets ask
// for it on every tick.
inline SWorldPoint MapDelta(SWorldPoint a, SWorldPoint b) {
    const auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
    };
    std::int32_t dx = clamp(static_cast<std::int64_t>(b.x) - a.x);
    if (dx < -kMapWidth / 2)
        dx += kMapWidth;
    else if (dx > kMapWidth / 2)
        dx -= kMapWidth;
    return {dx, clamp(static_cast<std::int64_t>(b.y) - a.y)};
}
// The same in fine units.
SWorldPoint FineDelta(SWorldPoint a, SWorldPoint b);
// n / d truncated towards zero (d not 0), in 32 bits when both fit: the same quotient at a
// fraction of the cost of a 64-bit division, which the step and heading of every fleet at sea
// need on every tick.
inline std::int64_t DivideTruncating(std::int64_t n, std::int64_t d) {
    const auto fits = [](std::int64_t v) { return v > INT32_MIN && v <= INT32_MAX; };
    if (fits(n) && fits(d)) return static_cast<std::int32_t>(n) / static_cast<std::int32_t>(d);
    return n / d;
}
// |dx| (taken the short way) and |dy| between two map positions.
SWorldPoint AbsoluteMapDelta(SWorldPoint a, SWorldPoint b);

// Encounter distance class of two map positions: 0 touching, 1 and 2 near, 3 far (the base
// edition has 0, 1 and 2). When distance is given it receives the straight distance.
int GetProximityClass(SWorldPoint a, SWorldPoint b, std::int32_t* distance = nullptr);

inline std::int64_t VectorLengthSq(SWorldPoint o) {
    return static_cast<std::int64_t>(o.x) * o.x + static_cast<std::int64_t>(o.y) * o.y;
}
std::int64_t FineVectorLengthSq(SWorldPoint offset);

// x = length * sin / 256, y = -(length * cos) / 256, truncated toward zero.
SWorldPoint VectorFromDirection(SDirection direction, std::int32_t length);
SWorldPoint MapVectorFromDirection(SDirection direction, std::int32_t length);

SDirection DirectionOfVector(SWorldPoint offset);
// The same, given a guess at the vector's length (see IntSqrtNear): a fleet's heading to the end
// of its leg, whose remaining length it knows within a unit or two.
SDirection DirectionOfVector(SWorldPoint offset, std::uint32_t lengthGuess);
SDirection DirectionOfFineVector(SWorldPoint offset);

SWorldPoint RotatePointAround(SWorldPoint point, SWorldPoint centre, SDirection direction);

// Integer square root of value * scale^2 by Newton's method (scale 0 counts as 1). Values too
// large for 32 bits are clamped to the largest result.
std::uint32_t IntSqrtScaled(std::uint64_t value, std::uint32_t scale);
inline std::uint32_t IntSqrt(std::uint64_t value, std::uint32_t scale = 1) {
    // The fleets' distances and headings, inline: below 2^52 the rounded floating root never
    // reaches the next whole number (its gap to it is wider than half a unit in the last place),
    // so its whole part is the answer as it stands.
    constexpr std::uint64_t kExactBelow = std::uint64_t{1} << 52;
    if (scale <= 1 && value < kExactBelow)
        return static_cast<std::uint32_t>(
            std::sqrt(static_cast<double>(static_cast<std::int64_t>(value))));
    return IntSqrtScaled(value, scale);
}
// IntSqrt(value) from a guess at it: when the guess is the answer or one off it, a few
// multiplications confirm it at less than the cost of the root; otherwise the root is taken.
inline std::uint32_t IntSqrtNear(std::uint64_t value, std::uint32_t guess) {
    constexpr std::uint64_t kLargestGuess = std::uint64_t{1} << 31;
    if (guess == 0 || guess >= kLargestGuess) return IntSqrt(value);
    const std::uint64_t below = guess - 1;
    const std::uint64_t above = std::uint64_t{guess} + 1;
    const std::uint64_t beyond = above + 1;
    // below^2 <= value < beyond^2: the root is below, guess or above.
    if (below * below <= value && value < beyond * beyond) {
        if (value >= above * above) return static_cast<std::uint32_t>(above);
        if (value >= std::uint64_t{guess} * guess) return guess;
        return static_cast<std::uint32_t>(below);
    }
    return IntSqrt(value);
}
// Integer square root of value * 65536.
std::uint32_t IntSqrt16_16(std::uint32_t value);

// Whole degrees: latitude negative in the north, longitude negative in the west.
void WorldToLatLong(SWorldPoint position, int* longitude, int* latitude);
// "北緯  35°東經 139°" style text of a map position.
std::string FormatLatLong(SWorldPoint position);

}  // namespace nv7
