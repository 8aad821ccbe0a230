/*
 * Offers a software 3D device: it lists the devices that can be created, transforms vertices to
 * screen space and draws triangles into a 16-bit surface. A device is created from an offer found
 * by its GUID, and its setters only store render states, textures and matrices. Draw gathers these
 * into a RasterState at the moment of drawing and passes each triangle to the rasteriser, so a
 * change affects later draws only. Drawing works only between BeginScene and EndScene, while
 * transforming and clearing through the viewport do not need a scene.
 */
#include "platform/device3d.h"

#include <algorithm>
#include <cmath>

#include "platform/rasterizer.h"

namespace nv7::platform {
namespace {

DeviceOffer SoftwareDeviceOffer() {
    DeviceOffer offer;
    offer.report.guid = kMmxDeviceGuid;
    offer.report.description = "Software rasteriser";
    offer.report.name = "Software";
    // No hardware part; the emulation draws pre-transformed vertices with Gouraud shading.
    offer.report.software = {kColorModelRgb, kDevCapsDrawPrimTLVertex,
                             kShadeCapsColorGouraudRgb | kShadeCapsColorGouraudMono};
    offer.textureFormats = {kTextureFormat4444, kTextureFormat565, kTextureFormatPalette8};
    return offer;
}

// The list is built on first use and starts with the software device alone.
std::vector<DeviceOffer>& Offers() {
    static std::vector<DeviceOffer> offers{SoftwareDeviceOffer()};
    return offers;
}

// The first offer with the GUID wins. The pointer leads into the list and is valid only until
// SetDeviceOffersForTests replaces it.
const DeviceOffer* FindOffer(const DeviceGuid& guid) {
    for (const DeviceOffer& offer : Offers())
        if (offer.report.guid == guid) return &offer;
    return nullptr;
}

// Sums in double and rounds once per element, which loses less than adding up in float.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += static_cast<double>(a.m[r][k]) * b.m[k][c];
            out.m[r][c] = static_cast<float>(sum);
        }
    return out;
}

// Only the diagonal is written; the other elements rely on a new Matrix4 being zero.
Matrix4 Identity() {
    Matrix4 m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1;
    return m;
}

// Drops alpha and cuts off the low bits without rounding: 0xFFFF8040 has red 255, green 128 and
// blue 64, which become 31, 32 and 8, packed as 0xFC08.
std::uint16_t ColorTo565(std::uint32_t argb) {
    return static_cast<std::uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) |
                                      ((argb >> 3) & 0x001F));
}

}  // namespace

std::vector<DeviceReport> EnumerateDevices() {
    std::vector<DeviceReport> reports;
    for (const DeviceOffer& offer : Offers())
        reports.push_back(offer.report);
    return reports;
}

// An empty list is replaced by the software offer, so there is always a device to find.
void SetDeviceOffersForTests(std::vector<DeviceOffer> offers) {
    if (offers.empty()) offers.push_back(SoftwareDeviceOffer());
    Offers() = std::move(offers);
}

// Works as a whole or not at all: results collect in a separate buffer, and a vertex that cannot
// be projected returns false with `out` unchanged. Both spans must have the same length, and the
// viewport needs a positive size.
bool TransformVertices(const Matrix4& world, const Matrix4& view, const Matrix4& projection,
                       const ViewportParams& viewport, std::span<const LitVertex> in,
                       std::span<TLVertex> out) {
    if (in.size() != out.size() || viewport.width <= 0 || viewport.height <= 0 ||
        !(viewport.clipWidth != 0) || !(viewport.clipHeight != 0))
        return false;
    // Vertices are row vectors multiplied from the left, so the world matrix comes first in the
    // product and the projection last.
    const Matrix4 m = Multiply(Multiply(world, view), projection);
    // Equal depth limits would divide by zero below, so the range falls back to 1.
    const double zRange = viewport.maxZ != viewport.minZ ? viewport.maxZ - viewport.minZ : 1.0;
    std::vector<TLVertex> result(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const LitVertex& p = in[i];
        double c[4];
        // The vertex counts as (x, y, z, 1), so row 3 of the matrix holds the translation and is
        // added unscaled.
        for (int k = 0; k < 4; ++k)
            c[k] = p.x * static_cast<double>(m.m[0][k]) + p.y * static_cast<double>(m.m[1][k]) +
                   p.z * static_cast<double>(m.m[2][k]) + m.m[3][k];
        if (c[3] == 0 || !std::isfinite(c[3])) return false;
        const double x = c[0] / c[3], y = c[1] / c[3], z = c[2] / c[3];
        TLVertex& v = result[i];
        // With viewport x 0, width 640, clipX -1 and clipWidth 2, an x of 0 lands on (0 + 1) * 640
        // / 2 = 320.
        v.sx = static_cast<float>(viewport.x +
                                  (x - viewport.clipX) * viewport.width / viewport.clipWidth);
        // Clip space grows upwards and the screen downwards, hence the swapped subtraction: with
        // viewport y 0, clipY 1, clipHeight 2 and height 480, a y of 0.5 lands on 0.5 * 480 / 2 =
        // 120.
        v.sy = static_cast<float>(viewport.y +
                                  (viewport.clipY - y) * viewport.height / viewport.clipHeight);
        v.sz = static_cast<float>((z - viewport.minZ) / zRange);
        v.rhw = static_cast<float>(1.0 / c[3]);
        v.diffuse = p.diffuse;
        v.specular = p.specular;
        v.tu = p.tu;
        v.tv = p.tv;
        // A tiny divisor can push a coordinate past the float range, which refuses the whole
        // batch.
        if (!std::isfinite(v.sx) || !std::isfinite(v.sy)) return false;
    }
    std::copy(result.begin(), result.end(), out.begin());
    return true;
}

// A refused viewport leaves the current one in force. A width or height of 0 is accepted here, but
// TransformVertices then returns false.
bool Viewport3D::SetViewport(const ViewportParams& params) {
    if (params.width < 0 || params.height < 0 || !(params.clipWidth != 0) ||
        !(params.clipHeight != 0))
        return false;
    params_ = params;
    return true;
}

bool Viewport3D::TransformVertices(std::span<const LitVertex> in, std::span<TLVertex> out) const {
    // The namespace is needed: inside the class the plain name would find this method and not the
    // free function.
    return platform::TransformVertices(
        device_.GetTransform(TransformKind::World), device_.GetTransform(TransformKind::View),
        device_.GetTransform(TransformKind::Projection), params_, in, out);
}

// Without rectangles the whole viewport is filled. Rectangles that are given are cut to the target
// only, not to the viewport, and one that ends up empty is skipped.
bool Viewport3D::Clear(std::span<const VideoRect> rects, std::uint32_t color) {
    VideoSurface* target = device_.Target();
    if (!target || target->IsLost()) return false;
    const VideoRect whole{params_.x, params_.y, params_.x + params_.width,
                          params_.y + params_.height};
    const std::span<const VideoRect> list = rects.empty() ? std::span(&whole, 1) : rects;
    for (VideoRect r : list) {
        r.left = std::max(r.left, 0);
        r.top = std::max(r.top, 0);
        r.right = std::min(r.right, target->Width());
        r.bottom = std::min(r.bottom, target->Height());
        if (!r.IsEmpty()) FillSurface(*target, &r, ColorTo565(color));
    }
    return true;
}

// The target has to be checked here, because the constructor reads its size. The texture formats
// are copied out of the offer, so replacing the offers later does not affect an existing device.
std::unique_ptr<Device3D> Device3D::Create(const DeviceGuid& guid, VideoSurface* target) {
    const DeviceOffer* offer = FindOffer(guid);
    if (!target || !offer || !offer->creatable) return nullptr;
    return std::unique_ptr<Device3D>(new Device3D(guid, offer->textureFormats, target));
}

Device3D::Device3D(const DeviceGuid& guid, std::vector<TextureFormat> formats, VideoSurface* target)
    : guid_(guid), formats_(std::move(formats)), target_(target), viewport_(*this) {
    renderStates_[static_cast<int>(RenderState::ShadeMode)] = kShadeGouraud;
    renderStates_[static_cast<int>(RenderState::CullMode)] = kCullCounterClockwise;
    renderStates_[static_cast<int>(RenderState::SrcBlend)] = kBlendBothSrcAlpha;
    stage0_[static_cast<int>(TextureStageState::ColorOp)] = kTextureOpModulate;
    stage0_[static_cast<int>(TextureStageState::ColorArg1)] = kTextureArgTexture;
    stage0_[static_cast<int>(TextureStageState::ColorArg2)] = kTextureArgDiffuse;
    for (Matrix4& m : transforms_)
        m = Identity();
    // The first viewport covers the whole target, so a new device can draw without setting one.
    viewport_.SetViewport({0, 0, target->Width(), target->Height()});
}

Device3D::~Device3D() = default;

// Scenes do not nest: a second begin fails and leaves the open scene as it is.
bool Device3D::BeginScene() {
    if (inScene_) return false;
    inScene_ = true;
    return true;
}

bool Device3D::EndScene() {
    if (!inScene_) return false;
    inScene_ = false;
    return true;
}

bool Device3D::SetRenderState(RenderState state, std::uint32_t value) {
    const int n = static_cast<int>(state);
    if (n < 0 || n >= kRenderStateCount) return false;
    renderStates_[static_cast<std::size_t>(n)] = value;
    return true;
}

std::uint32_t Device3D::GetRenderState(RenderState state) const {
    const int n = static_cast<int>(state);
    return n >= 0 && n < kRenderStateCount ? renderStates_[static_cast<std::size_t>(n)] : 0;
}

bool Device3D::SetTextureStageState(int stage, TextureStageState state, std::uint32_t value) {
    const int n = static_cast<int>(state);
    // Only stage 0 exists, and its states are numbered 1 to 3 and used directly as indices.
    if (stage != 0 || n < 1 || n > 3) return false;
    stage0_[static_cast<std::size_t>(n)] = value;
    return true;
}

// An unknown stage or state answers 0, which looks the same as a stored 0.
std::uint32_t Device3D::GetTextureStageState(int stage, TextureStageState state) const {
    const int n = static_cast<int>(state);
    return stage == 0 && n >= 1 && n <= 3 ? stage0_[static_cast<std::size_t>(n)] : 0;
}

// Binding either kind of texture unbinds the other, so Draw never has two to choose from. A null
// pointer leaves none bound.
bool Device3D::SetTexture(int stage, const VideoSurface* texture) {
    if (stage != 0) return false;
    texture16_ = texture;
    texture8_ = nullptr;
    return true;
}

bool Device3D::SetTexture(int stage, const IndexedSurface* texture) {
    if (stage != 0) return false;
    texture8_ = texture;
    texture16_ = nullptr;
    return true;
}

bool Device3D::SetTransform(TransformKind kind, const Matrix4& matrix) {
    const int n = static_cast<int>(kind);
    if (n < 1 || n > 3) return false;
    // Kinds count from 1 and the array from 0.
    transforms_[static_cast<std::size_t>(n - 1)] = matrix;
    return true;
}

// A reference has to be returned in any case, so a kind out of range is clamped to the nearest
// valid one and not refused.
const Matrix4& Device3D::GetTransform(TransformKind kind) const {
    const int n = std::clamp(static_cast<int>(kind), 1, 3);
    return transforms_[static_cast<std::size_t>(n - 1)];
}

void Device3D::SetMaterial(const std::array<float, 4>& diffuse, const std::array<float, 4>& ambient,
                           int rampSize) {
    materialDiffuse_ = diffuse;
    materialAmbient_ = ambient;
    materialRamp_ = rampSize;
}

bool Device3D::DrawPrimitive(PrimitiveType type, std::uint32_t vertexFormat,
                             const TLVertex* vertices, int count, std::uint32_t /*flags*/) {
    // Without indices, `count` serves both as the number of vertices and as the number to draw.
    return Draw(type, vertexFormat, vertices, count, nullptr, count);
}

bool Device3D::DrawIndexedPrimitive(PrimitiveType type, std::uint32_t vertexFormat,
                                    const TLVertex* vertices, int vertexCount,
                                    const std::uint16_t* indices, int indexCount,
                                    std::uint32_t /*flags*/) {
    if (!indices || indexCount < 0) return false;
    // Draw follows indices without checking them, so all are tested first; one bad index refuses
    // the call before anything is drawn.
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] >= vertexCount) return false;
    return Draw(type, vertexFormat, vertices, vertexCount, indices, indexCount);
}

// Common path of both draw calls. It checks the input, locks the target, works out the clip
// rectangle, reads the texture, translates the states and then fills triangle by triangle. False
// means that nothing was drawn.
bool Device3D::Draw(PrimitiveType type, std::uint32_t vertexFormat, const TLVertex* vertices,
                    int vertexCount, const std::uint16_t* indices, int count) {
    if (!inScene_ || vertexFormat != kVertexFormatTL || !vertices || vertexCount < 0 || count < 0)
        return false;
    int triangles = 0;
    switch (type) {
        case PrimitiveType::TriangleList:
            // Leftover vertices are ignored: 7 in a list make 2 triangles. In a strip or fan each
            // vertex after the second adds one, so 5 make 3.
            triangles = count / 3;
            break;
        case PrimitiveType::TriangleStrip:
        case PrimitiveType::TriangleFan:
            triangles = count >= 3 ? count - 2 : 0;
            break;
        default:
            return false;
    }
    if (triangles == 0) return false;

    detail::RasterState state;
    if (!target_ || !target_->Lock(state.target)) return false;
    const ViewportParams& vp = viewport_.GetViewport();
    // The clip is the overlap of viewport and target: a viewport at x -10 with width 100 gives
    // left 0 and right 90.
    state.clip = {std::max(vp.x, 0), std::max(vp.y, 0), std::min(vp.x + vp.width, target_->Width()),
                  std::min(vp.y + vp.height, target_->Height())};
    // Having nothing visible counts as success, and the texture is not even locked.
    if (state.clip.IsEmpty()) return true;

    // The bound texture, read through its palette when indexed.
    detail::RasterTexture texture;
    const std::uint32_t op = stage0_[static_cast<int>(TextureStageState::ColorOp)];
    const bool useTexture = HasTexture() && op != kTextureOpDisable;
    if (useTexture) {
        if (texture16_) {
            LockedPixels view;
            if (!texture16_->LockRead(view)) return false;
            texture.bits16 = view.bits;
            texture.pitch = view.pitch;
            texture.width = view.width;
            texture.height = view.height;
            texture.keyed = texture16_->HasColorKey();
            texture.key = texture16_->ColorKey();
        } else {
            LockedIndexedPixels view;
            if (!texture8_->LockRead(view)) return false;
            texture.bits8 = view.bits;
            texture.pitch = view.pitch;
            texture.width = view.width;
            texture.height = view.height;
            texture.keyed = texture8_->HasColorKey();
            texture.key = texture8_->ColorKey();
            // The palette is converted anew on each draw, to both 24-bit RGB and 565, so colours
            // changed since the last draw take effect.
            for (int i = 0; i < 256; ++i) {
                const PaletteColor c = texture8_->ColorOf(static_cast<std::uint8_t>(i));
                texture.paletteRgb[static_cast<std::size_t>(i)] =
                    (static_cast<std::uint32_t>(c.r) << 16) | (c.g << 8) | c.b;
                texture.palette565[static_cast<std::size_t>(i)] =
                    ColorTo565(texture.paletteRgb[static_cast<std::size_t>(i)]);
            }
        }
        // Keying needs both a key on the surface and the render state switched on.
        texture.keyed = texture.keyed && GetRenderState(RenderState::ColorKeyEnable) != 0;
        state.texture = &texture;
    }
    // The colour operation of stage 0 with its two arguments.
    auto source = [&](std::uint32_t argState) {
        // An argument other than the texture counts as the diffuse colour.
        return stage0_[static_cast<std::size_t>(argState)] == kTextureArgTexture
                   ? detail::ColorSource::Texture
                   : detail::ColorSource::Diffuse;
    };
    // Other operations leave `state.color` at the default RasterState gives it.
    if (op == kTextureOpSelectArg1)
        state.color = source(static_cast<int>(TextureStageState::ColorArg1));
    else if (op == kTextureOpSelectArg2)
        state.color = source(static_cast<int>(TextureStageState::ColorArg2));
    state.gouraud = GetRenderState(RenderState::ShadeMode) == kShadeGouraud;
    state.specular = GetRenderState(RenderState::SpecularEnable) != 0;
    state.perspective = GetRenderState(RenderState::TexturePerspective) != 0;
    state.blend = GetRenderState(RenderState::AlphaBlendEnable) != 0;
    state.cull = GetRenderState(RenderState::CullMode);

    // Hides the difference between indexed and plain drawing from the loop below.
    auto vertex = [&](int i) -> const TLVertex& { return vertices[indices ? indices[i] : i]; };
    for (int t = 0; t < triangles; ++t) {
        switch (type) {
            case PrimitiveType::TriangleList:
                // The fourth vertex passed repeats the triangle's first one: 3t in a list, t in a
                // strip, t + 1 in a fan.
                detail::FillTriangle(state, vertex(3 * t), vertex(3 * t + 1), vertex(3 * t + 2),
                                     vertex(3 * t));
                break;
            // Triangle 0 takes vertices 0, 1, 2 and triangle 1 takes 1, 3, 2. The swap leaves
            // vertex t in first place.
            case PrimitiveType::TriangleStrip:
                // Every second triangle of a strip is turned round, so all keep one winding.
                if (t % 2 == 0)
                    detail::FillTriangle(state, vertex(t), vertex(t + 1), vertex(t + 2), vertex(t));
                else
                    detail::FillTriangle(state, vertex(t), vertex(t + 2), vertex(t + 1), vertex(t));
                break;
            case PrimitiveType::TriangleFan:
                // The shared vertex 0 goes last, so triangle 0 is 1, 2, 0 and triangle 1 is 2, 3,
                // 0.
                detail::FillTriangle(state, vertex(t + 1), vertex(t + 2), vertex(0), vertex(t + 1));
                break;
        }
    }
    return true;
}

}  // namespace nv7::platform
