#include "tools/nv7pack/lib/big5_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_codec.h"

namespace nv7::pack {
namespace {

std::size_t Marks(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '?'));
}

// The length of the well-formed UTF-8 character at the start of `text` and its code point; 0
// when the bytes there are no UTF-8 character.
std::size_t CharacterAt(std::string_view text, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    const std::size_t length = b0 < 0x80           ? 1
                               : (b0 >> 5) == 0x6  ? 2
                               : (b0 >> 4) == 0xE  ? 3
                               : (b0 >> 3) == 0x1E ? 4
                                                   : 0;
    if (length == 0 || text.size() < length) return 0;
    cp = length == 1 ? b0 : (b0 & (0x7Fu >> length));
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return length;
}

// What the first character the code page cannot hold is, "" when there is none.
std::string FirstRefused(std::string_view utf8) {
    char code[32];
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t cp = 0;
        const std::size_t length = CharacterAt(utf8.substr(at), cp);
        if (length == 0) {
            std::snprintf(code, sizeof code, "byte 0x%02X", static_cast<unsigned char>(utf8[at]));
            return std::string("a ") + code + ", which is no UTF-8";
        }
        const std::string_view character = utf8.substr(at, length);
        // The converter puts '?' for a character it cannot spell.
        if (cp != '?' && Marks(platform::Utf8ToBig5(character)) != 0) {
            std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(cp));
            return std::string(character) + code + ", which the code page (Big5) cannot hold";
        }
        at += length;
    }
    return {};
}

}  // namespace

std::optional<std::string> ToBig5(std::string_view utf8, std::string* refusal) {
    std::string big5 = platform::Utf8ToBig5(utf8);
    // A '?' the text does not hold is the converter's stand-in for what it cannot spell (no
    // byte of a Big5 double-byte code is '?').
    if (Marks(big5) == Marks(utf8)) return big5;
    if (refusal != nullptr) {
        *refusal = ToBig5Refusal(utf8);
        if (refusal->empty())
            *refusal = "\"" + std::string(utf8) + "\" cannot be written in the code page (Big5)";
    }
    return std::nullopt;
}

std::string ToBig5Refusal(std::string_view utf8) {
    const std::string what = FirstRefused(utf8);
    if (what.empty()) return {};
    return "\"" + std::string(utf8) + "\" holds " + what;
}

}  // namespace nv7::pack
