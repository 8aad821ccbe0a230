/*
 * Checks how the display picks a texture format and a 3D device, and how it then handles textures
 * and scenes. The format choice is tested as a plain function over a table of candidates. The
 * device tests build fake offers with a helper, install them, start the display and read back the
 * device list, the mode and the format. Offers and settings are put in place before the start that
 * is meant to use them. The display, its settings and the offers are shared state outside the test
 * objects, so the fixture empties the offers after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "edition/edition.h"
#include "platform/message_box.h"
#include "support/headless_platform.h"
#include "ui/display/texture.h"
#include "ui/display_fixture.h"

namespace nv7 {
namespace {

using platform::TextureFormat;

constexpr TextureFormat kPal8 = platform::kTextureFormatPalette8;
constexpr TextureFormat k565 = platform::kTextureFormat565;
constexpr TextureFormat k4444 = platform::kTextureFormat4444;
constexpr TextureFormat k555{platform::kFormatRgb, 16, 0x7C00, 0x03E0, 0x001F};
// The colour masks are those of k555, so when the table rejects this format the cause is its alpha
// flag and mask, not its colours.
constexpr TextureFormat k1555{
    platform::kFormatRgb | platform::kFormatAlphaPixels, 16, 0x7C00, 0x03E0, 0x001F, 0x8000};
constexpr TextureFormat k888{platform::kFormatRgb, 24, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr TextureFormat k8888{platform::kFormatRgb, 32, 0xFF0000, 0x00FF00, 0x0000FF};
// Eight bits deep but without the palette flag, which shows that depth alone does not make a
// format count as palettised.
constexpr TextureFormat k332{platform::kFormatRgb, 8, 0xE0, 0x1C, 0x03};
// The masks of 5-6-5 with red and blue exchanged; green is the same, so a check of the green mask
// alone would not tell them apart.
constexpr TextureFormat kBgr565{platform::kFormatRgb, 16, 0x001F, 0x07E0, 0xF800};

TEST(TextureFormatChoice, TheTableOfCandidates) {
    struct Case {
        const char* what;
        std::vector<TextureFormat> formats;
        bool expect8Bit;
        // An index into formats, or -1 when none of them will do.
        int chosen;
        bool palettisedCreatable = true;
    };
    // The order of the formats matters. With k888 then k565 the first is kept for a while and the
    // exact match at index 1 replaces it; with k565 then k555 the exact match comes first and the
    // later one does not displace it, so the answer is 0.
    const Case cases[] = {
        {"8-bit wanted: the palettised format at once", {k4444, k565, kPal8}, true, 2},
        {"8-bit wanted, none offered: 5-6-5 by its blue mask", {k565}, true, 0},
        {"no palettised textures can be made", {kPal8, k565}, true, 1, false},
        {"16-bit wanted: 5-6-5 exact replaces the palettised", {kPal8, k565}, false, 1},
        {"16-bit wanted, only palettised", {kPal8}, false, 0},
        {"alpha formats are skipped", {k4444, k1555}, false, -1},
        {"8 bits that are not palettised are rejected", {k332}, false, -1},
        {"24 bits kept until the exact one comes", {k888, k565}, false, 1},
        {"a format further above than the kept one is rejected", {k555, k8888}, false, 0},
        {"red in the low bits of one mask only", {kBgr565}, false, -1},
        {"the display's masks in reverse order of preference", {k565, k555}, false, 0},
    };
    for (const Case& c : cases) {
        // The callback stands in for trying to create a texture. It refuses only formats with the
        // palette flag, and only when the case says so: kPal8 then k565 with 8 bits wanted gives 1
        // instead of 0.
        const int chosen = ChooseTextureFormat(
            c.formats, kPixelFormat565, c.expect8Bit, [&](const TextureFormat& f) {
                return c.palettisedCreatable || !(f.flags & platform::kFormatPaletteIndexed8);
            });
        EXPECT_EQ(chosen, c.chosen) << c.what;
    }
}

// The offer of a device for the chain tests.
platform::DeviceOffer Offer(platform::DeviceGuid guid, bool hardware,
                            std::vector<TextureFormat> formats, bool creatable = true) {
    platform::DeviceOffer offer;
    offer.report.guid = guid;
    offer.report.name = hardware ? "Fake hardware" : "Fake software";
    // One description serves both kinds of device. It is stored in either the hardware or the
    // software half of the report, and the other half keeps its default.
    platform::DeviceDescription description{platform::kColorModelRgb,
                                            platform::kDevCapsDrawPrimTLVertex,
                                            platform::kShadeCapsColorGouraudRgb};
    (hardware ? offer.report.hardware : offer.report.software) = description;
    offer.textureFormats = std::move(formats);
    offer.creatable = creatable;
    return offer;
}

constexpr platform::DeviceGuid kFakeHardware{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

class D3DManagerTest : public test::DisplayTest {
protected:
    // The offers outlive the fixture object, so without this the next test would start among the
    // fake devices of this one.
    void TearDown() override {
        platform::SetDeviceOffersForTests({});
        DisplayTest::TearDown();
    }
    // Built with the fixture before SetUp and destroyed after TearDown, so it is there for every
    // start and release of a test.
    test::HeadlessPlatform headless;
};

TEST_F(D3DManagerTest, ThePlatformsDeviceIsTakenAsTheMmxDevice) {
    const CD3DDeviceData* list = Display().GetDeviceList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->hardware);
    EXPECT_TRUE(list->usable);
    EXPECT_FALSE(list->next);
    EXPECT_EQ(Display().GetDeviceMode(), kDeviceMmx);
    EXPECT_TRUE(Display().IsGouraudCapable());
    EXPECT_TRUE(Display().IsTextureIndexed());
    EXPECT_TRUE(Display().UsesSystemMemoryTextures());
    // The fixed render states.
    platform::Device3D& device = *Display().GetDevice3D();
    using platform::RenderState;
    EXPECT_EQ(device.GetRenderState(RenderState::CullMode), platform::kCullCounterClockwise);
    EXPECT_EQ(device.GetRenderState(RenderState::ShadeMode), platform::kShadeFlat);
    EXPECT_EQ(device.GetRenderState(RenderState::ColorKeyEnable), 1u);
    EXPECT_EQ(device.GetRenderState(RenderState::SrcBlend), platform::kBlendBothSrcAlpha);
    EXPECT_EQ(device.GetRenderState(RenderState::DiffuseMaterialSource), 1u);
    EXPECT_EQ(device.GetRenderState(RenderState::SpecularMaterialSource), 2u);
    EXPECT_EQ(device.GetTextureStageState(0, platform::TextureStageState::ColorOp),
              platform::kTextureOpModulate);
    // The 2 by 1.5 extent has the same 4:3 shape as 640 by 480, and -1 and 0.75 are half of it,
    // which puts the origin in the middle.
    EXPECT_EQ(device.Viewport().GetViewport(),
              (platform::ViewportParams{0, 0, 640, 480, -1, 0.75f, 2, 1.5f, 0, 1}));
    Display().Release();
    EXPECT_EQ(Display().GetDeviceMode(), kDeviceNone);
    EXPECT_FALSE(Display().GetDevice3D());
}

TEST_F(D3DManagerTest, EmulationOnlyStartsTheChainWithoutEnumerating) {
    Settings().onlyEmulation3d = 1;
    Settings().expect8BitTexture = 0;
    Start(false);
    // The list is filled by enumeration only, so it may be null while a device is in use; the mode
    // is what tells whether there is one.
    EXPECT_FALSE(Display().GetDeviceList());
    EXPECT_EQ(Display().GetDeviceMode(), kDeviceMmx);
    EXPECT_EQ(Display().GetTextureFormat(), k565);
    // A second start without a release releases first.
    ASSERT_TRUE(Display().Initialize(&sink, false));
    EXPECT_EQ(Display().GetDeviceMode(), kDeviceMmx);
}

TEST_F(D3DManagerTest, AHardwareDeviceOfOnlyAlphaFormatsLeavesTheSoftwareChain) {
    std::vector<platform::DeviceOffer> offers = {
        Offer(kFakeHardware, true, {k4444, k1555}),
        Offer(platform::kMmxDeviceGuid, false, {k565, kPal8})};
    platform::SetDeviceOffersForTests(offers);
    Start(false);
    const CD3DDeviceData* list = Display().GetDeviceList();
    ASSERT_TRUE(list && list->next);
    EXPECT_TRUE(list->hardware);
    // An unusable device stays in the list, marked as such, and the choice passes on to the
    // software device.
    EXPECT_FALSE(list->usable);
    EXPECT_EQ(Display().GetDeviceMode(), kDeviceMmx);

    offers[0] = Offer(kFakeHardware, true, {k565});
    platform::SetDeviceOffersForTests(offers);
    Settings().expect8BitTexture = 0;
    Start(false);
    EXPECT_EQ(Display().GetDeviceMode(), kDeviceHardware);
    EXPECT_FALSE(Display().UsesSystemMemoryTextures());
    const STextureMemory video = Display().CreateTexture({16, 16}, true);
    // The hardware device offers 5-6-5 alone, so the texture has 16-bit pixels and this is the
    // surface to look at.
    ASSERT_TRUE(video.pixels16);
    EXPECT_EQ(video.pixels16->Memory(), platform::VideoMemoryKind::Video);
}

TEST_F(D3DManagerTest, WithoutAnyDeviceTheStartFailsAndSaysSo) {
    // The format would do here; the start fails because the device itself cannot be created.
    platform::SetDeviceOffersForTests({Offer(platform::kMmxDeviceGuid, false, {k565}, false)});
    Display().Release();
    EXPECT_EQ(Display().Initialize(&sink, false), 0);
    EXPECT_FALSE(Display().IsInitialized());
    ASSERT_EQ(platform::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::ShownMessageBoxes()[0].text, std::string(edition::kNoDirect3DText));
    EXPECT_EQ(platform::ShownMessageBoxes()[0].caption, "ERROR");
    // A device without any texture format it can make fails without a message.
    platform::SetDeviceOffersForTests({Offer(platform::kMmxDeviceGuid, false, {k4444})});
    EXPECT_EQ(Display().Initialize(&sink, false), 0);
    // The one box is still that of the first failed start, as the record is not cleared between
    // the two.
    EXPECT_EQ(platform::ShownMessageBoxes().size(), 1u);
}

TEST_F(D3DManagerTest, TheColourKeyStateChangesOnlyWhenATextureAsksOtherwise) {
    CTexture texture;
    ASSERT_TRUE(texture.Create({8, 8}));
    platform::Device3D& device = *Display().GetDevice3D();
    using platform::RenderState;
    // The state is already 1 after the start, so this call shows the binding; the next one, with
    // 0, shows the change.
    ASSERT_TRUE(Display().SetTexture(&texture, 1));
    EXPECT_EQ(device.GetRenderState(RenderState::ColorKeyEnable), 1u);
    EXPECT_TRUE(device.IsBound(texture.GetDeviceIndexedSurface()));
    ASSERT_TRUE(Display().SetTexture(&texture, 0));
    EXPECT_EQ(device.GetRenderState(RenderState::ColorKeyEnable), 0u);
    // A texture that goes is unbound first.
    texture.Release();
    EXPECT_FALSE(device.HasTexture());
    // Scenes are real: no nesting, no drawing outside one.
    platform::TLVertex v[3];
    // Three vertices would make a whole triangle, so the 0 comes from the missing scene and not
    // from an empty call.
    EXPECT_EQ(Display().DrawPrimitive(platform::PrimitiveType::TriangleList,
                                      platform::kVertexFormatTL, v, 3, 0),
              0);
    EXPECT_EQ(Display().BeginScene(), 1);
    // The refused begin is not counted: a single end closes the scene and a second end is refused.
    EXPECT_EQ(Display().BeginScene(), 0);
    EXPECT_EQ(Display().EndScene(), 1);
    EXPECT_EQ(Display().EndScene(), 0);
}

}  // namespace
}  // namespace nv7
