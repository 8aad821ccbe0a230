// Pictures onto surfaces: bitmaps, cursor pictures and the data-file loaders.

#include <vector>

#include "core/bitmap.h"
#include "core/file.h"
#include "core/lw2.h"
#include "core/unreadable_entry.h"
#include "ui/display/bitmap_draw.h"
#include "ui/display/picture_watch.h"
#include "ui/display/surface.h"

namespace nv7 {

// Null rectangles go on to StretchToSurface unchanged, but the watch gets full bounds in their
// place, so it need not know what null means. A failed stretch is not reported to it.
int CSurfaceBase::DrawBitmap(const CBitmap* bitmap, const SRect* dest, const SRect* source) {
    if (!bitmap) return 0;
    if (!StretchToSurface(*bitmap, this, dest, source)) return 0;
    TellPictureWatch({this, dest ? *dest : GetBounds(), bitmap, nullptr,
                      source ? *source : SRect{0, 0, bitmap->Width(), bitmap->Height()}});
    return 1;
}

int CSurfaceBase::DrawCursor(const CCursor* cursor, int /*frame*/) {
    if (!cursor) return 0;
    return DrawCursorOnSurface(*cursor, this);
}

// The file is read before Create, so one that cannot be read leaves the present picture alone.
// Create and DrawBitmap are virtual: a derived surface makes and fills its own kind of picture
// here.
int CSurfaceBase::LoadBitmapFile(const char* name) {
    CBitmap bitmap;
    if (!name || !bitmap.LoadFileBitmap(name)) return 0;
    if (!Create({bitmap.Width(), bitmap.Height()})) return 0;
    return DrawBitmap(&bitmap, nullptr, nullptr);
}

int CSurfaceBase::DrawBitmapFile(const char* name) {
    return DrawBitmapFileToSurface(this, name);
}

int CSurface::CreateFromBitmap(const CBitmap& bitmap, bool mirror) {
    if (bitmap.IsEmpty() || !Create({bitmap.Width(), bitmap.Height()})) return 0;
    // The right edge is exclusive even when it lies below the left: at width 56 the rectangle runs
    // from column 55 down to -1, covering the 56 columns 55 to 0.
    const SRect flipped{bitmap.Width() - 1, 0, -1, bitmap.Height()};
    return DrawBitmap(&bitmap, mirror ? &flipped : nullptr, nullptr);
}

// A picture of a data file that cannot be read is named on standard error (once); the surface
// stays empty.
int CSurface::LoadPackImage(const char* file, int entry, bool mirror) {
    if (!file) return 0;
    LW2 pack;
    CBitmap bitmap;
    if (!pack.Open(file) || !bitmap.LoadBmpBytes(pack.ReadEntry(entry))) {
        ReportUnreadableEntry(file, entry);
        return 0;
    }
    // Set before drawing, because DrawBitmap hands this bitmap to the picture watch.
    bitmap.SetSource(file, entry);
    return CreateFromBitmap(bitmap, mirror);
}

int CSurface::LoadLinkImage(const char* file, int entry, bool mirror) {
    if (!file) return 0;
    CLnkFile archive;
    std::vector<std::uint8_t> bytes;
    CBitmap bitmap;
    // The order matters: the count is asked after a successful open, and the range is checked
    // before ReadEntry. With 10 entries, 9 is read while 10 and -1 are reported.
    if (!archive.Open(file) || entry < 0 ||
        static_cast<std::uint32_t>(entry) >= archive.GetCount() ||
        !archive.ReadEntry(entry, bytes) || !bitmap.LoadBmpBytes(bytes)) {
        ReportUnreadableEntry(file, entry);
        return 0;
    }
    bitmap.SetSource(file, entry);
    return CreateFromBitmap(bitmap, mirror);
}

int CSurface::LoadIndexedImageWithPalette(const char* file, int entry, const CPalette& palette,
                                          bool mirror) {
    if (!file) return 0;
    LW2 pack;
    CBitmap bitmap;
    if (!pack.Open(file) || !bitmap.LoadIndexedBytes(pack.ReadEntry(entry), palette)) {
        ReportUnreadableEntry(file, entry);
        return 0;
    }
    bitmap.SetSource(file, entry);
    return CreateFromBitmap(bitmap, mirror);
}

int CSurface::LoadIndexedImage(const char* file, int entry, int paletteEntry, bool mirror) {
    if (!file) return 0;
    LW2 pack;
    CPalette palette;
    // The palette comes first because decoding the picture needs it. The two reads report
    // separately, so the message names the entry that failed.
    if (!pack.Open(file) || !palette.LoadFromBytes(pack.ReadEntry(paletteEntry))) {
        ReportUnreadableEntry(file, paletteEntry);
        return 0;
    }
    CBitmap bitmap;
    if (!bitmap.LoadIndexedBytes(pack.ReadEntry(entry), palette)) {
        ReportUnreadableEntry(file, entry);
        return 0;
    }
    bitmap.SetSource(file, entry);
    return CreateFromBitmap(bitmap, mirror);
}

}  // namespace nv7
