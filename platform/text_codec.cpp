#include "platform/text_codec.h"

#include <iconv.h>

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

}  // namespace

std::string Big5ToUtf8(std::string_view big5) {
    return Convert(big5, "UTF-8", "CP950", "\xEF\xBF\xBD");
}

std::string Utf8ToBig5(std::string_view utf8) { return Convert(utf8, "CP950", "UTF-8", "?"); }

}  // namespace nv7::platform
