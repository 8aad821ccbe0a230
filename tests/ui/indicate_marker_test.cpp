#include "ui/sprites/indicate_marker.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/display_fixture.h"

namespace nv7 {
namespace {

// A target that redraws only one region and records what is filled.
class RegionTarget final : public CRenderTarget {
public:
    explicit RegionTarget(const SRect& region) : region_(region) {}
    int Fill(const SRect* rect, std::uint32_t pixel) override {
        fills.push_back(*rect);
        pixels.push_back(pixel);
        return 1;
    }
    int Blit(CSurfaceBase*, const SRect*, const SRect*, std::uint32_t) override { return 0; }
    int InvalidateRect(const SRect&) override { return 0; }
    int GetUpdateRect(const SRect& rect, SRect* out) override {
        return IntersectRects(rect, region_, out);
    }
    std::vector<SRect> fills;
    std::vector<std::uint32_t> pixels;

private:
    SRect region_;
};

class IndicateMarkerTest : public test::DisplayTest {};

TEST_F(IndicateMarkerTest, OutlineIsCutToTheRegionRedrawn) {
    CIndicateMarker marker;
    marker.ShowStyle({100, 100, 200, 140}, kFrameOrange, nullptr, 601);
    struct Case {
        SRect region;
        std::vector<SRect> fills;
    };
    const Case cases[] = {
        // Over the top right corner: the top row and the right column, each cut.
        {{150, 90, 400, 120}, {{150, 100, 200, 101}, {199, 100, 200, 120}}},
        // Inside the outline: nothing to draw.
        {{110, 110, 190, 130}, {}},
        // The whole screen: the four borders.
        {{0, 0, 640, 480},
         {{100, 100, 200, 101}, {199, 100, 200, 140}, {100, 139, 200, 140}, {100, 100, 101, 140}}},
    };
    for (const Case& c : cases) {
        RegionTarget target(c.region);
        EXPECT_EQ(marker.Draw(target), 1);
        EXPECT_EQ(target.fills, c.fills) << c.region.left << "," << c.region.top;
        for (std::uint32_t pixel : target.pixels)
            EXPECT_EQ(pixel, 0xFC00u);  // orange in 5-6-5
    }
    marker.Hide();
}

}  // namespace
}  // namespace nv7
