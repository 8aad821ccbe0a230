// The town screen's pictures for the demo folders:
// - TownGrp.NV7, an LW2 pack of 8-bit BMP entries: 0 the frame 640 x 480 (the panorama's window
//   (16,16)-(480,464) dark), 1 the command bar 497 x 40, 2 the home-fleet marker 24 x 24 (magenta
//   around), 3-59 the panoramas 608 x 448: a skyline over the harbour with a plate in the middle,
//   which every pan of the window keeps in sight, naming every town that shows the picture (one
//   for a town's own picture, all the towns of the cultures that share one, and the cities that
//   show it as the street view next to their own) and under the names what the view is;
// - mappoint.nv7, an LW2 pack of 8-bit BMP entries 0-23: the facilities' points of the normal
//   (0-11) and the alternate layout (12-23), each the size of its place on the map, keyed by the
//   magenta of pixel (0, 0), a sign with the facility's name.
// The base folder numbers them its own way:
// - TownGrp.NV7: 0-49 the town pictures 608 x 448, naming the towns that show them likewise;
// - mappoint.nv7: 0-23 the points at the sizes of the base town screen's places, 24 a shop
//   board 64 x 64 (the good's picture covers its middle);
// - TownWin.NV7 (BMP): 0 the system strip 497 x 40, 1 the signboard 497 x 80, 2 the town frame
//   640 x 480 (the picture's window (16,16)-(480,464) dark);
// - for the harbour's screens, Dock_Win.NV7 (BMP) 3 the supply view 432 x 384 with the labels of
//   its six buttons, 8 the cargo view 576 x 464, 11 the money box 176 x 16, and DockList.NV7 4
//   the supply screen's fleet row 256 x 64, 10 the hold frame 72 x 54 (written with the dock's
//   step).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/demodata/world_names.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "town/town_picture_choice.h"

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

// What a panorama shows: one town's harbour, its street view (a city's facilities other than
// the exchange, shipyard and harbour), or a view several towns share.
enum class View { kHarbour, kStreet, kShared, kSmallPort, kThrivingPort };

struct SPanorama {
    View view;
    std::string what;  // said when no town shows the picture
};

const char* ViewCaption(View view) {
    switch (view) {
        case View::kHarbour:
            return "港口";
        case View::kStreet:
            return "市街";
        case View::kShared:
            return "城鎮";
        case View::kSmallPort:
            return "小港";
        case View::kThrivingPort:
            return "繁榮的港口";
    }
    return "";
}

// The plate with the names of the towns that show the picture, as large as they fit, whole names
// to a line with a full-width space between them, and under them what the view is. It stays in
// the window (x 144 to 464) wherever the pan leaves it, below the palace's and the governor's
// signs at the top of the town map and above the sea.
void DrawPlate(Canvas& c, const std::vector<std::string>& names, const std::string& caption) {
    constexpr int kLeft = 152, kRight = 456, kTop = 80, kMaxBottom = 316, kMargin = 8;
    constexpr int kWidth = kRight - kLeft - 2 * kMargin;
    const std::string gap = "　";
    std::vector<std::string> lines;
    int size = 0;
    for (int candidate : {kHugeLabel, kLargeLabel, kLabel, kSmallLabel}) {
        lines.clear();
        for (const std::string& name : names) {
            if (!lines.empty() && LabelWidth(lines.back() + gap + name, candidate) <= kWidth)
                lines.back() += gap + name;
            else
                lines.push_back(name);
        }
        size = candidate;
        const int height = static_cast<int>(lines.size()) * candidate + kLabel + 3 * kMargin;
        if (kTop + height <= kMaxBottom) break;
    }
    const int bottom = kTop + static_cast<int>(lines.size()) * size + kLabel + 3 * kMargin;
    c.Fill(kLeft, kTop, kRight, bottom, kMark);
    c.Fill(kLeft + 4, kTop + 4, kRight - 4, bottom - 4, kDarkWood);
    int y = kTop + kMargin;
    for (const std::string& line : lines) {
        c.Label(line, (kLeft + kRight) / 2, y + size / 2, size, kWhite);
        y += size;
    }
    c.Label(caption, (kLeft + kRight) / 2, y + kMargin + kLabel / 2, kLabel, kWhite);
}

pack::Bytes Panorama(int entry, const SPanorama& p, const std::vector<std::string>& names) {
    Canvas c(608, 448, TownPalette(EntryColour(entry)), kSky);
    c.Fill(0, 320, 608, 448, kSea);
    // A skyline of houses of uneven height, 64 pixels apart, so that a pan shows.
    for (int column = 0; column * 64 < 608; ++column) {
        const int left = column * 64 + 8;
        const int top = 200 + (column * 37) % 80;
        c.Fill(left, top, left + 48, 320, kWall);
        c.Fill(left - 4, top - 16, left + 52, top, kRoof);
        for (int row = top + 16; row + 12 < 320; row += 28)
            c.Fill(left + 18, row, left + 30, row + 12, kDarkWood);
    }
    DrawPlate(c, names.empty() ? std::vector<std::string>{p.what} : names, ViewCaption(p.view));
    return pack::WriteBmp8(c.Image());
}

// The names of the towns that show each picture of the pack, by entry: the base edition's
// towns are the first 86 of the world's 97.
std::vector<std::vector<std::string>> TownsShowing(bool base, int entries) {
    constexpr int kTowns = 97, kBaseTowns = 86;
    const WorldNames& world = Names();
    const int towns = std::min(base ? kBaseTowns : kTowns, static_cast<int>(world.towns.size()));
    std::vector<std::vector<int>> shown(static_cast<std::size_t>(entries));
    const auto add = [&](int entry, int town) {
        if (entry < 0 || entry >= entries) return;
        std::vector<int>& list = shown[static_cast<std::size_t>(entry)];
        if (std::find(list.begin(), list.end(), town) == list.end()) list.push_back(town);
    };
    for (int town = 0; town < towns; ++town) {
        const auto t = static_cast<std::size_t>(town);
        const bool city = t < world.cities.size() && world.cities[t];
        const int culture = t < world.townCultures.size() ? world.townCultures[t] : -1;
        for (const bool developed : {false, true}) {
            const int first = base ? town_pictures::BaseFirstPicture(town)
                                   : town_pictures::EnhancedFirstPicture(town, culture, developed);
            add(first, town);
            if (city) add(first + 1, town);
        }
    }
    std::vector<std::vector<std::string>> names(static_cast<std::size_t>(entries));
    for (std::size_t entry = 0; entry < shown.size(); ++entry)
        for (int town : shown[entry])
            names[entry].push_back(world.towns[static_cast<std::size_t>(town)]);
    return names;
}

std::vector<SPanorama> OwnTownPanoramas() {
    std::vector<SPanorama> p;
    for (int town : town_pictures::kOwnPictureTowns) {
        const std::string name = NameOr(Names().towns, town, "港口");
        p.push_back({View::kHarbour, name});
        p.push_back({View::kStreet, name});
    }
    return p;
}

std::string CultureNames(const std::vector<int>& cultures) {
    std::string text;
    for (int culture : cultures)
        text += (text.empty() ? "" : "‧") + NameOr(Names().cultures, culture, "城鎮");
    return text;
}

// TownGrp.NV7 3-59: the towns' own pictures, then the views the towns of a culture share, then
// the pairs of towns that show a small port until they thrive.
std::vector<SPanorama> EnhancedPanoramas() {
    std::vector<SPanorama> p = OwnTownPanoramas();
    p.push_back({View::kShared, "歐洲‧新大陸"});
    for (const std::vector<int>& cultures :
         std::vector<std::vector<int>>{{10, 11}, {8, 9, 12}, {13, 14, 15}, {16}, {18}, {19, 20}})
        p.push_back({View::kShared, CultureNames(cultures)});
    for (int pair = 0; pair < 4; ++pair) {
        p.push_back({View::kSmallPort, "港口"});
        p.push_back({View::kThrivingPort, "港口"});
    }
    return p;
}

// The base TownGrp.NV7 0-49: the towns' own pictures, then the shared views by the cultures of
// the towns that use them, the last a street view of the New World's cities.
std::vector<SPanorama> BasePanoramas() {
    std::vector<SPanorama> p = OwnTownPanoramas();
    p.push_back({View::kShared, "歐洲"});
    for (const std::vector<int>& cultures : std::vector<std::vector<int>>{
             {10, 11}, {7, 8, 9, 12, 13}, {14, 15, 16}, {18}, {19, 20}, {17}})
        p.push_back({View::kShared, CultureNames(cultures)});
    p.push_back({View::kStreet, CultureNames({17})});
    return p;
}

// The facilities' names, in facility order: the names their tips show.
constexpr const char* kFacilityNames[12] = {"廣場", "交易所", "造船廠", "碼頭", "酒館", "同業公會",
                                            "王宮", "總督府", "旅館",   "遺跡", "教堂", "城門"};

// A sign in the facility's colour with its name, on the magenta of the point's place.
pack::Bytes FacilitySign(int w, int h, int facility, const char* name) {
    Canvas c(w, h, TownPalette(EntryColour(facility)), kMagenta);
    c.Fill(4, 4, w - 4, h - 4, kMark);
    c.Fill(6, 6, w - 6, h - 6, kWall);
    c.FitLabel(name, 8, 8, w - 8, h - 8, kBlack, kLargeLabel);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes MapPoint(int entry) {
    return FacilitySign(kPointSizes[entry][0], kPointSizes[entry][1], entry % 12,
                        kFacilityNames[entry % 12]);
}

// The base points, normal places then the places of towns 58-60.
constexpr int kBasePointSizes[24][2] = {
    {80, 64}, {88, 72}, {80, 96}, {80, 80},  {80, 72},  {80, 96}, {56, 80}, {54, 88},
    {88, 88}, {88, 96}, {72, 96}, {104, 88}, {88, 62},  {80, 64}, {72, 72}, {80, 64},
    {72, 64}, {88, 72}, {88, 57}, {88, 57},  {88, 104}, {88, 96}, {72, 96}, {80, 88}};

// A window's ground with its name where the window writes nothing (none for an empty name).
Canvas Labelled(int w, int h, const char* name, int entry, int nameLeft = 0, int nameTop = 0) {
    Canvas c(w, h, TownPalette(EntryColour(entry)), kDarkWood);
    c.Frame(2, kWood);
    const int size = h >= 40 ? kLabel : kSmallLabel;
    c.Label(name, nameLeft + LabelWidth(name, size) / 2 + 6, nameTop + size / 2 + 4, size, kWhite);
    return c;
}

// The shop board: the good's picture is drawn over its middle.
pack::Bytes ShopBoard() {
    Canvas c(64, 64, TownPalette(EntryColour(12)), kMagenta);
    c.Fill(2, 2, 62, 62, kDarkWood);
    c.Fill(4, 4, 60, 60, kWood);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes BasePoint(int entry) {
    if (entry >= 24) return ShopBoard();
    // The base town's tip names the guild its own way.
    const char* name = entry % 12 == 5 ? "同業工會" : kFacilityNames[entry % 12];
    return FacilitySign(kBasePointSizes[entry][0], kBasePointSizes[entry][1], entry % 12, name);
}

// The supply view: the six buttons' faces lie in the picture (the view lays push buttons without
// faces of their own over them), and the prices, the days and the money the view writes have
// their captions beside them: the prices' before them, the days' (6 places from (343, 154)) and
// the money's (16 places from (305, 210)) over the right ends of their fields, where their
// figures end.
Canvas SupplyBackground() {
    Canvas c(432, 384, TownPalette(EntryColour(3)), kDarkWood);
    c.Frame(2, kWood);
    c.Label("補給", 340, 32, kLargeLabel, kWhite);
    c.Label("水價", 350, 80, kSmallLabel, kWhite);
    c.Label("糧價", 350, 96, kSmallLabel, kWhite);
    c.LabelEndingAt("可航行日數", 343 + 36, 136, kSmallLabel, kWhite);
    c.LabelEndingAt("資金", 305 + 96, 190, kSmallLabel, kWhite);
    const char* labels[6] = {"補到一半", "買水", "買糧食", "重設", "決定", "取消"};
    for (int n = 0; n < 6; ++n) {
        c.Fill(320, 232 + 24 * n, 416, 248 + 24 * n, kWood);
        c.Label(labels[n], 368, 240 + 24 * n, kSmallLabel, kWhite);
        c.MarkFace(320, 232 + 24 * n, 416, 248 + 24 * n);
    }
    return c;
}

// A ship's row of the supply view: captions of the water and food it writes at (96, 42) and
// (192, 42).
Canvas SupplyRow() {
    Canvas c(256, 64, TownPalette(EntryColour(4)), kDarkWood);
    c.Frame(2, kWood);
    c.Label("水", 88, 48, kSmallLabel, kWhite);
    c.Label("糧", 184, 48, kSmallLabel, kWhite);
    return c;
}

// A place for goods on the cargo window, 72 x 54 from (left, top): the goods' icon stands in it
// at (3, 3) and their grade is written at (57, 3), over the word written downwards under it.
void GoodsPlace(Canvas& c, int left, int top) {
    c.Fill(left, top, left + 72, top + 54, kMark);
    c.Fill(left + 2, top + 2, left + 70, top + 52, kDarkWood);
    c.Label("等\n級", left + 63, top + 17 + kSmallLabel, kSmallLabel, kWall);
}

// A hold's frame, which the cargo window shows for each hold of the chosen ship.
Canvas HoldFrame() {
    Canvas c(72, 54, TownPalette(EntryColour(10)), kDarkWood);
    GoodsPlace(c, 0, 0);
    return c;
}

// The cargo window: the 25 places of the warehouse, five to a row, each shows its goods' icon
// from (192 + 72 x column, 152 + 56 x row) with their grade right of it, as a hold frame does.
Canvas CargoWindow() {
    Canvas c = Labelled(576, 464, "分配貨物", 8, 0, 420);
    for (int place = 0; place < 25; ++place)
        GoodsPlace(c, 189 + 72 * (place % 5), 149 + 56 * (place / 5));
    return c;
}

pack::Bytes BaseTownFrame() {
    Canvas c(640, 480, TownPalette({200, 170, 90}), kWood);
    c.Frame(4, kDarkWood);
    c.Fill(16, 16, 480, 464, kBlack);
    return pack::WriteBmp8(c.Image());
}

}  // namespace

void AddHarbourDockEntries(DockPackEntries& packs) {
    packs.AddWindow(3, SupplyBackground(), "harbour supplies", "window");
    packs.AddWindow(8, CargoWindow(), "cargo distribution", "window");
    packs.AddWindow(11, Labelled(176, 16, "資金", 11, -4, -4), "town money window", "money box");
    packs.AddRow(4, SupplyRow(), "harbour supplies", "ship row");
    packs.AddRow(10, HoldFrame(), "cargo distribution", "hold frame");
}

bool WriteBaseTownPictures(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> town;
    const std::vector<SPanorama> panoramas = BasePanoramas();
    const auto names = TownsShowing(true, static_cast<int>(panoramas.size()));
    for (std::size_t entry = 0; entry < panoramas.size(); ++entry)
        town.push_back(Panorama(static_cast<int>(entry), panoramas[entry], names[entry]));
    std::vector<pack::Bytes> points;
    for (int entry = 0; entry <= 24; ++entry)
        points.push_back(BasePoint(entry));
    const std::vector<pack::Bytes> windows = {
        pack::WriteBmp8(Labelled(497, 40, "", 0).Image()),
        pack::WriteBmp8(Labelled(497, 80, "看\n板", 1, 468, 16).Image()), BaseTownFrame()};
    return WriteLw2(folder / "TownGrp.NV7", town) && WriteLw2(folder / "mappoint.nv7", points) &&
           WriteLw2(folder / "TownWin.NV7", windows);
}

bool WriteTownPictures(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> town = {Frame(), CommandBar(), HomeFleetMarker()};
    const std::vector<SPanorama> panoramas = EnhancedPanoramas();
    const auto names = TownsShowing(false, static_cast<int>(town.size() + panoramas.size()));
    for (const SPanorama& panorama : panoramas)
        town.push_back(Panorama(static_cast<int>(town.size()), panorama, names[town.size()]));
    std::vector<pack::Bytes> points;
    for (int entry = 0; entry < 24; ++entry)
        points.push_back(MapPoint(entry));
    return WriteLw2(folder / "TownGrp.NV7", town) && WriteLw2(folder / "mappoint.nv7", points);
}

}  // namespace nv7::demodata
