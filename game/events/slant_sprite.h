#pragma once
// The black curtain of the diagonal sweeps: two triangles drawn by the 3-D device, between
// which a slanted window of fixed width crosses the screen as the progress grows.

#include <array>
#include <cstdint>

#include "platform/device3d.h"
#include "ui/sprites/sprite.h"

namespace nv7 {

class CSlantSprite : public CSolidSprite {
public:
    // The four forms of the sweep: A from the top-left, B from the bottom-right, C from the
    // bottom-left, D from the top-right.
    enum Variant { kA = 0, kB = 1, kC = 2, kD = 3 };
    static constexpr int kTravel = 640 + 480;

    CSlantSprite() = default;
    ~CSlantSprite() override;

    // Covers the screen at the layer, with a window `width` pixels wide.
    void Place(int width, int layer);
    // The window `progress` pixels along (x + y or x - y) in the form's direction.
    void SetProgress(int variant, int progress);
    void Remove();
    int DrawSolid(CRenderTarget& target) override;

    const std::array<SPoint, 4>& GetPoints() const { return m_points; }
    // Whether the screen point lies in one of the two black triangles (the form's rule).
    bool IsBlackAt(int x, int y) const;

private:
    std::array<SPoint, 4> m_points{};
    std::array<std::array<platform::TLVertex, 3>, 2> m_triangles{};
    int m_width = 0;
    int m_variant = kA;
    int m_progress = 0;
};

}  // namespace nv7
