#pragma once
// The one random generator of the simulation.
//
// A linear congruential generator: state := state * 214013 + 2531011 (wrapping at 2^32), and
// each draw is bits 16 to 30 of the new state (0 to 32767) taken modulo n. The first draw seeds
// the state from the wall clock (seconds since 1970); nothing reseeds it afterwards. Tests set and
// read the state to replay a sequence.

#include <cstdint>

namespace nv7 {

// A whole number 0 to n - 1; 0 without drawing when n is 0 or less.
int Random(int n);

// The generator's state, for tests and for replaying a situation. Setting the state also counts
// as the seed, so the clock is not read afterwards.
std::uint32_t GetRandomState();
void SetRandomState(std::uint32_t state);

// The raw next draw, 0 to 32767 (what Random takes modulo n).
int NextRandomValue();

}  // namespace nv7
