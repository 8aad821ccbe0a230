/*
 * Draws bitmaps and cursor pictures onto 16-bit surfaces and 8-bit indexed pictures. Both
 * stretches first turn their rectangles into two axes, which list a source column or row for each
 * visible destination position. The pixel loops then only look positions up, so clipping, scaling
 * and mirroring are settled before a pixel is written. Colours are converted through a 256-entry
 * table for 8-bit bitmaps and pixel by pixel for other depths. The whole-bitmap and file helpers
 * go through the 16-bit stretch, while a cursor is set pixel by pixel.
 */
#include "ui/display/bitmap_draw.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "core/bitmap.h"
#include "platform/indexed_surface.h"
#include "ui/display/surface.h"

namespace nv7 {
namespace {

// One axis of a stretch: for each destination position inside the surface, the source
// position it shows.
struct Axis {
    int first = 0;             // first destination position drawn
    std::vector<int> sources;  // one per destination position from `first`
};

// dest0/dest1 as given (dest1 < dest0 mirrors), the source span [src0, src1), the surface
// extent [0, limit).
Axis MapAxis(int dest0, int dest1, int src0, int src1, int limit) {
    Axis axis;
    const bool mirror = dest1 < dest0;
    // The span covered: [dest0, dest1), or (dest1, dest0] when mirrored.
    const int lo = mirror ? dest1 + 1 : dest0;
    // Mirrored from 9 to 4 gives lo 5 and hi 10: five positions, 5 to 9, with the right edge
    // included and the left one left out.
    const int hi = mirror ? dest0 + 1 : dest1;
    // 64 bits, because the difference of two far-off edges, and later offset times srcSpan, can
    // exceed an int.
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo;
    const int srcSpan = src1 - src0;
    // An empty span leaves no sources, so the callers' loops draw nothing and still report
    // success.
    if (span <= 0 || srcSpan <= 0) return axis;
    // Clipping narrows only the loop. Offsets are still measured from the unclipped edges, so a
    // picture hanging over the border is cropped, not squeezed.
    const int from = std::max(lo, 0), to = std::min(hi, limit);
    axis.first = from;
    for (int d = from; d < to; ++d) {
        std::int64_t offset = mirror ? (static_cast<std::int64_t>(hi) - 1 - d) : (d - lo);
        // Rounds down. Two source columns on destination 0 to 3 give 0, 0, 1, 1; mirrored they
        // give 1, 1, 0, 0. As offset stays below span, the result stays below src1.
        axis.sources.push_back(src0 + static_cast<int>(offset * srcSpan / span));
    }
    return axis;
}

// Only equal edges count as whole. A reversed rectangle does not, which is what lets a mirrored
// destination reach MapAxis.
bool IsWhole(const SRect* r) {
    return !r || r->right == r->left || r->bottom == r->top;
}

// The source part of the bitmap (refused when it leaves the bitmap) and the two axes of the
// stretch onto a picture of the size.
bool MapStretch(const CBitmap& bitmap, SSize size, const SRect* dest, const SRect* source,
                Axis& columns, Axis& rows) {
    const SRect s = IsWhole(source) ? SRect{0, 0, bitmap.Width(), bitmap.Height()} : *source;
    if (s.left < 0 || s.top < 0 || s.right > bitmap.Width() || s.bottom > bitmap.Height() ||
        s.IsEmpty())
        return false;
    const SRect d = IsWhole(dest) ? SRect{0, 0, size.cx, size.cy} : *dest;
    columns = MapAxis(d.left, d.right, s.left, s.right, size.cx);
    rows = MapAxis(d.top, d.bottom, s.top, s.bottom, size.cy);
    return true;
}

}  // namespace

int StretchToSurface(const CBitmap& bitmap, CSurfaceBase* surface, const SRect* dest,
                     const SRect* source) {
    if (!surface || bitmap.IsEmpty() || !surface->GetVideoSurface()) return 0;
    if (surface->GetVideoSurface()->IsLost() && !surface->Restore()) return 0;
    Axis columns, rows;
    // Mapped before the lock, so a refused source part returns without the surface having been
    // locked.
    if (!MapStretch(bitmap, {surface->GetWidth(), surface->GetHeight()}, dest, source, columns,
                    rows))
        return 0;
    platform::LockedPixels view;
    if (!surface->Lock(view)) return 0;

    // Indexed pictures convert their colour table once.
    std::array<std::uint16_t, 256> table{};
    const bool indexed = bitmap.BitCount() <= 8;
    if (indexed) {
        for (int i = 0; i < 256; ++i) {
            const auto colors = bitmap.ColorTable();
            // An index past the colour table takes entry 0, or the default colour when there is no
            // table, so all 256 byte values have an entry.
            SRgbColor c = i < static_cast<int>(colors.size())
                              ? colors[i]
                              : (colors.empty() ? SRgbColor{} : colors[0]);
            table[i] =
                static_cast<std::uint16_t>(surface->ColorToPixel(MakeColorRef(c.r, c.g, c.b)));
        }
    }
    for (std::size_t r = 0; r < rows.sources.size(); ++r) {
        const int sy = rows.sources[r];
        // Starts at the first visible column, so c counts from the clipped edge. With a
        // destination left of -2, columns.first is 0 and sources[0] already belongs to offset 2.
        std::uint16_t* out = view.Row(rows.first + static_cast<int>(r)) + columns.first;
        const auto row = bitmap.Row(sy);
        for (std::size_t c = 0; c < columns.sources.size(); ++c) {
            const int sx = columns.sources[c];
            // Only at 8 bits is a row byte used directly as the colour index; other depths ask the
            // bitmap for the pixel's colour.
            if (indexed && bitmap.BitCount() == 8) {
                out[c] = table[row[static_cast<std::size_t>(sx)]];
            } else {
                const SRgbColor rgb = bitmap.PixelRgb(sx, sy);
                out[c] = static_cast<std::uint16_t>(
                    surface->ColorToPixel(MakeColorRef(rgb.r, rgb.g, rgb.b)));
            }
        }
    }
    return 1;
}

int StretchToIndexed(const CBitmap& bitmap, platform::IndexedSurface& surface, const SRect* dest,
                     const SRect* source) {
    if (bitmap.IsEmpty()) return 0;
    Axis columns, rows;
    platform::LockedIndexedPixels view;
    // The order matters: the lock is tried only once the rectangles have been accepted.
    if (!MapStretch(bitmap, {surface.Width(), surface.Height()}, dest, source, columns, rows) ||
        !surface.Lock(view))
        return 0;
    // Searches the picture's palette. An 8-bit bitmap needs 256 searches in all, other depths one
    // for each pixel drawn.
    auto nearest = [&](SRgbColor c) { return surface.NearestIndex({c.r, c.g, c.b}); };
    // An 8-bit picture maps its colour table once; an index past the table reads as entry 0.
    std::array<std::uint8_t, 256> table{};
    const bool indexed = bitmap.BitCount() == 8;
    if (indexed) {
        const auto colors = bitmap.ColorTable();
        for (int i = 0; i < 256; ++i)
            table[static_cast<std::size_t>(i)] = nearest(
                i < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(i)]
                                                    : (colors.empty() ? SRgbColor{} : colors[0]));
    }
    for (std::size_t r = 0; r < rows.sources.size(); ++r) {
        const int sy = rows.sources[r];
        std::uint8_t* out = view.Row(rows.first + static_cast<int>(r)) + columns.first;
        const auto row = bitmap.Row(sy);
        for (std::size_t c = 0; c < columns.sources.size(); ++c) {
            const int sx = columns.sources[c];
            out[c] = indexed ? table[row[static_cast<std::size_t>(sx)]]
                             : nearest(bitmap.PixelRgb(sx, sy));
        }
    }
    return 1;
}

int BlitToSurface(const CBitmap& bitmap, CSurfaceBase* surface) {
    // A destination of the bitmap's own size maps each axis one to one, so a bitmap larger than
    // the surface is cropped. Passing no destination would stretch it over the whole surface
    // instead.
    const SRect d{0, 0, bitmap.Width(), bitmap.Height()};
    return StretchToSurface(bitmap, surface, &d, nullptr);
}

int DrawBitmapFileToSurface(CSurfaceBase* surface, const char* name) {
    CBitmap bitmap;
    // A missing name or a failed load returns before the surface is touched.
    if (!name || !bitmap.LoadFileBitmap(name)) return 0;
    return StretchToSurface(bitmap, surface, nullptr, nullptr);
}

int DrawCursorOnSurface(const CCursor& cursor, CSurfaceBase* surface) {
    if (!surface || cursor.IsEmpty() || !surface->GetVideoSurface()) return 0;
    if (surface->GetVideoSurface()->IsLost() && !surface->Restore()) return 0;
    // Pixels that are not opaque are skipped, so what the surface held before shows around the
    // cursor.
    for (int y = 0; y < cursor.Height(); ++y)
        for (int x = 0; x < cursor.Width(); ++x)
            if (cursor.IsOpaque(x, y)) {
                const SRgbColor c = cursor.PixelRgb(x, y);
                surface->SetPixel({x, y}, MakeColorRef(c.r, c.g, c.b));
            }
    return 1;
}

}  // namespace nv7
