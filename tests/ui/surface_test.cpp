/*
 * Checks the drawing surfaces pixel by pixel in 5-6-5: creation from bitmaps and pack entries,
 * stretching, fills and frames, and the rectangles a flat sprite reports. Pictures are a few
 * pixels in size, so each expected colour can be worked out by hand. Pack files are written to a
 * temporary game folder first and then loaded back by bare file name. Refused calls are tested
 * together with what they must leave untouched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/bitmap.h"
#include "display_fixture.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lnk_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/display/bitmap_draw.h"

namespace nv7 {
namespace {

using test::kBlue565;
using test::kGreen565;
using test::kRed565;
using test::kWhite565;
using SurfaceTest = test::DisplayTest;

// Copies only the visible width of each row, so padding between rows never enters a comparison. A
// failed lock gives an empty vector, which fails against a non-empty expectation.
std::vector<std::uint16_t> Pixels(CSurfaceBase& surface) {
    platform::LockedPixels view;
    std::vector<std::uint16_t> out;
    if (!surface.Lock(view)) return out;
    for (int y = 0; y < view.height; ++y)
        out.insert(out.end(), view.Row(y), view.Row(y) + view.width);
    return out;
}

// 3 x 2, 8 bits: red green blue / white black red.
CBitmap SmallIndexed() {
    const SRgbColor table[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}};
    CBitmap bitmap;
    // EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(bitmap.Create(3, 2, 8, true, table));
    const std::uint8_t rows[2][3] = {{0, 1, 2}, {3, 4, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bitmap.Row(y)[x] = rows[y][x];
    return bitmap;
}

// The same picture at 8 and 24 bits must give the same pixels. The second argument mirrors each
// row left to right and keeps the row order: red green blue becomes blue green red, and white
// black red becomes red black white.
TEST_F(SurfaceTest, BitmapsOfAnyDepthDrawAs565) {
    const CBitmap indexed = SmallIndexed();
    CBitmap rgb;
    ASSERT_TRUE(rgb.Create(3, 2, 24, false));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Stored blue, green, red; row 0 of Row() is the top row whatever the order.
            const SRgbColor c = indexed.PixelRgb(x, y);
            rgb.Row(y)[3 * x] = c.b, rgb.Row(y)[3 * x + 1] = c.g, rgb.Row(y)[3 * x + 2] = c.r;
        }
    const std::vector<std::uint16_t> expected{kRed565, kGreen565, kBlue565, kWhite565, 0, kRed565};
    const CBitmap* pictures[] = {&indexed, &rgb};
    for (const CBitmap* bitmap : pictures) {
        CSurface surface;
        ASSERT_TRUE(surface.CreateFromBitmap(*bitmap, false));
        EXPECT_EQ(Pixels(surface), expected) << bitmap->BitCount();
        // Creates again on a surface that already holds a picture; the new one must replace it.
        ASSERT_TRUE(surface.CreateFromBitmap(*bitmap, true));
        EXPECT_EQ(Pixels(surface),
                  (std::vector<std::uint16_t>{kBlue565, kGreen565, kRed565, kRed565, 0, kWhite565}))
            << bitmap->BitCount();
    }
}

TEST_F(SurfaceTest, StretchedBitmapsStayInsideBothPictures) {
    const CBitmap bitmap = SmallIndexed();
    CSurface surface;
    ASSERT_TRUE(surface.Create({6, 4}));
    ASSERT_TRUE(StretchToSurface(bitmap, &surface, nullptr, nullptr));
    // Each source pixel covers 2 x 2 here: (1, 1) comes from (0, 0), (5, 3) from (2, 1) and (4, 0)
    // from (2, 0).
    EXPECT_EQ(surface.MatchColor({1, 1}, -1), kRed565);
    EXPECT_EQ(surface.MatchColor({5, 3}, -1), kRed565);
    EXPECT_EQ(surface.MatchColor({4, 0}, -1), kBlue565);

    // A destination partly off the surface is clipped; a source off the bitmap is refused.
    surface.FillRect(nullptr, kWhite565);
    // Only the 2 x 2 corner starting at (4, 2) lies on the 6 x 4 surface.
    const SRect off{4, 2, 10, 6};
    EXPECT_TRUE(StretchToSurface(bitmap, &surface, &off, nullptr));
    EXPECT_EQ(surface.MatchColor({4, 2}, -1), kRed565);
    EXPECT_EQ(surface.MatchColor({3, 2}, -1), kWhite565);
    // Against a 3 x 2 bitmap these go past the right edge, the left edge and the bottom edge.
    // Right and bottom are exclusive, so {0, 0, 3, 2} would be the whole picture.
    const SRect outside[] = {{0, 0, 4, 2}, {-1, 0, 2, 2}, {2, 1, 3, 3}};
    // Back to one colour, so that the check of all 24 pixels shows up even a partial write by a
    // refused call.
    surface.FillRect(nullptr, kWhite565);
    for (const SRect& source : outside)
        EXPECT_FALSE(StretchToSurface(bitmap, &surface, nullptr, &source));
    EXPECT_EQ(Pixels(surface), std::vector<std::uint16_t>(24, kWhite565));
    CBitmap empty;
    EXPECT_FALSE(StretchToSurface(empty, &surface, nullptr, nullptr));
}

TEST_F(SurfaceTest, PackPicturesLoadAndBadEntriesMakeNothing) {
    test::TempFolder folder;
    pack::IndexedImage image{2, 1, {0, 1}, {{255, 0, 0}, {0, 0, 255}}};
    const pack::Rgb palette[] = {{0, 255, 0}, {255, 255, 255}};
    // The entry numbers used below: 0 a whole bitmap, 1 raw indexed pixels, 2 a palette, 3 three
    // bytes that are no picture.
    const pack::Bytes entries[] = {pack::WriteBmp8(image), pack::WriteRawImage(image),
                                   pack::WritePaletteEntry(palette), pack::Bytes{1, 2, 3}};
    ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "Pics.nv7", entries));

    CSurface bmp, raw, missing;
    // The name differs in case from the file written, and must still be found. The mirror flag
    // swaps red and blue.
    ASSERT_TRUE(bmp.LoadPackImage("pics.NV7", 0, true));
    EXPECT_EQ(Pixels(bmp), (std::vector<std::uint16_t>{kBlue565, kRed565}));
    // Pixels from entry 1, colours from entry 2: indices 0 and 1 become green and white, not the
    // image's own red and blue.
    ASSERT_TRUE(raw.LoadIndexedImage("Pics.nv7", 1, 2, false));
    EXPECT_EQ(Pixels(raw), (std::vector<std::uint16_t>{kGreen565, kWhite565}));
    // In turn: an unreadable entry, a number past the last entry, a file that does not exist, and
    // an entry that is no palette.
    EXPECT_FALSE(missing.LoadPackImage("Pics.nv7", 3, false));
    EXPECT_FALSE(missing.LoadPackImage("Pics.nv7", 4, false));
    EXPECT_FALSE(missing.LoadPackImage("None.nv7", 0, false));
    EXPECT_FALSE(missing.LoadIndexedImage("Pics.nv7", 1, 3, false));
    ASSERT_TRUE(pack::WriteLnkFile(folder.Game() / "Link.nv7", entries));
    CSurface linked;
    ASSERT_TRUE(linked.LoadLinkImage("LINK.nv7", 0, false));
    EXPECT_EQ(Pixels(linked), (std::vector<std::uint16_t>{kRed565, kBlue565}));
    EXPECT_FALSE(missing.LoadLinkImage("Link.nv7", 4, false));
    EXPECT_FALSE(missing.LoadLinkImage("Link.nv7", 3, false));
    // One surface went through all the failed loads, so none of them may leave it half made.
    EXPECT_FALSE(missing.IsCreated());
}

TEST_F(SurfaceTest, FillsFramesMeshesAndPixels) {
    CSurface surface;
    ASSERT_TRUE(surface.Create({6, 6}));
    surface.FillRect(nullptr, 0);
    const SRect square{1, 1, 5, 5};
    EXPECT_TRUE(surface.FillMesh(&square, kWhite565));
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x) {
            // The mesh leaves one pixel in four, counted from the rectangle's corner and not the
            // surface's: with the corner at (1, 1), (2, 2), (4, 2), (2, 4) and (4, 4) stay black.
            const bool kept = (x - 1) % 2 == 1 && (y - 1) % 2 == 1;
            EXPECT_EQ(surface.MatchColor({x, y}, -1), kept ? 0u : kWhite565) << x << "," << y;
        }
    EXPECT_EQ(surface.MatchColor({0, 0}, -1), 0u);

    surface.FillRect(nullptr, 0);
    EXPECT_TRUE(surface.FrameRect(nullptr, kRed565, 2));
    // The frame grows inwards: at thickness 2 it takes columns 0, 1, 4 and 5 and the same rows,
    // which makes (2, 2) the first pixel inside.
    EXPECT_EQ(surface.MatchColor({1, 3}, -1), kRed565);
    EXPECT_EQ(surface.MatchColor({4, 5}, -1), kRed565);
    EXPECT_EQ(surface.MatchColor({2, 2}, -1), 0u);

    // The colour as this display draws it, and the picture left as it was.
    EXPECT_EQ(surface.MatchColor({2, 2}, MakeColorRef(0, 0, 255)), kBlue565);
    EXPECT_EQ(surface.MatchColor({2, 2}, -1), 0u);
    // Outside the surface the answer is a value no 16-bit pixel can have.
    EXPECT_EQ(surface.MatchColor({6, 0}, -1), 0xFFFFFFFFu);
    EXPECT_EQ(surface.SetPixel({-1, 0}, 0), 0);
    // Unlike the destination of a stretch, a fill rectangle partly off the surface is refused, not
    // clipped.
    const SRect past{4, 4, 8, 8};
    EXPECT_FALSE(surface.FillRect(&past, 0));
}

TEST_F(SurfaceTest, FlatSpriteShowFramesAndSourceParts) {
    test::ColourSprite sprite(40, 100, kRed565);
    sprite.Show({}, 3);
    EXPECT_EQ(sprite.GetScreenRect(), (SRect{0, 0, 640, 480}));
    EXPECT_EQ(sprite.GetSourceRect(), (SRect{0, 0, 40, 100}));
    // Frames are stacked vertically: 100 / 4 gives 25 rows each, so frame 2 covers rows 50 to 75.
    // A frame count of 0 is refused below and keeps the current part.
    EXPECT_EQ(sprite.SetFrame(2, 4), 1);
    EXPECT_EQ(sprite.GetSourceRect(), (SRect{0, 50, 40, 75}));
    EXPECT_EQ(sprite.SetFrame(1, 0), 0);
    EXPECT_EQ(sprite.GetSourceRect(), (SRect{0, 50, 40, 75}));
    sprite.MoveTo({10, 20});
    // Moving shifts the rectangle and keeps its 640 x 480 size, which does not follow the 40 x 100
    // source.
    EXPECT_EQ(sprite.GetScreenRect(), (SRect{10, 20, 650, 500}));
    sprite.Hide();
    EXPECT_EQ(sprite.GetList(), nullptr);
    EXPECT_FALSE(sprite.IsShown());
}

}  // namespace
}  // namespace nv7
