#pragma once
// Pictures in memory: device-independent bitmaps read from data-file entries (BMP images in LW2
// packs and link archives, raw 8-bit images with a separate palette, BMP files of the game
// folder), palettes, and the mouse cursor picture. The surface code reads them pixel by pixel
// or row by row to draw them onto 5-6-5 surfaces.
//
// Every loader checks what it reads against the bytes it has; a bad entry leaves the bitmap
// empty and answers false, and callers skip drawing an empty bitmap.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nv7 {

struct SRgbColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const SRgbColor&) const = default;
};

// Bytes per DIB row, padded up to a multiple of 4: 1 bit (width + 7) / 8, 4 bits (width + 1) / 2,
// 8 bits width, 16 bits 2 x width, 24 bits 3 x width, other counts above 8 width x (count / 8),
// other counts up to 8 (and negative widths) 0.
std::int64_t DibRowBytes(int bitCount, std::int64_t width);

class CPalette {
public:
    static constexpr int kMaxColors = 256;

    CPalette() = default;
    virtual ~CPalette() = default;

    // Reads palette entry `entry` of the LW2 pack `file`; false (and empty) when it cannot.
    bool LoadFromPack(const char* file, int entry);
    // A palette entry: colour count (u16) at offset 2, count x (red, green, blue) from offset 12.
    // More than 256 colours, or colours past the entry's end, refuse the entry.
    bool LoadFromBytes(std::span<const std::uint8_t> entry);
    void Clear() { colors_.clear(); }
    void SetColors(std::span<const SRgbColor> colors);

    int GetCount() const { return static_cast<int>(colors_.size()); }
    std::span<const SRgbColor> Colors() const { return colors_; }
    // The colours as RGBQUAD (blue, green, red, 0) or PALETTEENTRY (red, green, blue, 0)
    // records; entries past the count are zero.
    std::array<std::uint8_t, 1024> ToRgbQuads() const;
    std::array<std::uint8_t, 1024> ToPaletteEntries() const;

private:
    std::vector<SRgbColor> colors_;
};

// Where a picture was read from: the data file and its entry (-1 for a whole file); no file for
// a picture made or read from bytes. Checks of what the screens draw hear it with each drawing
// of the picture (ui/display/picture_watch.h).
struct SPictureSource {
    std::string file;
    int entry = -1;
};

struct SBitmapSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class CBitmap {
public:
    // Pictures larger than this on either side are refused.
    static constexpr std::int32_t kMaxSide = 16384;

    CBitmap() = default;
    virtual ~CBitmap() = default;

    // An empty picture of the given shape, pixels zero; false (and empty) for a shape out of
    // bounds or a bit count other than 1, 4, 8, 16, 24, 32. For 16 and 32 bits without masks
    // the pixels are 5-5-5 and blue-green-red-unused, as in BMP files.
    bool Create(std::int32_t width, std::int32_t height, int bitCount, bool topDown,
                std::span<const SRgbColor> colorTable = {});
    // 16 or 32 bits with explicit channel masks (contiguous bits, none zero).
    bool CreateWithMasks(std::int32_t width, std::int32_t height, int bitCount, bool topDown,
                         std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask);

    // A complete BMP file image (file header, info header, colour table, rows from bfOffBits).
    bool LoadBmpBytes(std::span<const std::uint8_t> entry);
    // A raw indexed image entry (see CPalette for the header) drawn with `palette`: an 8-bit
    // top-down picture whose colour table is the palette.
    bool LoadIndexedBytes(std::span<const std::uint8_t> entry, const CPalette& palette);

    // The same from entry `entry` of the LW2 pack `file`.
    bool LoadPackBitmap(const char* file, int entry);
    // The same from entry `entry` of the link archive `file`; an entry not below the archive's
    // count is refused without reading.
    bool LoadLinkBitmap(const char* file, int entry);
    // Raw image entry `entry` of the LW2 pack `file`, drawn with `palette`.
    bool LoadIndexedBitmapWithPalette(const char* file, int entry, const CPalette& palette);
    // The same with the palette read from entry `paletteEntry` of the same pack.
    bool LoadIndexedBitmap(const char* file, int entry, int paletteEntry);

    // A BMP file of the game folder, found without regard to letter case.
    bool LoadFileBitmap(const char* name);

    void DeleteObject();
    bool IsEmpty() const { return width_ == 0; }

    const SPictureSource& Source() const { return source_; }
    // For a loader that reads the bytes of a data file's entry itself.
    void SetSource(std::string_view file, int entry) { source_ = {std::string(file), entry}; }

    SBitmapSize GetSize() const { return {width_, height_}; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    int BitCount() const { return bitCount_; }
    bool IsTopDown() const { return topDown_; }
    std::int64_t RowBytes() const { return rowBytes_; }
    std::span<const SRgbColor> ColorTable() const { return colorTable_; }

    // Row y counted from the top of the picture, whatever order the rows are stored in; empty
    // outside the picture.
    std::span<const std::uint8_t> Row(std::int32_t y) const;
    std::span<std::uint8_t> Row(std::int32_t y);
    // The rows as stored: bottom row first unless the picture is top-down.
    std::span<const std::uint8_t> Bits() const { return bits_; }
    std::span<std::uint8_t> Bits() { return bits_; }

    // The colour at (x, y), (0, 0) being the top-left pixel, whatever the depth. An index past
    // the colour table draws as entry 0 (black without a table); outside the picture: black.
    SRgbColor PixelRgb(std::int32_t x, std::int32_t y) const;

private:
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        int bits = 0;
        std::uint8_t Extract(std::uint32_t value) const;
    };
    bool SetMasks(std::uint32_t red, std::uint32_t green, std::uint32_t blue);

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    int bitCount_ = 0;
    bool topDown_ = false;
    std::int64_t rowBytes_ = 0;
    std::vector<SRgbColor> colorTable_;
    std::array<Channel, 3> channels_{};
    std::vector<std::uint8_t> bits_;
    SPictureSource source_;
};

// The mouse cursor picture: colours with a transparent mask. The program's own cursor (number
// 112) is built in; any bitmap can serve as a cursor with one colour taken as transparent.
class CCursor {
public:
    static constexpr int kProgramCursor = 112;
    static constexpr int kSize = 32;

    CCursor() = default;
    virtual ~CCursor() = default;

    bool Load(int resource);
    bool LoadFromBitmap(const CBitmap& bitmap, SRgbColor transparent);
    void Clear();

    bool IsEmpty() const { return width_ == 0; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // False outside the picture and where it is transparent.
    bool IsOpaque(std::int32_t x, std::int32_t y) const;
    SRgbColor PixelRgb(std::int32_t x, std::int32_t y) const;

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<SRgbColor> pixels_;
    std::vector<std::uint8_t> opaque_;
};

}  // namespace nv7
