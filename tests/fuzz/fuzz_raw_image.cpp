// A raw indexed image entry and a palette entry. The first byte says where the palette entry
// ends and the image entry begins.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::span<const std::uint8_t> bytes(data + 1, size - 1);
    std::size_t split = std::min<std::size_t>(static_cast<std::size_t>(data[0]) * 4, bytes.size());
    nv7::CPalette palette;
    palette.LoadFromBytes(bytes.first(split));
    nv7::CBitmap bitmap;
    if (bitmap.LoadIndexedBytes(bytes.subspan(split), palette)) {
        for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
            for (std::int32_t x = 0; x < bitmap.Width(); x += 3)
                (void)bitmap.PixelRgb(x, y);
        }
    }
    return 0;
}
