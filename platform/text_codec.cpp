#include "platform/text_codec.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace nv7::platform {
namespace {

std::string Convert(std::string_view in, const char* to, const char* from,
                    std::string_view replacement) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[256];
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) continue;
            // An invalid or cut sequence: replace one byte and go on.
            out.append(replacement);
            ++src;
            --srcLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

// The code point of the first character of a UTF-8 text; 0 for none or a malformed one.
char32_t FirstCodePoint(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(utf8[0]);
    int extra = b0 < 0x80           ? 0
                : (b0 >> 5) == 0x6  ? 1
                : (b0 >> 4) == 0xE  ? 2
                : (b0 >> 3) == 0x1E ? 3
                                    : -1;
    if (extra < 0 || utf8.size() < static_cast<std::size_t>(extra) + 1) return 0;
    char32_t cp = extra == 0 ? b0 : (b0 & (0x3F >> extra));
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
}

constexpr char32_t kNotConverted = 0xFFFFFFFF;

}  // namespace

char32_t Big5CodeToUnicode(std::uint16_t code) {
    if (code < 0x80) return code;
    const unsigned lead = code >> 8;
    const unsigned trail = code & 0xFF;
    if (lead < 0x81 || lead > 0xFE) return 0;
    // A trail byte of code page 950 is 0x40-0x7E or 0xA1-0xFE; after any other byte the lead
    // byte is refused and the byte stands alone, which is no character of the code.
    if (trail < 0x40 || (trail > 0x7E && trail < 0xA1) || trail == 0xFF) return 0;
    // Lead bytes 0x81-0xFE, every trail byte: filled as codes are first asked for.
    static std::array<char32_t, 0x7E * 0x100> table = [] {
        std::array<char32_t, 0x7E * 0x100> t;
        t.fill(kNotConverted);
        return t;
    }();
    char32_t& entry = table[(lead - 0x81) * 0x100 + trail];
    if (entry == kNotConverted) {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const std::string utf8 = Convert({bytes, 2}, "UTF-8", "CP950", "");
        const char32_t cp = FirstCodePoint(utf8);
        // A valid double-byte code is one character beyond ASCII; a refused lead byte leaves the
        // trail byte alone, which is no character of the code.
        const std::size_t length = cp < 0x800 ? 2u : cp < 0x10000 ? 3u : 4u;
        entry = cp >= 0x80 && utf8.size() == length ? cp : 0;
    }
    return entry;
}

std::string Big5ToUtf8(std::string_view big5) {
    return Convert(big5, "UTF-8", "CP950", "\xEF\xBF\xBD");
}

std::string Utf8ToBig5(std::string_view utf8) {
    return Convert(utf8, "CP950", "UTF-8", "?");
}

}  // namespace nv7::platform
