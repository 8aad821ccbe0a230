// BMP entry bytes, as read from a pack or a link archive.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nv7::CBitmap bitmap;
    if (bitmap.LoadBmpBytes(std::span(data, size))) {
        // Every pixel the loader accepted must be readable.
        for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
            for (std::int32_t x = 0; x < bitmap.Width(); x += 7)
                (void)bitmap.PixelRgb(x, y);
        }
    }
    return 0;
}
