#include "game/events/event_pixels.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "ui/display/dissolve_pattern.h"
#include "ui/display/surface.h"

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

void CopyDissolveSteps(CSurfaceBase& from, const SRect& source, CSurfaceBase& to, SPoint at,
                       int first, int end) {
    // Clipped like a whole copy, then each step copies its places of every cell.
    const SRect fb = from.GetBounds(), tb = to.GetBounds();
    const int cutLeft = std::max({0, fb.left - source.left, tb.left - at.x});
    const int cutTop = std::max({0, fb.top - source.top, tb.top - at.y});
    const int w = std::min({source.right, fb.right, source.left + (tb.right - at.x)}) - source.left;
    const int h =
        std::min({source.bottom, fb.bottom, source.top + (tb.bottom - at.y)}) - source.top;
    platform::LockedPixels src, dst;
    if (w <= cutLeft || h <= cutTop || !from.Lock(src) || !to.Lock(dst)) return;
    for (int k = std::max(first, 0); k < std::min(end, 16); ++k) {
        const SPoint cell = kDissolvePattern[static_cast<std::size_t>(k)];
        const int cx = cell.x, cy = cell.y;
        // The first place of the pattern at or after the cut, in the source's own cells.
        for (int y = cy; y < h; y += 4) {
            if (y < cutTop) continue;
            const std::uint16_t* s = src.Row(source.top + y) + source.left;
            std::uint16_t* d = dst.Row(at.y + y) + at.x;
            for (int x = cx; x < w; x += 4)
                if (x >= cutLeft) d[x] = s[x];
        }
    }
    from.Unlock();
    to.Unlock();
}

}  // namespace nv7
