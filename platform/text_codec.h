#pragma once
// Conversion between the program's Big5 (code page 950) texts and Unicode.

#include <string>
#include <string_view>

namespace nv7::platform {

// Bytes that do not convert become U+FFFD (to UTF-8) or '?' (to Big5).
std::string Big5ToUtf8(std::string_view big5);
std::string Utf8ToBig5(std::string_view utf8);

}  // namespace nv7::platform
