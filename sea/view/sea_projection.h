#pragma once
// The sea projection: the flat sea picture around the player's fleet (256 x 256 map units, one
// texel a unit, the fleet at picture point (128, 192), north up) bent into the curved,
// perspective sea of the sea view, and back.
//
// A strip of 17 rows (34 vertices, row 0 the far edge at v = 0, row 16 the near edge at v = 1)
// is bent like the surface of a globe, transformed to the screen with the 3-D device's
// projection (near 0.1, far 3.0, 90 degrees) and view (from (0, 0, -0.5) towards the origin),
// and its horizon found; a table of screen bands per picture row serves the software sea. Every
// layer of the sea view places things through MapToScreen; tips and clicks come back through
// ScreenToMap, its exact inverse.
//
// A tilt step whose transform fails keeps the previous vertices and rows.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/rect.h"
#include "platform/device3d.h"
#include "world/geometry.h"

namespace nv7 {

// One picture row as a band of the screen: its height and left and right ends.
struct SeaRow {
    std::int32_t pictureRow = 0;
    std::int32_t height = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    friend bool operator==(const SeaRow&, const SeaRow&) = default;
};

struct SFloatPoint {
    float x = 0;
    float y = 0;
};

// Picture coordinates: a map position's point in the sea picture around the fleet.
inline constexpr int kSeaPictureSize = 256;
inline constexpr int kFleetPictureX = 128;
inline constexpr int kFleetPictureY = 192;

// The picture point of an offset in fine units from the flagship.
SFloatPoint FineOffsetToPicture(SWorldPoint fineOffset);
// The picture point of a map position seen from the fleet's map position.
SPoint MapPositionToPicture(SWorldPoint fleet, SWorldPoint position);
// -128 <= dx < 128 and -192 <= dy < 64.
bool IsInsidePicture(SPoint picturePoint);

class C3DMapData {
public:
    static constexpr int kRows = 17;
    static constexpr int kVertexCount = 2 * kRows;
    static constexpr int kMaxTilt = 17;

    explicit C3DMapData(const SRect& viewRect);
    virtual ~C3DMapData() = default;

    // Bends and transforms the strip for tilt 0 (the normal view) to 17 (the aurora's last
    // step); 0, with the previous vertices kept, when the transform fails. With the display's
    // 3-D device the device's transforms and viewport are set as they were used.
    int Setup(int tilt);
    // Colours the far rows toward a haze (0 grey, 1 dim, 2 and others red) at display quality
    // 0; white and no specular colour otherwise. Returns 1.
    int SetHaze(int mode);

    // The horizon row's picture row (16 x its row number) and screen y + 0.5.
    int GetHorizonRow() const { return horizonIndex_ / 2 * 16; }
    int GetHorizonY() const;
    int GetHorizonIndex() const { return horizonIndex_; }

    // A picture point to the screen; the depth (reciprocal w) and a size in picture units
    // scaled for the point when asked. 0, with the point unchanged, left of u 0, right of u 1
    // or before v 0.
    int MapToScreen(SFloatPoint& point, float* depth, float* size) const;
    int MapPointToScreen(SPoint& point) const;
    // A screen point to the picture; 0 above the horizon row or below row 16.
    int ScreenToMap(SFloatPoint& point) const;
    int ScreenPointToMap(SPoint& point) const;

    const SRect& GetViewRect() const { return rect_; }
    std::span<const platform::TLVertex, kVertexCount> GetVertices() const { return vertices_; }
    std::span<const SeaRow> GetRows() const { return rows_; }

    // What the pointer (the input manager's, in screen pixels) is over, for clicks: the first
    // battle unit in action within 8 picture units (21 for none), the first discovered town
    // within 16 of its centre (98 for none), the first known village within 16 (25 for none).
    int FindShipAtPointer() const;
    int FindTownAtPointer() const;
    int FindVillageAtPointer() const;
    // The same at a given screen point.
    int FindShipAt(SPoint screen) const;
    int FindTownAt(SPoint screen) const;
    int FindVillageAt(SPoint screen) const;

    // Once per frame from the ocean scene: the tip of the fleet, town or village under the
    // pointer (tried in that order) in the shared tip balloon; 0 when none was shown.
    int ShowHoverTip() const;
    int ShowFleetTip(SPoint picture) const;
    int ShowTownTip(SPoint picture) const;
    int ShowVillageTip(SPoint picture) const;

    // The tip texts of what lies at a picture point, and where the tip is anchored on the
    // screen; false when nothing there has a tip.
    bool FleetTipAt(SPoint picture, std::string& text, SPoint& anchor) const;
    bool TownTipAt(SPoint picture, std::string& text, SPoint& anchor) const;
    bool VillageTipAt(SPoint picture, std::string& text, SPoint& anchor) const;

private:
    // The band of v that holds the point: k, and d the share of the way to row k + 1.
    void FindBand(float v, int& k, float& d) const;
    float RowV(int row) const { return vertices_[static_cast<std::size_t>(2 * row)].tv; }
    float LeftX(int row) const { return vertices_[static_cast<std::size_t>(2 * row)].sx; }
    float RightX(int row) const { return vertices_[static_cast<std::size_t>(2 * row + 1)].sx; }
    float RowY(int row) const { return vertices_[static_cast<std::size_t>(2 * row)].sy; }
    // The pointer as a picture point; false outside the view or off the sea.
    bool PointerToPicture(SPoint screen, SPoint& picture) const;

    SRect rect_;
    int horizonIndex_ = 32;
    std::array<platform::TLVertex, kVertexCount> vertices_{};
    std::vector<SeaRow> rows_;
};

}  // namespace nv7
