/*
 * Writes images as BMP files or in a plain layout with a short header. Both BMP depths share
 * WriteHeaders and WriteRows and differ only in the palette and in the function that puts a pixel.
 * Pixels are held row by row from the top, and WriteRows turns them over for the usual bottom-up
 * order. The plain layout copies them as they are.
 */
#include "tools/nv7pack/lib/image_writer.h"

namespace nv7::pack {
namespace {

std::uint32_t RowBytes(int bitCount, std::int32_t width) {
    // BMP rows end on a 4-byte boundary: 5 pixels of 24 bits are 120 bits, which round up to 4
    // words or 16 bytes.
    return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitCount) + 31) / 32) *
           4;
}

void WriteHeaders(ByteWriter& w, std::int32_t width, std::int32_t height, int bitCount,
                  std::uint32_t colors, bool topDown, std::int32_t claimedHeight) {
    // The pixels follow the 14-byte file header, the 40-byte info header and 4 bytes per color, so
    // with 256 colors they start at 1078.
    const std::uint32_t offBits = 14 + 40 + 4 * colors;
    const std::uint32_t imageSize = RowBytes(bitCount, width) * static_cast<std::uint32_t>(height);
    w.Append("BM");
    w.U32le(offBits + imageSize);
    w.U32le(0);
    w.U32le(offBits);
    w.U32le(40);
    w.U32le(static_cast<std::uint32_t>(width));
    // A negative height tells a BMP reader that the rows run from the top down. The sizes above
    // use the real height, not the claimed one.
    w.U32le(static_cast<std::uint32_t>(topDown ? -claimedHeight : claimedHeight));
    w.U16le(1);
    w.U16le(static_cast<std::uint32_t>(bitCount));
    w.U32le(0);  // BI_RGB
    w.U32le(imageSize);
    w.U32le(2835);
    w.U32le(2835);
    w.U32le(colors);
    w.U32le(0);
}

template <class PutPixel>
void WriteRows(ByteWriter& w, std::int32_t width, std::int32_t height, int bitCount, bool topDown,
               PutPixel put) {
    const std::uint32_t rowBytes = RowBytes(bitCount, width);
    const std::uint32_t used = static_cast<std::uint32_t>(width) * (bitCount / 8);
    for (std::int32_t i = 0; i < height; ++i) {
        std::int32_t y = topDown ? i : height - 1 - i;
        for (std::int32_t x = 0; x < width; ++x)
            put(x, y);
        // Fills the row up to the length used in the headers; for the 5 pixels of 24 bits that is
        // one byte after 15.
        w.Fill(0, rowBytes - used);
    }
}

Bytes Bmp8(const IndexedImage& image, bool topDown, std::int32_t claimedHeight) {
    Bytes out;
    ByteWriter w(out);
    WriteHeaders(w, image.width, image.height, 8, static_cast<std::uint32_t>(image.palette.size()),
                 topDown, claimedHeight);
    // BMP keeps colors as blue, green, red and a zero byte.
    for (const Rgb& c : image.palette) {
        w.U8(c.b);
        w.U8(c.g);
        w.U8(c.r);
        w.U8(0);
    }
    WriteRows(w, image.width, image.height, 8, topDown, [&](std::int32_t x, std::int32_t y) {
        w.U8(image.pixels[static_cast<std::size_t>(y) * image.width + x]);
    });
    return out;
}

}  // namespace

Bytes WriteBmp8(const IndexedImage& image, bool topDown) {
    return Bmp8(image, topDown, image.height);
}

// The header claims more rows than are written: with 10 rows and extraRows 2 it says 12, while the
// file and image sizes still count 10.
Bytes WriteBmp8RowsPastEnd(const IndexedImage& image, std::int32_t extraRows) {
    return Bmp8(image, false, image.height + extraRows);
}

Bytes WriteBmp24(const RgbImage& image, bool topDown) {
    Bytes out;
    ByteWriter w(out);
    WriteHeaders(w, image.width, image.height, 24, 0, topDown, image.height);
    WriteRows(w, image.width, image.height, 24, topDown, [&](std::int32_t x, std::int32_t y) {
        const Rgb& c = image.pixels[static_cast<std::size_t>(y) * image.width + x];
        w.U8(c.b);
        w.U8(c.g);
        w.U8(c.r);
    });
    return out;
}

Bytes WriteRawImage(const IndexedImage& image) {
    Bytes out;
    ByteWriter w(out);
    w.U16le(0);
    w.U16le(static_cast<std::uint32_t>(image.palette.size()));
    w.U32le(static_cast<std::uint32_t>(image.width));
    w.U32le(static_cast<std::uint32_t>(image.height));
    // Colors are red, green, blue here, three bytes each, the reverse of the BMP order. The pixels
    // follow without row padding.
    for (const Rgb& c : image.palette) {
        w.U8(c.r);
        w.U8(c.g);
        w.U8(c.b);
    }
    w.Append(image.pixels);
    return out;
}

// Uses the header of WriteRawImage with width and height 0, and ends after the colors.
Bytes WritePaletteEntry(std::span<const Rgb> colors) {
    Bytes out;
    ByteWriter w(out);
    w.U16le(0);
    w.U16le(static_cast<std::uint32_t>(colors.size()));
    w.U32le(0);
    w.U32le(0);
    for (const Rgb& c : colors) {
        w.U8(c.r);
        w.U8(c.g);
        w.U8(c.b);
    }
    return out;
}

}  // namespace nv7::pack
