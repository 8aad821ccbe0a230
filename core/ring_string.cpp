#include "core/ring_string.h"

namespace nv7 {
namespace {

// Big5 full-width digits are lead byte 0xA2 with trail bytes 0xAF ("０") to 0xB8 ("９"); the
// full-width minus is 0xA1 0xD0.
constexpr unsigned char kDigitLead = 0xA2;
constexpr unsigned char kDigitZeroTrail = 0xAF;
constexpr unsigned char kMinusLead = 0xA1;
constexpr unsigned char kMinusTrail = 0xD0;

}  // namespace

char* CRingStringBuffer::GetNext() {
    char* slot = slots_[static_cast<std::size_t>(index_)].data();
    index_ = (index_ + 1) % kSlotCount;
    return slot;
}

CRingStringBuffer& RingStrings() {
    static CRingStringBuffer ring;
    return ring;
}

char* FullWidthNumber(std::int32_t n) {
    char* slot = RingStrings().GetNext();
    char* p = slot + CRingStringBuffer::kSlotSize - 1;
    *p = '\0';
    // Widened so that the most negative number has a magnitude too.
    std::int64_t value = n;
    std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-value) : value;
    do {
        *--p = static_cast<char>(kDigitZeroTrail + magnitude % 10);
        *--p = static_cast<char>(kDigitLead);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0) {
        *--p = static_cast<char>(kMinusTrail);
        *--p = static_cast<char>(kMinusLead);
    }
    return p;
}

}  // namespace nv7
