/*
 * Turns picture and palette bytes into memory that can be read by row or by pixel, and builds
 * cursor pictures from it. The loaders that take a file name fetch the bytes, hand them to
 * LoadBmpBytes or LoadIndexedBytes, and on success record the source; these two check the sizes
 * and then go through Create, which sets the shape and allocates the pixels. Loading starts by
 * emptying the object, so a refused entry never leaves an earlier picture behind. Pixels keep the
 * row order in which they were stored, and Row and PixelRgb turn a y counted from the top into the
 * stored row.
 */
#include "core/bitmap.h"

#include <algorithm>
#include <bit>
#include <string>

#include "core/file.h"
#include "core/lw2.h"
#include "core/unreadable_entry.h"
#include "platform/file.h"
#include "platform/folders.h"

namespace nv7 {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
// Header of raw image and palette entries: (2 bytes unread), u16 colour count, then the fields
// of the entry kind, up to offset 12.
constexpr std::size_t kRawHeaderSize = 12;

// Puts the bytes together low byte first, so the result does not depend on the machine's byte
// order or on alignment. It makes no bounds check: callers must first know that at + 1 lies inside
// the span.
std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// The unpacked bytes of one entry of an LW2 pack; empty when the pack or entry cannot be read.
std::vector<std::uint8_t> ReadPackEntry(const char* file, int entry) {
    // A null name gives an empty result without touching the pack; the loaders rely on this and
    // then stay silent instead of reporting an entry.
    if (file == nullptr) return {};
    LW2 pack;
    if (!pack.Open(file) || !pack.IsValidEntry(entry)) return {};
    return pack.ReadEntry(entry);
}

bool IsValidBitCount(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

}  // namespace

std::int64_t DibRowBytes(int bitCount, std::int64_t width) {
    // Widths and depths beyond any BMP header's fields cannot be a picture.
    if (width < 0 || width > INT32_MAX || bitCount > 0xFFFF) return 0;
    std::int64_t bytes = 0;
    switch (bitCount) {
        case 1:
            bytes = (width + 7) / 8;
            break;
        case 4:
            bytes = (width + 1) / 2;
            break;
        case 8:
            bytes = width;
            break;
        case 16:
            bytes = 2 * width;
            break;
        case 24:
            bytes = 3 * width;
            break;
        default:
            // 32 bits lands here and gives 4 x width. The limits tested at the top keep this
            // product well inside 64 bits.
            bytes = bitCount > 8 ? width * (bitCount / 8) : 0;
            break;
    }
    // Rounds up to the next multiple of 4: five pixels of 24 bits take 15 bytes, and (15 + 3) with
    // its low two bits cleared is 16.
    return (bytes + 3) & ~std::int64_t{3};
}

// ---- CPalette ----

bool CPalette::LoadFromBytes(std::span<const std::uint8_t> entry) {
    Clear();
    if (entry.size() < kRawHeaderSize) return false;
    std::size_t count = U16(entry, 2);
    // A full palette of 256 colours needs 12 + 768 = 780 bytes. Both tests come before the resize
    // and the reads below, which do no checking.
    if (count > kMaxColors || kRawHeaderSize + 3 * count > entry.size()) return false;
    colors_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* rgb = entry.data() + kRawHeaderSize + 3 * i;
        colors_[i] = {rgb[0], rgb[1], rgb[2]};
    }
    return true;
}

bool CPalette::LoadFromPack(const char* file, int entry) {
    Clear();
    std::vector<std::uint8_t> bytes = ReadPackEntry(file, entry);
    if (!bytes.empty() && LoadFromBytes(bytes)) return true;
    // Reached both when the entry could not be read and when its contents were refused.
    if (file != nullptr) ReportUnreadableEntry(file, entry);
    return false;
}

void CPalette::SetColors(std::span<const SRgbColor> colors) {
    // Colours past 256 are dropped. This limit also keeps the two 1024-byte conversions below in
    // bounds, as they write four bytes apart for each colour.
    colors_.assign(colors.begin(),
                   colors.begin() + std::min<std::size_t>(colors.size(), kMaxColors));
}

std::array<std::uint8_t, 1024> CPalette::ToRgbQuads() const {
    std::array<std::uint8_t, 1024> quads{};
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        quads[4 * i] = colors_[i].b;
        quads[4 * i + 1] = colors_[i].g;
        quads[4 * i + 2] = colors_[i].r;
    }
    return quads;
}

std::array<std::uint8_t, 1024> CPalette::ToPaletteEntries() const {
    std::array<std::uint8_t, 1024> entries{};
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        entries[4 * i] = colors_[i].r;
        entries[4 * i + 1] = colors_[i].g;
        entries[4 * i + 2] = colors_[i].b;
    }
    return entries;
}

// ---- CBitmap ----

std::uint8_t CBitmap::Channel::Extract(std::uint32_t value) const {
    // A channel that was never set has no bits and reads as 0; going on would divide by a max of
    // 0.
    if (bits == 0) return 0;
    std::uint32_t v = (value & mask) >> shift;
    // Wide channels keep their top 8 bits.
    if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
    std::uint32_t max = (1u << bits) - 1;
    // Scales the channel's full range to 0 to 255 with rounding. For 5 bits, 31 becomes 255 and 16
    // becomes (4080 + 15) / 31 = 132.
    return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
}

// Channels are stored as the loop goes, so a false return can leave some of them changed;
// CreateWithMasks empties the bitmap in that case.
bool CBitmap::SetMasks(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    const std::uint32_t masks[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        std::uint32_t mask = masks[i];
        if (mask == 0) return false;
        int shift = std::countr_zero(mask);
        // Example: 0x03E0 has shift 5 and 5 bits, and shifted down it is 31, all ones. 0x0A has
        // shift 1 and 2 bits, but shifts down to 5 instead of 3 and is refused. A full 32-bit mask
        // skips that test, since shifting 1u by 32 is undefined.
        int bits = std::popcount(mask);
        // Contiguous bits only: the mask shifted down is all ones.
        if (bits < 32 && (mask >> shift) != (1u << bits) - 1) return false;
        channels_[i] = {mask, shift, bits};
    }
    return true;
}

void CBitmap::DeleteObject() {
    // Zero width is what IsEmpty tests.
    width_ = 0;
    height_ = 0;
    bitCount_ = 0;
    topDown_ = false;
    rowBytes_ = 0;
    colorTable_.clear();
    channels_ = {};
    bits_.clear();
    source_ = {};
}

bool CBitmap::Create(std::int32_t width, std::int32_t height, int bitCount, bool topDown,
                     std::span<const SRgbColor> colorTable) {
    DeleteObject();
    // With both sides at most 16384 and 4 bytes a pixel, the pixel buffer cannot pass 1 GiB, so
    // the size computed below cannot overflow.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (!IsValidBitCount(bitCount)) return false;
    if (bitCount == 16) {
        // The result is ignored because these fixed masks are contiguous and not zero.
        SetMasks(0x7C00, 0x03E0, 0x001F);
    } else if (bitCount == 32) {
        SetMasks(0xFF0000, 0x00FF00, 0x0000FF);
    }
    if (bitCount <= 8) {
        // A table may hold fewer colours than the depth can address, but not more; PixelRgb copes
        // with indices past its end.
        std::size_t most = std::size_t{1} << bitCount;
        colorTable_.assign(colorTable.begin(),
                           colorTable.begin() + std::min(colorTable.size(), most));
    }
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    topDown_ = topDown;
    rowBytes_ = DibRowBytes(bitCount, width);
    bits_.assign(static_cast<std::size_t>(rowBytes_ * height), 0);
    return true;
}

bool CBitmap::CreateWithMasks(std::int32_t width, std::int32_t height, int bitCount, bool topDown,
                              std::uint32_t redMask, std::uint32_t greenMask,
                              std::uint32_t blueMask) {
    // Create also sets the default masks, which the call to SetMasks below replaces.
    if ((bitCount != 16 && bitCount != 32) || !Create(width, height, bitCount, topDown)) {
        DeleteObject();
        return false;
    }
    // A 16-bit pixel has no upper half, so a mask reaching above bit 15 could never match it.
    if (bitCount == 16 && ((redMask | greenMask | blueMask) >> 16) != 0) {
        DeleteObject();
        return false;
    }
    if (!SetMasks(redMask, greenMask, blueMask)) {
        DeleteObject();
        return false;
    }
    return true;
}

bool CBitmap::LoadBmpBytes(std::span<const std::uint8_t> entry) {
    DeleteObject();
    const std::size_t size = entry.size();
    // 54 bytes cover the file header and the shortest info header, so all the fixed header fields
    // below can be read without further checks.
    if (size < kFileHeaderSize + 40) return false;
    // Held in 64 bits, like the other offsets here, so sums with values from the file cannot wrap
    // around and slip past a size test.
    const std::uint64_t offBits = U32(entry, 10);
    const std::span<const std::uint8_t> info = entry.subspan(kFileHeaderSize);
    const std::uint32_t headerSize = U32(info, 0);
    // BITMAPINFOHEADER and its longer forms (with masks, V4, V5).
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124) {
        return false;
    }
    if (kFileHeaderSize + headerSize > size) return false;
    const std::int32_t width = static_cast<std::int32_t>(U32(info, 4));
    const std::int32_t rawHeight = static_cast<std::int32_t>(U32(info, 8));
    const int planes = U16(info, 12);
    const int bitCount = U16(info, 14);
    const std::uint32_t compression = U32(info, 16);
    const std::uint32_t colorsUsed = U32(info, 32);
    if (planes != 1 || !IsValidBitCount(bitCount)) return false;
    // This value has no positive counterpart in 32 bits, so negating it below would overflow.
    if (rawHeight == INT32_MIN) return false;
    // In a BMP a negative height means that the top row is stored first.
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;

    std::uint64_t tableAt = kFileHeaderSize + headerSize;
    std::uint32_t masks[3] = {};
    if (compression == kBiBitfields) {
        if (bitCount != 16 && bitCount != 32) return false;
        // The masks lie at byte 54 either way: directly after a 40-byte header, or as the first
        // fields that a longer header adds.
        std::uint64_t masksAt = kFileHeaderSize + 40;
        if (headerSize == 40) tableAt += 12;  // the masks follow the short header
        if (masksAt + 12 > size) return false;
        for (int i = 0; i < 3; ++i)
            masks[i] = U32(entry, static_cast<std::size_t>(masksAt + 4 * i));
    } else if (compression != kBiRgb) {
        return false;
    }

    std::vector<SRgbColor> table;
    if (bitCount <= 8) {
        std::uint64_t most = std::uint64_t{1} << bitCount;
        // Zero used colours stands for the full table, 16 entries at 4 bits; a larger number than
        // the depth allows is cut to that.
        std::uint64_t count = colorsUsed == 0 ? most : std::min<std::uint64_t>(colorsUsed, most);
        if (tableAt + 4 * count > size) return false;
        table.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::uint8_t* quad = entry.data() + tableAt + 4 * i;
            // File entries are blue, green, red and an unused byte, hence the reversed order.
            table[i] = {quad[2], quad[1], quad[0]};
        }
    }

    // The rows run from bfOffBits and must lie inside the entry; checked before anything is
    // allocated, so a header cannot ask for more memory than the entry could fill.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(DibRowBytes(bitCount, width)) *
                                     static_cast<std::uint64_t>(height);
    // offBits is compared with size before the subtraction, which would otherwise wrap to a huge
    // unsigned number and let any picture through.
    if (offBits < kFileHeaderSize + headerSize || offBits > size || pixelBytes > size - offBits) {
        return false;
    }
    bool created = compression == kBiBitfields ? CreateWithMasks(width, height, bitCount, topDown,
                                                                 masks[0], masks[1], masks[2])
                                               : Create(width, height, bitCount, topDown, table);
    if (!created) return false;
    // bits_ has exactly the pixelBytes checked above. The rows are copied in file order with their
    // padding; topDown_ tells Row how to find them.
    std::copy_n(entry.data() + offBits, bits_.size(), bits_.data());
    return true;
}

bool CBitmap::LoadIndexedBytes(std::span<const std::uint8_t> entry, const CPalette& palette) {
    DeleteObject();
    if (entry.size() < kRawHeaderSize) return false;
    const std::uint64_t ownColors = U16(entry, 2);
    const std::uint32_t width = U32(entry, 4);
    const std::uint32_t height = U32(entry, 8);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    // The entry's own colours are only skipped, as the caller's palette is used. With 256 of them
    // the pixels begin at 12 + 768 = 780, with none at 12.
    const std::uint64_t pixelsAt = kRawHeaderSize + 3 * ownColors;
    const std::uint64_t pixelCount = std::uint64_t{width} * height;
    if (pixelsAt > entry.size() || pixelCount > entry.size() - pixelsAt) return false;
    if (!Create(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 8, true,
                palette.Colors())) {
        return false;
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        // Rows in the entry follow each other without padding, while the bitmap pads them to 4
        // bytes, so they are copied singly. At width 5 the source moves by 5 and the target by 8.
        std::copy_n(entry.data() + pixelsAt + std::uint64_t{y} * width, width,
                    bits_.data() + static_cast<std::int64_t>(y) * rowBytes_);
    }
    return true;
}

bool CBitmap::LoadPackBitmap(const char* file, int entry) {
    DeleteObject();
    std::vector<std::uint8_t> bytes = ReadPackEntry(file, entry);
    if (!bytes.empty() && LoadBmpBytes(bytes)) {
        // Must come after the load, which empties the object and with it the source.
        SetSource(file, entry);
        return true;
    }
    if (file != nullptr) ReportUnreadableEntry(file, entry);
    return false;
}

bool CBitmap::LoadLinkBitmap(const char* file, int entry) {
    DeleteObject();
    if (file == nullptr) return false;
    CLnkFile archive;
    std::vector<std::uint8_t> bytes;
    // The order matters: each step needs the one before it, and any failure falls through to the
    // single report below.
    if (archive.Open(file) && archive.ReadEntry(entry, bytes) && LoadBmpBytes(bytes)) {
        SetSource(file, entry);
        return true;
    }
    ReportUnreadableEntry(file, entry);
    return false;
}

bool CBitmap::LoadIndexedBitmapWithPalette(const char* file, int entry, const CPalette& palette) {
    DeleteObject();
    std::vector<std::uint8_t> bytes = ReadPackEntry(file, entry);
    if (!bytes.empty() && LoadIndexedBytes(bytes, palette)) {
        SetSource(file, entry);
        return true;
    }
    if (file != nullptr) ReportUnreadableEntry(file, entry);
    return false;
}

bool CBitmap::LoadIndexedBitmap(const char* file, int entry, int paletteEntry) {
    DeleteObject();
    CPalette palette;
    // LoadFromPack has already reported a palette it could not read, so the image is not tried and
    // nothing more is reported.
    if (!palette.LoadFromPack(file, paletteEntry)) return false;
    return LoadIndexedBitmapWithPalette(file, entry, palette);
}

bool CBitmap::LoadFileBitmap(const char* name) {
    DeleteObject();
    if (name == nullptr) return false;
    auto path = platform::FindGameFile(name);
    std::string bytes;
    if (path && platform::ReadWholeFile(*path, bytes) &&
        LoadBmpBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))) {
        // Entry -1 marks a whole file.
        SetSource(name, -1);
        return true;
    }
    ReportUnreadableFile(name);
    return false;
}

std::span<const std::uint8_t> CBitmap::Row(std::int32_t y) const {
    if (y < 0 || y >= height_) return {};
    // In a bottom-up picture of height 10, row 0 is stored as row 9. The span returned includes
    // the padding bytes and points into bits_, so it must not be used after the bitmap is loaded
    // again, recreated or emptied.
    std::int64_t stored = topDown_ ? y : height_ - 1 - y;
    return std::span(bits_).subspan(static_cast<std::size_t>(stored * rowBytes_),
                                    static_cast<std::size_t>(rowBytes_));
}

std::span<std::uint8_t> CBitmap::Row(std::int32_t y) {
    if (y < 0 || y >= height_) return {};
    std::int64_t stored = topDown_ ? y : height_ - 1 - y;
    return std::span(bits_).subspan(static_cast<std::size_t>(stored * rowBytes_),
                                    static_cast<std::size_t>(rowBytes_));
}

SRgbColor CBitmap::PixelRgb(std::int32_t x, std::int32_t y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return {};
    const std::span<const std::uint8_t> row = Row(y);
    const std::size_t at = static_cast<std::size_t>(x);
    if (bitCount_ <= 8) {
        unsigned index = 0;
        if (bitCount_ == 1) {
            // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 5.
            index = (row[at >> 3] >> (7 - (at & 7))) & 1;
        } else if (bitCount_ == 4) {
            // Even x takes the high half of the byte, odd x the low half.
            index = (row[at >> 1] >> ((at & 1) != 0 ? 0 : 4)) & 15;
        } else {
            index = row[at];
        }
        if (index < colorTable_.size()) return colorTable_[index];
        return colorTable_.empty() ? SRgbColor{} : colorTable_[0];
    }
    // 24-bit pixels are stored blue, green, red and need no masks.
    if (bitCount_ == 24) return {row[3 * at + 2], row[3 * at + 1], row[3 * at]};
    std::uint32_t value = bitCount_ == 16 ? U16(row, 2 * at) : U32(row, 4 * at);
    return {channels_[0].Extract(value), channels_[1].Extract(value), channels_[2].Extract(value)};
}

// ---- CCursor ----

namespace {

// The program's arrow: 'X' black outline, '.' white fill, anything else transparent.
constexpr const char* kArrow[] = {
    "X",         "XX",        "X.X",        "X..X",        "X...X",     "X....X",   "X.....X",
    "X......X",  "X.......X", "X........X", "X.....XXXXX", "X..X..X",   "X.X X..X", "XX  X..X",
    "X    X..X", "     X..X", "      X..X", "      X..X",  "       XX",
};

}  // namespace

void CCursor::Clear() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    opaque_.clear();
}

bool CCursor::Load(int resource) {
    Clear();
    // Only the built-in cursor number is known; any other leaves the cursor empty.
    if (resource != kProgramCursor) return false;
    width_ = kSize;
    height_ = kSize;
    pixels_.assign(kSize * kSize, SRgbColor{});
    // Everything starts transparent, so only the cells that the arrow marks below become visible.
    opaque_.assign(kSize * kSize, 0);
    // The arrow is 19 rows high and at most 11 wide, well inside the 32 x 32 picture, so the index
    // needs no check.
    for (std::size_t y = 0; y < std::size(kArrow); ++y) {
        for (std::size_t x = 0; kArrow[y][x] != '\0'; ++x) {
            char c = kArrow[y][x];
            if (c != 'X' && c != '.') continue;
            std::size_t at = y * kSize + x;
            opaque_[at] = 1;
            pixels_[at] = c == '.' ? SRgbColor{255, 255, 255} : SRgbColor{0, 0, 0};
        }
    }
    return true;
}

bool CCursor::LoadFromBitmap(const CBitmap& bitmap, SRgbColor transparent) {
    Clear();
    if (bitmap.IsEmpty()) return false;
    // The cursor takes the bitmap's own size, not kSize.
    width_ = bitmap.Width();
    height_ = bitmap.Height();
    std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    pixels_.resize(count);
    opaque_.resize(count);
    for (std::int32_t y = 0; y < height_; ++y) {
        for (std::int32_t x = 0; x < width_; ++x) {
            std::size_t at = static_cast<std::size_t>(y) * width_ + x;
            pixels_[at] = bitmap.PixelRgb(x, y);
            // The match is exact and covers the whole picture, so a pixel of this colour inside
            // the drawing turns transparent too.
            opaque_[at] = pixels_[at] == transparent ? 0 : 1;
        }
    }
    return true;
}

bool CCursor::IsOpaque(std::int32_t x, std::int32_t y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return false;
    return opaque_[static_cast<std::size_t>(y) * width_ + x] != 0;
}

SRgbColor CCursor::PixelRgb(std::int32_t x, std::int32_t y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return {};
    // A transparent pixel still gives a colour here, so callers must ask IsOpaque before drawing
    // it.
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

}  // namespace nv7
