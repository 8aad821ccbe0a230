#pragma once
// Character classes of the program's Big5 texts.

namespace nv7 {

// Whether a byte begins a double-byte character: the lead bytes of code page 950. The byte
// after a lead byte belongs to the same character; a text that ends right after a lead byte has
// no character there.
constexpr bool IsDBCSLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

}  // namespace nv7
