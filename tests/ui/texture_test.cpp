/*
 * Checks textures on two kinds of device: the software one, where a texture's surface doubles as
 * its device surface, and a hardware one offered by the test, where the two are separate. The
 * 8-bit tests draw small indexed bitmaps into surfaces and read the result back as palette indices
 * through MatchColor. The hardware test follows one fill value from the texture's own surface
 * through Load to the device surface, then through a loss of video memory and the rebinding that
 * restores it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/bitmap.h"
#include "ui/display/texture.h"
#include "ui/display_fixture.h"

namespace nv7 {
namespace {

// A 4 x 2 8-bit bitmap of the given colours, index i at pixel i.
CBitmap Bitmap(std::vector<SRgbColor> colors) {
    CBitmap bitmap;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(bitmap.Create(4, 2, 8, true, colors));
    // The index wraps at the palette size, so four colours give 0 1 2 3 in both rows and two
    // colours give 0 1 0 1. The list must not be empty, since its size is the divisor.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            bitmap.Row(y)[static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>((y * 4 + x) % colors.size());
    return bitmap;
}

class TextureTest : public test::DisplayTest {};

TEST_F(TextureTest, AnEightBitTextureTakesThePaletteOfItsFirstPicture) {
    CTextureSurface surface;
    ASSERT_TRUE(surface.Create({4, 2}));
    ASSERT_TRUE(surface.IsIndexed());
    EXPECT_EQ(surface.IsCreated(), 0);  // no palette yet
    const CBitmap first = Bitmap({{0, 0, 0}, {255, 0, 0}, {0, 0, 250}, {255, 0, 255}});
    ASSERT_TRUE(surface.DrawBitmap(&first, nullptr, nullptr));
    EXPECT_EQ(surface.IsCreated(), 1);
    // Pixels keep their indices; colours match the nearest entry.
    EXPECT_EQ(surface.MatchColor({2, 0}, -1), 2u);
    // Given a colour instead of -1, the answer is that colour's entry and not the pixel's: pixel
    // (0, 0) holds 0, yet 1 comes back.
    EXPECT_EQ(surface.MatchColor({0, 0}, MakeColorRef(250, 10, 5)), 1u);
    EXPECT_EQ(surface.ColorToPixel(MakeColorRef(0, 10, 255)), 2u);
    // A later picture is mapped colour for colour onto that palette.
    const CBitmap second = Bitmap({{240, 20, 20}, {10, 0, 200}});
    ASSERT_TRUE(surface.DrawBitmap(&second, nullptr, nullptr));
    // The second picture's own index here is 0, but its (240, 20, 20) is nearest to entry 1 of the
    // first palette, (255, 0, 0).
    EXPECT_EQ(surface.MatchColor({0, 0}, -1), 1u);
    EXPECT_EQ(surface.MatchColor({1, 0}, -1), 2u);
    // x = 9 lies outside the 4-pixel width, which is answered with all bits set.
    EXPECT_EQ(surface.MatchColor({9, 0}, -1), 0xFFFFFFFFu);
}

TEST_F(TextureTest, CopiesBetweenTextureSurfacesAreRawAndKeyed) {
    CTextureSurface source, dest;
    ASSERT_TRUE(source.Create({4, 2}));
    ASSERT_TRUE(dest.Create({4, 2}));
    const CBitmap picture = Bitmap({{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}});
    source.DrawBitmap(&picture, nullptr, nullptr);
    dest.DrawBitmap(&picture, nullptr, nullptr);
    ASSERT_TRUE(dest.FillRect(nullptr, 3));
    ASSERT_TRUE(source.SetColorKey(1));
    std::uint32_t key = 0;
    ASSERT_TRUE(source.GetColorKey(&key));
    EXPECT_EQ(key, 1u);
    ASSERT_TRUE(dest.BltFrom(&source, true, nullptr, nullptr));
    // Index 1 (the key) left the 3 under it; the others were copied as they are.
    const std::uint32_t expected[8] = {0, 3, 2, 3, 0, 3, 2, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dest.MatchColor({i % 4, i / 4}, -1), expected[i]) << i;
    // The source still has its key, but an unkeyed copy ignores it, so index 1 now overwrites the
    // 3.
    ASSERT_TRUE(dest.BltFrom(&source, false, nullptr, nullptr));
    EXPECT_EQ(dest.MatchColor({1, 0}, -1), 1u);
    // Reaches x = 6 on surfaces 4 wide: the copy is refused, not clipped.
    const SRect outside{2, 0, 6, 2};
    EXPECT_EQ(dest.BltFrom(&source, false, &outside, nullptr), 0);
}

TEST_F(TextureTest, OnTheSoftwareDeviceATextureIsItsOwnDeviceTexture) {
    CTexture texture;
    ASSERT_TRUE(texture.Create({4, 2}));
    EXPECT_EQ(texture.GetDeviceIndexedSurface(), texture.GetIndexedSurface());
    EXPECT_EQ(texture.Load(), 1);
    EXPECT_EQ(texture.Restore(), 1);
    CTexture none;
    EXPECT_EQ(none.Load(), 0);
}

TEST_F(TextureTest, ASeparateDeviceTextureIsRefilledAndRestoredAfterALoss) {
    platform::DeviceOffer hardware;
    hardware.report.guid = {1, 2, 3, {4}};
    hardware.report.hardware = {platform::kColorModelRgb, platform::kDevCapsDrawPrimTLVertex, 0};
    hardware.textureFormats = {platform::kTextureFormat565};
    // The offers must be in place before Start, which chooses the device from them.
    platform::SetDeviceOffersForTests({hardware});
    Settings().expect8BitTexture = 0;
    Start(false);
    ASSERT_EQ(Display().GetDeviceMode(), kDeviceHardware);
    CTexture texture;
    ASSERT_TRUE(texture.Create({4, 4}));
    ASSERT_NE(texture.GetDeviceSurface(), texture.GetVideoSurface());
    texture.FillRect(nullptr, 0x1234);
    texture.SetColorKey(0x1234);
    ASSERT_EQ(texture.Load(), 1);
    platform::LockedPixels view;
    ASSERT_TRUE(const_cast<platform::VideoSurface*>(texture.GetDeviceSurface())->Lock(view));
    EXPECT_EQ(view.Row(3)[3], 0x1234);
    Display().GetVideoDevice()->LoseVideoMemory();
    EXPECT_TRUE(texture.IsDeviceSurfaceLost());
    // Binding it brings it back, with its picture and key.
    ASSERT_TRUE(Display().SetTexture(&texture, 1));
    EXPECT_FALSE(texture.IsDeviceSurfaceLost());
    ASSERT_TRUE(const_cast<platform::VideoSurface*>(texture.GetDeviceSurface())->Lock(view));
    EXPECT_EQ(view.Row(0)[0], 0x1234);
    EXPECT_TRUE(texture.GetDeviceSurface()->HasColorKey());
    // The texture is a local, so it is unbound before it goes out of scope.
    Display().ClearTexture();
    platform::SetDeviceOffersForTests({});
}

}  // namespace
}  // namespace nv7
