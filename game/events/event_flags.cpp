/*
 * Works on the flags as whole 32-bit words, so the flags a trigger's test word names, unpacked
 * into a set of their own, can be intersected and compared with another set word by word.
 */
#include "game/events/event_flags.h"

namespace nv7 {

void SEventFlags::Set(int n, bool on) {
    if (n < 0 || n >= kCount) return;
    const std::uint32_t bit = 1u << (n % 32);
    std::uint32_t& word = Word(n / 32);
    word = on ? (word | bit) : (word & ~bit);
}

bool SEventFlags::Test(int n) const {
    if (n < 0 || n >= kCount) return false;
    return (GetWord(n / 32) & (1u << (n % 32))) != 0;
}

SEventFlags SEventFlags::And(const SEventFlags& other) const {
    SEventFlags result;
    for (std::size_t i = 0; i < m_words.size(); ++i)
        result.m_words[i] = m_words[i] & other.m_words[i];
    return result;
}

bool SEventFlags::IsEmpty() const {
    for (std::uint32_t w : m_words) {
        if (w != 0) return false;
    }
    return true;
}

SEventFlags SEventFlags::FromFlagWord(std::uint32_t word) {
    SEventFlags flags;
    if constexpr (edition::kIsBase) {
        flags.m_words[0] = word;
    } else {
        for (int i = 0; i < 4; ++i) {
            // 0xffff0503 names flags 3 and 5: the two high bytes are 255 and are skipped.
            const int n = static_cast<int>((word >> (8 * i)) & 0xff);
            if (n != kNoFlag) flags.Set(n, true);
        }
    }
    return flags;
}

}  // namespace nv7
