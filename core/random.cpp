/*
 * Draws pseudo-random numbers from one shared state, which the first draw seeds from the wall
 * clock unless SetRandomState has already set it.
 */
#include "core/random.h"

#include "platform/clock.h"

namespace nv7 {
namespace {

struct RandomGenerator {
    bool seeded = false;
    std::uint32_t state = 0;
};

RandomGenerator& Generator() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace

int NextRandomValue() {
    RandomGenerator& g = Generator();
    if (!g.seeded) {
        g.state = static_cast<std::uint32_t>(platform::WallClockSeconds());
        g.seeded = true;
    }
    g.state = g.state * 214013u + 2531011u;
    // From state 0 the new state is 2531011, and its bits 16 to 30 give 38.
    return static_cast<int>((g.state >> 16) & 0x7fffu);
}

int Random(int n) {
    if (n <= 0) return 0;
    return NextRandomValue() % n;
}

std::uint32_t GetRandomState() {
    return Generator().state;
}

void SetRandomState(std::uint32_t state) {
    Generator().state = state;
    Generator().seeded = true;
}

}  // namespace nv7
