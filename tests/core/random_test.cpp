/*
 * Pins the random number generator, whose single shared state decides every later value, so each
 * test sets that state before drawing.
 */
#include "core/random.h"

#include <gtest/gtest.h>

namespace nv7 {
namespace {

TEST(Random, SequenceFromAKnownStateIsPinned) {
    // state * 214013 + 2531011, bits 16-30: from state 1 the well-known sequence of this
    // generator.
    SetRandomState(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected)
        EXPECT_EQ(NextRandomValue(), value);

    SetRandomState(1);
    EXPECT_EQ(Random(100), 41);
    EXPECT_EQ(Random(100), 67);  // 18467 % 100
    EXPECT_EQ(Random(7), 6334 % 7);
}

TEST(Random, StateRoundTripsAndWraps) {
    SetRandomState(0xffffffffu);
    const int first = NextRandomValue();
    const std::uint32_t after = GetRandomState();
    // Unsigned arithmetic wraps, so 0xffffffff acts as -1: the new state is 2531011 - 214013 =
    // 2316998, and its bits from 16 up give 35.
    EXPECT_EQ(after, 0xffffffffu * 214013u + 2531011u);
    SetRandomState(0xffffffffu);
    EXPECT_EQ(NextRandomValue(), first);
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 32767);
}

TEST(Random, EmptyOrNegativeRangeAnswersZeroWithoutDrawing) {
    SetRandomState(12345);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-3), 0);
    // The state must not move, or an empty range would shift all later draws.
    EXPECT_EQ(GetRandomState(), 12345u);
    EXPECT_EQ(Random(1), 0);
    EXPECT_NE(GetRandomState(), 12345u);
}

}  // namespace
}  // namespace nv7
