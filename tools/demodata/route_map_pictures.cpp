#include "tools/demodata/route_map_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sea/view/ocean_map_format.h"
#include "tools/demodata/panels.h"
#include "tools/nv7pack/lib/lnk_writer.h"

namespace nv7::demodata {
namespace {

using ocean_map::kCellSize;
using ocean_map::kHeight;
using ocean_map::kWidth;

enum : std::uint8_t { kSea, kLand, kShore, kOutline, kInk, kInkShadow };

// The route maps' areas as the route map stretches them over its picture (left, top, right,
// bottom in map units), with where the whole world's map names each: inside its own rectangle,
// clear of the rectangles of the others.
struct SMapArea {
    const char* name;
    int left, top, right, bottom;
    int nameX, nameY;
};
constexpr SMapArea kAreas[8] = {
    {"北海", 19200, 2720, 22880, 5120, 21040, 3280},
    {"地中海", 17760, 3840, 24320, 8160, 21000, 6000},
    {"非洲", 16640, 8000, 26368, 14400, 21500, 12500},
    {"印度洋", 24320, 5920, 31360, 10560, 27800, 7000},
    {"東南亞", 30560, 8000, 35200, 11200, 33200, 9800},
    {"東亞", 31360, 5056, 35840, 8000, 33800, 6300},
    {"新大陸", 7040, 5200, 16640, 11520, 11800, 7500},
    {"全世界", 0, 0, 40000, 20000, 0, 0},
};
constexpr int kWholeWorld = 7;

std::vector<pack::Rgb> Palette() {
    return {kRouteMapSea,     kRouteMapLand, kRouteMapShore,
            kRouteMapOutline, kRouteMapInk,  kRouteMapInkShadow};
}

// Where the pixels of a row (or a column) of the picture fall on the grid's cells along that
// axis: the two cells whose centres are nearest to the pixel's centre and the weight of the
// second, the cell whose centre lies in the pixel (-1 for none), and the cells the pixel covers.
struct SAxisSample {
    int near0 = 0, near1 = 0;
    double weight1 = 0;
    int centre = -1;
    int first = 0, last = 0;  // cells first to last - 1
};

// The samples of `pixels` pixels of `units` map units each from map unit `start`, over `cells`
// cells that wrap round (the columns) or end at the grid's edge (the rows).
std::vector<SAxisSample> AxisSamples(double start, double units, int pixels, int cells, bool wrap) {
    const auto cell = [&](int n) {
        return wrap ? (n % cells + cells) % cells : std::clamp(n, 0, cells - 1);
    };
    std::vector<SAxisSample> samples(static_cast<std::size_t>(pixels));
    for (int p = 0; p < pixels; ++p) {
        SAxisSample& s = samples[static_cast<std::size_t>(p)];
        const double low = start + p * units, high = low + units;
        const double middle = (low + units / 2) / kCellSize - 0.5;
        const int before = static_cast<int>(std::floor(middle));
        s.near0 = cell(before);
        s.near1 = cell(before + 1);
        s.weight1 = middle - before;
        const int centred = static_cast<int>(std::ceil((low - kCellSize / 2.0) / kCellSize));
        if (centred * kCellSize + kCellSize / 2.0 < high) s.centre = cell(centred);
        s.first = static_cast<int>(std::floor(low / kCellSize));
        s.last = std::max(s.first + 1, static_cast<int>(std::ceil(high / kCellSize)));
    }
    return samples;
}

// Which pixels of the picture of the area are land, one byte a pixel. Where a pixel is no larger
// than a cell, the land is weighed from the four nearest cell centres, so that the coast runs
// smoothly between cells and every cell's centre keeps its cell's class, and a pixel that holds
// a land cell's centre is land, so that an island of one cell keeps its pixel; where pixels are
// larger, a pixel is land when most of the cells it covers are.
std::vector<std::uint8_t> LandPixels(std::span<const std::uint8_t> land, const SMapArea& area,
                                     int width, int height) {
    const double unitsX = static_cast<double>(area.right - area.left) / width;
    const double unitsY = static_cast<double>(area.bottom - area.top) / height;
    const bool fine = unitsX <= kCellSize && unitsY <= kCellSize;
    const auto columns = AxisSamples(area.left, unitsX, width, kWidth, true);
    const auto rows = AxisSamples(area.top, unitsY, height, kHeight, false);
    const auto at = [&](int x, int y) {
        return land[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] != 0;
    };
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    for (int py = 0; py < height; ++py) {
        const SAxisSample& r = rows[static_cast<std::size_t>(py)];
        for (int px = 0; px < width; ++px) {
            const SAxisSample& c = columns[static_cast<std::size_t>(px)];
            bool isLand;
            if (fine) {
                const double upper =
                    at(c.near0, r.near0) * (1 - c.weight1) + at(c.near1, r.near0) * c.weight1;
                const double lower =
                    at(c.near0, r.near1) * (1 - c.weight1) + at(c.near1, r.near1) * c.weight1;
                isLand = upper * (1 - r.weight1) + lower * r.weight1 > 0.5 ||
                         (c.centre >= 0 && r.centre >= 0 && at(c.centre, r.centre));
            } else {
                int count = 0;
                for (int y = r.first; y < r.last; ++y) {
                    const int row = std::clamp(y, 0, kHeight - 1);
                    for (int x = c.first; x < c.last; ++x)
                        count += at(x < 0 ? x + kWidth : x >= kWidth ? x - kWidth : x, row);
                }
                isLand = 2 * count > (r.last - r.first) * (c.last - c.first);
            }
            pixels[static_cast<std::size_t>(py) * width + px] = isLand ? 1 : 0;
        }
    }
    return pixels;
}

// The land, and its edge along the water one pixel wide on the land side.
void DrawLand(Canvas& c, std::span<const std::uint8_t> land, const SMapArea& area) {
    const int width = c.Width(), height = c.Height();
    const std::vector<std::uint8_t> pixels = LandPixels(land, area, width, height);
    const auto water = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               pixels[static_cast<std::size_t>(y) * width + x] == 0;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (water(x, y)) continue;
            const bool edge =
                water(x - 1, y) || water(x + 1, y) || water(x, y - 1) || water(x, y + 1);
            c.Plot(x, y, edge ? kShore : kLand);
        }
}

// The whole world's map: each area's rectangle outlined where its button lies, and its name.
void DrawAreas(Canvas& c) {
    const SMapArea& world = kAreas[kWholeWorld];
    const auto toX = [&](int x) { return x * c.Width() / (world.right - world.left); };
    const auto toY = [&](int y) { return y * c.Height() / (world.bottom - world.top); };
    for (int n = 0; n < kWholeWorld; ++n) {
        const SMapArea& a = kAreas[n];
        const int left = toX(a.left), top = toY(a.top);
        const int right = toX(a.right) - 1, bottom = toY(a.bottom) - 1;
        c.Fill(left, top, right + 1, top + 1, kOutline);
        c.Fill(left, bottom, right + 1, bottom + 1, kOutline);
        c.Fill(left, top, left + 1, bottom + 1, kOutline);
        c.Fill(right, top, right + 1, bottom + 1, kOutline);
    }
    for (int n = 0; n < kWholeWorld; ++n) {
        const SMapArea& a = kAreas[n];
        const int x = toX(a.nameX), y = toY(a.nameY);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0) c.Label(a.name, x + dx, y + dy, kLabel, kInkShadow);
        c.Label(a.name, x, y, kLabel, kInk);
    }
}

}  // namespace

std::vector<std::uint8_t> LandOfWorldCells(std::span<const std::uint16_t> cells) {
    if (cells.size() != ocean_map::kCellCount) return {};
    std::vector<std::uint8_t> land(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        land[i] = ocean_map::ClassOf(cells[i]) == ocean_map::CellClass::Land ? 1 : 0;
    return land;
}

SPicture RouteMapPicture(std::span<const std::uint8_t> land, int area) {
    Canvas c(kRouteMapWidth, kRouteMapHeight, Palette(), kSea);
    if (area >= 0 && area <= kWholeWorld && land.size() == ocean_map::kCellCount) {
        DrawLand(c, land, kAreas[area]);
        if (area == kWholeWorld) DrawAreas(c);
    }
    return BmpPicture(c);
}

bool WriteRouteMapPictures(const std::filesystem::path& folder,
                           std::span<const std::uint16_t> cells) {
    const std::vector<std::uint8_t> land = LandOfWorldCells(cells);
    if (land.empty()) {
        std::fprintf(stderr, "RouteMap.nv7: the ocean grid is not %d x %d cells\n", kWidth,
                     kHeight);
        return false;
    }
    std::vector<pack::Bytes> maps;
    for (int area = 0; area <= kWholeWorld; ++area)
        maps.push_back(RouteMapPicture(land, area).bytes);
    if (!pack::WriteLnkFile(folder / "RouteMap.nv7", maps)) {
        std::fprintf(stderr, "RouteMap.nv7: cannot write the archive\n");
        return false;
    }
    return true;
}

}  // namespace nv7::demodata
