/*
 * Draws a black cover with a slanted gap that crosses the 640 by 480 screen. Place sets the gap's
 * width and shows the sprite, SetProgress turns a progress into edge points and two triangles, and
 * DrawSolid hands these to the render target. Place must come before SetProgress, which works out
 * the trailing edge from the width.
 */
#include "game/events/slant_sprite.h"

#include <algorithm>

#include "ui/display/render_target.h"

namespace nv7 {

namespace {

platform::TLVertex BlackVertex(SPoint p) {
    platform::TLVertex v;
    v.sx = static_cast<float>(p.x);
    v.sy = static_cast<float>(p.y);
    v.sz = 1.0F;
    v.rhw = 1.0F;
    v.diffuse = 0xFF000000;
    return v;
}

}  // namespace

CSlantSprite::~CSlantSprite() {
    Remove();
}

void CSlantSprite::Place(int width, int layer) {
    SetRect({0, 0, 640, 480});
    m_width = width;
    ShowSprite(static_cast<std::uint32_t>(layer));
}

void CSlantSprite::SetProgress(int variant, int progress) {
    const int a = progress;
    // The leading edge is a and the trailing edge b, held at 0 until the whole gap has entered:
    // with width 100, progress 60 gives b 0 and progress 300 gives b 200. The screen is wholly
    // black again once b reaches kTravel, here at progress 1220.
    const int b = std::max(a - m_width, 0);
    m_variant = variant;
    m_progress = a;
    SPoint corner1, corner2;
    switch (variant) {
        case kA:
            m_points = {SPoint{640, a - 640}, {a - 480, 480}, {b, 0}, {0, b}};
            corner1 = {640, 480};
            corner2 = {0, 0};
            break;
        case kB:
            m_points = {SPoint{kTravel - a, 0}, {0, kTravel - a}, {640, 480 - b}, {640 - b, 480}};
            corner1 = {0, 0};
            corner2 = {640, 480};
            break;
        case kC:
            m_points = {SPoint{a - 480, 0}, {640, kTravel - a}, {b, 480}, {0, 480 - b}};
            corner1 = {640, 0};
            corner2 = {0, 480};
            break;
        default:
            m_points = {SPoint{kTravel - a, 480}, {0, a - 640}, {640 - b, 0}, {640, b}};
            corner1 = {0, 480};
            corner2 = {640, 0};
            break;
    }
    // Triangle 1 runs P1, corner, P2 except in form B, which lists P1, P2 and then its corner;
    // triangle 2 likewise P3, corner, P4 except in form A.
    if (variant == kB) {
        // These orders keep both triangles clockwise on the screen in all four forms, so a device
        // that culls counterclockwise faces still draws them.
        m_triangles[0] = {BlackVertex(m_points[0]), BlackVertex(m_points[1]), BlackVertex(corner1)};
    } else {
        m_triangles[0] = {BlackVertex(m_points[0]), BlackVertex(corner1), BlackVertex(m_points[1])};
    }
    if (variant == kA) {
        m_triangles[1] = {BlackVertex(m_points[2]), BlackVertex(m_points[3]), BlackVertex(corner2)};
    } else {
        m_triangles[1] = {BlackVertex(m_points[2]), BlackVertex(corner2), BlackVertex(m_points[3])};
    }
    Invalidate();
}

void CSlantSprite::Remove() {
    HideSprite();
}

int CSlantSprite::DrawSolid(CRenderTarget& target) {
    int drew = 0;
    // Equal points mean a triangle without area: the first at progress 1120, the second as long as
    // b is 0.
    if (!(m_points[0] == m_points[1]))
        drew |= target.DrawPrimitive(platform::PrimitiveType::TriangleFan,
                                     platform::kVertexFormatTL, m_triangles[0].data(), 3, 0);
    if (!(m_points[2] == m_points[3]))
        drew |= target.DrawPrimitive(platform::PrimitiveType::TriangleFan,
                                     platform::kVertexFormatTL, m_triangles[1].data(), 3, 0);
    return drew;
}

bool CSlantSprite::IsBlackAt(int x, int y) const {
    const int a = m_progress, b = std::max(a - m_width, 0);
    switch (m_variant) {
        case kA:
            // Both edges count as black: with a at 300 and b at 200 the gap is where x + y runs
            // from 201 to 299.
            return x + y >= a || x + y <= b;
        case kB:
            return x + y <= kTravel - a || x + y >= kTravel - b;
        case kC:
            return x - y >= a - 480 || x - y <= b - 480;
        default:
            return x - y <= 640 - a || x - y >= 640 - b;
    }
}

}  // namespace nv7
