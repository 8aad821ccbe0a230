#include "game/event_pixels.h"

#include <algorithm>
#include <cstring>

#include "engine/surface.h"

namespace nv7 {

void CopyPixels(CSurfaceBase& from, const SRect& source, CSurfaceBase& to, SPoint at,
                const SRect& sourceLimit, const SRect& destLimit) {
    SRect sl, dl;
    if (!IntersectRects(sourceLimit, from.GetBounds(), &sl) ||
        !IntersectRects(destLimit, to.GetBounds(), &dl))
        return;
    const int cutLeft = std::max({0, sl.left - source.left, dl.left - at.x});
    const int cutTop = std::max({0, sl.top - source.top, dl.top - at.y});
    const int w =
        std::min({source.right, sl.right, source.left + (dl.right - at.x)}) - source.left - cutLeft;
    const int h =
        std::min({source.bottom, sl.bottom, source.top + (dl.bottom - at.y)}) - source.top - cutTop;
    if (w <= 0 || h <= 0) return;
    platform::LockedPixels src, dst;
    if (!from.Lock(src) || !to.Lock(dst)) return;
    const int sx = source.left + cutLeft, sy = source.top + cutTop;
    const int dx = at.x + cutLeft, dy = at.y + cutTop;
    const auto bytes = static_cast<std::size_t>(w) * sizeof(std::uint16_t);
    // The same surface may be both ends; memmove keeps an overlapping copy right row by row, and
    // rows run in the direction that reads each row before it is overwritten.
    if (&from == &to && dy > sy) {
        for (int y = h - 1; y >= 0; --y)
            std::memmove(dst.Row(dy + y) + dx, src.Row(sy + y) + sx, bytes);
    } else {
        for (int y = 0; y < h; ++y)
            std::memmove(dst.Row(dy + y) + dx, src.Row(sy + y) + sx, bytes);
    }
    from.Unlock();
    to.Unlock();
}

void CopyPixels(CSurfaceBase& from, const SRect& source, CSurfaceBase& to, SPoint at) {
    CopyPixels(from, source, to, at, from.GetBounds(), to.GetBounds());
}

}  // namespace nv7
