// The base edition's deck pictures for the demo folder, LW2 packs of 8-bit BMP entries whose
// top-left pixel is the magenta key:
// - DeckShip.nv7 0-8: the 640 x 464 side view of a hull per size class and special type, with
//   the 31 cabin squares outlined so that tiles drawn out of place show;
// - deckscrn.nv7: the screen frame's edges 0-3, the refit panels 4-7, the dock exchange's ship
//   strip 8 (368 x 64, with a caption for each figure the exchange writes on it), the cabin tiles
//   9-29, sails 30-33, parts 34-40, gauges 41-45 and the load mark 46 (56 x 56), the two bars 47
//   and 48, the 12 x 192 marker sheet 50 and the 24 x 24 pointer 51;
// - dkchara.nv7 0-494: the figures' pose sheets (frames numbered; the sheets that serve the
//   fighting stance 56 wide with its eight frames), the mice and the duel's two sheets.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/deck_names.h"
#include "tools/demodata/pack_pictures.h"
#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/demodata/world_names.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kKey, kFill, kInk, kWhite, kDark };

std::vector<pack::Rgb> Palette(int entry) {
    return {{255, 0, 255}, EntryColour(entry), {20, 20, 40}, {255, 255, 255}, {60, 40, 20}};
}

pack::Bytes Panel(int entry, int width, int height, const std::string& label, bool keyed) {
    Canvas c(width, height, Palette(entry), keyed ? kKey : kFill);
    if (keyed) c.Fill(1, 1, width - 1, height - 1, kFill);
    c.Plot(0, 0, kKey);
    c.FitLabel(label, 3, 3, width - 3, height - 3, kInk, kLabel);
    return pack::WriteBmp8(c.Image());
}

// A cabin tile: the room's name along the top, where the figure posted in it leaves the room
// to be seen.
pack::Bytes Tile(int entry, const std::string& label) {
    Canvas c(56, 56, Palette(entry), kFill);
    c.Plot(0, 0, kKey);
    c.FitLabel(label, 3, 2, 53, kRoomLabelBottom, kInk, kLabel);
    return pack::WriteBmp8(c.Image());
}

// The dock exchange's ship strip (368 x 64). The screen writes a ship's water, food, sailors,
// cargo ("有" or "無") and guns on the line from y 16 (the water's 8 places from x 12, the
// food's from 68, the sailors' 6 from 136, the cargo at 193, the gun's name at 240), and its
// cabins of four kinds on the line from y 40 (4 places each from x 72, 153, 242 and 338). The
// first line's are captioned over their figures' right ends (the guns over their name), the
// second's before their fields, in the words of the shipyard's ship rows.
Canvas ShipStrip() {
    struct SCaption {
        int right;
        int top;
        const char* word;
    };
    constexpr SCaption kCaptions[] = {
        {60, 3, "水"},         {116, 3, "糧食"},      {172, 3, "水手"},
        {205, 3, "貨物"},      {264, 3, "大砲"},      {72, 40, "水兵室"},
        {153, 40, "武裝砲台"}, {242, 40, "物資倉庫"}, {338, 40, "貨物倉庫"}};
    Canvas c(368, 64, Palette(8), kFill);
    c.Plot(0, 0, kKey);
    for (const SCaption& caption : kCaptions)
        c.LabelEndingAt(caption.word, caption.right, caption.top, kSmallLabel, kInk);
    return c;
}

// A refit screen's panel, named at its foot below the buttons the screen puts on it.
pack::Bytes RefitPanel(int entry, const char* name) {
    Canvas c(160, 480, Palette(entry), kFill);
    c.Plot(0, 0, kKey);
    c.Label(name, 80, 468, kSmallLabel, kInk);
    return pack::WriteBmp8(c.Image());
}

// An overlay drawn over a room's tile: magenta (the key) but for its mark along the foot. The
// supplies gauge fills a fifth more of its bar for each step of the stores' fill.
pack::Bytes Overlay(int entry, int fifths) {
    Canvas c(56, 56, Palette(entry), kKey);
    c.Fill(4, 46, 52, 54, kDark);
    c.Fill(5, 47, 5 + 46 * fifths / 5, 53, kWhite);
    return pack::WriteBmp8(c.Image());
}

// The load mark over a loaded hold: a crate in the corner.
pack::Bytes LoadMark() {
    Canvas c(56, 56, Palette(46), kKey);
    c.Fill(36, 36, 54, 54, kDark);
    c.Label("貨", 45, 45, kSmallLabel, kWhite);
    return pack::WriteBmp8(c.Image());
}

// The marker that cycles over a figure: frame pairs of a dot that swells and shrinks.
pack::Bytes MarkerSheet() {
    Canvas c(12, 192, Palette(50), kKey);
    for (int f = 0; f < 16; ++f)
        c.Disc(6, f * 12 + 6, 2 + f % 2 * 2, kWhite);
    return pack::WriteBmp8(c.Image());
}

// The pointer from a remark's balloon down to its cabin.
pack::Bytes Pointer() {
    Canvas c(24, 24, Palette(51), kKey);
    for (int row = 0; row < 20; ++row)
        c.Fill(12 - (20 - row) / 2, 2 + row, 12 + (20 - row) / 2, 3 + row, kWhite);
    return pack::WriteBmp8(c.Image());
}

// The cabin tiles 9-29: rooms of kinds 0-8, stores and holds (one tile, or each its own when
// the screen tells them apart), the rooms of no post, then kinds 13-20.
std::string TileName(int picture) {
    if (picture <= 17) return kRoomNames[picture - 9];
    if (picture == 18) return "倉庫";
    if (picture <= 20) return kRoomNames[picture - 10];
    if (picture == 21) return "船艙";
    return kRoomNames[picture - 9];
}

// A hull's kind: its size class, for ship types 24-26 and 27-29 by their own picture.
std::string DeckName(int variant) {
    constexpr const char* kSizes[3] = {"小型船", "中型船", "大型船"};
    constexpr const char* kKinds[3] = {"", "南洋", "中國"};
    return std::string(kKinds[variant / 3]) + kSizes[variant % 3];
}

// A hull: sky above, the deck rows in brown, the cabin squares outlined.
pack::Bytes DeckShip(int variant) {
    constexpr int kWidth = 640;
    constexpr int kHeight = 464;
    Canvas c(kWidth, kHeight,
             {{255, 0, 255}, {90, 150, 210}, EntryColour(variant), {255, 255, 255}, {60, 40, 20}},
             1);
    c.Plot(0, 0, kKey);
    c.Fill(0, 150, kWidth, 420, 2);
    c.Fill(20, 420, kWidth - 20, kHeight, kDark);
    for (int y = 156; y < 420; y += 64)
        c.Fill(0, y - 4, kWidth, y - 2, kDark);
    c.Label(DeckName(variant), 320, 442, kLabel, kWhite);
    return pack::WriteBmp8(c.Image());
}

bool Write(const std::filesystem::path& file, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(file, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", file.filename().c_str());
    return false;
}

bool WriteDeckShips(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    for (int v = 0; v <= 8; ++v)
        entries.push_back(DeckShip(v));
    return Write(folder / "DeckShip.nv7", entries);
}

// The deck screen's person list shows a figure's 48 x 48 frame shrunk to 40 x 40.
constexpr int kFigureSide = 48;
constexpr int kListedFigureSide = 40;

// A sheet of figure frames stacked top to bottom, each the figure with its name on one line over
// its head (drawn to read in the deck's person list as well), or, where the deck's fights draw
// the sheet mirrored, marked with the number `mark` that reads the same both ways.
SPicture Sheet(int entry, int width, int frameHeight, int frames, const std::string& name,
               int mark = -1) {
    Canvas c(width, frameHeight * frames, Palette(entry), kKey);
    for (int f = 0; f < frames; ++f) {
        if (mark >= 0)
            c.MarkedFigure(0, f * frameHeight, width, frameHeight, mark, f, frames, kFill, kDark,
                           kWhite);
        else
            c.HeadedFigure(
                0, f * frameHeight, width, frameHeight, name, f, frames, kFill, kDark, kWhite,
                width == kFigureSide && frameHeight == kFigureSide ? kListedFigureSide : 0);
    }
    c.Plot(0, 0, kKey);
    return BmpPicture(c);
}

bool WriteDeckScreen(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    const std::array<std::pair<int, int>, 4> edges{{{16, 480}, {464, 32}, {160, 480}, {464, 16}}};
    for (int i = 0; i < 4; ++i)
        entries.push_back(Panel(i, edges[static_cast<std::size_t>(i)].first,
                                edges[static_cast<std::size_t>(i)].second, "", false));
    // The refit panels: copying and the masts, the holds, the officers' rooms, the copy's target.
    constexpr const char* kRefits[4] = {"改造", "改造船艙", "改造擔任室", "複製目標"};
    for (int i = 4; i <= 7; ++i)
        entries.push_back(RefitPanel(i, kRefits[i - 4]));
    entries.push_back(pack::WriteBmp8(ShipStrip().Image()));
    for (int i = 9; i <= 29; ++i)
        entries.push_back(Tile(i, TileName(i)));
    for (int i = 30; i <= 33; ++i)
        entries.push_back(Panel(i, 56, 56, kSailNames[i - 30], true));
    for (int i = 34; i <= 40; ++i)
        entries.push_back(Panel(i, 56, 56, kFittingNames[i - 34], true));
    for (int i = 41; i <= 45; ++i)
        entries.push_back(Overlay(i, i - 40));
    entries.push_back(LoadMark());
    entries.push_back(Panel(47, 112, 16, "", false));
    entries.push_back(Panel(48, 112, 16, "", false));
    entries.push_back(Panel(49, 56, 56, "", false));
    entries.push_back(MarkerSheet());
    entries.push_back(Pointer());
    return Write(folder / "deckscrn.nv7", entries);
}

// Frames in each pose's sheet, as the deck figures read them.
constexpr std::array<int, 20> kPoseSheetFrames{1, 4, 4, 4, 4, 4, 6, 6, 6, 4,
                                               4, 4, 6, 5, 4, 4, 6, 1, 8, 6};

}  // namespace

std::vector<SPictureClaim> DeckScreenClaims() {
    return {{"deckscrn.nv7", 8, "dock exchange", 368, 64, "ship strip", ShipStrip().Marks()}};
}

std::vector<SPicture> DeckFigurePictures() {
    // The fights on deck turn the enemy side's figures and the duellists to face each other: the
    // fighting stance (pose 18) and the walk (pose 19) of every figure, and the generic
    // figures' sheets, are drawn mirrored and carry the figure's number as a mark instead of
    // its name.
    constexpr std::size_t kStance = 18;
    constexpr std::size_t kWalk = 19;
    std::vector<SPicture> entries;
    for (int figure = 0; figure < 24; ++figure) {
        const std::string name = NameOr(Names().basePersons, figure, "人物");
        for (std::size_t pose = 0; pose < 20; ++pose)
            entries.push_back(Sheet(figure, pose == kStance ? 56 : 48, 48, kPoseSheetFrames[pose],
                                    name, pose == kStance || pose == kWalk ? figure : -1));
    }
    // Figure 24's poses 0 (and others, its stance among them), 10, 14, 15, 16 and 17; then the
    // generic figures in pairs, each standing and its walk: the sailor (figure 148), every other
    // figure (the enemy's sailors, 149), and the officers (figures 25-70 and the enemy's leader,
    // 150). A sheet that serves the fighting stance as well is as wide as the stance's frames
    // and has as many: the fights show 56 columns of it, which a narrower sheet does not have.
    constexpr int kStanceWidth = 56;
    const int stanceFrames = kPoseSheetFrames[kStance];
    for (const int pose : {0, 10, 14, 15, 16, 17}) {
        const bool stance = pose == 0;
        entries.push_back(
            Sheet(24, stance ? kStanceWidth : 48, 48,
                  stance ? stanceFrames : kPoseSheetFrames[static_cast<std::size_t>(pose)],
                  NameOr(Names().basePersons, 24, "人物"), stance ? 24 : -1));
    }
    // The generic figures stand in every pose but walking, the fighting stance's eight frames
    // included; their walking sheets have six. Their marks are the last numbers of five bits,
    // as short as the persons' own, so that two duellists' plates never overlap.
    constexpr int kGeneric[3] = {29, 30, 31};
    for (int generic = 0; generic < 6; ++generic) {
        const bool walk = generic % 2 == 1;
        entries.push_back(Sheet(30 + generic, walk ? 48 : kStanceWidth, 48,
                                walk ? kPoseSheetFrames[kWalk] : stanceFrames, "",
                                kGeneric[generic / 2]));
    }
    entries.push_back(Sheet(492, 56, 32, 5, "老鼠"));
    entries.push_back(Sheet(493, 48, 48, 9, "決鬥"));
    entries.push_back(Sheet(494, 48, 48, 23, "決鬥"));
    return entries;
}

namespace {

bool WriteDeckFigures(const std::filesystem::path& folder) {
    return Write(folder / "dkchara.nv7", PictureBytes(DeckFigurePictures()));
}

}  // namespace

bool WriteDeckPictures(const std::filesystem::path& folder) {
    return WriteDeckShips(folder) && WriteDeckScreen(folder) && WriteDeckFigures(folder);
}

}  // namespace nv7::demodata
