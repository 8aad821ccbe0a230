#pragma once
// The scratch string ring: 128 slots of 256 bytes from which formatted numbers and short labels
// are taken without freeing. A slot stays valid until 128 further slots have been taken, so a
// caller formats into one and passes the pointer on at once. One thread only.

#include <array>
#include <cstdint>

#include "core/format.h"

namespace nv7 {

class CRingStringBuffer {
public:
    static constexpr int kSlotCount = 128;
    static constexpr int kSlotSize = 256;

    CRingStringBuffer() = default;
    virtual ~CRingStringBuffer() = default;
    CRingStringBuffer(const CRingStringBuffer&) = delete;
    CRingStringBuffer& operator=(const CRingStringBuffer&) = delete;

    // The slot at the current index (not cleared); the index moves on, wrapping to 0.
    char* GetNext();

    // Formats into the next slot, cut to fit it (see core/format.h).
    template <class... Args>
    char* Format(const char* format, const Args&... args) {
        char* slot = GetNext();
        FormatInto(slot, kSlotSize, format, args...);
        return slot;
    }

private:
    std::int32_t index_ = 0;
    std::array<std::array<char, kSlotSize>, kSlotCount> slots_{};
};

// The program's ring, built on first use and kept to exit.
CRingStringBuffer& RingStrings();

// n in full-width Big5 digits ("０" to "９", a "－" before a negative number), written at the end
// of a slot of the program's ring; returns the first byte.
char* FullWidthNumber(std::int32_t n);

}  // namespace nv7
