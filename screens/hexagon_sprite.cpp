/*
 * Turns a person's six attributes into a fan of eight screen vertices and draws it over the panel.
 * Build computes the vertices and the sprite's rectangle; DrawSolid only hands over what Build
 * stored, so changed attributes show only after another Build.
 */
#include "screens/hexagon_sprite.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <cstdint>

#include "world/person/person.h"

namespace nv7 {
namespace {

constexpr SPoint kCentre{552, 88};

struct SCorner {
    SPoint point;
    int attribute;
    std::uint32_t colour;
};

// Clockwise from the top left: strength, spirit, intellect, luck, charm, agility.
constexpr std::array<SCorner, 6> kCorners = {{
    {{528, 48}, 0, 0xD0FF0000},
    {{575, 48}, 4, 0xD0FFC000},
    {{591, 88}, 3, 0xD0FFFF00},
    {{575, 127}, 5, 0xD00000FF},
    {{528, 127}, 2, 0xD000FF00},
    {{512, 88}, 1, 0xD000FFFF},
}};
constexpr std::uint32_t kCentreColour = 0xFFFFFFFF;
constexpr std::uint32_t kPlainColour = 0xD0FFFF00;

// The position is already in screen pixels; an rhw of 1 means no perspective is applied.
platform::TLVertex Vertex(int x, int y, std::uint32_t colour) {
    platform::TLVertex v;
    v.sx = static_cast<float>(x);
    v.sy = static_cast<float>(y);
    v.sz = 1.0F;
    v.rhw = 1.0F;
    v.diffuse = colour;
    v.specular = 0;
    return v;
}

}  // namespace

void CHexagonSprite::Build(const CPerson& person, bool shaded) {
    shaded_ = shaded;
    vertices_[0] = Vertex(kCentre.x, kCentre.y, shaded ? kCentreColour : kPlainColour);
    std::array<SPoint, kVertexCount> points{};
    points[0] = kCentre;
    for (std::size_t i = 0; i < kCorners.size(); ++i) {
        const SCorner& c = kCorners[i];
        const int a = std::clamp(person.GetAttribute(c.attribute), 0, 100);
        // A weighted mean of corner and centre: attribute 50 on the first corner gives x (50 * 528
        // + 552 * 50) / 100 = 540 and y 68, halfway out.
        const int x = (a * c.point.x + kCentre.x * (100 - a)) / 100;
        const int y = (kCentre.y * (100 - a) + a * c.point.y) / 100;
        vertices_[i + 1] = Vertex(x, y, shaded ? c.colour : kPlainColour);
        points[i + 1] = {x, y};
    }
    // The first corner is repeated to close the fan; without it the triangle between the last and
    // first corners would be missing.
    vertices_[7] = vertices_[1];
    points[7] = points[1];
    // Marks the old area before the rectangle changes; the call after it marks the new one.
    Invalidate();
    SetRectFromPoints(points.data(), kVertexCount);
    Invalidate();
}

int CHexagonSprite::DrawSolid(CRenderTarget& target) {
    SRect clip;
    if (!target.GetUpdateRect(GetRect(), &clip)) return 0;
    platform::Device3D* device = target.GetDevice();
    using platform::RenderState;
    target.SetViewport(&clip);
    if (device != nullptr) {
        if (shaded_) device->SetRenderState(RenderState::ShadeMode, platform::kShadeGouraud);
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    }
    const int drew =
        target.DrawPrimitive(platform::PrimitiveType::TriangleFan, platform::kVertexFormatTL,
                             vertices_.data(), kVertexCount, 0);
    // Puts the states back so that whatever is drawn next does not inherit blending or smooth
    // shading.
    if (device != nullptr) {
        if (shaded_) device->SetRenderState(RenderState::ShadeMode, platform::kShadeFlat);
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    }
    target.SetViewport(nullptr);
    return drew;
}

}  // namespace nv7

#endif
