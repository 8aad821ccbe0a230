/*
 * Fills coastline rings into a cell mask by scan lines, and edits such a mask afterwards.
 * RasteriseLand projects each ring to map units, collects where its edges cross the sample rows,
 * fills between paired crossings and lets each cell's samples vote. The other public functions
 * change a mask in place, and do nothing if it does not have kCellCount cells. A later edit
 * overrides an earlier one where they overlap, so the order of calls matters.
 */
#include "tools/nv7pack/lib/land_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sea/view/ocean_map_format.h"

namespace nv7::pack {

namespace {

using ocean_map::kCellSize;
using ocean_map::kHeight;
using ocean_map::kWidth;

struct MapPoint {
    double x;
    double y;
};

MapPoint ToMap(const GeoPoint& p) {
    return {ocean_map::MapXFromLongitude(p.longitude), ocean_map::MapYFromLatitude(p.latitude)};
}

// Columns wrap round the globe but rows beyond the top or bottom are ignored. The remainder of a
// negative number is negative in C++, hence the added width: column -1 of 2500 becomes 2499.
void ClearCell(std::vector<std::uint8_t>& land, int x, int y) {
    if (y < 0 || y >= kHeight) return;
    x = (x % kWidth + kWidth) % kWidth;
    land[static_cast<std::size_t>(y) * kWidth + x] = 0;
}

// Clears a square of 2 * halfWidth + 1 cells a side, so 0 clears one cell and 1 clears 3 x 3.
void ClearAround(std::vector<std::uint8_t>& land, int x, int y, int halfWidth) {
    for (int dy = -halfWidth; dy <= halfWidth; ++dy) {
        for (int dx = -halfWidth; dx <= halfWidth; ++dx)
            ClearCell(land, x + dx, y + dy);
    }
}

}  // namespace

std::vector<std::uint8_t> RasteriseLand(std::span<const GeoRing> rings, int samples) {
    // At the upper limit a cell has 16 x 16 = 256 samples, well within the 16-bit counters below.
    samples = std::clamp(samples, 1, 16);
    const int rows = kHeight * samples;
    const int columns = kWidth * samples;
    const double pitch = static_cast<double>(kCellSize) / samples;  // map units between samples

    // Where each sample row crosses an edge. Longitudes are unwrapped along each ring so that
    // no edge spans more than half the world: a ring crossing the date line keeps its shape
    // (its spans are wrapped when filled), and a ring that goes once round the globe (a polar
    // continent) is closed along its pole.
    std::vector<std::vector<float>> crossings(static_cast<std::size_t>(rows));
    std::vector<MapPoint> points;
    const double worldWidth = static_cast<double>(kWidth) * kCellSize;
    for (const GeoRing& ring : rings) {
        if (ring.size() < 3) continue;
        points.clear();
        double meanY = 0;
        for (const GeoPoint& geo : ring) {
            MapPoint p = ToMap(geo);
            if (!points.empty()) {
                const double previous = points.back().x;
                // The previous point is already unwrapped, so shifts carry on along the ring. With
                // a world width W, a step from 0.99 W to 0.01 W becomes one from 0.99 W to 1.01 W.
                while (p.x - previous > worldWidth / 2)
                    p.x -= worldWidth;
                while (previous - p.x > worldWidth / 2)
                    p.x += worldWidth;
            }
            meanY += p.y;
            points.push_back(p);
        }
        meanY /= static_cast<double>(points.size());
        const MapPoint first = points.front();
        const MapPoint last = points.back();
        // A ring round the globe ends about one world width from its start, and its closing edge
        // would cut straight across the map. Two extra points lead it along the map's top or
        // bottom edge instead, whichever lies on the side of the equator where the ring's mean y
        // falls.
        if (std::abs(last.x - first.x) > worldWidth / 2) {
            const double pole = meanY > ocean_map::kEquatorY ? kHeight * kCellSize : 0.0;
            points.push_back({last.x, pole});
            points.push_back({first.x, pole});
        }
        const std::size_t n = points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const MapPoint a = points[i];
            const MapPoint b = points[(i + 1) % n];
            // A horizontal edge adds no crossing, and would divide by zero in the interpolation
            // below.
            if (a.y == b.y) continue;
            // Leaving out the bottom end counts a vertex on a sample row once where the ring
            // passes through, and twice or not at all where it turns back, so crossings stay
            // paired. With a pitch of 2, an edge from y = 3 to y = 9 takes rows 1 to 3, at y = 3,
            // 5 and 7.
            const double top = std::min(a.y, b.y);
            const double bottom = std::max(a.y, b.y);
            // Sample row r lies at y = (r + 0.5) * pitch; take the rows with top <= y < bottom.
            const int from = std::max(0, static_cast<int>(std::ceil(top / pitch - 0.5)));
            const int to = std::min(rows, static_cast<int>(std::ceil(bottom / pitch - 0.5)));
            for (int r = from; r < to; ++r) {
                const double y = (r + 0.5) * pitch;
                const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                crossings[static_cast<std::size_t>(r)].push_back(static_cast<float>(x));
            }
        }
    }

    std::vector<std::uint16_t> count(static_cast<std::size_t>(kWidth) * kHeight, 0);
    for (int r = 0; r < rows; ++r) {
        auto& row = crossings[static_cast<std::size_t>(r)];
        // Crossings of all rings are sorted together, which gives the even-odd rule: for 10, 20,
        // 30 and 40 the spans 10 to 20 and 30 to 40 are filled, and the hole between them stays
        // water.
        std::sort(row.begin(), row.end());
        const std::size_t cellRow = static_cast<std::size_t>(r / samples) * kWidth;
        for (std::size_t i = 0; i + 1 < row.size(); i += 2) {
            const int from = static_cast<int>(std::ceil(row[i] / pitch - 0.5));
            // The cap at one full turn keeps a span from counting the same sample twice once its
            // columns are wrapped.
            const int to =
                std::min(from + columns, static_cast<int>(std::ceil(row[i + 1] / pitch - 0.5)));
            for (int c = from; c < to; ++c) {
                const int wrapped = (c % columns + columns) % columns;
                ++count[cellRow + static_cast<std::size_t>(wrapped / samples)];
            }
        }
        row.clear();
        row.shrink_to_fit();
    }

    std::vector<std::uint8_t> land(count.size());
    // This is the full sample count, compared with twice the land samples to avoid halving. With 4
    // samples a side, 9 of 16 make land, while exactly 8 leave water.
    const int half = samples * samples;
    for (std::size_t i = 0; i < count.size(); ++i)
        land[i] = 2 * count[i] > half ? 1 : 0;
    return land;
}

void OpenChannel(std::vector<std::uint8_t>& land, std::span<const GeoPoint> line, int halfWidth) {
    if (land.size() != ocean_map::kCellCount || line.empty()) return;
    halfWidth = std::clamp(halfWidth, 0, 8);
    // Rounds down rather than towards zero, so a point just left of the map falls in column -1,
    // which ClearCell then wraps.
    auto cellOf = [](const GeoPoint& p, int& x, int& y) {
        const MapPoint m = ToMap(p);
        x = static_cast<int>(std::floor(m.x / kCellSize));
        y = static_cast<int>(std::floor(m.y / kCellSize));
    };
    int x = 0;
    int y = 0;
    cellOf(line[0], x, y);
    ClearAround(land, x, y, halfWidth);
    for (std::size_t i = 1; i < line.size(); ++i) {
        int tx = 0;
        int ty = 0;
        cellOf(line[i], tx, ty);
        const int sx0 = x;
        const int sy0 = y;
        const int dx = std::abs(tx - sx0);
        const int dy = std::abs(ty - sy0);
        // One orthogonal step at a time, choosing the axis that keeps closest to the straight line.
        while (x != tx || y != ty) {
            const long long doneX = std::abs(x - sx0);
            const long long doneY = std::abs(y - sy0);
            // Steps along x when its next step would complete no larger a share of its distance
            // than the next y step, cross-multiplied to avoid division. For dx = 4 and dy = 2 the
            // order is x, x, y, x, x, y. An axis that has arrived is never stepped again, so the
            // walk ends exactly on the target.
            const bool stepX = y == ty || (x != tx && (doneX + 1) * dy <= (doneY + 1) * dx);
            if (stepX) {
                x += tx > x ? 1 : -1;
            } else {
                y += ty > y ? 1 : -1;
            }
            ClearAround(land, x, y, halfWidth);
        }
    }
}

// A point whose cell lies off the map is ignored; its column is not wrapped.
void MakeLand(std::vector<std::uint8_t>& land, GeoPoint point) {
    if (land.size() != ocean_map::kCellCount) return;
    const int x = static_cast<int>(ocean_map::MapXFromLongitude(point.longitude)) / kCellSize;
    const int y = static_cast<int>(ocean_map::MapYFromLatitude(point.latitude)) / kCellSize;
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
    land[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = 1;
}

void CloseSouthOf(std::vector<std::uint8_t>& land, double latitude) {
    if (land.size() != ocean_map::kCellCount) return;
    const double y = ocean_map::MapYFromLatitude(latitude);
    int firstRow = static_cast<int>(std::ceil(y / kCellSize));
    firstRow = std::clamp(firstRow, 0, kHeight);
    std::fill(land.begin() + static_cast<std::ptrdiff_t>(firstRow) * kWidth, land.end(), 1);
}

}  // namespace nv7::pack
