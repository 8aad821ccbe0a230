/*
 * Turns a source rectangle of a texture into four screen vertices and sends them to the render
 * target as one triangle strip. DrawPanelQuad fills in the rotation and a square texture size,
 * then hands over to DrawTexturedQuad.
 */
#include "base_edition/textured_quad.h"

#include <array>

namespace nv7::base {

int DrawTexturedQuad(CRenderTarget& target, SPoint centre, const SQuadRotation& rotation,
                     const SRect& source, SSize textureSize) {
    // The texture coordinates below are divided by these sizes, so an empty texture is refused and
    // 0 returned without drawing.
    if (textureSize.cx <= 0 || textureSize.cy <= 0) return 0;
    const int width = source.right - source.left, height = source.bottom - source.top;
    const int left = centre.x - width / 2, top = centre.y - height / 2;
    const SWorldPoint corners[4] = {
        {left, top}, {left + width, top}, {left, top + height}, {left + width, top + height}};
    // Coordinates are fractions of the texture: a left edge of 64 in a texture 256 wide gives
    // 0.25.
    const float u[2] = {static_cast<float>(source.left) / static_cast<float>(textureSize.cx),
                        static_cast<float>(source.right) / static_cast<float>(textureSize.cx)};
    const float v[2] = {static_cast<float>(source.top) / static_cast<float>(textureSize.cy),
                        static_cast<float>(source.bottom) / static_cast<float>(textureSize.cy)};
    std::array<platform::TLVertex, 4> vertices{};
    for (int i = 0; i < 4; ++i) {
        SWorldPoint p = corners[i];
        if (rotation.turned) p = RotatePointAround(p, {centre.x, centre.y}, rotation.direction);
        platform::TLVertex& vertex = vertices[static_cast<std::size_t>(i)];
        vertex.sx = static_cast<float>(p.x);
        vertex.sy = static_cast<float>(p.y);
        vertex.sz = 1.0f;
        vertex.rhw = 1.0f;
        vertex.diffuse = 0xFFFFFFFF;
        vertex.specular = 0;
        // Bit 0 of i picks left or right and bit 1 top or bottom, matching the order of the
        // corners above: i = 2 is bottom-left, u[0] with v[1].
        vertex.tu = u[i & 1];
        vertex.tv = v[i >> 1];
    }
    return target.DrawPrimitive(platform::PrimitiveType::TriangleStrip, platform::kVertexFormatTL,
                                vertices.data(), 4,
                                platform::kDrawDoNotUpdateExtents | platform::kDrawDoNotLight);
}

int DrawPanelQuad(CRenderTarget& target, SPoint centre, std::uint8_t angle, const SRect& source,
                  int textureSize) {
    const SQuadRotation rotation{static_cast<std::uint8_t>(angle != 0 ? 1 : 0), SDirection{angle}};
    return DrawTexturedQuad(target, centre, rotation, source, {textureSize, textureSize});
}

}  // namespace nv7::base
