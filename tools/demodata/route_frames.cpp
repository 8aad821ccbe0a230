// The route map's pictures for the demo folder, raw 8-bit entries with the palette of entry 0:
// - RouteMkr.nv7: 0-3 the town markers 16 x 16 (port, port of the force, city, city of the
//   force), 4-11 the fleet markers by their relation to the hero (at war, his own, his force,
//   allied, head force, headed by his force, other, no force), 12 the fashion marker 24 x 24,
//   13 the village; magenta around each mark is the colour key;
// - RouteFrm.nv7: 0 the frame 640 x 480, 1 the vertical face 16 x 128 and 2 the horizontal face
//   128 x 16 of the neighbouring-area buttons, 3 enter port and 4 set sail 80 x 16.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t {
    kMagenta,
    kBlack,
    kWhite,
    kWood,
    kDarkWood,
    kBrass,
    kRed,
    kGreen,
    kBlue,
    kYellow,
    kGrey,
    kPurple,
    kCyan,
    kOrange
};

const std::vector<pack::Rgb> kPalette = {
    {255, 0, 255},   {0, 0, 0},      {255, 255, 255}, {140, 90, 40}, {80, 50, 20},
    {220, 180, 60},  {210, 40, 30},  {40, 170, 60},   {50, 90, 200}, {240, 220, 40},
    {150, 150, 150}, {150, 60, 180}, {60, 200, 220},  {240, 140, 30}};

pack::Bytes Raw(const Canvas& c) {
    return pack::WriteRawImage(c.Image());
}

pack::Bytes Marker(std::uint8_t fill, bool square, bool marked, bool withPalette = false) {
    Canvas c(16, 16, withPalette ? kPalette : std::vector<pack::Rgb>{}, kMagenta);
    if (square) {
        c.Fill(3, 3, 13, 13, kBlack);
        c.Fill(4, 4, 12, 12, fill);
    } else {
        c.Disc(8, 8, 5, kBlack);
        c.Disc(8, 8, 4, fill);
    }
    if (marked) c.Fill(6, 6, 10, 10, kYellow);
    return Raw(c);
}

std::vector<pack::Bytes> MarkerEntries() {
    std::vector<pack::Bytes> e;
    e.push_back(Marker(kWhite, true, false, true));
    e.push_back(Marker(kWhite, true, true));
    e.push_back(Marker(kBrass, true, false));
    e.push_back(Marker(kBrass, true, true));
    const std::uint8_t fleets[] = {kRed, kGreen, kBlue, kCyan, kPurple, kOrange, kGrey, kBlack};
    for (std::uint8_t colour : fleets)
        e.push_back(Marker(colour, false, false));
    {
        Canvas c(24, 24, {}, kMagenta);
        c.Disc(12, 12, 11, kOrange);
        c.Disc(12, 12, 7, kMagenta);
        e.push_back(Raw(c));
    }
    {
        Canvas c(16, 16, {}, kMagenta);
        c.Fill(4, 8, 12, 14, kWood);
        for (int row = 0; row < 5; ++row)
            c.Fill(8 - row - 1, 3 + row, 8 + row + 1, 4 + row, kDarkWood);
        e.push_back(Raw(c));
    }
    return e;
}

pack::Bytes Face(int width, int height, std::uint8_t face, std::string_view command) {
    Canvas c(width, height, {}, face);
    c.Frame(1, kDarkWood);
    c.Label(command, width / 2, height / 2, kSmallLabel, kWhite);
    return Raw(c);
}

std::vector<pack::Bytes> FrameEntries() {
    std::vector<pack::Bytes> e;
    Canvas frame(640, 480, kPalette, kWood);
    frame.Fill(0, 0, 640, 48, kDarkWood);
    frame.Fill(12, 60, 628, 468, kDarkWood);
    frame.Fill(16, 64, 624, 464, kBlue);
    e.push_back(Raw(frame));
    // The neighbouring areas' faces carry the captions the map writes on them.
    e.push_back(Face(16, 128, kBrass, ""));
    e.push_back(Face(128, 16, kBrass, ""));
    e.push_back(Face(80, 16, kWood, "進港"));
    e.push_back(Face(80, 16, kWood, "出港"));
    return e;
}

bool WriteLw2(const std::filesystem::path& path, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(path, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().string().c_str());
    return false;
}

}  // namespace

bool WriteRouteMapPacks(const std::filesystem::path& folder) {
    return WriteLw2(folder / "RouteMkr.nv7", MarkerEntries()) &&
           WriteLw2(folder / "RouteFrm.nv7", FrameEntries());
}

}  // namespace nv7::demodata
