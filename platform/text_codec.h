#pragma once
// Conversion between the program's Big5 (code page 950) texts and Unicode.

#include <cstdint>
#include <string>
#include <string_view>

namespace nv7::platform {

// Bytes that do not convert become U+FFFD (to UTF-8) or '?' (to Big5).
std::string Big5ToUtf8(std::string_view big5);
std::string Utf8ToBig5(std::string_view utf8);

// The Unicode character of one Big5 code (a byte below 0x80, or lead << 8 | trail); 0 when code
// page 950 has no character for it. Each code is converted once and remembered.
char32_t Big5CodeToUnicode(std::uint16_t code);

}  // namespace nv7::platform
