/*
 * Holds a picture as one byte per pixel in a tightly packed buffer, with an optional palette and
 * colour key beside it. Fills and blits first resolve their rectangles, then lock views of the
 * buffers and hand them to the shared pixel templates. They move raw indices and never consult the
 * palette.
 */
#include "platform/indexed_surface.h"

#include <algorithm>

#include "platform/pixel_blit.h"

namespace nv7::platform {
namespace {

// Bounds the buffer at 8192 * 8192 = 67108864 bytes.
constexpr int kMaxSide = 8192;

}  // namespace

std::unique_ptr<IndexedSurface> IndexedSurface::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    return std::unique_ptr<IndexedSurface>(new IndexedSurface(width, height));
}

IndexedSurface::IndexedSurface(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

// Cannot fail and needs no unlock. The pitch equals the width, as rows have no padding; the view
// lasts as long as the surface, whose buffer is never resized.
bool IndexedSurface::Lock(LockedIndexedPixels& out) {
    out = {pixels_.data(), width_, width_, height_};
    return true;
}

// The view's pointer is writable despite the const surface; callers must only read through it.
bool IndexedSurface::LockRead(LockedIndexedPixels& out) const {
    return const_cast<IndexedSurface*>(this)->Lock(out);
}

void IndexedSurface::SetPalette(std::span<const PaletteColor> colors) {
    const std::size_t count = std::min<std::size_t>(colors.size(), kMaxColors);
    palette_.assign(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(count));
}

std::uint8_t IndexedSurface::NearestIndex(PaletteColor color) const {
    int best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const int dr = palette_[i].r - color.r;
        const int dg = palette_[i].g - color.g;
        const int db = palette_[i].b - color.b;
        // At most 3 * 255 * 255 = 195075, so it fits an int and always beats the starting value.
        // For grey 200 against black and white, 120000 loses to 9075 and white's index wins.
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
            if (distance == 0) break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

PaletteColor IndexedSurface::ColorOf(std::uint8_t index) const {
    return index < palette_.size() ? palette_[index] : PaletteColor{};
}

bool FillIndexed(IndexedSurface& surface, const VideoRect* rect, std::uint8_t index) {
    VideoRect r;
    LockedIndexedPixels view;
    if (!detail::ResolveRect(surface.Width(), surface.Height(), rect, r) || !surface.Lock(view))
        return false;
    detail::FillPixels<std::uint8_t>({view.bits, view.pitch}, r, index);
    return true;
}

bool BlitIndexed(IndexedSurface& dest, const VideoRect* destRect, const IndexedSurface& source,
                 const VideoRect* sourceRect, std::uint32_t options) {
    VideoRect d, s;
    LockedIndexedPixels to, from;
    if (!detail::ResolveRect(dest.Width(), dest.Height(), destRect, d) ||
        !detail::ResolveRect(source.Width(), source.Height(), sourceRect, s))
        return false;
    if (!dest.Lock(to) || !source.LockRead(from)) return false;
    // Both the option and a set key are needed: ColorKey() still returns the old value after
    // ClearColorKey, so the value alone does not tell.
    const bool keyed = (options & kBlitKeySource) && source.HasColorKey();
    detail::BlitPixels<std::uint8_t>({to.bits, to.pitch}, d, {from.bits, from.pitch}, s,
                                     &dest == &source, keyed, source.ColorKey(),
                                     (options & kBlitMirrorLeftRight) != 0);
    return true;
}

}  // namespace nv7::platform
