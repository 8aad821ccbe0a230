#include "sea/view/sea_projection.h"

#include <algorithm>
#include <cmath>

#include "core/matrix.h"
#include "ui/display/d3d_manager.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

platform::Matrix4 ToMatrix4(const SMatrix& matrix) {
    platform::Matrix4 out;
    out.m = matrix.m;
    return out;
}

// The strip's camera: projection near 0.1, far 3.0, 90 degrees; the eye at (0, 0, -0.5)
// looking at the origin with y up.
void SeaCamera(platform::Matrix4& world, platform::Matrix4& view, platform::Matrix4& projection) {
    SMatrix m;
    SetIdentityMatrix(m);
    world = ToMatrix4(m);
    SetProjectionMatrix(m, 0.1f, 3.0f, 90.0f);
    projection = ToMatrix4(m);
    SetViewMatrix(m, {0, 0, -0.5f}, {0, 0, 0}, {0, 1, 0});
    view = ToMatrix4(m);
}

}  // namespace

SFloatPoint FineOffsetToPicture(SWorldPoint fineOffset) {
    return {kFleetPictureX + static_cast<float>(fineOffset.x) / kFineScale,
            kFleetPictureY + static_cast<float>(fineOffset.y) / kFineScale};
}

SPoint MapPositionToPicture(SWorldPoint fleet, SWorldPoint position) {
    const SWorldPoint d = MapDelta(fleet, position);
    return {d.x + kFleetPictureX, d.y + kFleetPictureY};
}

bool IsInsidePicture(SPoint p) {
    const int dx = p.x - kFleetPictureX, dy = p.y - kFleetPictureY;
    return dx >= -128 && dx < 128 && dy >= -192 && dy < 64;
}

C3DMapData::C3DMapData(const SRect& viewRect) : rect_(viewRect) {}

int C3DMapData::Setup(int tilt) {
    // Bend the strip from the near row (16) to the far row (0): each step 0.125 long, turning
    // slowly over the near half and quickly over the far half, like the surface of a globe.
    std::array<platform::LitVertex, kVertexCount> lit{};
    float y = -0.465f;
    float z = static_cast<float>(tilt) * -0.020833334f;
    std::uint8_t angle = static_cast<std::uint8_t>(56 - tilt);
    for (int r = kRows - 1; r >= 0; --r) {
        const float v = static_cast<float>(r) * 0.0625f;
        platform::LitVertex& left = lit[static_cast<std::size_t>(2 * r)];
        platform::LitVertex& right = lit[static_cast<std::size_t>(2 * r + 1)];
        left = {-1.0f, y, z, 0, 0xFFFFFFFF, 0, 0.0f, v};
        right = {1.0f, y, z, 0, 0xFFFFFFFF, 0, 1.0f, v};
        angle = static_cast<std::uint8_t>(angle - (r >= 8 ? 1 : 10));
        y += static_cast<float>(SDirection{angle}.Sin()) / 2048.0f;
        z += static_cast<float>(SDirection{angle}.Cos()) / 2048.0f;
    }

    platform::Matrix4 world, view, projection;
    SeaCamera(world, view, projection);
    const int width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
    if (width <= 0 || height <= 0) return 0;
    const float h = static_cast<float>(height) / static_cast<float>(width);
    const platform::ViewportParams viewport{rect_.left, rect_.top, width,    height, -1.0f,
                                            h,          2.0f,      2.0f * h, 0.0f,   1.0f};
    if (platform::Device3D* device = GetD3DManager().GetDevice3D()) {
        device->SetTransform(platform::TransformKind::Projection, projection);
        device->SetTransform(platform::TransformKind::View, view);
        if (!device->Viewport().SetViewport(viewport)) return 0;
    }
    std::array<platform::TLVertex, kVertexCount> transformed{};
    if (!platform::TransformVertices(world, view, projection, viewport, lit, transformed)) return 0;
    vertices_ = transformed;
    // The display's viewport is the sea view's only for the transform: the sprites around the
    // sea (the panel's compass and wheel) draw on the whole screen, whichever sea is shown, and
    // the sea's own sprites narrow it for their drawing and widen it again.
    GetD3DManager().SetViewport(nullptr);

    // The horizon: from the near row, farther while the farther row lies higher on the screen.
    int row = kRows - 1;
    while (row > 0 && RowY(row - 1) < RowY(row))
        --row;
    horizonIndex_ = 2 * row;

    // Every picture row below the horizon as a band at least a pixel high, its left end from
    // its upper edge and its right end from its lower edge.
    rows_.clear();
    rows_.reserve(static_cast<std::size_t>(kSeaPictureSize - GetHorizonRow()));
    for (int i = GetHorizonRow(); i < kSeaPictureSize; ++i) {
        SPoint p0{0, i}, p1{kSeaPictureSize, i + 1};
        if (!MapPointToScreen(p0) || !MapPointToScreen(p1)) continue;
        if (p0.y < p1.y && p0.x < p1.x) rows_.push_back({i, p1.y - p0.y, p0.x, p1.x});
    }
    return 1;
}

int C3DMapData::SetHaze(int mode) {
    if (GetSystemData().GetDisplayMode() != 0) return 1;
    int fade = 0;
    for (int r = kRows - 1; r >= 0; --r) {
        if (fade < 255 && r <= 8) fade = std::min(fade + 64, 255);
        const std::uint32_t grey = static_cast<std::uint32_t>(255 - fade);
        const std::uint32_t diffuse = 0xFF000000u | (grey << 16) | (grey << 8) | grey;
        const std::uint32_t full = static_cast<std::uint32_t>(7 * fade / 8);
        const std::uint32_t dim = static_cast<std::uint32_t>(fade / 8);
        std::uint32_t red = full, green = full, blue = full;
        if (mode == 1) {
            red = green = blue = dim;
        } else if (mode != 0) {
            green = blue = dim;
        }
        const std::uint32_t specular = (red << 16) | (green << 8) | blue;
        for (int side = 0; side < 2; ++side) {
            platform::TLVertex& v = vertices_[static_cast<std::size_t>(2 * r + side)];
            v.diffuse = diffuse;
            v.specular = specular;
        }
    }
    return 1;
}

int C3DMapData::GetHorizonY() const {
    return static_cast<int>(RowY(horizonIndex_ / 2) + 0.5f);
}

void C3DMapData::FindBand(float v, int& k, float& d) const {
    k = 0;
    while (v > RowV(k + 1) && k < kRows - 2)
        ++k;
    const float span = RowV(k + 1) - RowV(k);
    d = span != 0 ? (v - RowV(k)) / span : 0.0f;
}

int C3DMapData::MapToScreen(SFloatPoint& point, float* depth, float* size) const {
    const float u = point.x / kSeaPictureSize, v = point.y / kSeaPictureSize;
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f)) return 0;
    int k;
    float d;
    FindBand(v, k, d);
    const float e = 1.0f - d;
    point.x =
        e * (u * RightX(k) + (1 - u) * LeftX(k)) + d * (u * RightX(k + 1) + (1 - u) * LeftX(k + 1));
    point.y = e * RowY(k) + d * RowY(k + 1);
    if (depth)
        *depth = e * vertices_[static_cast<std::size_t>(2 * k)].rhw +
                 d * vertices_[static_cast<std::size_t>(2 * k + 2)].rhw;
    if (size) {
        *size = (e * (RightX(k) - LeftX(k)) + d * (RightX(k + 1) - LeftX(k + 1))) * *size /
                kSeaPictureSize;
        // Things ahead of the fleet shrink faster than the sea, so the far view stays open.
        if (v < 0.75f) *size *= v + 0.25f;
    }
    return 1;
}

int C3DMapData::MapPointToScreen(SPoint& point) const {
    SFloatPoint p{static_cast<float>(point.x), static_cast<float>(point.y)};
    if (!MapToScreen(p, nullptr, nullptr)) return 0;
    point = {static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f)};
    return 1;
}

int C3DMapData::ScreenToMap(SFloatPoint& point) const {
    const int horizon = horizonIndex_ / 2;
    if (!(point.y >= RowY(horizon) && point.y <= RowY(kRows - 1))) return 0;
    int k = std::min(horizon, kRows - 2);
    while (k < kRows - 2 && point.y > RowY(k + 1))
        ++k;
    const float span = RowY(k + 1) - RowY(k);
    const float t = span != 0 ? (point.y - RowY(k)) / span : 0.0f;
    const float left = t * LeftX(k + 1) + (1 - t) * LeftX(k);
    const float right = t * RightX(k + 1) + (1 - t) * RightX(k);
    if (right == left) return 0;
    point.x = (point.x - left) * kSeaPictureSize / (right - left);
    point.y = (t * RowV(k + 1) + (1 - t) * RowV(k)) * kSeaPictureSize;
    return 1;
}

int C3DMapData::ScreenPointToMap(SPoint& point) const {
    SFloatPoint p{static_cast<float>(point.x), static_cast<float>(point.y)};
    if (!ScreenToMap(p)) return 0;
    point = {static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f)};
    return 1;
}

}  // namespace nv7
