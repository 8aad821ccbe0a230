// The town screen's pictures for the demo folders:
// - TownGrp.NV7, an LW2 pack of 8-bit BMP entries: 0 the frame 640 x 480 (the panorama's window
//   (16,16)-(480,464) dark), 1 the command bar 497 x 40, 2 the home-fleet marker 24 x 24 (magenta
//   around), 3-59 the panoramas 608 x 448, each labelled with its number over a skyline whose
//   columns are numbered, so that the pan shows;
// - mappoint.nv7, an LW2 pack of 8-bit BMP entries 0-23: the facilities' points of the normal
//   (0-11) and the alternate layout (12-23), each the size of its place on the map, keyed by the
//   magenta of pixel (0, 0).
// The base folder numbers them its own way:
// - TownGrp.NV7: 0-49 the town pictures 608 x 448, each labelled with its number;
// - mappoint.nv7: 0-23 the points at the sizes of the base town screen's places, 24 a shop
//   board 64 x 64;
// - TownWin.NV7 (BMP): 0 the system strip 497 x 40, 1 the signboard 497 x 80, 2 the town frame
//   640 x 480 (the picture's window (16,16)-(480,464) dark);
// - for the harbour's screens, Dock_Win.NV7 (BMP) 3 the supply view 432 x 384 with the labels of
//   its six buttons, 8 the cargo view 576 x 464, 11 the money box 176 x 16, and DockList.NV7 4
//   the supply screen's fleet row 256 x 64, 10 the hold frame 72 x 54 (written with the dock's
//   step).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kMagenta, kBlack, kWhite, kWood, kDarkWood, kSky, kSea, kWall, kRoof, kMark };

std::vector<pack::Rgb> TownPalette(pack::Rgb mark) {
    return {{255, 0, 255},   {0, 0, 0},     {255, 255, 255}, {140, 90, 40}, {80, 50, 20},
            {150, 190, 230}, {40, 80, 150}, {220, 210, 180}, {170, 60, 40}, mark};
}

// The width, height of each point in the normal and the alternate layout.
constexpr int kPointSizes[24][2] = {{80, 64}, {88, 72}, {80, 96},  {80, 80}, {80, 72}, {80, 96},
                                    {56, 80}, {54, 88}, {88, 88},  {88, 96}, {72, 96}, {104, 88},
                                    {88, 72}, {80, 64}, {72, 72},  {80, 64}, {72, 64}, {88, 72},
                                    {88, 56}, {88, 56}, {88, 104}, {88, 96}, {72, 96}, {80, 88}};

bool WriteLw2(const std::filesystem::path& path, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(path, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().string().c_str());
    return false;
}

pack::Bytes Frame() {
    Canvas c(640, 480, TownPalette({200, 170, 90}), kWood);
    c.Frame(4, kDarkWood);
    c.Fill(16, 16, 480, 464, kBlack);
    c.Fill(496, 0, 640, 480, kDarkWood);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes CommandBar() {
    Canvas c(497, 40, TownPalette({200, 170, 90}), kDarkWood);
    c.Frame(2, kWood);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes HomeFleetMarker() {
    Canvas c(24, 24, TownPalette({230, 190, 60}), kMagenta);
    c.Fill(10, 2, 12, 18, kDarkWood);
    c.Fill(12, 3, 21, 10, kMark);
    c.Fill(3, 18, 21, 22, kWood);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes Panorama(int entry) {
    Canvas c(608, 448, TownPalette(EntryColour(entry)), kSky);
    c.Fill(0, 320, 608, 448, kSea);
    // A skyline of numbered columns, 64 pixels apart.
    for (int column = 0; column * 64 < 608; ++column) {
        const int left = column * 64 + 8;
        const int top = 200 + (column * 37) % 80;
        c.Fill(left, top, left + 48, 320, kWall);
        c.Fill(left - 4, top - 16, left + 52, top, kRoof);
        c.Text(std::to_string(column), left + 24, top + 30, 2, kBlack);
    }
    c.Fill(200, 60, 408, 140, kMark);
    c.Text("TOWN " + std::to_string(entry), 304, 100, 3, kWhite);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes MapPoint(int entry) {
    const int w = kPointSizes[entry][0];
    const int h = kPointSizes[entry][1];
    Canvas c(w, h, TownPalette(EntryColour(entry % 12)), kMagenta);
    c.Fill(4, 4, w - 4, h - 4, kMark);
    c.Fill(6, 6, w - 6, h - 6, kWall);
    c.Text(std::to_string(entry % 12), w / 2, h / 2, 2, kBlack);
    return pack::WriteBmp8(c.Image());
}

// The base points, normal places then the places of towns 58-60.
constexpr int kBasePointSizes[24][2] = {
    {80, 64}, {88, 72}, {80, 96}, {80, 80},  {80, 72},  {80, 96}, {56, 80}, {54, 88},
    {88, 88}, {88, 96}, {72, 96}, {104, 88}, {88, 62},  {80, 64}, {72, 72}, {80, 64},
    {72, 64}, {88, 72}, {88, 57}, {88, 57},  {88, 104}, {88, 96}, {72, 96}, {80, 88}};

pack::Bytes Labelled(int w, int h, const std::string& label, int entry) {
    Canvas c(w, h, TownPalette(EntryColour(entry)), kDarkWood);
    c.Frame(2, kWood);
    if (!label.empty()) c.Text(label, w / 2, h / 2, h >= 40 ? 2 : 1, kWhite);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes BasePoint(int entry) {
    const int w = entry < 24 ? kBasePointSizes[entry][0] : 64;
    const int h = entry < 24 ? kBasePointSizes[entry][1] : 64;
    Canvas c(w, h, TownPalette(EntryColour(entry % 12)), kMagenta);
    c.Fill(4, 4, w - 4, h - 4, kMark);
    c.Fill(6, 6, w - 6, h - 6, kWall);
    c.Text(entry < 24 ? std::to_string(entry % 12) : "SHOP", w / 2, h / 2, 2, kBlack);
    return pack::WriteBmp8(c.Image());
}

// The six buttons' labels lie in the picture (the block letters have no W).
pack::Bytes SupplyBackground() {
    Canvas c(432, 384, TownPalette(EntryColour(3)), kDarkWood);
    c.Frame(2, kWood);
    c.Text("SUPPLY", 216, 24, 2, kWhite);
    const char* labels[6] = {"HALF", "H2O", "RATIONS", "RESET", "DONE", "CANCEL"};
    for (int n = 0; n < 6; ++n) {
        c.Fill(320, 232 + 24 * n, 416, 248 + 24 * n, kWood);
        c.Text(labels[n], 368, 240 + 24 * n, 1, kWhite);
    }
    return pack::WriteBmp8(c.Image());
}

pack::Bytes HoldFrame() {
    Canvas c(72, 54, TownPalette(EntryColour(10)), kDarkWood);
    c.Frame(2, kMark);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes BaseTownFrame() {
    Canvas c(640, 480, TownPalette({200, 170, 90}), kWood);
    c.Frame(4, kDarkWood);
    c.Fill(16, 16, 480, 464, kBlack);
    return pack::WriteBmp8(c.Image());
}

}  // namespace

void AddHarbourDockEntries(DockPackEntries& packs) {
    packs.windows[3] = SupplyBackground();
    packs.windows[8] = Labelled(576, 464, "CARGO", 8);
    packs.windows[11] = Labelled(176, 16, "", 11);
    packs.rows[4] = Labelled(256, 64, "", 4);
    packs.rows[10] = HoldFrame();
}

bool WriteBaseTownPictures(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> town;
    for (int entry = 0; entry <= 49; ++entry)
        town.push_back(Panorama(entry));
    std::vector<pack::Bytes> points;
    for (int entry = 0; entry <= 24; ++entry)
        points.push_back(BasePoint(entry));
    const std::vector<pack::Bytes> windows = {Labelled(497, 40, "", 0),
                                              Labelled(497, 80, "SIGNBOARD", 1), BaseTownFrame()};
    return WriteLw2(folder / "TownGrp.NV7", town) && WriteLw2(folder / "mappoint.nv7", points) &&
           WriteLw2(folder / "TownWin.NV7", windows);
}

bool WriteTownPictures(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> town = {Frame(), CommandBar(), HomeFleetMarker()};
    for (int entry = 3; entry <= 59; ++entry)
        town.push_back(Panorama(entry));
    std::vector<pack::Bytes> points;
    for (int entry = 0; entry < 24; ++entry)
        points.push_back(MapPoint(entry));
    return WriteLw2(folder / "TownGrp.NV7", town) && WriteLw2(folder / "mappoint.nv7", points);
}

}  // namespace nv7::demodata
