/*
 * Checks how pictures, palettes and cursors are read, by building entries with the pack writers,
 * loading them back and comparing single pixels with the source image. Entries are given as bytes
 * in memory, or written to a temporary game folder as loose files, packs and link archives. The
 * damage tests start from a good entry and spoil one thing, and a refused load must return false
 * and leave the bitmap empty. Coordinates count from the top left whichever way the rows are
 * stored, so the same expectations serve both row orders.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/bitmap.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lnk_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7 {
namespace {

using pack::Bytes;

// The index at (x, y) is (x + 2 * y) % colors, so tests can work out the expected colour
// themselves: with 4 colours, (3, 2) has index 7 % 4 = 3 and colour {30, 3, 252}. Neighbours in a
// row differ, which exposes a column that is off by one. The red value 10 * i stays within a byte
// up to 25; the largest table used here has 16 colours.
pack::IndexedImage Checker(std::int32_t width, std::int32_t height, int colors) {
    pack::IndexedImage image{width, height, {}, {}};
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<std::uint8_t>((x + 2 * y) % colors));
        }
    }
    for (int i = 0; i < colors; ++i) {
        image.palette.push_back({static_cast<std::uint8_t>(10 * i), static_cast<std::uint8_t>(i),
                                 static_cast<std::uint8_t>(255 - i)});
    }
    return image;
}

SRgbColor Color(const pack::Rgb& c) {
    return {c.r, c.g, c.b};
}

// Writes the low byte first, as BMP fields are stored. It overwrites in place and never grows the
// entry, so at + 3 must lie inside it.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Widths are in pixels and results in bytes: 33 pixels of 1 bit need 5 bytes and take 8, and 33
// pixels of 24 bits need 99 and take 100. Depths 2 and 0 and a negative width give 0.
TEST(DibRowBytes, PadsEachDepthToFourBytes) {
    const struct {
        int bits;
        std::int64_t width, expected;
    } cases[] = {{1, 1, 4},     {1, 33, 8},  {4, 5, 4},  {4, 9, 8},  {8, 5, 8},  {16, 3, 8},
                 {24, 33, 100}, {32, 3, 12}, {2, 10, 0}, {12, 4, 4}, {0, 10, 0}, {8, -4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DibRowBytes(c.bits, c.width), c.expected) << c.bits;
}

TEST(Bitmap, Reads24BitEntriesEitherWayUp) {
    pack::RgbImage image{33, 2, {}};
    // The largest value is 65 * 3 = 195, so nothing wraps and the 66 pixels all have different
    // colours; a swapped row or channel cannot pass by chance.
    for (int i = 0; i < 66; ++i) {
        image.pixels.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 2),
                                static_cast<std::uint8_t>(i * 3)});
    }
    for (bool topDown : {false, true}) {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBmpBytes(pack::WriteBmp24(image, topDown)));
        EXPECT_EQ(bitmap.RowBytes(), 100);  // 99 padded to 100
        EXPECT_EQ(bitmap.IsTopDown(), topDown);
        EXPECT_EQ(bitmap.GetSize().width, 33);
        EXPECT_EQ(bitmap.GetSize().height, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x : {0, 17, 32}) {
                EXPECT_EQ(bitmap.PixelRgb(x, y), Color(image.pixels[y * 33 + x])) << x << "," << y;
            }
        }
        // Just past the right edge a pixel reads as the default colour, and a row past the last is
        // an empty span.
        EXPECT_EQ(bitmap.PixelRgb(33, 0), SRgbColor{});
        EXPECT_TRUE(bitmap.Row(2).empty());
    }
}

TEST(Bitmap, Reads8BitEntriesAndDrawsStrayIndicesAsEntryZero) {
    pack::IndexedImage image = Checker(5, 3, 4);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBmpBytes(pack::WriteBmp8(image)));
    EXPECT_EQ(bitmap.BitCount(), 8);
    EXPECT_EQ(bitmap.ColorTable().size(), 4u);
    EXPECT_EQ(bitmap.PixelRgb(3, 2), Color(image.palette[(3 + 4) % 4]));
    EXPECT_EQ(bitmap.Row(2)[3], 3);

    // The stray index stays in the row; only the colour lookup falls back to entry 0. The pixel
    // was index 2 before, so the result shows the fallback and not the old colour.
    bitmap.Row(1)[0] = 200;  // no such colour
    EXPECT_EQ(bitmap.PixelRgb(0, 1), Color(image.palette[0]));
    bitmap.DeleteObject();
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST(Bitmap, ReadsEveryDepthPixelByPixel) {
    const SRgbColor table[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    CBitmap one, four, sixteen, thirtyTwo, fiveSixFive;
    ASSERT_TRUE(one.Create(9, 2, 1, false, table));
    // In 1-bit rows the leftmost pixel is the highest bit, so x = 8 is the top bit of the second
    // byte and x = 7 the lowest bit of the first.
    one.Row(1)[1] = 0x80;  // x = 8
    EXPECT_EQ(one.PixelRgb(8, 1), table[1]);
    EXPECT_EQ(one.PixelRgb(7, 1), table[0]);
    EXPECT_EQ(one.Bits()[1], 0x80);  // bottom-up: the last row is stored first

    ASSERT_TRUE(four.Create(3, 1, 4, true, table));
    // Two pixels share a byte with the left one in the high half, so byte 1 begins at x = 2 and
    // gives it index 2.
    four.Row(0)[1] = 0x2F;
    EXPECT_EQ(four.PixelRgb(2, 0), table[2]);
    EXPECT_EQ(four.PixelRgb(1, 0), table[0]);  // index 15 is past the table

    ASSERT_TRUE(sixteen.Create(2, 1, 16, true));
    // Pixel 1 starts at byte 2, low byte first, which makes the value 0x7C1F. A full 5-bit channel
    // of 31 must widen to 255, not to 248.
    sixteen.Row(0)[2] = 0x1F;  // x = 1: 5-5-5 blue at full
    sixteen.Row(0)[3] = 0x7C;  // and red at full
    EXPECT_EQ(sixteen.PixelRgb(1, 0), (SRgbColor{255, 0, 255}));

    ASSERT_TRUE(thirtyTwo.Create(1, 1, 32, true));
    // Without masks, 32-bit pixels are stored blue, green, red, so the bytes come back in reverse
    // order.
    thirtyTwo.Row(0)[0] = 0x30;
    thirtyTwo.Row(0)[1] = 0x20;
    thirtyTwo.Row(0)[2] = 0x10;
    EXPECT_EQ(thirtyTwo.PixelRgb(0, 0), (SRgbColor{0x10, 0x20, 0x30}));

    ASSERT_TRUE(fiveSixFive.CreateWithMasks(1, 1, 16, true, 0xF800, 0x07E0, 0x001F));
    fiveSixFive.Row(0)[0] = 0xE0;  // green only, 6 bits all set
    fiveSixFive.Row(0)[1] = 0x07;
    EXPECT_EQ(fiveSixFive.PixelRgb(0, 0), (SRgbColor{0, 255, 0}));
    // 0xF100 has a gap in its bits and shares bit 8 with the green mask. The next call has sound
    // masks but a depth of 24, where masks are refused.
    EXPECT_FALSE(fiveSixFive.CreateWithMasks(1, 1, 16, true, 0xF100, 0x07E0, 0x001F));
    EXPECT_FALSE(fiveSixFive.CreateWithMasks(1, 1, 24, true, 0xFF, 0xFF00, 0xFF0000));
}

TEST(Bitmap, RefusesDamagedBmpEntries) {
    const Bytes good = pack::WriteBmp8(Checker(4, 4, 2));
    // The undamaged entry must load first; otherwise the refusals below would prove nothing about
    // the fields they change.
    ASSERT_TRUE(CBitmap().LoadBmpBytes(good));
    // Field offsets in the entry: bfOffBits 10, biSize 14, biWidth 18, biHeight 22, biPlanes 26,
    // biBitCount 28, biCompression 30, biClrUsed 46.
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int size;  // 2 or 4 bytes
    } cases[] = {
        {"core header", 14, 12, 4},
        {"header past the end", 14, 124, 4},
        {"two planes", 26, 2, 2},
        {"seven bits", 28, 7, 2},
        {"run-length", 30, 1, 4},
        {"masks on 8 bits", 30, 3, 4},
        {"no width", 18, 0, 4},
        {"no height", 22, 0, 4},
        {"most negative height", 22, 0x80000000u, 4},
        {"huge width", 18, 100000, 4},
        {"table past the end", 46, 0, 4},  // 0 means 256 colours for 8 bits
        {"rows past the end", 10, 70, 4},
        {"rows inside the header", 10, 20, 4},
        {"pixel data far away", 10, 0xFFFFFFF0u, 4},
    };
    // The 4 x 4 picture has 14 + 40 bytes of headers, 8 of colours and 16 of pixels, 78 in all.
    // Rows starting at 70 would end at 86, and a table of 256 colours would need 1,024 bytes.
    for (const auto& c : cases) {
        Bytes bad = good;
        if (c.size == 4) {
            PutU32(bad, c.at, c.value);
        } else {
            // Writing the low byte is enough for a 2-byte field, because planes and depth are
            // small and their high byte is already 0.
            bad[c.at] = static_cast<std::uint8_t>(c.value);
        }
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadBmpBytes(bad)) << c.what;
        EXPECT_TRUE(bitmap.IsEmpty()) << c.what;
    }
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBmpBytes(pack::WriteBmp8RowsPastEnd(Checker(4, 4, 2))));
    // 53 bytes is one short of the two headers; the next line drops only the last pixel of the
    // entry.
    EXPECT_FALSE(bitmap.LoadBmpBytes(std::span(good).first(53)));
    EXPECT_FALSE(bitmap.LoadBmpBytes(std::span(good).first(good.size() - 1)));
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST(Bitmap, RawImagesTakeTheirPaletteFromElsewhere) {
    pack::IndexedImage image = Checker(5, 3, 16);
    CPalette palette;
    ASSERT_TRUE(palette.LoadFromBytes(pack::WritePaletteEntry(image.palette)));
    EXPECT_EQ(palette.GetCount(), 16);
    // The image's own palette is skipped. (Shortened by erase: GCC 12 at -O3 warns falsely
    // about a shrinking resize.)
    image.palette.erase(image.palette.begin() + 2, image.palette.end());
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadIndexedBytes(pack::WriteRawImage(image), palette));
    EXPECT_TRUE(bitmap.IsTopDown());
    EXPECT_EQ(bitmap.RowBytes(), 8);
    // Rows are 5 pixels apart in the source and 8 bytes apart in memory, so the same pixel is at
    // 14 in one and at 20 in the other.
    EXPECT_EQ(bitmap.Bits()[8 * 2 + 4], image.pixels[2 * 5 + 4]);
    // Index 8 lies beyond the two colours left in the image's own table, so this colour can only
    // come from the separate palette.
    EXPECT_EQ(bitmap.PixelRgb(4, 2), palette.Colors()[(4 + 4) % 16]);

    // A palette with no colours is valid and the image still loads, but its pixels have only the
    // default colour to show.
    CPalette none;
    ASSERT_TRUE(none.LoadFromBytes(pack::WritePaletteEntry({})));
    ASSERT_TRUE(bitmap.LoadIndexedBytes(pack::WriteRawImage(image), none));
    EXPECT_TRUE(bitmap.ColorTable().empty());
    EXPECT_EQ(bitmap.PixelRgb(1, 0), SRgbColor{});

    // Both forms use four bytes a colour, blue first in the quads and red first in the entries.
    // Colour 5 is {50, 5, 250} and starts at byte 20, so quads[20] is 250 and entries[20] is 50.
    // Byte 64, just after the 16 colours, must exist and be 0.
    auto quads = palette.ToRgbQuads();
    auto entries = palette.ToPaletteEntries();
    SRgbColor c5 = palette.Colors()[5];
    EXPECT_EQ(quads[20], c5.b);
    EXPECT_EQ(quads[22], c5.r);
    EXPECT_EQ(entries[20], c5.r);
    EXPECT_EQ(entries[22], c5.b);
    EXPECT_EQ(quads[4 * 16], 0);
}

TEST(Bitmap, RefusesDamagedRawImagesAndPalettes) {
    const Bytes good = pack::WriteRawImage(Checker(5, 3, 2));
    CPalette palette;
    palette.SetColors(std::vector<SRgbColor>(2));
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"no width", 4, 0},
        {"pixels past the end", 8, 4},
        {"huge sides", 4, 0x10000},
        {"largest sides, few pixels", 8, 0x4000},
    };
    for (const auto& c : cases) {
        Bytes bad = good;
        PutU32(bad, c.at, c.value);
        // This case needs both sides changed: 16,384 x 16,384 asks for 268,435,456 pixels from an
        // entry that holds 15.
        if (c.value == 0x4000) PutU32(bad, 4, 0x4000);
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadIndexedBytes(bad, palette)) << c.what;
        EXPECT_TRUE(bitmap.IsEmpty()) << c.what;
    }
    Bytes ownPalettePastEnd = good;
    ownPalettePastEnd[2] = 200;
    EXPECT_FALSE(CBitmap().LoadIndexedBytes(ownPalettePastEnd, palette));
    // Width is at byte 4 and height at byte 8, so 11 bytes cut off the last byte of the height.
    EXPECT_FALSE(CBitmap().LoadIndexedBytes(std::span(good).first(11), palette));

    // An 8-bit index reaches 256 colours, so 257 are refused. The two colours set earlier are gone
    // as well: a failed load empties the palette.
    Bytes tooMany = pack::WritePaletteEntry(std::vector<pack::Rgb>(257));
    EXPECT_FALSE(palette.LoadFromBytes(tooMany));
    EXPECT_EQ(palette.GetCount(), 0);
    Bytes cut = pack::WritePaletteEntry(std::vector<pack::Rgb>(4));
    cut.pop_back();
    EXPECT_FALSE(palette.LoadFromBytes(cut));
}

TEST(Bitmap, LoadsBmpFilesOfTheGameFolder) {
    test::TempFolder folder;
    Bytes bmp = pack::WriteBmp8(Checker(3, 2, 3));
    folder.WriteGameFile("Pic/Title.BMP", std::string(bmp.begin(), bmp.end()));
    CBitmap bitmap;
    // The name differs from the stored one in case and in its separator, and must still be found.
    ASSERT_TRUE(bitmap.LoadFileBitmap("pic\\title.bmp"));
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_FALSE(bitmap.LoadFileBitmap("none.bmp"));
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_FALSE(bitmap.LoadFileBitmap(nullptr));
}

TEST(Bitmap, LoadsPicturesAndPalettesOfPacks) {
    test::TempFolder folder;
    pack::IndexedImage image = Checker(6, 4, 3);
    const Bytes entries[] = {pack::WriteBmp8(image), pack::WriteRawImage(image),
                             pack::WritePaletteEntry(image.palette),
                             pack::WriteBmp8RowsPastEnd(image)};
    ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "Pics.nv7", entries));

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadPackBitmap("PICS.NV7", 0));
    EXPECT_EQ(bitmap.PixelRgb(5, 3), Color(image.palette[(5 + 6) % 3]));
    ASSERT_TRUE(bitmap.LoadIndexedBitmap("pics.nv7", 1, 2));
    EXPECT_TRUE(bitmap.IsTopDown());
    EXPECT_EQ(bitmap.PixelRgb(5, 3), Color(image.palette[(5 + 6) % 3]));

    // Each row goes to both loaders, so it must be bad for both. Entry 1 is a raw image, which the
    // BMP loader refuses, while the indexed loader fails on palette 4, past the last entry. The
    // bitmap holds a picture at first, so the first failure must also clear it.
    const struct {
        const char* file;
        int entry, palette;
    } bad[] = {{"pics.nv7", 3, 2}, {"pics.nv7", 4, 2}, {"pics.nv7", -1, 2},
               {"pics.nv7", 1, 4}, {"none.nv7", 0, 0}, {nullptr, 0, 0}};
    for (const auto& c : bad) {
        EXPECT_FALSE(bitmap.LoadPackBitmap(c.file, c.entry)) << c.entry;
        EXPECT_FALSE(bitmap.LoadIndexedBitmap(c.file, c.entry, c.palette)) << c.entry;
        EXPECT_TRUE(bitmap.IsEmpty());
    }
    CPalette palette;
    EXPECT_TRUE(palette.LoadFromPack("pics.nv7", 2));
    EXPECT_EQ(palette.GetCount(), 3);
    EXPECT_FALSE(palette.LoadFromPack("pics.nv7", 9));
    EXPECT_EQ(palette.GetCount(), 0);
}

TEST(Bitmap, LoadsPicturesOfLinkArchives) {
    test::TempFolder folder;
    pack::IndexedImage image = Checker(4, 2, 2);
    const Bytes entries[] = {pack::WriteBmp8(image), pack::WriteBmp8RowsPastEnd(image)};
    ASSERT_TRUE(pack::WriteLnkFile(folder.Game() / "DeckShip.nv7", entries));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadLinkBitmap("deckship.nv7", 0));
    EXPECT_EQ(bitmap.PixelRgb(3, 1), Color(image.palette[(3 + 2) % 2]));
    for (int entry : {1, 2, -1}) {  // damaged, equal to the count, negative
        EXPECT_FALSE(bitmap.LoadLinkBitmap("deckship.nv7", entry)) << entry;
        EXPECT_TRUE(bitmap.IsEmpty());
    }
    EXPECT_FALSE(bitmap.LoadLinkBitmap("none.nv7", 0));
}

TEST(Cursor, ProgramArrowAndBitmapCursors) {
    CCursor cursor;
    // An unknown cursor number is refused.
    EXPECT_FALSE(cursor.Load(5));
    ASSERT_TRUE(cursor.Load(CCursor::kProgramCursor));
    EXPECT_EQ(cursor.Width(), 32);
    EXPECT_EQ(cursor.Height(), 32);
    EXPECT_TRUE(cursor.IsOpaque(0, 0));
    // Opacity is asked separately, since the default colour here is a real part of the arrow and
    // does not mean transparent.
    EXPECT_EQ(cursor.PixelRgb(0, 0), SRgbColor{});
    EXPECT_TRUE(cursor.IsOpaque(1, 2));
    EXPECT_EQ(cursor.PixelRgb(1, 2), (SRgbColor{255, 255, 255}));
    EXPECT_FALSE(cursor.IsOpaque(31, 31));
    EXPECT_FALSE(cursor.IsOpaque(-1, 0));

    CBitmap picture;
    const SRgbColor table[] = {{255, 0, 255}, {9, 9, 9}};
    ASSERT_TRUE(picture.Create(2, 1, 8, true, table));
    // Pixel 0 keeps index 0, whose colour equals the key passed below and becomes transparent;
    // pixel 1 takes the other colour and stays opaque.
    picture.Row(0)[1] = 1;
    ASSERT_TRUE(cursor.LoadFromBitmap(picture, {255, 0, 255}));
    EXPECT_FALSE(cursor.IsOpaque(0, 0));
    EXPECT_TRUE(cursor.IsOpaque(1, 0));
    EXPECT_EQ(cursor.PixelRgb(1, 0), (SRgbColor{9, 9, 9}));
}

}  // namespace
}  // namespace nv7
