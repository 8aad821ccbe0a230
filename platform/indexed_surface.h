#pragma once
// 8-bit indexed pictures: the palettised texture format of the 3-D device.
//
// A pixel is an index into the surface's palette (at most 256 colours). Fills, colour keys and
// blits work on the raw index values, as a palettised blit does: a blit copies indices
// unchanged, so the two pictures are expected to share one palette. These pictures live in
// system memory and are never lost.
//
// Every rectangle is checked as in the 5-6-5 service (platform/video_surface.h): a blit or fill
// whose rectangle leaves either surface fails and draws nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/video_surface.h"

namespace nv7::platform {

struct PaletteColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const PaletteColor&, const PaletteColor&) = default;
};

// A view of a locked indexed surface: pitch counts bytes.
struct LockedIndexedPixels {
    std::uint8_t* bits = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;

    std::uint8_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * pitch; }
};

class IndexedSurface {
public:
    static constexpr int kMaxColors = 256;

    // None when a side is not positive or too large.
    static std::unique_ptr<IndexedSurface> Create(int width, int height);

    IndexedSurface(const IndexedSurface&) = delete;
    IndexedSurface& operator=(const IndexedSurface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    VideoRect Bounds() const { return {0, 0, width_, height_}; }

    bool Lock(LockedIndexedPixels& out);
    bool LockRead(LockedIndexedPixels& out) const;

    // At most 256 colours are kept; an empty span removes the palette.
    void SetPalette(std::span<const PaletteColor> colors);
    bool HasPalette() const { return !palette_.empty(); }
    std::span<const PaletteColor> Palette() const { return palette_; }
    // The entry whose colour lies nearest (squared distance; the lowest index on a tie); 0
    // without a palette.
    std::uint8_t NearestIndex(PaletteColor color) const;
    // The colour of an index; black past the palette.
    PaletteColor ColorOf(std::uint8_t index) const;

    void SetColorKey(std::uint8_t key) {
        colorKey_ = key;
        hasColorKey_ = true;
    }
    void ClearColorKey() { hasColorKey_ = false; }
    bool HasColorKey() const { return hasColorKey_; }
    std::uint8_t ColorKey() const { return colorKey_; }

private:
    IndexedSurface(int width, int height);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<PaletteColor> palette_;
    bool hasColorKey_ = false;
    std::uint8_t colorKey_ = 0;
};

// Fills the rectangle (none: the whole surface) with an index. False when the rectangle is
// empty or leaves the surface.
bool FillIndexed(IndexedSurface& surface, const VideoRect* rect, std::uint8_t index);

// Copies the source rectangle onto the destination rectangle (none: the whole surface),
// stretching with nearest pixels when the sizes differ; kBlitKeySource skips source pixels equal
// to the source's key, kBlitMirrorLeftRight reads the source right to left. False, with nothing
// drawn, when either rectangle is empty or leaves its surface. A surface may be blitted onto
// itself.
bool BlitIndexed(IndexedSurface& dest, const VideoRect* destRect, const IndexedSurface& source,
                 const VideoRect* sourceRect, std::uint32_t options = 0);

}  // namespace nv7::platform
