// ship.nv7 for the demo folder: the pictures of the sea view's ships and everything around them,
// raw 8-bit entries, transparent in their top-left colour (magenta) unless said:
// - 0-33 and 38: ships, 768 x 64: nine 64 x 64 heading cells (north, then turning west, to
//   south), each with the type's number as bars on a white flag under the ship (the sea view
//   mirrors these cells, so they carry no words), and three sinking cells; 38 has its own
//   palette, the others use entry 0's;
// - 34-37: sea creatures, cells stacked top to bottom: 34 128 x 768, 35 and 36 128 x 640 (36
//   shows 64 x 64 creatures down its left half, which the enhanced edition reads, inside the
//   128 x 128 cells the base edition reads), 37 128 x 1024, each frame with the type's flag;
// - 39-41: wakes, 576 x 64 in nine heading cells; 42: the shell, 8 x 8;
// - 43-46 splashes, 47-48 hit flashes, 49-50 a creature's hit flashes, 51-52 the state mark,
//   56-59 clash marks, 60-62 gun flashes: 32 x 32 each; 53-55 side marks, 12 x 12;
// - 63-69: sea-hazard markers in 64 x 64 frames stacked: 63 dolphins (5 frames), 64 the mermaid
//   (7), 65-69 foam, tornado, whirlpool, drift ice, reef (3 each);
// - 70-71: gauge frames (sailors, durability), 64 x 8, own palettes, no transparent colour;
// - 72: the base edition's drift marks, eight 16 x 16 phases stacked (16 x 128).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tools/demodata/pack_pictures.h"
#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kCell = 64;
constexpr double kPi = 3.14159265358979;

enum : std::uint8_t {
    kKey,
    kBlack,
    kWhite,
    kHull,
    kSail,
    kDeck,
    kFoam,
    kRed,
    kYellow,
    kGrey,
    kGreen,
    kBlue,
    kPurple,
    kOrange,
    kIce,
    kRock,
};

std::vector<pack::Rgb> ShipPalette() {
    return {{255, 0, 255},   {0, 0, 0},       {255, 255, 255}, {120, 70, 30},
            {240, 230, 200}, {70, 40, 20},    {200, 225, 255}, {220, 30, 30},
            {250, 210, 40},  {128, 128, 128}, {40, 160, 60},   {40, 90, 200},
            {140, 60, 160},  {240, 140, 30},  {180, 230, 240}, {90, 80, 70}};
}

// A ship seen from above and a little behind: the hull along the heading, a sail across it.
void DrawShip(Canvas& c, int left, int top, double heading, int sink, std::uint8_t hull) {
    const double s = std::sin(heading), k = -std::cos(heading);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const double dx = x - 32, dy = y - 36 - sink;
            const double along = dx * s + dy * k, across = dx * k - dy * s;
            const double half = 7 * (1 - along * along / 484);
            if (std::abs(along) <= 22 && std::abs(across) <= half)
                c.Plot(left + x, top + y,
                       std::abs(across) > half - 1.5 ? std::uint8_t{kDeck} : hull);
            const double sy = dy + 10;  // the sails stand above the deck
            const double sailAlong = dx * s + sy * k, sailAcross = dx * k - sy * s;
            if (sink < 16 && std::abs(sailAlong + 2) <= 3 && std::abs(sailAcross) <= 11)
                c.Plot(left + x, top + y, kSail);
        }
    }
}

// A white flag across the box with the number's mark in black, the same read either way.
void TypeFlag(Canvas& c, int left, int top, int right, int bottom, int type) {
    c.Fill(left, top, right, bottom, kWhite);
    c.Mark(type, left + 1, top + 1, right - 1, bottom - 1, kBlack);
}

SPicture ShipStrip(int type, std::vector<pack::Rgb> palette) {
    Canvas c(12 * kCell, kCell, std::move(palette), kKey);
    for (int column = 0; column < 9; ++column)
        DrawShip(c, column * kCell, 0, -column * kPi / 8, 0, kHull);
    for (int i = 0; i < 3; ++i) {
        DrawShip(c, (9 + i) * kCell, 0, kPi / 2 * 3, 8 * (i + 1), kDeck);
        c.Fill((9 + i) * kCell + 8, 48, (10 + i) * kCell - 8, 52, kFoam);
    }
    // Under the ship in every heading its type number as a mark on a white flag: the sea view
    // mirrors these cells for the headings to the east, where a name would read backwards.
    for (int column = 0; column < 9; ++column)
        TypeFlag(c, column * kCell + 8, 54, (column + 1) * kCell - 8, 62, type);
    c.Plot(0, 0, kKey);
    return RawPicture(c);
}

// A sea creature, its type number on a flag below its eye: the sea view mirrors it too.
SPicture Creature(int type, int cell, int frames, int width) {
    Canvas c(width, cell * frames, ShipPalette(), kKey);
    for (int f = 0; f < frames; ++f) {
        const int cx = cell / 2, cy = f * cell + cell / 2;
        c.Disc(cx, cy, cell / 3 + (f % 3) * 2, kPurple);
        c.Disc(cx - cell / 8, cy - cell / 8, cell / 12, kWhite);
        TypeFlag(c, cx - cell / 4, cy + cell / 8, cx + cell / 4, cy + cell / 8 + 8, type);
    }
    return RawPicture(c);
}

SPicture Wake(int frame) {
    Canvas c(9 * kCell, kCell, ShipPalette(), kKey);
    for (int column = 0; column < 9; ++column) {
        const double heading = -column * kPi / 8;
        const double s = std::sin(heading), k = -std::cos(heading);
        for (int d = 16; d < 30; ++d) {
            for (int side : {-1, 1}) {
                const double spread = 3 + (d - 16) * 0.5 + frame;
                const double x = 32 - s * d + side * spread * k;
                const double y = 36 - k * d - side * spread * s;
                c.Disc(column * kCell + static_cast<int>(x), static_cast<int>(y), 1, kFoam);
            }
        }
    }
    c.Plot(0, 0, kKey);
    return RawPicture(c);
}

SPicture Small(int size, int radius, std::uint8_t colour, std::uint8_t inner = kKey) {
    Canvas c(size, size, ShipPalette(), kKey);
    c.Disc(size / 2, size / 2, radius, colour);
    if (inner != kKey) c.Disc(size / 2, size / 2, radius / 2, inner);
    c.Plot(0, 0, kKey);
    return RawPicture(c);
}

// A side mark: own side, enemy ship, enemy flagship.
SPicture Marker(const char* side, std::uint8_t colour) {
    Canvas c(12, 12, ShipPalette(), kKey);
    c.Fill(0, 0, 12, 12, colour);
    c.Label(side, 6, 6, kSmallLabel, kWhite);
    c.Plot(0, 0, kKey);
    return RawPicture(c);
}

SPicture ClashMark(int n) {
    Canvas c(32, 32, ShipPalette(), kKey);
    for (int i = 4; i < 28; ++i) {
        c.Fill(i, i + n - 2, i + 2, i + n, kWhite);
        c.Fill(31 - i, i + n - 2, 33 - i, i + n, kYellow);
    }
    c.Plot(0, 0, kKey);
    return RawPicture(c);
}

// The sea hazards by their markers: dolphins, the mermaid, foam, tornado, whirlpool, drift ice,
// reef (the names the sea events go by).
constexpr const char* kHazards[7] = {"海豚",   "美人魚", "神秘泡沫", "龍捲風",
                                     "大漩渦", "流冰",   "暗礁"};

SPicture Hazard(int kind, int frames) {
    static constexpr std::uint8_t kColours[] = {kBlue, kGreen, kFoam, kGrey, kBlue, kIce, kRock};
    Canvas c(kCell, kCell * frames, ShipPalette(), kKey);
    for (int f = 0; f < frames; ++f) {
        c.Disc(32 + (f % 3) * 3 - 3, f * kCell + 32, 14 + f % 2 * 3, kColours[kind]);
        c.FitLabel(kHazards[kind], 0, f * kCell + 24, kCell, f * kCell + 40, kBlack, kLabel);
    }
    return RawPicture(c);
}

// A gauge frame: a dark border round a bar of the gauge's colour.
SPicture Gauge(bool sailors) {
    const pack::Rgb bar = sailors ? pack::Rgb{60, 90, 200} : pack::Rgb{60, 180, 70};
    Canvas c(64, 8, {{40, 30, 20}, bar}, 0);
    c.Fill(1, 1, 63, 7, 1);
    return RawPicture(c);
}

SPicture DriftMarks() {
    Canvas c(16, 16 * 8, ShipPalette(), kKey);
    for (int phase = 0; phase < 8; ++phase) {
        const double a = phase * kPi / 4;
        c.Disc(8 + static_cast<int>(4 * std::cos(a)),
               phase * 16 + 8 + static_cast<int>(4 * std::sin(a)), 2, kFoam);
        c.Disc(8, phase * 16 + 8, 1, kWhite);
    }
    c.Plot(0, 0, kKey);
    return RawPicture(c);
}

}  // namespace

std::vector<SPicture> ShipPackPictures() {
    std::vector<SPicture> entries;
    for (int type = 0; type <= 33; ++type)
        entries.push_back(ShipStrip(type, ShipPalette()));
    entries.push_back(Creature(34, 128, 6, 128));
    entries.push_back(Creature(35, 128, 5, 128));
    entries.push_back(Creature(36, 64, 10, 128));
    entries.push_back(Creature(37, 128, 8, 128));
    // The creature flagship brings its own colours: a darker hull.
    std::vector<pack::Rgb> own = ShipPalette();
    own[kHull] = {60, 30, 90};
    entries.push_back(ShipStrip(38, own));
    for (int frame = 0; frame < 3; ++frame)
        entries.push_back(Wake(frame));
    entries.push_back(Small(8, 3, kBlack));
    for (int frame = 0; frame < 4; ++frame)
        entries.push_back(Small(32, 6 + 3 * frame, kFoam, kWhite));
    entries.push_back(Small(32, 10, kOrange, kYellow));
    entries.push_back(Small(32, 14, kYellow, kWhite));
    entries.push_back(Small(32, 10, kRed, kOrange));
    entries.push_back(Small(32, 14, kOrange, kRed));
    entries.push_back(Small(32, 8, kRed, kYellow));
    entries.push_back(Small(32, 8, kYellow, kRed));
    entries.push_back(Marker("我", kBlue));
    entries.push_back(Marker("敵", kRed));
    entries.push_back(Marker("旗", kOrange));
    for (int n = 0; n < 4; ++n)
        entries.push_back(ClashMark(n));
    for (int frame = 0; frame < 3; ++frame)
        entries.push_back(Small(32, 12 - 3 * frame, kYellow, kWhite));
    entries.push_back(Hazard(0, 5));
    entries.push_back(Hazard(1, 7));
    for (int kind = 2; kind <= 6; ++kind)
        entries.push_back(Hazard(kind, 3));
    entries.push_back(Gauge(true));
    entries.push_back(Gauge(false));
    entries.push_back(DriftMarks());
    return entries;
}

bool WriteShipPictures(const std::filesystem::path& folder) {
    if (!pack::WriteLW2File(folder / "ship.nv7", PictureBytes(ShipPackPictures()))) {
        std::fprintf(stderr, "ship.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace nv7::demodata
