/*
 * Draws small triangle lists, strips and fans with the software 3D device and checks single
 * pixels, whole frames or golden pictures. The fixture gives each test a filled 16-bit surface, a
 * device bound to it and a scene already open, because drawing outside a scene fails. A test then
 * changes render states, texture or viewport, draws vertices given in screen coordinates and reads
 * the surface back through a lock. The last tests need no fixture: they check the list of devices
 * and the transform that turns untransformed vertices into screen ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/device3d.h"
#include "support/golden_frame.h"

namespace nv7 {
namespace {

using namespace platform;

// In 5-6-5 bits this is red 5, green 10, blue 5. It differs from black, white and the key's
// magenta, so an untouched pixel can be told from a drawn one.
constexpr std::uint16_t kBackground = 0x2945;  // dark grey

// A target surface with a device in a scene, states as the display sets them.
class Rasteriser : public ::testing::Test {
protected:
    void SetUp() override { Make(96, 96); }
    void TearDown() override { SetDeviceOffersForTests({}); }

    // The old device goes first because it was created on a plain pointer to the old target, which
    // the next line replaces. A test may call this again for another size, and then starts over
    // with a fresh device, the default states below and an open scene.
    void Make(int width, int height) {
        device.reset();
        target = video.CreateSurface(width, height, VideoMemoryKind::System);
        ASSERT_TRUE(target);
        FillSurface(*target, nullptr, kBackground);
        device = Device3D::Create(kMmxDeviceGuid, target.get());
        ASSERT_TRUE(device);
        device->SetRenderState(RenderState::ShadeMode, kShadeFlat);
        device->SetRenderState(RenderState::CullMode, kCullCounterClockwise);
        device->SetRenderState(RenderState::ColorKeyEnable, 1);
        ASSERT_TRUE(device->BeginScene());
    }
    // Copies row by row through the view, so the result is packed without gaps and pixel (x, y) is
    // at y * width + x. It is empty if the surface cannot be locked.
    std::vector<std::uint16_t> Pixels() const {
        LockedPixels view;
        std::vector<std::uint16_t> out;
        if (!target->LockRead(view)) return out;
        for (int y = 0; y < view.height; ++y)
            out.insert(out.end(), view.Row(y), view.Row(y) + view.width);
        return out;
    }
    // Each call copies the whole surface, which is fine for a few pixels; tests that look at every
    // pixel take Pixels() once instead.
    std::uint16_t At(int x, int y) const {
        return Pixels()[static_cast<std::size_t>(y) * target->Width() + x];
    }
    ::testing::AssertionResult Golden(const std::string& name) const {
        return test::MatchesGolden(name, test::CaptureSurface(*target));
    }
    // The vertices are already placed on the screen and coloured, so the flags ask for no lighting
    // and no update of the extents. The result is the device's own, so tests can also expect a
    // refusal.
    bool Draw(PrimitiveType type, std::vector<TLVertex> vertices) {
        return device->DrawPrimitive(type, kVertexFormatTL, vertices.data(),
                                     static_cast<int>(vertices.size()),
                                     kDrawDoNotUpdateExtents | kDrawDoNotLight);
    }

    // Members are destroyed in reverse order: the device goes before the surface it draws on, and
    // the surface before the video device that made it.
    VideoDevice video;
    std::unique_ptr<VideoSurface> target;
    std::unique_ptr<Device3D> device;
};

// The defaults give an opaque white vertex. With rhw 1 at every corner, perspective texturing
// comes out the same as affine, so only tests about perspective pass another value.
TLVertex V(float x, float y, std::uint32_t diffuse = 0xFFFFFFFF, float u = 0, float v = 0,
           float rhw = 1) {
    TLVertex out;
    out.sx = x;
    out.sy = y;
    out.sz = 0.5f;
    out.rhw = rhw;
    out.diffuse = diffuse;
    out.tu = u;
    out.tv = v;
    return out;
}

// A 16 x 16 indexed picture: a two-colour checker of 4-texel squares inside a one-texel border
// of the key colour (index 1); index 5 has the key's colour but is not the key.
std::unique_ptr<IndexedSurface> CheckerTexture() {
    auto texture = IndexedSurface::Create(16, 16);
    const PaletteColor palette[] = {{0, 0, 0},     {255, 0, 255}, {240, 200, 40},
                                    {40, 90, 220}, {0, 0, 0},     {255, 0, 255}};
    texture->SetPalette(palette);
    LockedIndexedPixels view;
    texture->Lock(view);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The order of these assignments matters: the border and the single texel (7, 7)
            // overwrite the checker. Texel (1, 1) has 0 + 0, even, and so index 3.
            std::uint8_t index = ((x / 4 + y / 4) % 2) ? 2 : 3;
            if (x == 0 || y == 0 || x == 15 || y == 15) index = 1;
            if (x == 7 && y == 7) index = 5;
            view.Row(y)[x] = index;
        }
    texture->SetColorKey(1);
    return texture;
}

TEST_F(Rasteriser, KeyedQuadTurnedThirtyDegrees) {
    auto texture = CheckerTexture();
    device->SetTexture(0, texture.get());
    // Corners of a 48 x 48 square about (48, 48), turned 30 degrees clockwise, in the strip's
    // order top-left, top-right, bottom-left, bottom-right.
    const float c = std::cos(3.14159265f / 6), s = std::sin(3.14159265f / 6);
    // With y growing downwards this turns clockwise: the offset (-24, -24) lands near (39.2,
    // 15.2).
    auto corner = [&](float dx, float dy, float u, float v) {
        return V(48 + dx * c - dy * s, 48 + dx * s + dy * c, 0xFFFFFFFF, u, v);
    };
    // The picture is stretched to three pixels a texel. Pixel (47, 46), turned back, lies about
    // (-1.9, -1.2) from the centre, which is inside texel (7, 7), the one with index 5.
    ASSERT_TRUE(Draw(PrimitiveType::TriangleStrip, {corner(-24, -24, 0, 0), corner(24, -24, 1, 0),
                                                    corner(-24, 24, 0, 1), corner(24, 24, 1, 1)}));
    // The border (the key) lets the background through; index 5, magenta but not the key,
    // draws magenta near the centre.
    EXPECT_EQ(At(47, 46), 0xF81F);
    EXPECT_TRUE(Golden("raster_keyed_quad_30"));
}

TEST_F(Rasteriser, GouraudAlphaFanOfTheHexagon) {
    // Stripes under the chart show the blending.
    for (int x = 0; x < 96; x += 8) {
        const VideoRect stripe{x, 0, x + 4, 96};
        FillSurface(*target, &stripe, 0xFFFF);
    }
    // The fixture sets flat shading, which would give each triangle a single colour instead of a
    // blend between its corners.
    device->SetRenderState(RenderState::ShadeMode, kShadeGouraud);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    // The person screen's chart at (552, 88), moved to (48, 48), every attribute at 100.
    const std::vector<TLVertex> fan = {
        V(48, 48, 0xFFFFFFFF), V(24, 8, 0xD0FF0000),  V(71, 8, 0xD0FFC000), V(87, 48, 0xD0FFFF00),
        V(71, 87, 0xD00000FF), V(24, 87, 0xD000FF00), V(8, 48, 0xD000FFFF), V(24, 8, 0xD0FF0000)};
    // The first rim vertex is repeated at the end to close the fan, so eight vertices make six
    // triangles. The centre is opaque and the rim has alpha 0xD0, about 82 percent, so the stripes
    // show more towards the edge.
    ASSERT_TRUE(Draw(PrimitiveType::TriangleFan, fan));
    EXPECT_TRUE(Golden("raster_gouraud_alpha_fan"));
}

TEST_F(Rasteriser, EveryPixelOfASharedEdgeIsDrawnOnce) {
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    // Black replaces the grey so that a pixel counts as covered when it is not 0.
    FillSurface(*target, nullptr, 0);
    // A square in two triangles (a list) and an octagon as a fan: translucent red blended once
    // leaves one colour; a pixel drawn twice would be redder, a gap black.
    const std::uint32_t red = 0x80FF0000;
    ASSERT_TRUE(Draw(PrimitiveType::TriangleList,
                     {V(10.5f, 10.25f, red), V(50.5f, 10.25f, red), V(10.5f, 50.25f, red),
                      V(50.5f, 10.25f, red), V(50.5f, 50.25f, red), V(10.5f, 50.25f, red)}));
    std::vector<TLVertex> octagon = {V(72, 72, red)};
    for (int i = 0; i <= 8; ++i) {
        // Taking i % 8 makes the ninth rim vertex equal to the first bit for bit. An angle of a
        // full turn would round to a slightly different point and could leave a gap or an overlap.
        const float a = 2 * 3.14159265f * static_cast<float>(i % 8) / 8;
        octagon.push_back(V(72 + 20 * std::sin(a), 72 - 20 * std::cos(a), red));
    }
    ASSERT_TRUE(Draw(PrimitiveType::TriangleFan, octagon));
    std::set<std::uint16_t> colours;
    int covered = 0;
    for (std::uint16_t p : Pixels()) {
        colours.insert(p);
        covered += p != 0;
    }
    EXPECT_EQ(colours.size(), 2u);
    // Pixel centres x 11..50 and y 11..50 of the square (top-left rule), plus the octagon.
    EXPECT_EQ(At(11, 11), At(50, 50));
    // Pixel centres lie at whole numbers, so columns 10 and 51 are just outside the edges at 10.5
    // and 50.5.
    EXPECT_EQ(At(10, 30), 0);
    EXPECT_EQ(At(51, 30), 0);
    // The square alone covers 40 x 40 pixels; anything above that comes from the octagon.
    EXPECT_GT(covered, 40 * 40);
}

TEST_F(Rasteriser, CounterClockwiseTrianglesAreCulled) {
    const auto before = Pixels();
    // Down first and then across is counter-clockwise on a screen whose y grows downwards. Culling
    // is no failure: the call succeeds and leaves the pixels alone.
    ASSERT_TRUE(Draw(PrimitiveType::TriangleList, {V(10, 10), V(10, 50), V(50, 10)}));
    EXPECT_EQ(Pixels(), before);
    ASSERT_TRUE(Draw(PrimitiveType::TriangleList, {V(10, 10), V(50, 10), V(10, 50)}));
    EXPECT_EQ(At(15, 15), 0xFFFF);
    device->SetRenderState(RenderState::CullMode, kCullNone);
    ASSERT_TRUE(Draw(PrimitiveType::TriangleList, {V(60, 60), V(60, 90), V(90, 60)}));
    EXPECT_EQ(At(65, 65), 0xFFFF);
    device->SetRenderState(RenderState::CullMode, kCullClockwise);
    // This triangle is clockwise, the winding that the fixture's state draws, and now it is the
    // one left out.
    ASSERT_TRUE(Draw(PrimitiveType::TriangleList, {V(10, 60), V(50, 60), V(10, 90)}));
    EXPECT_EQ(At(15, 65), kBackground);
}

TEST_F(Rasteriser, TheViewportIsAScissor) {
    // The parameters are read first and only the rectangle is changed, so the clip volume keeps
    // its values.
    ViewportParams params = device->Viewport().GetViewport();
    params.x = 20;
    params.y = 24;
    params.width = 40;
    params.height = 30;
    ASSERT_TRUE(device->Viewport().SetViewport(params));
    device->SetRenderState(RenderState::ShadeMode, kShadeGouraud);
    // The fan reaches 60 pixels from (48, 48), past the viewport on all sides and beyond the
    // target. Each pixel inside must therefore change, and each one outside must not.
    std::vector<TLVertex> fan = {V(48, 48, 0xFFFFFFFF)};
    for (int i = 0; i <= 12; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i % 12) / 12;
        fan.push_back(
            V(48 + 60 * std::sin(a), 48 - 60 * std::cos(a), i % 2 ? 0xFF0080FF : 0xFFFF8000));
    }
    ASSERT_TRUE(Draw(PrimitiveType::TriangleFan, fan));
    const auto pixels = Pixels();
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            // The far edges are exclusive: x runs from 20 to 59 and y from 24 to 53.
            const bool inside = x >= 20 && x < 60 && y >= 24 && y < 54;
            ASSERT_EQ(pixels[static_cast<std::size_t>(y) * 96 + x] != kBackground, inside)
                << x << "," << y;
        }
    EXPECT_TRUE(Golden("raster_scissored_fan"));
}

TEST_F(Rasteriser, PerspectiveAgainstAffine) {
    Make(128, 64);
    auto texture = CheckerTexture();
    // Without a key the magenta border is drawn too, which gives the golden picture clear lines to
    // compare.
    texture->ClearColorKey();
    device->SetTexture(0, texture.get());
    // A trapezoid like a band of the sea: the far edge narrow with a small rhw, drawn with
    // perspective on the left, affine on the right.
    auto band = [&](float left) {
        // The rhw of 0.25 at the far edge and 1 at the near one bends the texture: halfway down
        // the screen, perspective gives v = 0.5 / 0.625 = 0.8, where affine gives 0.5.
        return std::vector<TLVertex>{
            V(left + 24, 4, 0xFFFFFFFF, 0, 0, 0.25f), V(left + 40, 4, 0xFFFFFFFF, 1, 0, 0.25f),
            V(left + 2, 60, 0xFFFFFFFF, 0, 1, 1.0f), V(left + 62, 60, 0xFFFFFFFF, 1, 1, 1.0f)};
    };
    device->SetRenderState(RenderState::TexturePerspective, 1);
    ASSERT_TRUE(Draw(PrimitiveType::TriangleStrip, band(0)));
    device->SetRenderState(RenderState::TexturePerspective, 0);
    ASSERT_TRUE(Draw(PrimitiveType::TriangleStrip, band(64)));
    EXPECT_TRUE(Golden("raster_perspective_affine"));
}

TEST_F(Rasteriser, ColourKeyComparesTheRawIndexAndCanBeOff) {
    auto texture = CheckerTexture();
    device->SetTexture(0, texture.get());
    // The quad is as large as the texture, so each pixel shows the texel with the same
    // coordinates.
    const std::vector<TLVertex> quad = {V(0, 0, 0xFFFFFFFF, 0, 0), V(16, 0, 0xFFFFFFFF, 1, 0),
                                        V(0, 16, 0xFFFFFFFF, 0, 1), V(16, 16, 0xFFFFFFFF, 1, 1)};
    ASSERT_TRUE(Draw(PrimitiveType::TriangleStrip, quad));
    EXPECT_EQ(At(0, 0), kBackground);  // index 1, the key
    EXPECT_EQ(At(7, 7), 0xF81F);       // index 5: magenta too, but not the key
    // The palette's (40, 90, 220) cut to 5-6-5 bits is 5, 22 and 27, which packs to 0x2ADB.
    EXPECT_EQ(At(1, 1), 0x2ADB);       // index 3
    device->SetRenderState(RenderState::ColorKeyEnable, 0);
    ASSERT_TRUE(Draw(PrimitiveType::TriangleStrip, quad));
    EXPECT_EQ(At(0, 0), 0xF81F);
}

TEST_F(Rasteriser, TextureTimesDiffusePlusSpecularSaturates) {
    auto texture = video.CreateSurface(4, 4, VideoMemoryKind::System);
    FillSurface(*texture, nullptr, 0xFFFF);
    device->SetTexture(0, texture.get());
    device->SetRenderState(RenderState::SpecularEnable, 1);
    TLVertex a = V(0, 0, 0xFF808080, 0, 0), b = V(32, 0, 0xFF808080, 1, 0),
             c = V(0, 32, 0xFF808080, 0, 1);
    // All three corners carry the same colours, so the expected value does not depend on where in
    // the triangle the pixel lies.
    for (TLVertex* v : {&a, &b, &c})
        v->specular = 0x00C00010;
    ASSERT_TRUE(Draw(PrimitiveType::TriangleList, {a, b, c}));
    // White x grey 0x80 = 0x80; + C0 saturates red; + 0x10 blue gives 0x90.
    EXPECT_EQ(At(2, 2), (0x1F << 11) | ((0x80 >> 2) << 5) | (0x90 >> 3));
    // Without a texture the diffuse colour alone, with its alpha under blending.
    device->SetTexture(0, static_cast<const VideoSurface*>(nullptr));
    device->SetRenderState(RenderState::SpecularEnable, 0);
    ASSERT_TRUE(Draw(PrimitiveType::TriangleList,
                     {V(40, 40, 0xFF0000FF), V(70, 40, 0xFF0000FF), V(40, 70, 0xFF0000FF)}));
    EXPECT_EQ(At(42, 42), 0x001F);
}

TEST_F(Rasteriser, OutsideInputNeverWritesOutsideTheViewport) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    auto texture = CheckerTexture();
    // The viewport leaves a border of 16 pixels on each side of the target, so a stray write lands
    // where the check below can see it.
    ViewportParams params = device->Viewport().GetViewport();
    params.x = 16;
    params.y = 16;
    params.width = 64;
    params.height = 64;
    ASSERT_TRUE(device->Viewport().SetViewport(params));
    device->SetRenderState(RenderState::TexturePerspective, 1);
    device->SetRenderState(RenderState::ShadeMode, kShadeGouraud);
    // The cases wind either way or have no area; without culling, none of them is skipped for its
    // direction.
    device->SetRenderState(RenderState::CullMode, kCullNone);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    struct Case {
        const char* what;
        TLVertex a, b, c;
    };
    // The positions and texture coordinates go far beyond what an integer holds, or are not
    // numbers at all, and converting such a float to an integer is undefined in C++. An rhw of 0
    // would make the perspective division one by zero. The last cases have no area, or almost
    // none, to divide by.
    const Case cases[] = {
        {"far off screen", V(-1e7f, -1e7f), V(1e7f, -1e7f), V(0, 1e7f)},
        {"beyond the range", V(-1e30f, 0), V(1e30f, 0), V(0, 1e30f)},
        {"not a number", V(kNan, 0), V(50, 50), V(0, 50)},
        {"infinite", V(0, 0), V(kInf, 0), V(0, -kInf)},
        {"rhw 0", V(0, 0, 0xFFFFFFFF, 0, 0, 0), V(96, 0, 0xFFFFFFFF, 1, 0, 0),
         V(0, 96, 0xFFFFFFFF, 0, 1, 0)},
        {"rhw negative", V(0, 0, 0xFFFFFFFF, 0, 0, -1), V(96, 0, 0xFFFFFFFF, 1, 0, 1),
         V(0, 96, 0xFFFFFFFF, 0, 1, 1)},
        {"rhw not a number", V(0, 0, 0xFFFFFFFF, 0, 0, kNan), V(96, 0, 0xFFFFFFFF, 1, 0, kInf),
         V(0, 96, 0xFFFFFFFF, 0, 1, 1)},
        {"texture coordinates wild", V(0, 0, 0xFFFFFFFF, kNan, kInf),
         V(96, 0, 0x80FFFFFF, 1e20f, 0), V(0, 96, 0xFFFFFFFF, -1e20f, 1)},
        {"one point", V(30, 30), V(30, 30), V(30, 30)},
        {"a line", V(0, 0), V(40, 40), V(80, 80)},
        {"a sliver", V(0, 0), V(1e6f, 0.001f), V(0, 0.002f)},
    };
    for (const Case& c : cases) {
        for (bool textured : {false, true}) {
            FillSurface(*target, nullptr, kBackground);
            // The null pointer is given a type because SetTexture takes surfaces of more than one
            // type.
            if (textured)
                device->SetTexture(0, texture.get());
            else
                device->SetTexture(0, static_cast<const IndexedSurface*>(nullptr));
            // Unusable coordinates are not an error: the call still succeeds. Only malformed
            // calls, as in the next test, are refused.
            EXPECT_TRUE(Draw(PrimitiveType::TriangleList, {c.a, c.b, c.c})) << c.what;
            const auto pixels = Pixels();
            for (int y = 0; y < 96; ++y) {
                for (int x = 0; x < 96; ++x) {
                    // What appears inside the viewport is left open; only the border has to stay
                    // untouched.
                    if (x >= 16 && x < 80 && y >= 16 && y < 80) continue;
                    ASSERT_EQ(pixels[static_cast<std::size_t>(y) * 96 + x], kBackground)
                        << c.what << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(Rasteriser, CallsThatCannotDrawFailAndDrawNothing) {
    const auto before = Pixels();
    std::vector<TLVertex> tri = {V(10, 10), V(50, 10), V(10, 50)};
    EXPECT_FALSE(device->DrawPrimitive(PrimitiveType::TriangleList, 0x144, tri.data(), 3, 0));
    // Two vertices are one short of the first triangle of a strip.
    EXPECT_FALSE(
        device->DrawPrimitive(PrimitiveType::TriangleStrip, kVertexFormatTL, tri.data(), 2, 0));
    EXPECT_FALSE(
        device->DrawPrimitive(static_cast<PrimitiveType>(2), kVertexFormatTL, tri.data(), 3, 0));
    // Index 3 is one past the last of the three vertices, so the whole call has to fail before
    // anything is read through it.
    const std::uint16_t bad[] = {0, 1, 3};
    EXPECT_FALSE(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, kVertexFormatTL,
                                              tri.data(), 3, bad, 3, 0));
    // Scenes do not nest: a second end fails, as does a second begin further down, and between the
    // two no draw is accepted.
    ASSERT_TRUE(device->EndScene());
    EXPECT_FALSE(device->EndScene());
    EXPECT_FALSE(Draw(PrimitiveType::TriangleList, tri));
    EXPECT_EQ(Pixels(), before);
    ASSERT_TRUE(device->BeginScene());
    EXPECT_FALSE(device->BeginScene());
    // These indices only rotate the corners, so the triangle stays clockwise and the fixture's
    // culling lets it through.
    const std::uint16_t good[] = {2, 0, 1};
    EXPECT_TRUE(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, kVertexFormatTL,
                                             tri.data(), 3, good, 3, 0));
    EXPECT_EQ(At(12, 12), 0xFFFF);
}

TEST(DeviceOffers, TheLayerOffersOneSoftwareDeviceAsTheMmxDevice) {
    const auto devices = EnumerateDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].guid, kMmxDeviceGuid);
    // The colour model is 0 on the hardware side and set on the software side, which is how a
    // caller can tell that the device runs in software.
    EXPECT_EQ(devices[0].hardware.colorModel, 0u);
    EXPECT_EQ(devices[0].software.colorModel, kColorModelRgb);
    EXPECT_TRUE(devices[0].software.deviceCaps & kDevCapsDrawPrimTLVertex);
    VideoDevice video;
    auto target = video.CreateSurface(8, 8, VideoMemoryKind::System);
    // Creation accepts the GUID that the list offers; another device's GUID or a missing target
    // gives no device.
    EXPECT_TRUE(Device3D::Create(kMmxDeviceGuid, target.get()));
    EXPECT_FALSE(Device3D::Create(kRampDeviceGuid, target.get()));
    EXPECT_FALSE(Device3D::Create(kMmxDeviceGuid, nullptr));
}

TEST(TransformVertices, MapsTheClipVolumeOntoTheViewportAndRefusesAZeroW) {
    Matrix4 identity;
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1;
    // The clip volume has the viewport's proportions, so both axes come to 232 pixels a unit: 464
    // / 2 across, and 432 / (2 x 432 / 464) down. The x of 1 lands at 16 + 2 x 232 = 480. The y is
    // flipped, so the top of the volume, 432 / 464, lands at 32.
    const ViewportParams viewport{16, 32, 464, 432, -1, 432.0f / 464, 2, 2 * 432.0f / 464, 0, 1};
    LitVertex in[2];
    in[0].x = -1;
    in[0].y = 432.0f / 464;
    in[1].x = 1;
    in[1].y = -432.0f / 464;
    in[1].tu = 0.5f;
    TLVertex out[2];
    ASSERT_TRUE(TransformVertices(identity, identity, identity, viewport, in, out));
    EXPECT_NEAR(out[0].sx, 16, 1e-3);
    EXPECT_NEAR(out[0].sy, 32, 1e-3);
    EXPECT_NEAR(out[1].sx, 480, 1e-3);
    EXPECT_NEAR(out[1].sy, 464, 1e-3);
    EXPECT_EQ(out[1].tu, 0.5f);
    EXPECT_EQ(out[1].rhw, 1.0f);
    Matrix4 flat = identity;
    flat.m[3][3] = 0;  // every w 0
    const TLVertex before = out[0];
    // The position is divided by w, so a w of 0 has no place on the screen. The call fails and the
    // first output vertex keeps what the earlier call wrote.
    EXPECT_FALSE(TransformVertices(identity, identity, flat, viewport, in, out));
    EXPECT_EQ(out[0].sx, before.sx);
}

}  // namespace
}  // namespace nv7
