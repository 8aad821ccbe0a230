#pragma once
// The pixel loops shared by the 5-6-5 and the 8-bit indexed services: rectangle checks and the
// nearest-pixel stretching copy with an optional raw-value key and mirroring. Internal to the
// platform layer.

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/video_surface.h"

namespace nv7::platform::detail {

// The rectangle, or the whole extent for none; false when it is empty or leaves the extent.
inline bool ResolveRect(int width, int height, const VideoRect* rect, VideoRect& out) {
    out = rect ? *rect : VideoRect{0, 0, width, height};
    return out.left >= 0 && out.top >= 0 && out.left < out.right && out.top < out.bottom &&
           out.right <= width && out.bottom <= height;
}

// Rows of pixels of one type: the start and the pitch in pixels.
template <class Pixel>
struct PixelRows {
    Pixel* bits = nullptr;
    int pitch = 0;
    Pixel* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * pitch; }
};

template <class Pixel>
void FillPixels(PixelRows<Pixel> to, const VideoRect& r, Pixel value) {
    for (int y = r.top; y < r.bottom; ++y) {
        Pixel* row = to.Row(y);
        for (int x = r.left; x < r.right; ++x)
            row[x] = value;
    }
}

// Copies s of `from` onto d of `to` (both already checked). `sameSurface` makes the source part
// be read from a copy first, so a surface may be blitted onto itself.
template <class Pixel>
void BlitPixels(PixelRows<Pixel> to, VideoRect d, PixelRows<const Pixel> from, VideoRect s,
                bool sameSurface, bool keyed, Pixel key, bool mirror) {
    std::vector<Pixel> copy;
    if (sameSurface) {
        copy.resize(static_cast<std::size_t>(s.Width()) * s.Height());
        for (int y = 0; y < s.Height(); ++y)
            std::memcpy(&copy[static_cast<std::size_t>(y) * s.Width()],
                        from.Row(s.top + y) + s.left,
                        static_cast<std::size_t>(s.Width()) * sizeof(Pixel));
        from = {copy.data(), s.Width()};
        s = {0, 0, s.Width(), s.Height()};
    }
    const int dw = d.Width(), dh = d.Height(), sw = s.Width(), sh = s.Height();
    if (dw == sw && dh == sh && !keyed && !mirror) {
        for (int y = 0; y < dh; ++y)
            std::memcpy(to.Row(d.top + y) + d.left, from.Row(s.top + y) + s.left,
                        static_cast<std::size_t>(dw) * sizeof(Pixel));
        return;
    }
    // Nearest-pixel mapping; the column table is built once per blit.
    std::vector<int> columns(static_cast<std::size_t>(dw));
    for (int x = 0; x < dw; ++x) {
        const int offset = static_cast<int>(static_cast<std::int64_t>(x) * sw / dw);
        columns[static_cast<std::size_t>(x)] = mirror ? s.right - 1 - offset : s.left + offset;
    }
    for (int y = 0; y < dh; ++y) {
        const Pixel* in =
            from.Row(s.top + static_cast<int>(static_cast<std::int64_t>(y) * sh / dh));
        Pixel* out = to.Row(d.top + y) + d.left;
        if (keyed) {
            for (int x = 0; x < dw; ++x) {
                const Pixel pixel = in[columns[static_cast<std::size_t>(x)]];
                if (pixel != key) out[x] = pixel;
            }
        } else {
            for (int x = 0; x < dw; ++x)
                out[x] = in[columns[static_cast<std::size_t>(x)]];
        }
    }
}

}  // namespace nv7::platform::detail
