#pragma once
// The event flags of the hero's story: 256 bits in eight 32-bit words (flag n is bit n mod 32 of
// word n / 32); the base edition keeps one word of 32 flags. The world's tables set them when
// things happen, triggers and conditions test them, scripts set and clear them.

#include <array>
#include <cstdint>

#include "edition/edition.h"

namespace nv7 {

class SEventFlags {
public:
    static constexpr int kWords = edition::kEventFlagWords;
    static constexpr int kCount = kWords * 32;
    // A flag word's byte that names no flag.
    static constexpr int kNoFlag = 255;

    void Clear() { m_words.fill(0); }
    // A flag outside the set is neither set nor cleared.
    void Set(int n, bool on);
    // False for a flag outside the set.
    bool Test(int n) const;
    SEventFlags And(const SEventFlags& other) const;
    bool Equals(const SEventFlags& other) const { return m_words == other.m_words; }
    bool IsEmpty() const;

    // The flags a trigger's flag-test word names: up to four flag numbers, one per byte from
    // the lowest, 255 naming none. In the base edition the word is the flag mask itself.
    static SEventFlags FromFlagWord(std::uint32_t word);

    std::uint32_t GetWord(int i) const { return m_words[static_cast<std::size_t>(i)]; }
    std::uint32_t& Word(int i) { return m_words[static_cast<std::size_t>(i)]; }

private:
    std::array<std::uint32_t, kWords> m_words{};
};

}  // namespace nv7
