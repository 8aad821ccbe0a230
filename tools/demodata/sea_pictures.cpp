// The sea view's own pictures for the demo folder, raw 8-bit entries of LW2 packs:
// - Chip.nv7: 0 the chip sheet, 256 x 256 in 16 x 16 tiles holding every tile the demo
//   World.dat uses (open sea in rows 0-1, the 47 coast shapes in rows 2-4, land in row 14),
//   the coast's water pure red (255, 0, 0), which palette 0 holds exactly, and no land on a
//   coast tile: the land shows only on land cells; 1 the city mark
//   48 x 48, 2 the port mark and 3 the village mark 32 x 32, each transparent in its top-left
//   colour;
// - Sky.nv7: 0-13 the skies of the weather states and the aurora, 640 x 128, each with the
//   palette of its own entry, its weather written along the horizon so that scrolling shows;
// - Weather.nv7: 0 fog 512 x 480 and 1-3 the rain, storm and snow tiles 32 x 32 (magenta
//   transparent); 4 the lightning, three 144 x 320 bolts side by side, opaque; 5-12 four clouds,
//   each light and dark, 128 x 64, transparent in their top-left colour.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "tools/nv7pack/lib/world_map_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kTile = 16;

enum : std::uint8_t {
    kDeep,
    kSea,
    kWave,
    kCoastWater,
    kLand,
    kForest,
    kSand,
    kMagenta,
    kWhite,
    kBlack,
    kCity,
    kPort,
    kVillage,
};

std::vector<pack::Rgb> ChipPalette() {
    return {{30, 78, 150}, {40, 95, 170},   {90, 150, 210}, {255, 0, 0},     {78, 138, 58},
            {50, 100, 40}, {210, 190, 120}, {255, 0, 255},  {255, 255, 255}, {0, 0, 0},
            {160, 60, 40}, {90, 110, 130},  {230, 200, 80}};
}

// The 32 x 32 sea tile (four 16 x 16 tiles of rows 0-1, columns 0-1) with a few waves.
void DrawSeaTile(Canvas& c) {
    c.Fill(0, 0, 32, 32, kSea);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x + 2 * y) % 11 == 0) c.Plot(x, y, kDeep);
    for (int i = 0; i < 4; ++i)
        c.Fill(3 + 8 * i, 5 + 7 * i % 24, 7 + 8 * i, 6 + 7 * i % 24, kWave);
}

// Coast shape k: water throughout, for a ship may stand anywhere on a coast cell but within 5
// units of a side that borders land; that side gets a strip of sand 2 pixels wide along its
// edge, so the shore shows where the land cell beside it begins. The coast's water is red.
void DrawCoastTile(Canvas& c, int left, int top, int sides) {
    constexpr int kShore = 2;
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const bool shore = ((sides & 1) && y < kShore) ||
                               ((sides & 2) && x >= kTile - kShore) ||
                               ((sides & 4) && y >= kTile - kShore) || ((sides & 8) && x < kShore);
            c.Plot(left + x, top + y, shore ? kSand : kCoastWater);
        }
    }
}

pack::Bytes ChipSheet() {
    Canvas c(256, 256, ChipPalette(), kBlack);
    DrawSeaTile(c);
    for (int sides = 0; sides < 16; ++sides) {
        for (int corners = 0; corners < 16; ++corners) {
            const int k = pack::CoastShapeIndex(sides, corners);
            if (k < 0) continue;
            DrawCoastTile(c, (k % 16) * kTile, (2 + k / 16) * kTile, sides);
        }
    }
    for (int column = 0; column < 4; ++column) {
        c.Fill(column * kTile, 14 * kTile, (column + 1) * kTile, 15 * kTile, kLand);
        c.Disc(column * kTile + 4 + 2 * column, 14 * kTile + 6 + column, 2, kForest);
    }
    return pack::WriteRawImage(c.Image());
}

pack::Bytes PlaceMark(int size, std::uint8_t colour) {
    Canvas c(size, size, ChipPalette(), kMagenta);
    c.Fill(size / 4, size / 4, size * 3 / 4, size * 3 / 4, kWhite);
    c.Fill(size / 4 + 2, size / 4 + 2, size * 3 / 4 - 2, size * 3 / 4 - 2, colour);
    c.Fill(size / 2 - 1, 2, size / 2 + 1, size / 4, kBlack);
    return pack::WriteRawImage(c.Image());
}

// A sky: its colour at the top fading to its colour at the horizon.
pack::Bytes Sky(int n) {
    struct Colours {
        pack::Rgb top, horizon;
    };
    static const Colours kSkies[] = {
        {{40, 90, 200}, {170, 210, 250}},   {{80, 120, 190}, {200, 215, 230}},
        {{60, 60, 80}, {120, 120, 140}},    {{30, 30, 50}, {90, 90, 110}},
        {{90, 140, 210}, {210, 225, 240}},  {{150, 160, 175}, {220, 225, 230}},
        {{110, 130, 160}, {190, 200, 210}}, {{90, 40, 80}, {250, 140, 60}},
        {{120, 40, 40}, {250, 180, 80}},    {{10, 10, 40}, {40, 40, 90}},
        {{5, 5, 25}, {30, 30, 70}},         {{130, 170, 220}, {240, 240, 250}},
        {{70, 80, 110}, {150, 150, 170}},   {{0, 20, 30}, {40, 200, 120}},
    };
    const Colours& sky = kSkies[n];
    std::vector<pack::Rgb> palette;
    for (int i = 0; i < 16; ++i) {
        auto mix = [&](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(a + (b - a) * i / 15);
        };
        palette.push_back({mix(sky.top.r, sky.horizon.r), mix(sky.top.g, sky.horizon.g),
                           mix(sky.top.b, sky.horizon.b)});
    }
    palette.push_back({255, 255, 255});
    Canvas c(640, 128, palette, 0);
    for (int y = 0; y < 128; ++y)
        c.Fill(0, y, 640, y + 1, static_cast<std::uint8_t>(y * 16 / 128));
    // The weather the sky shows, as the ocean's weather line says it (the aurora's own sky
    // last), four times along the horizon so that the scroll shows.
    const char* weather = n == 13 ? "極光" : n == 2 || n == 3 ? "陰天" : n == 4 ? "晴朗" : "晴天";
    for (int i = 0; i < 4; ++i)
        c.Label(weather, 80 + 160 * i, 100, kLabel, 16);
    return pack::WriteRawImage(c.Image());
}

std::vector<pack::Rgb> WeatherPalette() {
    return {{255, 0, 255}, {200, 200, 210}, {170, 200, 255}, {255, 255, 255},
            {0, 0, 0},     {255, 250, 180}, {90, 90, 100},   {230, 230, 235}};
}

pack::Bytes Fog() {
    Canvas c(512, 480, WeatherPalette(), 0);
    for (int y = 0; y < 480; ++y)
        for (int x = (y & 1); x < 512; x += 2)
            c.Plot(x, y, 1);
    return pack::WriteRawImage(c.Image());
}

// A 32 x 32 tile of streaks (rain), denser streaks (storm) or dots (snow).
pack::Bytes WeatherTile(int kind) {
    Canvas c(32, 32, WeatherPalette(), 0);
    const int count = kind == 2 ? 8 : 4;
    for (int i = 0; i < count; ++i) {
        const int x = (i * 13) % 32, y = (i * 7) % 32;
        if (kind == 3) {
            c.Plot(x, y, 3);
            c.Plot((x + 1) % 32, y, 3);
        } else {
            for (int d = 0; d < 6; ++d)
                c.Plot((x + d / 2) % 32, (y + d) % 32, 2);
        }
    }
    return pack::WriteRawImage(c.Image());
}

pack::Bytes Lightning() {
    Canvas c(432, 320, WeatherPalette(), 4);
    for (int frame = 0; frame < 3; ++frame) {
        int x = 72 + frame * 144;
        for (int y = 0; y < 320; ++y) {
            if (y % 40 == 0) x += ((y / 40 + frame) % 2 ? 9 : -9);
            c.Fill(x - 2 + frame, y, x + 2, y + 1, 5);
            c.Plot(x, y, 3);
        }
    }
    return pack::WriteRawImage(c.Image());
}

pack::Bytes Cloud(int k, bool dark) {
    Canvas c(128, 64, WeatherPalette(), 0);
    const std::uint8_t colour = dark ? 6 : 7;
    for (int i = 0; i < 4; ++i)
        c.Disc(28 + 24 * i, 34 - (i % 2) * 8 + k, 18 - (i % 3) * 2, colour);
    return pack::WriteRawImage(c.Image());
}

bool Write(const std::filesystem::path& path, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(path, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().c_str());
    return false;
}

}  // namespace

bool WriteSeaPictures(const std::filesystem::path& folder) {
    const std::vector<pack::Bytes> chips = {ChipSheet(), PlaceMark(48, kCity), PlaceMark(32, kPort),
                                            PlaceMark(32, kVillage)};
    std::vector<pack::Bytes> skies;
    for (int n = 0; n <= 13; ++n)
        skies.push_back(Sky(n));
    std::vector<pack::Bytes> weather = {Fog(), WeatherTile(1), WeatherTile(2), WeatherTile(3),
                                        Lightning()};
    for (int k = 0; k < 4; ++k) {
        weather.push_back(Cloud(k, false));
        weather.push_back(Cloud(k, true));
    }
    return Write(folder / "Chip.nv7", chips) && Write(folder / "Sky.nv7", skies) &&
           Write(folder / "Weather.nv7", weather);
}

}  // namespace nv7::demodata
