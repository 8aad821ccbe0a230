#pragma once
// Damage for the tests of readers of outside data: bits flipped at random places.

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace nv7::test {

// Flips `count` bits, each of a byte chosen at random among the first `span` bytes (all of them
// when `span` is larger).
template <class Byte>
void FlipBits(std::vector<Byte>& bytes, std::size_t span, int count, std::mt19937& random) {
    span = std::min(span, bytes.size());
    if (span == 0) return;
    for (int bit = 0; bit < count; ++bit) {
        const std::size_t at = random() % span;
        bytes[at] = static_cast<Byte>(bytes[at] ^ (1u << (random() % 8)));
    }
}

}  // namespace nv7::test
