#include "world/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "edition/edition.h"

namespace nv7 {
namespace {

TEST(Geometry, MapDeltaTakesTheShortWayAcrossTheWrap) {
    struct Case {
        std::int32_t ax, bx, dx;
    };
    const Case cases[] = {{39990, 10, 20},    {10, 39990, -20}, {0, 20000, 20000},
                          {20000, 0, -20000}, {100, 250, 150},  {0, 20001, -19999}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapDelta({c.ax, 5}, {c.bx, 9}).x, c.dx) << c.ax << "->" << c.bx;
        EXPECT_EQ(MapDelta({c.ax, 5}, {c.bx, 9}).y, 4);
    }
    EXPECT_EQ(FineDelta({kFineMapWidth - 10, 0}, {10, 0}).x, 20);
    EXPECT_EQ(AbsoluteMapDelta({39990, 100}, {10, 40}), (SWorldPoint{20, 60}));
}

TEST(Geometry, WrapsPositionsOnce) {
    EXPECT_EQ(WrapMapPosition({-5, -1}), (SWorldPoint{39995, 19999}));
    EXPECT_EQ(WrapMapPosition({40000, 20000}), (SWorldPoint{0, 0}));
    EXPECT_EQ(WrapMapPosition({39999, 19999}), (SWorldPoint{39999, 19999}));

    SWorldPoint fine{kFineMapWidth - 1, 10};
    EXPECT_EQ(fine.MoveFine({2, -20}), (SWorldPoint{1, -10}));  // y is not wrapped
    SWorldPoint west{5, 0};
    EXPECT_EQ(west.MoveFine({-10, 0}).x, kFineMapWidth - 5);
}

TEST(Geometry, ProximityClasses) {
    struct Case {
        std::int32_t dx, dy;
        int enhanced, base;
    };
    const Case cases[] = {{150, 20, 1, 1}, {20, 150, 2, 1}, {95, 95, 0, 0},   {96, 0, 1, 1},
                          {0, 200, 3, 2},  {192, 0, 3, 2},  {191, 191, 2, 1}, {0, 127, 1, 1}};
    for (const Case& c : cases) {
        const int expected = edition::kIsBase ? c.base : c.enhanced;
        // Across the wrap the distance is the same.
        EXPECT_EQ(GetProximityClass({39990, 1000}, {39990 + c.dx - 40000, 1000 + c.dy}), expected)
            << c.dx << "," << c.dy;
        EXPECT_EQ(GetProximityClass({100, 1000}, {100 + c.dx, 1000 - c.dy}), expected);
    }
    std::int32_t distance = 0;
    GetProximityClass({0, 0}, {300, 400}, &distance);
    EXPECT_EQ(distance, 500);
}

TEST(Geometry, DirectionsOfVectors) {
    EXPECT_EQ(DirectionOfVector({0, 5}).value, 128);
    EXPECT_EQ(DirectionOfVector({0, -5}).value, 0);
    EXPECT_EQ(DirectionOfVector({0, 0}).value, 0);
    EXPECT_EQ(DirectionOfVector({5, 0}).value, 64);
    EXPECT_EQ(DirectionOfVector({-5, 0}).value, 192);
    EXPECT_EQ(DirectionOfVector({100, -100}).value, 32);
    EXPECT_EQ(DirectionOfVector({-100, 100}).value, 160);
    EXPECT_EQ(DirectionOfFineVector({64 * 128 * 10, 0}).value, 64);

    // A long vector from any direction finds its way back to within one step, except near north
    // and south, where the cosine table is too flat to tell neighbours apart.
    for (int a = 0; a < 256; ++a) {
        const SDirection d{static_cast<std::uint8_t>(a)};
        const SWorldPoint v = VectorFromDirection(d, 10000);
        const int back = DirectionOfVector(v).value;
        const int diff = ((back - a) + 256) % 256;
        const int tolerance = (a % 128 < 6 || a % 128 > 122) ? 4 : 1;
        EXPECT_TRUE(diff <= tolerance || diff >= 256 - tolerance) << a << " came back as " << back;
    }
}

TEST(Geometry, SinesAndVectors) {
    EXPECT_EQ(SineTableEntry(1), 6);
    EXPECT_EQ(SineTableEntry(64), 256);
    for (int a = 0; a < 256; ++a) {
        const SDirection d{static_cast<std::uint8_t>(a)};
        const SDirection opposite{static_cast<std::uint8_t>(a + 128)};
        EXPECT_EQ(d.Sin(), -opposite.Sin()) << a;
        EXPECT_EQ(d.Cos(), SDirection{static_cast<std::uint8_t>(a + 64)}.Sin()) << a;
    }
    EXPECT_EQ(VectorFromDirection({0}, 100), (SWorldPoint{0, -100}));  // north: smaller y
    EXPECT_EQ(VectorFromDirection({64}, 100), (SWorldPoint{100, 0}));  // east
    EXPECT_EQ(VectorFromDirection({160}, 10), (SWorldPoint{-7, 7}));   // truncated toward 0
    EXPECT_EQ(MapVectorFromDirection({160}, 10), VectorFromDirection({160}, 10));
    EXPECT_EQ(RotatePointAround({110, 50}, {100, 50}, {64}), (SWorldPoint{100, 60}));
    EXPECT_EQ(FineVectorLengthSq({128 * 3, 128 * 4 + 127}), 25);
}

TEST(Geometry, IntegerSquareRoots) {
    EXPECT_EQ(IntSqrt(0), 0u);
    EXPECT_EQ(IntSqrt(1), 1u);
    EXPECT_EQ(IntSqrt(24), 4u);
    EXPECT_EQ(IntSqrt(25), 5u);
    EXPECT_EQ(IntSqrt(2, 10), 14u);
    EXPECT_EQ(IntSqrt(9, 0), 3u);  // scale 0 counts as 1
    EXPECT_EQ(IntSqrt(800000000u), 28284u);
    EXPECT_EQ(IntSqrt16_16(2), 362u);
    EXPECT_EQ(IntSqrt16_16(0), 0u);
    // Far beyond 32 bits the result is clamped, never wrapped.
    EXPECT_EQ(IntSqrt(~0ull, 0xffffffffu), 0xffffffffu);
}

TEST(Geometry, IntegerSquareRootsAreExactOnBothSidesOfEverySquare) {
    // The whole root of n^2 - 1, n^2 and n^2 + 1, for roots spread over 32 bits: the small
    // values take the floating root as it stands, the large ones put it right step by step.
    for (std::uint64_t n = 1; n < (std::uint64_t{1} << 32); n = n * 3 / 2 + 1) {
        SCOPED_TRACE(n);
        const std::uint64_t square = n * n;
        EXPECT_EQ(IntSqrt(square - 1), n - 1);
        EXPECT_EQ(IntSqrt(square), n);
        EXPECT_EQ(IntSqrt(square + 1), n);
    }
    // Either side of 2^52, where the floating root stops being exact by itself.
    for (const std::uint64_t n : {(std::uint64_t{1} << 26) - 1, std::uint64_t{1} << 26,
                                  (std::uint64_t{1} << 26) + 1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(IntSqrt(n * n - 1), n - 1);
        EXPECT_EQ(IntSqrt(n * n), n);
    }
}

TEST(Geometry, SquareRootsFromAGuessAreTheRootsWhateverTheGuess) {
    // Around every square (spread over 32 bits), with guesses right, one or two off either way
    // and far off, including the edges the confirmation cannot take.
    for (std::uint64_t n = 1; n < (std::uint64_t{1} << 32); n = n * 5 / 4 + 1) {
        for (const std::uint64_t value : {n * n - 1, n * n, n * n + 1, n * n + 2 * n}) {
            const std::uint32_t root = IntSqrt(value);
            for (const std::int64_t off : {-2ll, -1ll, 0ll, 1ll, 2ll, -1000ll, 1000ll}) {
                const std::int64_t guess = std::clamp<std::int64_t>(
                    static_cast<std::int64_t>(root) + off, 0, 0xffffffffll);
                EXPECT_EQ(IntSqrtNear(value, static_cast<std::uint32_t>(guess)), root)
                    << value << " from " << guess;
            }
        }
    }
    for (const std::uint32_t guess : {0u, 1u, 2u, 0x7fffffffu, 0x80000000u, 0xffffffffu})
        for (const std::uint64_t value : {0ull, 1ull, 3ull, 4ull, ~0ull})
            EXPECT_EQ(IntSqrtNear(value, guess), IntSqrt(value)) << value << " from " << guess;
}

TEST(Geometry, DirectionsFromALengthGuessAreTheDirections) {
    // Every vector of a block round the origin and a sweep of long ones out to the map's half
    // width, each with its length guessed right, off by one or two, and wildly off.
    const auto check = [](SWorldPoint v) {
        const std::int64_t length = IntSqrt(static_cast<std::uint64_t>(VectorLengthSq(v)));
        for (const std::int64_t off : {-2ll, -1ll, 0ll, 1ll, 2ll, 5000ll}) {
            const auto guess =
                static_cast<std::uint32_t>(std::max<std::int64_t>(length + off, 0));
            ASSERT_EQ(DirectionOfVector(v, guess).value, DirectionOfVector(v).value)
                << v.x << "," << v.y << " from " << guess;
        }
    };
    for (std::int32_t x = -300; x <= 300; ++x)
        for (std::int32_t y = -300; y <= 300; y += 3)
            check({x, y});
    for (std::int32_t x = -20000; x <= 20000; x += 97)
        for (std::int32_t y = -20000; y <= 20000; y += 89)
            check({x, y});
}

TEST(Geometry, DivisionTruncatesTowardsZeroAtAnyWidth) {
    struct Case {
        std::int64_t n, d;
    };
    const Case cases[] = {{7, 2},           {-7, 2},          {7, -2},
                          {-7, -2},         {0, 5},           {INT32_MAX, 1},
                          {INT32_MIN, 1},   {INT32_MIN, -1},  {INT32_MAX + 1ll, 3},
                          {-5'000'000'000ll, 7}, {5'000'000'000ll, -3'000'000'000ll}};
    for (const Case& c : cases)
        EXPECT_EQ(DivideTruncating(c.n, c.d), c.n / c.d) << c.n << " / " << c.d;
}

TEST(Geometry, LatitudeAndLongitude) {
    int lon = 1, lat = 1;
    WorldToLatLong({20000, 10000}, &lon, &lat);
    EXPECT_EQ(lon, 0);
    EXPECT_EQ(lat, 0);
    WorldToLatLong({0, 0}, &lon, &lat);
    EXPECT_EQ(lon, -180);
    EXPECT_EQ(lat, -90);
    WorldToLatLong({35464, 6200}, &lon, &lat);
    EXPECT_EQ(lon, 139);
    EXPECT_EQ(lat, -34);

    EXPECT_EQ(FormatLatLong({20000, 10000}), "北緯   0°西經   0°");
    EXPECT_EQ(FormatLatLong({35464, 6200}), "北緯  34°東經 139°");
    EXPECT_EQ(FormatLatLong({5000, 19999}), "南緯  89°西經 135°");
}

}  // namespace
}  // namespace nv7
