#pragma once
// The 3-D device: a software rasteriser for pre-transformed, lit vertices (vertex format 0x1C4:
// screen position, reciprocal w, diffuse and specular colours, one texture coordinate pair)
// drawing into a 5-6-5 surface, and the pure vertex transform that turns lit vertices into such
// vertices.
//
// What it draws: triangle lists, strips and fans, plain or indexed; the texture (5-6-5, or 8-bit
// indexed read through its palette) times the diffuse colour, or the diffuse colour alone
// without a texture; a colour key compared with the raw texel (the index of an 8-bit texture);
// flat or Gouraud shading; the specular colour added with saturation; texture coordinates
// interpolated with perspective correction while TEXTUREPERSPECTIVE is on; source-alpha
// blending; culling of counter-clockwise (or clockwise) triangles; the viewport's rectangle as a
// scissor; the top-left fill rule with pixel centres on whole coordinates; point sampling with
// wrapping coordinates. There is no depth buffer.
//
// Outside input is harmless: a triangle with a vertex that is not finite or lies more than 2^24
// pixels off the origin, or with no area, draws nothing; a reciprocal w that is 0, negative or
// not finite makes that triangle's texture coordinates affine; every pixel written lies inside
// both the target and the viewport.
//
// The devices the layer offers are listed by EnumerateDevices: one software device, described as
// software with DRAWPRIMTLVERTEX, under the identity of the MMX software device. Tests may put
// other device descriptions in its place.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/indexed_surface.h"
#include "platform/video_surface.h"

namespace nv7::platform {

// A transformed-and-lit vertex. Colours are 0xAARRGGBB.
struct TLVertex {
    float sx = 0;
    float sy = 0;
    float sz = 0;
    float rhw = 1;
    std::uint32_t diffuse = 0xFFFFFFFF;
    std::uint32_t specular = 0;
    float tu = 0;
    float tv = 0;
};
static_assert(sizeof(TLVertex) == 32);

// A lit vertex before the transform.
struct LitVertex {
    float x = 0;
    float y = 0;
    float z = 0;
    std::uint32_t reserved = 0;
    std::uint32_t diffuse = 0xFFFFFFFF;
    std::uint32_t specular = 0;
    float tu = 0;
    float tv = 0;
};
static_assert(sizeof(LitVertex) == 32);

// XYZRHW | DIFFUSE | SPECULAR | TEX1: the one vertex format the device draws.
inline constexpr std::uint32_t kVertexFormatTL = 0x1C4;

enum class PrimitiveType : int { TriangleList = 4, TriangleStrip = 5, TriangleFan = 6 };

// Drawing flags (not needed by a software device, accepted as given).
inline constexpr std::uint32_t kDrawDoNotUpdateExtents = 8;
inline constexpr std::uint32_t kDrawDoNotLight = 16;

// Render states by their numbers.
enum class RenderState : int {
    Antialias = 2,
    TexturePerspective = 4,
    ZEnable = 7,
    ShadeMode = 9,
    ZWriteEnable = 14,
    AlphaTestEnable = 15,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    DitherEnable = 26,
    AlphaBlendEnable = 27,
    FogEnable = 28,
    SpecularEnable = 29,
    StippledAlpha = 33,
    EdgeAntialias = 40,
    ColorKeyEnable = 41,
    StencilEnable = 52,
    ColorKeyBlendEnable = 144,
    DiffuseMaterialSource = 145,
    SpecularMaterialSource = 146,
};
inline constexpr int kRenderStateCount = 256;

inline constexpr std::uint32_t kCullNone = 1;
inline constexpr std::uint32_t kCullClockwise = 2;
inline constexpr std::uint32_t kCullCounterClockwise = 3;
inline constexpr std::uint32_t kShadeFlat = 1;
inline constexpr std::uint32_t kShadeGouraud = 2;
inline constexpr std::uint32_t kBlendBothSrcAlpha = 12;
inline constexpr std::uint32_t kMaterialSourceColor1 = 1;
inline constexpr std::uint32_t kMaterialSourceColor2 = 2;

enum class TextureStageState : int { ColorOp = 1, ColorArg1 = 2, ColorArg2 = 3 };
inline constexpr std::uint32_t kTextureOpDisable = 1;
inline constexpr std::uint32_t kTextureOpSelectArg1 = 2;
inline constexpr std::uint32_t kTextureOpSelectArg2 = 3;
inline constexpr std::uint32_t kTextureOpModulate = 4;
inline constexpr std::uint32_t kTextureArgDiffuse = 0;
inline constexpr std::uint32_t kTextureArgTexture = 2;

// 4 x 4 matrix for row vectors: a point is (x, y, z, 1) times the matrix.
struct Matrix4 {
    std::array<std::array<float, 4>, 4> m{};
};
enum class TransformKind : int { World = 1, View = 2, Projection = 3 };

// A viewport: its rectangle on the target and the clip volume mapped onto it (x from clipX to
// clipX + clipWidth left to right, y from clipY down to clipY - clipHeight top to bottom).
struct ViewportParams {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float clipX = -1;
    float clipY = 1;
    float clipWidth = 2;
    float clipHeight = 2;
    float minZ = 0;
    float maxZ = 1;
    friend bool operator==(const ViewportParams&, const ViewportParams&) = default;
};

// Maps lit vertices to the screen: (x, y, z, 1) times world x view x projection, divided by w,
// then the clip volume onto the viewport's rectangle; no clipping. The colours and texture
// coordinates pass through. False, with `out` untouched, when the counts differ, the viewport
// or its clip volume is empty, or a vertex's w is 0 or not finite.
bool TransformVertices(const Matrix4& world, const Matrix4& view, const Matrix4& projection,
                       const ViewportParams& viewport, std::span<const LitVertex> in,
                       std::span<TLVertex> out);

// A texture pixel format.
inline constexpr std::uint32_t kFormatAlphaPixels = 0x1;
inline constexpr std::uint32_t kFormatAlpha = 0x2;
inline constexpr std::uint32_t kFormatPaletteIndexed8 = 0x20;
inline constexpr std::uint32_t kFormatRgb = 0x40;
struct TextureFormat {
    std::uint32_t flags = 0;
    int bitCount = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    std::uint32_t alphaMask = 0;
    friend bool operator==(const TextureFormat&, const TextureFormat&) = default;
};
inline constexpr TextureFormat kTextureFormatPalette8{kFormatPaletteIndexed8 | kFormatRgb, 8};
inline constexpr TextureFormat kTextureFormat565{kFormatRgb, 16, 0xF800, 0x07E0, 0x001F};
inline constexpr TextureFormat kTextureFormat4444{
    kFormatRgb | kFormatAlphaPixels, 16, 0x0F00, 0x00F0, 0x000F, 0xF000};

// A device's identity.
struct DeviceGuid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
    friend bool operator==(const DeviceGuid&, const DeviceGuid&) = default;
};
// The three software devices of the fallback chain.
inline constexpr DeviceGuid kMmxDeviceGuid{
    0x881949A1, 0xD6F3, 0x11D0, {0x89, 0xAB, 0x00, 0xA0, 0xC9, 0x05, 0x41, 0x29}};
inline constexpr DeviceGuid kRampDeviceGuid{
    0xF2086B20, 0x259F, 0x11CF, {0xA3, 0x1A, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
inline constexpr DeviceGuid kRgbDeviceGuid{
    0xA4665C60, 0x2673, 0x11CF, {0xA3, 0x1A, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};

inline constexpr std::uint32_t kColorModelMono = 1;
inline constexpr std::uint32_t kColorModelRgb = 2;
inline constexpr std::uint32_t kDevCapsDrawPrimTLVertex = 0x400;
inline constexpr std::uint32_t kShadeCapsColorGouraudMono = 0x4;
inline constexpr std::uint32_t kShadeCapsColorGouraudRgb = 0x8;

// One of a device's two descriptions (what its hardware does, what its emulation does); a colour
// model of 0 means the part is absent.
struct DeviceDescription {
    std::uint32_t colorModel = 0;
    std::uint32_t deviceCaps = 0;
    std::uint32_t shadeCaps = 0;
};

struct DeviceReport {
    DeviceGuid guid;
    std::string description;
    std::string name;
    DeviceDescription hardware;
    DeviceDescription software;
};

// A device offered by the layer: its report, its texture formats and whether it can be made.
struct DeviceOffer {
    DeviceReport report;
    std::vector<TextureFormat> textureFormats;
    bool creatable = true;
};

// The devices the layer offers, in enumeration order.
std::vector<DeviceReport> EnumerateDevices();
// Replaces the offered devices (tests); an empty list puts back the one software device.
void SetDeviceOffersForTests(std::vector<DeviceOffer> offers);

class Device3D;

// The viewport object of a device: the rectangle primitives are clipped to and through which
// lit vertices are transformed.
class Viewport3D {
public:
    explicit Viewport3D(Device3D& device) : device_(device) {}

    // False for a rectangle with a negative size or an empty clip volume.
    bool SetViewport(const ViewportParams& params);
    const ViewportParams& GetViewport() const { return params_; }
    // Through the device's world, view and projection transforms and this viewport.
    bool TransformVertices(std::span<const LitVertex> in, std::span<TLVertex> out) const;
    // Fills the rectangles (clipped to the target) of the device's target with a colour
    // (0xAARRGGBB); none: the viewport's rectangle.
    bool Clear(std::span<const VideoRect> rects, std::uint32_t color);

private:
    Device3D& device_;
    ViewportParams params_;
};

// One created device drawing into one 5-6-5 target.
class Device3D {
public:
    // The device of the identity on the target; none when no such device is offered, it cannot
    // be made, or there is no target.
    static std::unique_ptr<Device3D> Create(const DeviceGuid& guid, VideoSurface* target);
    ~Device3D();
    Device3D(const Device3D&) = delete;
    Device3D& operator=(const Device3D&) = delete;

    const DeviceGuid& Guid() const { return guid_; }
    std::span<const TextureFormat> TextureFormats() const { return formats_; }
    VideoSurface* Target() const { return target_; }
    Viewport3D& Viewport() { return viewport_; }

    // A scene brackets drawing: primitives outside one fail, as do nested or unmatched calls.
    bool BeginScene();
    bool EndScene();
    bool InScene() const { return inScene_; }

    // States start at the usual defaults: counter-clockwise triangles culled, Gouraud shading,
    // source-alpha blending chosen but off, stage 0 modulating the texture by the diffuse
    // colour, everything else off.
    bool SetRenderState(RenderState state, std::uint32_t value);
    std::uint32_t GetRenderState(RenderState state) const;
    bool SetTextureStageState(int stage, TextureStageState state, std::uint32_t value);
    std::uint32_t GetTextureStageState(int stage, TextureStageState state) const;

    // Binds a texture to stage 0 (the only stage); null unbinds. The surface must stay alive
    // while bound.
    bool SetTexture(int stage, const VideoSurface* texture);
    bool SetTexture(int stage, const IndexedSurface* texture);
    bool HasTexture() const { return texture16_ || texture8_; }
    bool IsBound(const void* texture) const {
        return texture && (texture == texture16_ || texture == texture8_);
    }

    bool SetTransform(TransformKind kind, const Matrix4& matrix);
    const Matrix4& GetTransform(TransformKind kind) const;

    // The material's diffuse and ambient colours and ramp size (kept; pre-lit vertices do not
    // use them).
    void SetMaterial(const std::array<float, 4>& diffuse, const std::array<float, 4>& ambient,
                     int rampSize);

    // False for an unknown type or vertex format, a count that makes no whole primitive (or is
    // negative), outside a scene, or when the target or texture cannot be read; nothing is drawn
    // then.
    bool DrawPrimitive(PrimitiveType type, std::uint32_t vertexFormat, const TLVertex* vertices,
                       int count, std::uint32_t flags);
    // The same through indices; an index past the vertices refuses the whole call.
    bool DrawIndexedPrimitive(PrimitiveType type, std::uint32_t vertexFormat,
                              const TLVertex* vertices, int vertexCount,
                              const std::uint16_t* indices, int indexCount, std::uint32_t flags);

private:
    Device3D(const DeviceGuid& guid, std::vector<TextureFormat> formats, VideoSurface* target);
    bool Draw(PrimitiveType type, std::uint32_t vertexFormat, const TLVertex* vertices,
              int vertexCount, const std::uint16_t* indices, int count);

    DeviceGuid guid_;
    std::vector<TextureFormat> formats_;
    VideoSurface* target_;
    Viewport3D viewport_;
    bool inScene_ = false;
    std::array<std::uint32_t, kRenderStateCount> renderStates_{};
    std::array<std::uint32_t, 4> stage0_{};
    const VideoSurface* texture16_ = nullptr;
    const IndexedSurface* texture8_ = nullptr;
    std::array<Matrix4, 3> transforms_{};
    std::array<float, 4> materialDiffuse_{};
    std::array<float, 4> materialAmbient_{};
    int materialRamp_ = 0;
};

}  // namespace nv7::platform
