#pragma once
// Pictures as the game stores them: BMP images (8-bit with a colour table, 24-bit), raw 8-bit
// image entries with their own palette, and palette entries; plus damaged forms for tests.

#include <cstdint>
#include <span>
#include <vector>

#include "tools/nv7pack/lib/byte_writer.h"

namespace nv7::pack {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// Pixels top row first, width per row, no padding.
struct IndexedImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<Rgb> palette;
};

struct RgbImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Rgb> pixels;
};

// A BMP file image with a 40-byte info header; rows bottom-up unless `topDown`.
Bytes WriteBmp8(const IndexedImage& image, bool topDown = false);
Bytes WriteBmp24(const RgbImage& image, bool topDown = false);

// Raw indexed image entry: (2 bytes zero) u16 colour count, u32 width, u32 height, the image's
// palette as red, green, blue, then width x height pixels top row first.
Bytes WriteRawImage(const IndexedImage& image);
// Palette entry: the same header with width and height zero, then the colours.
Bytes WritePaletteEntry(std::span<const Rgb> colors);

// Damaged forms: an 8-bit BMP whose header claims `extraRows` more rows than the entry holds.
Bytes WriteBmp8RowsPastEnd(const IndexedImage& image, std::int32_t extraRows = 1);

}  // namespace nv7::pack
