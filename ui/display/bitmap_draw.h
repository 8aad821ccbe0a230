#pragma once
// Drawing in-memory bitmaps and cursor pictures onto surfaces, converting pixels of any depth
// to the surface's format.

#include "core/rect.h"

namespace nv7::platform {
class IndexedSurface;
}

namespace nv7 {

class CBitmap;
class CCursor;
class CSurfaceBase;

// Stretches the source part of the bitmap (none, or a zero width or height: all of it) onto the
// destination part of the surface (likewise: all of it), nearest pixel. A destination whose
// right lies left of its left (or bottom above its top) mirrors the picture: it covers the
// columns right + 1 to left. The destination is clipped to the surface; a source part that
// leaves the bitmap is refused. A lost surface is restored first. 1 when drawn.
int StretchToSurface(const CBitmap& bitmap, CSurfaceBase* surface, const SRect* dest,
                     const SRect* source);
// The same onto an 8-bit indexed picture: every colour becomes the nearest entry of the
// picture's palette.
int StretchToIndexed(const CBitmap& bitmap, platform::IndexedSurface& surface, const SRect* dest,
                     const SRect* source);
// The whole bitmap at the surface's top-left, at its own size.
int BlitToSurface(const CBitmap& bitmap, CSurfaceBase* surface);
// A BMP file of the game folder stretched over the whole surface.
int DrawBitmapFileToSurface(CSurfaceBase* surface, const char* name);
// The opaque pixels of the cursor picture at the surface's top-left.
int DrawCursorOnSurface(const CCursor& cursor, CSurfaceBase* surface);

}  // namespace nv7
